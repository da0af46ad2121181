// The 2 of 5 digit table shared by Interleaved and Standard 2 of 5.
#pragma once

#include <array>

namespace zt {

// Five element widths per digit, "n" narrow and "w" wide, first element first.
extern const std::array<const char*, 10> kTwoOfFiveDigits;

}  // namespace zt
