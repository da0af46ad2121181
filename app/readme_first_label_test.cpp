// The README's first label, printed as its lines say: products.csv as the README writes it, a label whose EAN-13
// reads the field Code of that file (as the designer saves it), `zentagra -p first.lbx -ff=first.pdf`, and the
// README's own commands that rasterise the PDF and decode its symbols.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/label_pdf_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/database/sources/file_source_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// A 4 x 6 in label with one EAN-13 bound to the field Code of the folder's products.csv.
LabelState FirstLabel(const std::string& folder) {
  LabelState label = testing::PromptItemLabel();
  // A new label's print options: a job prints every record of its source.
  label.printOptions = LabelState().printOptions;
  label.objects.clear();
  auto barcode = testing::Code128Object(144, -500, 4000, -2000, 20, sourceDatabase);
  barcode->symbology = kSymEAN13;
  barcode->connection.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=Yes;\"";
  barcode->connection.recordSource = 0;
  barcode->connection.tableName = "products#csv";
  barcode->connection.fieldText = "[[Code]]";
  label.objects.push_back(std::move(barcode));
  return label;
}

TEST(ReadmeFirstLabel, PrintsOneDecodedSymbolPerRowOfItsCsv) {
  if (!testing::HaveZbar()) GTEST_SKIP() << "zbarimg is not installed (tools/install-deps)";
  testing::TempFolder temp;
  testing::WriteBytes(temp / "products.csv", "Code,Name\n4006381333931,Pencil HB\n4006381333948,Eraser\n");
  // What the designer's Text Format Schema writes with First Line is Header.
  testing::WriteBytes(temp / "schema.ini", "[products.csv]\r\nColNameHeader=TRUE\r\nFormat=CSVDelimited\r\n");
  const std::string label = testing::WriteLabelFile(temp, FirstLabel(temp.path()), "first.lbx");
  const auto ending = testing::PrintLabelFileToPdf(temp, label, temp / "first.pdf").ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(testing::CommandOutput("cd " + testing::ShellQuoted(temp.path()) +
                                   " && pdftoppm -r 300 -png first.pdf page && zbarimg -q page-*.png"),
            "EAN-13:4006381333931\nEAN-13:4006381333948\n");
}

}  // namespace
}  // namespace zt
