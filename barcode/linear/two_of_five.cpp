/*
 * Turns digits into Interleaved and Standard 2 of 5 symbols. Each encoder gets a verdict from its
 * entry row, builds a list of start, digit and stop patterns from the carried digits, and passes
 * that list to the shared drawing and measuring helpers, which gives an empty symbol for refused
 * data. The interleaved encoder draws either a row of bars, with optional bearers and quiet zones,
 * or concentric rings. Its drawing steps share the origin, the element kind and the ring diameter,
 * so their order matters.
 */
#include "barcode/linear/two_of_five.h"

#include <algorithm>

#include "barcode/draw_params.h"
#include "barcode/linear/linear_patterns.h"
#include "barcode/linear/two_of_five_tables.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/graphics.h"

namespace zt::two_of_five {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int CheckDigit(std::string_view data) {
  int sum = 0;
  int weight = 3;
  for (auto it = data.rbegin(); it != data.rend(); ++it) {
    // Skipping before the weight changes keeps stray characters from shifting the weights of the
    // digits to their left.
    if (!IsDigit(*it)) continue;
    sum += (*it - '0') * weight;
    // Swaps 3 and 1. For 123 the sum is 3 x 3 + 2 x 1 + 1 x 3 = 14, so the check digit is 6.
    weight = 4 - weight;
  }
  // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
  return (10 - sum % 10) % 10;
}

std::string_view DigitPattern(char c) {
  return IsDigit(c) ? std::string_view(kTwoOfFiveDigits[static_cast<size_t>(c - '0')]) : std::string_view();
}

std::string PairPattern(int pair) {
  if (pair < 0 || pair > 99) return {};
  // The tens digit gives the bars at even positions and the units digit the spaces at odd ones;
  // pair 7 is therefore 0 in the bars and 7 in the spaces.
  std::string_view bars = kTwoOfFiveDigits[static_cast<size_t>(pair / 10)];
  std::string_view spaces = kTwoOfFiveDigits[static_cast<size_t>(pair % 10)];
  std::string out;
  for (size_t i = 0; i < 5; ++i) {
    out += bars[i];
    out += spaces[i];
  }
  return out;
}

std::string DigitsOnly(std::string_view data) {
  std::string out;
  for (char c : data)
    if (IsDigit(c)) out += c;
  return out;
}

namespace {

constexpr EntryLengths kInterleavedWithout[] = {{1, kInterleavedMaxWithoutCheck}};
// The longest data is odd here because the check digit completes the last pair: 255 + 1 = 256
// digits. Without it, 254 digits pair up by themselves.
constexpr EntryLengths kInterleavedWith[] = {{1, kInterleavedMaxWithCheck}};
constexpr EntryLengths kStandard[] = {{1, kStandardMax}};

char CheckCharacter(std::string_view body) { return static_cast<char>('0' + CheckDigit(body)); }

DataVerdict VerdictOf(const EntryRow& row, std::string_view data, bool checkDigit) {
  EntryReading reading = ReadEntry(row, data, checkDigit);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace

// The header's extern declaration gives this constant external linkage; a constexpr object is
// otherwise local to its source file.
constexpr EntryRow kInterleavedEntryRow{.symbology = kSymI2OF5,
                                    .barcode = "an Interleaved 2 of 5 barcode",
                                    .unit = "digit",
                                    .letters = EntryLetters::digits,
                                    .lengths = kInterleavedWithout,
                                    .check = EntryCheck::flagged,
                                    .takes = "1 to 254",
                                    .lengthsWithCheck = kInterleavedWith,
                                    .takesWithCheck = "1 to 255",
                                    .pairs = true,
                                    .checkCharacter = &CheckCharacter,
                                    .supportedCharacters = "Even number of numeric digits",
                                    .dataPageKeys = DataPageKeys::digits};

constexpr EntryRow kStandardEntryRow{.symbology = kSymS2OF5,
                                 .barcode = "a Standard 2 of 5 barcode",
                                 .unit = "digit",
                                 .letters = EntryLetters::digits,
                                 .lengths = kStandard,
                                 .check = EntryCheck::flagged,
                                 .takes = "1 to 255",
                                 .checkCharacter = &CheckCharacter,
                                 .supportedCharacters = "Numeric Digits",
                                 .dataPageKeys = DataPageKeys::digits};

DataVerdict InterleavedVerdict(std::string_view data, bool checkDigit) {
  return VerdictOf(kInterleavedEntryRow, data, checkDigit);
}

DataVerdict StandardVerdict(std::string_view data, bool checkDigit) {
  return VerdictOf(kStandardEntryRow, data, checkDigit);
}

}  // namespace zt::two_of_five

// ---------------------------------------------------------------------------------------------------------------

void CI2OF5Encoder::Setup(EncoderSetup setup, int32_t bearerType, int32_t bearerThickness, int32_t quietZone) {
  m_nBearerType = bearerType;
  // The Code Type page offers 1X to 15X; a damaged label file may hold anything, which must neither draw
  // without end nor make a negative width.
  m_nBearerThickness = std::clamp(bearerThickness, 0, kMaxBearerModules);
  m_nQuietZone = std::clamp(quietZone, 0, kMaxBearerModules);
  // The pointer is copied first because setup is moved from on the next line, and the circular
  // form still needs the bounds afterwards.
  BarcodeDrawParams* params = setup.params;
  CBarcodeEncoder::Setup(std::move(setup));
  // This overrides the height set by the common set-up, so it has to come after it. SetCircular
  // must be called before Setup, or the diameter is not taken from the bounds.
  if (m_bCircular && params) m_nBarHeight = params->bounds.right - params->bounds.left;
}

int32_t CI2OF5Encoder::CalcCheckDigit() { return zt::two_of_five::CheckDigit(m_strWorkingData); }

zt::DataVerdict CI2OF5Encoder::CheckData() {
  return zt::two_of_five::InterleavedVerdict(m_strWorkingData, m_bCheckDigit != 0);
}

std::vector<std::string> CI2OF5Encoder::CorePatterns() {
  const zt::DataVerdict verdict = CheckData();
  if (!verdict.ok) return {};
  const std::string& digits = verdict.carried;
  std::vector<std::string> patterns;
  patterns.reserve(digits.size() / 2 + 2);
  patterns.emplace_back("nnnn");
  // Carried digits 1234 become pairs 12 and 34. The loop would drop an unpaired last digit, so it
  // relies on the verdict carrying an even number.
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    patterns.push_back(GetPairPattern((digits[i] - '0') * 10 + (digits[i + 1] - '0')));
  patterns.emplace_back("wnn");
  return patterns;
}

int32_t CI2OF5Encoder::GetSymbolWidth() {
  // A circular symbol reports its rectangle's width unless m_bCircularMeasure is set; then the
  // elements are added up as for straight bars.
  if (m_bCircular && !m_bCircularMeasure) return m_rcSymbol.right - m_rcSymbol.left;
  int32_t margins = 0;
  // These margins must match what DrawMargin draws on both sides. A rectangle with thickness 2 and
  // quiet zone 10 adds 2 x 12 = 24 modules; top and bottom bearers have no side bars, so only the
  // quiet zones count.
  if (m_nBearerType == bearerRectangle)
    margins = 2 * (m_nBearerThickness + m_nQuietZone) * m_nModuleWidth;
  else if (m_nBearerType == bearerTopBottom)
    margins = 2 * m_nQuietZone * m_nModuleWidth;
  return margins + PatternsWidth(*this, CorePatterns());
}

void CI2OF5Encoder::DrawMargin(bool left) {
  // One character stands for one module, so the string's length is the width. Setup has clamped
  // both counts; a negative one would become a huge size_t here.
  const std::string bearer(static_cast<size_t>(m_nBearerThickness), 'n');
  const std::string quiet(static_cast<size_t>(m_nQuietZone), 'n');
  if (m_nBearerType == bearerRectangle) {
    if (left) {
      m_nElementKind = allBars;
      DrawPattern(bearer);
      m_nElementKind = allSpaces;
      DrawPattern(quiet);
    } else {
      // The right side mirrors the left: the quiet zone touches the symbol and the bearer lies
      // outside it.
      m_nElementKind = allSpaces;
      DrawPattern(quiet);
      m_nElementKind = allBars;
      DrawPattern(bearer);
    }
  } else if (m_nBearerType == bearerTopBottom) {
    // The quiet zone is drawn as elements, not just skipped, so that DrawPattern also runs the top
    // and bottom bearers across it.
    m_nElementKind = allSpaces;
    DrawPattern(quiet);
  }
}

void CI2OF5Encoder::DrawBars() {
  // Must come before any pattern: it sets the diameter that DrawRings shrinks, and its fill would
  // cover rings already drawn.
  if (m_bCircular) FillCircularBackground();
  DrawMargin(true);
  // DrawMargin may leave the kind at allSpaces or allBars, which would paint the whole symbol in
  // one colour.
  m_nElementKind = alternate;
  DrawPatterns(*this, CorePatterns());
  // The stop pattern ends with a bar, which as a ring is a full disc; this extra background
  // element hollows it out to one module's width.
  if (m_bCircular) DrawPattern("z");
  DrawMargin(false);
  m_nElementKind = alternate;
  m_strData = m_strWorkingData;
}

void CI2OF5Encoder::FillCircularBackground() {
  const int32_t d = m_nBarHeight;
  // Set before the early return, so the diameter starts afresh for each drawing even without
  // graphics.
  m_nRingDiameter = d;
  if (!m_pParams || !m_pParams->graphics) return;
  const zt::Brush* background = m_pParams->backgroundBrush;
  const float offset = static_cast<float>(m_pParams->verticalTextOffset * 1440.0);
  const int32_t textHeight = m_pParams->textHeight;
  float y = static_cast<float>(m_nOriginY);
  float height = static_cast<float>(d);
  if (m_pParams->showText) {
    // The background covers the disc and the text band together; the inner cast drops any fraction
    // of a unit.
    height = static_cast<float>(static_cast<int32_t>(static_cast<float>(d) + offset + static_cast<float>(textHeight)));
    if (m_pParams->textPlacement == textPlacementTop) {
      // The text goes above the disc: the text drawing places it by the symbol rectangle.
      m_rcSymbol.top = m_nOriginY;
      m_rcSymbol.bottom = static_cast<int32_t>(static_cast<float>(m_nOriginY + d + textHeight) + offset);
    } else {
      y = static_cast<float>(static_cast<int32_t>(static_cast<float>(m_nOriginY) - offset -
                                                  static_cast<float>(textHeight)));
    }
  }
  if (background)
    m_pParams->graphics->FillRectangle(*background, static_cast<float>(m_nOriginX), y, static_cast<float>(d), height);
}

void CI2OF5Encoder::DrawRings(const std::string& pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char e = pattern[i];
    const int32_t w = e == 'w' ? m_nWideWidth : m_nModuleWidth;
    // Bars and spaces follow the position within one pattern. Start has 4 elements and a pair 10,
    // both even, so the next pattern correctly begins with a bar. A 'z' is background even at
    // position 0.
    const bool bar = e != 'z' && i % 2 == 0;
    const zt::Brush* brush = m_pParams ? (bar ? m_pParams->barBrush : m_pParams->backgroundBrush) : nullptr;
    if (brush && m_pParams->graphics && m_nRingDiameter > 0) {
      const auto x = static_cast<float>(m_nOriginX), y = static_cast<float>(m_nOriginY);
      const auto size = static_cast<float>(m_nRingDiameter);
      // Each element is a full disc painted over the previous one, so only a ring of the previous
      // element's width stays visible. This works only from the outside in.
      m_pParams->graphics->FillEllipse(*brush, zt::RectF{x, y, size, size});
    }
    m_nOriginX += w;
    m_nOriginY += w;
    // The width is lost on both sides: a disc of 1000 with an element of 20 is followed by one of
    // 960, moved in by 20.
    m_nRingDiameter -= 2 * w;
  }
}

void CI2OF5Encoder::DrawPattern(const std::string& pattern) {
  if (m_bCircular) {
    DrawRings(pattern);
    return;
  }
  const bool bearers = m_nBearerType == bearerRectangle || m_nBearerType == bearerTopBottom;
  const int32_t t = m_nBearerThickness * m_nModuleWidth;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int32_t w = pattern[i] == 'n' || pattern[i] == 'z' ? m_nModuleWidth : m_nWideWidth;
    // Outside alternate, the kind decides the colour for the whole pattern; this is how margins
    // become solid bars or blank space.
    const bool bar = m_nElementKind == allBars || (m_nElementKind == alternate && i % 2 == 0);
    zt::Graphics* g = m_pParams ? m_pParams->graphics : nullptr;
    const PlacedElement placed = PlaceElement(w);
    if (g) {
      const zt::Brush* brush = bar ? m_pParams->barBrush : m_pParams->backgroundBrush;
      const float x = placed.x, y = static_cast<float>(m_nOriginY), drawn = placed.width;
      if (brush) g->FillRectangle(*brush, x, y, drawn, static_cast<float>(m_nBarHeight));
      // Painted after the element so that the bearers cover spaces as well as bars. The strips of
      // neighbouring elements join into continuous lines at the top and bottom edges.
      if (bearers && m_pParams->barBrush) {
        g->FillRectangle(*m_pParams->barBrush, x, y, drawn, static_cast<float>(t));
        g->FillRectangle(*m_pParams->barBrush, x, y + static_cast<float>(m_nBarHeight - t), drawn,
                         static_cast<float>(t));
      }
    }
    // The origin moves by the nominal width, not by the placed one, and does so without graphics
    // too.
    m_nOriginX += w;
  }
}

