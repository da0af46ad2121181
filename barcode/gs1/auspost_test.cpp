#include "barcode/gs1/auspost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "barcode/gs1/auspost_tables.h"
#include "barcode/gs1/postal_test_support.h"

using namespace zt;

namespace {

const char kLetters[4] = {'0', '1', '2', '3'};

std::string BarsOf(int32_t format, const std::string& data) {
  CAusPostEncoder e;
  e.SetFormat(format);
  e.Setup({.checkDigit = 1, .data = data, .moduleWidth = 10.0, .barHeight = 10.0});
  return e.GetBarString();
}

TEST(AusPostTables, CharacterTableCoversEveryTripleOnce) {
  std::set<char> chars(auspost::kTripleCharacters.begin(), auspost::kTripleCharacters.end());
  EXPECT_EQ(chars.size(), 64u);
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 #")) EXPECT_TRUE(chars.count(c)) << c;
  for (auto [c, bars] : {std::pair{'A', "000"}, {'Z', "221"}, {'0', "222"}, {'1', "300"}, {'9', "322"},
                         {' ', "003"}, {'#', "013"}, {'a', "023"}, {'z', "333"}})
    EXPECT_EQ(auspost::CharacterBars(c), bars) << c;
  // Letters and "0" never use a tracker; "1"-"9" only in the first bar.
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0")) EXPECT_EQ(auspost::CharacterBars(c).find('3'), std::string::npos);
  for (char c : std::string("123456789")) EXPECT_EQ(auspost::CharacterBars(c).rfind('3'), 0u);
  EXPECT_EQ(auspost::CharacterBars('-'), "XXX");
}

TEST(AusPostTables, NumericTable) {
  std::set<std::string> seen;
  for (char c = '0'; c <= '9'; ++c) {
    const std::string bars = auspost::NumericBars(c);
    ASSERT_EQ(bars.size(), 2u);
    // The digit in base 3; the second bar is never a tracker.
    EXPECT_EQ((bars[0] - '0') * 3 + (bars[1] - '0'), c - '0');
    EXPECT_NE(bars[1], '3');
    seen.insert(bars);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(auspost::NumericBars('a'), "");
}

// x generates the field: its powers run through all 63 non-zero elements; the generator's roots are x to x^4.
TEST(AusPostReedSolomon, FieldAndGenerator) {
  std::set<int> powers;
  int p = 1;
  for (int i = 0; i < 63; ++i) {
    powers.insert(p);
    p = auspost::Multiply(p, 2);
  }
  EXPECT_EQ(powers.size(), 63u);
  EXPECT_EQ(p, 1);
  const int g[5] = {48, 17, 29, 30, 1};
  int root = 1;
  for (int k = 1; k <= 4; ++k) {
    root = auspost::Multiply(root, 2);
    int value = 0, power = 1;
    for (int c : g) {
      value ^= auspost::Multiply(c, power);
      power = auspost::Multiply(power, root);
    }
    EXPECT_EQ(value, 0) << k;
  }
}

struct BarCase {
  int32_t format;
  std::string data;
  std::string bars;
};

class AusPostBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(AusPostBars, BarString) {
  const BarCase& c = GetParam();
  EXPECT_EQ(BarsOf(c.format, c.data), c.bars);
}

// The customer barcode standard's examples (FCC 11 with DPID 39987520; FCC 59 and 62 with customer
// information) and a DPID of zeros.
INSTANTIATE_TEST_SUITE_P(
    Published, AusPostBars,
    ::testing::Values(
        BarCase{0, "1100000000", "1301010000000000000000301121210323313"},
        BarCase{0, "1139987520", "1301011030302221120200330212131030213"},
        BarCase{1, "5912345678ABA 9", "1312300102101112202122000001000003322322103323213313"},
        BarCase{2, "6239987520abc#12345",
                "1320021030302221120200023030031013300301302310311333323310033210213"}));

TEST(AusPost, CustomerFieldIsPaddedWithFillers) {
  const std::string bars = BarsOf(1, "5900000000");
  ASSERT_EQ(bars.size(), 52u);
  EXPECT_EQ(bars.substr(22, 16), std::string(16, '3'));
  EXPECT_EQ(BarsOf(2, "6200000000").substr(22, 31), std::string(31, '3'));
}

// Data outside the shape of its format, and an unknown format, draw nothing: the symbol would carry other data.
TEST(AusPost, SetupOfDataOutsideItsShape) {
  EXPECT_EQ(BarsOf(1, "59"), "");
  EXPECT_EQ(BarsOf(2, ""), "");
  EXPECT_EQ(BarsOf(0, "11-3"), "");
  EXPECT_EQ(BarsOf(1, "5900000000-"), "");
  EXPECT_EQ(BarsOf(3, "1100000000"), "");
  EXPECT_EQ(BarsOf(-1, "1100000000"), "");
  EXPECT_EQ(BarsOf(1, "5900000000").size(), 2u + 4 + 16 + 16 + 12 + 2);
}

TEST(AusPost, TextAndCheckDigit) {
  CAusPostEncoder e;
  e.Setup({.checkDigit = 1, .data = "1139987520", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetCheckDigitText(), "");
  EXPECT_EQ(e.CalcCheckDigit(), 0);
  EXPECT_EQ(e.GetText(1, 1), "1139987520");
}

// A delivery point identifier written in groups parted by spaces is the identifier: its bars and its text are
// those of its digits.
TEST(AusPost, SpacesBetweenGroupsAreDropped) {
  CAusPostEncoder e;
  e.Setup({.checkDigit = 1, .data = "11 3998 7520", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetBarString(), BarsOf(0, "1139987520"));
  EXPECT_EQ(e.GetText(1, 1), "1139987520");
}

// zint takes the delivery point identifier and customer information and chooses the code by length.
TEST(AusPost, MatchesZint) {
  for (auto [format, data] : {std::pair{0, "1139987520"}, {0, "1100000000"}, {0, "1112345678"}, {0, "1187654321"},
                              {1, "5912345678ABA 9"}, {1, "5932211324Z#abc"}, {2, "6239987520abc#123456"},
                              {2, "6201234567ZYXWV 9876"}}) {
    EXPECT_EQ(BarsOf(format, data), zt::testing::ZintFourStateBars("AUSPOST", std::string(data).substr(2), kLetters))
        << data;
  }
}

}  // namespace
