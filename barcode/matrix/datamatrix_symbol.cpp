/*
 * Turns data into a symbol in three steps that feed each other: encodation chooses the size and
 * yields the data codewords, error correction extends them for that size, and placement spreads
 * the result over the mapping matrix. Modules() later draws from the stored size index and mapping
 * alone.
 */
#include "barcode/matrix/datamatrix_symbol.h"

#include "barcode/matrix/datamatrix_ecc.h"
#include "barcode/matrix/datamatrix_encodation.h"
#include "barcode/matrix/datamatrix_placement.h"
#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {

std::vector<std::vector<bool>> DataMatrixSymbol::Modules() const {
  if (tooLong) return {};
  return BuildSymbolModules(sizeIndex, mapping).Rows();
}

DataMatrixSymbol BuildDataMatrixSymbol(std::string_view bytes, int shape, int functionCode) {
  return BuildDataMatrixSymbol(matrix::ByteText{std::string(bytes), false, {}}, shape, functionCode);
}

DataMatrixSymbol BuildDataMatrixSymbol(const matrix::ByteText& data, int shape, int functionCode) {
  DataMatrixSymbol symbol;
  DataMatrixEncodation encodation(shape, functionCode);
  symbol.dataCodewords = encodation.EncodeData(data.bytes, data.utf8, data.fnc1Before);
  symbol.sizeIndex = encodation.CurrentSize();
  symbol.tooLong = encodation.IsTooLong();
  symbol.neededCodewords = encodation.NeededCodewords();
  // finalCodewords and mapping stay empty for too-long data, which is why Modules() tests the flag
  // before it uses either sizeIndex or mapping.
  if (symbol.tooLong) return symbol;
  const DataMatrixSize& size = kSizes[symbol.sizeIndex];
  symbol.finalCodewords = BuildFinalCodewords(symbol.dataCodewords, symbol.sizeIndex);
  symbol.mapping = PlaceCodewords(symbol.finalCodewords, size.mappingRows, size.mappingColumns);
  return symbol;
}

}  // namespace zt::datamatrix
