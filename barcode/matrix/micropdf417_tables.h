// MicroPDF417 symbol sizes and row address patterns.
#pragma once

#include <cstdint>

namespace zt::micropdf417 {

constexpr int kSizeCount = 34;
constexpr int kRowAddressPatternCount = 52;

// The program's size index is the position in this table (0 is 1 x 11, 33 is 4 x 44).
struct MicroPDF417Size {
  int columns;
  int rows;
  int ecCodewords;
  int dataCodewords;
};
extern const MicroPDF417Size kSizes[kSizeCount];

// Pattern numbers (1..52) of the top row; each following row adds 1, 52 wrapping to 1. centre is 0 for
// 1 and 2 columns. cluster (0, 3, 6) of the top row; it goes 0, 3, 6, 0 ... down the rows.
struct RowAddressStart {
  int left;
  int centre;
  int right;
  int cluster;
};
extern const RowAddressStart kRowAddressStarts[kSizeCount];

// 6 bar-space widths as a decimal number, bar first; index 0 unused.
struct RowAddressPattern {
  uint32_t side;
  uint32_t centre;
};
extern const RowAddressPattern kRowAddressPatterns[kRowAddressPatternCount + 1];

// The size with these columns and rows, or -1.
int FindSize(int columns, int rows);

}  // namespace zt::micropdf417
