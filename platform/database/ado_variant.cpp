/*
 * Converts variant values to text and builds decimals and dates from text. VariantToText chooses
 * by the type tag and hands decimals to AdoDecimal::ToText, dates to FormatVariantDate and
 * floating-point numbers to GcvtText. In the other direction ParseVariantDate goes through
 * MakeVariantDate to VariantDate, and AdoDecimal::FromText produces a 96-bit mantissa with a
 * decimal scale. The parsers return an empty optional for text they cannot read. No state is kept
 * between calls.
 */
#include "platform/database/ado_variant.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/core/text.h"

namespace zt {

double AdoDecimal::ToDouble() const {
  // The factor is 2 to the power 64, since hi32 holds the mantissa bits above lo64. The work is
  // done in long double and narrowed at the end; 12345 with scale 2 gives 123.45.
  long double mantissa = static_cast<long double>(hi32) * 18446744073709551616.0L + static_cast<long double>(lo64);
  long double value = mantissa / std::pow(10.0L, static_cast<long double>(scale));
  if (sign == 128) value = -value;
  return static_cast<double>(value);
}

// Reads an optional sign, digits with at most one point and an optional exponent, which together
// must use up the whole trimmed text. The value is mantissa / 10^scale: "-0.05" becomes mantissa
// 5, scale 2, with the sign kept apart. Text without a digit gives nullopt.
std::optional<AdoDecimal> AdoDecimal::FromText(const std::string& raw) {
  std::string text = Trim(raw);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned __int128 mantissa = 0;
  const unsigned __int128 limit = (static_cast<unsigned __int128>(1) << 96) - 1;
  int scale = 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    digits = true;
    unsigned __int128 next = mantissa * 10 + static_cast<unsigned>(c - '0');
    if (next > limit) {
      // Before the point, a digit that does not fit cannot be left out without changing the size
      // of the number, so the text is refused.
      if (!point) return std::nullopt;
      continue;  // digits beyond 96 bits after the point are dropped
    }
    mantissa = next;
    if (point) ++scale;
  }
  if (!digits) return std::nullopt;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // from_chars does not accept a leading plus, so it is stepped over here. A bare "1e" leaves
    // nothing to read and is refused.
    auto [p, ec] = std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(),
                                   exponent);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  } else if (i != text.size()) {
    return std::nullopt;
  }
  // scale counts the digits after the point, so a positive exponent lowers it. A negative result
  // is worked off by multiplying: "1e3" starts at mantissa 1, scale -3 and ends at 1000, scale 0.
  // "1e29" no longer fits into 96 bits and is refused.
  scale -= exponent;
  while (scale < 0) {
    if (mantissa * 10 > limit) return std::nullopt;
    mantissa *= 10;
    ++scale;
  }
  // A scale above 28 is brought down by dropping last digits without rounding: "1e-30" becomes 0
  // with scale 28.
  while (scale > 28) {
    mantissa /= 10;
    --scale;
  }
  AdoDecimal d;
  d.scale = static_cast<uint8_t>(scale);
  // Checked after the digits were dropped, so that a tiny negative number which became 0 does not
  // print as minus zero.
  d.sign = negative && mantissa != 0 ? 128 : 0;
  d.lo64 = static_cast<uint64_t>(mantissa);
  d.hi32 = static_cast<uint32_t>(mantissa >> 64);
  return d;
}

AdoDecimal AdoDecimal::WithScaleAtLeast(int wanted) const {
  const unsigned __int128 limit = (static_cast<unsigned __int128>(1) << 96) - 1;
  unsigned __int128 mantissa = (static_cast<unsigned __int128>(hi32) << 64) | lo64;
  AdoDecimal d = *this;
  for (int s = scale; s < std::min(wanted, 28); ++s) {
    // All or nothing: if the padding does not fit completely, the original comes back and not a
    // partly padded value. Otherwise 12.5 raised to scale 2 goes from mantissa 125 to 1250, the
    // same value with one more digit.
    if (mantissa * 10 > limit) return *this;
    mantissa *= 10;
    d.scale = static_cast<uint8_t>(s + 1);
  }
  d.lo64 = static_cast<uint64_t>(mantissa);
  d.hi32 = static_cast<uint32_t>(mantissa >> 64);
  return d;
}

std::string AdoDecimal::ToText() const {
  unsigned __int128 mantissa = (static_cast<unsigned __int128>(hi32) << 64) | lo64;
  std::string digits;
  // A do loop, so that a mantissa of 0 still yields one digit.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
    mantissa /= 10;
  } while (mantissa != 0);
  const size_t after = scale;
  // Makes sure a digit stands before the point: mantissa 5 with scale 2 is padded to "005" and
  // then becomes "0.05".
  if (digits.size() <= after) digits.insert(0, after + 1 - digits.size(), '0');
  if (after > 0) digits.insert(digits.size() - after, 1, '.');
  return (sign == 128 ? "-" : "") + digits;
}

