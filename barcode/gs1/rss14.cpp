/*
 * Turns a 13-digit value into four data characters, a checksum and two finder patterns, and draws
 * them as one row or as two rows with separators between. Setup fixes the variant and the module
 * width; DrawBars then calls Encode, and the variant's draw method reads the patterns Encode left
 * in the members. The draw methods share the origin, the bar height and m_nSpaceNext, the colour
 * of the next element, and change them as they go, so the order of the rows matters.
 */
#include "barcode/gs1/rss14.h"

#include <algorithm>

#include "barcode/gs1/databar_tables.h"

using namespace databar;

namespace {

// An outside character has 2841 values and an inside one 1597, so a pair holds 2841 * 1597 =
// 4537077.
constexpr int64_t kPairDivisor = 4537077;
constexpr int64_t kCharDivisor = 1597;

// The finder alternation of the omnidirectional separators: light finder modules take a state that flips,
// dark ones get a light separator module and restart the state.
void AlternateOverFinder(const CRSS14Encoder::ModuleRow& row, CRSS14Encoder::ModuleRow& sep, int32_t from,
                         int32_t to) {
  int32_t state = 1;
  for (int32_t i = from; i <= to; ++i) {
    if (row[i] == 1) {
      sep[i] = 0;
      state = 1;
    } else {
      sep[i] = state;
      state = 1 - state;
    }
  }
}

void Complement(const CRSS14Encoder::ModuleRow& row, CRSS14Encoder::ModuleRow& sep, int32_t from, int32_t to) {
  for (int32_t i = from; i <= to; ++i) sep[i] = 1 - row[i];
}

}  // namespace

CRSS14Encoder::CRSS14Encoder() = default;

void CRSS14Encoder::Setup(EncoderSetup setup, int32_t variant) {
  // The size overrides read m_nVariant, so it is set before the base set-up runs. The fit comes
  // last because it corrects the module width the base has worked out.
  m_nVariant = variant;
  CBarcodeEncoder::Setup(std::move(setup));
  FitHeightToBox();
}

int32_t CRSS14Encoder::ModulesHigh() const {
  switch (m_nVariant) {
    case kTruncated:
    case kStacked:
      return 13;
    case kStackedOmnidirectional:
      return 69;
    default:
      return 0;
  }
}

// Half a symbol is a guard, an outside character, a finder and an inside character: 2 + 16 + 15 +
// 15 = 48 modules. One row joins two halves; a stacked row is one half with a second guard of 2.
int32_t CRSS14Encoder::SymbolModules() { return m_nVariant == kStacked || m_nVariant == kStackedOmnidirectional ? 50 : 96; }

// Stretched, the module came from the box's width alone; a form whose height is counted in modules would then
// grow out of a wide box (its rows above the box). The module is what fits both ways, in whole dots when the
// drawing snaps to them.
void CRSS14Encoder::FitHeightToBox() {
  m_dModuleFitHigh = 0.0;
  const int32_t high = ModulesHigh();
  if (!m_pParams || !m_pParams->stretchToFit || high == 0) return;
  m_dModuleFitHigh = static_cast<double>(std::max(m_nBarHeight, 0)) / high;
  int32_t module = static_cast<int32_t>(m_dModuleFitHigh);
  if (const int32_t dpi = m_pParams->deviceResolution; dpi > 0) {
    module = 0;
    // Rounding to twips can push a module over the fit, so the search goes down dot by dot. With
    // 126 twips for 13 modules at 600 dpi the fit is 9.69: 4 dots round to 10 twips, too much, and
    // 3 dots give 7.
    for (auto dots = static_cast<int32_t>(m_dModuleFitHigh * dpi / 1440.0); dots > 0 && module == 0; --dots)
      if (const int32_t twips = RoundToInt(dots * (1440.0 / dpi)); twips <= m_dModuleFitHigh) module = twips;
  }
  // A box too low even for the finest module is refused (CheckPrintSize); the module stays drawable meanwhile.
  if (module > 0 && module < m_nModuleWidth) {
    m_nModuleWidth = module;
    m_nWideWidth = static_cast<int32_t>(m_nModuleWidth * m_dRatio);
  }
  // On the printer's dots the module is whole dots that fit both ways.
  if (m_dModuleFitHigh < GetModuleAsked()) PutModuleOnDots(m_dModuleFitHigh, m_dModuleFitHigh);
}

