/*
 * Works out the MSI check digit and turns data into bar patterns. The encoder asks Verdict, which
 * reads the data through kEntryRow, whose callback supplies the check digit; SymbolPatterns then
 * puts start and stop around one pattern per carried digit. Drawing and measuring build the same
 * list, so the width follows what is drawn, and refused data gives both an empty list.
 */
#include "barcode/linear/msi.h"

#include "barcode/linear/linear_patterns.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/symbology_table.h"

namespace zt::msi {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int CheckDigit(std::string_view data) {
  // The limit counts every character, digit or not, because it is tested before DigitsOnly filters
  // the data.
  if (data.size() > static_cast<size_t>(kMaxData)) return -1;
  // The rightmost digit and every second one to its left form a number that is doubled; its digit sum and the
  // other digits make the sum. Doubling is done in decimal text, so length never overflows anything.
  std::string odd;
  int sum = 0;
  const std::string digits = two_of_five::DigitsOnly(data);
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // Position is counted from the right, so the last digit is doubled whatever the length:
    // 1234567 puts 1357 in odd and adds 2 + 4 + 6 to sum.
    if ((n - 1 - i) % 2 == 0)
      odd += digits[i];
    else
      sum += digits[i] - '0';
  }
  int carry = 0;
  for (auto it = odd.rbegin(); it != odd.rend(); ++it) {
    int d = (*it - '0') * 2 + carry;
    sum += d % 10;
    carry = d / 10;
  }
  // The carry left over is the leading digit of the doubled number: 5 gives 10, so 0 + 1 = 1 and
  // the check digit is 9.
  sum += carry;
  return (10 - sum % 10) % 10;
}

std::string DigitPattern(char c) {
  if (!IsDigit(c)) return {};
  const int v = c - '0';
  std::string out;
  for (int bit = 3; bit >= 0; --bit) out += (v >> bit) & 1 ? "bbs" : "bss";
  return out;
}

namespace {

constexpr EntryLengths kLengths[] = {{1, kMaxData}};

}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymMSI,
                         .barcode = "an MSI barcode",
                         .unit = "digit",
                         .letters = EntryLetters::digits,
                         .lengths = kLengths,
                         .check = EntryCheck::added,
                         .takes = "1 to 34",
                         .checkCharacter = [](std::string_view body) {
                           // The body must stay within kMaxData, since a result of -1 would become
                           // the character before '0'.
                           return static_cast<char>('0' + CheckDigit(body));
                         },
                         .supportedCharacters = "Numeric Digits",
                         .dataPageKeys = DataPageKeys::digits};

DataVerdict Verdict(std::string_view data) {
  EntryReading reading = ReadEntry(kEntryRow, data);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace zt::msi

// ---------------------------------------------------------------------------------------------------------------

int32_t CMSIEncoder::CalcCheckDigit() { return zt::msi::CheckDigit(m_strData); }

zt::DataVerdict CMSIEncoder::CheckData() { return zt::msi::Verdict(m_strData); }

std::vector<std::string> CMSIEncoder::SymbolPatterns() {
  const zt::DataVerdict verdict = CheckData();
  if (!verdict.ok) return {};
  std::vector<std::string> patterns;
  patterns.reserve(verdict.carried.size() + 2);
  patterns.emplace_back("bbs");
  // The carried text already ends with the check digit, so none is added here.
  for (char c : verdict.carried) patterns.push_back(zt::msi::DigitPattern(c));
  patterns.emplace_back("bssb");
  return patterns;
}

void CMSIEncoder::DrawBars() { DrawPatterns(*this, SymbolPatterns()); }

int32_t CMSIEncoder::GetSymbolWidth() { return PatternsWidth(*this, SymbolPatterns()); }

void CMSIEncoder::DrawPattern(const std::string& pattern) { DrawModulePattern(pattern); }

int32_t CMSIEncoder::GetPatternWidth(const std::string& pattern) { return GetModulePatternWidth(pattern); }
