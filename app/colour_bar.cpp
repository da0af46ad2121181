/*
 * Places 40 equal swatches in a row, finds the one under a press and hands its colour to the main
 * frame. A press goes through the hit test, which asks the rectangle function for each swatch's
 * place, so the width passed in must be the one the bar was drawn with. Nothing is kept between
 * calls.
 */
#include "app/colour_bar.h"

#include "app/main_frame.h"
#include "platform/core/mul_div.h"

namespace zt {

const std::array<uint32_t, 40> kColourBarColours = {
    0x000000, 0x00008B, 0x0000FF, 0xCBC0FF, 0xE1E4FF, 0x002AA5, 0x2068FF, 0x5BADFF, 0x00D7FF, 0x8CB4D2,
    0x404000, 0x008B8B, 0x32CD32, 0x00FFFF, 0xE0FFFF, 0x005500, 0x009300, 0x71B33C, 0x00FF00, 0x98FB98,
    0x5E0000, 0x8E8E38, 0xD4FF7F, 0xD0E040, 0xEEEEAF, 0x8B0000, 0xFF0000, 0xC09E7D, 0xFFFFC0, 0x8B8368,
    0x82004B, 0xC07B7B, 0x800080, 0x480048, 0xFAE6E6, 0x282828, 0x666666, 0x7F7F7F, 0xC0C0C0, 0xFFFFFF,
};

namespace {

constexpr int32_t kFirstSwatchLeft = 20;
constexpr int32_t kSwatchTop = 3;
constexpr int32_t kSwatchHeight = 18;

}  // namespace

int32_t CColorBar::SwatchWidth(int32_t virtualScreenWidth) { return virtualScreenWidth < 801 ? 13 : 18; }

SwatchRect CColorBar::SwatchRectangle(int32_t index, int32_t swatchWidth) {
  const int32_t left = kFirstSwatchLeft + index * swatchWidth;
  return {left, kSwatchTop, left + swatchWidth, kSwatchTop + kSwatchHeight};
}

int32_t CColorBar::HitTest(int32_t x, int32_t y, int32_t swatchWidth) {
  // The row ends at 20 + 40 x width: with 13 pixels, x = 539 is swatch 39 and x = 540 is none.
  for (int32_t i = 0; i < static_cast<int32_t>(kColourBarColours.size()); ++i)
    if (SwatchRectangle(i, swatchWidth).Contains(x, y)) return i;
  return -1;
}

uint32_t CColorBar::BlendBackground(uint32_t barRgb, uint32_t windowRgb) {
  uint32_t blended = 0;
  for (int shift : {0, 8, 16}) {
    const auto bar = static_cast<int32_t>((barRgb >> shift) & 0xFF);
    const auto window = static_cast<int32_t>((windowRgb >> shift) & 0xFF);
    // The two shares make 100, so even 255 with 255 gives 219 + 36 = 255 and no channel carries
    // into the next byte.
    const int32_t channel = MulDiv(bar, 86, 100) + MulDiv(window, 14, 100);
    blended |= static_cast<uint32_t>(channel) << shift;
  }
  return blended;
}

bool CColorBar::OnPress(CMainFrame* frame, int32_t x, int32_t y, bool rightButton, int32_t swatchWidth) {
  const int32_t index = HitTest(x, y, swatchWidth);
  // The -1 has to leave here: cast to size_t it would index far past the table.
  if (index < 0) return false;
  if (frame) frame->OnColorMessage(kColourBarColours[static_cast<size_t>(index)], rightButton ? 1 : 0);
  return true;
}

}  // namespace zt
