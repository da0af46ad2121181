/*
 * Finds the rule for a GS1 application identifier and decides which characters a value may hold.
 * Two searches walk one constant table from the top and return the first row that fits, or null:
 * one takes an identifier on its own, the other a text that begins with one. The result points
 * into the static table, so it stays valid and must not be freed. Value lengths and extra checks
 * are only carried in the rows; neither search applies them.
 */
#include "barcode/gs1/gs1_128_ai_rules.h"

#include <cstring>

namespace zt::gs1_128 {

namespace {

// IsValueChar gives these their meaning: D rows take digits alone, X rows whatever IsAiValueChar
// accepts.
constexpr ValueChars D = ValueChars::digits;
constexpr ValueChars X = ValueChars::aiValue;
constexpr RuleExtra kNone = RuleExtra::none;

// In the order they are tried.
constexpr AiRule kRules[] = {
    {2, 2, 2, {{{0, 0}}}, 1, D, 17, 0, 18, RuleExtra::checkDigit},
    {2, 2, 2, {{{1, 1}}}, 1, D, 13, 0, 14, RuleExtra::checkDigit},
    {2, 2, 2, {{{2, 2}}}, 1, D, 14, 0, 14, kNone},
    {2, 2, 2, {{{10, 10}}}, 1, X, 0, 0, 20, kNone},
    {2, 2, 2, {{{11, 13}, {15, 15}, {17, 17}}}, 3, D, 6, 0, 6, kNone},
    {2, 2, 2, {{{20, 20}}}, 1, D, 2, 0, 2, kNone},
    {2, 2, 2, {{{21, 21}}}, 1, X, 0, 0, 20, kNone},
    {2, 2, 2, {{{22, 22}}}, 1, X, 0, 0, 29, kNone},
    {3, 2, 3, {{{23, 23}}}, 1, D, 0, 0, 19, RuleExtra::oddLength},
    {3, 3, 3, {{{240, 241}, {250, 251}}}, 2, X, 0, 0, 30, kNone},
    {3, 3, 3, {{{252, 252}}}, 1, D, 27, 0, 27, kNone},
    {2, 2, 2, {{{30, 30}}}, 1, D, 0, 0, 8, kNone},
    {4, 3, 3, {{{310, 316}, {320, 337}, {340, 357}, {360, 369}}}, 4, D, 6, 0, 6, kNone},
    {2, 2, 2, {{{37, 37}}}, 1, D, 0, 0, 8, kNone},
    {3, 3, 3, {{{400, 401}}}, 1, X, 0, 0, 30, kNone},
    {3, 3, 3, {{{402, 402}}}, 1, D, 17, 0, 17, kNone},
    {3, 3, 3, {{{403, 403}}}, 1, X, 0, 0, 30, kNone},
    {3, 3, 3, {{{410, 415}}}, 1, D, 13, 0, 13, kNone},
    {3, 3, 3, {{{420, 420}}}, 1, X, 0, 0, 20, kNone},
    {3, 3, 3, {{{421, 421}}}, 1, X, 3, 3, 12, kNone},
    {3, 3, 3, {{{423, 423}}}, 1, D, 3, 3, 15, kNone},
    {3, 3, 3, {{{424, 426}}}, 1, D, 3, 0, 3, kNone},
    {4, 4, 4, {{{8001, 8001}}}, 1, D, 14, 0, 14, kNone},
    {4, 4, 4, {{{8002, 8002}}}, 1, X, 0, 0, 20, kNone},
    {4, 4, 4, {{{8003, 8003}}}, 1, X, 14, 14, 30, kNone},
    {4, 4, 4, {{{8004, 8004}}}, 1, X, 0, 0, 30, kNone},
    {4, 4, 4, {{{8005, 8005}}}, 1, D, 6, 0, 6, kNone},
    {4, 4, 4, {{{8006, 8006}}}, 1, D, 18, 0, 18, kNone},
    {4, 4, 4, {{{8007, 8007}}}, 1, X, 0, 0, 30, kNone},
    {4, 4, 4, {{{8008, 8008}}}, 1, D, 8, 8, 12, kNone},
    {4, 4, 4, {{{8018, 8018}}}, 1, D, 18, 0, 18, kNone},
    {4, 4, 4, {{{8020, 8020}}}, 1, X, 0, 0, 25, kNone},
    {4, 4, 4, {{{8100, 8100}}}, 1, D, 6, 0, 6, kNone},
    {4, 4, 4, {{{8101, 8101}}}, 1, D, 10, 0, 10, kNone},
    {4, 4, 4, {{{8102, 8102}}}, 1, D, 2, 0, 2, kNone},
    {2, 2, 2, {{{90, 99}}}, 1, X, 0, 0, 30, kNone},
};

// The number that the first n characters form, or -1 when one of them is not a digit (or missing).
int32_t LeadingNumber(std::string_view text, int32_t n) {
  // Without this test the loop would read past the end of a short text. Failure is -1 because 0 is
  // a real result: "00" gives 0.
  if (static_cast<int32_t>(text.size()) < n) return -1;
  int32_t number = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (!IsDigitChar(static_cast<unsigned char>(text[static_cast<size_t>(i)]))) return -1;
    number = number * 10 + (text[static_cast<size_t>(i)] - '0');
  }
  return number;
}

// Both ends of a range count. Slots from rangeCount on must stay unread: a zero-filled one would
// accept the number 0, which is identifier 00.
bool InRanges(const AiRule& rule, int32_t number) {
  for (int32_t r = 0; r < rule.rangeCount; ++r) {
    const AiRange& range = rule.ranges[static_cast<size_t>(r)];
    if (number >= range.lo && number <= range.hi) return true;
  }
  return false;
}

}  // namespace

