// The EAN/UPC family in the table of every symbology: its data classes and verdicts are the family's own list
// (barcode/linear/ean_upc_verdict_cases.h), printed on every road and read back; a lone add-on is read by zbar.
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/linear/ean_upc_verdict_cases.h"

namespace zt {
namespace {

const testing::TablesOf kTables{kSymEAN13, kSymUPCA, kSymEAN8, kSymUPCE, kSymISBN, kSymISSN, kSymUPCExt2, kSymUPCExt5};

using eanupc::testing::ReadingSettings;
using eanupc::testing::VerdictCase;
using testing::BarcodeTable;
using testing::BarcodeTableRow;

bool IsLoneAddOn(int32_t symbology) { return symbology == kSymUPCExt2 || symbology == kSymUPCExt5; }

// The label object's settings that give the generator the case's reading settings. A label has no setting for
// the ISBN and ISSN input formats that take the digits after the prefix: its data prefix does that work
// (app/barcode_roads_print_test.cpp), so such cases are not the label's.
bool LabelExpresses(const ReadingSettings& s) { return s.isbnInputFormat == 0 && s.issnInputFormat == 0; }

void ApplyToObject(const ReadingSettings& s, CLabelObject& o) {
  // The object counts add-ons from "none"; the generator from two digits.
  o.addOn = s.addOn == 0 ? 1 : s.addOn == 1 ? 2 : 0;
  o.upceInput = s.upceInputFormat;
  o.isbnOption = s.isbnType >= 2 ? 1 : 0;
  o.useHyphens = s.isbnType == 3 ? 1 : 0;
  o.isbn13 = s.isbnType == 1 ? 1 : 0;
  // The case's data is the whole data the generator takes: no data prefix before it.
  o.dataPart1.clear();
}

BarcodeTable TableOf(int32_t symbology, const std::vector<VerdictCase>& cases) {
  BarcodeTable table{.symbology = symbology};
  if (IsLoneAddOn(symbology)) {
    table.reader = [](const testing::GreyImage& slot) {
      testing::Decoded read;
      read.text = testing::ZbarRead(slot, "-Sean2.enable -Sean5.enable");
      read.ok = !read.text.empty();
      return read;
    };
  } else {
    table.reader = [](const testing::GreyImage& slot) {
      return testing::Decode(slot, "EAN8|EAN13|UPCA|UPCE", false, testing::EanAddOn::read);
    };
  }
  for (const VerdictCase& c : cases) {
    if (c.symbology != symbology || !LabelExpresses(c.settings)) continue;
    const ReadingSettings settings = c.settings;
    table.rows.push_back({c.dataClass, c.data, c.carried.empty() ? std::string() : eanupc::testing::ZxingText(c),
                          c.why, [settings](CLabelObject& o) { ApplyToObject(settings, o); }});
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
  for (int32_t symbology : {kSymUPCExt2, kSymUPCExt5}) {
    SCOPED_TRACE(symbology);
    testing::RunBarcodeTable(TableOf(symbology, eanupc::testing::AddOnCases()));
  }
}

}  // namespace
}  // namespace zt
