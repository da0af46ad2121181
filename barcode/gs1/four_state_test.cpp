#include "barcode/gs1/four_state.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/gs1/auspost.h"
#include "barcode/gs1/postal_test_support.h"
#include "barcode/gs1/royal_mail.h"
#include "barcode/gs1/usps_onecode.h"

using namespace zt;
using zt::testing::Probe;

namespace {

const char kDigitLetters[4] = {'0', '1', '2', '3'};
const char kUspsLetters[4] = {'F', 'A', 'D', 'T'};

// Every symbol size: n bars measure 63 n - 35 at the fixed module width, whatever the object asked for.
TEST(FourStateDrawing, SymbolWidthsAtTheFixedModuleWidth) {
  CUSPSOneCodeEncoder usps;
  usps.Setup({.checkDigit = 1, .data = std::string(31, '0'), .moduleWidth = 50.0, .barHeight = 900.0});
  EXPECT_EQ(usps.GetBarString().size(), 65u);
  EXPECT_EQ(usps.GetSymbolWidth(), 4060);
  EXPECT_EQ(usps.GetModuleWidth(), 28);
  EXPECT_EQ(usps.GetBarHeight(), 255);

  CRoyalMailEncoder royal;
  for (auto [data, width] : {std::pair{"0000000", 2107}, {"SN34RD1AB", 2611}}) {
    royal.Setup({.checkDigit = 1, .data = data, .moduleWidth = 7.0, .barHeight = 10.0});
    EXPECT_EQ(royal.GetSymbolWidth(), width) << data;
    EXPECT_EQ(royal.GetBarHeight(), 309);
  }

  CAusPostEncoder aus;
  for (auto [format, data, width] : {std::tuple{0, "1100000000", 2296}, {1, "5900000000", 3241},
                                     {2, "6200000000", 4186}}) {
    aus.SetFormat(format);
    aus.Setup({.checkDigit = 1, .data = data, .moduleWidth = 7.0, .barHeight = 10.0});
    EXPECT_EQ(aus.GetSymbolWidth(), width) << format;
    EXPECT_EQ(aus.GetBarHeight(), 255);
  }
}

TEST(FourStateDrawing, PatternWidths) {
  CRoyalMailEncoder e;
  EXPECT_EQ(e.GetSymbolWidth(), 0);  // no set-up yet: no bars
  e.Setup({.checkDigit = 1, .data = "0000000", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetPatternWidth(""), 0);
  EXPECT_EQ(e.GetPatternWidth("0"), 28);
  EXPECT_EQ(e.GetPatternWidth("01"), 91);
  EXPECT_EQ(e.GetPatternWidth("8x"), 91);  // any character is a bar
}

// Royal Mail (309 high: thirds 103 and 206) and USPS (255: 85 and 170) read back bar for bar from the picture.
TEST(FourStateDrawing, DrawnHeightsFollowTheBarString) {
  CRoyalMailEncoder royal;
  auto image = zt::testing::DrawBarsToImage(
      royal,
      [&](BarcodeDrawParams* p) {
        royal.Setup({.checkDigit = 1, .data = "SN34RD1A", .moduleWidth = 10.0, .barHeight = 10.0, .params = p});
      },
      2500, 309, false);
  EXPECT_EQ(zt::testing::ReadFourStateBars(image, 38, 309, kDigitLetters), royal.GetBarString());
  // Exact edges: ascender from 103 up to 308, full bar from 0; 28 wide.
  ASSERT_EQ(royal.GetBarString()[0], '1');
  EXPECT_GT(Probe(image, 14, 102), 200);
  EXPECT_LT(Probe(image, 14, 103), 64);
  EXPECT_LT(Probe(image, 14, 308), 64);
  EXPECT_LT(Probe(image, 0, 200), 64);
  EXPECT_LT(Probe(image, 27, 200), 64);
  EXPECT_GT(Probe(image, 28, 200), 200);

  CUSPSOneCodeEncoder usps;
  auto uspsImage = zt::testing::DrawBarsToImage(
      usps,
      [&](BarcodeDrawParams* p) {
        usps.Setup(
            {.checkDigit = 1, .data = "01234567094987654321", .moduleWidth = 10.0, .barHeight = 10.0, .params = p});
      },
      4100, 255, false);
  EXPECT_EQ(zt::testing::ReadFourStateBars(uspsImage, 65, 255, kUspsLetters), usps.GetBarString());
  // A tracker covers 85 to 169; a descender 0 to 169.
  const size_t tracker = usps.GetBarString().find('T');
  const int tx = 63 * static_cast<int>(tracker) + 14;
  EXPECT_GT(Probe(uspsImage, tx, 84), 200);
  EXPECT_LT(Probe(uspsImage, tx, 85), 64);
  EXPECT_LT(Probe(uspsImage, tx, 169), 64);
  EXPECT_GT(Probe(uspsImage, tx, 170), 200);
  const size_t descender = usps.GetBarString().find('D');
  const int dx = 63 * static_cast<int>(descender) + 14;
  EXPECT_LT(Probe(uspsImage, dx, 0), 64);
  EXPECT_LT(Probe(uspsImage, dx, 169), 64);
  EXPECT_GT(Probe(uspsImage, dx, 170), 200);
}

// With a space brush each gap is painted one module wide; its last quarter module and the space after the
// last bar stay unpainted.
TEST(FourStateDrawing, SpaceBrushCoversOneModuleOfEachGap) {
  CRoyalMailEncoder e;
  auto image = zt::testing::DrawBarsToImage(
      e,
      [&](BarcodeDrawParams* p) {
        e.Setup({.checkDigit = 1, .data = "0000000", .moduleWidth = 10.0, .barHeight = 10.0, .params = p});
      },
      2200, 309, true);
  for (int i = 0; i < 33; ++i) {
    const int gap = 63 * i + 28;
    EXPECT_NEAR(Probe(image, gap, 10), 128, 2) << i;
    EXPECT_NEAR(Probe(image, gap + 27, 300), 128, 2) << i;
    EXPECT_EQ(Probe(image, gap + 28, 150), 255) << i;
    EXPECT_EQ(Probe(image, gap + 34, 150), 255) << i;
  }
  EXPECT_EQ(Probe(image, 2107, 150), 255);
  EXPECT_EQ(Probe(image, 2150, 150), 255);
}

// Without a record, or without a bar brush, nothing is painted and the pen still moves as when painting.
TEST(FourStateDrawing, PenAdvancesWithoutPainting) {
  CUSPSOneCodeEncoder e;
  e.Setup({.checkDigit = 1, .data = std::string(31, '0'), .moduleWidth = 10.0, .barHeight = 10.0, .originX = 100});
  e.DrawBars();
  EXPECT_EQ(e.GetOriginX(), 100 + 4060);
  e.DrawPattern("F");
  EXPECT_EQ(e.GetOriginX(), 100 + 4060 + 28);  // a second drawing starts where the first one ended

  CRoyalMailEncoder r;
  auto image = zt::testing::DrawBarsToImage(
      r,
      [&](BarcodeDrawParams* p) {
        r.Setup({.checkDigit = 1, .data = "0000000", .moduleWidth = 10.0, .barHeight = 10.0, .params = p});
        p->barBrush = nullptr;
      },
      2200, 309, false);
  for (int x = 0; x < 2200; x += 7) EXPECT_EQ(Probe(image, x, 200), 255) << x;
  EXPECT_EQ(r.GetOriginX(), 2107);
}

}  // namespace
