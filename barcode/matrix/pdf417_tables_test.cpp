// The codeword patterns and MicroPDF417 tables against the invariants of their standards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/matrix/pdf417_tables.h"

using namespace zt;

namespace {

// A number prints without leading zeros, so a length of 8 also shows that the first width is not
// 0.
std::string Digits(uint32_t widths) { return std::to_string(widths); }

int DigitSum(const std::string& digits) {
  int sum = 0;
  for (char d : digits) sum += d - '0';
  return sum;
}

}  // namespace

TEST(PDF417Tables, EveryPatternHasEightWidthsOfSeventeenModulesInItsCluster) {
  // cluster is the table's column 0 to 2 here, so the cluster number is 3 * cluster.
  for (int cluster = 0; cluster < 3; ++cluster) {
    std::set<uint32_t> seen;
    for (int cw = 0; cw < pdf417::kCodewordCount; ++cw) {
      const std::string d = Digits(pdf417::kCodewordWidths[cw][cluster]);
      ASSERT_EQ(d.size(), 8u) << cw;
      for (char c : d) ASSERT_TRUE(c >= '1' && c <= '6') << cw;
      ASSERT_EQ(DigitSum(d), 17) << cw;
      // A pattern's cluster is its first bar minus the second plus the third minus the fourth,
      // modulo 9: 51111125 gives 5 - 1 + 1 - 2 = 3. Eight widths of at least 1 leave 9 of the 17
      // modules to spare, so bars is never below -9 and adding 9 keeps the remainder from going
      // negative. This relies on the asserts above.
      const int bars = (d[0] - '0') - (d[2] - '0') + (d[4] - '0') - (d[6] - '0');
      EXPECT_EQ((bars + 9) % 9, 3 * cluster) << "codeword " << cw << " cluster " << 3 * cluster;
      seen.insert(pdf417::kCodewordWidths[cw][cluster]);
    }
    // A full set means that no two codewords share a pattern within a cluster, which would make
    // them unreadable apart.
    EXPECT_EQ(seen.size(), 929u) << "cluster " << 3 * cluster;
  }
}

TEST(PDF417Tables, SpotPatternsAndTheirModules) {
  EXPECT_EQ(pdf417::CodewordWidthText(0, 0), "31111136");
  EXPECT_EQ(pdf417::CodewordWidthText(0, 3), "51111125");
  EXPECT_EQ(pdf417::CodewordWidthText(0, 6), "21111155");
  EXPECT_EQ(pdf417::CodewordWidthText(1, 0), "41111144");
  EXPECT_EQ(pdf417::CodewordWidthText(1, 3), "61111133");
  EXPECT_EQ(pdf417::CodewordWidthText(1, 6), "31111163");
  EXPECT_EQ(pdf417::CodewordWidthText(928, 0), "21514112");
  EXPECT_EQ(pdf417::CodewordWidthText(928, 3), "12621221");
  EXPECT_EQ(pdf417::CodewordWidthText(928, 6), "33611111");
  EXPECT_EQ(pdf417::CodewordWidthText(900, 0), "14232212");
  // 31111136: three dark, one light, one dark ... six light.
  EXPECT_EQ(pdf417::CodewordBits(0, 0), 0b11101010111000000u);
  for (int cw = 0; cw < pdf417::kCodewordCount; ++cw)
    for (int cluster : {0, 3, 6}) {
      const uint32_t bits = pdf417::CodewordBits(cw, cluster);
      // Bit 16 is the first of the 17 modules and bit 0 the last.
      ASSERT_TRUE(bits & 0x10000u) << "starts dark";
      ASSERT_FALSE(bits & 1u) << "ends light";
    }
}

