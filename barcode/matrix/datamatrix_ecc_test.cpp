/*
 * Checks the Reed-Solomon error correction of Data Matrix symbols in two ways: against fixed
 * vectors for a tiny input, and by the algebraic property that a correct block must have. Random
 * data comes from generators with fixed seeds, so a failure repeats. Blocks are cut with
 * SplitBlock, and their error correction is either computed directly or picked back out of the
 * interleaved result of BuildFinalCodewords.
 */
#include "barcode/matrix/datamatrix_ecc.h"

#include <gtest/gtest.h>

#include <random>

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// A block followed by its error correction is a multiple of the generator: it vanishes at its roots.
bool IsCodeword(const std::string& block, const std::string& ecc) {
  const std::string all = block + ecc;
  for (int j = 1; j <= static_cast<int>(ecc.size()); ++j) {
    int value = 0;
    // Horner's rule, with the first codeword as the highest power and XOR as the field's addition.
    // An empty ecc has no roots to test and would pass, so its length needs its own check.
    for (char c : all) value = GfMultiply(value, kAntilog[j]) ^ static_cast<unsigned char>(c);
    if (value != 0) return false;
  }
  return true;
}

std::string RandomData(int n, std::mt19937& rng) {
  std::string s(static_cast<size_t>(n), '\0');
  // Gives 1 to 254, so neither 0 nor 255 occurs in the data.
  for (char& c : s) c = static_cast<char>(1 + rng() % 254);
  return s;
}

TEST(DataMatrixEcc, StandardVectorOfTheLetterA) {
  EXPECT_EQ(ComputeBlockEcc(Bytes({66, 129, 70}), 0, false), Bytes({138, 234, 82, 82, 95}));
  EXPECT_EQ(BuildFinalCodewords(Bytes({66, 129, 70}), 0), Bytes({66, 129, 70, 138, 234, 82, 82, 95}));
}

TEST(DataMatrixEcc, EveryBlockOfEverySizeIsAReedSolomonCodeword) {
  std::mt19937 rng(16022);
  for (int i = 0; i < kSizeCount; ++i) {
    const DataMatrixSize& s = kSizes[i];
    const std::string data = RandomData(s.dataCodewords, rng);
    const std::string final = BuildFinalCodewords(data, i);
    ASSERT_EQ(final.size(), static_cast<size_t>(s.dataCodewords + s.eccCodewords)) << i;
    EXPECT_EQ(final.substr(0, data.size()), data);
    for (int b = 0; b < s.blocks; ++b) {
      std::string ecc;
      // The blocks' error correction is interleaved: codeword k of block b lies k * s.blocks + b
      // places past the data.
      for (int k = 0; k < s.eccPerBlock; ++k)
        ecc += final[static_cast<size_t>(s.dataCodewords + k * s.blocks + b)];
      EXPECT_TRUE(IsCodeword(SplitBlock(data, b, i), ecc)) << "size " << i << " block " << b;
    }
  }
}

TEST(DataMatrixEcc, TwoBlocksOf52x52Interleave) {
  std::mt19937 rng(52);
  const std::string data = RandomData(204, rng);
  std::string odd, even;  // 1-based positions 1, 3, 5 ... and 2, 4, 6 ...
  for (size_t p = 0; p < data.size(); ++p) (p % 2 == 0 ? odd : even) += data[p];
  EXPECT_EQ(SplitBlock(data, 0, 14), odd);
  EXPECT_EQ(SplitBlock(data, 1, 14), even);
  const std::string ecc0 = ComputeBlockEcc(odd, 14, false), ecc1 = ComputeBlockEcc(even, 14, false);
  ASSERT_EQ(ecc0.size(), 42u);
  const std::string final = BuildFinalCodewords(data, 14);
  ASSERT_EQ(final.size(), 288u);
  for (size_t k = 0; k < 42; ++k) {
    EXPECT_EQ(final[204 + 2 * k], ecc0[k]);
    EXPECT_EQ(final[205 + 2 * k], ecc1[k]);
  }
}

TEST(DataMatrixEcc, LastTwoBlocksOf144x144HoldOneCodewordLess) {
  std::mt19937 rng(144);
  const std::string data = RandomData(1558, rng);
  // The sizes add up to the whole data: 8 * 156 + 2 * 155 = 1558.
  for (int b = 0; b < 10; ++b) EXPECT_EQ(SplitBlock(data, b, kLargestSquare).size(), b < 8 ? 156u : 155u);
  const std::string shortBlock = SplitBlock(data, 9, kLargestSquare);
  const std::string ecc = ComputeBlockEcc(shortBlock, kLargestSquare, true);
  ASSERT_EQ(ecc.size(), 62u);
  EXPECT_TRUE(IsCodeword(shortBlock, ecc));
  EXPECT_EQ(BuildFinalCodewords(data, kLargestSquare).size(), 1558u + 620u);
}

TEST(DataMatrixEcc, OverlongBlockYieldsNoErrorCorrection) {
  // Size 0 holds three data codewords, so a block of four is one too many.
  EXPECT_TRUE(ComputeBlockEcc(std::string(4, 'x'), 0, false).empty());
}

}  // namespace
}  // namespace zt::datamatrix
