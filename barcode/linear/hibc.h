// HIBC (id 29): Code 128 carrying data of the Code 39 set, with a modulo-43 check character before the
// Code 128 check symbol (ANSI/HIBC 2 data structures). The Code 128 encoder's HIBC mode uses these rules.
#pragma once

#include <string>
#include <string_view>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::hibc {

inline constexpr int kMaxData = 250;

// Value 0..42 of a character (the Code 39 set and values), -1 for any other.
int CharValue(char c);
// Character of a value 0..42.
char ValueChar(int value);
// Sum of the characters' values modulo 43; characters outside the set count nothing.
int CheckValue(std::string_view data);
// The data followed by its check character.
std::string WithCheckChar(std::string_view data);
// What an HIBC symbol carries of the data: the data unchanged (characters of the set only, upper case, at most
// 250), followed by its check character when addsCheck; the symbol adds no flag character of its own.
DataVerdict Verdict(const BarcodeData& data, bool addsCheck);
// The entry forms: 1 to 250 characters of the Code 39 set, upper case, encoded unchanged (a leading "+" only
// where the data holds one), the check character added with the check flag.
extern const EntryRow kEntryRow;

}  // namespace zt::hibc
