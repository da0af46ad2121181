#include "barcode/matrix/datamatrix_ecc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

constexpr int kMaxEcc = 68;
constexpr int kRegister = 80;  // the longest register rounded up to whole words, and a word to shift in from

// For each generator and each feedback value, the products with the generator's coefficients: a step of the
// shift register is then a shift by one byte and an exclusive or, done a word at a time.
struct ProductTables {
  int stride[kGeneratorCount] = {};  // bytes a row: the generator's length rounded up to whole words
  std::vector<uint8_t> rows[kGeneratorCount];
  ProductTables() {
    for (int g = 0; g < kGeneratorCount; ++g) {
      const int e = kGenerators[g].length;
      stride[g] = (e + 7) / 8 * 8;
      rows[g].assign(static_cast<size_t>(256 * stride[g]), 0);
      for (int f = 1; f < 256; ++f)
        for (int j = 0; j < e; ++j)
          rows[g][static_cast<size_t>(f * stride[g] + j)] = static_cast<uint8_t>(GfMultiply(f, kGenerators[g].coefficients[j]));
    }
  }
};

const ProductTables& Products() {
  static const ProductTables tables;
  return tables;
}

int GeneratorIndex(int length) {
  for (int g = 0; g < kGeneratorCount; ++g)
    if (kGenerators[g].length == length) return g;
  return kGeneratorCount - 1;
}

// The e error-correction values of the k data values data[0], data[stride], ... (the remainder of the division
// by the generator, as the shift register leaves it), into out.
void EncodeBlock(const uint8_t* data, size_t stride, int k, int e, uint8_t* out) {
  const int g = GeneratorIndex(e);
  if (kGenerators[g].length != e) {
    // No generator of that length: the first e coefficients of the longest, one value at a time.
    uint8_t r[kMaxEcc] = {};
    for (int i = 0; i < k; ++i) {
      const int feedback = data[size_t(i) * stride] ^ r[0];
      for (int j = 0; j < e - 1; ++j) r[j] = uint8_t(r[j + 1] ^ GfMultiply(feedback, kGenerators[g].coefficients[j]));
      r[e - 1] = uint8_t(GfMultiply(feedback, kGenerators[g].coefficients[e - 1]));
    }
    std::memcpy(out, r, static_cast<size_t>(e));
    return;
  }
  const ProductTables& tables = Products();
  const int words = tables.stride[g] / 8;
  const uint8_t* products = tables.rows[g].data();
  // Bytes past e stay 0: the products are 0 there, so 0 is what shifts into the register's last value.
  uint8_t reg[kRegister + 8] = {};
  for (int i = 0; i < k; ++i) {
    const uint8_t feedback = data[size_t(i) * stride] ^ reg[0];
    const uint8_t* p = products + size_t(feedback) * size_t(tables.stride[g]);
    for (int w = 0; w < words; ++w) {
      uint64_t shifted, product;
      std::memcpy(&shifted, reg + 8 * w + 1, 8);
      std::memcpy(&product, p + 8 * w, 8);
      shifted ^= product;
      std::memcpy(reg + 8 * w, &shifted, 8);
    }
  }
  std::memcpy(out, reg, static_cast<size_t>(e));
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
  uint8_t ecc[kMaxEcc];
  EncodeBlock(data.data(), 1, k, std::min(e, kMaxEcc), ecc);
  for (int j = 0; j < e; ++j) values[static_cast<size_t>(k + j)] = j < kMaxEcc ? ecc[j] : 0;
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
      uint8_t ecc[kMaxEcc];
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
