/*
 * Checks counter values as they are formatted, parsed, wrapped, padded and validated, mostly
 * through tables of inputs with their expected texts. The Counter helper builds an object whose
 * numeric range already matches its range texts, because formatting reads the numbers while
 * stepping and validation start from the texts. Tests that need another range overwrite the
 * numbers after the helper has run. The last test feeds extreme settings, where finishing at all
 * is part of the result.
 */
#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

// The base must be set before the two parses, as ParseCounterText reads the texts in the object's
// own base.
std::unique_ptr<CLabelObject> Counter(int32_t base, const std::string& minimum, const std::string& maximum) {
  auto object = std::make_unique<CLabelObject>();
  CLabelObject& o = *object;
  o.dataSource = sourceCounter;
  o.counterBase = base;
  o.rolloverMinimumText = minimum;
  o.rolloverMaximumText = maximum;
  o.rolloverMinimum = o.ParseCounterText(minimum);
  o.rolloverMaximum = o.ParseCounterText(maximum);
  return object;
}

// The alphabetic rows sit on the carries: 26 to 27 goes from one letter to two, 702 to 703 from
// two to three. The base 34 rows cross the missing I (17 to 18) and O (22 to 23).
TEST(Counter, FormatsInEveryBase) {
  struct Case {
    int32_t base;
    int64_t value;
    const char* text;
  } cases[] = {
      {baseDecimal, 255, "255"},     {baseHexUpper, 255, "FF"},     {baseHexLower, 255, "ff"},
      {baseOctal, 8, "10"},          {baseBinary, 5, "101"},        {baseAlphaUpper, 1, "A"},
      {baseAlphaUpper, 26, "Z"},     {baseAlphaUpper, 27, "AA"},    {baseAlphaUpper, 52, "AZ"},
      {baseAlphaUpper, 53, "BA"},    {baseAlphaUpper, 702, "ZZ"},   {baseAlphaUpper, 703, "AAA"},
      {baseAlphaLower, 28, "ab"},    {base36Upper, 35, "Z"},        {base36Upper, 36, "10"},
      {base36Lower, 35, "z"},        {base34Upper, 17, "H"},        {base34Upper, 18, "J"},
      {base34Upper, 22, "N"},        {base34Upper, 23, "P"},        {base34Upper, 33, "Z"},
      {base34Upper, 34, "10"},       {base34Lower, 17, "h"},        {base34Lower, 18, "j"},
      {base34Lower, 22, "n"},        {base34Lower, 23, "p"},        {base34Lower, 33, "z"},
      {baseDecimal, 0, "0"},         {baseAlphaUpper, 0, ""},       {11, 5, ""},
  };
  for (const auto& c : cases) {
    // The range texts are read in the base of each row. In the alphabetic bases "0" gives -16 and
    // the nines a far lower number, so that range is reversed and the value is not wrapped; this
    // is how 0 can reach the empty text.
    auto oPtr = Counter(c.base, "0", "999999999");
    CLabelObject& o = *oPtr;
    EXPECT_EQ(o.FormatCounterValue(c.value, false), c.text) << c.base << " " << c.value;
    // Reading back is tried only where there is a text: the unknown base prints nothing for 5 and
    // parses everything as 0.
    if (*c.text && c.base != 11) {
      EXPECT_EQ(o.ParseCounterText(c.text), c.value) << c.text;
    }
  }
}

TEST(Counter, WrapsIntoTheRange) {
  auto oPtr = Counter(baseDecimal, "1", "99999");
    CLabelObject& o = *oPtr;
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {{100000, "1"}, {100001, "2"}, {0, "99999"}, {-5, "99994"}, {99999, "99999"}, {1, "1"}, {299998, "1"}};
  // 299998 lies several rounds past the end: (299998 - 1) % 99999 is 0, so it lands on the minimum
  // in one step.
  for (const auto& c : cases) EXPECT_EQ(o.FormatCounterValue(c.value, false), c.text) << c.value;
}

