/*
 * Works out GS1's modulo-10 check digit and a short text's middle index, holding no state.
 */
#include "barcode/gs1/gs1_check_digits.h"

namespace gs1 {

int32_t CalcMod10CheckDigit(std::string_view digits) {
  int32_t sum = 0;
  int32_t weight = 3;
  for (size_t i = digits.size(); i-- > 0;) {
    const char c = digits[i];
    if (c < '0' || c > '9') continue;
    sum += (c - '0') * weight;
    // 3 and 1 alternate after a digit, so skipped characters shift nothing.
    weight = 4 - weight;
  }
  return (10 - sum % 10) % 10;
}

int32_t GetMiddleIndex(std::string_view text) {
  auto n = static_cast<int64_t>(text.size());
  return (n % 2 == 1 && n < 20) ? static_cast<int32_t>((n - 1) / 2) : -1;
}

}  // namespace gs1
