#include "barcode/matrix/datamatrix_placement.h"

#include <algorithm>

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

// What a cell of the mapping matrix holds: bit (codeword * 8 + bit, bit 0 the most significant) of the
// codewords, or one of these.
constexpr int32_t kSourceUnset = -1;
constexpr int32_t kSourceCorner = -2;

// The ECC 200 placement walk over a mapping matrix. It only asks whether a cell is placed yet, never what it
// holds, so the walk is the same for all codewords of a size: it is run once a size, recording where each
// cell's bit comes from.
class Placer {
 public:
  Placer(int rows, int columns)
      : rows_(rows), columns_(columns), source_(static_cast<size_t>(rows) * static_cast<size_t>(columns), kSourceUnset) {}

  std::vector<int32_t> Run() {
    int row = 4, col = 0;
    do {
      if (row == rows_ && col == 0) PlaceShape(kCorner1, 0, 0);
      if (row == rows_ - 2 && col == 0 && columns_ % 4 != 0) PlaceShape(kCorner2, 0, 0);
      if (row == rows_ - 2 && col == 0 && columns_ % 8 == 4) PlaceShape(kCorner3, 0, 0);
      if (row == rows_ + 4 && col == 2 && columns_ % 8 == 0) PlaceShape(kCorner4, 0, 0);
      do {  // up and to the right
        if (row < rows_ && col >= 0 && At(row, col) == kSourceUnset) PlaceShape(kUtah, row, col);
        row -= 2;
        col += 2;
      } while (row >= 0 && col < columns_);
      row += 1;
      col += 3;
      do {  // down and to the left
        if (row >= 0 && col < columns_ && At(row, col) == kSourceUnset) PlaceShape(kUtah, row, col);
        row += 2;
        col -= 2;
      } while (row < rows_ && col >= 0);
      row += 3;
      col += 1;
    } while (row < rows_ || col < columns_);
    if (At(rows_ - 1, columns_ - 1) == kSourceUnset) {
      At(rows_ - 1, columns_ - 1) = kSourceCorner;
      At(rows_ - 2, columns_ - 2) = kSourceCorner;
    }
    return std::move(source_);
  }

 private:
  int32_t& At(int row, int col) {
    return source_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
  }

  int Resolve(const ShapeCoordinate& c, int rel) const {
    switch (c.base) {
      case kRel: return rel + c.offset;
      case kRows: return rows_ + c.offset;
      case kCols: return columns_ + c.offset;
      case kZero: break;
    }
    return c.offset;
  }

  void PlaceShape(int shape, int row, int col) {
    const int32_t codeword = next_++;
    for (int bit = 0; bit < 8; ++bit) {
      const ShapeModule& m = kShapes[shape].bits[bit];
      PlaceBit(Resolve(m.row, row), Resolve(m.column, col), codeword * 8 + bit);
    }
  }

  void PlaceBit(int row, int col, int32_t source) {
    if (row < 0) {
      row += rows_;
      col += 4 - ((rows_ + 4) % 8);
    }
    if (col < 0) {
      col += columns_;
      row += 4 - ((columns_ + 4) % 8);
    }
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return;
    At(row, col) = source;
  }

  int rows_;
  int columns_;
  std::vector<int32_t> source_;
  int32_t next_ = 0;
};

// The walk of every size, made once.
struct SizeWalks {
  std::vector<int32_t> sources[kSizeCount];
  SizeWalks() {
    for (int i = 0; i < kSizeCount; ++i) sources[i] = Placer(kSizes[i].mappingRows, kSizes[i].mappingColumns).Run();
  }
};

std::vector<int32_t> WalkOf(int rows, int columns) {
  static const SizeWalks walks;
  for (int i = 0; i < kSizeCount; ++i)
    if (kSizes[i].mappingRows == rows && kSizes[i].mappingColumns == columns) return walks.sources[i];
  return Placer(rows, columns).Run();
}

}  // namespace

std::vector<int32_t> PlaceCodewords(const std::string& codewords, int rows, int columns) {
  if (rows < 6 || columns < 6 || rows % 2 != 0 || columns % 2 != 0) return {};
  std::vector<int32_t> cells = WalkOf(rows, columns);
  const size_t count = codewords.size();
  for (int32_t& cell : cells) {
    if (cell < 0) {
      cell = cell == kSourceCorner ? kModuleCornerDark : kModuleUnset;
      continue;
    }
    const size_t codeword = static_cast<size_t>(cell >> 3);
    const int value = codeword < count ? static_cast<unsigned char>(codewords[codeword]) : 0;
    cell = (value >> (7 - (cell & 7))) & 1 ? kModuleDark : kModuleLight;
  }
  return cells;
}

std::vector<std::vector<bool>> SymbolModules::Rows() const {
  std::vector<std::vector<bool>> out(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    const uint8_t* row = dark.data() + static_cast<size_t>(r) * static_cast<size_t>(columns);
    out[static_cast<size_t>(r)].assign(row, row + columns);
  }
  return out;
}

SymbolModules BuildSymbolModules(int sizeIndex, const std::vector<int32_t>& mapping) {
  const DataMatrixSize& s = kSizes[sizeIndex];
  SymbolModules symbol;
  symbol.rows = s.symbolRows;
  symbol.columns = s.symbolColumns;
  symbol.dark.assign(static_cast<size_t>(s.symbolRows) * static_cast<size_t>(s.symbolColumns), 0);
  if (mapping.size() != static_cast<size_t>(s.mappingRows) * static_cast<size_t>(s.mappingColumns)) return symbol;
  const int regionColumnCount = s.mappingColumns / s.regionColumns;
  const int blockRows = s.regionRows + 2;
  const int blockColumns = s.regionColumns + 2;
  for (int r = 0; r < s.symbolRows; ++r) {
    uint8_t* out = symbol.dark.data() + static_cast<size_t>(r) * static_cast<size_t>(s.symbolColumns);
    const int j = r % blockRows;
    if (j == blockRows - 1) {  // finder pattern along the bottom
      std::fill(out, out + s.symbolColumns, uint8_t(1));
      continue;
    }
    if (j == 0) {  // clock track along the top; the finder pattern's left edge is dark too
      for (int c = 0; c < s.symbolColumns; ++c) out[c] = (c % blockColumns) % 2 == 0 ? 1 : 0;
      continue;
    }
    const int mr = (r / blockRows) * s.regionRows + j - 1;
    const int32_t* m = mapping.data() + static_cast<size_t>(mr) * static_cast<size_t>(s.mappingColumns);
    for (int rc = 0; rc < regionColumnCount; ++rc) {
      uint8_t* block = out + rc * blockColumns;
      const int32_t* values = m + rc * s.regionColumns;
      block[0] = 1;  // finder pattern down the left side
      for (int k = 0; k < s.regionColumns; ++k)
        block[k + 1] = values[k] == kModuleDark || values[k] == kModuleCornerDark ? 1 : 0;
      block[blockColumns - 1] = j % 2 == 1 ? 1 : 0;  // clock track down the right side
    }
  }
  return symbol;
}

}  // namespace zt::datamatrix
