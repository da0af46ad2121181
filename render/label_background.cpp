#include "render/label_background.h"

#include <algorithm>

#include "platform/graphics/graphics.h"
#include "platform/graphics/rounded_rect.h"

namespace zt {

void FillLabelBackground(Graphics& graphics, const CLabelStockTemplate& stock, const LabelRect& rect) {
  if (stock.HasBackground != 1) return;
  const SolidBrush brush(Color::FromColorRef(stock.BackgroundColor));
  const int32_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int32_t top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  if (stock.CornerWidth > 0.0001f || stock.CornerHeight > 0.0001f) {
    GraphicsPath path;
    AddRoundedRectToPath(path, left, top, right, bottom, int(stock.CornerWidth * 1440.0),
                         int(stock.CornerHeight * 1440.0));
    graphics.FillPath(brush, path);
  } else {
    graphics.FillRectangle(brush, RectF{float(left), float(top), float(right - left), float(bottom - top)});
  }
}

}  // namespace zt
