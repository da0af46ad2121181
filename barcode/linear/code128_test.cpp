/*
 * Takes data through the barcode generator and compares what comes out at several stages: the
 * symbol values, the check digit, the text, the verdict and the drawn bars as a decoder reads
 * them. One table of cases feeds two tests, so the expected values and the decoded bytes vouch for
 * the same data. Random data then covers mixtures of code sets that the table does not spell out.
 * The encoder is also used directly, to hold it to the same answer when asked twice.
 */
#include "barcode/linear/code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

using namespace zt;

namespace {

const std::string kFnc1(1, static_cast<char>(208));
const std::string kFnc4(1, static_cast<char>(211));

struct Code128Case {
  const char* name;
  int32_t symbology;
  std::string data;
  std::vector<int32_t> symbol;  // start, data, check, Stop
  std::string decoded;          // bytes the reader returns
  bool gs1 = false;             // FNC1 in first position: read as GS1
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Code128Case; a failure then shows the case name instead of the raw bytes of the struct.
void PrintTo(const Code128Case& c, std::ostream* os) { *os << c.name; }

// Scale of the test drawing: 30 twips a module, 3 pixels a module.
constexpr int32_t kModule = 30;
constexpr float kPixelsPerTwip = 0.1f;
// Ten modules is the quiet zone Code 128 asks for: 300 twips, or 30 pixels at this scale. Without
// it a reader may miss the start symbol.
constexpr int32_t kQuietTwips = 10 * kModule;
constexpr int32_t kBarHeight = 1200;

// Draws the generator's barcode into a white image with a quiet zone on each side, as a label would place
// it: in twips with y up.
zt::testing::GreyImage DrawToImage(CBarcodeGenerator& generator) {
  return zt::testing::DrawGeneratorToGrey(generator, generator.GetSymbolWidth(), kBarHeight, kQuietTwips,
                                          kPixelsPerTwip);
}

class Code128Cases : public ::testing::TestWithParam<Code128Case> {};

// As a label object prepares its generator: the data as units, then the operations.
void PrepareGenerator(CBarcodeGenerator& generator, const Code128Case& c) {
  generator.SetSymbology(c.symbology);
  generator.SetModuleWidth(kModule);
  generator.SetData(zt::testing::ByteData(c.data));
  // The reason for a refusal goes into the failure message. An ASSERT in a helper returns from the
  // helper only, so the calling test continues after it.
  ASSERT_TRUE(generator.CheckData().ok) << generator.CheckData().why;
}

TEST_P(Code128Cases, EncodesTheSymbolValues) {
  const Code128Case& c = GetParam();
  CBarcodeGenerator generator;
  PrepareGenerator(generator, c);
  generator.CreateEncoder(generator.GetSymbology());
  auto* encoder = dynamic_cast<CCode128Encoder*>(generator.GetEncoder());
  ASSERT_NE(encoder, nullptr);
  EXPECT_EQ(encoder->GetSymbolValues(), c.symbol);
  EXPECT_EQ(encoder->CalcCheckDigit(), c.symbol[c.symbol.size() - 2]);
  // A symbol value takes 11 modules and Stop 13, hence the 2 extra. "123" has six symbols: 11 x 6
  // + 2 = 68 modules, or 2040 twips.
  EXPECT_EQ(encoder->GetSymbolWidth(), (11 * static_cast<int32_t>(c.symbol.size()) + 2) * kModule);
  generator.ReleaseEncoder();
  // The data page's check digit (data-only build) is the check symbol drawn.
  EXPECT_EQ(generator.GetCheckDigitText(), std::to_string(c.symbol[c.symbol.size() - 2]));
}

TEST_P(Code128Cases, DrawnSymbolDecodesToTheData) {
  const Code128Case& c = GetParam();
  CBarcodeGenerator generator;
  PrepareGenerator(generator, c);
  zt::testing::GreyImage image = DrawToImage(generator);
  zt::testing::Decoded d = zt::testing::Decode(image, "Code128");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.bytes, c.decoded);
  EXPECT_EQ(d.symbologyId, c.gs1 ? "]C1" : "]C0");
}

const std::string k16Digits = "0112345678901231";

// The check in a row is the start value plus the sum of position times value, mod 103. For "123"
// in B: 104 + 1 x 17 + 2 x 18 + 3 x 19 = 214, and 214 - 2 x 103 = 8. In data that is not all digit
// pairs, a digit run moves to C only when it is even and at least four long, so "12345" stays in
// B. 0xE9 less 128 is 105, the letter i, so it becomes FNC4 (100) and 73. The lambda turns case
// names into test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Standard, Code128Cases,
    ::testing::Values(
        Code128Case{"AutoDigitPairsInC", kSymCode128, "12345678", {105, 12, 34, 56, 78, 47, 106}, "12345678"},
        Code128Case{"OddDigitsStayInB", kSymCode128, "123", {104, 17, 18, 19, 8, 106}, "123"},
        Code128Case{"FiveDigitsStayInB", kSymCode128, "12345", {104, 17, 18, 19, 20, 21, 90, 106}, "12345"},
        Code128Case{"CodeCRunInsideB", kSymCode128, "A1234B", {104, 33, 99, 12, 34, 100, 34, 78, 106}, "A1234B"},
        Code128Case{"FinalDigitRunChangesBack", kSymCode128, "AB1234", {104, 33, 34, 99, 12, 34, 100, 84, 106},
                    "AB1234"},
        Code128Case{"Fnc1WithDigitPairs", kSymCode128, kFnc1 + k16Digits,
                    {105, 102, 1, 12, 34, 56, 78, 90, 12, 31, 74, 106}, k16Digits, true},
        Code128Case{"Fnc1WithOddDigitsInB", kSymCode128, kFnc1 + "123", {104, 102, 17, 18, 19, 61, 106}, "123",
                    true},
        Code128Case{"ShiftForOneControl", kSymCode128, "ab\x01", {104, 65, 66, 98, 65, 31, 106}, "ab\x01"},
        Code128Case{"CodeAForControlRun", kSymCode128, "\x01\x02" "ab", {104, 101, 65, 66, 100, 65, 66, 6, 106},
                    "\x01\x02" "ab"},
        Code128Case{"Fnc4ExtendsTheNextCharacter", kSymCode128, "A" + kFnc4 + "A", {104, 33, 100, 33, 24, 106},
                    "A\xC1"},
        Code128Case{"SetCDigitPairs", kSymCode128C, "012345", {105, 1, 23, 45, 81, 106}, "012345"},
        Code128Case{"SetCFnc1BetweenPairs", kSymCode128C, kFnc1 + "1234" + kFnc1 + "56",
                    {105, 102, 12, 34, 102, 56, 94, 106}, "1234\x1D" "56", true},
        Code128Case{"LatinLetterThroughFnc4InB", kSymCode128, "Caf\xE9", {104, 35, 65, 70, 100, 73, 8, 106},
                    "Caf\xE9"},
        Code128Case{"TwoLatinLettersOfSetA", kSymCode128A, "\xC0\xC9 1", {103, 101, 32, 101, 41, 0, 17, 13, 106},
                    "\xC0\xC9 1"},
        Code128Case{"LatinLetterOfSetAThroughFnc4", kSymCode128A, "A\xC1", {103, 33, 101, 33, 25, 106}, "A\xC1"},
        Code128Case{"DigitAfterFnc4StaysInB", kSymCode128, "\xB1" "2345", {104, 100, 17, 99, 23, 45, 100, 10, 106},
                    "\xB1" "2345"},
        Code128Case{"SetBCheckOfABC", kSymCode128B, "ABC", {104, 33, 34, 35, 1, 106}, "ABC"},
        Code128Case{"SetBDigitsStayInB", kSymCode128B, "1234", {104, 17, 18, 19, 20, 88, 106}, "1234"},
        Code128Case{"SetAControls", kSymCode128A, "AC\x01", {103, 33, 35, 65, 92, 106}, "AC\x01"}),
    [](const auto& info) { return std::string(info.param.name); });

