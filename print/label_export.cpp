/*
 * Writes a run of labels to numbered image files, one label a call. BeginImageExport fills an
 * ImageExport, then ExportStep is called until it returns false. Each step draws onto the canvas
 * kept in that state, saves it under the current file name and moves the index on. A label that
 * fails adds a line to the failures and the run continues; the last step shows them together.
 */
#include "print/label_export.h"

#include <memory>

#include "model/label_image.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "print/round_to_int.h"
#include "render/label_background.h"
#include "render/label_shape_region.h"

namespace zt {

const char* ExportMimeType(int32_t format) {
  switch (format) {
    case exportTiff:
      return "image/tiff";
    case exportPng:
      return "image/png";
    case exportGif:
      return "image/gif";
    case exportBmp:
      return "image/bmp";
    default:
      return "image/jpeg";
  }
}

const char* ExportExtension(int32_t format) {
  switch (format) {
    case exportTiff:
      return ".tif";
    case exportPng:
      return ".png";
    case exportGif:
      return ".gif";
    case exportBmp:
      return ".bmp";
    default:
      return ".jpg";
  }
}

std::string ExportFileName(const std::string& basePath, int32_t index, int32_t format) {
  return basePath + "_" + std::to_string(index) + ExportExtension(format);
}

void BeginImageExport(ImageExport& exp, const std::string& basePath, int32_t format, int32_t dpiX, int32_t dpiY,
                      int32_t firstNumber) {
  exp.inProgress = true;
  exp.basePath = basePath;
  exp.format = format;
  exp.dpiX = dpiX, exp.dpiY = dpiY;
  exp.firstNumber = firstNumber;
  exp.index = 1;
  exp.fileName = ExportFileName(basePath, 1, format);
  exp.failures.clear();
}

LabelPoint ExportImageSize(const CLabelStockTemplate& stock, int32_t dpiX, int32_t dpiY) {
  // Inches times dots per inch: 2.625 in at 200 dpi gives 525 pixels.
  return {RoundToInt(dpiX * double(stock.ShapeWidth)), RoundToInt(dpiY * double(stock.ShapeHeight))};
}

namespace {

// Draws and saves one label; the reason in error when it fails.
bool WriteLabelImage(ImageExport& exp, const LabelState& label, const OneLabelContext& context,
                     std::string& error) {
  // A copy, so that turning a landscape stock leaves the label itself as it was.
  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  const LabelPoint size = ExportImageSize(stock, exp.dpiX, exp.dpiY);
  // The pixel count is taken in 64 bits so that the product cannot overflow before it is compared.
  if (size.x < 1 || size.y < 1 || size.x > Bitmap::kMaxSide || size.y > Bitmap::kMaxSide ||
      int64_t(size.x) * size.y > Bitmap::kMaxPixels) {
    error = "an image of " + std::to_string(size.x) + " x " + std::to_string(size.y) + " pixels cannot be made";
    return false;
  }
  if (!exp.canvas || exp.canvas->GetWidth() != size.x || exp.canvas->GetHeight() != size.y) {
    // The old canvas is let go first, so the export does not hold two images at once.
    exp.canvas.reset();
    auto made = std::make_shared<Bitmap>(size.x, size.y, exp.dpiX, exp.dpiY);
    if (made->GetWidth() != size.x || made->GetHeight() != size.y) {
      error = "the image cannot be made";
      return false;
    }
    exp.canvas = std::move(made);
  }
  Bitmap& bitmap = *exp.canvas;
  // Needed at each step: a reused canvas still carries the 96 dpi set before the last save.
  bitmap.SetResolution(exp.dpiX, exp.dpiY);
  {
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetTwipsWorld(0, true);
    // Twips, 1440 to the inch, with y negative downwards: 2.625 x 1 in becomes 3780 by -1440.
    const LabelRect rect{0, 0, int32_t(stock.ShapeWidth * 1440.0), -int32_t(stock.ShapeHeight * 1440.0)};
    const GraphicsState state = graphics.Save();
    if (std::unique_ptr<Region> clip = BuildLabelClipRegion(stock, rect)) IntersectClipRegion(graphics, *clip);
    FillLabelBackground(graphics, stock, rect);
    if (label.stock.HasBackground == 2 && label.background)
      DrawLabelBackgroundImage(graphics, label.background->GetBitmap(), rect);
    // Drops the label-shaped clip, which holds for the background only, before the objects are
    // drawn.
    graphics.Restore(state);
    const int32_t n = exp.index + exp.firstNumber - 1;
    const int32_t copies = label.printOptions.repeatCount;
    // Rounds up, so identical copies share a record: with 2 copies, n of 3 and 4 both give record
    // 2.
    const int32_t record = copies > 1 ? (n + copies - 1) / copies : n;
    std::string refused;
    // The caller's context stays untouched; a refusal lands in this label's own string and stops
    // the save.
    OneLabelContext checked = context;
    checked.refusedData = &refused;
    PrintOneLabel(graphics, label, {rect, rect, rect}, 0, record, exp.index, checked);
    if (!refused.empty()) {
      error = refused;
      return false;
    }
  }
  if (exp.fileName.empty()) return true;
  // Only TIFF records the export resolution; the other types keep the screen's 96 dots per inch.
  if (exp.format != exportTiff) bitmap.SetResolution(96.0, 96.0);
  return bitmap.Save(exp.fileName, ExportMimeType(exp.format), &error);
}

}  // namespace

bool ExportStep(ImageExport& exp, const LabelState& label, OneLabelContext context) {
  if (!exp.inProgress) return false;
  if (exp.dpiX <= 0) exp.dpiX = 96;
  if (exp.dpiY <= 0) exp.dpiY = 96;
  context.printing = 1;
  context.overlay = nullptr;
  std::string error;
  if (!WriteLabelImage(exp, label, context, error)) exp.failures.push_back(exp.fileName + ": " + error);

  // The first label is exported before this test, so a count of 0 still yields one image.
  if (exp.index < label.printOptions.numberOfLabels) {
    ++exp.index;
    exp.fileName = ExportFileName(exp.basePath, exp.index, exp.format);
    return true;
  }
  // The run is closed before the message shows, so a step called meanwhile returns at once.
  exp.inProgress = false;
  exp.fileName.clear();
  exp.canvas.reset();
  if (!exp.failures.empty()) {
    std::string text =
        std::to_string(exp.failures.size()) + " of " + std::to_string(exp.index) + " images could not be written:";
    for (const std::string& f : exp.failures) text += "\n" + f;
    ShowUserMessage(text, "Export", MB_OK | MB_ICONEXCLAMATION);
    exp.failures.clear();
  }
  return false;
}

}  // namespace zt
