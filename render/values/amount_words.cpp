/*
 * Spells a fixed-point decimal string in English words. AmountToWords cuts the text into whole
 * part and fraction by position, words the whole part three digits at a time, adds the ending the
 * format asks for, and applies sign and capitals last. The word builders nest, hundreds calling
 * tens and tens calling ones, and give empty text for numbers outside their range. No state is
 * kept between calls.
 */
#include "render/values/amount_words.h"

#include "platform/core/text.h"

namespace zt {
namespace {

const char* const kOnes[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const kTeens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                              "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kScales[] = {"", "thousand", "million", "billion", "trillion"};
// Must equal the number of entries in kScales: it is the bound tested before that table is
// indexed.
constexpr int kScaleCount = 5;

std::string DigitWord(char c) {
  if (c == '0') return "zero";
  if (c >= '1' && c <= '9') return kOnes[c - '0'];
  return {};
}

std::string Capitalise(std::string text, int32_t capitalisation) {
  if (capitalisation == kWordsCaseSentence) {
    if (!text.empty()) text[0] = AsciiToUpper(text[0]);  // the words are English
  } else if (capitalisation == kWordsCaseEveryWord) {
    // Set again after each space, so doubled spaces such as "thousand  dollars" do not disturb the
    // capitals.
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ' ') {
        wordStart = true;
        continue;
      }
      // "and" between words stays small.
      if (wordStart && c >= 'a' && c <= 'z' && !(text.compare(i, 3, "and") == 0 && i + 3 < text.size()))
        text[i] = static_cast<char>(c - 'a' + 'A');
      wordStart = false;
    }
  }
  return text;
}

}  // namespace

std::string OnesToWords(int32_t n) { return n >= 1 && n <= 9 ? kOnes[n] : ""; }

std::string TensToWords(int32_t n) {
  if (n >= 0 && n <= 9) return OnesToWords(n);
  if (n >= 10 && n <= 19) return kTeens[n - 10];
  // The table starts at twenty, hence the 2: 56 takes entry 3, "fifty", then "six".
  if (n >= 20 && n <= 99) return std::string(kTens[n / 10 - 2]) + " " + OnesToWords(n % 10);
  return {};
}

std::string HundredsToWords(int32_t n) {
  if (n >= 100 && n <= 999) return OnesToWords(n / 100) + " hundred " + TensToWords(n % 100);
  return TensToWords(n);
}

std::string DigitsToWords(std::string_view integerDigits, std::string_view fractionDigits) {
  std::string result;
  auto append = [&result](std::string_view digits) {
    for (char c : digits) {
      // A character that is no digit yields an empty word, yet its separating space is still added
      // once there is text: "1a2" gives "one  two".
      const std::string w = DigitWord(c);
      result = result.empty() ? w : result + " " + w;
    }
  };
  append(Trim(integerDigits));
  const std::string fraction = Trim(fractionDigits);
  if (!fraction.empty()) {
    result += " point";
    append(fraction);
  }
  return result;
}

int32_t IsNumericText(std::string_view text) {
  for (char c : Trim(text))
    if (!((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-')) return 0;
  return 1;
}

std::string AmountToWords(std::string_view amount, int32_t decimals, int32_t format, int32_t capitalisation) {
  // The amount is a fixed-point number in ASCII: bytes and characters are the same.
  const size_t length = amount.size();
  const size_t places = std::min(static_cast<size_t>(std::max(decimals, 0)), length);
  // The point is skipped by count, not searched for: "1234.56" with 2 decimals drops 3 characters
  // to leave "1234", and the fraction is the last 2. The inner min keeps a short amount from
  // wrapping the subtraction.
  const std::string integer0(decimals == 0 ? amount : amount.substr(0, length - std::min(places + 1, length)));
  const std::string fraction0(decimals == 0 ? std::string_view() : amount.substr(length - places));
  std::string integer = Trim(integer0);
  const std::string fraction = Trim(fraction0);
  const bool negative = !integer.empty() && integer[0] == '-';
  if (negative) integer.erase(0, 1);

  std::string result;
  if (format != kWordsValueDescription) {
    // Takes groups from the right and puts each in front of the result: "1234" gives "two hundred
    // thirty four", then "one thousand " before it. A group of zeros adds neither words nor scale,
    // but k still advances.
    for (int k = 0; !integer.empty(); ++k) {
      const std::string group = integer.substr(integer.size() - std::min<size_t>(integer.size(), 3));
      const long value = Strtol(group);
      const std::string words = value > 0 ? HundredsToWords(static_cast<int32_t>(value)) : std::string();
      if (!words.empty()) {
        // Tested only for a group that has words, so leading zeros beyond fifteen digits pass. The
        // message returns at once, without sign or capitals.
        if (k >= kScaleCount) return kNumberTooLargeText;
        result = words + (k > 0 ? std::string(" ") + kScales[k] + " " : std::string()) + result;
      }
      integer = integer.size() > 3 ? integer.substr(0, integer.size() - 3) : std::string();
    }
  }

  switch (format) {
    case kWordsDollarsAndCents:
      if (result == "one")
        result = "one dollar";
      else if (result.empty())
        result = "zero dollar";
      else
        result += " dollars";
      if (decimals == 2 && fraction.size() == 2) {
        // Trimmed because round tens end in a space; "00" gives no words, so the cents are left
        // out.
        const std::string cents = Trim(TensToWords(Atoi(fraction)));
        if (cents == "one")
          result += " and one cent";
        else if (!cents.empty())
          result += " and " + cents + " cents";
      }
      break;
    case kWordsDollarsAndFractions:
      if (result.empty()) result = "zero";
      if (decimals == 2 && fraction.size() == 2) result += " and --- " + fraction + "/100";
      break;
    case kWordsValueDescription:
      // integer0 still carries the minus, which DigitWord turns into nothing; the sign is spoken
      // once, by the prefix below.
      result = DigitsToWords(integer0, fraction0);
      break;
    case kWordsNumberDescription: {
      if (result.empty()) result = "zero";
      std::string words;
      for (char c : Trim(fraction0)) {
        const std::string w = DigitWord(c);
        words = words.empty() ? " point " + w : words + " " + w;
      }
      result += words;
      break;
    }
    default:
      break;
  }
  if (negative) result = "negative " + result;
  return Capitalise(std::move(result), capitalisation);
}

}  // namespace zt
