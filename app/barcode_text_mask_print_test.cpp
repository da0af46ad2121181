// The readable text's format mask keeps, drops and inserts letters, not bytes: a Code 128 label whose data holds
// letters beyond ASCII prints them whole under its bars, the mask's own letter inserted between them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(BarcodeTextMask, ALetterBeyondAsciiIsOneLetterOfTheMask) {
  struct Case {
    std::string data, mask, text;  // the text as pdftotext reads it, without blanks
  } cases[] = {
      {"Ça va 1", "?-??????", "Ç-ava1"},
      {"Ça va 1", "^^??????", "va1"},
      {"Über 1", "??*????", "Üb*er1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data + " with " + c.mask);
    testing::TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    auto barcode = testing::Code128Object(144, -300, 5000, -1200, 15, sourceUserInput);
    barcode->fieldName = "B1";
    barcode->data = c.data;
    barcode->hrShowText = 1;
    barcode->hrFormatOn = 1;
    barcode->hrFormat = c.mask;
    label.objects.push_back(std::move(barcode));
    const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    EXPECT_EQ(printed.Text(), c.text);
    // The bars carry the data itself, the mask being the text's alone.
    const testing::Decoded read = testing::Decode(printed.Page(600), "Code128");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, c.data);
  }
}

}  // namespace
}  // namespace zt
