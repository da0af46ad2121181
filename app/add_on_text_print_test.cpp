// An EAN/UPC symbol's add-on prints its digits where the design screen shows them, over the add-on's bars when the
// symbol's text is below them, whichever road prints it: a print from the command line has drawn no screen first.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/pdf_info.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The top of the first word so written that pdftotext -bbox finds, in points from the page's top; -1 when none.
double WordTop(const std::string& pdf, const std::string& word) {
  const std::string boxes = testing::CommandOutput("pdftotext -bbox " + testing::ShellQuoted(pdf) + " - 2>/dev/null");
  const size_t end = boxes.find(">" + word + "</word>");
  if (end == std::string::npos) return -1;
  const size_t begin = boxes.rfind("<word ", end);
  const std::string box = boxes.substr(begin, end - begin);
  const size_t at = box.find("yMin=\"");
  double v = -1;
  if (at != std::string::npos) std::from_chars(box.data() + at + 6, box.data() + box.size(), v);
  return v;
}

TEST(AddOnTextPrint, TheAddOnsDigitsStandOverItsBarsAsOnTheScreen) {
  const struct {
    const char* name;
    int32_t symbology;
    std::string data, mainWord, addOn, decoded;
  } cases[] = {
      {"EAN-13", kSymEAN13, "59012341234512", "590123412345", "12", "5901234123457 12"},
      {"UPC-A", kSymUPCA, "0360002914522", "03600029145", "22", "036000291452 22"},
      {"UPC-E", kSymUPCE, "012345612", "0123456", "12", "01234565 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    auto o = testing::Code128Object(600, -600, 3600, -1600, 20, sourceUserInput);
    o->symbology = c.symbology;
    o->data = c.data;
    o->addOn = 1;
    o->hrShowText = 1;
    o->autoSize = 1;
    label.objects.push_back(std::move(o));
    const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    const double main = WordTop(printed.pdf, c.mainWord), addOn = WordTop(printed.pdf, c.addOn);
    ASSERT_GT(main, 0) << testing::PdfText(printed.pdf);
    ASSERT_GT(addOn, 0) << testing::PdfText(printed.pdf);
    // Over the add-on's bars: well above the main digits under theirs.
    EXPECT_LT(addOn, main - 20) << "add-on digits at " << addOn << " pt, main digits at " << main << " pt";
    const testing::Decoded read =
        testing::Decode(printed.Page(600), "EAN13|UPCA|UPCE", false, {.addOn = testing::EanAddOn::require});
    EXPECT_EQ(read.text, c.decoded) << read.error;
  }
}

}  // namespace
}  // namespace zt
