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

const std::string kSep(1, static_cast<char>(202));
const std::string kGs = "\x1D";  // FNC1 as a reader transmits it

struct Row {
  std::string ai, suffix, first, second, third;
  int32_t custom = 0;
};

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

struct BuildCase {
  const char* name;
  int32_t symbology;
  std::function<void(CLabelObject&)> setup;
  std::string expected;
};

TEST(BarcodeData, BuildBarcodeData) {
  auto data = [](std::string d) { return [d](CLabelObject& o) { o.data = d; }; };
  auto i2of5 = [](std::string d, uint32_t check) {
    return [d, check](CLabelObject& o) {
      o.data = d;
      o.checkDigit = check;
    };
  };
  auto ai = [](std::string code, std::string suffix, std::string d, std::string second, std::string third) {
    return [=](CLabelObject& o) {
      o.aiCode = code;
      o.aiSuffix = suffix;
      o.data = d;
      o.aiData2 = second;
      o.aiData1 = third;
    };
  };
  auto framed = [](std::string prefix, std::string start, std::string stop, std::string d) {
    return [=](CLabelObject& o) {
      o.dataPart1 = prefix;
      o.dataPart2 = start;
      o.dataPart3 = stop;
      o.data = d;
    };
  };
  auto issn = [](uint32_t addOn, std::string d, int32_t preview) {
    return [=](CLabelObject& o) {
      o.dataPart1 = "977";
      o.addOn = addOn;
      o.data = d;
      o.barcodePreview = preview;
    };
  };
  const BuildCase cases[] = {
      {"I2of5CheckEven", kSymI2OF5, i2of5("1234", 1), "01234"},
      {"I2of5CheckOdd", kSymI2OF5, i2of5("12345", 1), "12345"},
      {"I2of5NoCheckOdd", kSymI2OF5, i2of5("12345", 0), "012345"},
      {"I2of5NoCheckEven", kSymI2OF5, i2of5("1234", 0), "1234"},
      {"DataBar14", kSymDataBar14, [](CLabelObject& o) { o.dataPart1 = "01"; o.data = "123"; }, "(01)123"},
      {"DataBarLimitedLong", kSymDataBarLimited, [](CLabelObject& o) { o.dataPart1 = "01"; o.data = "12345678901234"; },
       "(01)12345678901234"},
      {"DataBarStacked", kSymDataBarStacked, [](CLabelObject& o) { o.dataPart1 = "01"; o.data = ""; },
       "(01)"},
      {"Gs1128Defaults", kSymGS1_128, [](CLabelObject&) {}, "(00)123456785"},
      {"Gs1128MarkerAndSuffix", kSymGS1_128, ai("310x", "2", "000150", "", ""), "(3102)000150"},
      {"Gs1128MarkerN", kSymGS1_128, ai("10n", "", "AB", "C", "D"), "(10)ABCD"},
      {"Gs1128KeepsTokens", kSymGS1_128, ai("10", "", "A[[FNC1]]B", "", ""), "(10)A[[FNC1]]B"},
      {"DataBarExpanded", kSymDataBarExpanded, ai("01", "", "9061414100001", "", "5"), "(01)90614141000015"},
      {"Code128Fnc1", kSymCode128, data("A[[FNC1]]B"), "A\xD0" "B"},
      {"Code128Fnc4", kSymCode128, data("[[FNC4]]x"), "\xD3x"},
      {"Code128Cr", kSymCode128, data("[[CR]]"), "\r"},
      {"Code128Extended", kSymCode128, data("[[200]]"), "\xC8"},
      {"Code128Nul", kSymCode128, data("a[[NUL]]b"), std::string("a\0b", 3)},
      {"Code128Unknown", kSymCode128, data("[[XYZ]]"), "[[XYZ]]"},
      {"Code128LoneBrackets", kSymCode128, data("a[[b"), "a[[b"},
      {"Code128BracketBeforeToken", kSymCode128, data("[[[CR]]]"), "[\r]"},
      {"Code128Adjacent", kSymCode128, data("[[GS]][[RS]]"), "\x1D\x1E"},
      {"Code128LowerCaseName", kSymCode128, data("[[cr]]"), "[[cr]]"},
      {"PDF417Converts", kSymPDF417, data("[[FNC1]]"), "\xD0"},
      {"DataMatrixConverts", kSymDataMatrix, data("[[FNC1]]"), "\xD0"},
      {"QRConverts", kSymQRCode, data("[[LF]]"), "\n"},
      {"MicroQRConverts", kSymMicroQR, data("[[LF]]"), "\n"},
      {"MicroPDFConverts", kSymMicroPDF417, data("[[LF]]"), "\n"},
      {"Code39AsciiConverts", kSymCode39ASCII, data("[[HT]][[DEL]]"), "\t\x7F"},
      {"Code128ANotConverted", kSymCode128A, data("[[CR]]"), "[[CR]]"},
      {"Code39NotConverted", kSymCode39, data("[[CR]]"), "[[CR]]"},
      {"HibcConverts", kSymHIBC, [](CLabelObject& o) { o.symbology = kSymHIBC; o.data = "A[[FNC1]]"; }, "A\xD0"},
      {"FramedCodabar", kSymCodabar, framed("", "A", "B", "123"), "A123B"},
      {"FramedPrefix", kSymISBN, framed("978", "", "", "123"), "978123"},
      {"IssnWithoutPreview", kSymISSN, issn(1, "1234567", 0), "9771234567"},
      {"IssnPreviewPadsToNine", kSymISSN, issn(0, "1234567", 1), "977001234567"},
      {"IssnPreviewTwoDigitAddOn", kSymISSN, issn(1, "1234567", 1), "977000012345"},
      {"IssnPreviewFiveDigitAddOn", kSymISSN, issn(2, "1234567", 1), "977000000012"},
      {"IssnPreviewCutsToNine", kSymISSN, issn(0, "123456789012", 1), "977123456789"},
  };
  for (const BuildCase& c : cases) {
    CLabelObject object;
    object.symbology = static_cast<uint32_t>(c.symbology);
    c.setup(object);
    EXPECT_EQ(BuildBarcodeData(object, c.symbology), c.expected) << c.name;
  }
}

