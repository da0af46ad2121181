#include "barcode/gs1/gs1_128.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/gs1/gs1_ai.h"
#include "barcode/gs1/gs1_element_check.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

using namespace zt;

namespace {

const std::string kFnc1(1, static_cast<char>(208));
const std::string kSep(1, static_cast<char>(202));  // FNC1 as the GS1 check joins elements
const std::string kGs = "\x1D";                      // FNC1 as a reader transmits it

constexpr int32_t kModule = 30;

// The data as the GS1 check gives it to a label's symbol; data the check refuses (never printed) stays as it
// was given, for the screen to show.
std::string Checked(const std::string& data, const std::vector<int32_t>& flags = {}) {
  const gs1_128::ElementCheck check = gs1_128::CheckElementStrings(data, flags, gs1_128::Gs1Symbol::gs1_128);
  return check.ok ? check.text : data;
}

struct SymbolCase {
  const char* name;
  std::string data;  // as delivered, not checked
  int32_t strict;
  std::vector<int32_t> symbol;  // start, FNC1, data, check, Stop
};

void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.name; }

class Gs1SymbolValues : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Gs1SymbolValues, EncodesTheSymbolAndItsCheckValue) {
  const SymbolCase& c = GetParam();
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymGS1_128);
  generator.SetModuleWidth(kModule);
  generator.SetStrictGS1(c.strict);
  generator.SetData(zt::testing::ByteData(c.data));
  generator.CreateEncoder(kSymGS1_128);
  auto* encoder = dynamic_cast<CUCCEAN128Encoder*>(generator.GetEncoder());
  ASSERT_NE(encoder, nullptr);
  EXPECT_EQ(encoder->GetSymbolValues(), c.symbol);
  const int32_t check = c.symbol[c.symbol.size() - 2];
  EXPECT_EQ(encoder->CalcCheckDigit(), check);
  // 11 modules a symbol, 13 for Stop.
  EXPECT_EQ(encoder->GetSymbolWidth(), (11 * static_cast<int32_t>(c.symbol.size()) + 2) * kModule);
  generator.ReleaseEncoder();
  // The data-only build (the data page's check digit) computes the same check value.
  EXPECT_EQ(generator.GetCheckDigitText(), std::to_string(check));
}

