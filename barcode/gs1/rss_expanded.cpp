#include "barcode/gs1/rss_expanded.h"

#include <array>
#include <string_view>

#include "barcode/gs1/databar_tables.h"
#include "barcode/gs1/gs1_element_check.h"
#include "barcode/symbology_table.h"

using namespace databar;

namespace {
const char kTooManyCharacters[] = "There are too many characters in the data to be encoded.";

// The index of a finder form "A1" to "F2" in kExpandedFinders (A1 to F1, then A2 to F2); -1 for any other text.
int32_t FinderIndex(std::string_view name) {
  if (name.size() != 2 || name[0] < 'A' || name[0] > 'F' || (name[1] != '1' && name[1] != '2')) return -1;
  return (name[1] - '1') * 6 + (name[0] - 'A');
}

// The row of kExpandedWeights of a data character beside a finder form, on its left or right ("A1R", "A2L",
// "A2R", ... "F2R"); -1 where no character stands.
int32_t WeightRow(std::string_view finder, bool right) {
  if (FinderIndex(finder) < 0) return -1;
  const int32_t row = 4 * (finder[0] - 'A') + 2 * (finder[1] - '1') + (right ? 1 : 0) - 1;
  return row >= 0 && row < static_cast<int32_t>(kExpandedWeights.size()) ? row : -1;
}

}  // namespace

namespace {

// The odd and even element widths of every character value 0..4191, worked out once from the character groups
// (a symbol asks for some twenty of them).
// Packed four bits a width (none exceeds 9), so that the table stays in a near cache between symbols.
struct CharacterWidths {
  uint32_t packed;
  int32_t Odd(int32_t i) const { return static_cast<int32_t>((packed >> (4 * i)) & 0xF); }
  int32_t Even(int32_t i) const { return static_cast<int32_t>((packed >> (16 + 4 * i)) & 0xF); }
};
constexpr int32_t kCharacterValues = 4192;

const std::array<CharacterWidths, kCharacterValues>& AllCharacterWidths() {
  static const std::array<CharacterWidths, kCharacterValues> table = [] {
    std::array<CharacterWidths, kCharacterValues> t{};
    for (int32_t value = 0; value < kCharacterValues; ++value) {
      const CharGroup* g = FindGroup(kExpandedGroups, value);
      if (!g) continue;
      const int64_t v = value - g->first;
      int32_t odd[4] = {}, even[4] = {};
      CalcElementWidths(v / g->divisor, g->oddModules, 4, g->oddWidest, 0, odd);
      CalcElementWidths(v % g->divisor, g->evenModules, 4, g->evenWidest, 1, even);
      for (int32_t i = 0; i < 4; ++i)
        t[value].packed |= static_cast<uint32_t>(odd[i] & 0xF) << (4 * i) | static_cast<uint32_t>(even[i] & 0xF)
                                                                                << (16 + 4 * i);
    }
    return t;
  }();
  return table;
}

}  // namespace

void CRSS14ExpandedEncoder::GetCharacterWidths(int64_t value, int32_t odd, int32_t* widths) {
  for (int32_t i = 0; i < 4; ++i) widths[i] = 0;
  if (value < 0 || value >= kCharacterValues) return;
  const CharacterWidths& w = AllCharacterWidths()[value];
  for (int32_t i = 0; i < 4; ++i) widths[i] = odd == 1 ? w.Odd(i) : w.Even(i);
}

const int32_t* CRSS14ExpandedEncoder::GetChecksumWeights(const std::string& name) {
  if (name.size() != 3 || (name[2] != 'L' && name[2] != 'R')) return nullptr;
  const int32_t row = WeightRow(std::string_view(name).substr(0, 2), name[2] == 'R');
  return row < 0 ? nullptr : kExpandedWeights[row].data();
}

const char* CRSS14ExpandedEncoder::GetFinderWidths(const std::string& name) {
  const int32_t index = FinderIndex(name);
  return index < 0 ? nullptr : kExpandedFinders[index].widths;
}

int32_t CRSS14ExpandedEncoder::GetFinderCount(int32_t symbolChars) {
  if (symbolChars < 4 || symbolChars > 22) return 0;
  return (symbolChars + 1) / 2;
}

