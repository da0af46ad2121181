// Texts for the printer's own command language: the one encoder of what a printer's resident barcodes and fonts
// get, and the one answer whether they can get it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/barcode_units.h"

// Printer families 1 to 3 cannot take control characters, the double quote, the caret or bytes from 126 up
// plainly: each becomes "~" and its value in three digits. Other families get the text unchanged.
std::string EscapePrinterText(std::string text, int32_t printerFamily);

// The bytes a command block carries for a text, or why the printer cannot print it as it stands: a letter its
// code page (Windows-1252) lacks, or more bytes than a block holds. Nothing is replaced or cut.
struct PrinterText {
  std::string bytes;
  std::string why;  // empty: the bytes carry the text whole
  bool ok() const { return why.empty(); }
};

// Barcode data as the printer's own barcodes take it: a letter as its Windows-1252 byte, FNC1 to FNC4 as 208 to
// 211 (FNC1 between GS1-128 elements as 202, the separator the printer has always been sent), a raw byte as
// itself; escaped for the printer family. GS1-128 data leaves out the brackets of its first identifier (the
// printer writes them) and gets the GS1 start "~201" first when gs1Start is set.
PrinterText PrinterBarcodeText(const zt::BarcodeData& data, int32_t symbology, int32_t printerFamily, bool gs1Start);

// A text (UTF-8) for the printer's own fonts, or a barcode's human-readable line: Windows-1252, escaped for the
// printer family when `escaped`.
PrinterText PrinterFontText(std::string_view text, int32_t printerFamily, bool escaped);
