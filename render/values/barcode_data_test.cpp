/*
 * Follows label data from an object's fields to the generator and, in one test, on to a decoded
 * image. BuildBarcodeData frames the typed data as text, BarcodeData::FromUtf8 turns the text into
 * units, and SetGeneratorData checks the units, joins the UCC/EAN rows and leaves the result in
 * the object's own generator. The tests read that result back with GetData and SegmentFlags, or
 * draw it and decode the picture. Source, rows and custom flags have to be on the object before
 * SetGeneratorData runs, because the rows are read there and not by BuildBarcodeData.
 */
#include "render/values/barcode_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "barcode/generator_testing.h"
#include "barcode/generator_testing.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/archive.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

const std::string kSep = "[[FNC1]]";  // FNC1 between elements, as the data is written
const std::string kGs = "\x1D";  // FNC1 as a reader transmits it

// One UCC/EAN row, its data parts in the order GetUccEanRowData joins them. SetRows spreads it
// over the object's parallel lists.
struct Row {
  std::string ai, suffix, first, second, third;
  // A 1 marks the row's segment as custom; CheckGs1BarcodeData compares the flag with exactly 1.
  int32_t custom = 0;
};

// Appends to the lists but overwrites rowCount, so it is meant for one call on a new object: after
// a second call the first rows would still stand at index 0 and up. One push to each list per row
// keeps the six lists in step, as a row is read by the same index from them.
void SetRows(CLabelObject& object, const std::vector<Row>& rows) {
  object.rowCount = static_cast<int32_t>(rows.size());
  for (const Row& r : rows) {
    object.rowAi.push_back(r.ai);
    object.rowAiSuffix.push_back(r.suffix);
    object.rowData1.push_back(r.first);
    object.rowData2.push_back(r.second);
    object.rowData3.push_back(r.third);
    object.rowFlags.push_back(r.custom);
  }
}

// The setup runs on a new object, so a field it leaves alone keeps its default, and that default
// is part of the expected text.
struct BuildCase {
  const char* name;
  int32_t symbology;
  std::function<void(CLabelObject&)> setup;
  std::string expected;
};

