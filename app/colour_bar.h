// The colour bar: a strip of 40 fixed colours in which a left press picks the line colour and a right press
// the fill colour. The main frame creates it hidden; its window draws and hit-tests with these.
#pragma once

#include <array>
#include <cstdint>

#include "app/colour_swatches.h"

namespace zt {

class CMainFrame;

// The swatch colours, left to right, as RGB values (0x00BBGGRR).
extern const std::array<uint32_t, 40> kColourBarColours;

class CColorBar {
 public:
  // Swatches are 18 pixels wide, 13 on a virtual screen narrower than 801 pixels.
  static int32_t SwatchWidth(int32_t virtualScreenWidth);
  static SwatchRect SwatchRectangle(int32_t index, int32_t swatchWidth);
  // The first swatch holding the point, or -1.
  static int32_t HitTest(int32_t x, int32_t y, int32_t swatchWidth);
  // The bar's background: each channel bar x 86 / 100 + window x 14 / 100, each product rounded.
  static uint32_t BlendBackground(uint32_t barRgb, uint32_t windowRgb);

  // A press on the bar: on a swatch, posts the colour message to the frame (0 line for the left button, 1 fill
  // for the right) and returns true.
  static bool OnPress(CMainFrame* frame, int32_t x, int32_t y, bool rightButton, int32_t swatchWidth);
};

}  // namespace zt
