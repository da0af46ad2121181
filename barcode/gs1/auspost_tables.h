// The encoding tables of the Australia Post 4-state customer barcode: bars of "0" full, "1" ascender,
// "2" descender and "3" tracker.
#pragma once

#include <array>

namespace zt::auspost {

// N table: two bars for each digit "0"-"9".
extern const std::array<const char*, 10> kNumericBars;
// C table: the character each of the 64 bar triples "000" to "333" (as base-4 numbers) carries.
extern const std::array<char, 64> kTripleCharacters;

}  // namespace zt::auspost
