/*
 * Draws the EAN/UPC retail symbols and lays out their digits in the "Extended" style. ReadData
 * judges the data, SymbolDigits cuts the accepted text to the digits shown, and SymbolPieces turns
 * those and a computed check digit into module patterns. Drawing and measuring both start from
 * that one list of pieces, so they agree on the width. DrawPieces also sums the widths of the left
 * and right digit groups, and the DrawTextHook methods place the digits from these sums, so the
 * bars have to be drawn before the text.
 */
#include "barcode/linear/ean_upc.h"

#include <cmath>

#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_tables.h"
#include "barcode/linear/ean_upc_verdict.h"
#include "platform/graphics/graphics.h"

using namespace zt::eanupc;

// ---- shared drawing of the family ----

int32_t CEANUPCFamilyEncoder::MeasureFirstCharHeight(const BarcodeDrawParams* params, const std::string& text) {
  if (!params || !params->graphics || !params->font || text.empty()) return 0;
  const zt::RectF layout{-500000.0f, -500000.0f, 500000.0f, 500000.0f};
  // The layout box is far larger than a character, so it does not limit the measured height.
  zt::RectF box = params->graphics->MeasureString(text.substr(0, 1), *params->font, layout, nullptr);
  return static_cast<int32_t>(box.Height);
}

std::string CEANUPCFamilyEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  // The display data is replaced before the base class builds the text, so the text follows the
  // digits in the bars and not the form in which the data was given.
  SetDisplayData(SymbolDigits());
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

std::optional<std::string> CEANUPCFamilyEncoder::ShownDigitsOf(std::string_view data) const {
  zt::DataVerdict verdict = ReadData(data);
  if (!verdict.ok) return std::nullopt;
  // Cuts off the trailing check digit: 13 carried digits become 12 for EAN-13. The carried text
  // must be at least ShownDigits() long, since resize would pad a shorter one with NUL characters.
  verdict.carried.resize(ShownDigits());
  // A member of a local object is not moved implicitly, so without std::move the string would be
  // copied.
  return std::move(verdict.carried);
}

// The fallback keeps refused data at its full length, so callers cannot count on a fixed number of
// digits; the text hooks test the length for themselves.
std::string CEANUPCFamilyEncoder::SymbolDigits() const { return ShownDigitsOf(m_strData).value_or(m_strData); }

bool CEANUPCFamilyEncoder::IsExtendedStyle() const {
  return m_pParams && m_pParams->textStyle == textStyleExtended;
}

// Every letter of the family's patterns is one module ("b" or "s"), so a piece is as wide as it is long.
void CEANUPCFamilyEncoder::DrawPieces(const Pieces& pieces) {
  const bool extended = IsExtendedStyle();
  for (const auto& piece : pieces) {
    // The flag is raised for one DrawPattern call and cleared right after, so no later pattern
    // inherits the longer bars.
    m_bGuardExtension = extended && piece.extended;
    DrawPattern(std::string(piece.pattern));
    m_bGuardExtension = 0;
    const int32_t width = static_cast<int32_t>(piece.pattern.size()) * m_nModuleWidth;
    // Added to and not reset here, so both sums must be 0 before the first piece or the text bands
    // come out too wide. Six digits of 7 modules in one band add 42 module widths.
    if (piece.band == Band::kLeft) m_nLeftGroupWidth += width;
    if (piece.band == Band::kRight) m_nRightGroupWidth += width;
  }
}

int32_t CEANUPCFamilyEncoder::PiecesWidth(const Pieces& pieces) {
  size_t modules = 0;
  for (const auto& piece : pieces) modules += piece.pattern.size();
  return static_cast<int32_t>(modules) * m_nModuleWidth;
}

void CEANUPCFamilyEncoder::ReserveTextLine() {
  if (!m_pParams || !m_pParams->showText) return;
  const int32_t h = MeasureFirstCharHeight(m_pParams, "A");
  // With a bar height of 1000 and a line of 200, 800 remain. Bottom text leaves the origin alone,
  // so the upper edge drops by 200; top text raises the origin by 200, so the upper edge stays.
  m_nBarHeight -= h;
  if (m_pParams->textPlacement == textPlacementTop) m_nOriginY += h;
}

