#include "barcode/gs1/databar_common.h"

#include <array>
#include <cstdint>

#include "barcode/gs1/gs1_elements.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"

namespace databar {

namespace {

// The standard's routine, step by step.
int32_t CombinationsByProducts(int32_t n, int32_t r) {
  int32_t minDenom = r, maxDenom = n - r;
  if (n - r <= r) {
    minDenom = n - r;
    maxDenom = r;
  }
  int32_t result = 1, divisor = 1;
  for (int32_t i = n; i > maxDenom; --i) {
    result *= i;
    if (divisor <= minDenom) result /= divisor++;
  }
  while (divisor <= minDenom) result /= divisor++;
  return result;
}

// Pascal's triangle up to the widest character (17 modules): every width a character asks for looks its counts
// up here rather than dividing them out again.
constexpr int32_t kTriangleRows = 24;
constexpr std::array<std::array<int32_t, kTriangleRows>, kTriangleRows> MakeTriangle() {
  std::array<std::array<int32_t, kTriangleRows>, kTriangleRows> t{};
  for (int32_t n = 0; n < kTriangleRows; ++n) {
    t[n][0] = 1;
    for (int32_t r = 1; r <= n; ++r) t[n][r] = t[n - 1][r - 1] + (r < n ? t[n - 1][r] : 0);
  }
  return t;
}
constexpr auto kTriangle = MakeTriangle();

inline int32_t Combinations(int32_t n, int32_t r) {
  if (r >= 0 && r <= n && n < kTriangleRows) return kTriangle[n][r];
  return CombinationsByProducts(n, r);
}

}  // namespace

int32_t CalcCombinations(int32_t n, int32_t r) { return Combinations(n, r); }

void CalcElementWidths(int64_t value, int32_t modules, int32_t count, int32_t maxWidth, int32_t noNarrow,
                       int32_t* widths) {
  int32_t n = modules;
  uint32_t narrowMask = 0;
  for (int32_t b = 0; b < count - 1; ++b) {
    int32_t width = 1;
    narrowMask |= 1u << b;
    int32_t sub = 0;
    for (;;) {
      sub = Combinations(n - width - 1, count - b - 2);
      if (noNarrow == 0 && narrowMask == 0 && n - width - (count - b - 1) >= count - b - 1)
        sub -= Combinations(n - width - (count - b), count - b - 2);
      if (count - b - 1 > 1) {
        // The standard sums C(n - width - m - 1, k) over the widths m too wide, maxWidth < m <= n - width - k - 1
        // (k = count - b - 3): a run down one column of Pascal's triangle, which is one entry of the next.
        const int32_t k = count - b - 3, top = n - width - maxWidth - 2;
        const int32_t less = top >= k ? Combinations(top + 1, k + 1) : 0;
        sub -= less * (count - 1 - b);
      } else if (n - width > maxWidth) {
        --sub;
      }
      value -= sub;
      if (value < 0) break;
      ++width;
      narrowMask &= ~(1u << b);
    }
    value += sub;
    n -= width;
    widths[b] = width;
  }
  widths[count - 1] = n;
}

std::string MakeCharacterPattern(const int32_t* odd, const int32_t* even, int32_t pairs) {
  std::string p;
  for (int32_t i = 0; i < pairs; ++i) {
    p += static_cast<char>('0' + odd[i]);
    p += static_cast<char>('0' + even[i]);
  }
  return p;
}

std::string Reversed(const std::string& pattern) { return std::string(pattern.rbegin(), pattern.rend()); }

int32_t PatternModules(const std::string& pattern) {
  int32_t sum = 0;
  for (char c : pattern)
    if (c >= '0' && c <= '9') sum += c - '0';
  return sum;
}

int32_t Gs1CheckDigit(std::string_view digits) {
  int32_t sum = 0, weight = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Anything but a digit counts 0 and keeps its place, so a text the verdict refuses still gives a digit.
    if (*it >= '0' && *it <= '9') sum += (*it - '0') * weight;
    weight = 4 - weight;
  }
  return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

}  // namespace databar

// ---- CDataBarEncoder

void CDataBarEncoder::DrawPattern(const std::string& pattern) {
  for (char c : pattern) {
    if (c < '0' || c > '9') continue;
    const bool bar = m_nSpaceNext == 0;
    m_nSpaceNext = bar ? 1 : 0;
    DrawElement((c - '0') * m_nModuleWidth, bar);
  }
}

int32_t CDataBarEncoder::GetPatternWidth(const std::string& pattern) {
  return databar::PatternModules(pattern) * m_nModuleWidth;
}



// ---- The entry forms of DataBar-14, its truncated and stacked forms, and Limited