// Compares the framed text only. No generator is asked, so a digit count or check digit that an
// encoder would refuse still passes here.
TEST(BarcodeData, BuildBarcodeData) {
  auto data = [](std::string d) { return [d](CLabelObject& o) { o.data = d; }; };
  // The check digit setting varies while the expected text does not: framing never reads it, so
  // "12345" comes out with five digits under 1 and under 0.
  auto i2of5 = [](std::string d, uint32_t check) {
    return [d, check](CLabelObject& o) {
      o.data = d;
      o.checkDigit = check;
    };
  };
  // The second part goes to aiData2 and the third to aiData1, against their numbering, because
  // GetAIData joins data, aiData2, aiData1. With "AB", "C" and "D" the result is "ABCD"; swapping
  // the two would give "ABDC".
  auto ai = [](std::string code, std::string suffix, std::string d, std::string second, std::string third) {
    return [=](CLabelObject& o) {
      o.aiCode = code;
      o.aiSuffix = suffix;
      o.data = d;
      o.aiData2 = second;
      o.aiData1 = third;
    };
  };
  // Parts 1 and 2 go before the value and part 3 after it: an empty prefix with "A", "B" and "123"
  // gives "A123B".
  auto framed = [](std::string prefix, std::string start, std::string stop, std::string d) {
    return [=](CLabelObject& o) {
      o.dataPart1 = prefix;
      o.dataPart2 = start;
      o.dataPart3 = stop;
      o.data = d;
    };
  };
  // Add-on and preview are set to show that framing ignores them: "977" and "1234567" give
  // "9771234567" in both ISSN cases.
  auto issn = [](uint32_t addOn, std::string d, int32_t preview) {
    return [=](CLabelObject& o) {
      o.dataPart1 = "977";
      o.addOn = addOn;
      o.data = d;
      o.barcodePreview = preview;
    };
  };
  // For element strings a trailing "x" or "n" is cut from the AI before the suffix is added, so
  // "310x" with "2" becomes "(3102)". For the DataBar-14 family the identifier comes from the
  // symbology's entry row and not from dataPart1, so an empty dataPart1 still gives "(01)123", and
  // a value that already starts with "(01)" does not get it twice. Gs1128Defaults sets nothing and
  // so pins what a new object prints.
  const BuildCase cases[] = {
      // Nothing is padded: a count the symbol cannot carry is refused by its encoder.
      {"I2of5CheckEven", kSymI2OF5, i2of5("1234", 1), "1234"},
      {"I2of5CheckOdd", kSymI2OF5, i2of5("12345", 1), "12345"},
      {"I2of5NoCheckOdd", kSymI2OF5, i2of5("12345", 0), "12345"},
      {"I2of5NoCheckEven", kSymI2OF5, i2of5("1234", 0), "1234"},
      {"DataBar14", kSymDataBar14, [](CLabelObject& o) { o.dataPart1 = "01"; o.data = "123"; }, "(01)123"},
      {"DataBarLimitedLong", kSymDataBarLimited, [](CLabelObject& o) { o.dataPart1 = "01"; o.data = "12345678901234"; },
       "(01)12345678901234"},
      {"DataBarStacked", kSymDataBarStacked, [](CLabelObject& o) { o.dataPart1 = "01"; o.data = ""; }, "(01)"},
      // The identifier is the symbology's own, whatever prefix an old label file stored.
      {"DataBarIdentifierOfItsRow", kSymDataBarTruncated, [](CLabelObject& o) { o.dataPart1 = ""; o.data = "123"; },
       "(01)123"},
      {"DataBarIdentifierGivenOnce", kSymDataBar14,
       [](CLabelObject& o) { o.dataPart1 = "01"; o.data = "(01)0950110153000"; }, "(01)0950110153000"},
      {"Gs1128Defaults", kSymGS1_128, [](CLabelObject&) {}, "(00)123456785"},
      {"Gs1128MarkerAndSuffix", kSymGS1_128, ai("310x", "2", "000150", "", ""), "(3102)000150"},
      {"Gs1128MarkerN", kSymGS1_128, ai("10n", "", "AB", "C", "D"), "(10)ABCD"},
      {"Gs1128EmptyAiBox", kSymGS1_128, ai("", "", "(01)04012345678901", "", ""), "(01)04012345678901"},
      {"Gs1128KeepsTokens", kSymGS1_128, ai("10", "", "A[[FNC1]]B", "", ""), "(10)A[[FNC1]]B"},
      {"DataBarExpanded", kSymDataBarExpanded, ai("01", "", "9061414100001", "", "5"), "(01)90614141000015"},
      {"NamesStayWritten", kSymCode128, data("A[[FNC1]]B"), "A[[FNC1]]B"},
      {"FramedCodabar", kSymCodabar, framed("", "A", "B", "123"), "A123B"},
      {"FramedPrefix", kSymISBN, framed("978", "", "", "123"), "978123"},
      {"IssnWithoutPreview", kSymISSN, issn(1, "1234567", 0), "9771234567"},
      // Nothing pads or cuts the data of a book number either.
      {"IssnPreviewAsTyped", kSymISSN, issn(0, "1234567", 1), "9771234567"},
  };
  for (const BuildCase& c : cases) {
    CLabelObject object;
    object.symbology = static_cast<uint32_t>(c.symbology);
    c.setup(object);
    EXPECT_EQ(BuildBarcodeData(object, c.symbology), c.expected) << c.name;
  }
}

