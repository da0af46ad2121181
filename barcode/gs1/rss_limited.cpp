/*
 * Draws a value as one row of bars by splitting it into two characters in base 2013571, turning
 * each into a 14-element width pattern, and weighting all 28 widths into a checksum modulo 89 that
 * picks the pattern between them. Both the width query and the drawing encode SymbolValue()
 * afresh, so neither needs the other to have run first.
 */
#include "barcode/gs1/rss_limited.h"

#include "barcode/gs1/databar_tables.h"

using namespace databar;

namespace {
constexpr int64_t kCharDivisor = 2013571;
}

std::string CRSS14LimitedEncoder::GetCheckPattern(int32_t checksum) {
  if (checksum < 0 || checksum > 88) return {};
  return kLimitedCheckChars[checksum];
}

void CRSS14LimitedEncoder::CalcCharacterWidths(int64_t value, int32_t parity) {
  int32_t* widths = parity == 1 ? m_nOddWidths : m_nEvenWidths;
  // Clearing comes before the lookup, so a value in no group leaves zeros instead of the previous
  // character's widths.
  for (int32_t i = 0; i < 7; ++i) widths[i] = 0;
  const CharGroup* g = FindGroup(kLimitedGroups, value);
  if (!g) return;
  const int64_t v = value - g->first;
  if (parity == 1)
    CalcElementWidths(v / g->divisor, g->oddModules, 7, g->oddWidest, 1, widths);
  else
    CalcElementWidths(v % g->divisor, g->evenModules, 7, g->evenWidest, 0, widths);
}

int32_t CRSS14LimitedEncoder::CalcChecksum() const {
  const std::string* chars[2] = {&m_strLeftChar, &m_strRightChar};
  int32_t sum = 0;
  for (int32_t c = 0; c < 2; ++c)
    for (size_t j = 0; j < chars[c]->size() && j < 14; ++j) sum += ((*chars[c])[j] - '0') * kLimitedWeights[c][j];
  return sum % 89;
}

void CRSS14LimitedEncoder::Encode(int64_t value) {
  // 1234567890123 gives 613123 on the left and 1197890 on the right.
  const int64_t values[2] = {value / kCharDivisor, value % kCharDivisor};
  std::string* patterns[2] = {&m_strLeftChar, &m_strRightChar};
  for (int32_t c = 0; c < 2; ++c) {
    CalcCharacterWidths(values[c], 1);
    CalcCharacterWidths(values[c], 0);
    *patterns[c] = MakeCharacterPattern(m_nOddWidths, m_nEvenWidths, 7);
  }
  // The checksum reads the two patterns just stored, so it must follow the loop.
  m_nChecksum = CalcChecksum();
  m_strCheckChar = GetCheckPattern(m_nChecksum);
}

std::string CRSS14LimitedEncoder::Patterns() const { return "11" + m_strLeftChar + m_strCheckChar + m_strRightChar + "11"; }

int32_t CRSS14LimitedEncoder::GetSymbolWidth() {
  Encode(SymbolValue());
  return GetPatternWidth(Patterns());
}

void CRSS14LimitedEncoder::DrawBars() {
  Encode(SymbolValue());
  DrawPattern("11");
  DrawPattern(m_strLeftChar);
  DrawPattern(m_strCheckChar);
  DrawPattern(m_strRightChar);
  DrawPattern("11");
}