namespace databar {

namespace {

constexpr char kGtinAi[] = "(01)";

// The GTIN's digits before its check digit: any number up to 13, which take zeros in front.
constexpr zt::EntryLengths kGtinBody[] = {{1, 13}};

char GtinCheckDigit(std::string_view body) { return static_cast<char>('0' + Gs1CheckDigit(body)); }

// The data read by the GS1 check as the one GTIN of the (01) field, "(01)" and its digits or the digits alone:
// the carrier's rules, and GS1's reading of (01) (gs1_short_keys.h). Too long a GTIN is refused in the row's
// words.
zt::EntryReading ReadGtin(std::string_view data, gs1::Carrier carrier, int32_t symbology) {
  using zt::EntryReading;
  // The symbol has one field, so data that names no identifier can only be its GTIN, whichever input format a
  // label chose; data that names another identifier, or holds a second element, is refused in the check's words.
  const std::string element = !data.empty() && data[0] == '(' ? std::string(data) : kGtinAi + std::string(data);
  const gs1::Segment segment{element};
  const gs1::Checked checked = gs1::CheckElementStrings({&segment, 1}, carrier);
  if (checked.ok) return {EntryReading::Outcome::carried, EntryReading::Fault::none, checked.elements[0].value, {}};
  const gs1::Refusal& refusal = checked.refusal;
  if (refusal.fault == gs1::Refusal::Fault::tooLong && refusal.ai == "01") {
    const zt::EntryRow& row = *EntryRowOf(symbology);
    return {EntryReading::Outcome::refused, EntryReading::Fault::tooLong, {},
            std::string(kGtinAi) + " " + zt::verdict::Quoted(refusal.value) + " has " +
                zt::verdict::Count(refusal.value.size(), row.unit) + ": " + std::string(row.barcode) + " takes " +
                std::string(row.takes)};
  }
  using Fault = gs1::Refusal::Fault;
  const EntryReading::Fault fault = refusal.fault == Fault::tooShort     ? EntryReading::Fault::tooShort
                                    : refusal.fault == Fault::tooLong    ? EntryReading::Fault::tooLong
                                    : refusal.fault == Fault::checkDigit ? EntryReading::Fault::checkCharacter
                                                                         : EntryReading::Fault::letter;
  return {EntryReading::Outcome::refused, fault, {}, refusal.why};
}

zt::EntryReading ReadDataBarEntry(std::string_view data) {
  return ReadGtin(data, gs1::Carrier::dataBar, zt::kSymDataBar14);
}
zt::EntryReading ReadLimitedEntry(std::string_view data) {
  return ReadGtin(data, gs1::Carrier::dataBarLimited, zt::kSymDataBarLimited);
}

// The GTIN-14 in the (01) field, read as GS1 element strings read (01): its digits before the check digit, which
// the symbol adds (fewer than 13 take zeros in front), or all 14, whose check digit must be right; "(01)" before
// them is the identifier. A field or a prompt gives the digits alone.
constexpr zt::EntryRow GtinRow(int32_t symbology, std::string_view barcode,
                               zt::EntryReading (*reads)(std::string_view)) {
  return {.symbology = symbology,
          .barcode = barcode,
          .unit = "digit",
          .letters = zt::EntryLetters::digits,
          .lengths = kGtinBody,
          .check = zt::EntryCheck::addedOrTyped,
          .takes = "up to 13 digits of a GTIN-14 before its check digit (zeros in front), which it adds, or all 14",
          .aiPrefix = kGtinAi,
          .checkCharacter = &GtinCheckDigit,
          .fieldInputFormat = 1,
          .readsForms = reads,
          .dataPageKeys = zt::DataPageKeys::digits};
}

// Built as the program is compiled: a table filled as it starts finds them.
constexpr zt::EntryRow kRows[] = {
    GtinRow(zt::kSymDataBar14, "GS1 DataBar", &ReadDataBarEntry),
    GtinRow(zt::kSymDataBarTruncated, "GS1 DataBar", &ReadDataBarEntry),
    GtinRow(zt::kSymDataBarStacked, "GS1 DataBar", &ReadDataBarEntry),
    GtinRow(zt::kSymDataBarStackedOmni, "GS1 DataBar", &ReadDataBarEntry),
    GtinRow(zt::kSymDataBarLimited, "GS1 DataBar Limited", &ReadLimitedEntry),
};

}  // namespace

const zt::EntryRow* EntryRowOf(int32_t symbology) {
  for (const zt::EntryRow& row : kRows)
    if (row.symbology == symbology) return &row;
  return nullptr;
}

}  // namespace databar

// ---- CDataBarGtinEncoder

namespace {

// "(01)" and the 14 digits of a GTIN: where the 13 digits the symbol encodes begin.
constexpr size_t kGtinBodyAt = 4;
constexpr size_t kGtinBodyDigits = 13;

// The characters behind the identifier of data that begins with one ("(01)..."); other data stays whole.
std::string BehindIdentifier(const std::string& data) {
  if (data.empty() || data[0] != '(') return data;
  const size_t close = data.find(')', 1);
  return close == std::string::npos ? std::string() : data.substr(close + 1);
}

}  // namespace

const zt::DataVerdict& CDataBarGtinEncoder::Verdict() {
  if (!m_verdict || m_verdictDataChanges != DataChanges()) {
    const zt::EntryReading reading = zt::ReadEntry(*databar::EntryRowOf(GtinSymbology()), m_strWorkingData);
    m_verdict = reading.ok() ? zt::DataVerdict::Carries(databar::kGtinAi + reading.carried)
                             : zt::DataVerdict::Refuses(reading.why);
    m_verdictDataChanges = DataChanges();
  }
  return *m_verdict;
}

zt::DataVerdict CDataBarGtinEncoder::CheckData() { return Verdict(); }

std::string CDataBarGtinEncoder::SymbolDigits() {
  const zt::DataVerdict& verdict = Verdict();
  if (verdict.ok) return verdict.carried.substr(kGtinBodyAt, kGtinBodyDigits);
  return BehindIdentifier(m_strWorkingData);
}

int64_t CDataBarGtinEncoder::SymbolValue() {
  int64_t value = 0;
  for (char c : SymbolDigits())
    if (c >= '0' && c <= '9' && value < INT64_MAX / 100) value = value * 10 + (c - '0');
  return value;
}

int32_t CDataBarGtinEncoder::CalcCheckDigit() {
  const zt::DataVerdict& verdict = Verdict();
  if (verdict.ok) return verdict.carried.back() - '0';
  return databar::Gs1CheckDigit(SymbolDigits());
}

std::string CDataBarGtinEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  // The digits the symbol encodes, behind their identifier; data that is refused shows as it was set up.
  if (Verdict().ok) SetDisplayData(databar::kGtinAi + SymbolDigits());
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}
