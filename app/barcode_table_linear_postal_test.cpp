// The linear and postal symbologies in the table of every symbology: their data classes and verdicts are their
// families' own lists (barcode/linear/linear_verdict_cases.h, barcode/gs1/postal_verdict_cases.h), printed on
// every road and read back by zxing; where no reader knows the symbology (Standard 2 of 5, MSI, the postal
// codes) every road's symbol must be the typed one, which the families' tests hold to zint bar by bar.
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/gs1/postal_verdict_cases.h"
#include "barcode/linear/linear_verdict_cases.h"

namespace zt {
namespace {

using testing::BarcodeTable;
using testing::SymbologyVerdicts;
using testing::VerdictCase;

const testing::TablesOf kTables{kSymCodabar, kSymCode39,  kSymCode39ASCII, kSymCode93,     kSymI2OF5, kSymS2OF5,
                                kSymMSI,     kSymPostnet, kSymRoyalMail,   kSymUSPSOneCode, kSymAusPost};

// A label has no setting for the Australia Post format the generator takes: its cases of another format are not
// the label's. The case's data is the whole data: no prefix, start or stop character is framed around it.
BarcodeTable TableOf(const SymbologyVerdicts& verdicts, const std::string& format = {}) {
  BarcodeTable table{.symbology = verdicts.symbology};
  if (!format.empty()) {
    const bool codabar = verdicts.symbology == kSymCodabar, fullAscii = verdicts.symbology == kSymCode39ASCII;
    // Codabar's start and stop letters are its data; Code 39 full ASCII is read as its pairs mean.
    table.reader = [format, codabar, fullAscii](const testing::GreyImage& slot) {
      return testing::Decode(slot, format, false, {.codabarStartStop = codabar, .code39FullAscii = fullAscii});
    };
  }
  for (const VerdictCase& c : verdicts.cases) {
    if (c.format != 0) continue;
    const int32_t checkDigit = c.checkDigit;
    table.rows.push_back({c.dataClass, c.data, c.carried, c.why, [checkDigit](CLabelObject& o) {
                            o.checkDigit = static_cast<uint32_t>(checkDigit);
                            o.dataPart1.clear();
                            o.dataPart2.clear();
                            o.dataPart3.clear();
                          }});
  }
  return table;
}

TEST(LinearTable, Codabar) { testing::RunBarcodeTable(TableOf(testing::CodabarVerdicts(), "Codabar")); }
TEST(LinearTable, Code39) { testing::RunBarcodeTable(TableOf(testing::Code39Verdicts(), "Code39")); }
TEST(LinearTable, Code39FullAscii) { testing::RunBarcodeTable(TableOf(testing::Code39FullAsciiVerdicts(), "Code39")); }
TEST(LinearTable, Code93) { testing::RunBarcodeTable(TableOf(testing::Code93Verdicts(), "Code93")); }
TEST(LinearTable, Interleaved2Of5) { testing::RunBarcodeTable(TableOf(testing::InterleavedVerdicts(), "ITF")); }
TEST(LinearTable, Standard2Of5) { testing::RunBarcodeTable(TableOf(testing::StandardVerdicts())); }
TEST(LinearTable, Msi) { testing::RunBarcodeTable(TableOf(testing::MsiVerdicts())); }

TEST(PostalTable, EveryPostalCode) {
  std::vector<BarcodeTable> tables;
  for (const SymbologyVerdicts& verdicts : testing::PostalVerdicts()) tables.push_back(TableOf(verdicts));
  std::vector<const BarcodeTable*> all;
  for (const BarcodeTable& table : tables) all.push_back(&table);
  testing::RunBarcodeTables(all);
}

}  // namespace
}  // namespace zt
