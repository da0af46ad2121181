#include "barcode/gs1/gs1_ai_lint.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "barcode/gs1/gs1_check_digits.h"

namespace gs1 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

int64_t Number(std::string_view digits) {
  int64_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// GS1's 82 characters in the order of their values in the check character pair.
constexpr std::string_view kCset82 = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kCset32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// Whether a byte is one of the 82 characters: a value is held to it character by character.
constexpr std::array<bool, 256> kIsCset82 = [] {
  std::array<bool, 256> table{};
  for (char c : kCset82) table[static_cast<unsigned char>(c)] = true;
  return table;
}();
constexpr int kPrimes[] = {2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,
                           61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139,
                           149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233,
                           239, 241, 251, 257, 263, 269, 271, 277, 281, 283, 293, 307, 311, 313, 317, 331, 337,
                           347, 349, 353, 359, 367, 373, 379, 383, 389, 397, 401, 409, 419, 421, 431, 433, 439,
                           443, 449, 457, 461, 463, 467, 479, 487, 491, 499, 503, 509};

std::string CheckDigitFault(std::string_view text) {
  if (text.empty() || !AllDigits(text)) return "is not all digits";
  const int32_t right = CalcMod10CheckDigit(text.substr(0, text.size() - 1));
  if (text.back() - '0' == right) return {};
  return std::string("ends in the check digit ") + text.back() + " where " + std::to_string(right) + " belongs";
}

std::string CheckPairFault(std::string_view text) {
  if (text.size() < 2) return "is too short for its check character pair";
  const std::string right = CheckPair(text.substr(0, text.size() - 2));
  if (right.empty()) return "is too long for its check character pair";
  if (text.substr(text.size() - 2) == right) return {};
  return "ends in the check characters " + Quoted(text.substr(text.size() - 2)) + " where " + Quoted(right) +
         " belong";
}

// A GS1 Company Prefix has at least four digits.
std::string CompanyPrefixFault(std::string_view text, size_t at) {
  if (text.size() < at + 4 || !AllDigits(text.substr(at, 4)))
    return at == 0 ? "does not begin with a GS1 Company Prefix (four digits or more)"
                   : "does not hold a GS1 Company Prefix (four digits or more) after its first digit";
  return {};
}

bool IsTwoDigits(std::string_view text, int32_t max) {
  return text.size() == 2 && AllDigits(text) && Number(text) <= max;
}

bool InNumberList(std::span<const uint16_t> list, std::string_view text) {
  return text.size() == 3 && AllDigits(text) &&
         std::binary_search(list.begin(), list.end(), static_cast<uint16_t>(Number(text)));
}

bool InTextList(std::span<const std::string_view> list, std::string_view text) {
  return std::binary_search(list.begin(), list.end(), text);
}

bool IsYyMmDd(std::string_view text, int32_t currentYear, bool dayZero) {
  if (text.size() != 6 || !AllDigits(text)) return false;
  const auto yy = static_cast<int32_t>(Number(text.substr(0, 2)));
  return IsDate(FullYear(yy, currentYear), static_cast<int32_t>(Number(text.substr(2, 2))),
                static_cast<int32_t>(Number(text.substr(4, 2))), dayZero);
}

// "pp" of "TT" written as two halves of equal length: neither zero, the piece not beyond the total.
std::string PieceOfTotalFault(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0 || !AllDigits(text)) return "is not a piece number and a total";
  const int64_t piece = Number(text.substr(0, text.size() / 2)), total = Number(text.substr(text.size() / 2));
  if (piece == 0 || total == 0 || piece > total) return "is not a piece number of its total (neither 0, piece <= total)";
  return {};
}

std::string PositionInSequenceFault(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= text.size() ||
      !AllDigits(text.substr(0, slash)) || !AllDigits(text.substr(slash + 1)))
    return "is not a position in a sequence (\"1/3\")";
  const std::string_view position = text.substr(0, slash), end = text.substr(slash + 1);
  if (position[0] == '0' || end[0] == '0') return "is not a position in a sequence (no 0 in front)";
  if (position.size() > end.size() || (position.size() == end.size() && position > end))
    return "names a position beyond the end of its sequence";
  return {};
}

