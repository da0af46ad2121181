// DataBar Limited: the worked examples, the value limit and the width.
#include "barcode/gs1/rss_limited.h"

#include <gtest/gtest.h>

namespace {

// The value is the GTIN's first 13 digits as a number, without the check digit.
struct LimitedCase {
  int64_t value;
  int32_t checksum;
  std::string checkChar;
};

TEST(RSSLimited, WorkedExamples) {
  const LimitedCase cases[] = {
      {0, 35, "11131111212111"}, {1234567890123, 38, "12111112212111"}, {1999999999999, 7, "11111211123111"}};
  for (const auto& c : cases) {
    CRSS14LimitedEncoder e;
    e.Encode(c.value);
    EXPECT_EQ(e.GetChecksum(), c.checksum) << c.value;
    EXPECT_EQ(e.GetCheckChar(), c.checkChar) << c.value;
    // Seven odd and seven even widths make 14 elements, and each data character fills 26 modules
    // whatever its value.
    EXPECT_EQ(e.GetLeftChar().size(), 14u);
    EXPECT_EQ(databar::PatternModules(e.GetLeftChar()), 26);
    EXPECT_EQ(databar::PatternModules(e.GetRightChar()), 26);
  }
  // Checksums are remainders modulo 89, so 89 is the first number without a check character.
  EXPECT_EQ(CRSS14LimitedEncoder::GetCheckPattern(89), "");
}

// Only a GTIN that begins with 0 or 1 fits the symbol; any other is refused, never drawn as another number.
TEST(RSSLimited, CarriesGtinsThatBeginWithZeroOrOne) {
  // Fourteen digits are kept as given, while shorter data is padded with zeros to 13 and gains a
  // check digit: for 999, 3x9 + 9 + 3x9 = 63, so 7. An empty second text means the data is
  // refused.
  const std::pair<std::string, std::string> plain[] = {{"19999999999991", "(01)19999999999991"},
                                                       {"0123456789012", "(01)01234567890128"},
                                                       {"4012345678901", ""},
                                                       {"20012345678909", ""},
                                                       {"98765432109876", ""},
                                                       {"999", "(01)00000000009997"}};
  for (const auto& [data, carried] : plain) {
    CRSS14LimitedEncoder e;
    e.SetInputFormat(1);
    e.SetData(data);
    EXPECT_EQ(e.CheckData().carried, carried) << data;
  }
  CRSS14LimitedEncoder e;
  e.SetData("(01)20012345678909");
  EXPECT_EQ(e.CheckData().why,
            "(01) \"20012345678909\" begins with 2: GS1 DataBar Limited carries only GTINs that begin with 0 or 1");
}

TEST(RSSLimited, TextAndCheckDigit) {
  CRSS14LimitedEncoder e;
  e.Setup({.data = "(01)0000000000000", .moduleWidth = 20, .barHeight = 1000});
  // The thirteen zeros given come back as fourteen, the last being the check digit.
  EXPECT_EQ(e.GetText(0, 1), "(01)00000000000000");
  CRSS14LimitedEncoder limit;
  limit.SetData("(01)19999999999991");
  EXPECT_EQ(limit.CalcCheckDigit(), 1);
}

// The guards take 2 modules each, the data characters 26 each and the check character 18: 2 + 26 +
// 18 + 26 + 2 = 74, for small and large values alike.
TEST(RSSLimited, AlwaysSeventyFourModules) {
  for (const char* data : {"(01)0000000000000", "(01)1234567890123", "(01)1999999999999", "(01)0000000000001"}) {
    CRSS14LimitedEncoder e;
    e.Setup({.data = data, .moduleWidth = 20, .barHeight = 1000});
    EXPECT_EQ(e.GetSymbolWidth(), 74 * 20) << data;
  }
}

// The first encoding fills the width arrays. The second has a left character of 2013571, one past
// the last valid value, so fourteen zeros prove that the arrays were cleared.
TEST(RSSLimited, ValueBeyondTheTableGivesZeroWidthsNotStaleOnes) {
  CRSS14LimitedEncoder e;
  e.Encode(1234567890123);
  e.Encode(int64_t{2013571} * 2013571);  // beyond every GTIN the symbol carries
  EXPECT_EQ(e.GetLeftChar(), "00000000000000");
}

}  // namespace