// Automatic code sets over mixed data: controls, lower case, digit runs and FNC4, read back by the decoder.
TEST(Code128Automatic, RandomDataDecodesBack) {
  std::mt19937 random(128);
  // The digits stand twice, making them 20 of the 39 characters, so that runs of four or more,
  // which bring in Code C, turn up more often.
  const std::string pool = std::string("0123456789") + "0123456789" + "ABCXYZ abcxyz!~" + "\x01\x09\x1D\x7F";
  for (int round = 0; round < 30; ++round) {
    std::string data, expected;
    int length = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < length; ++i) {
      char c = pool[random() % pool.size()];
      if (random() % 12 == 0) {
        // FNC4 adds 128 to the one character after it: FNC4 and A (65) read back as byte 193. A
        // character always follows here, so two FNC4 never meet; a pair would latch the reader
        // into the extended characters and upset the expected bytes.
        data += kFnc4;
        expected.push_back(static_cast<char>(static_cast<unsigned char>(c) + 128));
      } else {
        expected.push_back(c);
      }
      data.push_back(c);
    }
    CBarcodeGenerator generator;
    generator.SetSymbology(kSymCode128);
    generator.SetModuleWidth(kModule);
    generator.SetData(zt::testing::ByteData(data));
    ASSERT_TRUE(generator.CheckData().ok) << generator.CheckData().why;
    zt::testing::Decoded d = zt::testing::Decode(DrawToImage(generator), "Code128");
    ASSERT_TRUE(d.ok) << round << " " << d.error;
    EXPECT_EQ(d.bytes, expected) << round;
  }
}

