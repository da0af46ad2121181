#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/symbology_table.h"

namespace {

// The separator as the data text a generator takes holds it (its Windows-1252 letter), and as the encoders read it.
const std::string kSep = "\u00CA";
const std::string kSepByte(1, static_cast<char>(202));
const std::string kDefault = "(00)000000000000000000";

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

struct LenientCase {
  const char* name;
  std::string data;
  std::vector<int32_t> flags;
  std::string expected;
};

void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }

class Gs1Lenient : public ::testing::TestWithParam<LenientCase> {};

TEST_P(Gs1Lenient, RepairsTheElements) {
  const LenientCase& c = GetParam();
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymGS1_128);
  int32_t flags[6] = {};
  for (size_t i = 0; i < c.flags.size() && i < 6; ++i) flags[i] = c.flags[i];
  generator.SetSegmentFlags(flags);
  EXPECT_EQ(generator.ValidateData(c.data, 0), c.expected);
  // Repairing is idempotent: a label validates the data again before every drawing.
  EXPECT_EQ(generator.ValidateData(c.expected, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Gs1Lenient,
    ::testing::Values(
        LenientCase{"EmptyStaysEmpty", "", {}, ""},
        LenientCase{"NoBracketsWrongCheckDigit", "0112345678901230", {}, "(01)12345678901231"},
        LenientCase{"SsccPaddedWithCheckDigit", "(00)123", {}, "(00)000000000000001236"},
        LenientCase{"EmptyGtinIsZeros", "(01)", {}, "(01)00000000000000"},
        LenientCase{"BatchDropsSpaceAndStar", "(10)AB C*D", {}, "(10)ABCD"},
        LenientCase{"BatchCutAtTwenty", "(10)" + Repeat("AB", 11), {}, "(10)" + Repeat("AB", 10)},
        LenientCase{"Ai30CutAtEight", "(30)123456789", {}, "(30)12345678"},
        LenientCase{"Ai23nReadWithoutBracket", "(2301234)", {}, "(230)01234"},
        LenientCase{"Ai23nOddKept", "(231)123", {}, "(231)123"},
        LenientCase{"Ai23nCutAtNineteen", "(239)" + Repeat("1", 20), {}, "(239)" + Repeat("1", 19)},
        LenientCase{"Ai421Padded", "(421)7", {}, "(421)007"},
        LenientCase{"Ai8008CutAtTwelve", "(8008)12345678901234", {}, "(8008)123456789012"},
        LenientCase{"Ai8003PaddedToFourteen", "(8003)AB", {}, "(8003)000000000000AB"},
        LenientCase{"WeightPadded", "(3103)12", {}, "(3103)000012"},
        LenientCase{"Ai252PaddedTo27", "(252)1", {}, "(252)" + Repeat("0", 26) + "1"},
        LenientCase{"Ai02CheckDigitNotRecomputed", "(02)12345678901230", {}, "(02)12345678901230"},
        LenientCase{"Ai20Padded", "(20)7", {}, "(20)07"},
        LenientCase{"Ai17Cut", "(17)1234567", {}, "(17)123456"},
        LenientCase{"UnlistedTwoDigits", "(42)XYZ", {}, kDefault},
        LenientCase{"NoDigitsAtAll", "ABC", {}, kDefault},
        LenientCase{"Ai422Unlisted", "(422)123", {}, kDefault},
        LenientCase{"UnlistedAfterGoodElement", "(10)A" + kSep + "(7777)1", {}, kDefault},
        LenientCase{"BracketsDoNotBoundTheAi", "(42)1ABC", {}, "(421)ABC"},
        LenientCase{"SecondElementInOneSegmentCut", "(01)12345678901231(10)ABC", {}, "(01)12345678901231"},
        LenientCase{"TwoSegments", "(01)1234567890123" + kSep + "(10)ABC", {},
                    "(01)12345678901231" + kSep + "(10)ABC"},
        LenientCase{"TrailingSeparatorDropped", "(10)A" + kSep, {}, "(10)A"},
        LenientCase{"EmptyFirstSegmentUnlisted", kSep + "(10)A", {}, kDefault},
        LenientCase{"EmptyFirstSegmentCustom", kSep + "(10)A", {1}, "()" + kSep + "(10)A"},
        LenientCase{"CustomFiltered", "(7777)AB?C)D(", {1}, "(7777)ABCD"},
        LenientCase{"CustomWithoutBracket", "AB C", {1}, "(AB C)"},
        LenientCase{"CustomKeepsItsPunctuation", "(X#1)a{b}~", {1}, "(X#1)a{b}~"},
        LenientCase{"CustomInThirdRow", "(10)A" + kSep + "(21)B" + kSep + "(99X)1%", {0, 0, 1},
                    "(10)A" + kSep + "(21)B" + kSep + "(99X)1%"},
        LenientCase{"FlagTwoIsNotCustom", "(7777)1", {2}, kDefault},
        LenientCase{"FunctionByteDroppedInAiSegment", "(10)A\u00D0B", {}, "(10)AB"},
        LenientCase{"FunctionByteDroppedInCustomSegment", "(10)A\u00D0B", {1}, "(10)AB"},
        // A seventh row has no flag of its own: it is read as an ordinary element.
        LenientCase{"SeventhSegmentIsAnElement", Repeat("(77)A" + kSep, 6) + "(10)B", {1, 1, 1, 1, 1, 1},
                    Repeat("(77)A" + kSep, 6) + "(10)B"},
        LenientCase{"SeventhSegmentUnlisted", Repeat("(77)A" + kSep, 6) + "(77)B", {1, 1, 1, 1, 1, 1}, kDefault}),
    [](const auto& info) { return std::string(info.param.name); });

struct StrictCase {
  const char* name;
  std::string data;
  int32_t code;  // 0: passes
};

void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }

