/*
 * Paints four-state bar strings and measures them by the same stepping rule, so the measured width
 * is the distance the pen travels. FixGeometry has to run before either, since both read the
 * module width it sets. Drawing moves m_nOriginX itself and leaves it at the right edge of the
 * last bar.
 */
#include "barcode/gs1/four_state.h"

#include "platform/graphics/graphics.h"

namespace {

// Divisible by four, so the gap of 1.25 * 28 = 35 is whole and AfterGap truncates nothing; bars
// start 63 apart.
constexpr int32_t kPostalModuleWidth = 28;

// The gap after a bar: a quarter wider than the bar, truncated as the printed symbols always have been.
int32_t AfterGap(int32_t x, int32_t w) { return static_cast<int32_t>(x + 1.25 * w); }

}  // namespace

CFourStateEncoder::CFourStateEncoder(char full, char ascender, char descender)
    : m_chFull(full), m_chAscender(ascender), m_chDescender(descender) {}

void CFourStateEncoder::FixGeometry(int32_t barHeight) {
  m_nModuleWidth = kPostalModuleWidth;
  m_nBarHeight = barHeight;
  KeepFixedModule();
}

void CFourStateEncoder::DrawBars() { DrawPattern(m_strBars); }

int32_t CFourStateEncoder::GetSymbolWidth() { return GetPatternWidth(m_strBars); }

void CFourStateEncoder::DrawPattern(const std::string& pattern) {
  const int32_t w = m_nModuleWidth;
  const int32_t h = m_nBarHeight;
  const int32_t third = static_cast<int32_t>(h / 3.0);
  const int32_t twoThirds = static_cast<int32_t>(h * 0.6666666666666666);
  zt::Graphics* graphics = m_pParams ? m_pParams->graphics : nullptr;
  const zt::Brush* barBrush = m_pParams ? m_pParams->barBrush : nullptr;
  const zt::Brush* spaceBrush = m_pParams ? m_pParams->backgroundBrush : nullptr;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Here bottom is the upper edge, as y grows downwards. At height 255 a tracker fills 85 to
    // 170, an ascender 85 to 255, a descender 0 to 170.
    int32_t bottom = m_nOriginY + third, height = third;  // tracker
    if (c == m_chFull) {
      bottom = m_nOriginY;
      height = h;
    } else if (c == m_chAscender) {
      height = twoThirds;
    } else if (c == m_chDescender) {
      bottom = m_nOriginY;
      height = twoThirds;
    }
    if (graphics && barBrush)
      graphics->FillRectangle(*barBrush, zt::RectF{float(m_nOriginX), float(bottom), float(w), float(height)});
    m_nOriginX += w;
    if (i + 1 == pattern.size()) break;
    if (graphics && spaceBrush)
      graphics->FillRectangle(*spaceBrush, zt::RectF{float(m_nOriginX), float(m_nOriginY), float(w), float(h)});
    // AfterGap returns the new position, not a distance, hence the plain assignment.
    m_nOriginX = AfterGap(m_nOriginX, w);
  }
}

// Two bars give 28, then 63 after the gap, then 91.
int32_t CFourStateEncoder::GetPatternWidth(const std::string& pattern) {
  int32_t width = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    width += m_nModuleWidth;
    if (i + 1 < pattern.size()) width = AfterGap(width, m_nModuleWidth);
  }
  return width;
}
