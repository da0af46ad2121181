#include "barcode/program_text_units.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

BarcodeData With(BarcodeData data, std::initializer_list<BarcodeUnit> more) {
  for (BarcodeUnit unit : more) data.push_back(unit);
  return data;
}

// The program's text as units: its letters, and each written name of the control-character table as its unit.
TEST(BarcodeDataOfText, LettersAndWrittenNames) {
  const BarcodeUnit fnc1 = BarcodeUnit::Function(FunctionChar::fnc1);
  const auto letters = [](std::string_view utf8) { return BarcodeData::FromUtf8(utf8); };
  struct Case {
    const char* name;
    std::string text;
    BarcodeData units;
  };
  const Case cases[] = {
      {"LettersOfWindows1252", "Stra\u00DFe \u20AC", letters("Stra\u00DFe \u20AC")},
      {"LettersBeyondWindows1252", "\u0141\u00F3d\u017A", letters("\u0141\u00F3d\u017A")},
      {"Kanji", "\u6570[[FNC1]]\u91CF", With(With(letters("\u6570"), {fnc1}), {BarcodeUnit::Letter(U'\u91CF')})},
      {"Function", "[[FNC1]]01", With({}, {fnc1, BarcodeUnit::Letter(U'0'), BarcodeUnit::Letter(U'1')})},
      {"AllFunctions", "[[FNC2]][[FNC3]][[FNC4]]",
       With({}, {BarcodeUnit::Function(FunctionChar::fnc2), BarcodeUnit::Function(FunctionChar::fnc3),
                 BarcodeUnit::Function(FunctionChar::fnc4)})},
      {"Byte", "[[255]]", With({}, {BarcodeUnit::Byte(255)})},
      {"ControlLetters", "a[[CR]][[LF]]b", letters("a\r\nb")},
      {"AdjacentNames", "[[GS]][[RS]]", letters("\x1D\x1E")},
      {"Nul", "a[[NUL]]b", With(With(letters("a"), {BarcodeUnit::Letter(0)}), {BarcodeUnit::Letter(U'b')})},
      // The letters that the code page puts at FNC1's old byte are letters, never function characters.
      {"LetterOfFnc1sOldByte", "\u00D0\u00CA", letters("\u00D0\u00CA")},
      {"UnknownName", "[[XYZ]]", letters("[[XYZ]]")},
      {"LowerCaseName", "[[cr]]", letters("[[cr]]")},
      {"BracketBeforeName", "[[[CR]]]", letters("[\r]")},
      {"LoneBrackets", "a[[b", letters("a[[b")},
      // A byte that is no UTF-8 is no letter anyone wrote.
      {"NotUtf8", "A\xFF", letters("A\uFFFD")},
  };
  for (const Case& c : cases) EXPECT_EQ(BarcodeDataOfText(c.text), c.units) << c.name;
}

TEST(BarcodeUnits, WrittenFormsAndNames) {
  BarcodeData data = BarcodeData::FromUtf8("A\r\u00E9");
  data.push_back(BarcodeUnit::Function(FunctionChar::fnc4));
  data.push_back(BarcodeUnit::Byte(200));
  EXPECT_EQ(data.Written(), "A[[CR]]\u00E9[[FNC4]][[200]]");
  EXPECT_EQ(data.Utf8(), "A\r\u00E9");
  EXPECT_EQ(data.FirstNonLetter(), 3u);
  EXPECT_EQ(DescribeUnit(data[1]), "the control character [[CR]]");
  EXPECT_EQ(DescribeUnit(data[2]), "the letter \"\u00E9\"");
  EXPECT_EQ(DescribeUnit(data[3]), "FNC4");
  EXPECT_EQ(DescribeUnit(data[4]), "the byte [[200]]");
  EXPECT_EQ(data[4].Latin1Value(), 200);
  EXPECT_EQ(BarcodeUnit::Letter(U'\u20AC').Latin1Value(), -1);
  // A byte that is no UTF-8 is no letter anyone wrote.
  EXPECT_EQ(BarcodeData::FromUtf8("a\xC3"), BarcodeData::FromUtf8("a\uFFFD"));
  EXPECT_EQ(QuoteData(BarcodeData::FromUtf8(std::string(41, 'x'))), "\"" + std::string(40, 'x') + "\u2026\"");
  std::string text;
  AppendLetterAsText(text, U'\u00E9');
  EXPECT_EQ(text, "\u00E9");
}

}  // namespace
}  // namespace zt
