// A new MicroPDF417 barcode keeps its smallest size (1 column, 11 rows, 4 data codewords): through the program,
// on every road, data that needs more refuses its label naming what it needs and what the size holds, and data
// that fits prints. The cases are the symbology's own list (barcode/matrix/matrix_verdict_cases.h).
#include "app/barcode_table_testing.h"
#include "barcode/matrix/matrix_verdict_cases.h"

namespace zt {
namespace {

testing::BarcodeTable DefaultSizeTable() {
  // No reader knows MicroPDF417: each road's symbol is held to the typed one, module for module.
  testing::BarcodeTable table{.symbology = kSymMicroPDF417};
  for (const matrix::testing::VerdictCase& c : matrix::testing::MicroPdf417Cases()) {
    if (c.settings.columns != 1 || c.settings.rows != 11) continue;
    // A new object's size is the first of the table: 1 column, 11 rows.
    table.rows.push_back({c.dataClass, c.data, c.read, c.why});
  }
  return table;
}

TEST(MicroPdf417Print, DefaultSizeCarriesWhatFitsAndRefusesTheRest) {
  const testing::BarcodeTable table = DefaultSizeTable();
  ASSERT_EQ(table.rows.size(), 2u);
  testing::RunBarcodeTable(table);
}

}  // namespace
}  // namespace zt
