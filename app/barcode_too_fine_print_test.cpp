// A barcode whose bars, stretched into its box, would be finer than one dot of the printer is refused by the
// program as any other label that cannot print as its data says: one line, exit 1, no page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// 44 characters, within GS1-128's 48, of which 40 letters: some 540 modules.
constexpr char kElements[] = "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST";

class TooFineJob : public ::testing::Test {
 protected:
  // The GS1-128 stretched into a box `inches` wide on a label 7 in wide, printed into a PDF file (300 dpi).
  testing::ProgramEnding Print(double inches) {
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.stock.PaperWidth = label.stock.ShapeWidth = 7.0f;
    auto barcode = testing::Code128Object(144, -300, static_cast<int32_t>(inches * 1440), -1200, 15, sourceUserInput);
    barcode->symbology = kSymGS1_128;
    barcode->autoSize = 1;
    barcode->fieldName = "B1";
    barcode->aiCode.clear();
    barcode->aiSuffix.clear();
    barcode->aiData1.clear();
    barcode->aiData2.clear();
    barcode->data = kElements;
    label.objects.push_back(std::move(barcode));
    return testing::PrintLabelToPdf(temp, label, pdf).ending;
  }

  TempFolder temp;
  std::string pdf = temp / "out.pdf";
};

TEST_F(TooFineJob, BarsFinerThanAPrinterDotAreRefusedWithTheirLine) {
  const auto ending = Print(1.0);
  EXPECT_EQ(ending.exitCode, 1);
  const std::string& said = ending.standardError;
  EXPECT_EQ(said.rfind("Zentagra: Nothing was printed: Label 1, barcode \"B1\": the barcode's bars would be ", 0), 0u)
      << said;
  EXPECT_NE(said.find(", narrower than one dot (0.0033 in) of a printer at 300 dpi; the label is not printed.\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The same data in a box wide enough prints, and reads back as its elements.
TEST_F(TooFineJob, TheSameBarcodeInAWideBoxPrints) {
  const auto ending = Print(6.0);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const testing::Decoded read = testing::Decode(testing::RasterisePdf(pdf, 600, 1), "Code128");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "10ABCDEFGHIJKLMNOPQRST\x1D" "21ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
}  // namespace zt
