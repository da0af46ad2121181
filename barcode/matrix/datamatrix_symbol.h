// A Data Matrix ECC 200 symbol built from data: codewords, mapping matrix and modules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/matrix/byte_intake.h"

namespace zt::datamatrix {

struct DataMatrixSymbol {
  bool tooLong = false;
  int neededCodewords = -1;  // the data codewords the data needs before padding; -1 when too long to count
  int sizeIndex = 0;
  std::string dataCodewords;   // padded to the size's capacity
  std::string finalCodewords;  // data then interleaved error correction; empty when too long
  std::vector<int32_t> mapping;  // mapping rows x mapping columns, row by row; empty when too long

  // The whole symbol, row 0 at the top, true for dark; empty when too long.
  std::vector<std::vector<bool>> Modules() const;
};

// shape: 0 square, 1 rectangular. functionCode: 0 none, 1 FNC1, 2 Macro 05, 3 Macro 06, 4 reader programming.
DataMatrixSymbol BuildDataMatrixSymbol(const matrix::ByteText& data, int shape, int functionCode);
// Bytes of ISO 8859-1 alone.
DataMatrixSymbol BuildDataMatrixSymbol(std::string_view bytes, int shape, int functionCode);

}  // namespace zt::datamatrix
