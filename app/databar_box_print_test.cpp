// GS1 DataBar labels printed by the program from the command line without a display: a stacked form in a box
// wider than it is high prints whole inside its box, and a GTIN answered at a prompt prints as that GTIN.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

constexpr int kDpi = 300;

int Pixels(int twips) { return twips * kDpi / 1440; }

class DataBarJob : public ::testing::Test {
 protected:
  // A DataBar of the symbology in the box (twips; the height runs downwards, negative), its data typed or
  // answered at the prompt "GTIN".
  std::unique_ptr<CLabelObject> DataBar(int32_t symbology, int32_t top, int32_t width, int32_t height,
                                        int32_t source, const std::string& typed = {}) {
    auto barcode = testing::Code128Object(kLeft, top, width, height, 14, source);
    barcode->symbology = symbology;
    barcode->dataPart1 = "01";
    barcode->data = typed;
    barcode->promptName = "GTIN";
    return barcode;
  }

  testing::LabelPdf Print(std::unique_ptr<CLabelObject> barcode, const std::string& answer = {}) {
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.objects.push_back(std::move(barcode));
    std::vector<std::string> more;
    if (!answer.empty()) {
      std::ofstream(temp / "answers.txt", std::ios::binary) << "~GTIN," << answer << "~\n";
      more.push_back("-promptfile=" + (temp / "answers.txt"));
    }
    return testing::PrintLabelToPdf(temp, label, {}, more);
  }

  static constexpr int32_t kLeft = 144;
  TempFolder temp;
};

// Stretched to a box 3.5 in wide and 0.83 in high, the 69-module-high symbol takes the module that fits the
// height, not the one the width would give (which drew one row, mostly above the box).
TEST_F(DataBarJob, StackedOmnidirectionalInAWideBoxPrintsReadableRowsInsideItsBox) {
  constexpr int32_t kTop = -1500, kWidth = 5000, kHeight = 1200;
  const testing::LabelPdf printed =
      Print(DataBar(kSymDataBarStackedOmni, kTop, kWidth, -kHeight, sourceUserInput, "00012345678905"));
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  const testing::GreyImage page = printed.Page(kDpi);
  const int boxX = Pixels(kLeft), boxY = Pixels(-kTop), boxW = Pixels(kWidth), boxH = Pixels(kHeight);
  // Nothing dark on the page outside the box (a pixel's margin for the edges).
  int darkOutside = 0, darkInside = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (page.pixels[static_cast<size_t>(y) * page.width + x] >= 128) continue;
      const bool inside = x >= boxX - 1 && x <= boxX + boxW + 1 && y >= boxY - 1 && y <= boxY + boxH + 1;
      ++(inside ? darkInside : darkOutside);
    }
  EXPECT_EQ(darkOutside, 0);
  EXPECT_GT(darkInside, 0);
  const testing::GreyImage box = testing::Crop(page, boxX - 40, boxY - 40, boxW + 80, boxH + 80);
  const testing::Decoded read = testing::Decode(box, "DataBar");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "00012345678905");
}

// A prompt answers with the GTIN's digits alone: the symbol carries them (13 digits are the GTIN-14 before the
// check digit the symbol adds), never the sample zeros.
TEST_F(DataBarJob, AGtinAnsweredAtAPromptPrintsAsThatGtin) {
  for (const auto& [symbology, answer, read] :
       {std::tuple{kSymDataBar14, "12345678901231", "12345678901231"},
        std::tuple{kSymDataBarStacked, "6142197489375", "61421974893756"},
        std::tuple{kSymDataBarTruncated, "00012345678905", "00012345678905"}}) {
    SCOPED_TRACE(answer);
    const testing::LabelPdf printed = Print(DataBar(symbology, -1500, 3000, -1200, sourcePrompt), answer);
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    const testing::Decoded d = testing::Decode(printed.Page(kDpi), "DataBar");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.text, read);
  }
}

}  // namespace
}  // namespace zt
