// Settings made on the Dimension page, drawn as the label draws them and read back by a real decoder.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/barcode_dimension_page.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/print_check_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace zt {
namespace {

constexpr int kDpi = 300;
constexpr double kPageInches = 5.0;

std::unique_ptr<CLabelObject> Barcode(int32_t symbology, const std::string& data) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = uint32_t(symbology);
  SetSymbologyCopy(*o, symbology);
  o->data = data;
  o->left = 720, o->top = -2160, o->width = 4320, o->height = 1440;
  o->hrShowText = 0;
  return o;
}

testing::GreyImage Draw(CLabelObject& o) {
  const int pixels = int(kPageInches * kDpi);
  Bitmap bitmap(pixels, pixels, kDpi, kDpi);
  {
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    g.SetTwipsWorld(0, true);
    // Printed as every print road prints it: checked on the page first.
    EXPECT_EQ(zt::testing::CheckForPrint(o, g, 1), std::nullopt);
    o.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
  }
  return testing::ToGrey(bitmap);
}

// The widths of the dark and light runs across one row, from the first dark pixel to the last.
std::vector<int> Runs(testing::GreyImage& image, int y) {
  std::vector<int> runs;
  int first = -1, last = -1;
  for (int x = 0; x < image.width; ++x)
    if (image.at(x, y) < 128) {
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0) return runs;
  bool dark = true;
  int length = 0;
  for (int x = first; x <= last; ++x) {
    const bool here = image.at(x, y) < 128;
    if (here == dark) {
      ++length;
    } else {
      runs.push_back(length);
      dark = here;
      length = 1;
    }
  }
  runs.push_back(length);
  return runs;
}

class DimensionPageDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override { FillSymbologyTable(ProgramSymbologyTable()); }
};

TEST_F(DimensionPageDecodeTest, FixedBarWidthGivesWholeModulesThatDecode) {
  auto o = Barcode(kSymCode128, "ZENTAGRA-42");
  CBarcodeDimensionPS page;
  page.SetObject(o.get(), 0);
  ASSERT_TRUE(page.OnInitDialog());
  ASSERT_TRUE(page.OnSetActive());
  page.sizing.Select(1);
  page.OnSelChangeSizing();
  EXPECT_TRUE(page.barWidth.visible);
  page.barWidth.SetText("0.02");
  page.OnOK();
  ASSERT_EQ(o->autoSize, 0u);
  ASSERT_DOUBLE_EQ(o->moduleWidth, 0.02);

  testing::GreyImage image = Draw(*o);
  const testing::Decoded decoded = testing::Decode(image, "Code128");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text, "ZENTAGRA-42");

  // 0.02 in at 300 dpi: 6 pixels a module. Edges fall between pixels, so each run is a whole number of modules
  // within a pixel; the drawing keeps the module in whole twips (28), so the symbol's 156 modules (start, 11
  // characters, check, stop) span 156 x 28 twips.
  int row = -1;
  for (int y = 0; y < image.height && row < 0; ++y)
    if (Runs(image, y).size() > 20) row = y + 10;
  ASSERT_GE(row, 0);
  const std::vector<int> runs = Runs(image, row);
  ASSERT_GT(runs.size(), 20u);
  int modules = 0;
  for (int run : runs) {
    const long whole = std::lround(run / 6.0);
    EXPECT_GE(whole, 1);
    EXPECT_LE(whole, 4);
    EXPECT_LE(std::abs(run - int(whole) * 6), 1) << run;
    modules += int(whole);
  }
  EXPECT_EQ(modules, 156);
  EXPECT_NEAR(std::accumulate(runs.begin(), runs.end(), 0), 156 * 28 * 300 / 1440.0, 2);
  // Start B begins 2 1 1 2 1 4 modules.
  EXPECT_NEAR(runs[0], 12, 1);
  EXPECT_NEAR(runs[5], 24, 1);
}

TEST_F(DimensionPageDecodeTest, RectangleShapeDrawsARectangularDataMatrix) {
  for (int shape : {0, 1}) {
    auto o = Barcode(kSymDataMatrix, "A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P.Q.R.S.T");
    o->width = 4320, o->height = 4320, o->top = -720 - 4320;
    CBarcodeDimensionPS page;
    page.SetObject(o.get(), 0);
    ASSERT_TRUE(page.OnInitDialog());
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_TRUE(page.shape.visible);
    page.shape.Select(shape);
    page.CommitSymbolOptions();
    page.OnOK();
    ASSERT_EQ(o->dataMatrixShape, shape);

    testing::GreyImage image = Draw(*o);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) testing::WritePgm(image, "datamatrix_shape.pgm");
    ASSERT_TRUE(result.isValid()) << shape;
    EXPECT_EQ(result.text(), "A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P.Q.R.S.T");
    const ZXing::Position& corners = result.position();
    const double across = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    const double down = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    if (shape == 1)
      EXPECT_GT(std::max(across, down) / std::min(across, down), 1.5) << across << " x " << down;
    else
      EXPECT_NEAR(across / down, 1.0, 0.1) << across << " x " << down;
  }
}

}  // namespace
}  // namespace zt
