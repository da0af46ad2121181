// The program printing, on the command line, a label whose symbol reads a database it was never given: nothing is
// printed (not the fields' tokens in their place), and the one line says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(UnboundDatabasePrint, ASymbolWithoutItsSourceFailsTheJobNamingTheField) {
  for (const int32_t symbology : {int32_t(kSymGS1_128), int32_t(kSymCode128)}) {
    SCOPED_TRACE(symbology);
    testing::TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    auto barcode = testing::Code128Object(144, -500, 5200, -1200, 14, sourceDatabase);
    barcode->symbology = uint32_t(symbology);
    barcode->connection.fieldTextInUse = 1;
    barcode->connection.fieldText = "(01)[[GTIN]](17)[[Expiry]]";
    label.objects.push_back(std::move(barcode));
    const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
    EXPECT_EQ(printed.ending.exitCode, 1) << printed.ending.standardError;
    EXPECT_EQ(printed.ending.standardError,
              "Zentagra: Nothing was printed: No data source is set to read the field \"GTIN\" from (Database "
              "Settings chooses one).\n");
    EXPECT_FALSE(std::filesystem::exists(printed.pdf));
  }
}

}  // namespace
}  // namespace zt