TEST(BarcodeData, AiAndRowTexts) {
  CLabelObject object;
  object.aiCode = "310x";
  object.aiSuffix = "2";
  object.data = "0001";
  object.aiData2 = "5";
  object.aiData1 = "0";
  // Each row shows one rule: three data parts joined, the marker "n" cut from "17n", a suffix
  // added to "3922" with no data behind it, a plain row, and an AI that is nothing but a marker.
  // That last "x" is cut to an empty text, yet its brackets stay: "()Y".
  SetRows(object, {{"10", "", "AB", "C", "D"},
                   {"17n", "", "261231", "", ""},
                   {"3922", "1", "", "", ""},
                   {"21", "", "X", "", ""},
                   {"x", "", "Y", "", ""}});
  EXPECT_EQ(GetAIData(object), "000150");
  EXPECT_EQ(GetAIBracketed(object), "(3102)");
  EXPECT_EQ(GetAIDigits(object), "3102");
  struct Case {
    int32_t row;
    const char* text;
    const char* data;
    const char* ai;
  };
  // With five rows, index 5 is the first one outside and -1 lies below the range. Both give empty
  // texts without brackets, unlike row 4, which exists but has no AI.
  const Case cases[] = {
      {0, "(10)ABCD", "ABCD", "(10)"}, {1, "(17)261231", "261231", "(17)"}, {2, "(39221)", "", "(39221)"},
      {3, "(21)X", "X", "(21)"},       {4, "()Y", "Y", "()"},                {5, "", "", ""},
      {-1, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUccEanRowText(object, c.row), c.text) << c.row;
    EXPECT_EQ(GetUccEanRowData(object, c.row), c.data) << c.row;
    EXPECT_EQ(GetUccEanRowAI(object, c.row), c.ai) << c.row;
  }
  // A count above the lists reads the missing entries as empty.
  object.rowCount = 7;
  // Index 6 passes the row check because 6 < 7, but the lists end at index 4, so only the brackets
  // are left.
  EXPECT_EQ(GetUccEanRowText(object, 6), "()");
}

using zt::testing::SegmentFlags;

// The flag of the typed block (blockCustom, stored as rowMode) is kept apart from the flags of the
// rows, since they come from different fields and meet only in the generator's flag array.
struct JoinCase {
  const char* name;
  int32_t symbology;
  int32_t source;
  int32_t blockCustom;
  std::vector<Row> rows;
  std::string expected;
  // Slot 0 belongs to the typed data and the next slots to the rows that were joined; unused slots
  // are 0.
  std::array<int32_t, 6> flags;  // GS1-128 only
};