// The identifier must have exactly the rule's length and be digits throughout, though only its
// prefix picks the row. With four digits and a prefix range of 310 to 316, "3102" fits, while
// "310x" fails despite its good prefix.
const AiRule* FindRuleForDigits(std::string_view ai) {
  for (const AiRule& rule : kRules) {
    if (static_cast<int32_t>(ai.size()) != rule.aiDigits) continue;
    if (LeadingNumber(ai, rule.aiDigits) < 0) continue;
    if (InRanges(rule, LeadingNumber(ai, rule.prefixDigits))) return &rule;
  }
  return nullptr;
}

// Text may run on after the identifier, so there is no length test, and only the first strictChars
// characters must be digits. The first fitting row wins, so a narrower prefix must stand before a
// broader one that covers it.
const AiRule* FindRuleForText(std::string_view aiText) {
  for (const AiRule& rule : kRules) {
    if (LeadingNumber(aiText, rule.strictChars) < 0) continue;
    if (InRanges(rule, LeadingNumber(aiText, rule.prefixDigits))) return &rule;
  }
  return nullptr;
}

bool IsDigitChar(unsigned char c) { return c >= '0' && c <= '9'; }

namespace {
// Plain ASCII ranges keep accented letters out in any locale.
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

// The test for 0 is needed because strchr also finds the terminating null, which would let a null
// byte pass.
bool IsAiValueChar(unsigned char c) {
  return IsDigitChar(c) || IsLetter(c) || (c != 0 && std::strchr(".;,-/:", c) != nullptr);
}

// Wider than IsAiValueChar and takes the space, but still turns down quotes, round and square
// brackets, the question mark, backslash and caret.
bool IsCustomAiChar(unsigned char c) {
  return IsDigitChar(c) || IsLetter(c) || (c != 0 && std::strchr(" !#$%&*+,-./:;<=>@_`{|}~", c) != nullptr);
}

// Any set other than digits gets the wider test, including one added to the enum later.
bool IsValueChar(ValueChars set, unsigned char c) {
  return set == ValueChars::digits ? IsDigitChar(c) : IsAiValueChar(c);
}

}  // namespace zt::gs1_128
