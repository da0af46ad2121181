/*
 * Turns a digit group or six bytes into base-900 codewords, filling the result from its last
 * element up; digits use multiply-and-carry, bytes a 64-bit integer.
 */
#include "barcode/matrix/pdf417_base900.h"

#include <cstdint>

namespace zt::pdf417 {

std::vector<int> NumericGroupToBase900(std::string_view digits) {
  // Long multiplication in base 900: 44 digits exceed any built-in integer.
  std::vector<int> out(digits.size() / 3 + 1, 0);
  // The leading 1 keeps leading zeros: 00000000 becomes 100000000, which is 123, 411, 100.
  out.back() = 1;
  for (char c : digits) {
    int carry = c - '0';
    for (size_t i = out.size(); i-- > 0;) {
      const int v = out[i] * 10 + carry;
      out[i] = v % 900;
      carry = v / 900;
    }
  }
  return out;
}

std::array<int, 5> ByteGroupToBase900(std::string_view sixBytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < 6 && i < sixBytes.size(); ++i) value = (value << 8) | static_cast<uint8_t>(sixBytes[i]);
  std::array<int, 5> out{};
  for (size_t i = 5; i-- > 0;) {
    out[i] = static_cast<int>(value % 900);
    value /= 900;
  }
  return out;
}

}  // namespace zt::pdf417
