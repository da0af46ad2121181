#include "barcode/linear/two_of_five.h"

#include "barcode/linear/two_of_five_tables.h"

namespace zt::two_of_five {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int CheckDigit(std::string_view data) {
  int sum = 0;
  int weight = 3;
  for (auto it = data.rbegin(); it != data.rend(); ++it) {
    if (!IsDigit(*it)) continue;
    sum += (*it - '0') * weight;
    weight = 4 - weight;
  }
  return (10 - sum % 10) % 10;
}

std::string_view DigitPattern(char c) {
  return IsDigit(c) ? std::string_view(kTwoOfFiveDigits[static_cast<size_t>(c - '0')]) : std::string_view();
}

std::string PairPattern(int pair) {
  if (pair < 0 || pair > 99) return {};
  std::string_view bars = kTwoOfFiveDigits[static_cast<size_t>(pair / 10)];
  std::string_view spaces = kTwoOfFiveDigits[static_cast<size_t>(pair % 10)];
  std::string out;
  for (size_t i = 0; i < 5; ++i) {
    out += bars[i];
    out += spaces[i];
  }
  return out;
}

std::string DigitsOnly(std::string_view data) {
  std::string out;
  for (char c : data)
    if (IsDigit(c)) out += c;
  return out;
}

std::string ValidateInterleaved(std::string_view data, bool checkDigit, std::string_view fallback) {
  if (data.empty()) return std::string(fallback);
  std::string digits = DigitsOnly(data);
  const bool even = digits.size() % 2 == 0;
  if (checkDigit == even) digits.insert(digits.begin(), '0');
  const size_t limit = checkDigit ? kInterleavedMaxWithCheck : kInterleavedMaxWithoutCheck;
  if (digits.size() > limit) digits.resize(limit);
  return digits;
}

std::string ValidateStandard(std::string_view data, std::string_view fallback) {
  if (data.empty()) return std::string(fallback);
  std::string digits = DigitsOnly(data);
  if (digits.size() > kStandardMax) digits.resize(kStandardMax);
  return digits;
}

}  // namespace zt::two_of_five