INSTANTIATE_TEST_SUITE_P(
    Standard, Gs1SymbolValues,
    ::testing::Values(
        SymbolCase{"NumericStartsInC", "(01)12345678901231", 0, {105, 102, 1, 12, 34, 56, 78, 90, 12, 31, 74, 106}},
        SymbolCase{"NumericStartsInCStrict", "(01)12345678901231", 1,
                   {105, 102, 1, 12, 34, 56, 78, 90, 12, 31, 74, 106}},
        SymbolCase{"LettersStartInB", "(10)ABC123", 0, {104, 102, 17, 16, 33, 34, 35, 17, 18, 19, 101, 106}},
        SymbolCase{"FourDigitsGoToC", "(21)A1234B", 0, {104, 102, 18, 17, 33, 99, 12, 34, 100, 34, 70, 106}},
        SymbolCase{"OddDigitsStayInB", "(10)12345", 0, {104, 102, 17, 16, 17, 18, 19, 20, 21, 44, 106}},
        SymbolCase{"OddDigitsStrictLastInA", "(10)12345", 1, {105, 102, 10, 12, 34, 101, 21, 0, 106}},
        SymbolCase{"ShiftForOneControl", "(10)ab\tc", 0, {104, 102, 17, 16, 65, 66, 98, 73, 67, 41, 106}},
        SymbolCase{"StartAForControl", "(10)AB\tC", 0, {103, 102, 17, 16, 33, 34, 73, 35, 36, 106}},
        SymbolCase{"OddRunAfterFnc1", "(01)12345678901231" + kFnc1 + "(10)12345", 0,
                   {104, 102, 99, 1, 12, 34, 56, 78, 90, 12, 31, 100, 102, 17, 16, 17, 18, 19, 20, 21, 35, 106}},
        SymbolCase{"StrictLeavesOutFnc1AfterFixedLength", "(01)12345678901231" + kFnc1 + "(10)12345", 1,
                   {105, 102, 1, 12, 34, 56, 78, 90, 12, 31, 10, 12, 34, 101, 21, 55, 106}},
        SymbolCase{"StrictKeepsFnc1AfterVariableLength", "(10)1234" + kSep + "(21)5", 1,
                   {105, 102, 10, 12, 34, 102, 21, 101, 21, 56, 106}},
        SymbolCase{"LettersKeepEveryFnc1", "(01)12345678901231" + kSep + "(10)ABC", 0,
                   {104, 102, 99, 1, 12, 34, 56, 78, 90, 12, 31, 100, 102, 17, 16, 33, 34, 35, 44, 106}},
        SymbolCase{"LettersKeepEveryFnc1Strict", "(01)12345678901231" + kSep + "(10)ABC", 1,
                   {104, 102, 99, 1, 12, 34, 56, 78, 90, 12, 31, 100, 102, 17, 16, 33, 34, 35, 44, 106}},
        SymbolCase{"BracketsAllRemoved", "(10)A()B", 0, {104, 102, 17, 16, 33, 34, 75, 106}},
        SymbolCase{"EmptyIsNumeric", "", 0, {105, 102, 1, 106}},
        // A needs 2 for "ab", B 2 for the controls: a tie gives B.
        SymbolCase{"ControlRunAtTheEndChangesBack", "(10)ab\x01\x02", 0,
                   {104, 102, 17, 16, 65, 66, 101, 65, 66, 100, 71, 106}},
        // Only a predefined length lets the FNC1 go: 8005 has a fixed length, but not a predefined one.
        SymbolCase{"StrictKeepsFnc1After8005", "(8005)123456" + kSep + "(10)12", 1,
                   {105, 102, 80, 5, 12, 34, 56, 102, 10, 12, 87, 106}},
        // Bytes without a symbol value, and delivered Shift, code change and Start bytes, are dropped.
        SymbolCase{"ByteWithoutValueDropped", "(10)\xC6" "A\x80" "B\xCB\xC9", 0, {104, 102, 17, 16, 33, 34, 75, 106}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gs1Encoder, RepeatedOperationsGiveTheSameSymbol) {
  CUCCEAN128Encoder encoder;
  encoder.SetOption(1);
  encoder.Setup({.checkDigit = 1,
                 .data = "(10)1234" + kSep + "(21)5",
                 .moduleWidth = 10.0,
                 .barHeight = 100.0,
                 .ratio = 3.0,
                 .units = zt::testing::ByteData("(10)1234" + kSep + "(21)5")},
                2);
  const int32_t width = encoder.GetSymbolWidth();
  const std::vector<int32_t> values = encoder.GetSymbolValues();
  EXPECT_EQ(encoder.GetCheckDigitText(), "56");
  EXPECT_EQ(encoder.GetText(0, 1), "(10)1234(21)556");
  EXPECT_EQ(encoder.GetSymbolWidth(), width);
  EXPECT_EQ(encoder.GetSymbolValues(), values);
  EXPECT_EQ(encoder.GetWorkingData(), "(10)1234" + kSep + "(21)5");
  // Drawing starts at the origin and leaves the pen at the symbol's right end.
  encoder.DrawBars();
  EXPECT_EQ(encoder.GetOriginX(), width);
  EXPECT_EQ(encoder.GetSymbolValues(), values);
}

TEST(Gs1Encoder, TextShowsTheElementsAndTheCheckValue) {
  CUCCEAN128Encoder encoder;
  encoder.Setup({.checkDigit = 1,
                 .data = "(01)12345678901231" + kSep + "(10)AB",
                 .moduleWidth = 10.0,
                 .barHeight = 100.0,
                 .ratio = 3.0,
                 .units = zt::testing::ByteData("(01)12345678901231" + kSep + "(10)AB")},
                2);
  EXPECT_EQ(encoder.GetText(1, 0), "(01)12345678901231(10)AB");
  EXPECT_EQ(encoder.GetText(0, 0), "(01)12345678901231(10)AB");
  CUCCEAN128Encoder single;
  single.Setup({.checkDigit = 1, .data = "(01)12345678901231", .moduleWidth = 10.0, .barHeight = 100.0, .ratio = 3.0},
               2);
  EXPECT_EQ(single.GetText(0, 1), "(01)1234567890123174");
  EXPECT_EQ(single.GetText(1, 1), "(01)1234567890123174");  // start and stop texts are empty
  single.SetTextFormat(std::string(4, '?') + "-");
  EXPECT_EQ(single.GetText(0, 0), "(01)-12345678901231");
}

TEST(Gs1Encoder, ConstructionDefaults) {
  CUCCEAN128Encoder encoder;
  EXPECT_EQ(encoder.GetCodeSet(), 3);
  EXPECT_EQ(encoder.GetOption(), 0);
  for (int32_t flag : encoder.GetSegmentFlags()) EXPECT_EQ(flag, 0);
}

TEST(Gs1Encoder, PrepareDataChoosesTheStartAndMarksChanges) {
  CUCCEAN128Encoder encoder;
  encoder.SetData("(21)A1234B", 3);
  encoder.PrepareData();
  EXPECT_EQ(encoder.GetCodeSet(), 1);
  EXPECT_EQ(encoder.GetData(), "21A\xC7" "1234\xC8" "B");
  encoder.SetData("(10)1234" + kSep + "5", 3);
  encoder.PrepareData();
  EXPECT_EQ(encoder.GetCodeSet(), 1);  // 202 is no FNC1 to the lenient numeric test
  encoder.SetOption(1);
  encoder.SetData("(10)1234" + kSep + "5", 3);
  encoder.PrepareData();
  EXPECT_EQ(encoder.GetCodeSet(), 2);
}

TEST(Gs1Encoder, MapFunctionCharFollowsTheCodeSet) {
  CUCCEAN128Encoder encoder;
  encoder.SetData("\xD0\xD1\xD2\xD3\xD3", 3);
  struct {
    size_t pos;
    int32_t set;
    int32_t in;
    int32_t out;
  } cases[] = {{0, 2, 208, 202}, {1, 0, 209, 197}, {2, 1, 210, 196}, {3, 0, 211, 201}, {4, 1, 211, 200}};
  for (const auto& c : cases) {
    int32_t ch = c.in;
    encoder.MapFunctionChar(ch, c.pos, c.set);
    EXPECT_EQ(ch, c.out) << c.in;
    EXPECT_EQ(static_cast<unsigned char>(encoder.GetData()[c.pos]), c.out);
  }
  int32_t letter = 'A';
  encoder.MapFunctionChar(letter, 0, 1);
  EXPECT_EQ(letter, 'A');
}

TEST(Gs1Encoder, PatternsAreThoseOfCode128) {
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(0), "bbsbbssbbss");
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(103), "bbsbssssbss");
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(104), "bbsbssbssss");
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(105), "bbsbssbbbss");
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(106), "bbsssbbbsbsbb");
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(107), "");
  EXPECT_EQ(CUCCEAN128Encoder::GetPattern(-1), "");
}

