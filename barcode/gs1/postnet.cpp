/*
 * Turns a string of digits into a row of tall and short bars. Verdict reads the data by kEntryRow
 * and yields either the digits to carry, check digit last, or the reason for refusing. The
 * encoder's text, check digit, width and drawing all start from that verdict, so Setup has to
 * supply the data first. DrawPattern and GetPatternWidth step with the same AfterGap, which keeps
 * the reported width equal to the distance drawn.
 */
#include "barcode/gs1/postnet.h"

#include <array>

#include "barcode/symbology_table.h"
#include "platform/graphics/graphics.h"

namespace zt::postnet {

namespace {

// Indexed by the digit itself, so the order is fixed. Each entry has five bars, two of them tall:
// entry 8, bssbs, has them at the places that weigh 7 and 1.
constexpr std::array<const char*, 10> kDigitBars = {"bbsss", "sssbb", "ssbsb", "ssbbs", "sbssb",
                                                    "sbsbs", "sbbss", "bsssb", "bssbs", "bsbss"};

}  // namespace

std::string DigitBars(char c) { return c >= '0' && c <= '9' ? kDigitBars[c - '0'] : ""; }

// 12345 sums to 15 and gives 5. The outer % 10 turns the 10 that a sum of 0 or 20 leaves into 0.
// Only digits may come in, since a character enters the sum by its code.
char CheckDigit(std::string_view digits) {
  int sum = 0;
  for (char c : digits) sum += c - '0';
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

namespace {

// ZIP Code, its 6-digit form, ZIP+4 and delivery point.
constexpr EntryLengths kLengths[] = {{5, 6}, {9, 9}, {11, 11}};

}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymPostnet,
                         .barcode = "a POSTNET barcode",
                         .unit = "digit",
                         .letters = EntryLetters::digits,
                         .lengths = kLengths,
                         .check = EntryCheck::addedOrTyped,
                         .takes = "5, 6, 9 or 11, or one more ending in their check digit",
                         .checkCharacter = &CheckDigit,
                         .dataPageKeys = DataPageKeys::digits};

DataVerdict Verdict(std::string_view data) {
  EntryReading reading = ReadEntry(kEntryRow, data);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace zt::postnet

using namespace zt;

namespace {

// The gap is 1.25 bar widths, cut to whole units: 35 after a bar of 28, a pitch of 63.
int32_t AfterGap(int32_t x, int32_t w) { return static_cast<int32_t>(x + 1.25 * w); }

}  // namespace

// The common set-up has to run first, so that the fixed sizes replace whatever it took from the
// record.
void CPostnetEncoder::Setup(EncoderSetup setup) {
  CBarcodeEncoder::Setup(std::move(setup));
  m_nModuleWidth = 28;
  m_nBarHeight = 180;
  KeepFixedModule();
}

zt::DataVerdict CPostnetEncoder::CheckData() { return postnet::Verdict(m_strData); }

int32_t CPostnetEncoder::CalcCheckDigit() {
  const DataVerdict& verdict = VerdictOfData();
  return verdict.ok ? verdict.carried.back() - '0' : -1;
}

// For 1234567895 the display data becomes 123456789, and the base class adds the 5 if asked.
// Refused data is shown as it was typed.
std::string CPostnetEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  const DataVerdict& verdict = VerdictOfData();
  // Data that ends in its check digit shows it once.
  SetDisplayData(verdict.ok ? verdict.carried.substr(0, verdict.carried.size() - 1) : m_strData);
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

std::string CPostnetEncoder::SymbolPattern() {
  const DataVerdict& verdict = VerdictOfData();
  if (!verdict.ok) return {};
  std::string pattern = "b";
  for (char c : verdict.carried) pattern += postnet::DigitBars(c);
  pattern += "b";
  return pattern;
}

void CPostnetEncoder::DrawBars() { DrawPattern(SymbolPattern()); }

// A carried symbol has at least its two frame bars, so an empty pattern can only mean refused
// data.
int32_t CPostnetEncoder::GetSymbolWidth() {
  const std::string pattern = SymbolPattern();
  return pattern.empty() ? -1 : GetPatternWidth(pattern);
}

// The origin moves on even with no graphics or brush, so a run that paints nothing still measures
// the symbol. Short bars start from the same m_nOriginY as tall ones, and gaps are painted to the
// full bar height.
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