void CEANUPCFamilyEncoder::SetupWithTopTextLine(EncoderSetup setup) {
  // Copied out first, because setup is moved from below while the parameters are still needed.
  BarcodeDrawParams* params = setup.params;
  const bool showText = params && params->showText;
  // Measured before the common set-up: a record without a font has none yet, and the line is then 0 high.
  const int32_t h = showText ? MeasureFirstCharHeight(params, "A") : 0;
  CBarcodeEncoder::Setup(std::move(setup));
  if (!showText) return;
  const float offset = static_cast<float>(params->verticalTextOffset * 1440.0);
  // Follows the base set-up so that it reduces the height that call leaves. An offset of 0.1 makes
  // 144 units; with a line of 200, a height of 1000 becomes 656, and top placement moves the
  // origin by the same 344.
  m_nBarHeight = static_cast<int32_t>(static_cast<float>(m_nBarHeight) - offset) - h;
  if (params->textPlacement == textPlacementTop) {
    m_nOriginY += h;
    m_nOriginY += static_cast<int32_t>(offset);
  }
}

CEANUPCFamilyEncoder::TextLine CEANUPCFamilyEncoder::MakeTextLine(const zt::RectF& charBox, int32_t textHeight,
                                                                  const zt::PointF& origin,
                                                                  const zt::StringFormat* format) const {
  return TextLine{m_pParams ? m_pParams->graphics : nullptr, origin.Y, format, textHeight, charBox.Width};
}

void CEANUPCFamilyEncoder::DrawCharLeftOf(const TextLine& line, const std::string& text, int32_t index, float x) {
  // This call, with 1 as its last argument, supplies the width. A character 90 wide with x = 300
  // is then drawn at 209 and ends at 299.
  const int32_t w = DrawTextChar(line.graphics, index, text, x, line.y, line.format, 1);
  DrawBoxedChar(line, text, index, x - static_cast<float>(w + 1));
}

void CEANUPCFamilyEncoder::DrawBoxedChar(const TextLine& line, const std::string& text, int32_t index, float x) {
  DrawTextChar(line.graphics, index, text, x, line.y, line.format, 0);
}

int32_t CEANUPCFamilyEncoder::BandStep(const TextLine& line, int32_t groupWidth, int32_t steps) const {
  // The character width comes off first so that the last character ends at the band's edge: a
  // group of 630, characters of 80 and 5 steps give 110, putting the sixth at 550. Steps must not
  // be 0.
  return static_cast<int32_t>((static_cast<double>(groupWidth) - line.charWidth) / static_cast<double>(steps));
}

void CEANUPCFamilyEncoder::DrawBand(const TextLine& line, const std::string& text, int32_t first, int32_t count,
                                    float x, int32_t groupWidth, int32_t steps) {
  // One fill covers the whole band and comes before the characters, which it would otherwise paint
  // over.
  if (line.graphics && m_pParams && m_pParams->backgroundBrush)
    line.graphics->FillRectangle(*m_pParams->backgroundBrush, x, line.y, static_cast<float>(groupWidth),
                                 static_cast<float>(line.textHeight));
  const int32_t step = BandStep(line, groupWidth, steps);
  for (int32_t i = 0; i < count; ++i)
    DrawTextChar(line.graphics, first + i, text, x + static_cast<float>(i * step), line.y, line.format, 2);
}

void CEANUPCFamilyEncoder::DrawEan13Text(const std::string& text, const zt::RectF& charBox, int32_t textHeight,
                                         const zt::PointF& origin, const zt::StringFormat* format) {
  if (text.size() != 13) return;
  const TextLine line = MakeTextLine(charBox, textHeight, origin, format);
  const float x0 = static_cast<float>(m_rcSymbol.left);
  // The first digit has no bars of its own and stands left of the start guard. The two bands of
  // six begin after the start guard and after the centre guard, with the measured left group
  // between them.
  const float left = x0 + static_cast<float>(GetPatternWidth(kNormalGuard));
  const float right = left + static_cast<float>(m_nLeftGroupWidth + GetPatternWidth(kCentreGuard));
  DrawCharLeftOf(line, text, 0, x0);
  DrawBand(line, text, 1, 6, left, m_nLeftGroupWidth, 5);
  DrawBand(line, text, 7, 6, right, m_nRightGroupWidth, 5);
}

// ---- EAN-13 ----

int CEAN13Encoder::GetFirstDigitParity(char firstDigit, int position) {
  // Positions 0 to 5 are the six left digits; anything outside the table falls back to set A
  // instead of reading past it.
  if (!IsDigit(firstDigit) || position < 0 || position > 5) return kSetA;
  return kEan13FirstDigitParity[firstDigit - '0'][position];
}