int32_t CRSS14ExpandedEncoder::GetFinderSequenceRow(int32_t symbolChars) {
  const int32_t count = GetFinderCount(symbolChars);
  return count == 0 ? 0 : count - 2;
}

namespace {

constexpr std::array<bool, 256> kValidDataChars = [] {
  std::array<bool, 256> v{};
  for (unsigned char d = '0'; d <= '9'; ++d) v[d] = true;
  for (unsigned char l = 'A'; l <= 'Z'; ++l) v[l] = v[l + ('a' - 'A')] = true;
  for (const char* p = " !\"%&'()*+,-./:;<=>?_"; *p; ++p) v[static_cast<unsigned char>(*p)] = true;
  return v;
}();

}  // namespace

bool CRSS14ExpandedEncoder::IsValidDataChar(char c) { return kValidDataChars[static_cast<unsigned char>(c)]; }

std::string CRSS14ExpandedEncoder::EncodeData(const std::string& data, int32_t linkage) {
  m_symbolPattern.reset();
  m_nPatternModules = 0;
  m_nLinkage = linkage;
  m_strMessage.clear();
  // Checked data passes the filter whole: it is copied only when the filter or the length cuts it.
  bool whole = data.size() <= kMaxInput;
  for (size_t i = 0; whole && i < data.size(); ++i) whole = IsValidDataChar(data[i]) || data[i] == '{' || data[i] == '}';
  std::string cut;
  if (!whole) {
    cut = FilterInputData(data);
    if (cut.size() > kMaxInput) cut.resize(kMaxInput);
  }
  m_strText = EncodeByMethod(whole ? data : cut);
  if (!m_strMessage.empty()) return {};
  if (m_nSymbolChars > kMaxDataChars) {
    m_strText.clear();
    m_strMessage = kTooManyCharacters;
    return {};
  }

  // The element widths of this encoding's characters: scratch that every encoding writes before it reads them,
  // so an encoder is made without clearing them.
  int32_t oddWidths[kMaxDataChars][4];
  int32_t evenWidths[kMaxDataChars][4];
  const auto& widths = AllCharacterWidths();
  for (int32_t k = 0; k < m_nDataChars; ++k) {
    // A character value has 12 bits: always inside the table.
    const CharacterWidths& w = widths[static_cast<size_t>(m_nCharValues[k])];
    for (int32_t i = 0; i < 4; ++i) {
      oddWidths[k][i] = w.Odd(i);
      evenWidths[k][i] = w.Even(i);
    }
  }

  const auto& sequence = kExpandedFinderSequences[GetFinderSequenceRow(m_nSymbolChars)];
  int64_t sum = 0;
  int32_t f = 0;
  for (int32_t k = 0; k < m_nDataChars; ++k) {
    // Even characters stand right of their finder, odd ones left of the next.
    if (k % 2 == 1) ++f;
    const int32_t row = WeightRow(sequence[f], k % 2 == 0);
    if (row < 0) {
      m_strText.clear();
      m_strMessage = kTooManyCharacters;
      return {};
    }
    const auto& w = kExpandedWeights[row];
    for (int32_t i = 0; i < 4; ++i) sum += oddWidths[k][i] * w[2 * i] + evenWidths[k][i] * w[2 * i + 1];
  }
  m_nCheckValue = static_cast<int32_t>(211 * (m_nSymbolChars - 4) + sum % 211);
  GetCharacterWidths(m_nCheckValue, 1, m_nCheckOddWidths);
  GetCharacterWidths(m_nCheckValue, 0, m_nCheckEvenWidths);

  // Written into a buffer of the longest pattern, then made a text once; its modules are counted on the way, so
  // that the symbol's width needs no second pass over it.
  char pattern[4 + 8 * (kMaxDataChars + 1) + 5 * 12];
  size_t n = 0;
  int32_t modules = 0;
  auto put = [&](char widthDigit) {
    pattern[n++] = widthDigit;
    modules += widthDigit - '0';
  };
  auto width = [&](int32_t w) { put(static_cast<char>('0' + w)); };
  put('1');
  put('1');
  for (int32_t i = 0; i < 4; ++i) {
    width(m_nCheckOddWidths[i]);
    width(m_nCheckEvenWidths[i]);
  }
  const int32_t finders = GetFinderCount(m_nSymbolChars);
  for (int32_t i = 0; i < finders; ++i) {
    const char* finder = kExpandedFinders[FinderIndex(sequence[i])].widths;
    for (int32_t e = 0; e < 5; ++e) put(finder[e]);
    const int32_t right = 2 * i, left = 2 * i + 1;
    if (right < m_nDataChars)
      for (int32_t e = 3; e >= 0; --e) {
        width(evenWidths[right][e]);
        width(oddWidths[right][e]);
      }
    if (left < m_nDataChars)
      for (int32_t e = 0; e < 4; ++e) {
        width(oddWidths[left][e]);
        width(evenWidths[left][e]);
      }
  }
  put('1');
  put('1');
  m_nPatternModules = modules;
  return std::string(pattern, n);
}

