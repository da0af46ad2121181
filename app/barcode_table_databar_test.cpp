// The GS1 DataBar family's one-GTIN symbols in the table of every symbology: their data classes and verdicts
// are the family's own list (barcode/gs1/gs1_verdict_cases.h), printed on every road after the label's "(01)"
// and read back, or (where no reader here knows the form) held to the typed road's symbol.
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/gs1/gs1_verdict_cases.h"

namespace zt {
namespace {

const testing::TablesOf kTables{kSymDataBar14, kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni,
                                kSymDataBarLimited};

using gs1carriers::testing::VerdictCase;
using testing::BarcodeTable;

constexpr char kGtinAi[] = "(01)";

// The value a user gives after the label's identifier: the GTIN's digits. Data that names another identifier,
// or none at all, is the element strings' table's (a label's DataBar-14 always frames "(01)").
bool LabelExpresses(const VerdictCase& c) { return c.data.rfind(kGtinAi, 0) == 0 || (!c.data.empty() && c.data[0] != '('); }

BarcodeTable TableOf(int32_t symbology, const std::vector<VerdictCase>& cases, const char* readerFormat,
                     double slotInches) {
  BarcodeTable table{.symbology = symbology, .readerFormat = readerFormat, .slotInches = slotInches};
  for (const VerdictCase& c : cases) {
    if (!LabelExpresses(c)) continue;
    const std::string value = c.data.rfind(kGtinAi, 0) == 0 ? c.data.substr(4) : c.data;
    // A reader gives the GTIN's 14 digits; without one the row is only marked accepted.
    std::string decoded;
    if (!c.carried.empty()) decoded = *readerFormat ? c.carried.substr(4) : c.carried;
    table.rows.push_back({c.dataClass, value, decoded, c.why});
  }
  return table;
}

TEST(DataBarTable, DataBar14) {
  testing::RunBarcodeTable(TableOf(kSymDataBar14, gs1carriers::testing::DataBar14Cases(kSymDataBar14), "DataBar", 0.8));
}
TEST(DataBarTable, Truncated) {
  testing::RunBarcodeTable(
      TableOf(kSymDataBarTruncated, gs1carriers::testing::DataBar14Cases(kSymDataBarTruncated), "", 0.8));
}
TEST(DataBarTable, Stacked) {
  testing::RunBarcodeTable(TableOf(kSymDataBarStacked, gs1carriers::testing::DataBar14Cases(kSymDataBarStacked), "", 1.2));
}
TEST(DataBarTable, StackedOmnidirectional) {
  testing::RunBarcodeTable(
      TableOf(kSymDataBarStackedOmni, gs1carriers::testing::DataBar14Cases(kSymDataBarStackedOmni), "", 1.6));
}
TEST(DataBarTable, Limited) {
  testing::RunBarcodeTable(TableOf(kSymDataBarLimited, gs1carriers::testing::DataBarLimitedCases(), "", 0.8));
}

}  // namespace
}  // namespace zt
