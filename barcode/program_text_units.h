// The border between the program's text and barcode data: the one place where a barcode's data, as a label
// stores it or a data source gives it, becomes units, and where a letter of those units goes back into the
// program's text for a human-readable line.
#pragma once

#include <string>
#include <string_view>

#include "barcode/barcode_units.h"

namespace zt {

// The program's text (UTF-8) as units: every character a letter, and each written name "[[NAME]]" of the
// control-character table its unit: NUL to US and DEL letters, FNC1 to FNC4 function characters, 128 to 255
// raw bytes. A name the table does not know stays as its letters. The text is read once; the units are never
// read for names again.
BarcodeData BarcodeDataOfText(std::string_view text);

// A letter as the program's text holds it.
void AppendLetterAsText(std::string& text, char32_t letter);

}  // namespace zt
