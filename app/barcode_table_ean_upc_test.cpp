// The EAN/UPC family in the table of every symbology: its data classes and verdicts are the family's own list
// (barcode/linear/ean_upc_verdict_cases.h), printed on every road and read back; a lone add-on is read by zbar.
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/linear/ean_upc_verdict_cases.h"
#include "render/objects/ean_upc_object_testing.h"

namespace zt {
namespace {

// Constructing this object at static initialisation adds these symbologies to the shared set that
// the coverage test looks up, so one left out here fails there as having no table.
const testing::TablesOf kTables{kSymEAN13, kSymUPCA, kSymEAN8, kSymUPCE, kSymISBN, kSymISSN, kSymUPCExt2, kSymUPCExt5};

using eanupc::testing::ReadingSettings;
using eanupc::testing::VerdictCase;
using testing::BarcodeTable;
using testing::BarcodeTableRow;

bool IsLoneAddOn(int32_t symbology) { return symbology == kSymUPCExt2 || symbology == kSymUPCExt5; }

BarcodeTable TableOf(int32_t symbology, const std::vector<VerdictCase>& cases) {
  BarcodeTable table{.symbology = symbology};
  // Either branch sets a reader and readerFormat stays empty: with a reader set, rows are compared
  // with their decoded text, not with the typed road's symbol. Up to four worker threads may call
  // it at once, so it keeps no state.
  if (IsLoneAddOn(symbology)) {
    table.reader = [](const testing::GreyImage& slot) {
      testing::Decoded read;
      read.text = testing::ZbarRead(slot, "-Sean2.enable -Sean5.enable");
      // ZbarRead hands back only text, so an empty one counts as a failed read.
      read.ok = !read.text.empty();
      return read;
    };
  } else {
    table.reader = [](const testing::GreyImage& slot) {
      return testing::Decode(slot, "EAN8|EAN13|UPCA|UPCE", false, {.addOn = testing::EanAddOn::read});
    };
  }
  for (const VerdictCase& c : cases) {
    // One list may mix symbologies, as the add-ons' does; a case whose settings a label cannot
    // express gets no row.
    if (c.symbology != symbology || !testing::LabelExpresses(c.settings)) continue;
    const ReadingSettings settings = c.settings;
    // An empty carried text leaves decoded empty, which marks the row as refused with c.why. The
    // settings are captured by value because the setup runs later, when a job builds its label.
    table.rows.push_back({c.dataClass, c.data, c.carried.empty() ? std::string() : eanupc::testing::ZxingText(c),
                          c.why, [settings](CLabelObject& o) { testing::ApplyReadingSettings(settings, o); }});
  }
  return table;
}

TEST(EanUpcTable, Ean13) { testing::RunBarcodeTable(TableOf(kSymEAN13, eanupc::testing::Ean13Cases())); }
TEST(EanUpcTable, UpcA) { testing::RunBarcodeTable(TableOf(kSymUPCA, eanupc::testing::UpcACases())); }
TEST(EanUpcTable, Ean8) { testing::RunBarcodeTable(TableOf(kSymEAN8, eanupc::testing::Ean8Cases())); }
TEST(EanUpcTable, UpcE) { testing::RunBarcodeTable(TableOf(kSymUPCE, eanupc::testing::UpcECases())); }
TEST(EanUpcTable, Isbn) { testing::RunBarcodeTable(TableOf(kSymISBN, eanupc::testing::IsbnCases())); }
TEST(EanUpcTable, Issn) { testing::RunBarcodeTable(TableOf(kSymISSN, eanupc::testing::IssnCases())); }

TEST(EanUpcTable, AddOns) {
  // Both tables are named locals because the run keeps pointers to them and their rows until it
  // returns.
  const testing::BarcodeTable two = TableOf(kSymUPCExt2, eanupc::testing::AddOnCases()),
                              five = TableOf(kSymUPCExt5, eanupc::testing::AddOnCases());
  testing::RunBarcodeTables({&two, &five});
}

}  // namespace
}  // namespace zt
