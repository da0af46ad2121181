// The values that fields hand out, typed as the automation variant types that the program's callers test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

enum VarType : uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
};

inline constexpr int16_t VARIANT_TRUE = -1;
inline constexpr int16_t VARIANT_FALSE = 0;

// A 96-bit decimal: value = (sign ? -1 : 1) * mantissa / 10^scale.
struct AdoDecimal {
  uint8_t scale = 0;
  uint8_t sign = 0;  // 128 for negative
  uint32_t hi32 = 0;
  uint64_t lo64 = 0;

  double ToDouble() const;
  // Reads "-123.45", "1e3" style text; nothing when it is not a number or the digits exceed 96 bits.
  static std::optional<AdoDecimal> FromText(const std::string& text);
  // The same value with at least scale digits after the point (12.5 to 12.50); itself when that would take more
  // than 96 bits or 28 digits.
  AdoDecimal WithScaleAtLeast(int scale) const;
  // Its digits as held, each one after the point kept: "12.50", "-0.05", "7".
  std::string ToText() const;
  bool operator==(const AdoDecimal&) const = default;
};

struct AdoVariant {
  AdoVariant() = default;
  explicit AdoVariant(uint16_t type) : vt(type) {}

  uint16_t vt = VT_EMPTY;
  int64_t integer = 0;  // integer types, VT_BOOL (-1/0), VT_CY (scaled by 10000)
  double real = 0;      // VT_R4, VT_R8, VT_DATE (days since 30 Dec 1899, time as the fraction)
  AdoDecimal decimal;
  std::string text;            // VT_BSTR, UTF-8
  std::vector<uint8_t> bytes;  // VT_ARRAY | VT_UI1

  static AdoVariant Null() { return AdoVariant{VT_NULL}; }
  static AdoVariant Int(uint16_t vt, int64_t v) {
    AdoVariant r{vt};
    r.integer = v;
    return r;
  }
  static AdoVariant Real(uint16_t vt, double v) {
    AdoVariant r{vt};
    r.real = v;
    return r;
  }
  static AdoVariant Text(std::string utf8) {
    AdoVariant r{VT_BSTR};
    r.text = std::move(utf8);
    return r;
  }
  // The raw little-endian bytes of the value, as a variant's data union holds them (eight bytes).
  uint64_t RawBits() const;
};

// A day counted from 30 Dec 1899 and a time of that day (a fraction of it) as a variant date: the days before
// that one count down while their times still count up.
double VariantDate(int64_t day, double timeOfDay);
// A date in the serial form of variant dates; nothing when the parts are not a real date.
std::optional<double> MakeVariantDate(int year, int month, int day, int hour, int minute, int second);
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (also with "T"), "HH:MM:SS".
std::optional<double> ParseVariantDate(const std::string& text);
// The date with strftime conventions (empty: "%Y-%m-%d %H:%M:%S"); "Invalid DateTime" out of years 100..9999.
std::string FormatVariantDate(double date, const std::string& format);

// The shortest digits that read back as the same value, written the way the C runtime's _gcvt lays them out
// (fixed when the exponent allows, the point always kept: "5.", "0.1", "1.5e+25").
std::string GcvtText(double value, int precision);
std::string GcvtText(float value, int precision);

// The text rules of field values; false (out unchanged) for the types without a text form.
bool VariantToText(const AdoVariant& value, std::string& out, const std::string& dateFormat);

}  // namespace zt
