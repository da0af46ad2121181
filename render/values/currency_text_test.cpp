/*
 * Runs one table of amounts through FormatCurrencyText twice, first under the locale the test
 * starts with and then under one that writes a decimal comma, and expects the same texts.
 * FormatCase turns a table row into a text object with currency settings. A separate test covers
 * objects that are no currency text. DecimalCommaNumeric switches LC_NUMERIC for its lifetime and
 * restores it, so the process-wide setting does not leak into later tests.
 */
#include "render/values/currency_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "model/label_object.h"
#include "testsupport/private_locales.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Rows are filled by position, so a case writes its settings only up to the last one that differs
// from these defaults.
struct CurrencyCase {
  const char* name;
  const char* value;
  const char* expected;
  int32_t decimals = 2;
  const char* thousands = "";
  const char* decimalSymbol = ".";
  // Only "-" gives a leading minus; another text, such as "()", puts the amount in round brackets.
  const char* negative = "-";
  const char* symbol = "$";
  int32_t behind = 0;
  int32_t words = 0;
  int32_t wordsFormat = 0;
  int32_t capitalisation = 2;
};

// The digit limit counts the places before the separator plus the decimals, at least two: 13 + 2 =
// 15 passes and 14 + 2 = 16 does not, while a minus sign allows one more. A 5 just past the last
// kept place gets "001" appended, so "2.675" is read as 2.675001 and gives 2.68. Dollars with
// cents or fractions keep two places whatever the decimals say, so "1.005" with 0 decimals still
// becomes one cent. In "12,5" the comma is accepted but ends the number, which leaves 12.
const CurrencyCase kCases[] = {
    {"Defaults", "1234.5", "$1234.50"},
    {"DefaultsNegative", "-1234.5", "-$1234.50"},
    {"Thousands", "1234567.891", "$1,234,567.89", 2, ","},
    {"ThousandsShort", "999", "$999.00", 2, ","},
    {"ThousandsNoDecimals", "1234567", "$1,234,567", 0, ","},
    {"ThousandsNoDecimalsShort", "999", "$999", 0, ","},
    {"CustomSeparator", "1234567", "$1'234'567", 0, "'"},
    {"CommaDecimalDotThousands", "1234.5", "$1.234,50", 2, ".", ","},
    {"CommaDecimalWithoutDecimals", "12.7", "$13", 0, "", ","},
    {"Brackets", "-5", "($5.00)", 2, "", ".", "()"},
    {"PlacedBehind", "5", "5.00 kr", 2, "", ".", "-", "kr", 1},
    {"WrittenFiveRoundsUp", "2.675", "$2.68"},
    {"WrittenFiveRoundsUpToo", "2.665", "$2.67"},
    {"BelowFiveRoundsDown", "2.6749", "$2.67"},
    {"HalfWithoutDecimals", "2.5", "$3", 0},
    {"CommaEndsTheNumber", "12,5", "$12.00"},
    {"Empty", "", "$0.00"},
    {"Spaces", "  7  ", "$7.00"},
    {"Symbol", "$12", "Invalid Value"},
    {"Letters", "12a", "Invalid Value"},
    {"FifteenFigures", "123456789012345", "$123456789012345.00"},
    {"SixteenFigures", "1234567890123456", "Too Many Digits"},
    {"MinusAndFifteen", "-123456789012345", "-$123456789012345.00"},
    {"MinusAndSixteen", "-1234567890123456", "Too Many Digits"},
    {"ThirteenBeforeThePoint", "1234567890123.5", "$1234567890123.50"},
    {"FourteenBeforeThePoint", "12345678901234.5", "Too Many Digits"},
    {"ElevenWithFourDecimals", "12345678901.5", "$12345678901.5000", 4},
    {"TwelveWithFourDecimals", "123456789012.5", "Too Many Digits", 4},
    {"MinusAndThirteenBeforeThePoint", "-1234567890123.5", "-$1234567890123.50"},
    {"MinusAndFourteenBeforeThePoint", "-12345678901234.5", "Too Many Digits"},
    {"Words", "1234.56", "One Thousand Two Hundred Thirty Four Dollars and Fifty Six Cents", 2, "", ".", "-", "$", 0,
     1, 0, 2},
    {"WordsNegative", "-12.5", "Negative Twelve Dollars and Fifty Cents", 2, "", ".", "-", "$", 0, 1, 0, 2},
    {"WordsFractions", "12.5", "twelve and --- 50/100", 4, "", ".", "-", "$", 0, 1, 1, 0},
    {"WordsCentsRoundUp", "1.005", "one dollar and one cent", 0, "", ".", "-", "$", 0, 1, 0, 0},
    {"WordsValueDescription", "905.25", "nine zero five point three", 1, "", ".", "-", "$", 0, 1, 2, 0},
    {"WordsNumberDescription", "12.34", "twelve point three four", 2, "", ".", "-", "$", 0, 1, 3, 0},
};

