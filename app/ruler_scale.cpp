/*
 * Computes where a ruler's ticks and numbers go, and where number and caption text starts.
 * ComputeRulerScale rejects unusable input, then calls AddTicks once per tick level and AddNumbers
 * once, all appending to one RulerScale. A level whose steps lie too close on the screen adds
 * nothing; OverhangSteps tells the others how far to run past the page. The major step given to
 * AddTicks has to match the step of AddNumbers, as ticks leave those places free.
 */
#include "app/ruler_scale.h"

#include <algorithm>
#include <cmath>

#include "resources/strings.h"
#include "view/round_to_nearest_int.h"

namespace zt {
namespace {

constexpr double kInchTwips = 1440.0;
// Left unrounded at about 56.69: a step of 57 would put 100 mm at 5700 twips instead of 5669.
constexpr double kMillimetreTwips = 1440.0 / 25.4;
constexpr double kCentimetreTwips = kMillimetreTwips * 10.0;

struct Page {
  double pixels, twips, bar;
};

// How many steps the scale runs on past either end of the page: enough to fill the bar.
int64_t OverhangSteps(const Page& page, double step, int64_t least) {
  // A 288 pixel page in a 1000 pixel bar gives 2.97 page lengths; at 4320 twips and inch steps
  // that is 8.9, cut to 8.
  const double t = std::max(page.bar / page.pixels - 0.5, 0.0);
  const double n = std::trunc(page.twips * t / step);
  return std::max<int64_t>(least, n < 1e9 ? int64_t(n) : int64_t(1e9));
}

void AddTicks(const Page& page, double step, double majorStep, int32_t length, std::vector<RulerTick>& ticks) {
  if (page.pixels * step / page.twips <= 5.0) return;
  const int64_t n = OverhangSteps(page, step, 30);
  const int64_t ratio = RoundToNearestInt(majorStep / step);
  // Centred on 10 and cut to whole pixels: length 5 spans 7.5 to 12.5, so 7 to 12.
  const int32_t across = int32_t(10.0 - length / 2.0);
  const int32_t acrossEnd = int32_t(10.0 - length / 2.0 + length);
  for (int64_t k = 1 - n; double(k) * step <= page.twips + double(n) * step; ++k) {
    // The numbers stand where the major steps fall.
    if (ratio > 0 && k % ratio == 0) continue;
    const double position = double(k) * step;
    ticks.push_back({int32_t(page.pixels * position / page.twips), across, acrossEnd});
  }
}

void AddNumbers(const Page& page, double step, double divisor, int32_t unit, RulerScale& scale) {
  const double pixelsPerStep = page.pixels * step / page.twips;
  if (pixelsPerStep < 10.0) return;
  // True up to 40 pixels a step. Above that, units 0 and 2 keep the default font.
  if (int32_t(40.0 / pixelsPerStep) > 0)
    scale.numberFont = RulerFont::smallNumbers;
  else if (unit == 1)
    scale.numberFont = pixelsPerStep > 60.0 ? RulerFont::caption : RulerFont::smallNumbers;
  const int64_t n = OverhangSteps(page, step, 3);
  for (int64_t k = -n; double(k) * step <= page.twips + double(n) * step; ++k) {
    const double position = double(k) * step;
    scale.numbers.push_back(
        {page.pixels * position / page.twips, std::to_string(RoundToNearestInt(position / divisor))});
  }
}

}  // namespace

RulerScale ComputeRulerScale(int32_t pagePixels, int32_t pageTwips, int32_t barLength, int32_t unit) {
  RulerScale scale;
  // An empty page has no scale; nor has an unknown unit.
  if (pagePixels <= 0 || pageTwips <= 0 || unit < 0 || unit > 2) return scale;
  const Page page{double(pagePixels), double(pageTwips), double(std::max(barLength, 0))};
  if (unit == 0) {
    AddTicks(page, kInchTwips / 16, kInchTwips, 2, scale.ticks);
    AddTicks(page, kInchTwips / 4, kInchTwips, 5, scale.ticks);
    AddTicks(page, kInchTwips / 2, kInchTwips, 8, scale.ticks);
    AddNumbers(page, kInchTwips, kInchTwips, unit, scale);
  } else {
    AddTicks(page, kMillimetreTwips, kCentimetreTwips, 2, scale.ticks);
    AddTicks(page, kMillimetreTwips * 5, kCentimetreTwips, 8, scale.ticks);
    AddNumbers(page, kCentimetreTwips, unit == 1 ? kMillimetreTwips : kCentimetreTwips, unit, scale);
  }
  return scale;
}

RulerTextOrigin NumberTextOrigin(RulerAxis axis, double along, int32_t textWidth, int32_t textHeight) {
  // Half the extent is an integer division and the result is cut toward zero: 100.9 less 14 / 2 is
  // 93.9, so 93.
  if (axis == RulerAxis::horizontal) return {int32_t(along - textWidth / 2), 10 - textHeight / 2};
  return {10 - textHeight / 2, int32_t(along + textWidth / 2)};
}

RulerCaption GetRulerCaption(int32_t unit) {
  switch (unit) {
    case 0:
      return {LoadProgramString(456), 5, 5};
    case 1:
      return {LoadProgramString(203), 2, 5};
    case 2:
      return {LoadProgramString(204), 3, 5};
    default:
      return {};
  }
}

}  // namespace zt
