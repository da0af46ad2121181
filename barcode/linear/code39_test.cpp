/*
 * Tests Code 39 from the table upwards: characters, values and patterns, then the check and pair
 * arithmetic, then module strings built by hand, then the encoders alone, and last whole images
 * drawn by CBarcodeGenerator. Where symbols are decoded, the reader returns the bare Code 39
 * characters, so the expected strings spell out full ASCII pairs and check characters. Widths rest
 * on one figure: at ratio 3 a character takes 16 modules, three wide elements of 3 and seven
 * narrow ones, the gap included.
 */
#include "barcode/linear/code39.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "barcode/linear/code39_tables.h"
#include "barcode/symbology_table.h"
#include "barcode/linear/linear_test_util.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::Decode;
using testing::ModulesToWidths;
using testing::NarrowWideModules;
using testing::RenderWidths;

// The 43 data characters in value order: a character's index here is the check value expected of
// it.
const std::string kCode39Set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Fixes the table's order as well as its content: entry v holds value v, and "*" comes last, after
// the 43 data characters.
TEST(Code39Table, CharactersAndValuesInTheirOrder) {
  ASSERT_EQ(kCode39Symbols.size(), 44u);
  for (size_t v = 0; v < kCode39Set.size(); ++v) {
    EXPECT_EQ(kCode39Symbols[v].ch, kCode39Set[v]);
    EXPECT_EQ(kCode39Symbols[v].value, static_cast<int>(v));
    EXPECT_EQ(code39::CharValue(kCode39Set[v]), static_cast<int>(v));
    EXPECT_EQ(code39::ValueChar(static_cast<int>(v)), kCode39Set[v]);
  }
  EXPECT_EQ(kCode39Symbols[43].ch, '*');
  EXPECT_EQ(kCode39Symbols[43].value, -1);
}

// Three wide elements in every pattern is what makes all characters equally wide, which the width
// tests and the "$" start and stop depend on. The set proves that no two characters share a
// pattern.
TEST(Code39Table, ThreeOfNineWideAndGapAndDistinct) {
  std::set<std::string> seen;
  for (const auto& s : kCode39Symbols) {
    std::string p = s.pattern;
    // An assertion rather than an expectation, since back() on an empty string would be undefined.
    ASSERT_EQ(p.size(), 10u) << s.ch;
    EXPECT_EQ(p.back(), 'n') << s.ch;
    EXPECT_EQ(std::count(p.begin(), p.end(), 'w'), 3) << s.ch;
    EXPECT_EQ(p.find_first_not_of("nw"), std::string::npos);
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 44u);
  EXPECT_EQ(code39::Pattern('*'), "nwnnwnwnnn");
  EXPECT_EQ(code39::Pattern('0'), "nnnwwnwnnn");
  EXPECT_EQ(code39::Pattern('A'), "wnnnnwnnwn");
  EXPECT_EQ(code39::Pattern(' '), "nwwnnnwnnn");
  EXPECT_EQ(code39::Pattern('a'), "");
  EXPECT_EQ(code39::CharValue('a'), -1);
  EXPECT_EQ(code39::CharValue('*'), -1);
}

// "+A" is the expansion of "a", so its case also stands for a full ASCII check. "%%" takes the sum
// past the modulus: 42 + 42 = 84, and 84 - 43 = 41, which is "+".
TEST(Code39Rules, CheckCharacter) {
  struct Case {
    const char* data;
    char check;
  } cases[] = {
      {"CODE39", 'W'},  // 75 mod 43 = 32
      {"+A", '8'},      // 41 + 10 = 51, 51 mod 43 = 8
      {"", '0'},
      {"%%", code39::ValueChar(84 % 43)},
  };
  for (const auto& c : cases) EXPECT_EQ(code39::ValueChar(code39::CheckValue(c.data)), c.check) << c.data;
}