Pieces CEAN13Encoder::SymbolPieces() const {
  const std::string digits = SymbolDigits();
  // The check digit is computed from the 12 digits, not copied from the data: 123456789012 sums to
  // 26 + 3 * 22 = 92 and gives 8.
  return Ean13Pieces(digits, Gs1CheckDigit(digits));
}

int32_t CEAN13Encoder::CalcCheckDigit() { return Gs1CheckDigit(SymbolDigits()); }

zt::DataVerdict CEAN13Encoder::ReadData(std::string_view data) const { return ReadMainSymbol(kMainEAN13, data, {}); }

void CEAN13Encoder::DrawTextHook(int32_t, int32_t, std::string text, zt::RectF charBox, int32_t textHeight,
                                 zt::PointF origin, int32_t, const zt::StringFormat* format) {
  DrawEan13Text(text, charBox, textHeight, origin, format);
}

// ---- UPC-A ----

Pieces CUPCAEncoder::SymbolPieces() const {
  const std::string digits = SymbolDigits();
  return UpcAPieces(digits, Gs1CheckDigit(digits));
}

int32_t CUPCAEncoder::CalcCheckDigit() { return Gs1CheckDigit(SymbolDigits()); }

zt::DataVerdict CUPCAEncoder::ReadData(std::string_view data) const { return ReadMainSymbol(kMainUPCA, data, {}); }

void CUPCAEncoder::DrawTextHook(int32_t, int32_t, std::string text, zt::RectF charBox, int32_t textHeight,
                                zt::PointF origin, int32_t, const zt::StringFormat* format) {
  if (text.size() != 12) return;
  const TextLine line = MakeTextLine(charBox, textHeight, origin, format);
  const float x0 = static_cast<float>(m_rcSymbol.left);
  // The number-system digit's long bars stand between the start guard and the left band.
  const float left = x0 + static_cast<float>(GetPatternWidth(kNormalGuard) + 7 * m_nModuleWidth);
  const float right = left + static_cast<float>(m_nLeftGroupWidth + GetPatternWidth(kCentreGuard));
  DrawCharLeftOf(line, text, 0, x0);
  DrawBand(line, text, 1, 5, left, m_nLeftGroupWidth, 4);
  DrawBand(line, text, 6, 5, right, m_nRightGroupWidth, 4);
  // Drawn as the digit itself: the check value formatted as a raw character would be a control code.
  const std::string check(1, static_cast<char>('0' + CalcCheckDigit()));
  // The check digit stands right of the end guard, past the 7 modules of its own bars, which the
  // right group does not count. With modules of 10 the right band starts at x0 + 500 and this
  // character at x0 + 950.
  DrawBoxedChar(line, check, 0,
                right + static_cast<float>(m_nRightGroupWidth + 7 * m_nModuleWidth + GetPatternWidth(kNormalGuard)));
}

// ---- EAN-8 ----

Pieces CEAN8Encoder::SymbolPieces() const {
  const std::string digits = SymbolDigits();
  return Ean8Pieces(digits, Gs1CheckDigit(digits));
}

int32_t CEAN8Encoder::CalcCheckDigit() { return Gs1CheckDigit(SymbolDigits()); }

zt::DataVerdict CEAN8Encoder::ReadData(std::string_view data) const { return ReadMainSymbol(kMainEAN8, data, {}); }

void CEAN8Encoder::DrawTextHook(int32_t, int32_t, std::string text, zt::RectF charBox, int32_t textHeight,
                                zt::PointF origin, int32_t, const zt::StringFormat* format) {
  if (text.size() != 8) return;
  const TextLine line = MakeTextLine(charBox, textHeight, origin, format);
  const float left = static_cast<float>(m_rcSymbol.left + GetPatternWidth(kNormalGuard));
  const float right = left + static_cast<float>(m_nLeftGroupWidth + GetPatternWidth(kCentreGuard));
  DrawBand(line, text, 0, 4, left, m_nLeftGroupWidth, 3);
  // Three characters on a step meant for four leave the last place free for the check digit, drawn
  // below at three steps.
  DrawBand(line, text, 4, 3, right, m_nRightGroupWidth, 3);
  const std::string check(1, static_cast<char>('0' + CalcCheckDigit()));
  DrawBoxedChar(line, check, 0, right + static_cast<float>(3 * BandStep(line, m_nRightGroupWidth, 3)));
}