TEST(BarcodeData, SetGeneratorDataJoinsRows) {
  // A row counts as empty by its first data part alone: row "30" holds "9" in its second part and
  // is still skipped, flag and separator included, so the 0 of row "21" moves up to slot 2. The
  // row count is cut to five before empty rows are skipped, which leaves "SIXTH" and "SEVENTH"
  // out. The custom row "XY" at index 2 lands in slot 3, one further on, because the typed data
  // takes slot 0.
  const JoinCase cases[] = {
      {"CustomRows", kSymGS1_128, sourceUserInput, 1,
       {{"10", "", "ABC", "", "", 1}, {"21", "", "X", "", "", 1}},
       "(99)XYZ" + kSep + "(10)ABC" + kSep + "(21)X", {1, 1, 1, 0, 0, 0}},
      {"EmptyRowSkippedWithItsSeparator", kSymGS1_128, sourceUserInput, 1,
       {{"10", "", "ABC", "", "", 1}, {"30", "", "", "9", "", 1}, {"21", "", "X", "", "", 0}},
       "(99)XYZ" + kSep + "(10)ABC" + kSep + "(21)X", {1, 1, 0, 0, 0, 0}},
      {"AiRows", kSymGS1_128, sourceUserInput, 0,
       {{"10", "", "LOT7", "", "", 0}, {"37", "", "24", "", "", 0}},
       "(99)XYZ" + kSep + "(10)LOT7" + kSep + "(37)24", {0, 0, 0, 0, 0, 0}},
      {"MixedFlags", kSymGS1_128, sourceUserInput, 0,
       {{"10", "", "A", "", "", 0}, {"XY", "", "b c", "", "", 1}, {"21", "", "Z", "", "", 0}},
       "(99)XYZ" + kSep + "(10)A" + kSep + "(XY)b c" + kSep + "(21)Z", {0, 0, 1, 0, 0, 0}},
      {"NoRowsKeepsTheBlockFlag", kSymGS1_128, sourceUserInput, 1, {}, "(99)XYZ", {1, 0, 0, 0, 0, 0}},
      {"NotUserInputJoinsNothing", kSymGS1_128, sourceDatabase, 0, {{"10", "", "ABC", "", "", 0}}, "(99)XYZ",
       {0, 0, 0, 0, 0, 0}},
      {"OnlyTheRowsTheFlagsDescribe", kSymGS1_128, sourceUserInput, 0,
       {{"10", "", "A", "", "", 0},
        {"21", "", "B", "", "", 0},
        {"XY", "", "c d", "", "", 1},
        {"30", "", "4", "", "", 0},
        {"37", "", "5", "", "", 0},
        {"91", "", "SIXTH", "", "", 1},
        {"92", "", "SEVENTH", "", "", 0}},
       "(99)XYZ" + kSep + "(10)A" + kSep + "(21)B" + kSep + "(XY)c d" + kSep + "(30)4" + kSep + "(37)5",
       {0, 0, 0, 1, 0, 0}},
  };
  for (const JoinCase& c : cases) {
    // A new object for each case also brings a new generator and empty row lists, which SetRows
    // needs.
    CLabelObject object;
    object.symbology = static_cast<uint32_t>(c.symbology);
    object.dataSource = c.source;
    object.rowMode = c.blockCustom;
    object.aiCode = "99";
    object.data = "XYZ";
    // GetAIData appends this part, so whatever a new object holds here would follow "XYZ".
    object.aiData1 = "";
    SetRows(object, c.rows);
    // The built text holds the typed block only, "(99)XYZ"; the rows are added inside
    // SetGeneratorData.
    const BarcodeCheck check = SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, c.symbology)));
    EXPECT_TRUE(check.verdict.ok) << c.name << ": " << check.verdict.why;
    EXPECT_EQ(object.generator.GetData(), c.expected) << c.name;
    EXPECT_EQ(SegmentFlags(object.generator), c.flags) << c.name;
  }
}

TEST(BarcodeData, InsertFnc1BeforeAIs) {
  // The rule looks at brackets, not at positions or valid identifiers. In "x((" the first bracket
  // gets no FNC1 although a letter stands before it, and the second gets one although no data lies
  // between them.
  const struct {
    const char* data;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"12345", "12345"},
      {"(01)09501101530003", "(01)09501101530003"},
      {"(10)ABC(21)X", "(10)ABC" + kSep + "(21)X"},
      {"(10)A(21)B(30)7", "(10)A" + kSep + "(21)B" + kSep + "(30)7"},
      {"x((", "x(" + kSep + "("},
  };
  // Written() spells the FNC1 unit as its "[[FNC1]]" name, which makes it comparable with kSep.
  for (const auto& c : cases) EXPECT_EQ(InsertFnc1BeforeAIs(BarcodeData::FromUtf8(c.data)).Written(), c.expected) << c.data;
}

TEST(BarcodeData, DataBarExpandedRowsJoinWithoutSeparator) {
  CLabelObject object;
  object.symbology = kSymDataBarExpanded;
  object.aiCode = "01";
  object.data = "9061414100001";
  object.aiData1 = "5";
  // Row "10" has an empty first part and drops out whole, so not even "(10)" appears between the
  // weight and the date.
  SetRows(object, {{"3202", "", "000150", "", ""}, {"10", "", "", "", ""}, {"15", "", "991231", "", ""}});
  EXPECT_TRUE(SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, kSymDataBarExpanded))).verdict.ok);
  EXPECT_EQ(object.generator.GetData(), "(01)90614141000015(3202)000150(15)991231");
  // Rows are joined for User Input objects only, which a new object is. With a counter as source
  // the same rows stay in their lists but no longer reach the symbol, and the second call replaces
  // the generator's earlier data.
  object.dataSource = sourceCounter;
  SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, kSymDataBarExpanded)));
  EXPECT_EQ(object.generator.GetData(), "(01)90614141000015");
}

