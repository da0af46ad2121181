/*
 * Runs the encoders of the family end to end: symbols are drawn and decoded, widths and texts are
 * asked for without drawing, and the ink of drawn symbols is measured on a canvas. The canvas
 * tests set bounds and text options before they build the encoder, then call Draw and look at
 * pixel columns or rectangles. Positions are in twips with y pointing up, so the lower end of a
 * bar has the smaller y.
 */
#include "barcode/linear/ean_upc.h"

#include <gtest/gtest.h>

#include "barcode/linear/ean_upc_encoder_test_support.h"

namespace {

using namespace zt::eanupc::testing;

TEST(EanUpcEncoders, PlainSymbolsDecodeInBothStyles) {
  struct Case { const char* name; Build build; const char* data; const char* format; const char* text; };
  // The canonical case shows a rewrite: 120453 stands for the UPC-A number 01200000045, which
  // compresses to 120450, so the symbol carries that form with check digit 4.
  const Case cases[] = {
      {"EAN-13", Plain<CEAN13Encoder>(), "400638133393", "EAN-13", "4006381333931"},
      {"EAN-13 zeros", Plain<CEAN13Encoder>(), "000000000000", "UPC-A", "000000000000"},  // read as UPC-A
      {"UPC-A", Plain<CUPCAEncoder>(), "03600029145", "UPC-A", "036000291452"},
      {"EAN-8", Plain<CEAN8Encoder>(), "9638507", "EAN-8", "96385074"},
      {"UPC-E from UPC-A", UpcE(0), "04210000526", "UPC-E", "04252614"},
      {"UPC-E six digits", UpcE(1), "425261", "UPC-E", "04252614"},
      {"UPC-E canonical", UpcE(1), "120453", "UPC-E", "01204504"},
      {"UPC-E number system 1", UpcE(0), "11234500007", "UPC-E", "11234579"},
      {"ISBN", Plain<CISBNEncoder>(), "978030640615", "EAN-13", "9780306406157"},
      {"ISSN", Plain<CISSNEncoder>(), "977031784700", "EAN-13", "9770317847001"},
  };
  for (const auto& c : cases)
    for (const auto& s : kStyles) {
      auto d = DrawAndDecode(c.build, c.data, s, false);
      ASSERT_TRUE(d.ok) << c.name << " " << Describe(s) << " " << d.error;
      EXPECT_EQ(d.format, c.format) << c.name;
      EXPECT_EQ(d.text, c.text) << c.name << " " << Describe(s);
    }
}

TEST(EanUpcEncoders, SymbolWidthsInModules) {
  BarcodeDrawParams none;
  struct Case { Build build; const char* data; int modules; };
  // The widths are sums of parts: EAN-13 is 3 + 42 + 5 + 42 + 3 = 95, UPC-E 3 + 42 + 6 = 51, the
  // two-digit add-on 4 + 7 + 2 + 7 = 20 and the five-digit one 4 + 35 + 4 x 2 = 47.
  const Case cases[] = {
      {Plain<CEAN13Encoder>(), "400638133393", 95}, {Plain<CUPCAEncoder>(), "03600029145", 95},
      {Plain<CEAN8Encoder>(), "9638507", 67},       {UpcE(0), "04210000526", 51},
      {Plain<CUPCExt2Encoder>(), "12", 20},         {Plain<CUPCExt5Encoder>(), "52495", 47},
      {Plain<CISBNEncoder>(), "978030640615", 95},   {Plain<CISSNEncoder>(), "977031784700", 95},
  };
  for (const auto& c : cases) EXPECT_EQ(c.build(c.data, &none)->GetSymbolWidth(), c.modules * kModule) << c.data;
  // Manufacturer 12345 does not end in zero, so only products 00005 to 00009 can be compressed,
  // and 67890 is none of them.
  EXPECT_EQ(UpcE(0)("01234567890", &none)->GetSymbolWidth(), -1) << "no UPC-E form";
  EXPECT_EQ(UpcE(0)("21234500007", &none)->GetSymbolWidth(), -1) << "number system 2 has no parity row";
  EXPECT_EQ(UpcE(0)("21234500007", &none)->GetText(0, 1), "");
}

TEST(EanUpcEncoders, TextsWithAndWithoutCheckDigit) {
  BarcodeDrawParams none;
  struct Case { Build build; const char* data; const char* withCheck; const char* withoutCheck; };
  // The five-digit add-on's check value is 3 x (5 + 4 + 5) + 9 x (2 + 9) = 141, so 1. The
  // two-digit add-on has no check digit, so both its texts agree.
  const Case cases[] = {
      {Plain<CEAN13Encoder>(), "400638133393", "4006381333931", "400638133393"},
      {Plain<CUPCAEncoder>(), "03600029145", "036000291452", "03600029145"},
      {Plain<CEAN8Encoder>(), "9638507", "96385074", "9638507"},
      {UpcE(0), "04210000526", "04252614", "0425261"},
      {UpcE(1), "425261", "04252614", "0425261"},
      {UpcE(0), "01234567890", "", ""},
      {Plain<CUPCExt5Encoder>(), "52495", "524951", "52495"},
      {Plain<CUPCExt2Encoder>(), "12", "12", "12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.build(c.data, &none)->GetText(0, 1), c.withCheck) << c.data;
    EXPECT_EQ(c.build(c.data, &none)->GetText(0, 0), c.withoutCheck) << c.data;
  }
}

// Lowest and highest dark rows (drawing-space y) in a pixel column.
std::pair<int, int> DarkSpan(const Canvas& c, int x) {
  // Both stay -1 when the column has no dark pixel. A gap between bars and text goes unnoticed, so
  // callers keep text out of the column.
  int low = -1, high = -1;
  for (int y = 0; y < 2000; y += Canvas::kTwipsPerPixel)
    if (c.IsDark(c.PixelX(x), c.PixelY(y))) {
      if (low < 0) low = y;
      high = y;
    }
  return {low, high};
}

TEST(EanUpcEncoders, ExtendedStyleLengthensTheGuardsIntoTheTextLine) {
  for (int placement : {textPlacementBottom, textPlacementTop}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 1425, kHeight);
    c.params.textStyle = textStyleExtended;
    c.params.textPlacement = placement;
    c.params.showCheckDigit = 0;  // no text at all in this style: the columns hold bars only
    auto e = Plain<CEAN13Encoder>()("400638133393", &c.params);
    e->Draw();
    const int textHeight = e->GetTextHeight();
    // A zero height would make the expected extension 0, and guards that are not lengthened would
    // pass.
    ASSERT_GT(textHeight, 0);
    auto guard = DarkSpan(c, kLeft + kModule / 2);                     // first bar of the start guard
    auto digit = DarkSpan(c, kLeft + 9 * kModule + 7);  // last module ("b") of the first left digit, 0 in set A
    ASSERT_GE(digit.first, 0);
    const int extension = textHeight * 50 / 100;
    // The guards grow toward the text line, down when it is below the bars and up when it is
    // above, while their far ends stay level with the digits' bars.
    if (placement == textPlacementBottom) {
      EXPECT_NEAR(digit.first - guard.first, extension, 2 * Canvas::kTwipsPerPixel);
      EXPECT_EQ(guard.second, digit.second);
    } else {
      EXPECT_NEAR(guard.second - digit.second, extension, 2 * Canvas::kTwipsPerPixel);
      EXPECT_EQ(guard.first, digit.first);
    }
  }
}

TEST(EanUpcEncoders, StandardStyleKeepsGuardsAtBarHeight) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 1425, kHeight);
  // Text would add dark rows to these columns and hide where the bars end.
  c.params.showText = 0;
  auto e = Plain<CUPCAEncoder>()("03600029145", &c.params);
  e->Draw();
  auto guard = DarkSpan(c, kLeft + kModule / 2);
  auto numberSystem = DarkSpan(c, kLeft + 3 * kModule + 6 * kModule + 7);
  EXPECT_EQ(guard, numberSystem);
}

