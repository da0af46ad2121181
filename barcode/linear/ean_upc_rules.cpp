#include "barcode/linear/ean_upc_rules.h"

#include "barcode/linear/ean_upc_tables.h"

namespace zt::eanupc {

namespace {
std::string Zeros(size_t n) { return std::string(n, '0'); }
}  // namespace

std::string KeepDigits(std::string_view s) {
  std::string out;
  for (char c : s)
    if (IsDigit(c)) out += c;
  return out;
}

int Gs1CheckDigit(std::string_view digits) {
  int sum = 0;
  int weight = 3;
  for (size_t i = digits.size(); i-- > 0;) {
    sum += DigitValue(digits[i]) * weight;
    weight = 4 - weight;
  }
  return (10 - sum % 10) % 10;
}

std::string DigitPattern(char digit, int set) { return std::string(DigitPatternView(digit, set)); }

std::string_view DigitPatternView(char digit, int set) {
  if (!IsDigit(digit) || set < kSetA || set > kSetC) return {};
  return kNumberSetPatterns[set][digit - '0'];
}

std::string LenientDigits(std::string_view data, size_t n, std::string_view defaultData) {
  if (data.empty()) return std::string(defaultData);
  std::string d = KeepDigits(data);
  if (d.size() < n) d.insert(0, n - d.size(), '0');
  if (d.size() > n) d.resize(n);
  return d;
}

int StrictDigitsError(std::string_view data, size_t n) {
  if (data.size() < n) return 2;
  if (data.size() > n) return 1;
  for (char c : data)
    if (!IsDigit(c)) return 4;
  return 0;
}

bool IsDigitFieldInRange(std::string_view text, int start, int count, int minimum, int maximum) {
  if (start < 0 || count < 0 || static_cast<size_t>(start) + count > text.size()) return false;
  long value = 0;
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
  return kUpcEParity[2 * (checkDigit - '0') + (numberSystem - '0')][position] == 'E' ? 1 : 0;
}

bool HasUpcEForm(std::string_view upcA) {
  std::string copy(upcA);
  return CompressUPCA(copy);
}

std::string UpcEDefaultData(int inputFormat) { return inputFormat == 0 ? Zeros(11) : Zeros(6); }

std::string LenientUpcEData(std::string_view data, int inputFormat) {
  if (inputFormat == 0) {
    std::string d = LenientDigits(data, 11, UpcEDefaultData(0));
    return HasUpcEForm(d) ? d : UpcEDefaultData(0);
  }
  if (data.empty()) return UpcEDefaultData(inputFormat);
  std::string d = KeepDigits(data);
  if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
  if (d.size() > 6) d.erase(0, 1);
  if (d.size() > 6) d.resize(6);
  return d;
}

int StrictUpcEError(std::string_view data, int inputFormat) {
  if (inputFormat != 0) return StrictDigitsError(data, 6);
  int e = StrictDigitsError(data, 11);
  if (e) return e;
  return HasUpcEForm(data) ? 0 : 4;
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