TEST(Code128Text, NamesControlAndFunctionCharacters) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymCode128);
  // The literal is split because a hex escape takes in as many hex digits as follow: "\x1DB" would
  // be one escape, not GS and B.
  generator.SetData(zt::testing::ByteData("A\x1D" "B" + kFnc1 + "\x7F"));
  EXPECT_EQ(generator.GetText(), "A[[GS]]B[[FNC1]][[DEL]]");
  // A C1 control reads as its byte; a letter of ISO 8859-1 as itself.
  generator.SetData(zt::testing::ByteData("\x85\xE9"));
  EXPECT_EQ(generator.GetText(), "[[133]]\u00E9");

  BarcodeDrawParams params;
  params.showCheckDigit = 1;
  generator.SetDrawParams(&params);
  generator.SetData("A\x1D" "B");
  // All of it fits code set A: (103 + 1 x 33 + 2 x 93 + 3 x 34) mod 103 = 12
  EXPECT_EQ(generator.GetText(), "A[[GS]]B12");
}

TEST(Code128Text, FormatMaskAppliesToTheNamedText) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymCode128B);
  generator.SetData("ABCD");
  generator.SetTextFormat("?" "?-??");
  EXPECT_EQ(generator.GetText(), "AB-CD");
}

TEST(Code128Encoder, RepeatedOperationsGiveTheSameSymbol) {
  CCode128Encoder encoder;
  // This data needs change bytes: Shift before \x01, then Code C and Code B around 1234, which
  // makes 13 symbols and 145 modules. Working those bytes into the stored data would insert them
  // again on the next call, so width and values are asked for twice.
  encoder.Setup({.checkDigit = 1, .data = "ab\x01" "1234cd", .moduleWidth = 10.0, .barHeight = 100.0, .ratio = 3.0},
                code128::kSetAuto);
  int32_t width = encoder.GetSymbolWidth();
  std::vector<int32_t> values = encoder.GetSymbolValues();
  EXPECT_EQ(encoder.GetCheckDigitText(), encoder.GetCheckDigitText());
  EXPECT_EQ(encoder.GetSymbolWidth(), width);
  EXPECT_EQ(encoder.GetSymbolValues(), values);
  EXPECT_EQ(encoder.GetWideWidth(), 10);  // Code 128 ignores the ratio
}

TEST(Code128Encoder, DataOnlySetupKeepsTheAutomaticCodeSet) {
  CCode128Encoder encoder;
  encoder.SetData("ABC", code128::kSetAuto);
  EXPECT_EQ(encoder.GetCheckDigitText(), "1");
  // The start set chosen for ABC is B, by the tie between A and B, yet the encoder still reports
  // kSetAuto: the choice belongs to the data, not to the setting.
  EXPECT_EQ(encoder.GetCodeSet(), code128::kSetAuto);
}

TEST(Code128Encoder, PatternsOutsideTheTableAreEmpty) {
  // -1 is what the walk gives for a byte without a value in its code set, and 107 is one past
  // Stop; both must yield no bars instead of an index outside the table.
  EXPECT_EQ(CCode128Encoder::GetPattern(-1), "");
  EXPECT_EQ(CCode128Encoder::GetPattern(107), "");
  EXPECT_EQ(CCode128Encoder::GetPattern(106), "bbsssbbbsbsbb");
}

}  // namespace

