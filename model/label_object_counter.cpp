// Counter arithmetic: values are signed 64-bit, written in one of eleven bases, wrapped into the
// counter's range and padded to its width.
#include <string>
#include <utility>

#include "model/label_object.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// One row per counter base. The length of digits equals radix, because FormatCounterValue indexes
// it with a remainder.
struct BaseDigits {
  int radix;
  const char* digits;  // digit characters by value; alphabetic bases are bijective (A is 1)
  bool alphabetic;
};

// Arithmetic that wraps in two's complement instead of overflowing, as the counter's 64-bit values do.
int64_t WrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t WrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t WrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// The base number is the row index, so the rows must stay in the order of the base constants with
// base34Lower last. Any other number gives null, and each caller picks its own fallback.
const BaseDigits* DigitsOf(int32_t base) {
  // The alphabetic rows start with Z because a remainder of 0 stands for 26 there: 26 % 26 is 0
  // and prints Z, 27 % 26 is 1 and prints A.
  static const BaseDigits table[] = {
      {10, "0123456789", false},
      {16, "0123456789ABCDEF", false},
      {16, "0123456789abcdef", false},
      {8, "01234567", false},
      {2, "01", false},
      {26, "ZABCDEFGHIJKLMNOPQRSTUVWXY", true},
      {26, "zabcdefghijklmnopqrstuvwxy", true},
      {36, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},
      {36, "0123456789abcdefghijklmnopqrstuvwxyz", false},
      {34, "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ", false},
      {34, "0123456789abcdefghjklmnpqrstuvwxyz", false},
  };
  if (base < 0 || base > base34Lower) return nullptr;
  return &table[base];
}

// Digit value of an upper-cased character; characters outside the base read by their code.
int64_t DigitValue(int32_t base, unsigned char c) {
  // In the alphabetic bases a decimal digit goes on to the letter formula and comes out negative:
  // '0' gives 48 - 65 + 1 = -16.
  if (c >= '0' && c <= '9' && base != baseAlphaUpper && base != baseAlphaLower) return c - '0';
  switch (base) {
    case baseAlphaUpper:
    case baseAlphaLower:
      return static_cast<int64_t>(c) - 'A' + 1;
    case base34Upper:
    case base34Lower:
      // I reads as J and O as Q: the letters that take their places.
      if (c >= 'A' && c <= 'H') return c - 'A' + 10;
      if (c >= 'I' && c <= 'N') return c == 'I' ? 18 : c - 'J' + 18;
      if (c >= 'O' && c <= 'Z') return c == 'O' ? 24 : c - 'P' + 23;
      return static_cast<int64_t>(c) - 'A' + 10;
    default:
      return static_cast<int64_t>(c) - 'A' + 10;
  }
}

}  // namespace

// Largest value that fits in width digits: radix^width - 1, or in an alphabetic base the sum of
// the powers, since shorter texts are values of their own (width 2: 26 + 676 = 702). An unknown
// base gives 9 for every width. Results beyond 64 bits wrap; 18 decimal digits still fit.
int64_t CLabelObject::GetCounterMaximum(int32_t width, int32_t base) {
  const BaseDigits* d = DigitsOf(base);
  if (!d) return 9;
  if (d->alphabetic) {
    int64_t sum = 0, power = 1;
    for (int32_t i = 0; i < width; ++i) {
      power = WrapMul(power, 26);
      sum = WrapAdd(sum, power);
    }
    return sum;
  }
  int64_t power = 1;
  for (int32_t i = 0; i < width; ++i) power = WrapMul(power, d->radix);
  return WrapSub(power, 1);
}

// Without fullWidthRange the numeric rollover members are used as they stand, so callers must have
// refreshed them from their texts first.
std::string CLabelObject::FormatCounterValue(int64_t value, bool fullWidthRange) const {
  const BaseDigits* d = DigitsOf(counterBase);
  int64_t minimum = rolloverMinimum;
  int64_t maximum = rolloverMaximum;
  if (fullWidthRange) {
    minimum = d && d->alphabetic ? 1 : 0;
    maximum = GetCounterMaximum(counterWidth, counterBase);
  }
  // Counting past the maximum continues at the minimum and below the minimum at the maximum. A range
  // whose maximum lies below its minimum (never accepted by the counter dialog) is not wrapped.
  if (maximum >= minimum) {
    // Computed unsigned because the span of a signed range can exceed INT64_MAX. It becomes 0 only
    // for the full 64-bit range, where no value lies outside and the modulo would divide by zero.
    const uint64_t size = static_cast<uint64_t>(maximum) - static_cast<uint64_t>(minimum) + 1;
    if (size != 0) {
      // For 1 to 99999 the size is 99999: 100001 gives 1 + 100000 % 99999 = 2, and on the next
      // line -5 gives 99999 - 100004 % 99999 = 99994.
      if (value > maximum) value = WrapAdd(minimum, static_cast<int64_t>((static_cast<uint64_t>(value) - static_cast<uint64_t>(minimum)) % size));
      if (value < minimum) value = WrapSub(maximum, static_cast<int64_t>((static_cast<uint64_t>(maximum) - static_cast<uint64_t>(value)) % size));
    }
  }
  if (!d) return {};
  std::string out;
  while (value > 0) {
    int64_t digit = value % d->radix;
    out.insert(out.begin(), d->digits[digit]);
    // Z used up 26, so one is borrowed from the next place: 52 prints Z, then 51 / 26 = 1 prints
    // A, giving "AZ". Without the borrow it would be "BZ".
    if (d->alphabetic && digit == 0) --value;
    value /= d->radix;
  }
  // Zero never enters the loop. Alphabetic bases have no zero digit, so there it stays an empty
  // text.
  if (out.empty() && !d->alphabetic) out = "0";
  return out;
}

