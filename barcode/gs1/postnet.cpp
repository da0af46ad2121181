#include "barcode/gs1/postnet.h"

#include <array>

#include "platform/graphics/graphics.h"

namespace zt::postnet {

namespace {

constexpr std::array<const char*, 10> kDigitBars = {"bbsss", "sssbb", "ssbsb", "ssbbs", "sbssb",
                                                    "sbsbs", "sbbss", "bsssb", "bssbs", "bsbss"};

}  // namespace

std::string DigitBars(char c) { return c >= '0' && c <= '9' ? kDigitBars[c - '0'] : ""; }

bool IsAcceptedLength(size_t length) { return length == 5 || length == 6 || length == 9 || length == 11; }

}  // namespace zt::postnet

using namespace zt;

namespace {

int32_t AfterGap(int32_t x, int32_t w) { return static_cast<int32_t>(x + 1.25 * w); }

}  // namespace

CPostnetEncoder::CPostnetEncoder() { m_strDefaultData = "00000"; }

void CPostnetEncoder::Setup(EncoderSetup setup) {
  CBarcodeEncoder::Setup(std::move(setup));
  m_nModuleWidth = 28;
  m_nBarHeight = 180;
}

int32_t CPostnetEncoder::CalcCheckDigit() {
  if (!postnet::IsAcceptedLength(m_strData.size())) return -1;
  // Any byte counts by its code, as the drawn digits do; the remainder is kept non-negative.
  int32_t sum = 0;
  for (char c : m_strData) sum += static_cast<unsigned char>(c) - '0';
  const int32_t r = ((sum % 10) + 10) % 10;
  return (10 - r) % 10;
}

std::string CPostnetEncoder::SymbolPattern() {
  std::string pattern = "b";
  for (char c : m_strData) pattern += postnet::DigitBars(c);
  pattern += postnet::DigitBars(static_cast<char>('0' + CalcCheckDigit()));
  pattern += "b";
  return pattern;
}

void CPostnetEncoder::DrawBars() {
  if (!postnet::IsAcceptedLength(m_strData.size())) return;
  DrawPattern(SymbolPattern());
}

int32_t CPostnetEncoder::GetSymbolWidth() {
  if (!postnet::IsAcceptedLength(m_strData.size())) return -1;
  return GetPatternWidth(SymbolPattern());
}

void CPostnetEncoder::DrawPattern(const std::string& pattern) {
  const int32_t w = m_nModuleWidth;
  zt::Graphics* graphics = m_pParams ? m_pParams->graphics : nullptr;
  const zt::Brush* barBrush = m_pParams ? m_pParams->barBrush : nullptr;
  const zt::Brush* spaceBrush = m_pParams ? m_pParams->backgroundBrush : nullptr;
  for (char c : pattern) {
    const int32_t height = c == 'b' ? m_nBarHeight : m_nBarHeight / 2;
    if (graphics && barBrush)
      graphics->FillRectangle(*barBrush, RectF{float(m_nOriginX), float(m_nOriginY), float(w), float(height)});
    m_nOriginX += w;
    const int32_t gap = static_cast<int32_t>(1.25 * w);
    if (graphics && spaceBrush)
      graphics->FillRectangle(*spaceBrush,
                              RectF{float(m_nOriginX), float(m_nOriginY), float(gap), float(m_nBarHeight)});
    m_nOriginX = AfterGap(m_nOriginX, w);
  }
}

int32_t CPostnetEncoder::GetPatternWidth(const std::string& pattern) {
  int32_t width = 0;
  for (size_t i = 0; i < pattern.size(); ++i) width = AfterGap(width + m_nModuleWidth, m_nModuleWidth);
  return width;
}

std::string CPostnetEncoder::ValidateData(std::string& data, int32_t strict) {
  if (strict == 1) {
    if (!postnet::IsAcceptedLength(data.size())) throw CBarcodeException(CBarcodeException::lengthNotAllowed);
    for (char c : data)
      if (c < '0' || c > '9') throw CBarcodeException(CBarcodeException::invalidCharacter);
    return m_strDefaultData;
  }
  if (data.empty()) return m_strDefaultData;
  std::string digits;
  for (char c : data)
    if (c >= '0' && c <= '9') digits += c;
  size_t target = digits.size();
  if (target < 5)
    target = 5;
  else if (target == 7 || target == 8)
    target = 9;
  else if (target == 10)
    target = 11;
  else if (target > 11)
    target = 11;
  if (digits.size() > target) digits.resize(target);
  digits.insert(0, target - digits.size(), '0');
  return digits;
}