std::string CRSS14Encoder::GetFinderPattern(int32_t number) {
  if (number < 0 || number > 8) return {};
  return kRss14Finders[number];
}

void CRSS14Encoder::CalcOutsideWidths(int64_t value) {
  for (int32_t i = 0; i < 4; ++i) m_nOddWidths[i] = m_nEvenWidths[i] = 0;
  const CharGroup* g = FindGroup(kOutsideGroups, value);
  if (!g) return;
  const int64_t v = value - g->first;
  CalcElementWidths(v / g->divisor, g->oddModules, 4, g->oddWidest, 1, m_nOddWidths);
  CalcElementWidths(v % g->divisor, g->evenModules, 4, g->evenWidest, 0, m_nEvenWidths);
}

void CRSS14Encoder::CalcInsideWidths(int64_t value) {
  for (int32_t i = 0; i < 4; ++i) m_nOddWidths[i] = m_nEvenWidths[i] = 0;
  const CharGroup* g = FindGroup(kInsideGroups, value);
  if (!g) return;
  const int64_t v = value - g->first;
  // The roles are swapped against the outside characters: here the remainder picks the odd widths
  // and the quotient the even ones.
  CalcElementWidths(v % g->divisor, g->oddModules, 4, g->oddWidest, 0, m_nOddWidths);
  CalcElementWidths(v / g->divisor, g->evenModules, 4, g->evenWidest, 1, m_nEvenWidths);
}

void CRSS14Encoder::Encode(int64_t value) {
  const int64_t left = value / kPairDivisor, right = value % kPairDivisor;
  // For 1234567890123 the halves are 272106 and 2015961, which split into 170, 616 and 1262, 547.
  // The width arrays are shared by the four characters, so each pattern below is made before the
  // next call overwrites them.
  m_nCharValues = {left / kCharDivisor, left % kCharDivisor, right / kCharDivisor, right % kCharDivisor};
  CalcOutsideWidths(m_nCharValues[0]);
  m_strChar1 = MakeCharacterPattern(m_nOddWidths, m_nEvenWidths, 4);
  CalcInsideWidths(m_nCharValues[1]);
  m_strChar2 = MakeCharacterPattern(m_nOddWidths, m_nEvenWidths, 4);
  CalcOutsideWidths(m_nCharValues[2]);
  m_strChar3 = MakeCharacterPattern(m_nOddWidths, m_nEvenWidths, 4);
  CalcInsideWidths(m_nCharValues[3]);
  m_strChar4 = MakeCharacterPattern(m_nOddWidths, m_nEvenWidths, 4);
  m_nChecksum = CalcChecksum();
  SetFinderPatterns();
}

const std::string& CRSS14Encoder::GetCharacterPattern(int32_t index) const {
  static const std::string none;
  switch (index) {
    case 1: return m_strChar1;
    case 2: return m_strChar2;
    case 3: return m_strChar3;
    case 4: return m_strChar4;
    default: return none;
  }
}

// Weighs the patterns as Encode stores them, before RowPatterns reverses some for drawing. The
// result is 0 to 78.
int32_t CRSS14Encoder::CalcChecksum() const {
  const std::string* chars[4] = {&m_strChar1, &m_strChar2, &m_strChar3, &m_strChar4};
  int32_t sum = 0;
  for (int32_t c = 0; c < 4; ++c)
    for (size_t j = 0; j < chars[c]->size() && j < 8; ++j) sum += ((*chars[c])[j] - '0') * kRss14Weights[c][j];
  return sum % 79;
}

void CRSS14Encoder::SetFinderPatterns() {
  // Nine finders a side give 81 pairs for 79 checksums, so 8 (pair 0, 8) and 72 (pair 8, 0) are
  // skipped. Checksum 61 becomes 62, finders 6 and 8. Checksum 71 becomes 72 and then 73, which
  // needs the test for 8 to come first.
  int32_t c = m_nChecksum;
  if (c >= 8) ++c;
  if (c >= 72) ++c;
  m_strLeftFinder = GetFinderPattern(c / 9);
  m_strRightFinder = GetFinderPattern(c % 9);
}

