#include "barcode/gs1/databar_common.h"

#include <array>
#include <cstdint>

#include "barcode/gs1/gs1_element_check.h"
#include "barcode/symbology_table.h"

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

constexpr zt::EntryLengths kGtinBody[] = {{13, 13}};

char GtinCheckDigit(std::string_view body) { return static_cast<char>('0' + Gs1CheckDigit(body)); }

// The GTIN-14 in the (01) field: its 13 digits before the check digit, which the symbol adds, or all 14, whose
// check digit must be right; "(01)" before them is the identifier. A field or a prompt gives the digits alone.
constexpr zt::EntryRow GtinRow(int32_t symbology, std::string_view barcode) {
  return {.symbology = symbology,
          .barcode = barcode,
          .unit = "digit",
          .letters = zt::EntryLetters::digits,
          .lengths = kGtinBody,
          .check = zt::EntryCheck::addedOrTyped,
          .takes = "the 13 digits of a GTIN-14 before its check digit, which it adds, or all 14",
          .aiPrefix = "(01)",
          .checkCharacter = &GtinCheckDigit,
          .fieldInputFormat = 1,
          .dataPageKeys = zt::DataPageKeys::digits};
}

// Built as the program is compiled: a table filled as it starts finds them.
constexpr zt::EntryRow kRows[] = {
    GtinRow(zt::kSymDataBar14, "GS1 DataBar"),
    GtinRow(zt::kSymDataBarTruncated, "GS1 DataBar"),
    GtinRow(zt::kSymDataBarStacked, "GS1 DataBar"),
    GtinRow(zt::kSymDataBarStackedOmni, "GS1 DataBar"),
    GtinRow(zt::kSymDataBarLimited, "GS1 DataBar Limited"),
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

const char kGtinAi[] = "(01)";
// "(01)" and the 14 digits of a GTIN: where the 13 digits the symbol encodes begin.
constexpr size_t kGtinBodyAt = 4;
constexpr size_t kGtinBodyDigits = 13;

// The characters behind the identifier of data that begins with one ("(01)..."); other data stays whole.
std::string BehindIdentifier(const std::string& data) {
  if (data.empty() || data[0] != '(') return data;
  const size_t close = data.find(')', 1);
  return close == std::string::npos ? std::string() : data.substr(close + 1);
}

// "(01)" and the 14 digits of a GTIN-14, its check digit among them.
bool IsWholeGtinElement(std::string_view data) {
  if (data.size() != kGtinBodyAt + kGtinBodyDigits + 1 || !data.starts_with(kGtinAi)) return false;
  for (char c : data.substr(kGtinBodyAt))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

gs1::Checked CDataBarGtinEncoder::CheckGtin(const std::string& data) const {
  // The element string itself, "(01)" and 14 digits, is the form the row carries as it stands when its check
  // digit is right, which the GS1 check holds it to as well: the check alone judges it, once. Refused, it is read
  // by the row below, whose words come first.
  if (IsWholeGtinElement(data)) {
    const gs1::Segment segment{data};
    gs1::Checked checked = gs1::CheckElementStrings({&segment, 1}, GtinCarrier());
    if (checked.ok) return checked;
  }
  // The symbol has one field, so data that names no identifier can only be the GTIN, whichever input format a
  // label chose; the row reads its digits, and the GS1 check judges the GTIN it makes (or data that names
  // another identifier, or holds more than digits, in its own words).
  const zt::EntryRow& row = *databar::EntryRowOf(GtinCarrier() == gs1::Carrier::dataBarLimited ? zt::kSymDataBarLimited
                                                                                              : zt::kSymDataBar14);
  const zt::EntryReading reading = zt::ReadEntry(row, data);
  if (reading.outcome == zt::EntryReading::Outcome::refused) {
    gs1::Checked refused;
    refused.refusal.ai = "01";
    refused.refusal.value = data.starts_with(kGtinAi) ? data.substr(kGtinBodyAt) : data;
    refused.refusal.fault = reading.fault == zt::EntryReading::Fault::tooShort  ? gs1::Refusal::Fault::tooShort
                            : reading.fault == zt::EntryReading::Fault::tooLong ? gs1::Refusal::Fault::tooLong
                                                                                : gs1::Refusal::Fault::other;
    refused.refusal.why = reading.why;
    return refused;
  }
  const std::string element = reading.ok()                      ? kGtinAi + reading.carried
                              : data.empty() || data[0] != '(' ? kGtinAi + data
                                                               : data;
  const gs1::Segment segment{element};
  return gs1::CheckElementStrings({&segment, 1}, GtinCarrier());
}

const zt::DataVerdict& CDataBarGtinEncoder::Verdict() {
  if (!m_verdict || m_verdictDataChanges != DataChanges()) {
    const gs1::Checked checked = CheckGtin(m_strWorkingData);
    m_verdict = checked.ok ? zt::DataVerdict::Carries(checked.Bracketed()) : zt::DataVerdict::Refuses(checked.refusal.why);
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
  if (Verdict().ok) SetDisplayData(kGtinAi + SymbolDigits());
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}
