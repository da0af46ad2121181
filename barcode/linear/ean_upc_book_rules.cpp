/*
 * Formats book, music and serial numbers as readable text, with their check characters. Digits are
 * first padded with "0" to 12, so the fixed cuts that follow stay inside the string.
 */
#include "barcode/linear/ean_upc_book_rules.h"

#include "barcode/linear/ean_upc_rules.h"

namespace zt::eanupc {

namespace {

// Character at i, or "0" past the end, so short data never reads outside the text.
char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '0'; }

// Smallest multiple of 11 not below s, minus s: the modulo-11 check character; 10 is written "X".
char Modulo11Character(int s) {
  // The outer modulo turns 11 into 0: a sum of 121 gives "0", while 210 leaves 1, hence 10 and
  // "X".
  int c = (11 - s % 11) % 11;
  return c == 10 ? 'X' : static_cast<char>('0' + c);
}

// Weights from `first` down by one, from the left.
char WeightedModulo11(std::string_view digits, size_t count, int first) {
  int s = 0;
  for (size_t i = 0; i < count; ++i) s += DigitValue(At(digits, i)) * (first - static_cast<int>(i));
  return Modulo11Character(s);
}

}  // namespace

char Isbn10CheckCharacter(std::string_view nineDigits) { return WeightedModulo11(nineDigits, 9, 10); }

char IssnCheckCharacter(std::string_view sevenDigits) { return WeightedModulo11(sevenDigits, 7, 8); }

std::string_view IsbnPrefix(int isbnType) { return isbnType == 2 || isbnType == 3 ? "979" : "978"; }

int IsbnRegistrantLength(char group, std::string_view r) {
  // The first two digits choose the range: group 0 followed by 30 gives a length of 3. A result of
  // 0 means that no split is known.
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
      // From 55 up two digits no longer decide, so four are compared: 8697 gives 5 and 8698 gives
      // 6.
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
  // Type 0 uses the nine digits after the prefix; the others weight all 12 by 1 and 3.
  if (isbnType == 0) {
    c = Isbn10CheckCharacter(std::string_view(d).substr(3, 9));
  } else {
    int s = 0;
    for (int i = 0; i < 12; ++i) s += DigitValue(d[i]) * (i % 2 == 0 ? 1 : 3);
    c = static_cast<char>('0' + (10 - s % 10) % 10);
  }
  const int k = IsbnRegistrantLength(d[3], r);
  // For type 0, 978123456789 becomes "1-234-56789-X".
  auto grouped = [&] { return std::string(1, d[3]) + "-" + r.substr(0, k) + "-" + r.substr(k) + "-" + c; };
  std::string body;
  switch (isbnType) {
    case 0:
      body = k ? grouped() : d.substr(3) + c;
      break;
    case 1:
      // The group ranges apply to prefix 978 only, so other prefixes stay unhyphenated.
      body = (k && d.compare(0, 3, "978") == 0) ? "978-" + grouped() : d + c;
      break;
    case 2:
    case 3: {
      static const int kPublisherLength[10] = {3, 4, 4, 4, 5, 5, 5, 6, 6, 7};
      // "M" replaces the digit after the prefix, so the next one picks the length: 2 gives 4.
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
  // Seven digits after the prefix are used and the last two left out: 977123456700 reads "ISSN
  // 1234-5679".
  return "ISSN " + d.substr(3, 4) + "-" + d.substr(7, 3) + IssnCheckCharacter(std::string_view(d).substr(3, 7));
}

}  // namespace zt::eanupc