const std::string& CRSS14ExpandedEncoder::SymbolPattern(const SymbolSource& source) {
  if (!m_symbolPattern || m_symbolPatternDataChanges != DataChanges() || m_symbolPatternOf != source.of) {
    std::string pattern = EncodeData(source.text, 0);
    m_symbolPattern = std::move(pattern);
    m_symbolPatternModules = m_nPatternModules;
    m_symbolPatternDataChanges = DataChanges();
    m_symbolPatternOf = source.of;
  }
  return *m_symbolPattern;
}

int32_t CRSS14ExpandedEncoder::SymbolPatternModules(const SymbolSource& source) {
  SymbolPattern(source);
  return m_symbolPatternModules;
}

namespace databar {

namespace {

constexpr zt::EntryLengths kExpandedLengths[] = {{1, static_cast<int32_t>(CRSS14ExpandedEncoder::kMaxInput)}};

}  // namespace

constexpr zt::EntryRow kExpandedEntryRow{.symbology = zt::kSymDataBarExpanded,
                                     .barcode = "a GS1 DataBar Expanded barcode",
                                     .unit = "character",
                                     .letters = zt::EntryLetters::ascii,
                                     .lengths = kExpandedLengths,
                                     .check = zt::EntryCheck::inSymbol,
                                     .takes = "GS1 element strings",
                                     .elementStrings = true, .gs1Rows = true};

}  // namespace databar

const zt::DataVerdict& CRSS14ExpandedEncoder::Verdict() {
  if (!m_verdict || m_verdictDataChanges != DataChanges()) {
    zt::EntryReading reading = zt::ReadEntry(kExpandedEntryRow, m_units);
    if (reading.outcome == zt::EntryReading::Outcome::refused) {
      m_verdict = zt::DataVerdict::Refuses(std::move(reading.why));
    } else {
      // The text judged is the one the verdict then carries.
      const zt::gs1_128::FitJudge fits = [this](const std::string& text) {
        return !SymbolPattern({text, TextOf::carried}).empty();
      };
      zt::gs1_128::ElementCheck check = zt::gs1_128::CheckElementUnits(
          m_units, zt::gs1_128::Gs1Symbol::dataBarExpanded, &fits, zt::gs1_128::Gives::text);
      m_verdict =
          check.ok ? zt::DataVerdict::Carries(std::move(check.text)) : zt::DataVerdict::Refuses(check.refusal.why);
    }
    m_verdictDataChanges = DataChanges();
  }
  return *m_verdict;
}

zt::DataVerdict CRSS14ExpandedEncoder::CheckData() { return Verdict(); }

CRSS14ExpandedEncoder::SymbolSource CRSS14ExpandedEncoder::SymbolText() {
  const zt::DataVerdict& verdict = Verdict();
  if (verdict.ok) return {verdict.carried, TextOf::carried};
  return {m_strWorkingData, TextOf::given};
}

int32_t CRSS14ExpandedEncoder::SymbolModules() { return SymbolPatternModules(SymbolText()); }

int32_t CRSS14ExpandedEncoder::GetSymbolWidth() { return SymbolPatternModules(SymbolText()) * m_nModuleWidth; }

void CRSS14ExpandedEncoder::DrawBars() {
  // Drawn from a copy: drawing may ask the encoder again.
  const std::string pattern = SymbolPattern(SymbolText());
  DrawPattern(pattern);
}

std::string CRSS14ExpandedEncoder::GetText(int32_t, int32_t) {
  // The common drawing asks for the text before it draws the bars: the text of the symbol's one encoding.
  if (const SymbolSource source = SymbolText(); !source.text.empty()) SymbolPattern(source);
  return m_strText;
}