// The cases sit at both ends of each run of the pair table, where a wrong loop bound or starting
// letter would show, and at 128 and 255, which have no pair.
TEST(Code39FullAscii, PairTable) {
  struct Case {
    int byte;
    const char* pair;
  } cases[] = {
      {0, "%U"},   {1, "$A"},  {9, "$I"},   {26, "$Z"},  {27, "%A"},  {31, "%E"}, {' ', " "},
      {'!', "/A"}, {',', "/L"}, {'-', "-"},  {'.', "."},  {'/', "/O"}, {'0', "0"}, {'9', "9"},
      {':', "/Z"}, {';', "%F"}, {'?', "%J"}, {'@', "%V"}, {'A', "A"},  {'Z', "Z"}, {'[', "%K"},
      {'_', "%O"}, {'`', "%W"}, {'a', "+A"}, {'z', "+Z"}, {'{', "%P"}, {127, "%T"}, {128, ""},
      {255, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(code39::FullAsciiPair(static_cast<unsigned char>(c.byte)), c.pair) << c.byte;
  // Every pair is made of set characters only, and no two bytes share one.
  std::set<std::string> seen;
  for (int b = 0; b < 128; ++b) {
    std::string p(code39::FullAsciiPair(static_cast<unsigned char>(b)));
    for (char ch : p) EXPECT_GE(code39::CharValue(ch), 0) << b;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 128u);
}

// The tab is the ninth control code, hence "$I". Digits stand for themselves and do not grow. The
// check value is 41 + 10 = 51, less 43.
TEST(Code39FullAscii, ExpansionAndCheck) {
  EXPECT_EQ(code39::ExpandFullAscii("a"), "+A");
  EXPECT_EQ(code39::CheckValue(code39::ExpandFullAscii("a")), 8);
  EXPECT_EQ(code39::ExpandFullAscii(std::string("A\tB")), "A$IB");
  EXPECT_EQ(code39::ExpandFullAscii("00000000"), "00000000");
}

// Joins the patterns without an encoder, so a decoding failure here points at the table and not at
// the drawing. Each pattern ends with its narrow gap, so nothing needs to go between characters.
// No check character is added.
std::string SymbolModules(std::string_view chars, int wide) {
  std::string m = NarrowWideModules(code39::Pattern('*'), wide);
  for (char c : chars) m += NarrowWideModules(code39::Pattern(c), wide);
  m += NarrowWideModules(code39::Pattern('*'), wide);
  return m;
}

// The third string holds all seven signs of the set, among them the four that full ASCII uses as
// shifts, and they must read back as themselves.
TEST(Code39Patterns, DecodedByAReader) {
  for (std::string data : {"CODE39", "0123456789", "ABC-. $/+%XYZ"}) {
    auto d = Decode(RenderWidths(ModulesToWidths(SymbolModules(data, 3))), "Code39");
    ASSERT_TRUE(d.ok) << data;
    EXPECT_EQ(d.text, data);
  }
  // The pairs of full ASCII read back as pairs when the reader is not told about full ASCII.
  auto d = Decode(RenderWidths(ModulesToWidths(SymbolModules(code39::ExpandFullAscii("Az"), 2))), "Code39");
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.text, "A+Z");
}


// Set up without a drawing record: module width 1, the given ratio.
template <class Encoder>
void SetupPlain(Encoder& e, const std::string& data, int check, double ratio = 3.0) {
  e.Setup({.checkDigit = check, .data = data, .moduleWidth = 1.0, .barHeight = 100.0, .ratio = ratio});
}

// Covers the check flag's effect on both bars and text. "AB" is *, A, B, * or 4 * 16 = 64 modules;
// the check character makes it 5 * 16 = 80. The text shows the check character only when the flag
// is set and the caller asks for it.
TEST(CCode39Encoder, WidthCheckCharacterAndText) {
  CCode39Encoder e;
  SetupPlain(e, "AB", 0);
  EXPECT_EQ(e.GetSymbolWidth(), 64);  // four characters of 16 modules
  // Without its check flag the bars carry no check character, and the text shows none.
  EXPECT_EQ(e.GetText(1, 1), "*AB*");
  EXPECT_EQ(e.GetText(0, 1), "AB");
  EXPECT_EQ(e.GetText(0, 0), "AB");
  CCode39Encoder withCheck;
  SetupPlain(withCheck, "AB", 1);
  EXPECT_EQ(withCheck.GetSymbolWidth(), 80);
  EXPECT_EQ(withCheck.GetText(1, 1), "*ABL*");  // 10 + 11 = 21 -> L
  EXPECT_EQ(withCheck.GetText(1, 0), "*AB*");
  EXPECT_EQ(withCheck.GetText(0, 1), "ABL");
  CCode39Encoder code;
  // Only the data is set: the check text does not wait for the check flag or for any dimensions.
  code.SetData("CODE39");
  EXPECT_EQ(code.GetCheckDigitText(), "W");
}

// Empty data is refused: no symbol, not the start and stop alone.
TEST(CCode39Encoder, EmptyDataHasNoSymbol) {
  CCode39Encoder bare;
  SetupPlain(bare, "", 0);
  EXPECT_EQ(bare.GetSymbolWidth(), 0);
}

// Bars and text part ways here. The bars hold the pairs and the check character of the pairs,
// while the text shows the data as given, with control characters named in double brackets.
TEST(CCode39ASCIIEncoder, PairsCheckAndText) {
  CCode39ASCIIEncoder e;
  SetupPlain(e, "a", 1);
  EXPECT_EQ(e.GetCheckDigitText(), "8");
  EXPECT_EQ(e.GetSymbolWidth(), 5 * 16);  // *, +, A, check, *
  EXPECT_EQ(e.GetText(1, 1), "*a8*");

  CCode39ASCIIEncoder tab;
  SetupPlain(tab, std::string("A\tB"), 0);
  EXPECT_EQ(tab.GetText(0, 0), "A[[HT]]B");
  EXPECT_EQ(tab.GetSymbolWidth(), 6 * 16);  // *, A, $, I, B, *
  // DEL is 127, the highest byte that has a pair, and it is named like the control codes below 32.
  CCode39ASCIIEncoder del;
  SetupPlain(del, std::string("x\x7F"), 0);
  EXPECT_EQ(del.GetText(0, 0), "x[[DEL]]");
}

// The flag is set before Setup, so the test also shows that Setup leaves it alone. Equal widths
// follow from "$" and "*" both having three wide elements.
TEST(CCode39ASCIIEncoder, TriopticChangesStartStopOnly) {
  CCode39ASCIIEncoder plain, trioptic;
  trioptic.SetTrioptic(1);
  SetupPlain(plain, "AB12", 1);
  SetupPlain(trioptic, "AB12", 1);
  EXPECT_EQ(trioptic.GetText(1, 1), "$AB12" + trioptic.GetCheckDigitText() + "$");
  EXPECT_EQ(plain.GetText(1, 1), "*AB12" + plain.GetCheckDigitText() + "*");
  EXPECT_EQ(trioptic.GetSymbolWidth(), plain.GetSymbolWidth());
}

// One symbol to draw and read back; check is the object's check flag, and ratio is that of wide to
// narrow elements.
struct DrawnCase {
  int32_t symbology;
  std::string data;
  int32_t check;
  double ratio;
  std::string read;  // what the reader returns (no full ASCII or check character interpretation)
};

// The cases vary the ratio from 2.0 to 3.0 as well as the data. In the third the values add up to
// 270, and 270 mod 43 = 12, so the symbol ends in "C". In the fifth, "Ab", tab, "!" becomes A, +B,
// $I, /A.
TEST(Code39Drawn, DecodedByAReader) {
  const DrawnCase cases[] = {
      {kSymCode39, "CODE39", 0, 3.0, "CODE39"},
      {kSymCode39, "CODE39", 1, 3.0, "CODE39W"},
      {kSymCode39, "ABC-1 $/+%", 1, 2.5, "ABC-1 $/+%" + std::string(1, code39::ValueChar(code39::CheckValue("ABC-1 $/+%")))},
      {kSymCode39, "00000000", 0, 2.0, "00000000"},
      {kSymCode39ASCII, "Ab\t!", 0, 3.0, "A+B$I/A"},
      {kSymCode39ASCII, "a", 1, 3.0, "+A8"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator generator;
    testing::Configure(generator, c.symbology, c.data, c.check, c.ratio);
    auto d = testing::Decode(testing::DrawToImage(generator), "Code39");
    // A failed decode ends the whole test, so the cases after it are not tried.
    ASSERT_TRUE(d.ok) << c.data << " " << d.error;
    EXPECT_EQ(d.text, c.read) << c.data;
  }
}

// The symbol is $, A, B, $, 64 modules in all, so the stop begins at module 3 * 16 = 48. Comparing
// modules instead of decoding suits a symbol that lacks the usual "*" at its ends.
TEST(Code39Drawn, TriopticStartAndStopAreDollarSigns) {
  CBarcodeGenerator generator;
  testing::Configure(generator, kSymCode39ASCII, "AB");
  generator.SetTrioptic(1);
  const std::string modules = testing::ReadModules(testing::DrawToImage(generator), 4 * 16);
  const std::string dollar = testing::NarrowWideModules(code39::Pattern('$'), 3);
  EXPECT_EQ(modules.substr(0, 16), dollar);
  EXPECT_EQ(modules.substr(48, 16), dollar);
  EXPECT_EQ(modules.substr(16, 16), testing::NarrowWideModules(code39::Pattern('A'), 3));
  BarcodeDrawParams params;
  params.showStartStop = 1;
  generator.SetDrawParams(&params);
  EXPECT_EQ(generator.GetText(), "$AB$");
}

// Runs the same data through the generator's own text, check and width calls, where the width is
// scaled by the test module size.
TEST(Code39Drawn, GeneratorTextsAndCheckDigit) {
  CBarcodeGenerator generator;
  testing::Configure(generator, kSymCode39, "CODE39", 1);
  EXPECT_EQ(generator.GetCheckDigitText(), "W");
  EXPECT_EQ(testing::TextWith(generator, 1, 1), "*CODE39W*");
  EXPECT_EQ(generator.GetSymbolWidth(), 9 * 16 * testing::kTestModule);  // *, six characters, W, *
}

}  // namespace
}  // namespace zt
