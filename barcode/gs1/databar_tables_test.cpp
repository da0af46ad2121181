// The DataBar tables and the width routine: every character value of every group gives a valid element set
// of its own, and the weights follow the standard's rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "barcode/gs1/databar_common.h"
#include "barcode/gs1/databar_tables.h"

namespace {

using namespace databar;

TEST(DataBarCombinations, SmallCases) {
  EXPECT_EQ(CalcCombinations(4, 2), 6);
  for (int32_t n : {1, 5, 12, 17}) {
    EXPECT_EQ(CalcCombinations(n, 0), 1) << n;
    EXPECT_EQ(CalcCombinations(n, n), 1) << n;
  }
  EXPECT_EQ(CalcCombinations(16, 3), 560);
  // Every count the widths may ask for, against the binomial worked out in 64 bits.
  for (int32_t n = 0; n <= 28; ++n) {
    // Each pass turns C(n, r) into C(n, r + 1) by the factor (n - r) / (r + 1). Multiplying before
    // dividing keeps the integer division exact: for n = 4 the values run 1, 4, 6, 4, 1.
    int64_t exact = 1;
    for (int32_t r = 0; r <= n; ++r) {
      EXPECT_EQ(CalcCombinations(n, r), exact) << n << " " << r;
      exact = exact * (n - r) / (r + 1);
    }
  }
}

// With 12 modules and a limit of 8, a third element of 1 would leave 9 for the last one, so the
// lowest value gives 1, 1, 2, 8.
TEST(DataBarElementWidths, ValueZeroKeepsTheFirstElementsNarrow) {
  int32_t w[4] = {};
  CalcElementWidths(0, 12, 4, 8, 1, w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 4), (std::vector<int32_t>{1, 1, 2, 8}));
}

// Every value of one element set gives widths within 1..widest that add up to the modules, different for
// different values; a set computed without the no-narrow flag always holds a one-module element.
void CheckElementSet(int32_t values, int32_t modules, int32_t count, int32_t widest, int32_t noNarrow) {
  std::set<std::vector<int32_t>> seen;
  for (int32_t v = 0; v < values; ++v) {
    std::vector<int32_t> w(static_cast<size_t>(count));
    CalcElementWidths(v, modules, count, widest, noNarrow, w.data());
    int32_t sum = 0;
    bool narrow = false;
    for (int32_t x : w) {
      ASSERT_GE(x, 1) << v;
      ASSERT_LE(x, widest) << v;
      sum += x;
      narrow = narrow || x == 1;
    }
    // A failed ASSERT returns from this helper only, so CheckGroups still goes on to its next
    // element set.
    ASSERT_EQ(sum, modules) << v;
    if (noNarrow == 0) {
      ASSERT_TRUE(narrow) << v;
    }
    ASSERT_TRUE(seen.insert(w).second) << "value " << v << " repeats a pattern";
  }
}

// Within a group a value splits into quotient and remainder by the divisor; one picks the odd
// widths, the other the even ones, and quotientIsOdd tells which. Distinct widths in both sets
// therefore make every character of the group distinct.
template <size_t N>
void CheckGroups(const std::array<CharGroup, N>& groups, int32_t last, int32_t count, int32_t oddNoNarrow,
                 bool quotientIsOdd) {
  int32_t next = 0;
  for (const CharGroup& g : groups) {
    SCOPED_TRACE(g.first);
    // Each group must start right after the one before it, so no value falls into a gap, where
    // FindGroup would return null, or into two groups.
    EXPECT_EQ(g.first, next);
    next = g.last + 1;
    EXPECT_EQ(g.oddWidest + g.evenWidest, 9);
    const int32_t size = g.last - g.first + 1;
    // Without an exact division the last quotient would pair with only some of the remainders, and
    // the counts checked below would not cover the group.
    ASSERT_EQ(size % g.divisor, 0);
    const int32_t quotients = size / g.divisor;
    CheckElementSet(quotientIsOdd ? quotients : g.divisor, g.oddModules, count, g.oddWidest, oddNoNarrow);
    // The flag is inverted for the even set, so exactly one of the two sets is held to having a
    // one-module element.
    CheckElementSet(quotientIsOdd ? g.divisor : quotients, g.evenModules, count, g.evenWidest, 1 - oddNoNarrow);
  }
  EXPECT_EQ(next, last + 1);
}

TEST(DataBarTables, CharacterGroupsTileTheirRangesAndGiveValidDistinctWidths) {
  CheckGroups(kOutsideGroups, 2840, 4, 1, true);
  CheckGroups(kInsideGroups, 1596, 4, 0, false);
  CheckGroups(kLimitedGroups, 2013570, 7, 1, true);
  CheckGroups(kExpandedGroups, 4191, 4, 0, true);
  for (const CharGroup& g : kOutsideGroups) EXPECT_EQ(g.oddModules + g.evenModules, 16);
  for (const CharGroup& g : kInsideGroups) EXPECT_EQ(g.oddModules + g.evenModules, 15);
  for (const CharGroup& g : kLimitedGroups) EXPECT_EQ(g.oddModules + g.evenModules, 26);
  for (const CharGroup& g : kExpandedGroups) EXPECT_EQ(g.oddModules + g.evenModules, 17);
}