std::vector<std::string> CRSS14Encoder::RowPatterns(int32_t row) const {
  const std::string top[] = {"11", m_strChar1, m_strLeftFinder, Reversed(m_strChar2)};
  const std::string bottom[] = {m_strChar4, Reversed(m_strRightFinder), Reversed(m_strChar3), "11"};
  if (m_nVariant == kStacked || m_nVariant == kStackedOmnidirectional) {
    if (row == 0) return {top[0], top[1], top[2], top[3], "11"};
    return {"11", bottom[0], bottom[1], bottom[2], bottom[3]};
  }
  return {top[0], top[1], top[2], top[3], bottom[0], bottom[1], bottom[2], bottom[3]};
}

// Every row of the family is as wide whatever it carries (96 modules, 50 stacked): the width needs no encoding.
int32_t CRSS14Encoder::GetSymbolWidth() { return SymbolModules() * m_nModuleWidth; }

int32_t CRSS14Encoder::GetBarHeight() {
  switch (m_nVariant) {
    case kTruncated:
    case kStacked:
      return 13 * m_nModuleWidth;
    case kStackedOmnidirectional:
      return 69 * m_nModuleWidth;
    default:
      return m_nBarHeight;
  }
}

void CRSS14Encoder::DrawRow(const std::vector<std::string>& patterns) {
  for (const std::string& p : patterns) DrawPattern(p);
}

void CRSS14Encoder::DrawModuleRow(const ModuleRow& row) {
  for (int32_t v : row) DrawElement(m_nModuleWidth, v == 1);
}

void CRSS14Encoder::FillModules() {
  ModuleRow* rows[2] = {&m_nTopRow, &m_nBottomRow};
  // Set once for both rows: the top row has 2 + 8 + 5 + 8 + 2 = 25 elements, an odd number, so it
  // starts with a space and the bottom row with a bar.
  m_nSpaceNext = 1;
  for (int32_t r = 0; r < 2; ++r) {
    rows[r]->fill(0);
    size_t at = 0;
    for (const std::string& p : RowPatterns(r))
      for (char c : p) {
        for (int32_t k = 0; k < c - '0' && at < 50; ++k) (*rows[r])[at++] = m_nSpaceNext == 1 ? 0 : 1;
        m_nSpaceNext = 1 - m_nSpaceNext;
      }
  }
  m_nSpaceNext = 1;
}

CRSS14Encoder::ModuleRow CRSS14Encoder::MakeStackedSeparator() const {
  ModuleRow sep{};
  // Where the rows agree the separator takes the opposite colour; where they differ it flips its
  // own previous module. Modules 1 to 3 only carry that alternation into module 4 and are cleared
  // afterwards.
  for (int32_t i = 1; i <= 45; ++i) {
    if (m_nTopRow[i] == 0 && m_nBottomRow[i] == 0)
      sep[i] = 1;
    else if (m_nTopRow[i] == 1 && m_nBottomRow[i] == 1)
      sep[i] = 0;
    else
      sep[i] = 1 - sep[i - 1];
  }
  for (int32_t i = 0; i < 4; ++i) sep[i] = sep[46 + i] = 0;
  return sep;
}

CRSS14Encoder::ModuleRow CRSS14Encoder::MakeTopSeparator() const {
  ModuleRow sep{};
  Complement(m_nTopRow, sep, 4, 17);
  // The finder starts at module 2 + 16 = 18. Its two narrow end modules, 31 and 32, are
  // complemented like the characters.
  AlternateOverFinder(m_nTopRow, sep, 18, 30);
  Complement(m_nTopRow, sep, 31, 45);
  return sep;
}

CRSS14Encoder::ModuleRow CRSS14Encoder::MakeMiddleSeparator() {
  ModuleRow sep{};
  for (int32_t i = 4; i <= 45; ++i) sep[i] = (i - 4) % 2;
  return sep;
}

