#include "render/values/currency_text.h"

#include <algorithm>
#include <charconv>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "render/values/amount_words.h"

namespace zt {
namespace {

// The decimal places the options page offers; a stored value outside them would ask for absurd precision.
constexpr int32_t kMaxDecimals = 10;
// Digits an amount may have in all (one more after a minus sign).
constexpr int kMaxDigits = 15;

// "%.Nf" in the C locale.
std::string FixedPoint(double value, int decimals) {
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(buf, result.ptr) : std::string();
}

}  // namespace

std::string FormatCurrencyText(const CLabelObject& object, std::string_view value) {
  // Settings: textVariant is the currency flag; currencyText1 the thousands separator, currencyText2 the
  // negative form, currencyText3 the decimal symbol; currencyOption1 words, currencyOption2 symbol behind;
  // negativeFormat the words format and currencyCase its capitalisation.
  if (object.kind != kindText || object.textVariant == 0) return std::string(value);
  const std::string s = Trim(value);
  if (!IsNumericText(s)) return kInvalidValueText;

  const int32_t decimals = std::clamp(object.currencyDecimals, 0, kMaxDecimals);
  const bool words = object.currencyOption1 != 0;
  const int32_t wordsFormat = object.negativeFormat;
  const int length = static_cast<int>(s.size());
  const bool leadingMinus = !s.empty() && s[0] == '-';
  const int separator = static_cast<int>(s.find_last_of(".,"));  // -1 when there is none
  const int digits = separator >= 0 ? separator + std::max(decimals, 2) : length;
  if (digits > kMaxDigits && !(leadingMinus && digits <= kMaxDigits + 1)) return kTooManyDigitsText;

  // A written 5 just past the last kept place rounds up, whatever its binary value would do.
  std::string number = s;
  const int kept = words && (wordsFormat == kWordsDollarsAndCents || wordsFormat == kWordsDollarsAndFractions)
                       ? 2
                       : decimals;
  if (separator >= 0 && separator + kept + 1 < length && s[static_cast<size_t>(separator + kept + 1)] == '5')
    number += "001";

  double amount = 0.0;
  if (!ScanDouble(number, amount)) amount = 0.0;

  if (words) {
    const bool ownDecimals = wordsFormat == kWordsValueDescription || wordsFormat == kWordsNumberDescription;
    const int32_t used = ownDecimals ? decimals : 2;
    return AmountToWords(FixedPoint(amount, used), used, wordsFormat, object.currencyCase);
  }

  const bool negative = amount < 0;
  if (negative) amount = -amount;
  std::string text = FixedPoint(amount, decimals);
  const int m = static_cast<int>(text.size());
  const int point = decimals > 0 ? m - decimals - 1 : m;
  if (decimals > 0 && object.currencyText3 != "." && !object.currencyText3.empty())
    text[static_cast<size_t>(point)] = object.currencyText3[0];
  if (!object.currencyText1.empty())
    for (int at = point - 3; at > 0; at -= 3) text.insert(static_cast<size_t>(at), object.currencyText1);
  text = object.currencyOption2 != 0 ? text + " " + object.currencySymbol : object.currencySymbol + text;
  if (negative) text = object.currencyText2 == "-" ? "-" + text : "(" + text + ")";
  return text;
}

}  // namespace zt