// GS1 data reaches the check as units: each FNC1 parts two element strings, and a letter is only itself (one
// whose UTF-8 holds the byte that marks FNC1 elsewhere is refused within its element, naming it).
TEST(BarcodeData, Gs1UnitsArePartedAtTheirFnc1s) {
  CLabelObject object;
  object.symbology = kSymGS1_128;
  object.dataSource = sourceDatabase;
  BarcodeData data = BarcodeData::FromUtf8("(10)ABC");
  // Pushed as a function unit and not written as a name, to show that the split works on units;
  // GetData then gives it back in its written form.
  data.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
  data.append(BarcodeData::FromUtf8("(21)X"));
  BarcodeCheck check = SetGeneratorData(object, data);
  EXPECT_TRUE(check.verdict.ok) << check.verdict.why;
  EXPECT_EQ(object.generator.GetData(), "(10)ABC" + kSep + "(21)X");
  // U+0280 is the two bytes CA 80 in UTF-8. It has to stay one letter inside element (10), so the
  // refusal names that identifier and quotes the letter.
  check = SetGeneratorData(object, BarcodeData::FromUtf8("(10)A\u0280B"));
  EXPECT_FALSE(check.verdict.ok);
  EXPECT_EQ(check.ai, "10");
  EXPECT_NE(check.verdict.why.find("\u0280"), std::string::npos) << check.verdict.why;
  // Only FNC1 may part element strings, so an FNC2 is refused. The reason must begin by quoting
  // the data; the rest of its wording is left open.
  BarcodeData fnc2 = BarcodeData::FromUtf8("(10)A");
  fnc2.push_back(BarcodeUnit::Function(FunctionChar::fnc2));
  check = SetGeneratorData(object, fnc2);
  EXPECT_FALSE(check.verdict.ok);
  EXPECT_EQ(check.verdict.why.find("\"(10)A"), 0u) << check.verdict.why;
}

// Data is checked, never repaired: what the symbol cannot carry is refused, and the generator keeps the data.
TEST(BarcodeData, OtherSymbologiesAreCheckedNotRepaired) {
  CLabelObject object;
  object.symbology = kSymCode39;
  object.data = "ab-1";
  // A row on a Code 39 object must have no effect: SetGeneratorData returns for such symbologies
  // before rows are looked at, so the generator holds just "ab-1".
  SetRows(object, {{"10", "", "X", "", ""}});
  const BarcodeCheck check = SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, kSymCode39)));
  EXPECT_FALSE(check.verdict.ok);
  EXPECT_EQ(object.generator.GetData(), "ab-1");
  // The same object passes once the letters are capitals, so the lower case alone caused the
  // refusal.
  object.data = "AB-1";
  EXPECT_TRUE(SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, kSymCode39))).verdict.ok);
}