uint64_t AdoVariant::RawBits() const {
  uint64_t bits = 0;
  switch (vt) {
    case VT_R8:
    case VT_DATE:
      std::memcpy(&bits, &real, 8);
      break;
    case VT_R4: {
      // real holds the number as a double, so it is narrowed first to get the four-byte pattern of
      // a VT_R4.
      float f = static_cast<float>(real);
      uint32_t b32;
      std::memcpy(&b32, &f, 4);
      bits = b32;
      break;
    }
    case VT_DECIMAL:
      // A decimal's data overlaps the variant's value slot with its high mantissa part and low 32 bits.
      bits = static_cast<uint64_t>(decimal.hi32) | (decimal.lo64 << 32);
      break;
    // Types without a case of their own, VT_BSTR among them, give the bits of the integer member.
    default:
      bits = static_cast<uint64_t>(integer);
      break;
  }
  return bits;
}

namespace {
constexpr double kMinDate = -657434.0;  // 1 Jan 100
constexpr double kMaxDate = 2958465.99999999;  // 31 Dec 9999 23:59:59

// Day 0 of a variant date; 1 January 1900 is therefore day 2.
std::chrono::sys_days Epoch() { return std::chrono::sys_days{std::chrono::year{1899} / 12 / 30}; }
}  // namespace

// The time always adds to the magnitude, also before day 0: day -1 at 06:00 is -1.25, not -0.75.
// FormatVariantDate relies on this when it splits the number again.
double VariantDate(int64_t day, double timeOfDay) {
  const double days = static_cast<double>(day);
  return day < 0 ? days - timeOfDay : days + timeOfDay;
}

std::optional<double> MakeVariantDate(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  // ok() rejects dates that are not in the calendar, such as 30 February. The year is not held to
  // the range that can be formatted, so year 10000 passes here and is refused only by
  // FormatVariantDate.
  if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return VariantDate((sys_days{ymd} - Epoch()).count(), (hour * 3600 + minute * 60 + second) / 86400.0);
}

std::optional<double> ParseVariantDate(const std::string& raw) {
  std::string text = Trim(raw);
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
  int n = 0;
  // %n stores how many characters were read and does not add to the result, hence 3. The minimum
  // of 8 is the length of "2020-1-1", so a two-digit year with short month and day is refused.
  if (std::sscanf(text.c_str(), "%d-%d-%d%n", &y, &mo, &d, &n) == 3 && n >= 8) {
    std::string rest = text.substr(n);
    if (!rest.empty()) {
      if (rest[0] != ' ' && rest[0] != 'T') return std::nullopt;
      int m = 0;
      if (std::sscanf(rest.c_str() + 1, "%d:%d%n", &h, &mi, &m) != 2) return std::nullopt;
      std::string tail = rest.substr(1 + m);
      // Seconds may be missing and then stay 0. A fraction after them is skipped, not rounded, so
      // 09.987 counts as 09.
      if (!tail.empty() && tail[0] == ':') {
        int k = 0;
        if (std::sscanf(tail.c_str() + 1, "%d%n", &s, &k) != 1) return std::nullopt;
        tail = tail.substr(1 + k);
        if (!tail.empty() && tail[0] == '.') {
          size_t j = 1;
          while (j < tail.size() && tail[j] >= '0' && tail[j] <= '9') ++j;
          tail = tail.substr(j);
        }
      }
      // Anything but blanks after the time, such as a zone letter, makes the whole text invalid.
      if (!Trim(tail).empty()) return std::nullopt;
    }
    return MakeVariantDate(y, mo, d, h, mi, s);
  }
  // A time alone belongs to day 0. The date is written out again because the failed first attempt
  // may already have put the hour into y.
  if (std::sscanf(text.c_str(), "%d:%d:%d%n", &h, &mi, &s, &n) == 3 && static_cast<size_t>(n) == text.size())
    return MakeVariantDate(1899, 12, 30, h, mi, s);
  return std::nullopt;
}

