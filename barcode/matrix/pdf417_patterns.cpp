/*
 * Turns the decimal bar-space widths of the codeword table into text or module bits; CodewordBits
 * reads from a table expanded on its first call, where clusters 0, 3 and 6 are columns 0, 1 and 2.
 */
#include "barcode/matrix/pdf417_tables.h"

namespace zt::pdf417 {

std::string CodewordWidthText(int codeword, int cluster) {
  return std::to_string(kCodewordWidths[codeword][cluster / 3]);
}

uint32_t WidthsToBits(uint32_t widths, int count) {
  uint32_t divisor = 1;
  // For 8 digits the divisor starts at 10000000, which picks the leading 3 of 31111136: three dark
  // modules.
  for (int i = 1; i < count; ++i) divisor *= 10;
  uint32_t bits = 0;
  bool dark = true;
  for (; divisor > 0; divisor /= 10) {
    const uint32_t w = widths / divisor % 10;
    for (uint32_t m = 0; m < w; ++m) bits = (bits << 1) | (dark ? 1u : 0u);
    dark = !dark;
  }
  return bits;
}

namespace {

// Every codeword's 17 modules as bits, expanded once from the width table.
struct CodewordBitTable {
  uint32_t bits[kCodewordCount][3];
  CodewordBitTable() {
    for (int c = 0; c < kCodewordCount; ++c)
      for (int k = 0; k < 3; ++k) bits[c][k] = WidthsToBits(kCodewordWidths[c][k], 8);
  }
};

}  // namespace

uint32_t CodewordBits(int codeword, int cluster) {
  static const CodewordBitTable table;
  return table.bits[codeword][cluster / 3];
}

}  // namespace zt::pdf417
