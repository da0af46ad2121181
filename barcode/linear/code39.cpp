/*
 * Turns data into Code 39 bar patterns, either directly or through the one- or two-character pairs
 * of full ASCII. Each encoder's CheckData reads its data against an entry row, and SymbolPatterns
 * builds a pattern list only when that verdict is good. Drawing and width both take their patterns
 * from SymbolPatterns. The plain encoder works on m_strData; the full ASCII one checks and draws
 * m_strWorkingData and expands it at each use, so the text shown can keep the characters as given.
 */
#include "barcode/linear/code39.h"

#include <array>

#include "barcode/control_chars.h"
#include "barcode/linear/code39_tables.h"
#include "barcode/linear/linear_patterns.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"
#include "platform/core/text.h"

namespace zt::code39 {

namespace {

// The result points into the shared table, so nobody frees it, and it is null for a character
// without an entry. "*" does have an entry, with value -1.
const Code39Symbol* Find(char c) {
  for (const auto& s : kCode39Symbols)
    if (s.ch == c) return &s;
  return nullptr;
}

// The full ASCII table of ISO/IEC 16388, indexed by byte.
std::array<std::string, 128> BuildPairs() {
  std::array<std::string, 128> t;
  auto pair = [](char shift, char letter) { return std::string{shift, letter}; };
  t[0] = "%U";
  // Control codes 1 to 26 become "$A" to "$Z": tab is 9, 'A' + 8 is 'I', so its pair is "$I".
  for (int b = 1; b <= 26; ++b) t[b] = pair('$', static_cast<char>('A' + b - 1));
  // The "%" pairs are handed out in several runs, each starting at the letter after the previous
  // one: A to E here, then F to J, K to O and P to T below.
  for (int b = 27; b <= 31; ++b) t[b] = pair('%', static_cast<char>('A' + b - 27));
  t[' '] = " ";
  // This run also covers "$", "%" and "+", which are set characters with bars of their own. As
  // data they become "/D", "/E" and "/K", so a single one cannot be taken for the first half of a
  // pair.
  for (int b = '!'; b <= ','; ++b) t[b] = pair('/', static_cast<char>('A' + b - '!'));
  t['-'] = "-";
  t['.'] = ".";
  t['/'] = "/O";
  for (int b = '0'; b <= '9'; ++b) t[b] = std::string(1, static_cast<char>(b));
  t[':'] = "/Z";
  for (int b = ';'; b <= '?'; ++b) t[b] = pair('%', static_cast<char>('F' + b - ';'));
  t['@'] = "%V";
  for (int b = 'A'; b <= 'Z'; ++b) t[b] = std::string(1, static_cast<char>(b));
  for (int b = '['; b <= '_'; ++b) t[b] = pair('%', static_cast<char>('K' + b - '['));
  t['`'] = "%W";
  for (int b = 'a'; b <= 'z'; ++b) t[b] = pair('+', static_cast<char>('A' + b - 'a'));
  // The last run ends with DEL: 127 is four past '{' (123), which gives "%T".
  for (int b = '{'; b <= 127; ++b) t[b] = pair('%', static_cast<char>('P' + b - '{'));
  return t;
}

}  // namespace

// A result of -1 covers two cases: no table entry, and "*", whose entry holds -1. Testing for >= 0
// therefore means "may stand as data".
int CharValue(char c) {
  const Code39Symbol* s = Find(c);
  return s ? s->value : -1;
}

char ValueChar(int value) {
  for (const auto& s : kCode39Symbols)
    if (s.value == value) return s.ch;
  return 0;
}

// Unlike CharValue, this does answer for "*", because the start and stop are drawn from the same
// table. The view refers to the table's own string.
std::string_view Pattern(char c) {
  const Code39Symbol* s = Find(c);
  return s ? std::string_view(s->pattern) : std::string_view();
}

// "CODE39" gives 12 + 24 + 13 + 14 + 3 + 9 = 75, and 75 mod 43 = 32, which is "W". Empty data
// gives 0.
int CheckValue(std::string_view data) {
  int sum = 0;
  for (char c : data) {
    int v = CharValue(c);
    // Without this test, each character outside the set would take 1 off the sum through its -1.
    if (v >= 0) sum += v;
  }
  return sum % 43;
}

namespace {

constexpr EntryLengths kLengths[] = {{1, kMaxData}};

// Picks the wording for a letter that the row's carries test turned down. Lower case and "*" get
// their own reasons; the last line serves for the rest.
std::string RefuseCode39Letter(std::string_view data, size_t at) {
  const char c = data[at];
  if (c >= 'a' && c <= 'z')
    return verdict::RefuseLetter(
        data, at, "is a lower-case letter, which a Code 39 barcode does not carry (Code 39 full ASCII does)");
  if (c == '*')
    return verdict::RefuseLetter(data, at,
                                 "is the start and stop character, which a Code 39 barcode has only at its ends");
  return verdict::RefuseLetter(data, at, "is not a character a Code 39 barcode carries");
}

// Shared by both rows. The reading is local, so its strings can be moved out; ok() is asked first,
// and just one of the two is moved.
DataVerdict VerdictOf(const EntryRow& row, std::string_view data, bool checkCharacter) {
  EntryReading reading = ReadEntry(row, data, checkCharacter);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace

// The header's extern declaration gives this constexpr object external linkage; without it the
// name would be local to this source. The carries test relies on CharValue being -1 for "*".
constexpr EntryRow kEntryRow{.symbology = kSymCode39,
                         .barcode = "a Code 39 barcode",
                         .unit = "character",
                         .letters = EntryLetters::ownSet,
                         .lengths = kLengths,
                         .check = EntryCheck::flagged,
                         .takes = "1 to 255",
                         .checkCharacter = [](std::string_view body) { return ValueChar(CheckValue(body)); },
                         .carries = [](char c) { return CharValue(c) >= 0; },
                         .refuseLetter = &RefuseCode39Letter,
                         .supportedCharacters = "Partial Alphanumeric",
                         .dataPageKeys = DataPageKeys::code39};

// The check character is computed over the pairs, not the bytes: "a" expands to "+A", 41 + 10 =
// 51, 51 mod 43 = 8, so the character is "8".
constexpr EntryRow kFullAsciiEntryRow{
    .symbology = kSymCode39ASCII,
    .barcode = "a Code 39 full ASCII barcode",
    .unit = "character",
    .letters = EntryLetters::ascii,
    .lengths = kLengths,
    .check = EntryCheck::flagged,
    .takes = "1 to 255",
    .checkCharacter = [](std::string_view body) { return ValueChar(CheckValue(ExpandFullAscii(body))); }};

DataVerdict Verdict(std::string_view data, bool checkCharacter) { return VerdictOf(kEntryRow, data, checkCharacter); }

DataVerdict FullAsciiVerdict(std::string_view data, bool checkCharacter) {
  return VerdictOf(kFullAsciiEntryRow, data, checkCharacter);
}

std::string_view FullAsciiPair(unsigned char byte) {
  // Built on the first call and kept until the program ends, which is what lets callers hold the
  // returned views.
  static const std::array<std::string, 128> pairs = BuildPairs();
  return byte < 128 ? std::string_view(pairs[byte]) : std::string_view();
}

// Bytes 128 to 255 add nothing to the result, so they vanish here without an error; CheckData has
// to refuse them beforehand. The cast matters where char is signed, since the pair table is
// indexed by 0 to 127.
std::string ExpandFullAscii(std::string_view data) {
  std::string out;
  out.reserve(data.size() * 2);
  for (char c : data) out += FullAsciiPair(static_cast<unsigned char>(c));
  return out;
}

}  // namespace zt::code39

// ---------------------------------------------------------------------------------------------------------------

zt::DataVerdict CCode39Encoder::CheckData() { return zt::code39::Verdict(m_strData, m_bCheckDigit != 0); }

// The carried text already ends with the check character when the flag asks for one, so it is not
// added here. "AB" with the flag set gives five patterns: *, A, B, L, *.
std::vector<std::string> CCode39Encoder::SymbolPatterns() {
  const zt::DataVerdict verdict = CheckData();
  if (!verdict.ok) return {};
  std::vector<std::string> patterns;
  patterns.reserve(verdict.carried.size() + 2);
  patterns.push_back(GetPattern('*'));
  for (char c : verdict.carried) patterns.push_back(GetPattern(c));
  patterns.push_back(GetPattern('*'));
  return patterns;
}

void CCode39Encoder::DrawBars() { DrawPatterns(*this, SymbolPatterns()); }

int32_t CCode39Encoder::GetSymbolWidth() { return PatternsWidth(*this, SymbolPatterns()); }

// Computed whether or not the check flag is set, and without asking CheckData first.
std::string CCode39Encoder::GetCheckDigitText() { return std::string(1, GetValueChar(CalcCheckDigit())); }

void CCode39Encoder::DrawPattern(const std::string& pattern) { DrawNarrowWidePattern(pattern); }

int32_t CCode39Encoder::GetPatternWidth(const std::string& pattern) { return GetNarrowWidePatternWidth(pattern); }

int32_t CCode39Encoder::CalcCheckDigit() { return zt::code39::CheckValue(m_strData); }

std::string CCode39Encoder::GetStartStopText(int32_t) { return "*"; }

// ---------------------------------------------------------------------------------------------------------------

void CCode39ASCIIEncoder::ExpandFullAscii() { m_strData = zt::code39::ExpandFullAscii(m_strData); }

zt::DataVerdict CCode39ASCIIEncoder::CheckData() {
  return zt::code39::FullAsciiVerdict(m_strWorkingData, m_bCheckDigit != 0);
}

std::vector<std::string> CCode39ASCIIEncoder::SymbolPatterns(char startStop) {
  const zt::DataVerdict verdict = CheckData();
  if (!verdict.ok) return {};
  // The carried data is the working data, then the check character when there is one: a Code 39 character,
  // drawn as itself.
  const std::string pairs = zt::code39::ExpandFullAscii(m_strWorkingData);
  std::vector<std::string> patterns;
  // Room for the start, the stop and a possible check character.
  patterns.reserve(pairs.size() + 3);
  patterns.push_back(CCode39Encoder::GetPattern(startStop));
  for (char c : pairs) patterns.push_back(CCode39Encoder::GetPattern(c));
  // Starts just past the data, so it adds only what the verdict appended. For "a" with a check
  // character the carried text is "a8": the pairs "+A" are already in the list and this adds "8".
  // It relies on the carried text beginning with the working data unchanged in length.
  for (size_t i = m_strWorkingData.size(); i < verdict.carried.size(); ++i)
    patterns.push_back(CCode39Encoder::GetPattern(verdict.carried[i]));
  patterns.push_back(CCode39Encoder::GetPattern(startStop));
  return patterns;
}

void CCode39ASCIIEncoder::DrawBars() { DrawPatterns(*this, SymbolPatterns(GetStartStopText(0)[0])); }

int32_t CCode39ASCIIEncoder::GetSymbolWidth() {
  // "$" is as wide as "*", like every Code 39 character.
  return PatternsWidth(*this, SymbolPatterns('*'));
}

// Rebuilds the display data on each call, then lets the base class make the text from it. Clearing
// comes first, or a second call would append to the first one's result. Control characters appear
// by name, so "A", tab, "B" reads "A[[HT]]B", while the bars carry "A$IB".
std::string CCode39ASCIIEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  SetDisplayData({});
  std::string& display = DisplayData();
  const CControlCharTable names(CControlCharTable::fullAsciiMode);
  // Bytes 128..255 look up as negative codes, which name nothing.
  for (char c : m_strWorkingData) {
    const std::string abbreviation = names.GetAbbreviation(static_cast<signed char>(c));
    if (abbreviation.empty())
      display += c;
    else
      display += "[[" + abbreviation + "]]";
  }
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

std::string CCode39ASCIIEncoder::GetCheckDigitText() {
  return std::string(1, CCode39Encoder::GetValueChar(CalcCheckDigit()));
}

void CCode39ASCIIEncoder::DrawPattern(const std::string& pattern) { DrawNarrowWidePattern(pattern); }

int32_t CCode39ASCIIEncoder::GetPatternWidth(const std::string& pattern) {
  return GetNarrowWidePatternWidth(pattern);
}

int32_t CCode39ASCIIEncoder::CalcCheckDigit() {
  // The check character covers the pairs that the symbol carries, not the bytes of the data.
  return zt::code39::CheckValue(zt::code39::ExpandFullAscii(m_strWorkingData));
}

// Trioptic changes the frame alone. "$" is also a data character with value 39, but the start and
// stop do not enter the check sum.
std::string CCode39ASCIIEncoder::GetStartStopText(int32_t) { return m_bTrioptic ? "$" : "*"; }