class Gs1Strict : public ::testing::TestWithParam<StrictCase> {};

TEST_P(Gs1Strict, ReportsTheFirstFault) {
  const StrictCase& c = GetParam();
  CUCCEAN128Encoder encoder;
  std::string data = c.data;
  if (c.code == 0) {
    EXPECT_EQ(encoder.ValidateData(data, 1), "");
    return;
  }
  try {
    encoder.ValidateData(data, 1);
    ADD_FAILURE() << "no exception";
  } catch (const CBarcodeException& e) {
    EXPECT_EQ(e.GetCode(), c.code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Gs1Strict,
    ::testing::Values(StrictCase{"Empty", "", 4}, StrictCase{"ShortGtinPasses", "(01)123", 0},
                      StrictCase{"LetterInDigits", "(01)12A", 4}, StrictCase{"NoBracket", "01123", 4},
                      StrictCase{"GtinTooLong", "(01)" + Repeat("1", 15), 1},
                      StrictCase{"Ai421TooShort", "(421)12", 2}, StrictCase{"Ai23nEven", "(230)1234", 4},
                      StrictCase{"Ai23nOdd", "(230)12345", 0},
                      StrictCase{"SeparatorIsAValueCharacter", "(01)1234567890123" + kSepByte + "(10)A", 4},
                      StrictCase{"FunctionByte", "(10)A\xD0", 4}, StrictCase{"WeightByThreeDigits", "(3103)123456", 0},
                      StrictCase{"Ai8008TooShort", "(8008)1234567", 2},
                      StrictCase{"Ai8003TooShort", "(8003)" + Repeat("A", 13), 2},
                      StrictCase{"BatchTooLong", "(10)" + Repeat("A", 21), 1},
                      StrictCase{"BatchStarRefused", "(10)A*B", 4}, StrictCase{"CompanyInternal", "(99)x-1", 0},
                      StrictCase{"Unlisted", "(7777)1", 4}, StrictCase{"OneDigitAi", "(2)1", 4},
                      StrictCase{"NoClosingBracket", "(10", 0}, StrictCase{"LengthCheckedAfterCharacters", "(421)%", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gs1Validation, StrictThroughTheGenerator) {
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymGS1_128);
  EXPECT_EQ(generator.ValidateData("(01)12345678901231", 1), "");
  EXPECT_THROW(generator.ValidateData("(01)1234567890123X", 1), CBarcodeException);
  EXPECT_EQ(generator.GetEncoder(), nullptr);
}

TEST(Gs1Validation, OneEncoderValidatesManyTexts) {
  CUCCEAN128Encoder encoder;
  const int32_t flags[6] = {0, 1, 0, 0, 0, 0};
  encoder.SetSegmentFlags(flags);
  encoder.SetData("(10)Z", 3);
  std::string first = "(10)A" + kSepByte + "(X)B?";
  std::string second = "(42)1";
  EXPECT_EQ(encoder.ValidateData(first, 0), "(10)A" + kSepByte + "(X)B");
  EXPECT_EQ(encoder.ValidateData(second, 0), "(421)000");
  EXPECT_EQ(encoder.ValidateData(first, 0), "(10)A" + kSepByte + "(X)B");
  EXPECT_EQ(encoder.GetWorkingData(), "(10)Z");
}

}  // namespace
