/*
 * Checks POSTNET from the digit table up to painted pixels. The table tests come first, then check
 * digits, widths and texts for accepted data, and refusals that must leave no bars. The drawing
 * test compares pixels with a pattern built by PatternOf, and the last test compares such patterns
 * with the bars zint draws. That last step needs the zint program to be installed.
 */
#include "barcode/gs1/postnet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "barcode/gs1/postal_test_support.h"

using namespace zt;
using zt::testing::Probe;

namespace {

// Builds the expected pattern from data without its check digit. It shares DigitBars with the
// encoder, so a wrong table entry would pass here and has to be caught by the table and zint
// tests.
std::string PatternOf(const std::string& data, int check) {
  std::string p = "b";
  for (char c : data) p += postnet::DigitBars(c);
  return p + postnet::DigitBars(static_cast<char>('0' + check)) + "b";
}

TEST(PostnetTable, EveryDigitHasTwoTallBarsOfFive) {
  std::set<std::string> seen;
  for (char c = '0'; c <= '9'; ++c) {
    const std::string bars = postnet::DigitBars(c);
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 'b'), 2) << c;
    seen.insert(bars);
  }
  // Ten distinct patterns, so no two digits can be confused.
  EXPECT_EQ(seen.size(), 10u);
  // The tall bars weigh 7, 4, 2, 1, 0 and add up to the digit (0 is 7 + 4).
  for (char c = '1'; c <= '9'; ++c) {
    const std::string bars = postnet::DigitBars(c);
    int sum = 0;
    for (int i = 0; i < 5; ++i) sum += bars[i] == 'b' ? (int[]){7, 4, 2, 1, 0}[i] : 0;
    EXPECT_EQ(sum, c - '0');
  }
  EXPECT_EQ(postnet::DigitBars('0'), "bbsss");
  EXPECT_EQ(postnet::DigitBars('x'), "");
}

struct CheckCase {
  std::string data;
  int check;
  int width;
};

class PostnetChecks : public ::testing::TestWithParam<CheckCase> {};

// Check digits and widths of the accepted lengths: 2 + 5 (n + 1) bars, 63 units each with its gap.
TEST_P(PostnetChecks, CheckDigitAndWidth) {
  const CheckCase& c = GetParam();
  CPostnetEncoder e;
  // The record asks for a module width of 15 and a height of 900 on purpose: the expected 28 and
  // 180 show that the fixed size wins.
  e.Setup({.checkDigit = 1, .data = c.data, .moduleWidth = 15.0, .barHeight = 900.0});
  EXPECT_EQ(e.CalcCheckDigit(), c.check);
  EXPECT_EQ(e.GetCheckDigitText(), std::to_string(c.check));
  EXPECT_EQ(e.GetSymbolWidth(), c.width);
  EXPECT_EQ(e.GetModuleWidth(), 28);
  EXPECT_EQ(e.GetBarHeight(), 180);
  EXPECT_EQ(e.GetText(0, 1), c.data + std::to_string(c.check));
  EXPECT_EQ(e.GetText(0, 0), c.data);
}

// For 5 digits the width is 32 bars of 63, or 2016; for 11 digits it is 62 bars, or 3906. 00000
// covers the sum of zero, whose check digit is 0 and not 10.
INSTANTIATE_TEST_SUITE_P(Published, PostnetChecks,
                         ::testing::Values(CheckCase{"00000", 0, 2016}, CheckCase{"12345", 5, 2016},
                                           CheckCase{"123456", 9, 2331}, CheckCase{"555551237", 2, 3276},
                                           CheckCase{"12345678901", 4, 3906}));

TEST(Postnet, OtherLengthsDrawNothing) {
  CPostnetEncoder e;
  // 1234567 and 123456789012 have lengths that could include a check digit, but end in 7 and 2
  // where 9 and 4 belong.
  for (std::string data : {"", "1234", "1234567", "123456789012"}) {
    e.Setup({.checkDigit = 1, .data = data, .moduleWidth = 15.0, .barHeight = 900.0});
    EXPECT_EQ(e.CalcCheckDigit(), -1) << data;
    EXPECT_EQ(e.GetSymbolWidth(), -1) << data;
    EXPECT_EQ(e.GetCheckDigitText(), "") << data;
    e.DrawBars();
    // DrawPattern moves the origin even when it cannot paint, so an origin still at 0 shows that
    // the pattern was empty.
    EXPECT_EQ(e.GetOriginX(), 0) << data;
  }
}

// A byte other than a digit inside data of an accepted length is refused: no check digit, nothing drawn.
TEST(Postnet, NonDigitsAreNeverDrawn) {
  CPostnetEncoder e;
  // Each string is five bytes long, so its length alone would be accepted. The slash is the
  // character just below 0, at the edge of the digit range.
  for (std::string data : {"1234 ", "\xE9\xE9\xE9\xE9\xE9", "ABCDE", "/////", "12-45"}) {
    e.Setup({.checkDigit = 1, .data = data, .moduleWidth = 15.0, .barHeight = 900.0});
    EXPECT_EQ(e.CalcCheckDigit(), -1) << data;
    EXPECT_EQ(e.GetSymbolWidth(), -1) << data;
  }
}

// Tall bars 180 and short bars 90 on the lower edge, 28 wide; with a space brush every gap, the last one
// included, is painted 35 wide.
TEST(Postnet, DrawnBars) {
  CPostnetEncoder e;
  auto image = zt::testing::DrawBarsToImage(
      e,
      [&](BarcodeDrawParams* p) {
        // Setup runs inside the callback because the drawing record lives only while
        // DrawBarsToImage runs; afterwards the encoder must not draw again without a new Setup.
        e.Setup({.checkDigit = 1, .data = "12345", .moduleWidth = 10.0, .barHeight = 10.0, .params = p});
      },
      2100, 200, true);
  const std::string pattern = PatternOf("12345", 5);
  ASSERT_EQ(pattern.size(), 32u);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int x = 63 * static_cast<int>(i);
    // The probes sit on the edges: columns 0 and 27 are the first and last of a bar, 28 and 62
    // those of its gap, and heights 89 and 90 lie on either side of a short bar's top.
    EXPECT_LT(Probe(image, x, 0), 64) << i;
    EXPECT_LT(Probe(image, x + 27, 89), 64) << i;
    if (pattern[i] == 'b') {
      EXPECT_LT(Probe(image, x + 14, 179), 64) << i;
    } else {
      EXPECT_NEAR(Probe(image, x + 14, 90), 255, 2) << i;
    }
    EXPECT_NEAR(Probe(image, x + 14, 180), 255, 2) << i;
    EXPECT_NEAR(Probe(image, x + 28, 100), 128, 2) << i;
    EXPECT_NEAR(Probe(image, x + 62, 179), 128, 2) << i;
  }
  // 32 bars of 63 end at 2016, and the picture is 2100 wide, so the next column must still be
  // white.
  EXPECT_EQ(e.GetOriginX(), 2016);
  EXPECT_EQ(Probe(image, 2016, 100), 255);
}

// The data goes to zint without a check digit, so zint works out its own and the comparison covers
// that digit too. If zint fails, its bars are empty and the test fails.
TEST(Postnet, MatchesZint) {
  for (std::string data : {"12345", "00000", "555551237", "12345678901", "98765", "20500000101"}) {
    CPostnetEncoder e;
    e.Setup({.checkDigit = 1, .data = data, .moduleWidth = 10.0, .barHeight = 10.0});
    EXPECT_EQ(PatternOf(data, e.CalcCheckDigit()), zt::testing::ZintPostnetBars(data)) << data;
  }
}

}  // namespace
