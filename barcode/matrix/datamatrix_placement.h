// Data Matrix ECC 200 module placement and the symbol's module layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt::datamatrix {

// Values of the mapping matrix.
enum ModuleValue : int32_t {
  kModuleUnset = 0,
  kModuleCornerDark = 1,  // the fixed dark pair of the bottom-right corner
  kModuleDark = 8,
  kModuleLight = 9,
};

// Lays the codewords into a mapping matrix of rows x columns (row by row) with the ECC 200 placement
// walk. Both dimensions must be even and at least 6.
std::vector<int32_t> PlaceCodewords(const std::string& codewords, int rows, int columns);

// A whole symbol, row by row from the top, 1 for a dark module.
struct SymbolModules {
  int rows = 0;
  int columns = 0;
  std::vector<uint8_t> dark;
  bool Dark(int row, int column) const {
    return dark[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)] != 0;
  }
  std::vector<std::vector<bool>> Rows() const;
};

// The whole symbol of a size: each data region inside its finder pattern (solid left and bottom edges) and clock
// track (alternating top and right edges).
SymbolModules BuildSymbolModules(int sizeIndex, const std::vector<int32_t>& mapping);

}  // namespace zt::datamatrix
