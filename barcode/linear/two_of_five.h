// Interleaved 2 of 5 (id 19) and Standard 2 of 5 (id 18): the digit table, the modulo-10 check digit,
// digit-pair patterns and validation.
#pragma once

#include <string>
#include <string_view>

namespace zt::two_of_five {

// Weights 3, 1, 3 ... from the last digit; (10 - sum mod 10) mod 10. Non-digits are not drawn and count nothing.
int CheckDigit(std::string_view data);

// Five n/w bar widths of a digit character, empty for any other character.
std::string_view DigitPattern(char c);
// Ten elements of a digit pair 0..99: the first digit's widths in the bars, the second's in the spaces.
std::string PairPattern(int pair);

// Interleaved 2 of 5: the longest data that still pairs up with or without the check digit.
inline constexpr int kInterleavedMaxWithCheck = 255;
inline constexpr int kInterleavedMaxWithoutCheck = 254;
// Lenient validation: empty data gives `fallback`; else digits only, with a "0" in front when needed so that
// data and check digit come to an even count, cut to 255 digits (254 without check digit, so that no digit
// is left without a partner).
std::string ValidateInterleaved(std::string_view data, bool checkDigit, std::string_view fallback);

inline constexpr int kStandardMax = 255;
// Lenient validation: empty data gives `fallback`; else digits only (possibly none), cut to 255.
std::string ValidateStandard(std::string_view data, std::string_view fallback);

// The digits of a text, in order.
std::string DigitsOnly(std::string_view data);

}  // namespace zt::two_of_five