TEST(MicroPDF417Tables, SizesInTheStandardsOrder) {
  using micropdf417::kSizes;
  const int columns[] = {1, 2, 3, 4};
  const std::vector<std::vector<int>> rows = {{11, 14, 17, 20, 24, 28},
                                              {8, 11, 14, 17, 20, 23, 26},
                                              {6, 8, 10, 12, 15, 20, 26, 32, 38, 44},
                                              {4, 6, 8, 10, 12, 15, 20, 26, 32, 38, 44}};
  // Sizes are numbered by columns, then by rows: 6 + 7 + 10 + 11 gives indices 0 to 33. Other
  // tables are read with the same index, so a size moved in one must move in all of them.
  int index = 0;
  for (int c = 0; c < 4; ++c)
    for (int r : rows[static_cast<size_t>(c)]) {
      ASSERT_LT(index, micropdf417::kSizeCount);
      EXPECT_EQ(kSizes[index].columns, columns[c]);
      EXPECT_EQ(kSizes[index].rows, r);
      EXPECT_EQ(micropdf417::FindSize(columns[c], r), index);
      ++index;
    }
  EXPECT_EQ(index, micropdf417::kSizeCount);
  const std::set<int> ecCounts = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 21, 26, 32, 38, 44, 50};
  for (const auto& s : kSizes) {
    EXPECT_TRUE(ecCounts.count(s.ecCodewords)) << s.columns << "x" << s.rows;
    EXPECT_GT(s.dataCodewords, 0);
    if (s.columns == 4) {
      // Sizes of 3 and 4 columns with the same rows must agree in error correction. The 4 x 4 size
      // has no partner of 3 columns, so FindSize gives -1 and it is passed over.
      const int three = micropdf417::FindSize(3, s.rows);
      if (three >= 0) {
        EXPECT_EQ(kSizes[three].ecCodewords, s.ecCodewords) << s.rows;
      }
    }
  }
  EXPECT_EQ(kSizes[0].dataCodewords, 4);
  EXPECT_EQ(kSizes[0].ecCodewords, 7);
  EXPECT_EQ(kSizes[1].dataCodewords, 7);
  // The last size, 4 columns by 44 rows, is filled exactly: 126 + 50 = 176.
  EXPECT_EQ(kSizes[33].dataCodewords, 126);
  EXPECT_EQ(kSizes[33].ecCodewords, 50);
  EXPECT_EQ(micropdf417::FindSize(2, 6), -1);
}

TEST(MicroPDF417Tables, RowAddressStartsFollowTheirRules) {
  for (int i = 0; i < micropdf417::kSizeCount; ++i) {
    const auto& s = micropdf417::kRowAddressStarts[i];
    const auto& size = micropdf417::kSizes[i];
    EXPECT_TRUE(s.left >= 1 && s.left <= 52 && s.right >= 1 && s.right <= 52) << i;
    // Compares two truth values: a centre address must be there with 3 or 4 columns and be 0 with
    // 1 or 2.
    EXPECT_EQ(s.centre == 0, size.columns <= 2) << i;
    // The left address fixes the cluster of the first row: 1 gives 0, 2 gives 3, 3 gives 6, and 4
    // starts again at 0.
    EXPECT_EQ(s.cluster, 3 * ((s.left - 1) % 3)) << i;
    if (size.columns == 4) {
      const int three = micropdf417::FindSize(3, size.rows);
      if (three >= 0) {
        EXPECT_EQ(micropdf417::kRowAddressStarts[three].left, s.left);
        EXPECT_EQ(micropdf417::kRowAddressStarts[three].centre, s.centre);
        EXPECT_EQ(micropdf417::kRowAddressStarts[three].right, s.right);
      }
    }
  }
  EXPECT_EQ(micropdf417::kRowAddressStarts[0].left, 1);
  EXPECT_EQ(micropdf417::kRowAddressStarts[0].right, 9);
  EXPECT_EQ(micropdf417::kRowAddressStarts[0].cluster, 0);
}

TEST(MicroPDF417Tables, RowAddressPatternsAreDistinctTenModuleShapes) {
  std::set<uint32_t> sides, centres;
  // Row addresses count from 1, so the table is read from index 1 up to and including the count.
  for (int n = 1; n <= micropdf417::kRowAddressPatternCount; ++n) {
    for (uint32_t p : {micropdf417::kRowAddressPatterns[n].side, micropdf417::kRowAddressPatterns[n].centre}) {
      const std::string d = Digits(p);
      EXPECT_EQ(d.size(), 6u) << n;
      EXPECT_EQ(DigitSum(d), 10) << n;
    }
    sides.insert(micropdf417::kRowAddressPatterns[n].side);
    centres.insert(micropdf417::kRowAddressPatterns[n].centre);
  }
  // Side and centre patterns are each distinct among themselves; whether one equals a pattern of
  // the other kind is not checked.
  EXPECT_EQ(sides.size(), 52u);
  EXPECT_EQ(centres.size(), 52u);
  EXPECT_EQ(micropdf417::kRowAddressPatterns[1].side, 221311u);
  EXPECT_EQ(micropdf417::kRowAddressPatterns[9].side, 322111u);
}
