#include "render/label_background.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "model/label_image.h"
#include "model/label_limits.h"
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

namespace {

std::string BackgroundPath(const CLabelStockTemplate& stock) { return Trim(stock.GetBackgroundImageText()); }

// The pixels of the label's pictures but its background.
int64_t PixelsBesidesBackground(const LabelState& label) {
  LabelFootprint f;
  f.AddObjects(label.objects);
  return f.pixels;
}

}  // namespace

std::string SettleLabelBackground(LabelState& label) {
  if (label.stock.HasBackground != 2) {
    // A stock without a picture holds none: the label neither keeps nor saves the one it had.
    label.background.reset();
    label.backgroundPath.clear();
    label.backgroundLoaded = 0;
    label.backgroundReload = 0;
    return {};
  }
  const std::string path = BackgroundPath(label.stock);
  // A label file keeps the picture it was saved with: that one stands for its path.
  if (!label.backgroundLoaded && label.background && !label.backgroundReload) {
    label.backgroundLoaded = 1;
    label.backgroundPath = path;
  }
  // A label read from a file keeps the switch as it was saved, usually cleared: the path decides as well.
  if (!label.backgroundReload && label.backgroundLoaded && path == label.backgroundPath) return {};
  label.background.reset();
  label.backgroundPath = path;
  label.backgroundLoaded = 1;
  label.backgroundReload = 0;
  if (path.empty()) return {};
  std::string why;
  label.background = LoadPictureFile(path, &why, LabelFootprint::kMaxPixels - PixelsBesidesBackground(label));
  if (label.background) return {};
  return "The background picture \"" + path + "\" is left off the label: " + why + ".";
}

std::string BackgroundPictureDoesNotFit(const LabelState& label, const std::string& path) {
  int64_t width = 0, height = 0;
  std::string why;
  if (!ReadPictureFileSize(path, width, height, &why)) return "Unable to load the image \"" + path + "\": " + why + ".";
  return PictureDoesNotFit(path, width, height, 0, PixelsBesidesBackground(label));
}

const Bitmap* LabelBackgroundImage(LabelState& label) {
  SettleLabelBackground(label);
  return label.background ? &label.background->GetBitmap() : nullptr;
}

void DrawLabelBackgroundImage(Graphics& graphics, const Bitmap& image, const LabelRect& rect) {
  const float l = float(std::min(rect.left, rect.right)), t = float(std::min(rect.top, rect.bottom));
  const float w = float(std::abs(rect.right - rect.left)), h = float(std::abs(rect.bottom - rect.top));
  graphics.DrawImage(image, RectF{l, t + h, w + 2, -(h + 2)});
}

}  // namespace zt