std::string FormatCase(const CurrencyCase& c) {
  CLabelObject object;
  // Kind and flag are both needed; without either one the value would come back unformatted.
  object.kind = kindText;
  object.textVariant = 1;
  object.currencyDecimals = c.decimals;
  object.currencyText1 = c.thousands;
  // The fields are not numbered in the order of the table: 1 is the thousands separator, 2 the
  // negative form and 3 the decimal symbol.
  object.currencyText3 = c.decimalSymbol;
  object.currencyText2 = c.negative;
  object.currencySymbol = c.symbol;
  object.currencyOption2 = c.behind;
  object.currencyOption1 = c.words;
  object.negativeFormat = c.wordsFormat;
  object.currencyCase = c.capitalisation;
  return FormatCurrencyText(object, c.value);
}

TEST(CurrencyText, Cases) {
  for (const CurrencyCase& c : kCases) EXPECT_EQ(FormatCase(c), c.expected) << c.name;
}

TEST(CurrencyText, NotACurrencyTextKeepsItsValue) {
  CLabelObject object;
  object.kind = kindText;
  object.textVariant = 0;
  // " 12 " keeps its spaces because the value is returned before it is trimmed, and "abc" is not
  // called invalid.
  for (const char* value : {"abc", "1234.5", " 12 ", ""}) EXPECT_EQ(FormatCurrencyText(object, value), value);
  CLabelObject barcode;
  barcode.kind = kindBarcode;
  // The flag is set here, so only the object's kind keeps the value as it is.
  barcode.textVariant = 1;
  EXPECT_EQ(FormatCurrencyText(barcode, "1234.5"), "1234.5");
}

// LC_NUMERIC set to a locale whose decimal point is a comma for the scope; one is compiled from the Debian
// locales package's sources when none is installed.
class DecimalCommaNumeric {
 public:
  DecimalCommaNumeric() {
    // A null name only asks for the current locale. The answer is copied because later setlocale
    // calls may overwrite the returned text.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    m_saved = current ? current : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name)) return;
    // If the copy fails, the locale stays as it was, and the test notices that through its "1,50"
    // assertion.
    if (!zt::testing::PrivateLocales::CopyCompiled("de_DE.UTF-8", m_folder / "de_DE.UTF-8")) return;
    // LOCPATH has to point to the folder before setlocale looks the name up.
    m_localePath.emplace("LOCPATH", m_folder.path().c_str());
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  }
  // Runs before the members are destroyed, so the old locale is back while the folder and LOCPATH
  // still exist.
  ~DecimalCommaNumeric() {
    std::setlocale(LC_NUMERIC, m_saved.c_str());
  }
  // A copy would restore the locale a second time, perhaps in the middle of another scope.
  DecimalCommaNumeric(const DecimalCommaNumeric&) = delete;
  DecimalCommaNumeric& operator=(const DecimalCommaNumeric&) = delete;

 private:
  std::string m_saved;
  zt::testing::TempFolder m_folder;
  // Declared after the folder so that it is destroyed before it. It stays empty when an installed
  // locale was found.
  std::optional<zt::testing::ScopedEnv> m_localePath;
};

TEST(CurrencyText, SameUnderADecimalCommaLocale) {
  DecimalCommaNumeric comma;
  // The C library itself now writes and reads a comma, so amounts would change if the locale reached them.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", 1.5);
  ASSERT_STREQ(buf, "1,50") << "no decimal-comma locale could be set";
  // In the C locale atof would stop at the comma and give 2, so this proves that reading has
  // switched as well as writing.
  EXPECT_EQ(std::atof("2,5"), 2.5);
  for (const CurrencyCase& c : kCases) EXPECT_EQ(FormatCase(c), c.expected) << c.name;
}

}  // namespace
}  // namespace zt
