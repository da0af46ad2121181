#include "barcode/linear/ean_upc_rules.h"

#include "barcode/linear/ean_upc_tables.h"
#include "platform/core/text.h"

namespace zt::eanupc {

namespace {

int DigitValue(char c) { return IsDigit(c) ? c - '0' : 0; }

// Character at i, or "0" past the end, so short (unvalidated) data never reads outside the text.
char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '0'; }

// Character at i for drawing, or one that has no pattern past the end.
char PatternChar(std::string_view s, size_t i) { return i < s.size() ? s[i] : ' '; }

std::string Zeros(size_t n) { return std::string(n, '0'); }

// Smallest multiple of 11 not below s, minus s: the modulo-11 check character; 10 is written "X".
char Modulo11Character(int s) {
  int c = (11 - s % 11) % 11;
  return c == 10 ? 'X' : static_cast<char>('0' + c);
}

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

std::string DigitPattern(char digit, int set) {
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

std::string_view IsbnPrefix(int isbnType) { return isbnType == 2 || isbnType == 3 ? "979" : "978"; }

std::string LenientBookData(std::string_view data, std::string_view prefix, int inputFormat, bool keepOwnPrefix,
                            size_t n, std::string_view defaultData) {
  if (data.empty()) return std::string(defaultData);
  std::string d(prefix);
  if (inputFormat == 0) {
    if (keepOwnPrefix && (data.substr(0, 3) == "978" || data.substr(0, 3) == "979"))
      d = KeepDigits(data);
    else
      d += KeepDigits(Mid(data, 3));
  } else {
    d += KeepDigits(data);
  }
  while (d.size() < n) d.insert(3, 1, '0');
  if (d.size() > n) d.resize(n);
  return d;
}

int StrictBookError(std::string_view data, size_t n, bool isbn) {
  if (data.size() < n) return 2;
  if (data.size() > n) return 1;
  std::string_view prefix = data.substr(0, 3);
  bool prefixOk = isbn ? (prefix == "978" || prefix == "979") : prefix == "977";
  if (!prefixOk) return 4;
  for (size_t i = 3; i < data.size(); ++i)
    if (!IsDigit(data[i])) return 4;
  return 0;
}

int IsbnRegistrantLength(char group, std::string_view r) {
  int n = 10 * DigitValue(At(r, 0)) + DigitValue(At(r, 1));
  switch (group) {
    case '0':
      if (n <= 19) return 2;
      if (n <= 69) return 3;
      if (n <= 84) return 4;
      if (n <= 89) return 5;
      if (n <= 94) return 6;
      return 7;
    case '1': {
      if (n <= 9) return 2;
      if (n <= 39) return 3;
      if (n <= 54) return 4;
      int m = 100 * n + 10 * DigitValue(At(r, 2)) + DigitValue(At(r, 3));
      if (m <= 8697) return 5;
      if (m <= 9989) return 6;
      return 0;
    }
    case '2':
      if (n <= 19) return 2;
      if (n <= 34) return 3;
      if (n <= 39) return 5;
      if (n <= 69) return 3;
      if (n <= 83) return 4;
      if (n <= 89) return 5;
      if (n <= 94) return 6;
      return 7;
    default:
      return 0;
  }
}

std::string IsbnTopText(std::string_view digits, int isbnType) {
  std::string d;
  for (size_t i = 0; i < 12; ++i) d += At(digits, i);
  const std::string r = d.substr(4, 8);
  char c;
  if (isbnType == 0) {
    int s = 0;
    for (int i = 0; i < 9; ++i) s += DigitValue(d[3 + i]) * (10 - i);
    c = Modulo11Character(s);
  } else {
    int s = 0;
    for (int i = 0; i < 12; ++i) s += DigitValue(d[i]) * (i % 2 == 0 ? 1 : 3);
    c = static_cast<char>('0' + (10 - s % 10) % 10);
  }
  const int k = IsbnRegistrantLength(d[3], r);
  auto grouped = [&] { return std::string(1, d[3]) + "-" + r.substr(0, k) + "-" + r.substr(k) + "-" + c; };
  std::string body;
  switch (isbnType) {
    case 0:
      body = k ? grouped() : d.substr(3) + c;
      break;
    case 1:
      body = (k && d.compare(0, 3, "978") == 0) ? "978-" + grouped() : d + c;
      break;
    case 2:
    case 3: {
      static const int kPublisherLength[10] = {3, 4, 4, 4, 5, 5, 5, 6, 6, 7};
      const int pk = kPublisherLength[DigitValue(d[4])];
      const char* sep = isbnType == 2 ? " " : "-";
      body = std::string("M") + sep + r.substr(0, pk) + sep + r.substr(pk) + sep + c;
      break;
    }
    default:
      body = k ? grouped() : d.substr(3) + c;
  }
  if (isbnType == 2) return "ISMN : " + body;
  if (isbnType == 3) return "ISMN " + body;
  return "ISBN " + body;
}

std::string IssnTopText(std::string_view digits) {
  std::string d;
  for (size_t i = 0; i < 12; ++i) d += At(digits, i);
  int s = 0;
  for (int i = 0; i < 7; ++i) s += DigitValue(d[3 + i]) * (8 - i);
  return "ISSN " + d.substr(3, 4) + "-" + d.substr(7, 3) + Modulo11Character(s);
}

size_t CompositeMainLength(int mainType, int upceInputFormat) {
  switch (mainType) {
    case kMainUPCA: return 11;
    case kMainUPCE: return upceInputFormat == 0 ? 11 : 6;
    case kMainEAN8: return 7;
    default: return 12;
  }
}

size_t CompositeLength(int mainType, int addOnKind, int upceInputFormat) {
  return CompositeMainLength(mainType, upceInputFormat) + (addOnKind == kAddOnFive ? 5 : 2);
}

std::string CompositeDefaultData(int mainType, int addOnKind, int upceInputFormat) {
  const size_t n = CompositeLength(mainType, addOnKind, upceInputFormat);
  switch (mainType) {
    case kMainISBN: return "978" + Zeros(n - 3);
    case kMainISSN: return "977" + Zeros(n - 3);
    case kMainEAN8: return Zeros(n + 1);
    default: return Zeros(n);
  }
}

std::string LenientCompositeData(std::string_view data, const CompositeOptions& o) {
  if (o.mainType < kMainEAN13 || o.mainType > kMainEAN8) return {};
  const size_t n = CompositeLength(o.mainType, o.addOnKind, o.upceInputFormat);
  const std::string def = CompositeDefaultData(o.mainType, o.addOnKind, o.upceInputFormat);
  if (data.empty()) return def;
  switch (o.mainType) {
    case kMainISBN:
      return LenientBookData(data, IsbnPrefix(o.isbnType), o.isbnInputFormat, false, n, def);
    case kMainISSN:
      return LenientBookData(data, "977", o.issnInputFormat, false, n, def);
    case kMainUPCE:
      if (o.upceInputFormat == 0) {
        std::string d = LenientDigits(data, n, def);
        return HasUpcEForm(d.substr(0, 11)) ? d : def;
      } else {
        std::string d = KeepDigits(data);
        if (d.size() < n) d.insert(0, n - d.size(), '0');
        if (d.size() > n) {
          d.erase(0, 1);
          d.resize(n);
        }
        return d;
      }
    default:
      return LenientDigits(data, n, def);
  }
}

int StrictCompositeError(std::string_view data, const CompositeOptions& o) {
  const size_t n = CompositeLength(o.mainType, o.addOnKind, o.upceInputFormat);
  if (o.mainType == kMainISBN || o.mainType == kMainISSN) return StrictBookError(data, n, o.mainType == kMainISBN);
  int e = StrictDigitsError(data, n);
  if (e) return e;
  if (o.mainType == kMainUPCE && o.upceInputFormat == 0 && !HasUpcEForm(data.substr(0, 11))) return 4;
  return 0;
}

double MainWidthShare(int mainType, int addOnKind) {
  const bool five = addOnKind == kAddOnFive;
  switch (mainType) {
    case kMainUPCA: return five ? 0.65 : 0.7925;
    case kMainUPCE: return five ? 0.5 : 0.67;
    case kMainEAN8: return five ? 0.55 : 0.72;
    default: return five ? 0.65 : 0.79;
  }
}

AddOnVertical PlaceAddOnVertically(int textMode, int callerPlacement, int lower, int upper, int h) {
  constexpr int kBottom = 0;
  constexpr int kTop = 1;
  switch (textMode) {
    case 0: return {kBottom, lower, upper};
    case 1: return {kTop, lower, upper};
    case 2: return {kTop, lower, upper - h};
    case 3: return {kTop, lower + h, upper};
    case 4: return {kTop, lower - h / 2, upper};
    case 5: return {kBottom, lower, upper - h};
    default: return {callerPlacement, lower, upper};
  }
}

// ---- element sequences ----

namespace {

void Add(Pieces& p, std::string pattern, bool extended = false, Band band = Band::kNone) {
  p.push_back({std::move(pattern), extended, band});
}

char CheckChar(int checkDigit) { return static_cast<char>('0' + checkDigit); }

}  // namespace

Pieces Ean13Pieces(std::string_view data, int checkDigit) {
  Pieces p;
  const char first = data.empty() ? '0' : data[0];
  Add(p, kNormalGuard, true);
  for (size_t pos = 1; pos <= 6; ++pos) {
    int set = IsDigit(first) ? kEan13FirstDigitParity[first - '0'][pos - 1] : kSetA;
    Add(p, DigitPattern(PatternChar(data, pos), set), false, Band::kLeft);
  }
  Add(p, kCentreGuard, true);
  for (size_t pos = 7; pos < data.size(); ++pos) Add(p, DigitPattern(data[pos], kSetC), false, Band::kRight);
  Add(p, DigitPattern(CheckChar(checkDigit), kSetC), false, Band::kRight);
  Add(p, kNormalGuard, true);
  return p;
}

Pieces UpcAPieces(std::string_view data, int checkDigit) {
  Pieces p;
  Add(p, kNormalGuard, true);
  for (size_t pos = 0; pos <= 5; ++pos) {
    std::string pattern = DigitPattern(PatternChar(data, pos), kSetA);
    if (pos == 0)
      Add(p, pattern, true);
    else
      Add(p, pattern, false, Band::kLeft);
  }
  Add(p, kCentreGuard, true);
  for (size_t pos = 6; pos < data.size(); ++pos) Add(p, DigitPattern(data[pos], kSetC), false, Band::kRight);
  Add(p, DigitPattern(CheckChar(checkDigit), kSetC), true);
  Add(p, kNormalGuard, true);
  return p;
}

Pieces Ean8Pieces(std::string_view data, int checkDigit) {
  Pieces p;
  Add(p, kNormalGuard, true);
  for (size_t pos = 0; pos <= 3; ++pos)
    Add(p, DigitPattern(PatternChar(data, pos), kSetA), false, Band::kLeft);
  Add(p, kCentreGuard, true);
  for (size_t pos = 4; pos < data.size(); ++pos) Add(p, DigitPattern(data[pos], kSetC), false, Band::kRight);
  Add(p, DigitPattern(CheckChar(checkDigit), kSetC), false, Band::kRight);
  Add(p, kNormalGuard, true);
  return p;
}

Pieces UpcEPieces(std::string_view compressed, int checkDigit) {
  Pieces p;
  const char ns = compressed.empty() ? '0' : compressed[0];
  Add(p, kNormalGuard, true);
  for (size_t pos = 1; pos <= 6; ++pos) {
    char digit = PatternChar(compressed, pos);
    Add(p, DigitPattern(digit, UpcEParity(CheckChar(checkDigit), ns, static_cast<int>(pos) - 1)), false,
        Band::kLeft);
  }
  Add(p, kUpcEEndGuard, true);
  return p;
}

Pieces AddOn2Pieces(std::string_view data) {
  Pieces p;
  const int row = AddOn2ParityRow(data);
  Add(p, kAddOnStart);
  Add(p, DigitPattern(PatternChar(data, 0), kAddOn2Parity[row][0]));
  Add(p, kAddOnSeparator);
  Add(p, DigitPattern(PatternChar(data, 1), kAddOn2Parity[row][1]));
  return p;
}

Pieces AddOn5Pieces(std::string_view data) {
  Pieces p;
  const int row = AddOn5CheckValue(data);
  Add(p, kAddOnStart);
  for (size_t pos = 0; pos < 5; ++pos) {
    Add(p, DigitPattern(PatternChar(data, pos), kAddOn5Parity[row][pos]));
    if (pos < 4) Add(p, kAddOnSeparator);
  }
  return p;
}

std::string JoinPatterns(const Pieces& pieces) {
  std::string s;
  for (const auto& p : pieces) s += p.pattern;
  return s;
}

}  // namespace zt::eanupc
