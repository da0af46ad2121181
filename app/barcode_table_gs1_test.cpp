// GS1-128 and GS1 DataBar Expanded in the table of every symbology: their data classes and verdicts are the GS1
// carriers' own list (barcode/gs1/gs1_verdict_cases.h), element strings in GS1's bracketed notation typed as
// the data, checked by the one AI table on every road, carried exactly with FNC1 between elements, or the label
// refused naming the identifier and why. (The one-GTIN DataBar symbols are barcode_table_databar_test.cpp's.)
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/gs1/gs1_verdict_cases.h"

namespace zt {
namespace {

using gs1carriers::testing::VerdictCase;
using testing::BarcodeTable;

const testing::TablesOf kTables{kSymGS1_128, kSymDataBarExpanded};

// The label's object: its element strings typed as the data, the AI box empty.
void ElementStringsAsData(CLabelObject& o) {
  o.aiCode.clear();
  o.aiSuffix.clear();
  o.aiData1.clear();
  o.aiData2.clear();
}

// A reader gives GS1-128's elements as its bytes, FNC1 between them as GS; DataBar Expanded's in brackets.
BarcodeTable TableOf(int32_t symbology, const std::vector<VerdictCase>& cases) {
  BarcodeTable table{.symbology = symbology, .setup = ElementStringsAsData};
  if (symbology == kSymGS1_128) {
    table.readerFormat = "Code128";
    table.latin1Bytes = true;
  } else {
    table.readerFormat = "DataBarExpanded";
  }
  for (const VerdictCase& c : cases)
    table.rows.push_back(
        {c.dataClass, c.data, c.carried.empty() ? std::string() : gs1carriers::testing::ZxingText(c), c.why});
  return table;
}

TEST(Gs1Table, Gs1128) { testing::RunBarcodeTable(TableOf(kSymGS1_128, gs1carriers::testing::Gs1128Cases())); }

TEST(Gs1Table, DataBarExpanded) {
  testing::RunBarcodeTable(TableOf(kSymDataBarExpanded, gs1carriers::testing::DataBarExpandedCases()));
}

TEST(Gs1Table, KeysEndingInACheckDigit) {
  const BarcodeTable gs1128 = TableOf(kSymGS1_128, gs1carriers::testing::CheckDigitKeyCases(kSymGS1_128));
  const BarcodeTable expanded =
      TableOf(kSymDataBarExpanded, gs1carriers::testing::CheckDigitKeyCases(kSymDataBarExpanded));
  testing::RunBarcodeTables({&gs1128, &expanded});
}

}  // namespace
}  // namespace zt
