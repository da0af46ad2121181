/*
 * Computes check digits, converts between UPC-A and UPC-E, and looks up the patterns and parities
 * that the symbol builders need. Compression keeps the number-system digit in front of the six
 * digits, while expansion takes the six alone and writes 0 for it. Bad input raises no error: it
 * ends in false, an empty result or a zero.
 */
#include "barcode/linear/ean_upc_rules.h"

#include "barcode/linear/ean_upc_tables.h"

namespace zt::eanupc {

int Gs1CheckDigit(std::string_view digits) {
  int sum = 0;
  int weight = 3;
  // Weights run from the right, so one routine fits every length: 9638507 sums to 86 and gives 4.
  // Testing before the decrement lets the unsigned index stop at zero.
  for (size_t i = digits.size(); i-- > 0;) {
    sum += DigitValue(digits[i]) * weight;
    weight = 4 - weight;
  }
  // The outer modulo turns 10 into 0 when the sum is already a multiple of ten.
  return (10 - sum % 10) % 10;
}

std::string DigitPattern(char digit, int set) { return std::string(DigitPatternView(digit, set)); }

std::string_view DigitPatternView(char digit, int set) {
  if (!IsDigit(digit) || set < kSetA || set > kSetC) return {};
  return kNumberSetPatterns[set][digit - '0'];
}

bool IsDigitFieldInRange(std::string_view text, int start, int count, int minimum, int maximum) {
  if (start < 0 || count < 0 || static_cast<size_t>(start) + count > text.size()) return false;
  long value = 0;
  // The scale is fixed for five-digit fields; a shorter field would count in thousands, so 12
  // would read as 12000.
  long weight = 10000;
  for (int i = 0; i < count; ++i) {
    char c = text[start + i];
    if (!IsDigit(c)) return false;
    value += (c - '0') * weight;
    weight /= 10;
  }
  return minimum <= value && value <= maximum;
}

bool CompressUPCA(std::string& text) {
  if (text.size() != 11) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  if (text[0] != '0' && text[0] != '1') return false;
  const std::string t = text;
  std::string out;
  // The forms are tried from the most zeros to the fewest, and the first that matches decides. In
  // 04210000526 the digits 100 match and the item number is 526, which gives 0425261.
  if (t.compare(3, 3, "000") == 0 || t.compare(3, 3, "100") == 0 || t.compare(3, 3, "200") == 0) {
    if (!IsDigitFieldInRange(t, 6, 5, 0, 999)) return false;
    out = {t[0], t[1], t[2], t[8], t[9], t[10], t[3]};
  } else if (t.compare(4, 2, "00") == 0) {
    if (!IsDigitFieldInRange(t, 6, 5, 0, 99)) return false;
    out = {t[0], t[1], t[2], t[3], t[9], t[10], '3'};
  } else if (t[5] == '0') {
    if (!IsDigitFieldInRange(t, 6, 5, 0, 9)) return false;
    out = {t[0], t[1], t[2], t[3], t[4], t[10], '4'};
  } else {
    // The last digit must be 5 to 9 because 0 to 4 already name the other forms.
    if (!IsDigitFieldInRange(t, 6, 5, 5, 9)) return false;
    out = {t[0], t[1], t[2], t[3], t[4], t[5], t[10]};
  }
  text = out;
  return true;
}

void ExpandUPCE(std::string& text) {
  if (text.size() < 6) {
    text.clear();
    return;
  }
  const std::string d = text.substr(0, 5);
  // The last digit tells where the zeros go: 425261 ends in 1 and becomes 04210000526.
  const char d6 = text.back();
  switch (d6) {
    case '0': case '1': case '2':
      text = std::string{'0', d[0], d[1], d6, '0', '0', '0', '0', d[2], d[3], d[4]};
      break;
    case '3':
      text = std::string{'0', d[0], d[1], d[2], '0', '0', '0', '0', '0', d[3], d[4]};
      break;
    case '4':
      text = std::string{'0', d[0], d[1], d[2], d[3], '0', '0', '0', '0', '0', d[4]};
      break;
    case '5': case '6': case '7': case '8': case '9':
      text = std::string{'0', d[0], d[1], d[2], d[3], d[4], '0', '0', '0', '0', d6};
      break;
    default:
      text.clear();
  }
}

int UpcEParity(char checkDigit, char numberSystem, int position) {
  if (!IsDigit(checkDigit) || (numberSystem != '0' && numberSystem != '1') || position < 0 || position > 5)
    return 0;
  // Each check digit has two neighbouring rows, number system 0 first, so check digit 4 with
  // system 1 uses row 9.
  return kUpcEParity[2 * (checkDigit - '0') + (numberSystem - '0')][position] == 'E' ? 1 : 0;
}

int AddOn5CheckValue(std::string_view digits) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += DigitValue(digits[i]) * (i % 2 == 0 ? 3 : 9);
  return sum % 10;
}

int AddOn2ParityRow(std::string_view digits) {
  if (digits.size() < 2 || !IsDigit(digits[0]) || !IsDigit(digits[1])) return 0;
  return (10 * (digits[0] - '0') + (digits[1] - '0')) % 4;
}

}  // namespace zt::eanupc