std::string IbanFault(std::string_view text) {
  if (text.size() < 5 || !IsUpper(text[0]) || !IsUpper(text[1]) || !IsDigit(text[2]) || !IsDigit(text[3]))
    return "is not an IBAN";
  for (char c : text)
    if (!IsDigit(c) && !IsUpper(c)) return "is not an IBAN (digits and capital letters only)";
  if (!InTextList(CountryLetters(), text.substr(0, 2))) return "is not an IBAN: it names no ISO 3166 country";
  // Country and check digits go to the end; letters count 10 to 35; the whole is 1 modulo 97.
  int32_t rest = 0;
  const std::string moved = std::string(text.substr(4)) + std::string(text.substr(0, 4));
  for (char c : moved) {
    const int32_t v = IsDigit(c) ? c - '0' : c - 'A' + 10;
    rest = (v >= 10 ? rest * 100 + v : rest * 10 + v) % 97;
  }
  return rest == 1 ? std::string() : "is not an IBAN: its check digits are wrong";
}

// The fields of a North American coupon code: a length indicator tells the length of the field after it.
class CouponReader {
 public:
  explicit CouponReader(std::string_view text) : m_text(text) {}
  bool AtEnd() const { return m_pos >= m_text.size(); }
  char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
  // One digit that must be among `allowed`; false when missing or another.
  bool Digit(std::string_view allowed, char* got = nullptr) {
    if (AtEnd() || allowed.find(m_text[m_pos]) == std::string_view::npos) return false;
    if (got) *got = m_text[m_pos];
    ++m_pos;
    return true;
  }
  bool Field(size_t length, std::string_view* got = nullptr) {
    if (m_text.size() - m_pos < length) return false;
    if (got) *got = m_text.substr(m_pos, length);
    m_pos += length;
    return true;
  }
  // A length indicator from `allowed`, then a field of its value plus `add` digits.
  bool Sized(std::string_view allowed, size_t add, std::string_view* got = nullptr) {
    char indicator = 0;
    return Digit(allowed, &indicator) && Field(static_cast<size_t>(indicator - '0') + add, got);
  }

 private:
  std::string_view m_text;
  size_t m_pos = 0;
};

bool IsCompanyPrefix(std::string_view field) { return CompanyPrefixFault(field, 0).empty(); }

// A purchase of a coupon code: requirement (indicated length), requirement code, family code and, for the second
// and third purchase, a company prefix whose indicator 9 means none.
bool ReadPurchase(CouponReader& r, bool withPrefix) {
  if (!r.Sized("12345", 0) || !r.Digit("012349") || !r.Field(3)) return false;
  if (!withPrefix) return true;
  char indicator = 0;
  if (!r.Digit("01234569", &indicator)) return false;
  if (indicator == '9') return true;
  std::string_view gcp;
  return r.Field(static_cast<size_t>(indicator - '0') + 6, &gcp) && IsCompanyPrefix(gcp);
}

// GS1 US's coupon code of AI (8110): company prefix, offer code, save value, first purchase, then the optional
// fields 1 to 6 and 9 in this order, each introduced by its number.
std::string CouponCodeFault(std::string_view text, int32_t currentYear) {
  const std::string bad = "is not a North American coupon code";
  if (!AllDigits(text)) return bad + " (digits only)";
  CouponReader r(text);
  std::string_view gcp;
  if (!r.Sized("0123456", 6, &gcp) || !IsCompanyPrefix(gcp)) return bad + ": its company prefix is wrong";
  if (!r.Field(6)) return bad + ": its offer code is missing";
  if (!r.Sized("12345", 0)) return bad + ": its save value is wrong";
  if (!ReadPurchase(r, false)) return bad + ": its first purchase is wrong";
  if (r.Digit("1") && (!r.Digit("0123") || !ReadPurchase(r, true))) return bad + ": its second purchase is wrong";
  if (r.Digit("2") && !ReadPurchase(r, true)) return bad + ": its third purchase is wrong";
  std::string_view expiry, start;
  if (r.Digit("3") && (!r.Field(6, &expiry) || !IsYyMmDd(expiry, currentYear, false)))
    return bad + ": its expiration date is wrong";
  if (r.Digit("4")) {
    if (!r.Field(6, &start) || !IsYyMmDd(start, currentYear, false)) return bad + ": its start date is wrong";
    if (!expiry.empty() && start > expiry) return bad + ": it expires before it starts";
  }
  if (r.Digit("5") && !r.Sized("0123456789", 6)) return bad + ": its serial number is wrong";
  std::string_view retailer;
  if (r.Digit("6") && (!r.Sized("1234567", 6, &retailer) || !IsCompanyPrefix(retailer)))
    return bad + ": its retailer company prefix or GLN is wrong";
  if (r.Digit("9") && (!r.Digit("01256") || !r.Digit("012") || !r.Digit("0123456789") || !r.Digit("01")))
    return bad + ": its miscellaneous field is wrong";
  if (!r.AtEnd()) return bad + ": it goes on after its last field";
  return {};
}

