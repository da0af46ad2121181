#include "barcode/linear/two_of_five.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "barcode/linear/linear_test_util.h"
#include "barcode/linear/two_of_five_tables.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::Decode;
using testing::ModulesToWidths;
using testing::NarrowWideModules;
using testing::RenderWidths;

TEST(TwoOfFiveTable, TwoWideOfFiveByWeights) {
  const int weights[5] = {1, 2, 4, 7, 0};
  std::set<std::string> seen;
  for (int d = 0; d < 10; ++d) {
    std::string p = kTwoOfFiveDigits[static_cast<size_t>(d)];
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(std::count(p.begin(), p.end(), 'w'), 2) << d;
    int sum = 0;
    for (int i = 0; i < 5; ++i) sum += p[static_cast<size_t>(i)] == 'w' ? weights[i] : 0;
    EXPECT_EQ(sum, d == 0 ? 11 : d) << d;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(two_of_five::DigitPattern('0'), "nnwwn");
  EXPECT_EQ(two_of_five::DigitPattern('1'), "wnnnw");
  EXPECT_EQ(two_of_five::DigitPattern('9'), "nwnwn");
  EXPECT_EQ(two_of_five::DigitPattern('x'), "");
}

TEST(TwoOfFiveRules, PairPatterns) {
  EXPECT_EQ(two_of_five::PairPattern(0), "nnnnwwwwnn");
  EXPECT_EQ(two_of_five::PairPattern(1), "nwnnwnwnnw");
  EXPECT_EQ(two_of_five::PairPattern(100), "");
  EXPECT_EQ(two_of_five::PairPattern(-1), "");
}

TEST(TwoOfFiveRules, CheckDigit) {
  struct Case {
    const char* data;
    int check;
  } cases[] = {
      {"12345", 7},    // 5x3 + 4 + 3x3 + 2 + 1x3 = 33
      {"1234567", 0},  // 60
      {"55", 0},       // 5x3 + 5 = 20: a multiple of 10 gives 0
      {"", 0},
      {"1", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(two_of_five::CheckDigit(c.data), c.check) << c.data;
}

TEST(TwoOfFiveRules, InterleavedValidation) {
  struct Case {
    std::string data;
    bool check;
    std::string expected;
  } cases[] = {
      {"12345", true, "12345"},
      {"1234", true, "01234"},
      {"1234", false, "1234"},
      {"A1B2", false, "12"},
      {"ABC", false, ""},
      {"ABC", true, "0"},
      {"", false, "0000000"},
      {"", true, "0000000"},
      {"123", false, "0123"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(two_of_five::ValidateInterleaved(c.data, c.check, "0000000"), c.expected) << c.data << c.check;
}

TEST(TwoOfFiveRules, LongInterleavedDataAlwaysPairsUp) {
  for (size_t n : {253u, 254u, 255u, 256u, 300u}) {
    const std::string data(n, '3');
    std::string off = two_of_five::ValidateInterleaved(data, false, "0000000");
    EXPECT_LE(off.size(), 254u) << n;
    EXPECT_EQ(off.size() % 2, 0u) << n;
    std::string on = two_of_five::ValidateInterleaved(data, true, "0000000");
    EXPECT_LE(on.size(), 255u) << n;
    EXPECT_EQ(on.size() % 2, 1u) << n;
  }
}

TEST(TwoOfFiveRules, StandardValidation) {
  EXPECT_EQ(two_of_five::ValidateStandard("A-1", "00000000"), "1");
  EXPECT_EQ(two_of_five::ValidateStandard("ABC", "00000000"), "");
  EXPECT_EQ(two_of_five::ValidateStandard("", "00000000"), "00000000");
  EXPECT_EQ(two_of_five::ValidateStandard(std::string(300, '4'), "x").size(), 255u);
}

TEST(TwoOfFivePatterns, InterleavedDecodedByAReader) {
  for (std::string digits : {"123457", "0123456789", "99887766554433221100"}) {
    std::string m = NarrowWideModules("nnnn", 3);
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
      m += NarrowWideModules(two_of_five::PairPattern((digits[i] - '0') * 10 + digits[i + 1] - '0'), 3);
    m += NarrowWideModules("wnn", 3);
    auto d = Decode(RenderWidths(ModulesToWidths(m)), "ITF");
    ASSERT_TRUE(d.ok) << digits;
    EXPECT_EQ(d.text, digits);
  }
}

}  // namespace
}  // namespace zt
