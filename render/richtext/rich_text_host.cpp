/*
 * Parses RTF into a document and passes it to the layout functions to be measured, drawn or
 * checked for fit. Init fixes the wrapping choice and has to come before SetRtf, which parses
 * nothing until then. Sizes go in and out in HIMETRIC, while layout and drawing work in twips.
 * Draw and FitLines take their box from the same DrawingBox, so both speak of the same lines.
 */
#include "render/richtext/rich_text_host.h"

#include <algorithm>
#include <cmath>

#include "render/richtext/rich_text_layout.h"

namespace zt {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kHimetricPerInch = 2540.0;

// Whole HIMETRIC, rounded up so that a box of the measured size holds the text.
int32_t ToHimetric(double twips) {
  // The small subtraction absorbs floating-point error: 1440 twips must give 2540 and not 2541.
  // The clamp keeps the value within int32_t.
  double v = std::ceil(twips * kHimetricPerInch / kTwipsPerInch - 1e-6);
  return int32_t(std::clamp(v, 0.0, 2.0e9));
}

}  // namespace

int CRichTextHost::Init() {
  m_initialised = true;
  m_layoutWraps = m_wordWrap;
  return 0;
}

int CRichTextHost::SetWordWrap(bool on) {
  m_wordWrap = on;
  return 0;
}

int CRichTextHost::SetRtf(const std::string& text) { return SetRtf(text, 0); }

int CRichTextHost::SetRtf(const std::string& text, size_t sharedLength) {
  // Stored even before Init, so GetRtf returns it although m_doc stays as it was.
  m_text = text;
  if (!m_initialised) return 1;
  m_doc = ReadRtfSharing(m_text, sharedLength);
  return 0;
}

int CRichTextHost::GetRtf(std::string* text) {
  *text = m_text;
  return 0;
}

int CRichTextHost::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  m_extent = RectL{left, top, right, bottom};
  return 0;
}

bool CRichTextHost::GetExtent(int32_t* cx, int32_t* cy) const {
  if (m_extent == RectL{}) return false;
  // The subtraction is done in 64 bits so that far-apart edges cannot overflow. From 0 to 1440, w
  // is 1441 and cx 2541; with top 1440 and bottom 0, h is -1439 and cy 2538.
  int64_t w = int64_t(m_extent.right) - m_extent.left + 1;
  int64_t h = int64_t(m_extent.bottom) - m_extent.top + 1;
  *cx = int32_t(w * 2540 / 1440);
  *cy = int32_t(-(h * 2540 / 1440));
  return true;
}

void CRichTextHost::NaturalSize(int32_t width, int32_t* outWidth, int32_t* outHeight) const {
  // A wrap width of 0 means no wrapping, so a wrapping host passes at least 1 HIMETRIC.
  double wrap = m_layoutWraps ? std::max(width, 1) * kTwipsPerInch / kHimetricPerInch : 0;
  RichTextExtent e = MeasureRichDocument(m_doc, wrap);
  if (outWidth) *outWidth = ToHimetric(e.width);
  if (outHeight) *outHeight = ToHimetric(e.height);
}

int CRichTextHost::GetNaturalHeight(int32_t width, int32_t* height) {
  if (!m_initialised) return 1;
  NaturalSize(width, nullptr, height);
  return 0;
}

int CRichTextHost::GetNaturalWidth(int32_t /*height*/, int32_t* width) {
  if (!m_initialised) return 1;
  NaturalSize(kUnconstrained, width, nullptr);
  return 0;
}

int CRichTextHost::GetNaturalSize(int32_t width, int32_t* outWidth, int32_t* outHeight) {
  if (!m_initialised) return 1;
  NaturalSize(width, outWidth, outHeight);
  return 0;
}

void CRichTextHost::DrawingBox(const RectL& bounds, double& left, double& top, double& width, double& height) const {
  int32_t cx = 0, cy = 0;
  if (GetExtent(&cx, &cy)) {
    left = m_extent.left;
    top = m_extent.top;
    width = cx * kTwipsPerInch / kHimetricPerInch;
    height = cy * kTwipsPerInch / kHimetricPerInch;
  } else {
    // Takes the corners in either order; y points up, so the top is the larger value.
    left = std::min(bounds.left, bounds.right);
    top = std::max(bounds.top, bounds.bottom);
    width = std::abs(double(bounds.right) - bounds.left);
    height = std::abs(double(bounds.top) - bounds.bottom);
  }
}

int CRichTextHost::Draw(Graphics& g, const RectL& bounds) {
  if (!m_initialised) return 0;
  double left, top, width, height;
  DrawingBox(bounds, left, top, width, height);
  if (width > 0 && height > 0) DrawRichDocument(g, m_doc, left, top, width, height, m_layoutWraps);
  return 0;
}

RichTextLineFit CRichTextHost::FitLines(const RectL& bounds) const {
  if (!m_initialised) return {};
  double left, top, width, height;
  DrawingBox(bounds, left, top, width, height);
  // An extent rectangle with its edges reversed gives negative sizes, which count as 0 here.
  return FitRichDocumentLines(m_doc, std::max(width, 0.0), std::max(height, 0.0), m_layoutWraps);
}

}  // namespace zt