// GS1 US's positive offer file coupon code of AI (8112): format code, funder ID, offer code, serial number.
std::string CouponPositiveOfferFault(std::string_view text) {
  const std::string bad = "is not a positive offer file coupon code";
  if (!AllDigits(text)) return bad + " (digits only)";
  CouponReader r(text);
  if (!r.Digit("01")) return bad + ": its format code is wrong";
  if (!r.Sized("0123456", 6)) return bad + ": its funder ID is wrong";
  if (!r.Field(6)) return bad + ": its offer code is missing";
  if (!r.Sized("0123456789", 6)) return bad + ": its serial number is wrong";
  if (!r.AtEnd()) return bad + ": it goes on after its serial number";
  return {};
}

}  // namespace

bool IsCharsetChar(Charset set, unsigned char c) {
  switch (set) {
    case Charset::N:
      return IsDigit(static_cast<char>(c));
    case Charset::X:
      return kIsCset82[c];
    case Charset::Y:
      return IsDigit(static_cast<char>(c)) || IsUpper(static_cast<char>(c)) || c == '#' || c == '-' || c == '/';
    case Charset::Z:
      return IsDigit(static_cast<char>(c)) || IsUpper(static_cast<char>(c)) || (c >= 'a' && c <= 'z') || c == '-' ||
             c == '_';
  }
  return false;
}

namespace {

// IsCharsetChar of every byte, one table a set in the order of Charset's values.
using CharsetTable = std::array<bool, 256>;
const std::array<CharsetTable, 4>& CharsetTables() {
  static const std::array<CharsetTable, 4> tables = [] {
    std::array<CharsetTable, 4> t{};
    for (Charset set : {Charset::N, Charset::X, Charset::Y, Charset::Z})
      for (int c = 0; c < 256; ++c)
        t[static_cast<size_t>(set)][static_cast<size_t>(c)] = IsCharsetChar(set, static_cast<unsigned char>(c));
    return t;
  }();
  return tables;
}

}  // namespace

size_t FirstOutsideCharset(Charset set, std::string_view text) {
  const CharsetTable& in = CharsetTables()[static_cast<size_t>(set)];
  for (size_t i = 0; i < text.size(); ++i)
    if (!in[static_cast<unsigned char>(text[i])]) return i;
  return std::string_view::npos;
}

int32_t FullYear(int32_t yy, int32_t currentYear) {
  const int32_t century = currentYear / 100 * 100;
  const int32_t difference = yy - currentYear % 100;
  if (difference >= 51) return century - 100 + yy;
  if (difference <= -50) return century + 100 + yy;
  return century + yy;
}

bool IsDate(int32_t year, int32_t month, int32_t day, bool dayZero) {
  static const int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int32_t last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last && (day >= 1 || (dayZero && day == 0));
}

std::string CheckPair(std::string_view body) {
  if (body.size() > std::size(kPrimes)) return {};
  int32_t sum = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const size_t value = kCset82.find(body[i]);
    if (body[i] == '\0' || value == std::string_view::npos) return {};
    sum += static_cast<int32_t>(value) * kPrimes[body.size() - 1 - i];
  }
  sum %= 1021;
  return {kCset32[static_cast<size_t>(sum >> 5)], kCset32[static_cast<size_t>(sum & 31)]};
}