namespace {

// What each code set carries exactly, and the one phrase that refuses the rest.
TEST(Code128Verdict, CarriesExactlyOrNamesWhatItCannot) {
  using zt::testing::ByteData;
  struct Case {
    int32_t symbology;
    zt::BarcodeData data;
    std::string why;  // empty: carried as it is
  };
  // The lengths sit on the limits: 255 characters pass and 256 do not. Set C uses 258 digits, the
  // first even count past 256, because 257 would also break the pair rule. The code set A rows
  // show the part of FNC4: 0xC1 less 128 is A, which the set has, while 0xE9 less 128 is i, which
  // it lacks. Long data is quoted up to 40 characters.
  const Case cases[] = {
      {kSymCode128, ByteData("M\xFCller Caf\xE9 Stra\xDF" "e"), ""},
      {kSymCode128, ByteData("\x85" + kFnc1 + "\x01"), ""},
      {kSymCode128, zt::BarcodeData::FromUtf8("5 \u20AC"),
       "\"5 \u20AC\": the letter \"\u20AC\" cannot be carried by a Code 128 barcode"},
      {kSymCode128, ByteData(""), "there is no data for a Code 128 barcode"},
      {kSymCode128, ByteData(std::string(255, 'A')), ""},
      {kSymCode128, ByteData(std::string(256, 'A')),
       "\"" + std::string(40, 'A') + "\u2026\": 256 characters are more than the 255 a Code 128 barcode carries"},
      {kSymCode128A, ByteData("ABC\x01\xC1"), ""},
      {kSymCode128A, ByteData("abc"), "\"abc\": the letter \"a\" cannot be carried by a Code 128A barcode"},
      {kSymCode128A, ByteData("\xE9"), "\"\u00E9\": the letter \"\u00E9\" cannot be carried by a Code 128A barcode"},
      {kSymCode128B, ByteData("abc \xE9"), ""},
      {kSymCode128B, ByteData("A\r"),
       "\"A[[CR]]\": the control character [[CR]] cannot be carried by a Code 128B barcode"},
      {kSymCode128C, ByteData("123456"), ""},
      {kSymCode128C, ByteData(kFnc1 + "12" + kFnc1 + "3456"), ""},
      {kSymCode128C, ByteData("12345"),
       "\"12345\": a Code 128C barcode carries digits in pairs, and 5 digits leave one without its pair"},
      {kSymCode128C, ByteData("123" + kFnc1 + "45"),
       "\"123[[FNC1]]45\": a Code 128C barcode carries digits in pairs, and 3 digits before FNC1 leave one without "
       "its pair"},
      {kSymCode128C, ByteData("12A4"),
       "\"12A4\": the letter \"A\" cannot be carried by a Code 128C barcode, which carries digits in pairs"},
      {kSymCode128C, ByteData(kFnc4 + "12"),
       "\"[[FNC4]]12\": FNC4 cannot be carried by a Code 128C barcode, which carries digits in pairs"},
      {kSymCode128C, ByteData(std::string(258, '1')),
       "\"" + std::string(40, '1') + "\u2026\": 258 digits are more than the 256 a Code 128C barcode carries"},
  };
  for (const Case& c : cases) {
    CBarcodeGenerator generator;
    generator.SetSymbology(c.symbology);
    generator.SetData(c.data);
    const zt::DataVerdict verdict = generator.CheckData();
    EXPECT_EQ(verdict.ok, c.why.empty()) << c.data.Written();
    EXPECT_EQ(verdict.why, c.why) << c.data.Written();
    if (verdict.ok) {
      EXPECT_EQ(verdict.carried, c.data.Written());
    }
  }
}

// Refused data draws nothing: no symbol of other data.
TEST(Code128Verdict, RefusedDataDrawsNothing) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymCode128A);
  generator.SetModuleWidth(kModule);
  generator.SetData("abc");
  const zt::testing::GreyImage image = DrawToImage(generator);
  EXPECT_TRUE(std::all_of(image.pixels.begin(), image.pixels.end(), [](uint8_t p) { return p > 128; }));
}

// Letters of ISO 8859-1 beside every code set change and FNC4 read back as themselves.
TEST(Code128Automatic, LatinLettersDecodeBack) {
  std::mt19937 random(8859);
  std::string pool = "0123456789ABCxyz !\x01\x1D";
  // Steps of three from 128 add 43 characters up to 254, so about two thirds of the pool need
  // FNC4.
  for (int c = 0x80; c <= 0xFF; c += 3) pool.push_back(static_cast<char>(c));
  for (int round = 0; round < 30; ++round) {
    std::string data;
    zt::BarcodeData letters;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
      data.push_back(pool[random() % pool.size()]);
      // Letter makes the unit a character whatever its number. The pool holds 209, which as a data
      // byte stands for FNC2; here it has to come back as the letter.
      letters.push_back(zt::BarcodeUnit::Letter(static_cast<unsigned char>(data.back())));
    }
    CBarcodeGenerator generator;
    generator.SetSymbology(kSymCode128);
    generator.SetModuleWidth(kModule);
    generator.SetData(letters);
    ASSERT_TRUE(generator.CheckData().ok) << round;
    const zt::testing::Decoded d = zt::testing::Decode(DrawToImage(generator), "Code128");
    ASSERT_TRUE(d.ok) << round << " " << d.error;
    EXPECT_EQ(d.bytes, data) << round;
  }
}

}  // namespace