TEST(EanUpcEncoders, ExtendedLayoutsPutOuterDigitsBesideTheGuards) {
  struct Case { const char* name; Build build; const char* data; int modules; bool leftDigit; bool rightDigit; };
  const Case cases[] = {
      {"EAN-13", Plain<CEAN13Encoder>(), "400638133393", 95, true, false},
      {"UPC-A", Plain<CUPCAEncoder>(), "03600029145", 95, true, true},
      {"UPC-E", UpcE(0), "04210000526", 51, true, true},
      {"EAN-8", Plain<CEAN8Encoder>(), "9638507", 67, false, false},
  };
  for (const auto& cs : cases)
    for (int showCheck : {1, 0}) {
      Canvas c(5000, 2000);
      c.SetBounds(kLeft, kBottom, cs.modules * kModule, kHeight);
      c.params.textStyle = textStyleExtended;
      c.params.showCheckDigit = showCheck;
      cs.build(cs.data, &c.params)->Draw();
      const int right = kLeft + cs.modules * kModule;
      // Two pixels beside the symbol are left out so that a bar edge spilling over is not taken
      // for a digit.
      const int leftInk = c.CountDark(0, 0, kLeft - 2 * Canvas::kTwipsPerPixel, 1999);
      const int rightInk = c.CountDark(right + 2 * Canvas::kTwipsPerPixel, 0, 4999, 1999);
      // This strip is the lowest 100 twips of the bounds. It crosses the columns of the centre
      // guard where there is one, so it is empty without digits only if the lengthened guards end
      // above it.
      const int underBars = c.CountDark(kLeft + 4 * kModule, kBottom, right - 4 * kModule, kBottom + 100);
      EXPECT_EQ(leftInk > 0, showCheck && cs.leftDigit) << cs.name << " check " << showCheck;
      EXPECT_EQ(rightInk > 0, showCheck && cs.rightDigit) << cs.name << " check " << showCheck;
      EXPECT_EQ(underBars > 0, showCheck == 1) << cs.name << ": the digit bands are drawn only with the check digit";
    }
}

TEST(EanUpcEncoders, StandardTextStaysInsideTheBounds) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 1425, kHeight);
  Plain<CEAN13Encoder>()("400638133393", &c.params)->Draw();
  // Standard style keeps the first digit 4 within the text line, where extended style would set it
  // left of the bars.
  EXPECT_EQ(c.CountDark(0, 0, kLeft - 2 * Canvas::kTwipsPerPixel, 1999), 0);
  EXPECT_GT(c.CountDark(kLeft, kBottom, kLeft + 1425, kBottom + 100), 0) << "text line at the bottom";
}

}  // namespace
