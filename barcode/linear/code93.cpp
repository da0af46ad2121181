/*
 * Turns ASCII data into Code 93 bar patterns by way of symbol values. SymbolValues maps each
 * character to one value, or to a shift and a letter borrowed from the Code 39 full ASCII pairs;
 * CheckValues then derives C and K, and Pattern gives the modules of each value. Values rather
 * than characters are passed along because a shift such as 43 has no character of its own.
 * CCode93Encoder does this only for data its verdict accepts, and takes both bars and width from
 * the result.
 */
#include "barcode/linear/code93.h"

#include "barcode/linear/code39.h"
#include "barcode/linear/code93_tables.h"
#include "barcode/linear/linear_patterns.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"

namespace zt::code93 {

namespace {

// The Code 39 full ASCII shift characters and the Code 93 shift symbols that take their place.
int ShiftValue(char shift) {
  switch (shift) {
    case '$': return 43;
    case '%': return 44;
    case '/': return 45;
    case '+': return 46;
    default: return -1;
  }
}

}  // namespace

// Code 93 numbers its first 43 characters as Code 39 does, so the lookup is shared. "*" gives -1
// here and is carried as a pair.
int CharValue(char c) { return code39::CharValue(c); }

// The character's own value is tried first, so "$" is the single value 39 and not the pair "/D".
// "a" has none and goes through "+A" to 46, 10; "*" goes through "/J" to 45, 19.
std::vector<int> SymbolValues(std::string_view data) {
  std::vector<int> values;
  values.reserve(data.size() * 2);
  for (char c : data) {
    int own = CharValue(c);
    if (own >= 0) {
      values.push_back(own);
      continue;
    }
    // Everything else is the Code 39 full ASCII pair with its shift character made a shift symbol.
    std::string_view pair = code39::FullAsciiPair(static_cast<unsigned char>(c));
    // Pairs of one character belong to the set and were handled above, so what stops here is the
    // empty pair of a byte beyond ASCII.
    if (pair.size() != 2) continue;
    values.push_back(ShiftValue(pair[0]));
    values.push_back(CharValue(pair[1]));
  }
  return values;
}

// Weights count from the last value backwards. For "a", values 46 and 10, C is (10 * 1 + 46 * 2)
// mod 47 = 102 mod 47 = 8, and K is (8 + 10 * 2 + 46 * 3) mod 47 = 166 mod 47 = 25.
CheckPair CheckValues(const std::vector<int>& values) {
  CheckPair p;
  int sum = 0;
  int weight = 1;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    sum += *it * weight;
    // The weights run from 1 to 20 and start again at 1; those of K below go only to 15.
    weight = weight == 20 ? 1 : weight + 1;
  }
  p.c = sum % 47;
  // K covers C too. C stands last with weight 1, so the data starts at weight 2.
  sum = p.c;
  weight = 2;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    sum += *it * weight;
    weight = weight == 15 ? 1 : weight + 1;
  }
  p.k = sum % 47;
  return p;
}

// Check values are taken modulo 47 and may land on a shift, which is why 43 to 46 need a text.
// Start and stop, 47 and 48, give an empty string.
std::string ValueText(int value) {
  switch (value) {
    case 43: return "($)";
    case 44: return "(%)";
    case 45: return "(/)";
    case 46: return "(+)";
    default: break;
  }
  if (value < 0 || value > 42) return {};
  return std::string(1, code39::ValueChar(value));
}

std::string_view Pattern(int value) {
  if (value < 0 || value >= static_cast<int>(kCode93PatternCount)) return {};
  return kCode93Patterns[static_cast<size_t>(value)];
}

namespace {

constexpr EntryLengths kLengths[] = {{1, kMaxData}};

}  // namespace

// C and K belong to the symbol and not to the carried text, so the row has no check character
// function.
constexpr EntryRow kEntryRow{.symbology = kSymCode93,
                         .barcode = "a Code 93 barcode",
                         .unit = "character",
                         .letters = EntryLetters::ascii,
                         .lengths = kLengths,
                         .check = EntryCheck::inSymbol,
                         .takes = "1 to 255",
                         .dataPageKeys = DataPageKeys::code93};

DataVerdict Verdict(std::string_view data) {
  EntryReading reading = ReadEntry(kEntryRow, data);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace zt::code93


// ---------------------------------------------------------------------------------------------------------------

zt::DataVerdict CCode93Encoder::CheckData() { return zt::code93::Verdict(m_strData); }

std::vector<std::string> CCode93Encoder::SymbolPatterns() {
  const zt::DataVerdict verdict = CheckData();
  if (!verdict.ok) return {};
  std::vector<int> values = zt::code93::SymbolValues(verdict.carried);
  // Both check values must be computed before either is appended, or they would count themselves.
  // C goes before K, the order in which K was weighted.
  const auto check = zt::code93::CheckValues(values);
  values.push_back(check.c);
  values.push_back(check.k);
  std::vector<std::string> patterns;
  patterns.reserve(values.size() + 2);
  patterns.emplace_back(zt::code93::Pattern(zt::kCode93StartStop));
  for (int v : values) patterns.emplace_back(zt::code93::Pattern(v));
  // The stop has its own pattern, one module longer than the start for the termination bar. "a"
  // makes six patterns: 5 * 9 + 10 = 55 modules.
  patterns.emplace_back(zt::code93::Pattern(zt::kCode93Stop));
  return patterns;
}

void CCode93Encoder::DrawBars() { DrawPatterns(*this, SymbolPatterns()); }

int32_t CCode93Encoder::GetSymbolWidth() { return PatternsWidth(*this, SymbolPatterns()); }

// Works from the data without asking for a verdict. For "a" the text is "8P", from the values 8
// and 25.
std::string CCode93Encoder::GetCheckDigitText() {
  const auto check = zt::code93::CheckValues(zt::code93::SymbolValues(m_strData));
  return zt::code93::ValueText(check.c) + zt::code93::ValueText(check.k);
}

void CCode93Encoder::DrawPattern(const std::string& pattern) { DrawModulePattern(pattern); }

int32_t CCode93Encoder::GetPatternWidth(const std::string& pattern) { return GetModulePatternWidth(pattern); }

std::string CCode93Encoder::GetStartStopText(int32_t) { return "*"; }