int32_t CI2OF5Encoder::GetPatternWidth(const std::string& pattern) { return GetNarrowWidePatternWidth(pattern); }

// ---------------------------------------------------------------------------------------------------------------

int32_t CS2OF5Encoder::CalcCheckDigit() { return zt::two_of_five::CheckDigit(m_strData); }

zt::DataVerdict CS2OF5Encoder::CheckData() { return zt::two_of_five::StandardVerdict(m_strData, m_bCheckDigit != 0); }

std::vector<std::string> CS2OF5Encoder::SymbolPatterns() {
  const zt::DataVerdict verdict = CheckData();
  if (!verdict.ok) return {};
  std::vector<std::string> patterns;
  patterns.reserve(verdict.carried.size() + 2);
  // Start and stop are fixed modules: their wide bars stay two modules whatever the ratio.
  patterns.emplace_back("11011010");
  // The carried digits already include the check digit when it is asked for. Each digit pattern
  // ends in a space, so the stop pattern can begin with a bar.
  for (char c : verdict.carried) patterns.emplace_back(zt::two_of_five::DigitPattern(c));
  patterns.emplace_back("1101011");
  return patterns;
}

void CS2OF5Encoder::DrawBars() { DrawPatterns(*this, SymbolPatterns()); }

int32_t CS2OF5Encoder::GetSymbolWidth() { return PatternsWidth(*this, SymbolPatterns()); }

void CS2OF5Encoder::DrawPattern(const std::string& pattern) {
  for (char e : pattern) {
    switch (e) {
      case 'n':
      case 'w':
        DrawElement(e == 'n' ? m_nModuleWidth : m_nWideWidth, true);
        DrawElement(m_nModuleWidth, false);
        break;
      case '1': DrawElement(m_nModuleWidth, true); break;
      case '0': DrawElement(m_nModuleWidth, false); break;
      default: break;
    }
  }
}

// Must count the same widths as DrawPattern draws, including the space after each digit bar. With
// wide bars of three modules, a digit with two wide and three narrow bars takes 2 x 4 + 3 x 2 = 14
// modules.
int32_t CS2OF5Encoder::GetPatternWidth(const std::string& pattern) {
  int32_t width = 0;
  for (char e : pattern) {
    switch (e) {
      case 'n': width += 2 * m_nModuleWidth; break;
      case 'w': width += m_nWideWidth + m_nModuleWidth; break;
      case '1':
      case '0': width += m_nModuleWidth; break;
      default: break;
    }
  }
  return width;
}
