// Amounts written out in English words, as on a cheque.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// The words formats and capitalisations of a currency text's "Convert Currency to Words".
enum AmountWordsFormat : int32_t {
  kWordsDollarsAndCents = 0,
  kWordsDollarsAndFractions = 1,
  kWordsValueDescription = 2,
  kWordsNumberDescription = 3,
};
enum AmountWordsCase : int32_t { kWordsCaseNone = 0, kWordsCaseSentence = 1, kWordsCaseEveryWord = 2 };

inline constexpr const char* kNumberTooLargeText = "Number too large to be converted to words";

// amount: fixed point with `decimals` digits after the point, an optional leading "-". The spaces are exactly
// those of the word pieces, so some places get two ("one thousand  dollars").
std::string AmountToWords(std::string_view amount, int32_t decimals, int32_t format, int32_t capitalisation);
// 100 to 999 as "<ones> hundred <tens>", else TensToWords.
std::string HundredsToWords(int32_t n);
// 0 to 99: ones, teens, or "<tens> <ones>" (20 is "twenty "); anything else the empty text.
std::string TensToWords(int32_t n);
// 1 to 9, else the empty text.
std::string OnesToWords(int32_t n);
// Each digit as its word ("zero" to "nine"), the fraction after " point".
std::string DigitsToWords(std::string_view integerDigits, std::string_view fractionDigits);
// 1 when the trimmed text holds only 0-9 , . and - (an empty text included), else 0.
int32_t IsNumericText(std::string_view text);

}  // namespace zt
