/*
 * Checks the add-on encoders by measuring them and by counting dark pixels on a canvas, covering
 * text style, the reserved text line and characters that are not digits. The bars and the text are
 * counted in separate areas, so one cannot stand in for the other.
 */
#include "barcode/linear/ean_upc_addon.h"

#include <gtest/gtest.h>

#include "barcode/linear/ean_upc_encoder_test_support.h"

namespace {

using namespace zt::eanupc::testing;

TEST(AddOnEncoders, LoneAddOnShowsNoTextInTheExtendedStyle) {
  for (int style : {textStyleStandard, textStyleExtended}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 47 * kModule, kHeight);
    c.params.textStyle = style;
    auto e = Plain<CUPCExt5Encoder>()("52495", &c.params);
    e->Draw();
    // Stops two pixels short of the origin so that the edge of the bars is not counted as text.
    const int textInk = c.CountDark(kLeft - 400, 0, kLeft + 47 * kModule + 400, e->GetOriginY() - 2 * Canvas::kTwipsPerPixel);
    EXPECT_EQ(textInk > 0, style == textStyleStandard) << style;
    // Bars must appear in both styles, or an empty drawing would pass as one without text.
    EXPECT_GT(c.CountDark(kLeft, e->GetOriginY(), kLeft + 47 * kModule, e->GetOriginY() + e->GetBarHeight()), 0);
  }
}

TEST(AddOnEncoders, AddOnReservesATextLineOnlyWhenTextIsShown) {
  for (int placement : {textPlacementBottom, textPlacementTop}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 400, kHeight);
    c.params.textPlacement = placement;
    CUPCExt5Encoder a, b;
    a.Setup({.data = "52495", .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &c.params});
    b.Setup({.data = "52495", .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &c.params});
    // Only b gives up the line, so a, set up identically, serves as the reference.
    b.ReserveTextSpace();
    const int h = CEANUPCFamilyEncoder::MeasureFirstCharHeight(&c.params, "A");
    EXPECT_EQ(b.GetBarHeight(), a.GetBarHeight() - h);
    EXPECT_EQ(b.GetOriginY() - a.GetOriginY(), placement == textPlacementTop ? h : 0);
    EXPECT_EQ(b.GetOriginY() + b.GetBarHeight(), a.GetOriginY() + a.GetBarHeight() - (placement == textPlacementTop ? 0 : h))
        << "Top keeps the upper edge";
  }
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 400, kHeight);
  c.params.showText = 0;
  CUPCExt2Encoder a;
  a.Setup({.data = "12", .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &c.params});
  const int before = a.GetBarHeight();
  a.ReserveTextSpace();
  EXPECT_EQ(a.GetBarHeight(), before);
}

TEST(AddOnEncoders, NonDigitsThatReachTheDrawingDrawNothing) {
  BarcodeDrawParams none;
  CUPCExt2Encoder ext2;
  ext2.Setup({.data = "1A", .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &none});
  // The start takes 4 modules, the digit 1 takes 7 and the separator 2; the letter adds nothing.
  EXPECT_EQ(ext2.GetSymbolWidth(), 13 * kModule);
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 400, kHeight);
  CUPCExt2Encoder drawn;
  drawn.Setup({.data = "!?", .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &c.params});
  drawn.Draw();
  // Six modules hold the start and the separator, the only patterns left here.
  EXPECT_GT(c.CountDark(kLeft, 0, kLeft + 6 * kModule, 1999), 0) << "start pattern drawn";
}

}  // namespace
