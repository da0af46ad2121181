// The main toolbar's swatches of the current line and fill colours: where the two squares lie, which one a
// press hits, and the colour dialog that a press opens. The current colours themselves are the design view's
// (view/design_colours.h); the swatches keep their RGB mirrors, the colour dialog's starting colours.
#pragma once

#include <cstdint>
#include <functional>

namespace zt {

struct SwatchRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // Right and bottom edges are outside.
  bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum SwatchKind : int32_t { swatchNone = -1, swatchLine = 0, swatchFill = 1 };

// The squares in the swatch control's own coordinates: the line square 0 to 12, the fill square 5 right and
// 5 down of it; the control is kSwatchStripWidth wide.
inline constexpr int32_t kSwatchStripWidth = 23;
inline constexpr int32_t kSwatchStripHeight = 18;
SwatchRect LineSwatchSquare();
SwatchRect FillSwatchSquare();

// The square a press hits; the line square lies on top where they overlap.
SwatchKind SwatchHitTest(int32_t x, int32_t y);

// RGB values (0x00BBGGRR) of the current colours, refreshed by painting the swatches.
struct SwatchMirrors {
  uint32_t line = 0;
  uint32_t fill = 0;
};
SwatchMirrors& CurrentSwatchMirrors();
// Takes the mirrors from the current colours (alpha dropped) and returns them.
SwatchMirrors RefreshSwatchMirrors();

// Asks the user for a colour starting from rgb; false when cancelled.
using ColourChooser = std::function<bool(uint32_t& rgb)>;

// A left press on the swatch control: inside a square it opens the chooser on that square's mirror and on OK
// makes the colour current (opaque) and repaints the swatches. True when the press was a square's.
bool OnSwatchPress(int32_t x, int32_t y, const ColourChooser& chooser);

}  // namespace zt
