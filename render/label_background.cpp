#include "render/label_background.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "model/label_image.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/rounded_rect.h"
#include "render/objects/image_file.h"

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

const Bitmap* LabelBackgroundImage(LabelState& label) {
  if (label.stock.HasBackground != 2) return nullptr;
  const std::string path = Trim(label.stock.GetBackgroundImageText());
  // A label file keeps the picture it was saved with: that one stands for its path.
  if (!label.backgroundLoaded && label.background && !label.backgroundReload) {
    label.backgroundLoaded = 1;
    label.backgroundPath = path;
  }
  // A label read from a file keeps the switch as it was saved, usually cleared: the path decides as well.
  if (label.backgroundReload || !label.backgroundLoaded || path != label.backgroundPath) {
    label.background.reset();
    if (!path.empty())
      if (std::unique_ptr<Bitmap> bitmap = LoadDataImageFile(path))
        label.background = std::make_unique<CLabelImage>(std::move(bitmap));
    label.backgroundPath = path;
    label.backgroundLoaded = 1;
    label.backgroundReload = 0;
  }
  return label.background ? &label.background->GetBitmap() : nullptr;
}

void DrawLabelBackgroundImage(Graphics& graphics, const Bitmap& image, const LabelRect& rect) {
  const float l = float(std::min(rect.left, rect.right)), t = float(std::min(rect.top, rect.bottom));
  const float w = float(std::abs(rect.right - rect.left)), h = float(std::abs(rect.bottom - rect.top));
  graphics.DrawImage(image, RectF{l, t + h, w + 2, -(h + 2)});
}

}  // namespace zt
