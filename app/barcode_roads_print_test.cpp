// One road for every source of barcode data: what prints right when typed prints the same from a database field,
// a prompt answer and a counter, for the symbologies whose typed data a label frames (a prefix, an identifier)
// before its encoder takes it. A field, an answer and a counter give the whole data, which is not framed again.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/barcode_table_testing.h"

namespace zt {
namespace {

using testing::BarcodeTable;
using testing::BarcodeTableRow;

void UpcAForm(CLabelObject& o) { o.upceInput = 0; }
void UpcEForm(CLabelObject& o) { o.upceInput = 1; }

const BarcodeTable kBooks[] = {
    {.symbology = kSymISSN,
     .readerFormat = "EAN13",
     .rows = {{"valid", "026435900", "9770264359008", {}, {}, "9770264359008"},
              {"without its check digit", "026435900", "9770264359008", {}, {}, "977026435900"}}},
    {.symbology = kSymISBN,
     .readerFormat = "EAN13",
     .rows = {{"valid", "091126113", "9780911261134", {}, {}, "9780911261134"},
              {"hyphenated", "091126113", "9780911261134", {}, {}, "978-0-911261-13-4"}}},
    {.symbology = kSymUPCE,
     .readerFormat = "UPCE",
     .rows = {{"valid in its UPC-A form", "4210000526", "04252614", {}, UpcAForm, "042100005264"},
              {"valid in its UPC-E form", "425261", "04252614", {}, UpcEForm, "04252614"}}},
};

TEST(BarcodeRoads, BookNumbersAndUpcE) {
  std::vector<const BarcodeTable*> tables;
  for (const BarcodeTable& table : kBooks) tables.push_back(&table);
  testing::RunBarcodeTables(tables);
}

const BarcodeTable kDataBar14 = {
    .symbology = kSymDataBar14, .readerFormat = "DataBar", .rows = {{"valid", "09501101530003", "09501101530003"}}};

// No reader here knows these: each road's symbol is the typed one.
const BarcodeTable kUnread[] = {
    {.symbology = kSymDataBarTruncated, .rows = {{"valid", "09501101530003", "accepted"}}},
    {.symbology = kSymDataBarStacked, .rows = {{"valid", "09501101530003", "accepted"}}, .slotInches = 1.2},
    {.symbology = kSymDataBarStackedOmni, .rows = {{"valid", "09501101530003", "accepted"}}, .slotInches = 1.6},
    {.symbology = kSymDataBarLimited, .rows = {{"valid", "15012345678907", "accepted"}}},
    {.symbology = kSymAusPost, .rows = {{"valid", "12345678", "accepted", {}, {}, "1112345678"}}},
};

TEST(BarcodeRoads, DataBarAndAustraliaPost) {
  std::vector<const BarcodeTable*> tables{&kDataBar14};
  for (const BarcodeTable& table : kUnread) tables.push_back(&table);
  testing::RunBarcodeTables(tables);
}

// The printer's road: the symbol sent to a print server's queue reads as the one written to a file.
TEST(BarcodeRoads, ThroughAPrintServer) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  const BarcodeTable table = {.symbology = kSymCode128,
                              .readerFormat = "Code128",
                              .rows = {{"valid", "M\u00FCller 7", "M\u00FCller 7"}},
                              .latin1Bytes = true};
  int job = 0;
  for (testing::BarcodeRoad road : {testing::BarcodeRoad::typed, testing::BarcodeRoad::database}) {
    SCOPED_TRACE(testing::RoadName(road));
    testing::TempFolder temp;
    testing::barcode_table::Job print(table, road, {&table.rows[0]});
    const testing::ProgramEnding ending = print.Print(temp, "label", &cups);
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    ASSERT_EQ(cups.WaitForJob(++job), 9);
    // The queue's page is its own medium: the symbol is read wherever the label lies on it.
    const testing::Decoded read = testing::Decode(testing::RasterisePdf(print.Pdf(), 300), "Code128");
    EXPECT_EQ(testing::barcode_table::ReadText(table, read), "M\u00FCller 7") << read.error;
  }
}

}  // namespace
}  // namespace zt
