#include "barcode/matrix/datamatrix_ecc.h"

#include <algorithm>
#include <cstdint>

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

// Products as sums of logs: kExp[i] = 2^i for any sum of two logs, and 0 from kZeroLog on, the log given to 0.
constexpr int kZeroLog = 512;
struct GfTables {
  uint8_t exp[kZeroLog * 2];
  int16_t generatorLogs[kGeneratorCount][68];
  GfTables() {
    for (int i = 0; i < kZeroLog * 2; ++i) exp[i] = i < kZeroLog ? uint8_t(kAntilog[i % kFieldSize]) : 0;
    for (int g = 0; g < kGeneratorCount; ++g)
      for (int j = 0; j < kGenerators[g].length; ++j) {
        const int c = kGenerators[g].coefficients[j];
        generatorLogs[g][j] = int16_t(c == 0 ? kZeroLog : kLog[c]);
      }
  }
};
const GfTables kGf;

int GeneratorIndex(int length) {
  for (int g = 0; g < kGeneratorCount; ++g)
    if (kGenerators[g].length == length) return g;
  return kGeneratorCount - 1;
}

// The e error-correction values of the k data values data[0], data[stride], ... (the shift register of the
// generator's division), into out.
void EncodeBlock(const uint8_t* data, size_t stride, int k, int e, uint8_t* out) {
  const int16_t* g = kGf.generatorLogs[GeneratorIndex(e)];
  uint8_t reg[68] = {};
  for (int i = 0; i < k; ++i) {
    const int feedback = data[size_t(i) * stride] ^ reg[0];
    const int f = feedback == 0 ? kZeroLog : kLog[feedback];
    for (int j = 0; j < e - 1; ++j) reg[j] = reg[j + 1] ^ kGf.exp[f + g[j]];
    reg[e - 1] = kGf.exp[f + g[e - 1]];
  }
  for (int j = 0; j < e; ++j) out[j] = reg[j];
}

}  // namespace

int GfMultiply(int a, int b) {
  if (a == 0 || b == 0) return 0;
  int sum = kLog[a] + kLog[b];
  if (sum >= kFieldSize) sum -= kFieldSize;
  return kAntilog[sum];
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
  std::vector<uint8_t> data(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) data[static_cast<size_t>(i)] = static_cast<uint8_t>(values[static_cast<size_t>(i)]);
  uint8_t ecc[68];
  EncodeBlock(data.data(), 1, k, std::min(e, 68), ecc);
  for (int j = 0; j < e; ++j) values[static_cast<size_t>(k + j)] = j < 68 ? ecc[j] : 0;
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
  if (data.size() == static_cast<size_t>(size.dataCodewords)) {
    // The blocks straight from the data and their codewords straight into their interleaved places.
    const int n = size.blocks, e = size.eccPerBlock;
    std::string out(data.size() + static_cast<size_t>(n * e), '\0');
    std::copy(data.begin(), data.end(), out.begin());
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    for (int b = 0; b < n; ++b) {
      uint8_t ecc[68];
      const int k = b >= n - shortBlocks ? size.dataPerBlock - 1 : size.dataPerBlock;
      EncodeBlock(bytes + b, static_cast<size_t>(n), k, e, ecc);
      for (int i = 0; i < e; ++i) out[data.size() + static_cast<size_t>(i * n + b)] = static_cast<char>(ecc[i]);
    }
    return out;
  }
  std::string ecc;
  for (int b = 0; b < size.blocks; ++b)
    ecc += ComputeBlockEcc(SplitBlock(data, b, sizeIndex), sizeIndex, b >= size.blocks - shortBlocks);
  return InterleaveEcc(data, ecc, sizeIndex);
}

}  // namespace zt::datamatrix
