/*
 * Paints a row left to right as filled rectangles, one per character, and hands back where the row
 * ends.
 */
#include "barcode/matrix/pdf417_draw.h"

#include "platform/graphics/graphics.h"

namespace zt::pdf417 {

int32_t DrawModuleRow(const BarcodeDrawParams* params, std::string_view row, char dark, int32_t x, int32_t y,
                      int32_t moduleWidth, int32_t height) {
  for (char c : row) {
    const Brush* brush = !params ? nullptr : c == dark ? params->barBrush : params->backgroundBrush;
    if (brush && params->graphics)
      params->graphics->FillRectangle(*brush, RectF{static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(moduleWidth), static_cast<float>(height)});
    // Unpainted modules advance x too, so the returned end does not depend on the brushes.
    x += moduleWidth;
  }
  return x;
}

}  // namespace zt::pdf417
