/*
 * Table-driven tests that pin the exact output of the amount wording, doubled and trailing spaces
 * included. The first test runs whole amounts through AmountToWords; the others call the word
 * builders, the digit speller and the numeric check directly, so a failure there points to the
 * piece at fault.
 */
#include "render/values/amount_words.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// The format and capitalisation are the plain numbers of the header's enums, so renumbering those
// changes what a row tests.
struct WordsCase {
  const char* amount;
  int32_t decimals, format, capitalisation;
  const char* expected;
};

// Format 4 matches no enum value and shows the default branch: bare words with no unit. The two
// sixteen-digit amounts differ on purpose: a leading 1 is too large, while a leading 0 is accepted
// because its group has no words.
TEST(AmountToWords, Cases) {
  const WordsCase cases[] = {
      {"1234.56", 2, 0, 2, "One Thousand Two Hundred Thirty Four Dollars and Fifty Six Cents"},
      {"1.01", 2, 0, 0, "one dollar and one cent"},
      {"0.00", 2, 0, 0, "zero dollar"},
      {"0.05", 2, 0, 0, "zero dollar and five cents"},
      {"1000.00", 2, 0, 0, "one thousand  dollars"},
      {"20.00", 2, 0, 0, "twenty  dollars"},
      {"2000000.00", 2, 0, 0, "two million  dollars"},
      {"100.00", 2, 0, 0, "one hundred  dollars"},
      {"21.10", 2, 0, 0, "twenty one dollars and ten cents"},
      {"1.00", 2, 0, 2, "One Dollar"},
      {"12.50", 2, 0, 1, "Twelve dollars and fifty cents"},
      {"-12.50", 2, 0, 2, "Negative Twelve Dollars and Fifty Cents"},
      {"-0.50", 2, 0, 0, "negative zero dollar and fifty cents"},
      {"12.50", 2, 1, 2, "Twelve and --- 50/100"},
      {"0.75", 2, 1, 0, "zero and --- 75/100"},
      {"905.3", 1, 2, 0, "nine zero five point three"},
      {"-905.3", 1, 2, 0, "negative nine zero five point three"},
      {"12.34", 2, 3, 0, "twelve point three four"},
      {"0.5", 1, 3, 2, "Zero Point Five"},
      {"12", 0, 3, 0, "twelve"},
      {"15.00", 2, 4, 0, "fifteen"},
      {"1000000000000000.00", 2, 0, 0, "Number too large to be converted to words"},
      {"-1000000000000000.00", 2, 0, 2, "Number too large to be converted to words"},
      {"0999999999999999.99", 2, 0, 0,
       "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred ninety nine million nine "
       "hundred ninety nine thousand nine hundred ninety nine dollars and ninety nine cents"},
      {"999999999999999.99", 2, 0, 0,
       "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred ninety nine million nine "
       "hundred ninety nine thousand nine hundred ninety nine dollars and ninety nine cents"},
  };
  // The amount and format are printed on failure, since many rows share one assertion.
  for (const WordsCase& c : cases)
    EXPECT_EQ(AmountToWords(c.amount, c.decimals, c.format, c.capitalisation), c.expected)
        << c.amount << " format " << c.format;
}

// Runs one number through all three builders, which shows where each range ends: 10 is empty for
// ones, 100 for tens and 1000 for hundreds. The trailing space of 20, 100 and 120 is expected,
// because AmountToWords builds its spacing on it.
TEST(AmountToWords, WordBuilders) {
  struct Case {
    int32_t n;
    const char* ones;
    const char* tens;
    const char* hundreds;
  };
  const Case cases[] = {
      {0, "", "", ""},
      {1, "one", "one", "one"},
      {9, "nine", "nine", "nine"},
      {10, "", "ten", "ten"},
      {19, "", "nineteen", "nineteen"},
      {20, "", "twenty ", "twenty "},
      {21, "", "twenty one", "twenty one"},
      {99, "", "ninety nine", "ninety nine"},
      {100, "", "", "one hundred "},
      {101, "", "", "one hundred one"},
      {120, "", "", "one hundred twenty "},
      {999, "", "", "nine hundred ninety nine"},
      {1000, "", "", ""},
      {-1, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OnesToWords(c.n), c.ones) << c.n;
    EXPECT_EQ(TensToWords(c.n), c.tens) << c.n;
    EXPECT_EQ(HundredsToWords(c.n), c.hundreds) << c.n;
  }
}

// Covers the edges of joining: outer spaces are trimmed, a blank fraction adds no "point", and an
// empty integer part leaves a space in front of it. A leading minus vanishes without a space
// because the result is still empty at that moment, unlike the letter inside "1a2".
TEST(AmountToWords, DigitsToWords) {
  struct Case {
    const char* integer;
    const char* fraction;
    const char* expected;
  };
  const Case cases[] = {
      {" 905 ", "3", "nine zero five point three"},
      {"12", "", "one two"},
      {"12", "  ", "one two"},
      {"", "", ""},
      {"", "05", " point zero five"},
      {"1a2", "", "one  two"},
      {"-7", "", "seven"},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitsToWords(c.integer, c.fraction), c.expected) << c.integer;
}

// The check looks at characters, not at their order, so "--,." passes although it is no number.
// Spaces are accepted around the text but not within it, and a plus sign, a currency sign or an
// exponent is refused.
TEST(AmountToWords, IsNumericText) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"1,234.50", 1}, {"-5", 1}, {" 12 ", 1}, {"", 1}, {"--,.", 1},
      {"12a", 0},      {"1 2", 0}, {"$12", 0}, {"1e5", 0}, {"+5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumericText(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace zt
