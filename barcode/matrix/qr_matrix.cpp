/*
 * Writes the fixed patterns of a symbol and its data bits into a ModuleMatrix. The order matters:
 * PlaceBits fills whatever is not yet a function or data cell, so finders, timing and reserved
 * cells have to be set first.
 */
#include "barcode/matrix/qr_matrix.h"

namespace zt::qr {

std::vector<std::vector<bool>> ModuleMatrix::ToRows() const {
  std::vector<std::vector<bool>> rows(size_, std::vector<bool>(size_));
  for (int r = 0; r < size_; ++r)
    for (int c = 0; c < size_; ++c) rows[r][c] = IsDark(r, c);
  return rows;
}

void PlaceFinderPattern(ModuleMatrix& m, int row, int col) {
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      bool ring = i == 0 || i == 6 || j == 0 || j == 6;
      bool core = i >= 2 && i <= 4 && j >= 2 && j <= 4;
      m.Set(row + i, col + j, ring || core ? kCellFunctionDark : kCellFunctionLight);
    }
}

void PlaceTimingRow(ModuleMatrix& m, int row, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (m.At(row, c) == kCellUnset) m.Set(row, c, c % 2 == 0 ? kCellFunctionDark : kCellFunctionLight);
}

void PlaceTimingColumn(ModuleMatrix& m, int col, int first, int last) {
  for (int r = first; r <= last; ++r)
    if (m.At(r, col) == kCellUnset) m.Set(r, col, r % 2 == 0 ? kCellFunctionDark : kCellFunctionLight);
}

bool PlaceBits(ModuleMatrix& m, const std::vector<bool>& bits, bool skipColumn6) {
  const int s = m.Size();
  size_t next = 0;
  bool upward = true;
  for (int right = s - 1; right >= 1 && next < bits.size(); right -= 2) {
    // At size 21 the pairs start at columns 20, 18 and so on down to 8; then 6 becomes 5, which
    // leaves 5-4, 3-2 and 1-0.
    if (skipColumn6 && right == 6) right = 5;
    for (int step = 0; step < s && next < bits.size(); ++step) {
      int row = upward ? s - 1 - step : step;
      for (int col = right; col >= right - 1 && next < bits.size(); --col) {
        uint8_t c = m.At(row, col);
        // Cells with data count as taken, so a second call goes on after the bits of the first.
        if (c == kCellDataLight || c == kCellDataDark || IsFunctionCell(c)) continue;
        m.Set(row, col, bits[next++] ? kCellDataDark : kCellDataLight);
      }
    }
    upward = !upward;
  }
  return next == bits.size();
}

}  // namespace zt::qr
