#include "render/richtext/rich_text_measure.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/label_object.h"
#include "render/richtext/rich_text_host.h"

namespace zt {
namespace {

// Truncation toward zero into 32 bits; sizes beyond them stop at the limits.
int32_t Trunc32(double v) {
  if (!(v == v)) return 0;
  return int32_t(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

int MeasureRichText(const std::string& rtf, double& width, double& height, int mode) {
  auto host = std::make_unique<CRichTextHost>();
  host->SetWordWrap(mode == 1);
  host->Init();
  host->SetRtf(rtf);
  int32_t w = 0, h = 0;
  if (mode == 1) {
    host->GetNaturalSize(int32_t(width * 2540.0 / 1440.0), &w, &h);
  } else {
    host->GetNaturalSize(CRichTextHost::kUnconstrained, &w, &h);
  }
  width = std::fabs(double(int32_t(uint32_t(w) * 1440u)) / 2540.0);
  height = std::fabs(double(int32_t(uint32_t(h) * 1440u)) / 2540.0);
  return 0;
}

int UpdateHeightFromRichText(CLabelObject& object, int nativeDesign) {
  bool typed = object.dataSource == sourceUserInput;
  const std::string& rtf = typed || object.dataSource == sourceDatabase ? object.text : object.textTemplate;
  if (rtf.empty()) return 0;
  auto host = std::make_unique<CRichTextHost>();
  host->SetWordWrap(false);
  host->Init();
  host->SetRtf(rtf);
  int32_t w = 0, h = 0;
  host->GetNaturalSize(CRichTextHost::kUnconstrained, &w, &h);
  host.reset();
  if (typed) object.width = Trunc32(double(w) * 1440 / 2540.0);
  object.height = Trunc32(double(h) * 1440 / 2540.0);

  ApplyPrinterFontEstimate(object, nativeDesign);
  return 0;
}

void ApplyPrinterFontEstimate(CLabelObject& object, int nativeDesign) {
  if (!object.usePrinterFont || nativeDesign == 0 || object.dataSource != sourceUserInput || object.textFitMode != 0)
    return;
  int32_t size = object.textFont.height;
  object.height = Trunc32(size * 21.0);
  int32_t estimate = Trunc32(size * 11.4 * double(object.plainText.size()));
  if (estimate > object.width && object.width > 13000) object.width = estimate;
  if (object.left < -2880) object.left = 0;
}

int UpdateRotatedBounds(CLabelObject& object) {
  const double pi = 3.141592654;  // this value, not the full constant: the bounds depend on it
  auto r = [pi](double degrees) { return degrees / 180.0 * pi; };
  double w = object.unrotatedWidth;
  double h = object.unrotatedHeight;
  int t = object.rotation;
  double nw, nh;
  if (t < 0 || t > 360) return 0;
  // A quarter turn takes the box's own sides. The rounded constant below leaves the cosine of a right angle a
  // hair off 0 or -1, which truncation turns into a twip lost at each quarter turn: a symbol turned round and
  // back, whose drawing then fits its box to its bars, came back a twip shorter each time round.
  if (t % 90 == 0) {
    const bool across = t % 180 != 0;
    object.width = Trunc32(std::fabs(across ? h : w));
    object.height = Trunc32(std::fabs(across ? w : h));
    return 0;
  }
  if (t <= 90) {
    nw = std::cos(r(t)) * w + std::cos(r(90 - t)) * h;
    nh = std::sin(r(t)) * w + std::sin(r(90 - t)) * h;
  } else if (t <= 180) {
    nw = std::cos(r(180 - t)) * w + std::cos(r(t - 90)) * h;
    nh = std::cos(r(t - 90)) * w + std::cos(r(180 - t)) * h;
  } else if (t <= 270) {
    nw = std::cos(r(t - 180)) * w + std::cos(r(270 - t)) * h;
    nh = std::sin(r(t)) * w + std::sin(r(90 - t)) * h;
  } else {
    nw = std::cos(r(180 - t)) * w + std::cos(r(t - 90)) * h;
    nh = std::cos(r(t - 90)) * w + std::cos(r(180 - t)) * h;
  }
  object.width = Trunc32(std::fabs(nw));
  object.height = Trunc32(std::fabs(nh));
  return 0;
}

}  // namespace zt
