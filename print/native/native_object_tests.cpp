// Fields: nativeOption and nativeBarcodeOption are the two stored exclusion flags (read from files, set by no
// editor); lineWidth the pen width of the last drawing (twips); lineStyle the border style (1 solid);
// lineCapStart/End the caps; cornerWidth/Height the corner roundness; textKindOption the international text,
// textVariant currency, fitVariableData "resize variable data to fit", circularText the text border;
// hrShowText Display Text, hrPlacement 1 top, hrAlignment 3 justified, hrStyle 1 Extended, hrFormatText the
// resident size label, hrOffsetY the text offset in inches, isbnOption ISMN, hibcCheck the HIBC check
// character, circular the circular Interleaved 2 of 5, rowCount the GS1-128 data rows.
#include "print/native/native_object_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/label_object.h"
#include "model/special_text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace zt {

namespace {

constexpr int32_t kMargin = 64;
constexpr int32_t kSourceLinkedField = 6;

// Height of "A" in the human-readable font, in the font's own units (twips).
double HumanReadableLetterHeight(const LogFont& font) {
  Bitmap bitmap(1, 1);
  Graphics graphics(bitmap);
  std::unique_ptr<Font> f = Font::FromLogFont(font, Unit::World);
  return graphics.MeasureString("A", *f, PointF{0, 0}).Height;
}

bool HasBarRoom(const CLabelObject& o) {
  const int32_t id = static_cast<int32_t>(o.symbology);
  if (id == 7 || id == 15 || id >= 22) return true;
  double bars = std::abs(o.height);
  if (o.hrShowText) {
    const double letter = HumanReadableLetterHeight(o.hrFont);
    // ISSN and ISBN carry a second line of text above the bars.
    const int passes = id == 9 || id == 10 ? 2 : 1;
    for (int i = 0; i < passes; ++i) {
      bars = std::trunc(bars - letter);
      bars = std::trunc(bars - o.hrOffsetY * 1440.0);
    }
  }
  return bars >= 288;
}

}  // namespace

int32_t IsInsidePrintableArea(const CLabelObject& o, const NativeTestContext& context) {
  int64_t x = o.left, y = o.top, w = o.width, h = o.height;
  if (h < 0) y = y + h - 1, h = -h;
  if (w < 0) x = x + w - 1, w = -w;
  if (x < kMargin || y + h - 1 > -kMargin) return 0;
  const bool framed = o.kind == kindRectangle || o.kind == kindLine || o.kind == kindBarcode || o.kind == kindText;
  if (context.hasView && framed) {
    if (double(x + w) > double(context.labelWidth) * 1440.0 - kMargin) return 0;
    if (double(-y) > double(context.labelHeight) * 1440.0 - kMargin) return 0;
  }
  return 1;
}

int32_t IsPrinterFontAvailable(const NativeTestContext& context, const std::string& face) {
  if (!context.hasView || !context.deviceFonts) return 0;
  const auto& fonts = *context.deviceFonts;
  return std::find(fonts.begin(), fonts.end(), face) != fonts.end();
}

int32_t CanPrintRectangleNative(const CLabelObject& o, int32_t& blocks, const NativeTestContext& context) {
  if (o.nativeOption || o.rotation != 0 || context.landscape) return 0;
  const bool ok = IsInsidePrintableArea(o, context) && o.lineWidth > 0.1 && o.fillStyle == 0 && o.borderOn &&
                  o.cornerWidth < 0.001 && o.cornerHeight < 0.001 && o.lineStyle == 1 && o.lineCapStart == 0 &&
                  o.lineCapEnd == 0;
  if (ok) blocks = 1;
  return ok;
}

int32_t CanPrintLineNative(const CLabelObject& o, int32_t& blocks, const NativeTestContext& context) {
  if (o.nativeOption || o.rotation != 0 || context.landscape) return 0;
  const bool caps = (o.lineCapStart == 0 || o.lineCapStart == 1) && (o.lineCapEnd == 0 || o.lineCapEnd == 1);
  const bool straight = std::abs(int64_t{o.width}) <= 1 || std::abs(int64_t{o.height}) <= 1;
  const bool ok = IsInsidePrintableArea(o, context) && o.lineWidth > 0.1 && caps &&
                  (o.lineStyle == 0 || o.lineStyle == 1) && straight;
  if (ok) blocks = 1;
  return ok;
}

int32_t CanPrintTextNative(const CLabelObject& o, int32_t& blocks, const NativeTestContext& context) {
  if (o.nativeOption || o.nativeBarcodeOption || o.textKindOption || o.textVariant || o.rotation != 0 ||
      o.textFitMode == 2 || o.fitVariableData || context.landscape || o.whiteOnBlack || o.circularText ||
      IsMicrText(o) || IsCmc7Text(o) || OcrKind(o) != 0)
    return 0;
  if (!IsInsidePrintableArea(o, context) || !IsPrinterFontAvailable(context, o.textFont.GetFaceName()) ||
      !o.usePrinterFont)
    return 0;
  blocks = 1;
  return 1;
}

int32_t CanPrintBarcodeNative(const CLabelObject& o, int32_t& blocks, const NativeTestContext& context) {
  if (o.nativeOption || o.rotation != 0 || context.landscape) return 0;
  const int32_t id = static_cast<int32_t>(o.symbology);
  const bool extended = o.hrStyle == 1, shown = o.hrShowText != 0;
  const uint32_t word0 = context.caps.words[0];
  bool ok = context.caps.PrintsSymbology(id);
  ok = ok && !(id == 19 && o.circular);
  ok = ok && !(id == 10 && (o.isbnOption || o.hibcCheck));
  ok = ok && !(id == 11 && o.rowCount > 0);
  ok = ok && !o.nativeBarcodeOption;
  ok = ok && (!shown || (o.usePrinterFont && IsPrinterFontAvailable(context, o.hrFont.GetFaceName())));
  ok = ok && o.addOn == 0;
  ok = ok && (!extended || !o.hrFormatText.empty());
  ok = ok && (!shown || o.hrAlignment != 3);
  ok = ok && o.dataSource != kSourceLinkedField;
  ok = ok && (!(extended && !shown) || (word0 & 0x2000));
  ok = ok && (!(shown && o.hrPlacement == 1 && extended) || (word0 & 0x400));
  ok = ok && IsInsidePrintableArea(o, context);
  ok = ok && o.bearerBarType == 0;
  ok = ok && HasBarRoom(o);
  if (ok) blocks = 3;
  return ok;
}

}  // namespace zt