std::string FormatVariantDate(double date, const std::string& format) {
  // Phrased as a negated range check so that NaN, for which every comparison is false, is caught
  // as well.
  if (!(date >= kMinDate && date <= kMaxDate)) return "Invalid DateTime";
  using namespace std::chrono;
  // Truncating toward zero and taking the fraction's absolute value undoes VariantDate: -1.25
  // gives day -1 and 06:00.
  double whole = std::trunc(date);
  double fraction = std::fabs(date - whole);
  // Most times are not exact as a fraction of a day, so the seconds are rounded; cutting them off
  // could show one second too few.
  long seconds = std::lround(fraction * 86400.0);
  long days = static_cast<long>(whole);
  if (seconds >= 86400) {
    seconds -= 86400;
    days += date < 0 ? -1 : 1;
  }
  year_month_day ymd{Epoch() + std::chrono::days{days}};
  std::tm tm{};
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(seconds / 3600);
  tm.tm_min = static_cast<int>(seconds / 60 % 60);
  tm.tm_sec = static_cast<int>(seconds % 60);
  // strftime only prints the fields it is given, so weekday and day of year are worked out here
  // for formats that use them.
  tm.tm_wday = static_cast<int>(weekday{sys_days{ymd}}.c_encoding());
  tm.tm_yday = static_cast<int>((sys_days{ymd} - sys_days{ymd.year() / 1 / 1}).count());
  char buffer[256];
  // strftime returns 0 when the text does not fit the buffer, and the result is then empty.
  size_t n = std::strftime(buffer, sizeof buffer, format.empty() ? "%Y-%m-%d %H:%M:%S" : format.c_str(), &tm);
  return std::string(buffer, n);
}

namespace {
// digits without sign and point, and the position of the point relative to the first digit (scientific exponent)
std::string GcvtFromShortest(const char* first, const char* last, int precision) {
  std::string sci(first, last);
  std::string sign;
  if (!sci.empty() && sci[0] == '-') {
    sign = "-";
    sci.erase(0, 1);
  }
  // The input is to_chars output in scientific form, so an e is present. "1.2345e+02" splits into
  // digits 12345 and exponent 2, which puts three digits before the point: 123.45.
  size_t e = sci.find('e');
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  if (digits == "0") return sign + "0.";
  // precision only decides when the e form starts; the digits are never rounded to it.
  if (exponent < -4 || exponent >= precision) {
    std::string out = sign + digits.substr(0, 1) + "." + digits.substr(1) + "e";
    out += exponent < 0 ? "-" : "+";
    std::string mag = std::to_string(std::abs(exponent));
    if (mag.size() < 2) mag = "0" + mag;
    return out + mag;
  }
  // 0.0001 has exponent -4, which gives three zeros between the point and the digit 1.
  if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  size_t intLen = static_cast<size_t>(exponent) + 1;
  // Whole numbers are filled up with zeros and keep a trailing point: 1500 has digits 15 and
  // exponent 3, giving "1500.".
  if (digits.size() <= intLen) return sign + digits + std::string(intLen - digits.size(), '0') + ".";
  return sign + digits.substr(0, intLen) + "." + digits.substr(intLen);
}
}  // namespace

std::string GcvtText(double value, int precision) {
  // Infinity and NaN have no exponent to split, so they must be answered before the helper is
  // called.
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return GcvtFromShortest(buffer, end, precision);
}

// A float needs its own overload to get the shortest digits for its own precision. Widened to
// double, 0.1f would print as 0.10000000149011612.
std::string GcvtText(float value, int precision) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return GcvtFromShortest(buffer, end, precision);
}

// Empty and null values succeed with an empty text. A type without a case returns false and leaves
// out as it was, so callers can keep a default there.
bool VariantToText(const AdoVariant& value, std::string& out, const std::string& dateFormat) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      out.clear();
      return true;
    case VT_I2:
    case VT_UI1:
    case VT_INT:
      out = Format("%d", static_cast<int>(value.integer));
      return true;
    case VT_I4:
      out = Format("%ld", static_cast<long>(static_cast<int32_t>(value.integer)));
      return true;
    case VT_UI4:
      // The cast keeps the low 32 bits as unsigned, so a stored -1 prints as 4294967295.
      out = Format("%lu", static_cast<unsigned long>(static_cast<uint32_t>(value.integer)));
      return true;
    case VT_I8:
      out = Format("%lld", static_cast<long long>(value.integer));
      return true;
    case VT_UI8:
      out = Format("%llu", static_cast<unsigned long long>(value.integer));
      return true;
    case VT_R4:
      out = GcvtText(static_cast<float>(value.real), 10);
      return true;
    case VT_R8:
      out = GcvtText(value.real, 20);
      return true;
    case VT_DECIMAL:
      // every digit its source keeps, those after the point included: an amount of 12.50 prints so; a whole
      // number keeps the point, as the other numbers' text does ("7.")
      out = value.decimal.ToText();
      if (value.decimal.scale == 0) out += '.';
      return true;
    case VT_DATE:
      // A date out of range is no failure here: the result is still true, with the text "Invalid
      // DateTime".
      out = FormatVariantDate(value.real, dateFormat);
      return true;
    case VT_BSTR:
      out = value.text;
      return true;
    case VT_BOOL:
      // Compares with VARIANT_TRUE, which is -1, so any other number, 1 included, prints as "F".
      out = value.integer == VARIANT_TRUE ? "T" : "F";
      return true;
    default:
      return false;
  }
}

}  // namespace zt
