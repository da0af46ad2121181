// Reed-Solomon over the integers modulo 929 against the standards' coefficients and worked examples.
#include <gtest/gtest.h>

#include "barcode/matrix/pdf417_reed_solomon.h"

using zt::pdf417::ErrorCorrectionCodewords;
using zt::pdf417::GeneratorCoefficients;

TEST(PDF417ReedSolomon, GeneratorCoefficientsOfTheLowestLevels) {
  EXPECT_EQ(GeneratorCoefficients(2), (std::vector<int>{27, 917}));
  EXPECT_EQ(GeneratorCoefficients(4), (std::vector<int>{522, 568, 723, 809}));
  EXPECT_EQ(GeneratorCoefficients(512).size(), 512u);
}

TEST(PDF417ReedSolomon, WorkedExamples) {
  struct Case {
    std::vector<int> data;
    int k;
    std::vector<int> ec;
  };
  const Case cases[] = {
      // The text "PDF417" at error-correction level 1 (ISO/IEC 15438 worked example).
      {{5, 453, 178, 121, 239}, 4, {452, 327, 657, 619}},
      // MicroPDF417 ABCDE in 1 column x 11 rows.
      {{900, 1, 63, 149}, 7, {575, 448, 536, 690, 804, 116, 56}},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorCorrectionCodewords(c.data, c.k), c.ec);
}

TEST(PDF417ReedSolomon, CodewordsWithTheirCorrectionAreACodeword) {
  // The whole sequence, read as a polynomial, vanishes at every root 3^1 .. 3^k.
  std::vector<int> data;
  for (int i = 0; i < 40; ++i) data.push_back((i * 97 + 13) % 929);
  const int k = 16;
  std::vector<int> all = data;
  const std::vector<int> ec = ErrorCorrectionCodewords(data, k);
  ASSERT_EQ(ec.size(), 16u);
  // The symbol stores the remainder negated; the codeword polynomial is data x^k - remainder.
  for (int v : ec) all.push_back(v);
  int root = 1;
  for (int j = 1; j <= k; ++j) {
    root = root * 3 % 929;
    int value = 0;
    for (int v : all) value = (value * root + v) % 929;
    EXPECT_EQ(value, 0) << "root 3^" << j;
  }
}