// GS1 data the element check refuses is refused with the identifier it names.
TEST(BarcodeData, RefusedGs1DataNamesTheIdentifier) {
  CLabelObject object;
  object.symbology = kSymGS1_128;
  object.dataSource = sourceDatabase;
  // The weighted sum of 0401234567890, with weights 3 and 1 in turn, is 89, so the check digit has
  // to be 1 and the written 0 is refused. The valid (10) element behind it does not change which
  // identifier is named.
  const BarcodeCheck check = SetGeneratorData(object, BarcodeData::FromUtf8("(01)04012345678900(10)A"));
  EXPECT_FALSE(check.verdict.ok);
  EXPECT_EQ(check.ai, "01");
  // The text has no full stop because SetGeneratorData takes a trailing one off the check's
  // reason.
  EXPECT_EQ(check.verdict.why, "(01) \"04012345678900\" ends in the check digit 0 where 1 belongs");
  // A letter GS1's character sets lack is named with the element that holds it.
  const BarcodeCheck letter = SetGeneratorData(object, BarcodeData::FromUtf8("(10)M\u00FCller"));
  EXPECT_EQ(letter.verdict.why, "(10) \"M\u00FCller\" holds the letter \"\u00FC\", which (10) cannot carry");
}

// What the generator draws from joined rows is what a reader reports.
TEST(BarcodeData, JoinedRowsDecode) {
  {
    CLabelObject object;
    object.symbology = kSymGS1_128;
    object.aiCode = "01";
    object.data = "1234567890123";
    object.aiData1 = "1";
    SetRows(object, {{"10", "", "ABC123", "", "", 0}, {"21", "", "XY", "-9", "", 1}});
    // SetGeneratorData leaves the generator's settings alone, so the test sets the module width
    // itself, before the symbol is measured and drawn.
    object.generator.SetModuleWidth(30);
    SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, kSymGS1_128)));
    const auto image = zt::testing::DrawGeneratorToGrey(object.generator, object.generator.GetSymbolWidth(), 1200,
                                                        300, 0.1f);
    const zt::testing::Decoded d = zt::testing::Decode(image, "Code128");
    ASSERT_TRUE(d.ok) << d.error;
    // "]C1" is the symbology identifier readers send for GS1-128; a plain Code 128 symbol would
    // report another one.
    EXPECT_EQ(d.symbologyId, "]C1");
    // The brackets are notation only and are not encoded. A separator follows even the
    // fixed-length (01), because each joined row starts a segment of its own.
    EXPECT_EQ(d.text, "0112345678901231" + kGs + "10ABC123" + kGs + "21XY-9");
  }
  {
    CLabelObject object;
    object.symbology = kSymDataBarExpanded;
    object.aiCode = "01";
    object.data = "9061414100001";
    object.aiData1 = "5";
    SetRows(object, {{"3202", "", "000150", "", ""}, {"10", "", "AB", "C", ""}});
    object.generator.SetModuleWidth(20);
    object.generator.SetBarHeight(800);
    SetGeneratorData(object, BarcodeData::FromUtf8(BuildBarcodeData(object, kSymDataBarExpanded)));
    int32_t width = 0, height = 0;
    // Measured after the data is set, since the width depends on what is encoded.
    object.generator.GetSymbolSize(width, height);
    const auto image = zt::testing::DrawGeneratorToGrey(object.generator, width, 800, 240, 0.2f);
    const zt::testing::Decoded d = zt::testing::Decode(image, "DataBarExpanded");
    ASSERT_TRUE(d.ok) << d.error;
    // For this symbology the decoder's text has the identifiers in brackets, and no separator
    // shows between the joined rows.
    EXPECT_EQ(d.text, "(01)90614141000015(3202)000150(10)ABC");
  }
}

// The preview flag lives only while the program runs.
TEST(BarcodeData, PreviewFlagIsNeverStored) {
  // The two objects differ in the preview flag alone, so equal records show that the flag is not
  // written.
  CLabelObject plain, preview;
  preview.barcodePreview = 1;
  std::vector<uint8_t> a, b;
  {
    CArchive ar(CArchive::store, a);
    plain.WriteRecord(ar);
  }
  {
    CArchive ar(CArchive::store, b);
    preview.WriteRecord(ar);
  }
  EXPECT_EQ(a, b);
  // A clone starts without the flag too, even when its source has it set.
  EXPECT_EQ(preview.Clone()->barcodePreview, 0);
}

}  // namespace
}  // namespace zt
