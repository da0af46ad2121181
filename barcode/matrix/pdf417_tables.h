// Codeword patterns shared by PDF417 and MicroPDF417: every codeword 0..928 in the clusters 0, 3 and 6.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::pdf417 {

constexpr int kCodewordCount = 929;

// The 8 bar-space widths of a pattern written as a decimal number, first width first (31111136):
// [codeword][cluster / 3].
extern const uint32_t kCodewordWidths[kCodewordCount][3];

// cluster: 0, 3 or 6. The widths as 8 digits ("31111136").
std::string CodewordWidthText(int codeword, int cluster);
// The 17 modules as bits, the first (dark) module most significant.
uint32_t CodewordBits(int codeword, int cluster);
// Expands a decimal width number of `count` digits into module bits, dark first.
uint32_t WidthsToBits(uint32_t widths, int count);

}  // namespace zt::pdf417

namespace zt::pdf417 {

// Mode codewords of both symbologies.
constexpr int kLatchText = 900;  // also the pad codeword
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kShiftByte = 913;
constexpr int kLatchByteSix = 924;  // a byte run whose length is a multiple of 6

// The Mixed and Punctuation sub-mode tables of text compaction; a character's value is its position.
// Mixed value 25 (the latch to Punctuation) and 26 (space) are not in the string.
inline constexpr std::string_view kMixedChars = "0123456789&\r\t,:#-.$/+%*=^";
inline constexpr std::string_view kPunctuationChars = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

}  // namespace zt::pdf417
