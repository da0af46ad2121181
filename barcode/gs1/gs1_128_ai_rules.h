// The application identifiers that GS1-128 validation knows, with the characters and lengths their values
// may have. The list and the two character sets are the program's own; the lengths follow the GS1 General
// Specifications.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zt::gs1_128 {

enum class ValueChars { digits, aiValue };

// What a rule does beyond padding and cutting.
enum class RuleExtra {
  none,
  checkDigit,  // 00, 01: the last digit is the modulo-10 check digit of the others
  oddLength,   // 230..239: the value has an odd number of digits
};

// Identifiers whose first prefixDigits digits lie in lo..hi.
struct AiRange {
  int16_t lo;
  int16_t hi;
};

struct AiRule {
  int32_t aiDigits;      // length of the identifier
  int32_t prefixDigits;  // the leading digits the ranges test; the ones after may be any digit
  int32_t strictChars;   // leading characters of a bracketed identifier that strict matching reads
  std::array<AiRange, 4> ranges;
  int32_t rangeCount;
  ValueChars chars;
  int32_t lenientMin;  // "0" characters are added in front up to it; 0 for none
  int32_t strictMin;   // strict: shorter values are refused; 0 for none
  int32_t max;
  RuleExtra extra;
};

// The rule of an identifier read digit by digit: exactly aiDigits digits. Null when none matches.
const AiRule* FindRuleForDigits(std::string_view ai);
// The first rule whose identifiers begin the bracketed identifier text (strict mode). Null when none does.
const AiRule* FindRuleForText(std::string_view aiText);

bool IsDigitChar(unsigned char c);
// Digits, letters and . ; , - / :
bool IsAiValueChar(unsigned char c);
// Digits, letters and the punctuation a custom identifier's row may hold.
bool IsCustomAiChar(unsigned char c);
bool IsValueChar(ValueChars set, unsigned char c);

}  // namespace zt::gs1_128