// With fullWidthRange the rollover limits of 1 and 99999 play no part; the range follows from the
// width and base.
TEST(Counter, FullWidthRange) {
  auto oPtr = Counter(baseDecimal, "1", "99999");
    CLabelObject& o = *oPtr;
  o.counterWidth = 3;
  // Three decimal digits span 0 to 999, 1000 values, so 1000 comes back to 0 and not to the
  // rollover minimum of 1.
  EXPECT_EQ(o.FormatCounterValue(1000, true), "0");
  EXPECT_EQ(o.FormatCounterValue(999, true), "999");
  o.counterBase = baseAlphaUpper;
  o.counterWidth = 2;
  // Two letters span 1 to 702, so 703 returns to 1, "A", and 0 goes to 702, "ZZ".
  EXPECT_EQ(o.FormatCounterValue(703, true), "A");
  EXPECT_EQ(o.FormatCounterValue(0, true), "ZZ");
}

// The positional rows are radix^width - 1, such as 34 * 34 - 1 = 1155; the alphabetic ones add the
// shorter texts, 26 + 676 = 702. Base 42 is unknown and gives 9 whatever the width.
TEST(Counter, MaximumOfWidth) {
  struct Case {
    int32_t width, base;
    int64_t maximum;
  } cases[] = {
      {3, baseDecimal, 999},
      {18, baseDecimal, 999999999999999999LL},
      {2, baseHexUpper, 255},
      {15, baseHexLower, 0xFFFFFFFFFFFFFFFLL},
      {3, baseOctal, 511},
      {62, baseBinary, (int64_t{1} << 62) - 1},
      {1, baseAlphaUpper, 26},
      {2, baseAlphaLower, 702},
      {2, base36Upper, 1295},
      {2, base34Lower, 1155},
      {4, 42, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(CLabelObject::GetCounterMaximum(c.width, c.base), c.maximum) << c.base;
}

// The custom row adds "ab" for each of three missing characters and ends up eight long; the
// six-digit row shows that text over the width is kept whole.
TEST(Counter, PadsToTheWidth) {
  CLabelObject o;
  o.counterWidth = 5;
  struct Case {
    int32_t mode;
    const char* custom;
    const char* text;
    const char* result;
  } cases[] = {
      {padZeros, "", "42", "00042"},   {padSpaces, "", "42", "   42"},     {padNone, "", "42", "42"},
      {padCustom, "ab", "42", "ababab42"}, {padZeros, "", "123456", "123456"}, {padZeros, "", "", "00000"},
  };
  // One object serves all rows, so both the mode and the fill are set each time.
  for (const auto& c : cases) {
    o.padMode = c.mode;
    o.padText = c.custom;
    EXPECT_EQ(o.PadCounterText(c.text), c.result) << c.mode;
  }
}

// A value beyond 64 bits is too large rather than a wrapped other number, in every base.
TEST(Counter, ValuesBeyondSixtyFourBitsAreTooLarge) {
  // The decimal and hexadecimal rows stand on both sides of 2^63 - 1. The long row of zeros before
  // 42 shows that the value counts and not the length.
  const struct {
    int32_t base;
    const char* text;
    bool tooLarge;
  } cases[] = {
      {baseDecimal, "9223372036854775807", false}, {baseDecimal, "9223372036854775808", true},
      {baseDecimal, "99999999999999999999", true},  {baseDecimal, "000000000000000000000000042", false},
      {baseHexUpper, "7FFFFFFFFFFFFFFF", false},    {baseHexUpper, "8000000000000000", true},
      {baseAlphaUpper, "ZZZZZZZZZZZZZ", false},     {baseAlphaUpper, "ZZZZZZZZZZZZZZZ", true},
  };
  for (const auto& c : cases) {
    // Only the base matters here; CounterTextTooLarge does not look at the range.
    auto o = Counter(c.base, "0", "1");
    EXPECT_EQ(o->CounterTextTooLarge(c.text), c.tooLarge) << c.text;
  }
  // The maximum has already wrapped in the numeric member, but the check reads the text. The start
  // value is tested first and fits, so the maximum is the one named.
  auto o = Counter(baseDecimal, "0", "99999999999999999999");
  o->counterStartText = "5";
  EXPECT_EQ(o->CounterValueTooLarge(), "maximum \"99999999999999999999\"");
  EXPECT_EQ(o->IsValidCounterText("9223372036854775808"), 0);
}

// Parsing is lenient and validation strict: a text can have a value in the base and still be
// refused for its characters.
TEST(Counter, ParsesUpperCasedAndValidatesDigitsOfTheBase) {
  auto oPtr = Counter(baseHexUpper, "0", "FFFF");
    CLabelObject& o = *oPtr;
  EXPECT_EQ(o.ParseCounterText("ff"), 255);
  // The value 255 is within 0 to FFFF, so only the lower-case letters cause the refusal.
  EXPECT_EQ(o.IsValidCounterText("ff"), 0);
  EXPECT_EQ(o.IsValidCounterText("FF"), 1);
  EXPECT_EQ(o.IsValidCounterText("10000"), 0);  // above the maximum

  auto b34Ptr = Counter(base34Upper, "0", "ZZZ");
    CLabelObject& b34 = *b34Ptr;
  EXPECT_EQ(b34.IsValidCounterText("I"), 0);
  EXPECT_EQ(b34.IsValidCounterText("O"), 0);
  EXPECT_EQ(b34.IsValidCounterText("J"), 1);
  EXPECT_EQ(b34.ParseCounterText("I"), 18);
  EXPECT_EQ(b34.ParseCounterText("O"), 24);
  // In the lower-case base the accepted letters are the lower-case ones, even though parsing
  // upper-cases them first.
  auto b34lPtr = Counter(base34Lower, "0", "zzz");
    CLabelObject& b34l = *b34lPtr;
  EXPECT_EQ(b34l.IsValidCounterText("i"), 0);
  EXPECT_EQ(b34l.IsValidCounterText("o"), 0);
  EXPECT_EQ(b34l.IsValidCounterText("p"), 1);

  auto decPtr = Counter(baseDecimal, "1", "99999");
    CLabelObject& dec = *decPtr;
  EXPECT_EQ(dec.IsValidCounterText(""), 0);  // empty parses to 0, below the minimum
  auto zeroPtr = Counter(baseDecimal, "0", "99999");
    CLabelObject& zero = *zeroPtr;
  // The same empty text is valid here because 0 now lies inside the range.
  EXPECT_EQ(zero.IsValidCounterText(""), 1);
  EXPECT_EQ(zero.IsValidCounterText("12a"), 0);
}

TEST(Counter, StepsUpAndDownWithWrap) {
  auto oPtr = Counter(baseDecimal, "1", "99999");
    CLabelObject& o = *oPtr;
  o.rolloverMinimum = o.rolloverMaximum = 0;  // recomputed from the texts
  EXPECT_EQ(o.GetCounterTextUp("99999", 1), "1");
  EXPECT_EQ(o.GetCounterTextDown("1", 1), "99999");
  EXPECT_EQ(o.rolloverMaximum, 99999);
  EXPECT_EQ(o.GetCounterTextUp("5", 10), "15");
  // A negative amount turns the direction round: 5 - (-10) = 15.
  EXPECT_EQ(o.GetCounterTextDown("5", -10), "15");
}

TEST(Counter, ValueTextOfALabelInEveryBase) {
  // Start, step and label number; counting up and down; every base wraps in its own range.
  struct Case {
    int32_t base;
    const char* start;
    const char* minimum;
    const char* maximum;
    int32_t step;
    int32_t down;
    // Counted from 1, so label 2 is one step away from the start.
    int32_t label;
    const char* text;
  } cases[] = {
      {baseDecimal, "1", "1", "99999", 1, 0, 11, "11"},
      {baseDecimal, "99998", "1", "99999", 1, 0, 3, "1"},
      {baseDecimal, "10", "1", "99999", 3, 1, 4, "1"},
      {baseDecimal, "10", "1", "99999", 3, 1, 5, "99997"},
      {baseHexUpper, "FE", "0", "FFFF", 1, 0, 3, "100"},
      {baseHexLower, "fe", "0", "ffff", 2, 0, 2, "100"},
      {baseOctal, "7", "0", "777", 1, 0, 2, "10"},
      {baseOctal, "0", "0", "777", 1, 1, 2, "777"},
      {baseBinary, "11", "0", "1111", 1, 0, 2, "100"},
      {baseAlphaUpper, "Z", "A", "ZZ", 1, 0, 2, "AA"},
      {baseAlphaUpper, "ZZ", "A", "ZZ", 1, 0, 2, "A"},
      {baseAlphaLower, "a", "a", "zz", 1, 1, 2, "zz"},
      {base36Upper, "Z", "0", "ZZ", 1, 0, 2, "10"},
      {base36Lower, "10", "0", "zz", 1, 1, 2, "z"},
      {base34Upper, "H", "0", "ZZ", 1, 0, 2, "J"},
      {base34Lower, "p", "0", "zz", 1, 1, 2, "n"},
  };
  // The wrapping rows show both ends: octal 0 down one is -1 and becomes 777, while "ZZ" up one is
  // 703 and becomes "A". The alphabetic ranges begin at "A", which is 1, as these bases have no
  // zero.
  for (const auto& c : cases) {
    auto oPtr = Counter(c.base, c.minimum, c.maximum);
    CLabelObject& o = *oPtr;
    o.counterStartText = c.start;
    o.counterStep = c.step;
    o.countDown = c.down;
    EXPECT_EQ(o.GetCounterValueText(c.label), c.text) << c.base << " " << c.start << " label " << c.label;
  }
}

TEST(Counter, PaddedTextsInEveryBase) {
  const int32_t bases[] = {baseDecimal, baseHexUpper, baseHexLower, baseOctal, baseBinary, baseAlphaUpper,
                           baseAlphaLower, base36Upper, base36Lower, base34Upper, base34Lower};
  const char* expected[] = {"00010", "0000A", "0000a", "00012", "01010", "0000J", "0000j",
                            "0000A", "0000a", "0000A", "0000a"};
  // The pad mode is left at what a new object has, which the expected texts show to be zeros. Ten
  // is J in the alphabetic bases, where A is 1, but A where letters follow the digit 9.
  for (size_t i = 0; i < std::size(bases); ++i) {
    auto oPtr = Counter(bases[i], "0", "1");
    CLabelObject& o = *oPtr;
    o.counterWidth = 5;
    // With the helper's maximum of 1, decimal 10 would wrap to 10 % 2 = 0.
    o.rolloverMaximum = 1000;  // a range wide enough for the value
    EXPECT_EQ(o.PadCounterText(o.FormatCounterValue(10, false)), expected[i]) << bases[i];
  }
}

TEST(Counter, HostileSettingsNeitherCrashNorHang) {
  auto oPtr = Counter(baseDecimal, "9", "1");
    CLabelObject& o = *oPtr;  // maximum below minimum: not wrapped
  EXPECT_EQ(o.FormatCounterValue(5, false), "5");
  // This step has no positive counterpart in 32 bits, so negating it for counting down works only
  // in unsigned arithmetic. The start text also wraps when parsed.
  o.counterStep = INT32_MIN;
  o.countDown = 1;
  o.counterStartText = "99999999999999999999999";
  EXPECT_NO_FATAL_FAILURE(o.GetCounterValueText(INT32_MIN));
  auto fullPtr = Counter(baseDecimal, "0", "0");
    CLabelObject& full = *fullPtr;
  // The size of this range wraps to 0, which must skip the modulo instead of dividing by zero.
  full.rolloverMinimum = INT64_MIN;
  full.rolloverMaximum = INT64_MAX;
  EXPECT_EQ(full.FormatCounterValue(7, false), "7");
  // At this width the powers wrap; the comparison asks only that the call returns, and the same
  // value each time.
  EXPECT_EQ(CLabelObject::GetCounterMaximum(100, baseDecimal), CLabelObject::GetCounterMaximum(100, baseDecimal));
}

}  // namespace
}  // namespace zt
