/*
 * Tests the constant tables by the properties their codes must have. Rows are gathered in a set,
 * so a duplicated row shows as a count that is too small. Swapped rows would keep these
 * properties, which is why some tests also compare literal rows.
 */
#include "barcode/linear/ean_upc_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zt::eanupc {
namespace {

int Count(const std::string& s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

// Counts the stretches of equal letters, 0 for an empty text: "sssbbsb" splits into sss, bb, s and
// b, so 4.
int Runs(const std::string& s) {
  int runs = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (i == 0 || s[i] != s[i - 1]) ++runs;
  return runs;
}

TEST(EanUpcTables, NumberSetsHaveTwoBarsAndTwoSpacesInSevenModules) {
  std::set<std::string> all;
  for (int set = 0; set < 3; ++set)
    for (int d = 0; d < 10; ++d) {
      std::string p = kNumberSetPatterns[set][d];
      ASSERT_EQ(p.size(), 7u) << set << d;
      EXPECT_EQ(p.find_first_not_of("bs"), std::string::npos);
      EXPECT_EQ(Runs(p), 4) << p;
      all.insert(p);
    }
  EXPECT_EQ(all.size(), 30u);
}

TEST(EanUpcTables, NumberSetParitiesAndSymmetries) {
  for (int d = 0; d < 10; ++d) {
    std::string a = kNumberSetPatterns[kSetA][d], b = kNumberSetPatterns[kSetB][d], c = kNumberSetPatterns[kSetC][d];
    EXPECT_EQ(a[0], 's');
    EXPECT_EQ(b[0], 's');
    EXPECT_EQ(Count(a, 'b') % 2, 1) << "set A is odd";
    EXPECT_EQ(Count(b, 'b') % 2, 0) << "set B is even";
    std::string complement = a;
    // Digit 0 traced: set A sssbbsb inverts to bbbssbs, which is set C, and that read backwards is
    // sbssbbb, set B.
    for (char& ch : complement) ch = ch == 'b' ? 's' : 'b';
    EXPECT_EQ(c, complement) << "set C is set A inverted";
    EXPECT_EQ(b, std::string(c.rbegin(), c.rend())) << "set B is set C reversed";
  }
  EXPECT_STREQ(kNumberSetPatterns[kSetA][0], "sssbbsb");
  EXPECT_STREQ(kNumberSetPatterns[kSetB][0], "sbssbbb");
  EXPECT_STREQ(kNumberSetPatterns[kSetC][0], "bbbssbs");
}

TEST(EanUpcTables, FirstDigitParityRowsStartWithAAndHoldThreeB) {
  std::set<std::string> rows;
  for (int d = 0; d < 10; ++d) {
    std::string row;
    int b = 0;
    for (int i = 0; i < 6; ++i) {
      ASSERT_LE(kEan13FirstDigitParity[d][i], 1);
      row += static_cast<char>('0' + kEan13FirstDigitParity[d][i]);
      b += kEan13FirstDigitParity[d][i];
    }
    EXPECT_EQ(kEan13FirstDigitParity[d][0], 0);
    EXPECT_EQ(b, d == 0 ? 0 : 3);
    rows.insert(row);
  }
  // The first digit has no bars of its own and is told by this row alone, so two equal rows would
  // make two digits indistinguishable.
  EXPECT_EQ(rows.size(), 10u);
  const unsigned char one[6] = {0, 0, 1, 0, 1, 1};
  EXPECT_TRUE(std::equal(one, one + 6, kEan13FirstDigitParity[1]));
}

TEST(EanUpcTables, UpcEParityRowsAreComplementaryPairs) {
  std::set<std::string> rows;
  for (int check = 0; check < 10; ++check) {
    // The two number systems of a check digit sit side by side, so check digit 4 has rows 8 and 9.
    std::string ns0 = kUpcEParity[2 * check], ns1 = kUpcEParity[2 * check + 1];
    ASSERT_EQ(ns0.size(), 6u);
    EXPECT_EQ(Count(ns0, 'E'), 3);
    EXPECT_EQ(Count(ns0, 'E') + Count(ns0, 'O'), 6);
    for (int i = 0; i < 6; ++i) EXPECT_NE(ns0[i], ns1[i]);
    rows.insert(ns0);
  }
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_STREQ(kUpcEParity[0], "EEEOOO");
  EXPECT_STREQ(kUpcEParity[2 * 4], "EOEEOO");
  EXPECT_STREQ(kUpcEParity[2 * 9], "EOOEOE");
}

TEST(EanUpcTables, AddOnParities) {
  for (int m = 0; m < 4; ++m) {
    // The value's high bit picks the first digit's set and its low bit the second's: 2 gives 1, 0,
    // which is BA.
    EXPECT_EQ(kAddOn2Parity[m][0], m >> 1);
    EXPECT_EQ(kAddOn2Parity[m][1], m & 1);
  }
  std::set<std::string> rows;
  for (int v = 0; v < 10; ++v) {
    std::string row;
    int b = 0;
    for (int i = 0; i < 5; ++i) {
      row += static_cast<char>('0' + kAddOn5Parity[v][i]);
      b += kAddOn5Parity[v][i];
    }
    EXPECT_EQ(b, 2);
    rows.insert(row);
  }
  EXPECT_EQ(rows.size(), 10u);
  // The length 5 is passed because the literal holds zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(std::string(kAddOn5Parity[0], kAddOn5Parity[0] + 5), std::string("\1\1\0\0\0", 5));
  EXPECT_EQ(std::string(kAddOn5Parity[1], kAddOn5Parity[1] + 5), std::string("\1\0\1\0\0", 5));
}

}  // namespace
}  // namespace zt::eanupc
