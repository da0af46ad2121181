/*
 * Validates Codabar data through the shared entry reader and draws the characters that the verdict
 * carries. The entry row holds the rules and the refusal texts, and Verdict turns a reading into
 * carried characters or a reason. Bars and width are both worked out from SymbolPatterns, so they
 * agree with each other. GetText splits the carried characters and stores the start and stop
 * letters that GetStartStopText returns, so before the first GetText that method gives empty
 * strings.
 */
#include "barcode/linear/codabar.h"

#include "barcode/linear/codabar_tables.h"
#include "barcode/linear/linear_patterns.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"
#include "platform/core/text.h"

namespace zt::codabar {

bool IsStartStop(char c) { return c >= 'A' && c <= 'D'; }

bool IsMiddle(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '$' || c == ':' || c == '/' || c == '.' || c == '+';
}

// The view points into the table's string literals, so it stays valid after the call.
std::string_view Pattern(char c) {
  for (const auto& s : kCodabarSymbols)
    if (s.ch == c) return s.pattern;
  return {};
}

namespace {

constexpr EntryLengths kLengths[] = {{1, kMaxMiddle}};

std::string RefuseCodabarLetter(std::string_view data, size_t at) {
  const char c = data[at];
  if (IsStartStop(c))
    return verdict::RefuseLetter(data, at,
                                 "is a start or stop letter, which a Codabar barcode carries only at its ends");
  if (c >= 'a' && c <= 'd')
    return verdict::RefuseLetter(
        data, at, "is not a character a Codabar barcode carries (its start and stop letters are A to D)");
  return verdict::RefuseLetter(data, at, "is not a character a Codabar barcode carries");
}

// n counts the middle characters, not the whole data: "AB" has n 0 and is told that nothing stands
// between its letters. Empty data is tested first because it has no such letters to speak of.
std::string RefuseCodabarLength(std::string_view data, size_t n) {
  if (data.empty())
    return "\"\" has no characters where a Codabar barcode takes at least one between its start and stop letters";
  if (n == 0)
    return verdict::Quoted(data) +
           " has no characters between its start and stop letters where a Codabar barcode takes at least one";
  return verdict::Quoted(data) + " has " + verdict::Count(n, "character") +
         " between its start and stop letters where a Codabar barcode takes at most " + std::to_string(kMaxMiddle);
}

}  // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. The "1 to 253" in takes is written out by hand and has to change together with
// kMaxMiddle.
constexpr EntryRow kEntryRow{.symbology = kSymCodabar,
                         .barcode = "a Codabar barcode",
                         .unit = "character",
                         .letters = EntryLetters::ownSet,
                         .lengths = kLengths,
                         .check = EntryCheck::none,
                         .takes = "1 to 253 between its start and stop letters",
                         .frame = "ABCD",
                         .defaultFrame = 'A',
                         .carries = &IsMiddle,
                         .refuseLetter = &RefuseCodabarLetter,
                         .refuseLength = &RefuseCodabarLength,
                         .dataPageKeys = DataPageKeys::codabar};

DataVerdict Verdict(std::string_view data) {
  EntryReading reading = ReadEntry(kEntryRow, data);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

bool SplitStartStop(std::string_view data, char& start, std::string& middle, char& stop) {
  if (data.empty() || !IsStartStop(data.front()) || !IsStartStop(data.back())) return false;
  start = data.front();
  stop = data.back();
  // A lone "A" is both the first and the last character, so it splits into start 'A', stop 'A' and
  // an empty middle.
  middle = data.size() >= 2 ? std::string(data.substr(1, data.size() - 2)) : std::string();
  return true;
}

}  // namespace zt::codabar

// ---------------------------------------------------------------------------------------------------------------

zt::DataVerdict CCodabarEncoder::CheckData() { return zt::codabar::Verdict(m_strData); }

std::vector<std::string> CCodabarEncoder::SymbolPatterns() {
  const zt::DataVerdict& verdict = VerdictOfData();
  std::vector<std::string> patterns;
  patterns.reserve(verdict.carried.size());
  for (char c : verdict.carried) patterns.emplace_back(zt::codabar::Pattern(c));
  return patterns;
}

void CCodabarEncoder::DrawBars() { DrawPatterns(*this, SymbolPatterns()); }

int32_t CCodabarEncoder::GetSymbolWidth() { return PatternsWidth(*this, SymbolPatterns()); }

std::string CCodabarEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  std::string middle;
  if (!zt::codabar::SplitStartStop(VerdictOfData().carried, m_chStart, middle, m_chStop)) return {};
  // The display data holds the middle alone, so that the start and stop letters can be shown or
  // left off: "123B" is carried as "A123B" and reads "123" with showStartStop 0, "A123B" with 1.
  SetDisplayData(middle);
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

void CCodabarEncoder::DrawPattern(const std::string& pattern) { DrawNarrowWidePattern(pattern); }

int32_t CCodabarEncoder::GetPatternWidth(const std::string& pattern) { return GetNarrowWidePatternWidth(pattern); }

std::string CCodabarEncoder::GetStartStopText(int32_t which) {
  // Any value of which other than 0 means the stop letter. A letter not yet set is 0 and gives an
  // empty string rather than one holding a null character.
  const char c = which == 0 ? m_chStart : m_chStop;
  return c ? std::string(1, c) : std::string();
}
