#include "barcode/matrix/datamatrix_ecc.h"

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {

int GfMultiply(int a, int b) {
  if (a == 0 || b == 0) return 0;
  int sum = kLog[a] + kLog[b];
  if (sum >= kFieldSize) sum -= kFieldSize;
  return kAntilog[sum];
}

static const GeneratorPolynomial& SelectGenerator(int length) {
  for (const auto& g : kGenerators)
    if (g.length == length) return g;
  return kGenerators[kGeneratorCount - 1];
}

std::string SplitBlock(const std::string& data, int block, int sizeIndex) {
  const int n = kSizes[sizeIndex].blocks;
  std::string out;
  for (size_t i = static_cast<size_t>(block); i < data.size(); i += static_cast<size_t>(n)) out += data[i];
  return out;
}

std::string ComputeBlockEcc(const std::string& blockData, int sizeIndex, bool lastBlocks) {
  const DataMatrixSize& size = kSizes[sizeIndex];
  const int k = lastBlocks ? size.dataPerBlock - 1 : size.dataPerBlock;
  const int e = size.eccPerBlock;
  if (static_cast<int>(blockData.size()) > size.dataPerBlock) return {};
  std::vector<int> values(static_cast<size_t>(k + e), 0);
  for (size_t i = 0; i < blockData.size() && i < static_cast<size_t>(k); ++i)
    values[i] = static_cast<unsigned char>(blockData[i]);
  ReedSolomonEncode(values, k, e);
  std::string out;
  for (int i = 0; i < e; ++i) out += static_cast<char>(values[static_cast<size_t>(k + i)]);
  return out;
}

void ReedSolomonEncode(std::vector<int>& values, int k, int e) {
  if (e <= 0 || static_cast<int>(values.size()) < k + e) return;
  const GeneratorPolynomial& g = SelectGenerator(e);
  std::vector<int> reg(static_cast<size_t>(e), 0);
  for (int i = 0; i < k; ++i) {
    const int feedback = values[static_cast<size_t>(i)] ^ reg[0];
    for (int j = 0; j < e - 1; ++j) reg[j] = reg[j + 1] ^ GfMultiply(feedback, g.coefficients[j]);
    reg[e - 1] = GfMultiply(feedback, g.coefficients[e - 1]);
  }
  for (int j = 0; j < e; ++j) values[static_cast<size_t>(k + j)] = reg[j];
}

std::string InterleaveEcc(const std::string& data, const std::string& ecc, int sizeIndex) {
  const int n = kSizes[sizeIndex].blocks;
  const int e = kSizes[sizeIndex].eccPerBlock;
  std::string out = data;
  if (n == 1) return out + ecc;
  for (int i = 0; i < e; ++i)
    for (int b = 0; b < n; ++b) {
      const size_t at = static_cast<size_t>(b * e + i);
      if (at < ecc.size()) out += ecc[at];
    }
  return out;
}

std::string BuildFinalCodewords(const std::string& data, int sizeIndex) {
  const DataMatrixSize& size = kSizes[sizeIndex];
  // Only 144x144 has blocks of unequal length: its last two hold one codeword less.
  const int shortBlocks = size.blocks * size.dataPerBlock - size.dataCodewords;
  std::string ecc;
  for (int b = 0; b < size.blocks; ++b)
    ecc += ComputeBlockEcc(SplitBlock(data, b, sizeIndex), sizeIndex, b >= size.blocks - shortBlocks);
  return InterleaveEcc(data, ecc, sizeIndex);
}

}  // namespace zt::datamatrix
