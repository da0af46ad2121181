// The base-900 conversions of numeric and byte compaction, shared by PDF417 and MicroPDF417.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace zt::pdf417 {

// A group of 1 to 44 digits: the number "1" followed by the digits, in base 900, most significant first
// (digits / 3 + 1 codewords).
std::vector<int> NumericGroupToBase900(std::string_view digits);

// Six bytes as one 48-bit number, first byte most significant, in base 900, most significant first.
std::array<int, 5> ByteGroupToBase900(std::string_view sixBytes);

}  // namespace zt::pdf417
