/*
 * Checks the computed scale as plain data, without a window: tick positions and lengths, number
 * texts, the chosen font, and the text origins and captions. Most cases build a scale with
 * ComputeRulerScale and cut out a stretch with TicksWithin or NumbersWithin, because the overhang
 * adds entries on both sides of the page. Tick levels are told apart by their across value: 9 for
 * the shortest, 7 for inch quarters, 6 for the longest.
 */
#include "app/ruler_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zt {
namespace {

// Both ends count, and the order of s.ticks is kept, so a comparison with the result also checks
// the drawing order.
std::vector<RulerTick> TicksWithin(const RulerScale& s, int32_t from, int32_t to) {
  std::vector<RulerTick> out;
  for (const RulerTick& t : s.ticks)
    if (t.along >= from && t.along <= to) out.push_back(t);
  return out;
}

// Compares the unrounded position, so a number a fraction of a pixel past the end is left out.
std::vector<std::string> NumbersWithin(const RulerScale& s, double from, double to) {
  std::vector<std::string> out;
  for (const RulerNumber& n : s.numbers)
    if (n.along >= from && n.along <= to) out.push_back(n.text);
  return out;
}

TEST(RulerScale, FirstInchAt96PixelsPerInch) {
  // One inch of page, 96 pixels: sixteenths 6 pixels apart, then quarters and halves drawn over them.
  RulerScale s = ComputeRulerScale(96, 1440, 200, 0);
  std::vector<RulerTick> want;
  // Starts at 1 and stops at 15, since the places of the numbers 0 and 1 get no tick.
  for (int32_t k = 1; k < 16; ++k) want.push_back({6 * k, 9, 11});
  // The middle quarter, at 48, is listed here and again as the half: a level skips whole inches
  // only, not the places of longer ticks.
  for (int32_t k : {1, 2, 3}) want.push_back({24 * k, 7, 12});
  want.push_back({48, 6, 14});
  EXPECT_EQ(TicksWithin(s, 0, 96), want);
  EXPECT_EQ(NumbersWithin(s, 0, 96), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(s.numberFont, RulerFont::numbers);
}

TEST(RulerScale, SixteenthsOnlyAboveFivePixels) {
  struct Case {
    int32_t pixelsPerInch;
    bool sixteenths, quarters, halves, numbers;
    RulerFont font;
  };
  // The limits are exact: at 80 pixels an inch a sixteenth is 5.0 pixels and is dropped, and at 40
  // the small font begins. At 9 the numbers are dropped before a font is chosen, so the default
  // stays.
  const Case cases[] = {
      {96, true, true, true, true, RulerFont::numbers},        {80, false, true, true, true, RulerFont::numbers},
      {48, false, true, true, true, RulerFont::numbers},       {40, false, true, true, true, RulerFont::smallNumbers},
      {20, false, false, true, true, RulerFont::smallNumbers}, {9, false, false, false, false, RulerFont::numbers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsPerInch);
    // Three inches of page at the case's scale, so that pixels per inch stay as given.
    RulerScale s = ComputeRulerScale(3 * c.pixelsPerInch, 3 * 1440, 400, 0);
    auto has = [&](int32_t across) {
      return std::any_of(s.ticks.begin(), s.ticks.end(), [&](const RulerTick& t) { return t.across == across; });
    };
    EXPECT_EQ(has(9), c.sixteenths);
    EXPECT_EQ(has(7), c.quarters);
    EXPECT_EQ(has(6), c.halves);
    EXPECT_EQ(!s.numbers.empty(), c.numbers);
    EXPECT_EQ(s.numberFont, c.font);
  }
}

TEST(RulerScale, MetricNumbersAndNoTickUnderANumber) {
  struct Case {
    int32_t unit, pixels, twips;
    std::vector<std::string> firstNumbers;
    RulerFont font;
  };
  // 100 mm of page at 1.89, 3.78 and 7.56 pixels a millimetre; 4 inches at 96 pixels an inch.
  const Case cases[] = {
      {1, 378, 5669, {"0", "10", "20", "30"}, RulerFont::smallNumbers},
      {2, 756, 5669, {"0", "1", "2", "3"}, RulerFont::numbers},
      {1, 756, 5669, {"0", "10", "20", "30"}, RulerFont::caption},
      {2, 189, 5669, {"0", "1", "2", "3"}, RulerFont::smallNumbers},
      {0, 384, 5760, {"0", "1", "2", "3"}, RulerFont::numbers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " " + std::to_string(c.pixels));
    RulerScale s = ComputeRulerScale(c.pixels, c.twips, c.pixels, c.unit);
    std::vector<std::string> numbers = NumbersWithin(s, 0, c.pixels);
    ASSERT_GE(numbers.size(), c.firstNumbers.size());
    // Cut only after the size check above, because resize would pad a shorter list with empty
    // strings.
    numbers.resize(c.firstNumbers.size());
    EXPECT_EQ(numbers, c.firstNumbers);
    EXPECT_EQ(s.numberFont, c.font);
    ASSERT_FALSE(s.ticks.empty());
    // Covers the overhang too, where the step index is negative. Number positions are cut to whole
    // pixels as tick positions are, so the two compare alike.
    for (const RulerNumber& n : s.numbers)
      for (const RulerTick& t : s.ticks) EXPECT_NE(t.along, int32_t(n.along)) << "number " << n.text;
  }
}

TEST(RulerScale, MillimetreTicksEveryMillimetreLongerAtFive) {
  // 3.78 pixels a millimetre is too fine for millimetre ticks; at 7.56 they show.
  RulerScale fine = ComputeRulerScale(378, 5669, 400, 1);
  RulerScale coarse = ComputeRulerScale(756, 5669, 800, 1);
  auto count = [](const RulerScale& s, int32_t across, int32_t from, int32_t to) {
    return std::count_if(s.ticks.begin(), s.ticks.end(),
                         [&](const RulerTick& t) { return t.across == across && t.along > from && t.along < to; });
  };
  // The range leaves out both ends and so the ticks of the overhang.
  EXPECT_EQ(count(fine, 9, 0, 378), 0);
  EXPECT_EQ(count(fine, 6, 0, 378), 10);  // the five-millimetre ticks between the ten centimetre numbers
  // Within the first centimetre (75.6 pixels): nine millimetre ticks, the fifth under the longer one.
  EXPECT_EQ(count(coarse, 9, 0, 75), 9);
  // Five millimetres stand at 37.8 pixels. The next tick of this level is at 15 mm, as 10 mm
  // belongs to a number.
  EXPECT_EQ(count(coarse, 6, 0, 75), 1);
}

TEST(RulerScale, NegativeNumbersInTheOverhang) {
  // A 3-inch page at 96 pixels an inch in a bar of 1000 pixels: the scale runs eight inches on either side.
  RulerScale s = ComputeRulerScale(288, 4320, 1000, 0);
  ASSERT_FALSE(s.numbers.empty());
  // 1000 / 288 - 0.5 is 2.97 pages, or 8.9 inches, cut to 8. The far end is then 3 + 8 = 11.
  EXPECT_EQ(s.numbers.front().text, "-8");
  EXPECT_DOUBLE_EQ(s.numbers.front().along, -768.0);
  EXPECT_EQ(s.numbers.back().text, "11");
  EXPECT_EQ(NumbersWithin(s, -300, -1), (std::vector<std::string>{"-3", "-2", "-1"}));
  // Ticks reach before the page as well, at least 30 steps.
  EXPECT_LE(s.ticks.front().along, -30 * 6);

  RulerScale metric = ComputeRulerScale(378, 5669, 378, 1);
  // The bar is as long as the page, so the overhang is half a page: four whole centimetres. The
  // fourth number, at -151 pixels, lies outside the range asked for.
  EXPECT_EQ(NumbersWithin(metric, -120, -1), (std::vector<std::string>{"-30", "-20", "-10"}));
}

TEST(RulerScale, EmptyPageOrUnknownUnitHasNoScale) {
  // Only the first entry names std::tuple; the braced ones after it take their type from it.
  for (auto [pixels, twips, unit] : {std::tuple{0, 1440, 0}, {96, 0, 0}, {96, 1440, 3}, {-96, 1440, 1}}) {
    RulerScale s = ComputeRulerScale(pixels, twips, 500, unit);
    EXPECT_TRUE(s.ticks.empty());
    EXPECT_TRUE(s.numbers.empty());
  }
}

TEST(RulerScale, NumberTextCentredOnItsPosition) {
  struct Case {
    RulerAxis axis;
    double along;
    int32_t w, h;
    RulerTextOrigin want;
  };
  // Odd extents and negative positions show the rounding: -96.5 + 7 / 2 is -93.5, which is cut
  // toward zero to -93.
  const Case cases[] = {
      {RulerAxis::horizontal, 96.0, 7, 13, {93, 4}},    {RulerAxis::horizontal, 100.9, 14, 12, {93, 4}},
      {RulerAxis::horizontal, -96.0, 9, 13, {-100, 4}}, {RulerAxis::vertical, 96.0, 7, 13, {4, 99}},
      {RulerAxis::vertical, -96.5, 7, 13, {4, -93}},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberTextOrigin(c.axis, c.along, c.w, c.h), c.want) << c.along;
}

TEST(RulerScale, CaptionOfTheUnit) {
  EXPECT_EQ(GetRulerCaption(0).text, "in");
  EXPECT_EQ(GetRulerCaption(0).x, 5);
  EXPECT_EQ(GetRulerCaption(1).text, "mm");
  EXPECT_EQ(GetRulerCaption(1).x, 2);
  EXPECT_EQ(GetRulerCaption(2).text, "cm");
  EXPECT_EQ(GetRulerCaption(2).x, 3);
  EXPECT_EQ(GetRulerCaption(2).y, 5);
  // An unknown unit gives an empty caption.
  EXPECT_EQ(GetRulerCaption(7).text, "");
}

}  // namespace
}  // namespace zt
