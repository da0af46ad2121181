#include "barcode/matrix/datamatrix_placement.h"

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

class Placer {
 public:
  Placer(const std::string& codewords, int rows, int columns)
      : codewords_(codewords), rows_(rows), columns_(columns),
        modules_(static_cast<size_t>(rows) * static_cast<size_t>(columns), kModuleUnset) {}

  std::vector<int32_t> Run() {
    int row = 4, col = 0;
    do {
      if (row == rows_ && col == 0) PlaceShape(kCorner1, 0, 0);
      if (row == rows_ - 2 && col == 0 && columns_ % 4 != 0) PlaceShape(kCorner2, 0, 0);
      if (row == rows_ - 2 && col == 0 && columns_ % 8 == 4) PlaceShape(kCorner3, 0, 0);
      if (row == rows_ + 4 && col == 2 && columns_ % 8 == 0) PlaceShape(kCorner4, 0, 0);
      do {  // up and to the right
        if (row < rows_ && col >= 0 && At(row, col) == kModuleUnset) PlaceShape(kUtah, row, col);
        row -= 2;
        col += 2;
      } while (row >= 0 && col < columns_);
      row += 1;
      col += 3;
      do {  // down and to the left
        if (row >= 0 && col < columns_ && At(row, col) == kModuleUnset) PlaceShape(kUtah, row, col);
        row += 2;
        col -= 2;
      } while (row < rows_ && col >= 0);
      row += 3;
      col += 1;
    } while (row < rows_ || col < columns_);
    if (At(rows_ - 1, columns_ - 1) == kModuleUnset) {
      At(rows_ - 1, columns_ - 1) = kModuleCornerDark;
      At(rows_ - 2, columns_ - 2) = kModuleCornerDark;
    }
    return std::move(modules_);
  }

 private:
  int32_t& At(int row, int col) {
    return modules_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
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
    const unsigned char codeword =
        next_ < codewords_.size() ? static_cast<unsigned char>(codewords_[next_]) : 0;
    ++next_;
    for (int bit = 0; bit < 8; ++bit) {
      const ShapeModule& m = kShapes[shape].bits[bit];
      const int r = Resolve(m.row, row);
      const int c = Resolve(m.column, col);
      PlaceBit(r, c, (codeword >> (7 - bit)) & 1);
    }
  }

  void PlaceBit(int row, int col, int value) {
    if (row < 0) {
      row += rows_;
      col += 4 - ((rows_ + 4) % 8);
    }
    if (col < 0) {
      col += columns_;
      row += 4 - ((columns_ + 4) % 8);
    }
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return;
    At(row, col) = value ? kModuleDark : kModuleLight;
  }

  const std::string& codewords_;
  int rows_;
  int columns_;
  std::vector<int32_t> modules_;
  size_t next_ = 0;
};

}  // namespace

std::vector<int32_t> PlaceCodewords(const std::string& codewords, int rows, int columns) {
  if (rows < 6 || columns < 6 || rows % 2 != 0 || columns % 2 != 0) return {};
  return Placer(codewords, rows, columns).Run();
}

std::vector<std::vector<bool>> BuildSymbolModules(int sizeIndex, const std::vector<int32_t>& mapping) {
  const DataMatrixSize& s = kSizes[sizeIndex];
  std::vector<std::vector<bool>> symbol(static_cast<size_t>(s.symbolRows),
                                        std::vector<bool>(static_cast<size_t>(s.symbolColumns), false));
  if (mapping.size() != static_cast<size_t>(s.mappingRows) * static_cast<size_t>(s.mappingColumns)) return symbol;
  const int regionRowCount = s.mappingRows / s.regionRows;
  const int regionColumnCount = s.mappingColumns / s.regionColumns;
  const int blockRows = s.regionRows + 2;
  const int blockColumns = s.regionColumns + 2;
  for (int rr = 0; rr < regionRowCount; ++rr)
    for (int rc = 0; rc < regionColumnCount; ++rc)
      for (int j = 0; j < blockRows; ++j)
        for (int k = 0; k < blockColumns; ++k) {
          bool dark;
          if (k == 0 || j == blockRows - 1) {
            dark = true;  // finder pattern
          } else if (j == 0) {
            dark = k % 2 == 0;  // clock track along the top
          } else if (k == blockColumns - 1) {
            dark = j % 2 == 1;  // clock track down the right side
          } else {
            const int mr = rr * s.regionRows + j - 1;
            const int mc = rc * s.regionColumns + k - 1;
            const int32_t v = mapping[static_cast<size_t>(mr) * static_cast<size_t>(s.mappingColumns) +
                                      static_cast<size_t>(mc)];
            dark = v == kModuleDark || v == kModuleCornerDark;
          }
          symbol[static_cast<size_t>(rr * blockRows + j)][static_cast<size_t>(rc * blockColumns + k)] = dark;
        }
  return symbol;
}

}  // namespace zt::datamatrix