CRSS14Encoder::ModuleRow CRSS14Encoder::MakeBottomSeparator() const {
  ModuleRow sep{};
  Complement(m_nBottomRow, sep, 4, 18);
  // The reversed finder 3 (nine dark, one light, three dark) gets its own separator shape.
  bool finder3 = true;
  // Reversed, the finder fills 17 to 31 with its two narrow modules first, so the alternation
  // starts at 19. In finder 3 the light module is 28, but the separator's single dark one is 29.
  for (int32_t i = 19; i <= 31; ++i) finder3 = finder3 && m_nBottomRow[i] == (i == 28 ? 0 : 1);
  if (finder3) {
    for (int32_t i = 19; i <= 31; ++i) sep[i] = i == 29 ? 1 : 0;
  } else {
    AlternateOverFinder(m_nBottomRow, sep, 19, 31);
  }
  Complement(m_nBottomRow, sep, 32, 45);
  return sep;
}

void CRSS14Encoder::SetTextArea(int32_t barsBottom, int32_t barsTop) {
  if (!m_pParams || m_pParams->showText != 1 || m_pParams->textPlacement != textPlacementTop) return;
  // Heights grow upwards here, so top takes the lower edge. The offset is in inches: 0.05 adds 72
  // twips.
  m_rcSymbol.top = barsBottom;
  m_rcSymbol.bottom = static_cast<int32_t>(static_cast<double>(barsTop) + m_pParams->textHeight +
                                           m_pParams->verticalTextOffset * 1440.0);
}

void CRSS14Encoder::DrawOmnidirectional() { DrawRow(RowPatterns(0)); }

void CRSS14Encoder::DrawTruncated() {
  m_nBarHeight = 13 * m_nModuleWidth;
  SetTextArea(m_nOriginY, m_nOriginY + 13 * m_nModuleWidth);
  DrawRow(RowPatterns(0));
}

// From the origin upwards: bottom row 7 modules, separator 1, top row 5, 13 in all.
void CRSS14Encoder::DrawStacked() {
  const int32_t x = m_nOriginX, y = m_nOriginY, X = m_nModuleWidth;
  FillModules();
  const ModuleRow separator = MakeStackedSeparator();
  SetTextArea(y + 8 * X, y + 13 * X);
  m_nSpaceNext = 1;
  m_nOriginY = y + 8 * X;
  m_nBarHeight = 5 * X;
  DrawRow(RowPatterns(0));
  // Drawing moved the origin to the right, so it is put back for each row. m_nSpaceNext is not
  // reset, because the bottom row must start with a bar.
  m_nOriginX = x;
  m_nOriginY = y + 7 * X;
  m_nBarHeight = X;
  DrawModuleRow(separator);
  m_nOriginX = x;
  m_nOriginY = y;
  m_nBarHeight = 7 * X;
  DrawRow(RowPatterns(1));
}

void CRSS14Encoder::DrawStackedOmnidirectional() {
  const int32_t x = m_nOriginX, y = m_nOriginY, X = m_nModuleWidth;
  FillModules();
  const ModuleRow separators[3] = {MakeTopSeparator(), MakeMiddleSeparator(), MakeBottomSeparator()};
  m_nSpaceNext = 1;
  m_nOriginY = y + 36 * X;
  m_nBarHeight = 33 * X;
  DrawRow(RowPatterns(0));
  m_nBarHeight = X;
  for (int32_t i = 0; i < 3; ++i) {
    m_nOriginX = x;
    // The separators lie at 35, 34 and 33 modules, between the bottom row (0 to 33) and the top
    // row (36 to 69).
    m_nOriginY = y + (35 - i) * X;
    DrawModuleRow(separators[i]);
  }
  m_nOriginX = x;
  m_nOriginY = y;
  m_nBarHeight = 33 * X;
  DrawRow(RowPatterns(1));
}

void CRSS14Encoder::DrawBars() {
  Encode(SymbolValue());
  switch (m_nVariant) {
    case kTruncated:
      DrawTruncated();
      break;
    case kStacked:
      DrawStacked();
      break;
    case kStackedOmnidirectional:
      DrawStackedOmnidirectional();
      break;
    default:
      DrawOmnidirectional();
      break;
  }
}