TEST(BarcodeData, PadInterleavedDataOnlyForInterleaved) {
  struct Case {
    const char* data;
    int32_t symbology, check;
    const char* expected;
  };
  const Case cases[] = {
      {"1234", kSymI2OF5, 1, "01234"}, {"12345", kSymI2OF5, 1, "12345"}, {"12345", kSymI2OF5, 0, "012345"},
      {"1234", kSymI2OF5, 0, "1234"},  {"", kSymI2OF5, 1, "0"},          {"", kSymI2OF5, 0, ""},
      {"123", kSymS2OF5, 0, "123"},    {"1234", kSymCode39, 1, "1234"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PadInterleavedData(c.data, c.symbology, c.check), c.expected) << c.data << " " << c.symbology;
}

TEST(BarcodeData, AiAndRowTexts) {
  CLabelObject object;
  object.aiCode = "310x";
  object.aiSuffix = "2";
  object.data = "0001";
  object.aiData2 = "5";
  object.aiData1 = "0";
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
  EXPECT_EQ(GetUccEanRowText(object, 6), "()");
}

using zt::testing::SegmentFlags;

struct JoinCase {
  const char* name;
  int32_t symbology;
  int32_t source;
  int32_t blockCustom;
  std::vector<Row> rows;
  std::string expected;
  std::array<int32_t, 6> flags;  // GS1-128 only
};

TEST(BarcodeData, SetGeneratorDataJoinsRows) {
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
    CLabelObject object;
    object.symbology = static_cast<uint32_t>(c.symbology);
    object.dataSource = c.source;
    object.rowMode = c.blockCustom;
    object.aiCode = "99";
    object.data = "XYZ";
    object.aiData1 = "";
    SetRows(object, c.rows);
    const std::string set = SetGeneratorData(object, BuildBarcodeData(object, c.symbology));
    EXPECT_EQ(set, c.expected) << c.name;
    EXPECT_EQ(object.generator.GetData(), c.expected) << c.name;
    EXPECT_EQ(SegmentFlags(object.generator), c.flags) << c.name;
  }
}

TEST(BarcodeData, InsertFnc1BeforeAIs) {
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
  for (const auto& c : cases) EXPECT_EQ(InsertFnc1BeforeAIs(c.data), c.expected) << c.data;
}

TEST(BarcodeData, DataBarExpandedRowsJoinWithoutSeparator) {
  CLabelObject object;
  object.symbology = kSymDataBarExpanded;
  object.aiCode = "01";
  object.data = "9061414100001";
  object.aiData1 = "5";
  SetRows(object, {{"3202", "", "000150", "", ""}, {"10", "", "", "", ""}, {"15", "", "991231", "", ""}});
  EXPECT_EQ(SetGeneratorData(object, BuildBarcodeData(object, kSymDataBarExpanded)),
            "(01)90614141000015(3202)000150(15)991231");
  object.dataSource = sourceCounter;
  EXPECT_EQ(SetGeneratorData(object, BuildBarcodeData(object, kSymDataBarExpanded)), "(01)90614141000015");
}

TEST(BarcodeData, OtherSymbologiesAreValidatedLeniently) {
  CLabelObject object;
  object.symbology = kSymCode39;
  object.data = "ab-1";
  SetRows(object, {{"10", "", "X", "", ""}});
  const std::string set = SetGeneratorData(object, BuildBarcodeData(object, kSymCode39));
  CBarcodeGenerator reference;
  reference.SetSymbology(kSymCode39);
  EXPECT_EQ(set, reference.ValidateData("ab-1", 0));
  EXPECT_EQ(object.generator.GetData(), set);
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
    object.generator.SetModuleWidth(30);
    SetGeneratorData(object, BuildBarcodeData(object, kSymGS1_128));
    const auto image = zt::testing::DrawGeneratorToGrey(object.generator, object.generator.GetSymbolWidth(), 1200,
                                                        300, 0.1f);
    const zt::testing::Decoded d = zt::testing::Decode(image, "Code128");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.symbologyId, "]C1");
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
    SetGeneratorData(object, BuildBarcodeData(object, kSymDataBarExpanded));
    int32_t width = 0, height = 0;
    object.generator.GetSymbolSize(width, height);
    const auto image = zt::testing::DrawGeneratorToGrey(object.generator, width, 800, 240, 0.2f);
    const zt::testing::Decoded d = zt::testing::Decode(image, "DataBarExpanded");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.text, "(01)90614141000015(3202)000150(10)ABC");
  }
}

// The preview flag lives only while the program runs.
TEST(BarcodeData, PreviewFlagIsNeverStored) {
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
  EXPECT_EQ(preview.Clone()->barcodePreview, 0);
}

}  // namespace
}  // namespace zt
