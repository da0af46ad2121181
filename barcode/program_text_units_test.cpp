#include "barcode/program_text_units.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

BarcodeData With(BarcodeData data, std::initializer_list<BarcodeUnit> more) {
  for (BarcodeUnit unit : more) data.push_back(unit);
  return data;
}

// The stored text as units: letters, and each written name of the control-character table as its unit.
TEST(BarcodeDataOfText, NamesLettersEscapesAndShiftJis) {
  const BarcodeUnit fnc1 = BarcodeUnit::Function(FunctionChar::fnc1);
  struct Case {
    const char* name;
    std::string text;
    StoredText form;
    BarcodeData units;
  };
  const Case cases[] = {
      {"Windows1252", "Stra\xDF" "e \x80", StoredText::program, BarcodeData::FromUtf8("Stra\u00DFe \u20AC")},
      {"Escape", "\x81" "141\x81" "\xF3" "d", StoredText::program, BarcodeData::FromUtf8("\u0141\u00F3d")},
      {"Function", "[[FNC1]]01", StoredText::program, With({}, {fnc1, BarcodeUnit::Letter(U'0'), BarcodeUnit::Letter(U'1')})},
      {"Byte", "[[255]]", StoredText::program, With({}, {BarcodeUnit::Byte(255)})},
      {"ByteOfAnEscape", "\x81" "41", StoredText::program, BarcodeData::FromUtf8("\u0081" "41")},
      {"ShiftJis", "\x90\x94[[FNC1]]\x97\xCA", StoredText::shiftJis,
       With(With(BarcodeData::FromUtf8("\u6570"), {fnc1}), {BarcodeUnit::Letter(U'\u91CF')})},
      // A lead byte whose trail byte is "[" starts no name: 0x81 0x5B is the long vowel mark.
      {"TrailByteIsNoName", "\x81[[FNC1]]", StoredText::shiftJis,
       With(With(BarcodeData::FromUtf8("\u30FC["), {}), {BarcodeUnit::Letter(U'F'), BarcodeUnit::Letter(U'N'),
                                                         BarcodeUnit::Letter(U'C'), BarcodeUnit::Letter(U'1'),
                                                         BarcodeUnit::Letter(U']'), BarcodeUnit::Letter(U']')})},
      // Bytes that are no Shift JIS stay the bytes they are.
      {"NotShiftJis", "\x85\x40" "A\xFF", StoredText::shiftJis,
       With({}, {BarcodeUnit::Byte(0x85), BarcodeUnit::Letter(U'@'), BarcodeUnit::Letter(U'A'), BarcodeUnit::Byte(0xFF)})},
  };
  for (const Case& c : cases) EXPECT_EQ(BarcodeDataOfText(c.text, c.form), c.units) << c.name;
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
  EXPECT_EQ(text, "\xE9");
}

}  // namespace
}  // namespace zt