TEST(Gs1Factories, BothBuildTheEncoderWithTheOptions) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymGS1_128);
  generator.SetStrictGS1(1);
  const int32_t flags[6] = {0, 1, 0, 0, 1, 0};
  generator.SetSegmentFlags(flags);
  generator.SetData("(10)A");
  for (bool render : {true, false}) {
    if (render)
      generator.CreateEncoder(kSymGS1_128);
    else
      generator.CreateDataEncoder(kSymGS1_128);
    auto* encoder = dynamic_cast<CUCCEAN128Encoder*>(generator.GetEncoder());
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->GetOption(), 1);
    EXPECT_EQ(encoder->GetSegmentFlags()[1], 1);
    EXPECT_EQ(encoder->GetSegmentFlags()[4], 1);
    EXPECT_EQ(encoder->GetWorkingData(), "(10)A");
    generator.ReleaseEncoder();
  }
}

// Draws what the generator draws, as a label places it: twips, y up, ten modules of quiet zone a side.
zt::testing::GreyImage DrawGenerator(CBarcodeGenerator& generator) {
  return zt::testing::DrawGeneratorToGrey(generator, generator.GetSymbolWidth(), 1200, 10 * kModule, 0.1f);
}

struct DecodeCase {
  const char* name;
  std::string data;  // as a label composes it, before the GS1 check
  int32_t strict;
  std::vector<int32_t> flags;
  std::string elements;  // the element string the reader reports
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Gs1Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Gs1Decode, ReaderSeesGs1WithTheElementString) {
  const DecodeCase& c = GetParam();
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymGS1_128);
  generator.SetModuleWidth(kModule);
  generator.SetStrictGS1(c.strict);
  int32_t flags[6] = {};
  for (size_t i = 0; i < c.flags.size() && i < 6; ++i) flags[i] = c.flags[i];
  generator.SetSegmentFlags(flags);
  generator.SetData(zt::testing::ByteData(Checked(c.data, c.flags)));
  zt::testing::Decoded d = zt::testing::Decode(DrawGenerator(generator), "Code128");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.symbologyId, "]C1");
  EXPECT_EQ(d.text, c.elements);
}

