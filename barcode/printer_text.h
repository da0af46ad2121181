// Texts for the printer's own command language.
#pragma once

#include <cstdint>
#include <string>

// Printer families 1 to 3 cannot take control characters, the double quote, the caret or bytes from 126 up
// plainly: each becomes "~" and its value in three digits. Other families get the text unchanged.
std::string EscapePrinterText(std::string text, int32_t printerFamily);
