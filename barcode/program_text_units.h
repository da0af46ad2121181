// The border between the program's text and barcode data: the one place where a barcode's data, as a label
// stores it or a data source gives it, becomes units, and where a letter of those units goes back into the
// program's text for a human-readable line.
#pragma once

#include <string>
#include <string_view>

#include "barcode/barcode_units.h"

namespace zt {

// How stored barcode data is written: the program's text, or Shift JIS (QR Code and Micro QR Code data typed
// in Auto or Kanji mode, as those modes store it).
enum class StoredText { program, shiftJis };

// Every character of the text becomes a letter; each written name "[[NAME]]" of the control-character table
// becomes its unit: NUL to US and DEL letters, FNC1 to FNC4 function characters, 128 to 255 raw bytes. A
// name the table does not know stays as its letters. Shift JIS that does not decode stays as raw bytes.
BarcodeData BarcodeDataOfText(std::string_view text, StoredText form = StoredText::program);

// A letter as the program's text holds it.
void AppendLetterAsText(std::string& text, char32_t letter);

}  // namespace zt