// Sums digit times place value from the right, so "AZ" is 26 + 1 * 26 = 52. Upper-casing lets both
// cases of a base share DigitValue. Empty text gives 0 and large values wrap, which is why
// CounterTextTooLarge exists as a separate test.
int64_t CLabelObject::ParseCounterText(const std::string& text) const {
  const BaseDigits* d = DigitsOf(counterBase);
  if (!d) return 0;
  const std::string upper = MakeUpper(text);
  int64_t value = 0, power = 1;
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
    value = WrapAdd(value, WrapMul(DigitValue(counterBase, static_cast<unsigned char>(*it)), power));
    power = WrapMul(power, d->radix);
  }
  return value;
}

// Builds the value from the left and stops at the first overflow. Leading zeros keep it at 0, so
// the length of the text alone decides nothing.
bool CLabelObject::CounterTextTooLarge(const std::string& text) const {
  const BaseDigits* d = DigitsOf(counterBase);
  if (!d) return false;
  int64_t value = 0;
  for (const unsigned char c : MakeUpper(text)) {
    const int64_t digit = DigitValue(counterBase, c);
    if (__builtin_mul_overflow(value, int64_t{d->radix}, &value) || __builtin_add_overflow(value, digit, &value))
      return true;
  }
  return false;
}

// Names the first text that does not fit, in the order start, maximum, minimum; empty when all
// three fit.
std::string CLabelObject::CounterValueTooLarge() const {
  const std::pair<const char*, const std::string*> values[] = {
      {"start value", &counterStartText}, {"maximum", &rolloverMaximumText}, {"minimum", &rolloverMinimumText}};
  for (const auto& [what, text] : values)
    if (CounterTextTooLarge(*text)) return std::string(what) + " \"" + *text + "\"";
  return {};
}

std::string CLabelObject::PadCounterText(const std::string& text) const {
  std::string fill;
  switch (padMode) {
    case padZeros: fill = "0"; break;
    case padSpaces: fill = " "; break;
    case padCustom: fill = padText; break;
    default: return text;
  }
  std::string out;
  // Adds the whole fill once per missing character, so a longer custom fill overshoots the width:
  // "42" at width 5 with "ab" becomes "ababab42". Text already at the width is never cut.
  for (int64_t i = static_cast<int64_t>(text.size()); i < counterWidth; ++i) out += fill;
  return out + text;
}

// Refreshes the numeric range from the texts before formatting, as FormatCounterValue reads only
// the numbers.
std::string CLabelObject::GetCounterTextUp(const std::string& text, int32_t amount) {
  rolloverMinimum = ParseCounterText(rolloverMinimumText);
  rolloverMaximum = ParseCounterText(rolloverMaximumText);
  return FormatCounterValue(WrapAdd(ParseCounterText(text), amount), false);
}

std::string CLabelObject::GetCounterTextDown(const std::string& text, int32_t amount) {
  rolloverMinimum = ParseCounterText(rolloverMinimumText);
  rolloverMaximum = ParseCounterText(rolloverMaximumText);
  return FormatCounterValue(WrapSub(ParseCounterText(text), amount), false);
}

// The overflow test comes first, since a wrapped value could land inside the range by chance.
int32_t CLabelObject::IsValidCounterText(const std::string& text) const {
  if (CounterTextTooLarge(text)) return 0;
  if (const BaseDigits* d = DigitsOf(counterBase)) {
    // Compares the text as typed, not upper-cased, so "ff" is refused in upper-case hexadecimal
    // although it parses to 255.
    const std::string_view digits(d->digits);
    for (char c : text)
      if (digits.find(c) == std::string_view::npos) return 0;
  }
  const int64_t maximum = ParseCounterText(rolloverMaximumText);
  const int64_t minimum = ParseCounterText(rolloverMinimumText);
  const int64_t value = ParseCounterText(text);
  return minimum <= value && value <= maximum ? 1 : 0;
}

std::string CLabelObject::CounterStartOutsideRange() const {
  const int64_t minimum = ParseCounterText(rolloverMinimumText), maximum = ParseCounterText(rolloverMaximumText);
  const int64_t start = ParseCounterText(counterStartText);
  // A reversed range is not reported, as FormatCounterValue does not wrap into it.
  if (maximum < minimum || (start >= minimum && start <= maximum)) return {};
  return "the counter's start value \"" + counterStartText + "\" lies outside the range it counts in, " +
         rolloverMinimumText + " to " + rolloverMaximumText + ", and would print as another number";
}

// Label numbers start at 1, and label 1 prints the start value itself. Counting down from 10 by 3,
// label 5 has offset -12 and value -2, which wraps to 99997 in 1 to 99999.
std::string CLabelObject::GetCounterValueText(int32_t labelNumber) {
  rolloverMinimum = ParseCounterText(rolloverMinimumText);
  rolloverMaximum = ParseCounterText(rolloverMaximumText);
  // The step product is taken in 32 bits, as the per-label value of a print job takes it.
  const uint32_t step = countDown ? 0u - static_cast<uint32_t>(counterStep) : static_cast<uint32_t>(counterStep);
  // Unsigned arithmetic keeps extreme steps and label numbers defined; the cast brings back the
  // sign before the offset is widened to 64 bits.
  const auto offset = static_cast<int32_t>((static_cast<uint32_t>(labelNumber) - 1u) * step);
  return FormatCounterValue(WrapAdd(ParseCounterText(counterStartText), offset), false);
}

}  // namespace zt
