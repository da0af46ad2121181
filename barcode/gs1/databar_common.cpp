#include "barcode/gs1/databar_common.h"

#include <cstdint>

namespace databar {

int32_t CalcCombinations(int32_t n, int32_t r) {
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

void CalcElementWidths(int64_t value, int32_t modules, int32_t count, int32_t maxWidth, int32_t noNarrow,
                       int32_t* widths) {
  int32_t n = modules;
  uint32_t narrowMask = 0;
  for (int32_t b = 0; b < count - 1; ++b) {
    int32_t width = 1;
    narrowMask |= 1u << b;
    int32_t sub = 0;
    for (;;) {
      sub = CalcCombinations(n - width - 1, count - b - 2);
      if (noNarrow == 0 && narrowMask == 0 && n - width - (count - b - 1) >= count - b - 1)
        sub -= CalcCombinations(n - width - (count - b), count - b - 2);
      if (count - b - 1 > 1) {
        int32_t less = 0;
        for (int32_t m = n - width - (count - b - 2); m > maxWidth; --m)
          less += CalcCombinations(n - width - m - 1, count - b - 3);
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

int32_t Gs1CheckDigit(const std::string& digits) {
  int32_t sum = 0, weight = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Anything but a digit counts 0 and keeps its place, so an unvalidated text still gives a digit.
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

// ---- CDataBarGtinEncoder

namespace {

const char kDefaultGtinData[] = "(01)0000000000000";

// The digits of a text, order kept.
std::string DigitsOf(const std::string& text) {
  std::string d;
  for (char c : text)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

}  // namespace

CDataBarGtinEncoder::CDataBarGtinEncoder() { m_strDefaultData = kDefaultGtinData; }

std::string CDataBarGtinEncoder::ValidateData(std::string& data, int32_t strict) {
  if (strict == 1) {
    if (data.empty() || data[0] != '(') throw CBarcodeException(CBarcodeException::invalidCharacter);
    const size_t close = data.find(')');
    const std::string ai = data.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (ai != "01") throw CBarcodeException(CBarcodeException::invalidCharacter);
    const std::string rest = close == std::string::npos ? std::string() : data.substr(close + 1);
    if (rest.size() < 13) throw CBarcodeException(CBarcodeException::dataTooShort);
    if (rest.size() > 13) throw CBarcodeException(CBarcodeException::dataTooLong);
    for (char c : rest)
      if (c < '0' || c > '9') throw CBarcodeException(CBarcodeException::invalidCharacter);
    return m_strDefaultData;
  }

  std::string taken;
  if (m_nInputFormat == 1) {
    // A leading "(01)" is the identifier, not two digits of the GTIN.
    taken = data.rfind("(01)", 0) == 0 ? data.substr(4) : data;
  } else {
    if (data.empty() || data[0] != '(') return m_strDefaultData;
    const size_t close = data.find(')');
    const std::string ai = data.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (ai != "01") return m_strDefaultData;
    if (close != std::string::npos) taken = data.substr(close + 1);
  }
  if (taken.empty()) return m_strDefaultData;
  std::string digits = DigitsOf(taken);
  if (digits.size() < 13) digits.insert(0, 13 - digits.size(), '0');
  if (digits.size() > 13) digits.resize(13);
  return "(01)" + LimitDigits(digits);
}

void CDataBarGtinEncoder::PrepareData() {
  if (m_strData.empty() || m_strData[0] != '(') {
    m_strData.clear();
    return;
  }
  const size_t close = m_strData.find(')', 1);
  m_strData = close == std::string::npos ? std::string() : m_strData.substr(close + 1);
}

int32_t CDataBarGtinEncoder::CalcCheckDigit() {
  if (m_nNotPrepared == 1) PrepareData();
  return databar::Gs1CheckDigit(m_strData);
}

int64_t CDataBarGtinEncoder::PreparedValue() const {
  int64_t value = 0;
  // Only digits count: at most 13 reach here after validation, and an unvalidated text cannot overflow.
  for (char c : m_strData)
    if (c >= '0' && c <= '9' && value < INT64_MAX / 100) value = value * 10 + (c - '0');
  return value;
}

void CDataBarGtinEncoder::BeginOperation() {
  m_strData = m_strWorkingData;
  PrepareData();
  m_nNotPrepared = 0;
}

std::string CDataBarGtinEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  // The common text, with the check digit of the prepared digits; the data is restored afterwards.
  BeginOperation();
  std::string text = CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
  EndOperation();
  return text;
}