// Expected: the element string as transmitted, GS (29) where the symbol holds a separating FNC1.
INSTANTIATE_TEST_SUITE_P(
    Labels, Gs1Decode,
    ::testing::Values(
        DecodeCase{"Gtin", "(01)12345678901231", 0, {}, "0112345678901231"},
        DecodeCase{"GtinStrict", "(01)12345678901231", 1, {}, "0112345678901231"},
        DecodeCase{"PlainDigitsRead", "0112345678901231", 0, {}, "0112345678901231"},
        DecodeCase{"GtinBatchSerial", "(01)12345678901231" + kSep + "(10)ABC123" + kSep + "(21)XY-9", 0, {},
                   "0112345678901231" + kGs + "10ABC123" + kGs + "21XY-9"},
        DecodeCase{"FixedThenOddBatch", "(01)12345678901231" + kSep + "(10)12345", 0, {},
                   "0112345678901231" + kGs + "1012345"},
        DecodeCase{"FixedThenOddBatchStrict", "(01)12345678901231" + kSep + "(10)12345", 1, {},
                   "01123456789012311012345"},
        DecodeCase{"ThreeVariableNumericStrict", "(10)1234" + kSep + "(21)567" + kSep + "(30)8", 1, {},
                   "101234" + kGs + "21567" + kGs + "308"},
        DecodeCase{"VariableFixedVariableStrict",
                   "(10)12" + kSep + "(17)261231" + kSep + "(3103)001250" + kSep + "(21)987" + kSep + "(37)5", 1,
                   {}, "1012" + kGs + "17261231310300125021987" + kGs + "375"},
        DecodeCase{"CountAndOrderStrict", "(02)12345678901231" + kSep + "(37)24" + kSep + "(400)123", 1, {},
                   "02123456789012313724" + kGs + "400123"},
        DecodeCase{"SerialThenGtinStrict", "(21)123456" + kSep + "(01)12345678901231", 1, {},
                   "21123456" + kGs + "0112345678901231"},
        // Fixed in length but not predefined: a reader needs the separator after them.
        DecodeCase{"FixedNotPredefinedStrict", "(8005)123456" + kSep + "(426)276" + kSep + "(10)12", 1, {},
                   "8005123456" + kGs + "426276" + kGs + "1012"},
        DecodeCase{"OddLengthNumericStrict", "(30)1234" + kSep + "(10)5", 1, {}, "301234" + kGs + "105"},
        DecodeCase{"NumericCustomIdentifierStrict", "(7777)1234" + kSep + "(10)56", 1, {1},
                   "77771234" + kGs + "1056"},
        DecodeCase{"CustomIdentifierPunctuation", "(10)A" + kSep + "(XY)a b#", 0, {0, 1},
                   "10A" + kGs + "XYa b#"},
        DecodeCase{"ShippingContainerCheckDigitAdded", "(00)12345678901234567", 0, {}, "00123456789012345675"},
        // The check repairs nothing: data it refuses (never printed) is drawn as it was given.
        DecodeCase{"RefusedDataStaysAsGiven", "(10)ab\tC%", 0, {}, "10ab\tC%"},
        DecodeCase{"UnknownAiStaysAsGiven", "(42)XYZ", 0, {}, "42XYZ"},
        DecodeCase{"PriceStrict", "(3922)12345" + kSep + "(10)1", 1, {}, "392212345" + kGs + "101"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Random labels of up to six rows, strict and not, through the GS1 check, drawing and the reader.
TEST(Gs1RandomLabels, ReaderGetsEveryElement) {
  std::mt19937 random(1128);
  const char* ais[] = {"01", "10", "21", "17", "3103", "37", "400", "8005", "230", "90", "11", "8020"};
  const std::string chars = "0123456789012345678901234567890123456789ABCXYZabc-./";
  int refused = 0;
  for (int round = 0; round < 40; ++round) {
    const int32_t strict = round % 2;
    const bool numericOnly = round % 4 < 2;
    std::string data;
    const int rows = 1 + static_cast<int>(random() % 6);
    for (int r = 0; r < rows; ++r) {
      if (r > 0) data += kSep;
      data += std::string("(") + ais[random() % std::size(ais)] + ")";
      const int length = 1 + static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) data.push_back(chars[random() % (numericOnly ? 40 : chars.size())]);
    }
    CBarcodeGenerator generator;
    generator.SetSymbology(kSymGS1_128);
    generator.SetModuleWidth(kModule);
    generator.SetStrictGS1(strict);
    const std::string checked = Checked(data);
    generator.SetData(zt::testing::ByteData(checked));
    // More than GS1-128's 48 characters as the symbol writes them is refused, and nothing is drawn.
    if (const zt::DataVerdict verdict = generator.CheckData(); !verdict.ok) {
      EXPECT_NE(verdict.why.find("GS1-128 holds at most 48"), std::string::npos) << round << " " << verdict.why;
      ++refused;
      continue;
    }

    // Elements as the check wrote them; a separator is left out only in a strict, all-digit
    // symbol, and only after an element of predefined length.
    std::vector<std::string> elements;
    std::string current;
    bool allDigits = true;
    for (char c : checked + kSep) {
      if (c == kSep[0]) {
        elements.push_back(current);
        current.clear();
      } else if (c != '(' && c != ')') {
        current.push_back(c);
        allDigits = allDigits && c >= '0' && c <= '9';
      }
    }
    std::string expected;
    for (size_t i = 0; i < elements.size(); ++i) {
      expected += elements[i];
      if (i + 1 < elements.size() && !(strict && allDigits && ::gs1::PredefinedElementLength(elements[i]) > 0))
        expected += kGs;
    }
    zt::testing::Decoded d = zt::testing::Decode(DrawGenerator(generator), "Code128");
    ASSERT_TRUE(d.ok) << round << " " << d.error;
    EXPECT_EQ(d.symbologyId, "]C1") << round;
    EXPECT_EQ(d.text, expected) << round << " " << checked;
  }
  EXPECT_LT(refused, 20) << "most labels fit";
}

}  // namespace

namespace {

// Data that skipped the GS1 check (any bytes at all) still gives a whole symbol: every value has a pattern,
// and repeated measuring agrees with the drawn values.
TEST(Gs1ArbitraryBytes, EverySymbolValueHasAPattern) {
  std::mt19937 random(202);
  for (int round = 0; round < 500; ++round) {
    std::string data;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      // Mostly digits and FNC1 bytes, so strict code set C runs are reached often.
      const unsigned pick = random() % 4;
      data.push_back(static_cast<char>(pick == 0 ? random() % 256 : pick == 1 ? 202 + (random() % 2) * 6
                                                                              : '0' + random() % 10));
    }
    CUCCEAN128Encoder encoder;
    encoder.SetOption(round % 2);
    encoder.Setup({.checkDigit = 1, .data = data, .moduleWidth = 10.0, .barHeight = 100.0, .ratio = 3.0}, 2);
    const std::vector<int32_t> values = encoder.GetSymbolValues();
    ASSERT_GE(values.size(), 4u);
    EXPECT_GE(values.front(), 103);
    EXPECT_LE(values.front(), 105);
    EXPECT_EQ(values[1], 102);
    for (size_t i = 1; i + 1 < values.size(); ++i) {
      EXPECT_GE(values[i], 0) << round;
      EXPECT_LE(values[i], 102) << round;
    }
    EXPECT_EQ(values.back(), 106);
    int32_t modules = 0;
    for (int32_t v : values) modules += static_cast<int32_t>(CUCCEAN128Encoder::GetPattern(v).size());
    EXPECT_EQ(encoder.GetSymbolWidth(), modules * 10) << round;
  }
}

}  // namespace
