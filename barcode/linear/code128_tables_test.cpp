/*
 * Checks the Code 128 tables in two ways. Loops over the 107 patterns hold them to the shape rules
 * of the symbology, and comparisons with written-out entries tie particular values to their
 * patterns and bytes. Shape alone cannot do that: two swapped patterns would still pass the loops.
 */
#include "barcode/linear/code128_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace zt::code128 {
namespace {

TEST(Code128Tables, PatternsHaveElevenModulesAndStopThirteen) {
  for (int v = 0; v < kSymbolValueCount; ++v) {
    std::string p = kPatterns[static_cast<size_t>(v)];
    EXPECT_EQ(p.size(), v == kStop ? 13u : 11u) << v;
    EXPECT_EQ(p.find_first_not_of("bs"), std::string::npos) << v;
    EXPECT_EQ(p.front(), 'b') << v;
    EXPECT_EQ(p.back(), v == kStop ? 'b' : 's') << v;
  }
}

// Three bars and three spaces of 1 to 4 modules, an even number of bar modules (the parity that makes
// Code 128 self-checking), and every pattern distinct.
TEST(Code128Tables, PatternsFollowTheElementRules) {
  std::set<std::string> seen;
  for (int v = 0; v < kSymbolValueCount; ++v) {
    std::string p = kPatterns[static_cast<size_t>(v)];
    EXPECT_TRUE(seen.insert(p).second) << v;
    int bars = 0, spaces = 0, barModules = 0;
    // Each pass takes one run of equal letters from i up to j, then starts the next run at j.
    // Pattern 0, "bbsbbssbbss", gives bars of 2, 2 and 2 and spaces of 1, 2 and 2: three of each,
    // with 6 bar modules.
    for (size_t i = 0; i < p.size();) {
      size_t j = i;
      while (j < p.size() && p[j] == p[i]) ++j;
      EXPECT_GE(j - i, 1u);
      EXPECT_LE(j - i, 4u) << v;
      if (p[i] == 'b') {
        ++bars;
        barModules += static_cast<int>(j - i);
      } else {
        ++spaces;
      }
      i = j;
    }
    EXPECT_EQ(bars, v == kStop ? 4 : 3) << v;
    EXPECT_EQ(spaces, 3) << v;
    EXPECT_EQ(barModules % 2, 0) << v;
  }
}

TEST(Code128Tables, KnownPatterns) {
  EXPECT_STREQ(kPatterns[0], "bbsbbssbbss");
  EXPECT_STREQ(kPatterns[103], "bbsbssssbss");
  EXPECT_STREQ(kPatterns[104], "bbsbssbssss");
  EXPECT_STREQ(kPatterns[105], "bbsbssbbbss");
  EXPECT_STREQ(kPatterns[106], "bbsssbbbsbsbb");
}

TEST(Code128Tables, ValueRowsFollowTheCodeSets) {
  const ValueRow& a = kValueRows[0];
  const ValueRow& b = kValueRows[1];
  EXPECT_EQ(a[0], 64);
  EXPECT_EQ(a[31], 95);
  EXPECT_EQ(a[' '], 0);
  EXPECT_EQ(a['A'], 33);
  EXPECT_EQ(a['_'], 63);
  EXPECT_EQ(a['a'], -1);
  EXPECT_EQ(a[127], -1);
  EXPECT_EQ(b[31], -1);
  EXPECT_EQ(b[' '], 0);
  EXPECT_EQ(b['a'], 65);
  EXPECT_EQ(b[127], 95);
  for (int byte = 195; byte <= 206; ++byte) {
    EXPECT_EQ(a[static_cast<size_t>(byte)], byte - 100);
    EXPECT_EQ(b[static_cast<size_t>(byte)], byte - 100);
  }
  for (int byte = 128; byte < 195; ++byte) {
    EXPECT_EQ(a[static_cast<size_t>(byte)], -1);
    EXPECT_EQ(b[static_cast<size_t>(byte)], -1);
  }
  // Each value appears for one byte only in a row, so a walk can tell the symbol from the byte.
  for (const ValueRow* row : {&a, &b}) {
    std::set<int> values;
    int count = 0;
    for (int8_t v : *row)
      if (v >= 0) {
        values.insert(v);
        ++count;
      }
    // Both rows hold 96 characters and the 12 bytes 195 to 206, so 108 entries give 107 values.
    // The repeated 95 belongs to byte 31 in row A (31 + 64) and to byte 127 in row B (127 - 32).
    EXPECT_EQ(static_cast<int>(values.size()), count - 1);  // 195 repeats value 95
  }
}

}  // namespace
}  // namespace zt::code128
