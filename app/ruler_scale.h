// The scale of a ruler bar: where its ticks and numbers go for the page as the view shows it. Positions run
// along the bar from the scale origin (the page's near edge, scroll included); across positions are from the
// origin's across coordinate. The window only draws what this computes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

enum class RulerAxis { horizontal, vertical };

// Fonts of the numbers, all "Times New Roman": 11, 9 and 10 pixels high.
enum class RulerFont { numbers, smallNumbers, caption };

// A line across the bar at along, from across to acrossEnd (that pixel not drawn).
struct RulerTick {
  int32_t along = 0;
  int32_t across = 0, acrossEnd = 0;
  bool operator==(const RulerTick&) const = default;
};

// A number centred on along (unrounded pixels from the origin).
struct RulerNumber {
  double along = 0;
  std::string text;
};

struct RulerScale {
  // In drawing order: finer levels first, so longer ticks cover shorter ones.
  std::vector<RulerTick> ticks;
  std::vector<RulerNumber> numbers;
  RulerFont numberFont = RulerFont::numbers;
};

// pagePixels and pageTwips: the page's length along the bar on the screen and in twips; barLength: the bar's
// own length in pixels (it sets how far the scale runs past the page); unit 0 inch, 1 millimetre, 2 centimetre.
RulerScale ComputeRulerScale(int32_t pagePixels, int32_t pageTwips, int32_t barLength, int32_t unit);

struct RulerTextOrigin {
  int32_t x = 0, y = 0;
  bool operator==(const RulerTextOrigin&) const = default;
};

// Where a number's text starts, relative to the scale origin, for the text's extent as the font measures it.
// The vertical bar's text runs upward from its origin.
RulerTextOrigin NumberTextOrigin(RulerAxis axis, double along, int32_t textWidth, int32_t textHeight);

// The unit's caption in the horizontal bar's corner box and where it is written: "in", "mm" or "cm".
struct RulerCaption {
  std::string text;
  int32_t x = 0, y = 0;
};
RulerCaption GetRulerCaption(int32_t unit);

}  // namespace zt