// Reducing after every multiplication keeps the product small: with base 3 and modulus 211 it
// never exceeds 630.
int32_t PowMod(int32_t base, int32_t exp, int32_t mod) {
  int32_t r = 1;
  for (int32_t i = 0; i < exp; ++i) r = r * base % mod;
  return r;
}

// The exponent runs on from row to row, so the second DataBar-14 row starts at 3^8 mod 79 = 4.
TEST(DataBarTables, ChecksumWeightsArePowersOfThree) {
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t j = 0; j < 8; ++j) EXPECT_EQ(kRss14Weights[c][j], PowMod(3, 8 * c + j, 79)) << c << " " << j;
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t j = 0; j < 14; ++j) EXPECT_EQ(kLimitedWeights[c][j], PowMod(3, 14 * c + j, 89)) << c << " " << j;
  EXPECT_EQ(std::vector<int32_t>(kExpandedWeights[0].begin(), kExpandedWeights[0].end()),
            (std::vector<int32_t>{1, 3, 9, 27, 81, 32, 96, 77}));
  // This is the last entry, exponent 8 * 22 + 7 = 183, so an error in any earlier step of the
  // running product would show here.
  EXPECT_EQ(kExpandedWeights[22][7], PowMod(3, 183, 211));
}

TEST(DataBarTables, FinderPatternsAndCheckCharacters) {
  std::set<std::string> finders(kRss14Finders.begin(), kRss14Finders.end());
  EXPECT_EQ(finders.size(), 9u);
  for (const char* f : kRss14Finders) {
    EXPECT_EQ(PatternModules(f), 15) << f;
    // The comparison also fixes the length at five elements, as in 38211, whose widths add up to
    // 15.
    EXPECT_EQ(std::string(f).substr(3), "11") << f;
  }
  EXPECT_STREQ(kRss14Finders[0], "38211");
  EXPECT_STREQ(kRss14Finders[8], "13911");

  std::set<std::string> checks(kLimitedCheckChars.begin(), kLimitedCheckChars.end());
  EXPECT_EQ(checks.size(), 89u);
  for (const char* c : kLimitedCheckChars) {
    EXPECT_EQ(std::string(c).size(), 14u) << c;
    EXPECT_EQ(PatternModules(c), 18) << c;
  }
  EXPECT_STREQ(kLimitedCheckChars[0], "11111111113311");
  EXPECT_STREQ(kLimitedCheckChars[88], "21111111221211");

  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(kExpandedFinders[i].name[1], '1');
    // The table's second half mirrors its first, entry i + 6 being entry i read backwards, so the
    // module sum needs checking on one half only.
    EXPECT_EQ(Reversed(kExpandedFinders[i].widths), kExpandedFinders[i + 6].widths) << kExpandedFinders[i].name;
    EXPECT_EQ(PatternModules(kExpandedFinders[i].widths), 15);
  }
}

TEST(DataBarTables, ExpandedFinderSequences) {
  for (size_t r = 0; r < kExpandedFinderSequences.size(); ++r) {
    const auto& row = kExpandedFinderSequences[r];
    EXPECT_STREQ(row[0], "A1");
    std::set<std::string> seen;
    for (size_t i = 0; i < row.size(); ++i) {
      if (i < r + 2) {
        EXPECT_EQ(std::string(row[i]).size(), 2u) << r << " " << i;
        EXPECT_TRUE(seen.insert(row[i]).second) << r << " " << i;
      } else {
        // Unused places have to be empty strings: an omitted initializer would leave a null
        // pointer, which EXPECT_STREQ does not take as equal to "".
        EXPECT_STREQ(row[i], "") << r << " " << i;
      }
    }
  }
  EXPECT_STREQ(kExpandedFinderSequences[0][1], "A2");
  EXPECT_STREQ(kExpandedFinderSequences[9][10], "F1");
}

// Weights 3 and 1 alternate from the rightmost digit: 1234567890123 sums to 109, and 1 more
// reaches 110. A sum already divisible by ten must give 0, not 10, as the zeros show.
TEST(DataBarCheckDigit, Gs1Modulo10) {
  EXPECT_EQ(Gs1CheckDigit("0000000000000"), 0);
  EXPECT_EQ(Gs1CheckDigit("1234567890123"), 1);
  EXPECT_EQ(Gs1CheckDigit("9061414100001"), 5);
  EXPECT_EQ(Gs1CheckDigit(""), 0);
}

}  // namespace
