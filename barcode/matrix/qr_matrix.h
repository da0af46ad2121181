// Module matrix of QR Code and Micro QR Code symbols, with the steps both symbologies share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt::qr {

// Cell codes.
enum : uint8_t {
  kCellUnset = 0,          // light; remainder cells keep it
  kCellUnsetInverted = 1,  // a code-0 cell inverted by the mask: dark
  kCellDataLight = 6,
  kCellDataDark = 7,
  kCellFunctionLight = 8,  // also a reserved format or version cell not yet written
  kCellFunctionDark = 9,
};

inline bool IsDarkCell(uint8_t code) { return code == kCellUnsetInverted || code == kCellDataDark || code == kCellFunctionDark; }
inline bool IsFunctionCell(uint8_t code) { return code == kCellFunctionLight || code == kCellFunctionDark; }

class ModuleMatrix {
 public:
  ModuleMatrix() = default;
  explicit ModuleMatrix(int size) : size_(size), cells_(static_cast<size_t>(size) * size, kCellUnset) {}

  int Size() const { return size_; }
  uint8_t At(int row, int col) const { return cells_[static_cast<size_t>(row) * size_ + col]; }
  void Set(int row, int col, uint8_t code) { cells_[static_cast<size_t>(row) * size_ + col] = code; }
  bool IsDark(int row, int col) const { return IsDarkCell(At(row, col)); }
  // The cells of a row; the rows follow one another.
  uint8_t* Row(int row) { return cells_.data() + static_cast<size_t>(row) * size_; }
  const uint8_t* Row(int row) const { return cells_.data() + static_cast<size_t>(row) * size_; }
  // Rows of dark (true) and light modules, row 0 at the top.
  std::vector<std::vector<bool>> ToRows() const;

 private:
  int size_ = 0;
  std::vector<uint8_t> cells_;
};

// A 7x7 finder with its top-left corner at (row, col).
void PlaceFinderPattern(ModuleMatrix& m, int row, int col);

// Timing cells from `first` to `last` along a row or a column, dark at even positions, written only
// where the cell is still unset.
void PlaceTimingRow(ModuleMatrix& m, int row, int first, int last);
void PlaceTimingColumn(ModuleMatrix& m, int col, int first, int last);

// Writes the bits into the free cells in the two-column zigzag from the bottom-right corner. QR Code skips
// the vertical timing column 6. Returns false, placing nothing beyond the matrix, when the free cells run
// out before the bits do.
bool PlaceBits(ModuleMatrix& m, const std::vector<bool>& bits, bool skipColumn6);

// A copy of base with the data and unset cells inverted where the condition holds.
template <typename Condition>
ModuleMatrix ApplyMaskCondition(const ModuleMatrix& base, Condition condition) {
  ModuleMatrix masked = base;
  for (int i = 0; i < base.Size(); ++i)
    for (int j = 0; j < base.Size(); ++j) {
      uint8_t c = base.At(i, j);
      if (IsFunctionCell(c) || !condition(i, j)) continue;
      if (c == kCellDataLight) masked.Set(i, j, kCellDataDark);
      else if (c == kCellDataDark) masked.Set(i, j, kCellDataLight);
      else if (c == kCellUnset) masked.Set(i, j, kCellUnsetInverted);
      else if (c == kCellUnsetInverted) masked.Set(i, j, kCellUnset);
    }
  return masked;
}

}  // namespace zt::qr
