#include "barcode/gs1/rss_expanded.h"

#include <cstring>

#include "barcode/gs1/databar_tables.h"
#include "barcode/gs1/gs1_element_check.h"

using namespace databar;

namespace {
const char kTooManyCharacters[] = "There are too many characters in the data to be encoded.";
const char kDefaultData[] = "(01)0000000000000";
}  // namespace

CRSS14ExpandedEncoder::CRSS14ExpandedEncoder() { m_strDefaultData = kDefaultData; }

void CRSS14ExpandedEncoder::GetCharacterWidths(int64_t value, int32_t odd, int32_t* widths) {
  for (int32_t i = 0; i < 4; ++i) widths[i] = 0;
  const CharGroup* g = FindGroup(kExpandedGroups, value);
  if (!g) return;
  const int64_t v = value - g->first;
  if (odd == 1)
    CalcElementWidths(v / g->divisor, g->oddModules, 4, g->oddWidest, 0, widths);
  else
    CalcElementWidths(v % g->divisor, g->evenModules, 4, g->evenWidest, 1, widths);
}

const int32_t* CRSS14ExpandedEncoder::GetChecksumWeights(const std::string& name) {
  for (size_t i = 0; i < kExpandedWeightNames.size(); ++i)
    if (name == kExpandedWeightNames[i]) return kExpandedWeights[i].data();
  return nullptr;
}

const char* CRSS14ExpandedEncoder::GetFinderWidths(const std::string& name) {
  for (const NamedPattern& f : kExpandedFinders)
    if (name == f.name) return f.widths;
  return nullptr;
}

int32_t CRSS14ExpandedEncoder::GetFinderCount(int32_t symbolChars) {
  if (symbolChars < 4 || symbolChars > 22) return 0;
  return (symbolChars + 1) / 2;
}

int32_t CRSS14ExpandedEncoder::GetFinderSequenceRow(int32_t symbolChars) {
  const int32_t count = GetFinderCount(symbolChars);
  return count == 0 ? 0 : count - 2;
}

bool CRSS14ExpandedEncoder::IsValidDataChar(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c != '\0' && std::strchr(" !\"%&'()*+,-./:;<=>?_", c) != nullptr;
}

std::string CRSS14ExpandedEncoder::EncodeData(std::string data, int32_t linkage) {
  m_nLinkage = linkage;
  m_strMessage.clear();
  std::string text = FilterInputData(data);
  if (text.size() > kMaxInput) text.resize(kMaxInput);
  m_strText = EncodeByMethod(text);
  if (!m_strMessage.empty()) return {};
  if (m_nSymbolChars > kMaxDataChars) {
    m_strText.clear();
    m_strMessage = kTooManyCharacters;
    return {};
  }

  for (int32_t k = 0; k < m_nDataChars; ++k) {
    GetCharacterWidths(m_nCharValues[k], 1, m_nOddWidths[k]);
    GetCharacterWidths(m_nCharValues[k], 0, m_nEvenWidths[k]);
  }

  const auto& sequence = kExpandedFinderSequences[GetFinderSequenceRow(m_nSymbolChars)];
  int64_t sum = 0;
  int32_t f = 0;
  for (int32_t k = 0; k < m_nDataChars; ++k) {
    std::string name;
    if (k % 2 == 1) {
      ++f;
      name = std::string(sequence[f]) + "L";
    } else {
      name = std::string(sequence[f]) + "R";
    }
    const int32_t* w = GetChecksumWeights(name);
    if (!w) {
      m_strText.clear();
      m_strMessage = kTooManyCharacters;
      return {};
    }
    for (int32_t i = 0; i < 4; ++i) sum += m_nOddWidths[k][i] * w[2 * i] + m_nEvenWidths[k][i] * w[2 * i + 1];
  }
  m_nCheckValue = static_cast<int32_t>(211 * (m_nSymbolChars - 4) + sum % 211);
  GetCharacterWidths(m_nCheckValue, 1, m_nCheckOddWidths);
  GetCharacterWidths(m_nCheckValue, 0, m_nCheckEvenWidths);

  auto digit = [](int32_t w) { return static_cast<char>('0' + w); };
  std::string pattern = "11";
  for (int32_t i = 0; i < 4; ++i) {
    pattern += digit(m_nCheckOddWidths[i]);
    pattern += digit(m_nCheckEvenWidths[i]);
  }
  const int32_t finders = GetFinderCount(m_nSymbolChars);
  for (int32_t i = 0; i < finders; ++i) {
    pattern += GetFinderWidths(sequence[i]);
    const int32_t right = 2 * i, left = 2 * i + 1;
    if (right < m_nDataChars)
      for (int32_t e = 3; e >= 0; --e) {
        pattern += digit(m_nEvenWidths[right][e]);
        pattern += digit(m_nOddWidths[right][e]);
      }
    if (left < m_nDataChars)
      for (int32_t e = 0; e < 4; ++e) {
        pattern += digit(m_nOddWidths[left][e]);
        pattern += digit(m_nEvenWidths[left][e]);
      }
  }
  pattern += "11";
  return pattern;
}

const zt::DataVerdict& CRSS14ExpandedEncoder::Verdict() {
  if (!m_verdict || m_verdictData != m_strWorkingData) {
    const zt::gs1_128::ElementCheck check =
        zt::gs1_128::CheckElementStrings(m_strWorkingData, {}, zt::gs1_128::Gs1Symbol::dataBarExpanded);
    m_verdict = check.ok ? zt::DataVerdict::Carries(check.text) : zt::DataVerdict::Refuses(check.refusal.why);
    m_verdictData = m_strWorkingData;
  }
  return *m_verdict;
}

zt::DataVerdict CRSS14ExpandedEncoder::CheckData() { return Verdict(); }

const std::string& CRSS14ExpandedEncoder::SymbolText() {
  const zt::DataVerdict& verdict = Verdict();
  return verdict.ok ? verdict.carried : m_strWorkingData;
}

int32_t CRSS14ExpandedEncoder::SymbolModules() { return PatternModules(EncodeData(SymbolText(), 0)); }

int32_t CRSS14ExpandedEncoder::GetSymbolWidth() { return GetPatternWidth(EncodeData(SymbolText(), 0)); }

void CRSS14ExpandedEncoder::DrawBars() { DrawPattern(EncodeData(SymbolText(), 0)); }

std::string CRSS14ExpandedEncoder::GetText(int32_t, int32_t) {
  // The common drawing asks for the text before it draws the bars, so the data is encoded here too.
  if (!SymbolText().empty()) EncodeData(SymbolText(), 0);
  return m_strText;
}

std::string CRSS14ExpandedEncoder::ValidateData(std::string& data, int32_t strict) {
  const zt::gs1_128::ElementCheck check =
      zt::gs1_128::CheckElementStrings(data, {}, zt::gs1_128::Gs1Symbol::dataBarExpanded);
  if (strict == 1) {
    if (check.ok) return m_strDefaultData;
    throw CBarcodeException(zt::gs1_128::StrictValidationCode(check.refusal));
  }
  return check.ok ? check.text : data;
}
