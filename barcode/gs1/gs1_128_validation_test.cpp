/*
 * Pins down what GS1-128 validation returns or throws, in its two modes. The lenient suite goes
 * through a generator and compares returned text: accepted data comes back in bracketed form,
 * refused data unchanged. The strict suite calls the encoder directly and compares exception
 * codes, an empty result meaning the data passed. The two closing tests check that validation
 * leaves neither an encoder in the generator nor altered working data in an encoder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/symbology_table.h"

namespace {

// The byte 202 parts one row's element from the next. The cast is needed because 202 is above the
// range of a signed char.
const std::string kSep(1, static_cast<char>(202));

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

struct LenientCase {
  const char* name;
  std::string data;
  // One entry per row, in row order; 1 lets that row carry an identifier of the user's own, such
  // as (X#1).
  std::vector<int32_t> flags;
  // Where this equals data, the result alone doesn't tell acceptance from refusal, since both
  // return the same text; the strict cases make that difference visible.
  std::string expected;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes,
// some of which are not printable.
void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }

class Gs1Lenient : public ::testing::TestWithParam<LenientCase> {};

// Validation is the one GS1 check: data it accepts comes back as it is to be encoded, data it refuses as it was
// given (never printed; the screen shows it), nothing repaired.
TEST_P(Gs1Lenient, ChecksWithoutRepairing) {
  const LenientCase& c = GetParam();
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymGS1_128);
  int32_t flags[6] = {};
  // Rows without an entry keep flag 0, and entries past the sixth are ignored, because the
  // generator takes exactly six.
  for (size_t i = 0; i < c.flags.size() && i < 6; ++i) flags[i] = c.flags[i];
  generator.SetSegmentFlags(flags);
  EXPECT_EQ(generator.ValidateData(c.data, 0), c.expected);
  // A label validates the data again before every drawing.
  EXPECT_EQ(generator.ValidateData(c.expected, 0), c.expected);
}

// SsccCheckDigitAdded: the 17 digits weighted 3, 1, 3... from the right sum to 155, so 5 is
// appended to reach 160. LongBatchStays has 22 characters where identifier 10 allows 20.
// SeventhSegmentIsAnElement writes 6 x 3 + 6 separators + 3 = 27 characters without brackets, well
// within the symbol's limit of 48, so only the rules for its rows matter.
INSTANTIATE_TEST_SUITE_P(
    Rules, Gs1Lenient,
    ::testing::Values(
        LenientCase{"EmptyStaysEmpty", "", {}, ""},
        LenientCase{"PlainDigitsGetBrackets", "0112345678901231", {}, "(01)12345678901231"},
        LenientCase{"WrongCheckDigitStays", "0112345678901230", {}, "0112345678901230"},
        LenientCase{"SsccCheckDigitAdded", "(00)12345678901234567", {}, "(00)123456789012345675"},
        LenientCase{"ShortSsccStays", "(00)123", {}, "(00)123"},
        LenientCase{"BatchWithSpaceStays", "(10)AB C*D", {}, "(10)AB C*D"},
        LenientCase{"LongBatchStays", "(10)" + Repeat("AB", 11), {}, "(10)" + Repeat("AB", 11)},
        LenientCase{"WeightAsGiven", "(3103)000012", {}, "(3103)000012"},
        LenientCase{"ShortWeightStays", "(3103)12", {}, "(3103)12"},
        LenientCase{"UnknownAiStays", "(42)XYZ", {}, "(42)XYZ"},
        LenientCase{"Ai422Known", "(422)276", {}, "(422)276"},
        LenientCase{"SecondElementInOneSegmentSplit", "(01)12345678901231(10)ABC", {},
                    "(01)12345678901231" + kSep + "(10)ABC"},
        LenientCase{"TwoSegments", "(01)12345678901231" + kSep + "(10)ABC", {}, "(01)12345678901231" + kSep + "(10)ABC"},
        LenientCase{"TrailingSeparatorDropped", "(10)A" + kSep, {}, "(10)A"},
        LenientCase{"EmptyFirstSegmentCarriesNothing", kSep + "(10)A", {}, "(10)A"},
        LenientCase{"CustomKeepsItsPunctuation", "(X#1)a{b}~", {1}, "(X#1)a{b}~"},
        LenientCase{"CustomWithRefusedCharacterStays", "(7777)AB?C", {1}, "(7777)AB?C"},
        LenientCase{"CustomInThirdRow", "(10)A" + kSep + "(21)B" + kSep + "(99X)1%", {0, 0, 1},
                    "(10)A" + kSep + "(21)B" + kSep + "(99X)1%"},
        LenientCase{"FlagTwoIsNotCustom", "(7777)1", {2}, "(7777)1"},
        LenientCase{"FunctionByteStays", "(10)A\xD1" "B", {}, "(10)A\xD1" "B"},
        // A seventh row has no flag of its own: it is read as an ordinary element.
        LenientCase{"SeventhSegmentIsAnElement", Repeat("(77)A" + kSep, 6) + "(10)B", {1, 1, 1, 1, 1, 1},
                    Repeat("(77)A" + kSep, 6) + "(10)B"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StrictCase {
  const char* name;
  std::string data;
  // In the cases below, 1 goes with a value that is too long, 2 with one that is too short or with
  // empty data, and 4 with a refused character, an unknown identifier, a missing bracket or a
  // wrong check digit.
  int32_t code;  // 0: passes
};

void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }

class Gs1Strict : public ::testing::TestWithParam<StrictCase> {};

TEST_P(Gs1Strict, ReportsTheFirstFault) {
  const StrictCase& c = GetParam();
  CUCCEAN128Encoder encoder;
  // ValidateData takes a non-const reference and the parameter is const, so the call needs a copy.
  std::string data = c.data;
  if (c.code == 0) {
    EXPECT_EQ(encoder.ValidateData(data, 1), "");
    return;
  }
  try {
    // The argument 1 selects throwing over returning the data unchanged; it is separate from the
    // encoder's own strict option, which stays at its default here.
    encoder.ValidateData(data, 1);
    ADD_FAILURE() << "no exception";
  } catch (const CBarcodeException& e) {
    EXPECT_EQ(e.GetCode(), c.code);
  }
}

// The order of checks shows in (01)12A: it is both too short and holds a letter, and gives 4,
// while (01)123 gives 2. A trailing byte 208 passes, but 209 in the same place gives 4. (7777)1
// gives 4 because no row is flagged as custom here.
INSTANTIATE_TEST_SUITE_P(
    Rules, Gs1Strict,
    ::testing::Values(StrictCase{"Empty", "", 2}, StrictCase{"ShortGtin", "(01)123", 2},
                      StrictCase{"Gtin", "(01)12345678901231", 0},
                      StrictCase{"LetterInDigits", "(01)12A", 4}, StrictCase{"PlainDigits", "0112345678901231", 0},
                      StrictCase{"GtinTooLong", "(01)" + Repeat("1", 15), 1},
                      StrictCase{"Ai421TooShort", "(421)27", 2}, StrictCase{"Ai421", "(421)276D-1", 0},
                      StrictCase{"SeparatorPartsElements", "(01)12345678901231" + kSep + "(10)A", 0},
                      StrictCase{"FunctionByte", "(10)A\xD1", 4}, StrictCase{"TrailingFnc1Byte", "(10)A\xD0", 0}, StrictCase{"WeightByThreeDigits", "(3103)123456", 0},
                      StrictCase{"Ai8008TooShort", "(8008)2601311", 2},
                      StrictCase{"Ai8003TooShort", "(8003)" + Repeat("1", 13), 2},
                      StrictCase{"BatchTooLong", "(10)" + Repeat("A", 21), 1},
                      StrictCase{"BatchStar", "(10)A*B", 0}, StrictCase{"BatchSpaceRefused", "(10)A B", 4},
                      StrictCase{"CompanyInternal", "(99)x-1", 0},
                      StrictCase{"Unlisted", "(7777)1", 4}, StrictCase{"OneDigitAi", "(2)1", 4},
                      StrictCase{"NoClosingBracket", "(10", 4}, StrictCase{"WrongCheckDigit", "(01)12345678901230", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gs1Validation, StrictThroughTheGenerator) {
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymGS1_128);
  EXPECT_EQ(generator.ValidateData("(01)12345678901231", 1), "");
  // The X is the fourteenth character, so the length is right and the character itself causes the
  // refusal.
  EXPECT_THROW(generator.ValidateData("(01)1234567890123X", 1), CBarcodeException);
  // Holds after a pass and after a throw alike: validating must not leave an encoder behind in the
  // generator.
  EXPECT_EQ(generator.GetEncoder(), nullptr);
}

TEST(Gs1Validation, OneEncoderValidatesManyTexts) {
  CUCCEAN128Encoder encoder;
  // Only the second row is custom, which is what lets (X)B through in the first text.
  const int32_t flags[6] = {0, 1, 0, 0, 0, 0};
  encoder.SetSegmentFlags(flags);
  encoder.SetData("(10)Z", 3);
  std::string first = "(10)A" + kSep + "(X)B";
  std::string second = "(421)276";
  EXPECT_EQ(encoder.ValidateData(first, 0), "(10)A" + kSep + "(X)B");
  EXPECT_EQ(encoder.ValidateData(second, 0), "(421)276");
  // The same text again after a different one: a result must not depend on what was validated
  // before.
  EXPECT_EQ(encoder.ValidateData(first, 0), "(10)A" + kSep + "(X)B");
  // The data set for drawing survives all three validations.
  EXPECT_EQ(encoder.GetWorkingData(), "(10)Z");
}

}  // namespace
