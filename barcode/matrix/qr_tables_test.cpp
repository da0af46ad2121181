/*
 * Holds the constant symbol tables to arithmetic done here instead of a second copy of them. Block
 * sizes must add up, format and version words must equal codes that BchCode computes, and block
 * totals must fill the modules that BuildQrFunctionPatterns leaves free. The Reed-Solomon tests
 * evaluate polynomials by Horner's rule with GFMultiply at successive powers of the field's base
 * element, where a right generator or codeword gives 0. Literal values pin some results, so that a
 * table and a formula cannot agree on the same mistake there.
 */
#include "barcode/matrix/qr_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/matrix/qr_reed_solomon.h"
#include "barcode/matrix/qr_symbol.h"

namespace zt::qr {
namespace {

// Data bits followed by the remainder of their division by the generator.
uint32_t BchCode(uint32_t data, uint32_t generator, int degree) {
  // Long division over single bits: each set bit from the top down is cleared by XOR with the
  // shifted generator. The generator's highest bit must be bit `degree`, or the tested bit would
  // stay set. With data 1, generator 0x537 and degree 10, v starts as 0x400 and ends as 0x137.
  uint32_t v = data << degree;
  for (int bit = 31; bit >= degree; --bit)
    if (v >> bit & 1) v ^= generator << (bit - degree);
  // The remainder lies below bit `degree` and the shifted data at or above it, so the two never
  // overlap: 0x400 | 0x137 gives 0x537.
  return data << degree | v;
}

std::string Bits15(uint32_t v) {
  std::string s;
  for (int k = 14; k >= 0; --k) s.push_back(v >> k & 1 ? '1' : '0');
  return s;
}

TEST(QrTables, BlockRecordsAreConsistent) {
  for (int v = 1; v <= 40; ++v)
    for (int l = 0; l < 4; ++l) {
      SCOPED_TRACE(::testing::Message() << "version " << v << " level " << l);
      const BlockRecord& r = QrRecord(v, l);
      // Four modules are added a side per version: 21 for version 1, 177 for version 40.
      EXPECT_EQ(r.width, 17 + 4 * v);
      EXPECT_EQ(r.height, r.width);
      EXPECT_EQ(r.totalCodewords, r.blocks1 * r.codewords1 + r.blocks2 * r.codewords2);
      // Taken from the first group only; a second group must then show the same number, since its
      // blocks are longer by one data codeword and not by error correction.
      int ec = r.EcPerBlock();
      EXPECT_GE(ec, 7);
      EXPECT_LE(ec, 30);
      if (r.twoGroups == 'T') {
        EXPECT_GT(r.blocks2, 0);
        EXPECT_EQ(r.codewords2 - r.data2, ec);
        EXPECT_EQ(r.data2, r.data1 + 1);
      } else {
        EXPECT_EQ(r.twoGroups, 'F');
        // With one block length the second group's fields are all 0, so the sums above and below
        // hold for both kinds of record.
        EXPECT_EQ(r.blocks2 + r.codewords2 + r.data2, 0);
      }
      EXPECT_EQ(r.totalEcCodewords, (r.blocks1 + r.blocks2) * ec);
      // Every level of a version has the same total; capacity falls with the level and grows with the version.
      EXPECT_EQ(r.totalCodewords, QrRecord(v, 0).totalCodewords);
      if (l > 0) {
        EXPECT_LT(r.DataCapacity(), QrRecord(v, l - 1).DataCapacity());
      }
      // Version 1 has no predecessor: QrRecord(0, l) would index before the start of the table.
      if (v > 1) {
        EXPECT_GT(r.DataCapacity(), QrRecord(v - 1, l).DataCapacity());
      }
    }
  EXPECT_EQ(QrRecord(1, 0).DataCapacity(), 19);
  EXPECT_EQ(QrRecord(40, 0).DataCapacity(), 2956);
  // A record with two groups: 2 blocks of 15 + 18 and 2 of 16 + 18 codewords make 134 in total, 72
  // of them error correction and 62 data.
  const BlockRecord& q5 = QrRecord(5, 2);
  EXPECT_EQ(q5.blocks1, 2);
  EXPECT_EQ(q5.blocks2, 2);
  EXPECT_EQ(q5.data1, 15);
  EXPECT_EQ(q5.data2, 16);
  EXPECT_EQ(q5.EcPerBlock(), 18);
}

TEST(QrTables, AlignmentCoordinates) {
  for (int v = 1; v <= 40; ++v) {
    SCOPED_TRACE(v);
    const AlignmentRecord& a = kAlignmentTable[v - 1];
    // Version 7 gives 3 coordinates and version 40 gives 7, which fills coords.
    EXPECT_EQ(a.count, v == 1 ? 0 : v / 7 + 2);
    // Without coordinates, coords[a.count - 1] would read index -1.
    if (a.count == 0) continue;
    EXPECT_EQ(a.coords[0], 6);
    // The last centre lies 7 below the symbol's width: for version 7, 45 - 7 = 38.
    EXPECT_EQ(a.coords[a.count - 1], 4 * v + 10);
    for (int i = 1; i < a.count; ++i) {
      int gap = a.coords[i] - a.coords[i - 1];
      EXPECT_EQ(gap % 2, 0);
      // The first gap takes up what even spacing leaves over, so equality is asked only from the
      // second gap on.
      if (i >= 2 && v != 32) {
        EXPECT_EQ(gap, a.coords[2] - a.coords[1]);
      }
    }
  }
}

// The free modules left by the function patterns are the codewords' bits plus the standard's remainder bits.
TEST(QrTables, FreeModulesHoldTheCodewordsAndRemainderBits) {
  for (int v = 1; v <= 40; ++v) {
    ModuleMatrix m = BuildQrFunctionPatterns(v);
    int free = 0;
    // Only cells no function pattern claimed count, so the builder must also mark the areas
    // reserved for format and version information. Version 2 leaves 359 modules: 44 codewords of 8
    // bits and 7 remainder bits.
    for (int r = 0; r < m.Size(); ++r)
      for (int c = 0; c < m.Size(); ++c) free += m.At(r, c) == kCellUnset;
    int remainder = v == 1 ? 0 : v <= 6 ? 7 : v <= 13 ? 0 : v <= 20 ? 3 : v <= 27 ? 4 : v <= 34 ? 3 : 0;
    EXPECT_EQ(free, 8 * QrRecord(v, 0).totalCodewords + remainder) << "version " << v;
  }
}

TEST(QrTables, CharacterCountLengths) {
  const int expected[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
  for (int m = 0; m < 4; ++m)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(kCharCountBits[m][r], expected[m][r]);
}

TEST(QrTables, FormatInformationIsTheMaskedBchCode) {
  // d is the five data bits and the index of both tables: 8 is level indicator 1 with mask 0 in
  // one, symbol number 2 with mask 0 in the other. The BCH code of 0 is 0, so entry 0 spells the
  // XOR mask itself.
  for (uint32_t d = 0; d < 32; ++d) {
    EXPECT_EQ(kQrFormatInfo[d], Bits15(BchCode(d, 0x537, 10) ^ 0x5412)) << d;
    EXPECT_EQ(kMicroQrFormatInfo[d], Bits15(BchCode(d, 0x537, 10) ^ 0x4445)) << d;
  }
  EXPECT_STREQ(kQrFormatInfo[0], "101010000010010");
  EXPECT_STREQ(kQrFormatInfo[8], "111011111000100");
  EXPECT_STREQ(kQrFormatInfo[31], "010101111101101");
  EXPECT_STREQ(kMicroQrFormatInfo[0], "100010001000101");
  EXPECT_STREQ(kMicroQrFormatInfo[31], "011101110111010");
}

TEST(QrTables, VersionInformationIsTheBchCode) {
  // The table starts at version 7, hence v - 7. For version 7 the data part is 0x7000 and the
  // remainder 0xC94.
  for (int v = 7; v <= 40; ++v) EXPECT_EQ(kVersionInfo[v - 7], BchCode(static_cast<uint32_t>(v), 0x1F25, 12)) << v;
  EXPECT_EQ(kVersionInfo[0], 0x07C94u);  // version 7 as printed in the standard
}

TEST(QrTables, MicroQrRecords) {
  const int data[4][4] = {{3, 3, 3, 3}, {5, 4, 4, 4}, {11, 9, 9, 9}, {16, 14, 10, 10}};
  const int total[4] = {5, 10, 17, 24};
  for (int v = 1; v <= 4; ++v)
    for (int l = 0; l < 4; ++l) {
      const BlockRecord& r = MicroQrRecord(v, l);
      EXPECT_EQ(r.width, 9 + 2 * v);
      EXPECT_EQ(r.totalCodewords, total[v - 1]);
      EXPECT_EQ(r.DataCapacity(), data[v - 1][l]);
      // A Micro QR symbol is a single block, so the block's lengths must equal those of the whole
      // symbol.
      EXPECT_EQ(r.blocks1, 1);
      EXPECT_EQ(r.codewords1, r.totalCodewords);
      EXPECT_EQ(r.data1, r.DataCapacity());
    }
}

TEST(QrReedSolomon, FieldTablesAreInverse) {
  EXPECT_EQ(GFAntilog(0), 1);
  EXPECT_EQ(GFAntilog(255), 1);
  EXPECT_EQ(GFAntilog(8), 29);  // x^8 = x^4 + x^3 + x^2 + 1
  // Zero has no logarithm, so the round trip starts at 1 and the product with 0 is checked apart.
  for (int v = 1; v < 256; ++v) EXPECT_EQ(GFAntilog(GFLog(v)), v);
  EXPECT_EQ(GFMultiply(0, 77), 0);
  // 2 x 128 is x^8, which overflows the byte and reduces to 29.
  EXPECT_EQ(GFMultiply(2, 128), 29);
}

TEST(QrReedSolomon, GeneratorsVanishAtTheirRoots) {
  for (int n : {2, 5, 6, 7, 8, 10, 13, 14, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30, 68}) {
    auto g = GeneratorPolynomial(n);
    // The leading 1 is not stored, so degree n has n coefficients, highest power first.
    ASSERT_EQ(static_cast<int>(g.size()), n);
    for (int i = 0; i < n; ++i) {
      int x = GFAntilog(i), value = 1;  // Horner from the leading 1
      for (int c : g) value = GFMultiply(value, x) ^ c;
      EXPECT_EQ(value, 0) << "degree " << n << " root " << i;
    }
  }
  // Degree 7 of the standard: exponents 87 229 146 149 238 102 21.
  auto g7 = GeneratorPolynomial(7);
  const int exponents[7] = {87, 229, 146, 149, 238, 102, 21};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(g7[j], GFAntilog(exponents[j]));
  EXPECT_EQ(GeneratorPolynomial(9).size(), 68u);  // no table: the largest one
}

// A block of data and its error correction is a codeword of the code: its syndromes a^0 .. a^(n-1) are 0.
TEST(QrReedSolomon, BlocksAreCodewords) {
  for (auto [k, n] : {std::pair{19, 7}, std::pair{16, 10}, std::pair{3, 2}, std::pair{11, 6}, std::pair{118, 30}}) {
    std::vector<uint8_t> block;
    // Varied bytes that differ between block sizes: k = 3 gives 33, 106, 179.
    for (int i = 0; i < k; ++i) block.push_back(static_cast<uint8_t>((i * 73 + 11 * k) & 0xFF));
    std::vector<uint8_t> ec = ComputeBlockEC(block, n);
    ASSERT_EQ(static_cast<int>(ec.size()), n);
    // Error correction goes after the data, as the low powers of the polynomial; in another order
    // the syndromes would not vanish.
    block.insert(block.end(), ec.begin(), ec.end());
    for (int i = 0; i < n; ++i) {
      // Starts at 0, unlike the generator's 1, because a block stores all its coefficients.
      int x = GFAntilog(i), value = 0;
      for (uint8_t c : block) value = GFMultiply(value, x) ^ c;
      EXPECT_EQ(value, 0) << k << "+" << n << " syndrome " << i;
    }
  }
  // "HELLO WORLD" at 1-M, a widely published example.
  const std::vector<uint8_t> data = {0x20, 0x5B, 0x0B, 0x78, 0xD1, 0x72, 0xDC, 0x4D,
                                     0x43, 0x40, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
  EXPECT_EQ(ComputeBlockEC(data, 10),
            (std::vector<uint8_t>{0xC4, 0x23, 0x27, 0x77, 0xEB, 0xD7, 0xE7, 0xE2, 0x5D, 0x17}));
}

TEST(QrTables, Version7AlignmentPatterns) {
  ModuleMatrix m = BuildQrFunctionPatterns(7);  // coordinates 6, 22, 38
  int centres = 0;
  for (int y : {6, 22, 38})
    for (int x : {6, 22, 38})
      if (m.At(y, x) == kCellFunctionDark && m.At(y, x - 1) == kCellFunctionLight &&
          m.At(y - 1, x) == kCellFunctionLight && m.At(y, x - 2) == kCellFunctionDark)
        ++centres;
  // Of the nine pairs, the three at finder corners carry no alignment pattern. The light-ring test
  // rejects them, since a finder's own dark border lies left of or above the point.
  EXPECT_EQ(centres, 6);
  EXPECT_EQ(m.At(22, 5), kCellFunctionLight);  // on the timing column: the pattern, not the timing cell
  EXPECT_EQ(m.At(23, 6), kCellFunctionLight);
  EXPECT_EQ(m.At(45 - 11, 0), kCellFunctionLight);  // version area reserved
}

}  // namespace
}  // namespace zt::qr