std::string Lint(Linter linter, std::string_view text, int32_t currentYear) {
  switch (linter) {
    case Linter::csum:
      return CheckDigitFault(text);
    case Linter::csumalpha:
      return CheckPairFault(text);
    case Linter::gcppos1:
      return CompanyPrefixFault(text, 0);
    case Linter::gcppos2:
      return CompanyPrefixFault(text, 1);
    case Linter::yymmdd:
      return IsYyMmDd(text, currentYear, false) ? std::string() : "is not a date (YYMMDD)";
    case Linter::yymmd0:
      return IsYyMmDd(text, currentYear, true) ? std::string() : "is not a date (YYMMDD)";
    case Linter::yyyymmdd:
      return text.size() == 8 && AllDigits(text) &&
                     IsDate(static_cast<int32_t>(Number(text.substr(0, 4))),
                            static_cast<int32_t>(Number(text.substr(4, 2))),
                            static_cast<int32_t>(Number(text.substr(6, 2))), false)
                 ? std::string()
                 : "is not a date (YYYYMMDD)";
    case Linter::hhmi:
      return text.size() == 4 && IsTwoDigits(text.substr(0, 2), 23) && IsTwoDigits(text.substr(2), 59)
                 ? std::string()
                 : "is not a time (HHMM)";
    case Linter::hh:
      return IsTwoDigits(text, 23) ? std::string() : "is not an hour (00 to 23)";
    case Linter::mi:
      return IsTwoDigits(text, 59) ? std::string() : "is not a minute (00 to 59)";
    case Linter::ss:
      return IsTwoDigits(text, 59) ? std::string() : "is not a second (00 to 59)";
    case Linter::iso3166:
      return InNumberList(CountryNumbers(), text) ? std::string() : "is not an ISO 3166 country code";
    case Linter::iso3166999:
      return text == "999" || InNumberList(CountryNumbers(), text) ? std::string()
                                                                    : "is not an ISO 3166 country code or 999";
    case Linter::iso3166alpha2:
      return InTextList(CountryLetters(), text) ? std::string() : "is not an ISO 3166 two-letter country code";
    case Linter::iso4217:
      return InNumberList(CurrencyNumbers(), text) ? std::string() : "is not an ISO 4217 currency code";
    case Linter::iso5218:
      return text == "0" || text == "1" || text == "2" || text == "9" ? std::string()
                                                                      : "is not an ISO 5218 sex code (0, 1, 2 or 9)";
    case Linter::pcenc:
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                               !std::isxdigit(static_cast<unsigned char>(text[i + 2]))))
          return "holds a \"%\" that two hexadecimal digits do not follow";
      return {};
    case Linter::pieceoftotal:
      return PieceOfTotalFault(text);
    case Linter::couponcode:
      return CouponCodeFault(text, currentYear);
    case Linter::couponposoffer:
      return CouponPositiveOfferFault(text);
    case Linter::latitude:
      return text.size() == 10 && AllDigits(text) && Number(text) <= 1800000000 ? std::string()
                                                                                : "is not a latitude (0 to 1800000000)";
    case Linter::longitude:
      return text.size() == 10 && AllDigits(text) && Number(text) <= 3600000000 ? std::string()
                                                                                : "is not a longitude (0 to 3600000000)";
    case Linter::mediatype:
      return text.size() == 2 && AllDigits(text) &&
                     ((Number(text) >= 1 && Number(text) <= 10) || Number(text) >= 80)
                 ? std::string()
                 : "is not an AIDC media type (01 to 10, 80 to 99)";
    case Linter::hasnondigit:
      return AllDigits(text) ? "holds no character other than digits" : std::string();
    case Linter::importeridx:
      return text.size() == 1 && (IsDigit(text[0]) || IsUpper(text[0]) || (text[0] >= 'a' && text[0] <= 'z') ||
                                  text[0] == '-' || text[0] == '_')
                 ? std::string()
                 : "is not an importer index (a digit, a letter, \"-\" or \"_\")";
    case Linter::nonzero:
      return AllDigits(text) && Number(text) == 0 ? "must not be zero" : std::string();
    case Linter::nozeroprefix:
      return !text.empty() && text[0] == '0' ? "must not begin with 0" : std::string();
    case Linter::winding:
      return text == "0" || text == "1" || text == "9" ? std::string() : "is not a winding direction (0, 1 or 9)";
    case Linter::zero:
      return text == "0" ? std::string() : "must be 0";
    case Linter::yesno:
      return text == "0" || text == "1" ? std::string() : "is not 0 (no) or 1 (yes)";
    case Linter::packagetype:
      return InTextList(PackageTypes(), text) ? std::string() : "is not a package type code";
    case Linter::iban:
      return IbanFault(text);
    case Linter::posinseqslash:
      return PositionInSequenceFault(text);
    case Linter::hyphen:
      return std::all_of(text.begin(), text.end(), [](char c) { return c == '-'; }) ? std::string()
                                                                                    : "must be \"-\"";
  }
  return "cannot be checked";
}

}  // namespace gs1
