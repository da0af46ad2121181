/*
 * Draws main symbols with add-ons onto a bitmap and reads them back with a decoder, and checks the
 * numbers behind the drawing through the encoder's accessors. In the decoding tests Composite
 * supplies a ready encoder for the data and the canvas's record, Draw fills the bitmap, and the
 * decoder returns the main and add-on digits with a space between. The tests of placement and
 * splitting call Setup themselves, since the parts and their bounds exist only after it. Widths
 * and edges are in twips unless taken from the bitmap.
 */
#include "barcode/linear/ean_upc_composite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "barcode/linear/ean_upc_encoder_test_support.h"

namespace {

using namespace zt::eanupc::testing;

TEST(AddOnPairEncoder, MainSymbolsWithAddOnsDecode) {
  struct Case { const char* name; Build build; const char* data; const char* text; };
  // Data comes without the main symbol's check digit and the decoded text shows it added:
  // 400638133393 and 12 read as 4006381333931 12. For UPC-E both the eleven digits and the six
  // short ones lead to 04252614.
  const Case cases[] = {
      {"EAN-13+2", Composite(0, 0, 3), "40063813339312", "4006381333931 12"},
      {"EAN-13+5", Composite(0, 1, 3), "40063813339352495", "4006381333931 52495"},
      {"UPC-A+2", Composite(3, 0, 3), "0360002914553", "036000291452 53"},
      {"UPC-A+5", Composite(3, 1, 3), "0360002914500000", "036000291452 00000"},
      {"EAN-8+2", Composite(5, 0, 3), "963850702", "96385074 02"},
      {"EAN-8+5", Composite(5, 1, 3), "963850712345", "96385074 12345"},
      {"UPC-E+2", Composite(4, 0, 3), "0421000052699", "04252614 99"},
      {"UPC-E+5 six digits", Composite(4, 1, 3, 1), "42526152495", "04252614 52495"},
      {"ISBN+5", Composite(1, 1, 1), "97803064061552495", "9780306406157 52495"},
      {"ISSN+2", Composite(2, 0, 1), "97703178470012", "9770317847001 12"},
      {"EAN-13+2 mode 5", Composite(0, 0, 5), "40063813339312", "4006381333931 12"},
      {"ISBN+2 mode 0", Composite(1, 0, 0), "97803064061512", "9780306406157 12"},
  };
  for (const auto& c : cases)
    for (const auto& s : kStyles) {
      auto d = DrawAndDecode(c.build, c.data, s, true, 2200);
      ASSERT_TRUE(d.ok) << c.name << " " << Describe(s) << " " << d.error;
      EXPECT_EQ(d.text, c.text) << c.name << " " << Describe(s);
    }
}

// The quiet space between a main symbol and its add-on, measured in modules on the drawn bitmap: 7 to 12 (GS1
// General Specifications, EAN/UPC add-on symbols), fixed or stretched, on the page's twips or on printer dots; and
// a reader reads both.
TEST(AddOnPairEncoder, AddOnStandsSevenToTwelveModulesFromItsMainSymbol) {
  struct Case { const char* name; int main; int addOn; int mainModules; const char* data; const char* text; };
  const Case cases[] = {
      {"UPC-A+2", 3, 0, 95, "0360002914553", "036000291452 53"},
      {"UPC-A+5", 3, 1, 95, "0360002914500000", "036000291452 00000"},
      {"UPC-E+2", 4, 0, 51, "0421000052699", "04252614 99"},
      {"UPC-E+5", 4, 1, 51, "0421000052652495", "04252614 52495"},
      {"EAN-13+2", 0, 0, 95, "40063813339312", "4006381333931 12"},
      {"EAN-13+5", 0, 1, 95, "40063813339352495", "4006381333931 52495"},
      {"EAN-8+2", 5, 0, 67, "963850702", "96385074 02"},
      {"EAN-8+5", 5, 1, 67, "963850712345", "96385074 12345"},
  };
  struct Sizing { const char* name; bool stretched; int printerDpi; int width; };
  // At 288 dots an inch a dot is 1440 / 288 = 5 twips, so the main symbol's drawn width can differ
  // from its width in twips; the rows on dots cover the correction made for that when the add-on
  // is placed.
  const Sizing sizings[] = {{"fixed", false, 0, 2400},         {"stretched", true, 0, 2400},
                            {"stretched narrow", true, 0, 1700}, {"fixed on dots", false, 288, 2400},
                            {"stretched on dots", true, 288, 2100}};
  for (const Case& cs : cases)
    for (const Sizing& sz : sizings) {
      const std::string what = std::string(cs.name) + " " + sz.name;
      Canvas c(5000, 2000);
      c.SetBounds(kLeft, kBottom, sz.width, kHeight);
      c.params.stretchToFit = sz.stretched ? 1 : 0;
      c.params.printerResolution = sz.printerDpi;
      auto e = Composite(cs.main, cs.addOn, 3)(cs.data, &c.params);
      e->Draw();
      const auto read = DecodeRetail(c.Grey(), true);
      EXPECT_TRUE(read.ok && read.text == cs.text) << what << " reads \"" << read.text << "\" " << read.error;

      // Half way up the bars, where both parts have bars and neither has digits.
      const int row = c.PixelY(kBottom + kHeight / 2);
      int first = -1, last = -1;
      for (int x = 0; x < 1000; ++x)
        if (c.IsDark(x, row)) {
          if (first < 0) first = x;
          last = x;
        }
      // A row without bars leaves first at -1; stopping here keeps the scan and the division below
      // from running on it.
      ASSERT_GE(first, 0) << what;
      // The widest space between bars is the gap: no space inside either part is wider than 4 modules.
      int gapStart = 0, gap = 0;
      // Each pass steps over one dark pixel or one whole space. Ending at last keeps the blank
      // page to the right from counting as the widest space.
      for (int x = first; x <= last;) {
        if (c.IsDark(x, row)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x <= last && !c.IsDark(x, row)) ++x;
        if (x - start > gap) {
          gap = x - start;
          gapStart = start;
        }
      }
      // The main symbol's width as drawn gives the module, so the result holds at any scale: 285
      // pixels over 95 modules make 3, and a gap of 24 pixels is then 8 modules.
      const double module = static_cast<double>(gapStart - first) / cs.mainModules;
      // Rounding allows for whole pixels: 6.5 modules still counts as 7, and anything from 12.5 up
      // fails.
      const long modules = std::lround(gap / module);
      EXPECT_GE(modules, 7) << what << ": a gap of " << gap / module << " modules";
      EXPECT_LE(modules, 12) << what << ": a gap of " << gap / module << " modules";
      EXPECT_LE(last, c.PixelX(c.params.bounds.right)) << what << ": the add-on ends inside the bounds";
    }
}

TEST(AddOnPairEncoder, StretchedMainSymbolWithAddOnDecodes) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 3000, kHeight);
  c.params.stretchToFit = 1;
  auto e = Composite(0, 1, 3)("40063813339352495", &c.params);
  e->Draw();
  auto d = DecodeRetail(c.Grey(), true);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "4006381333931 52495");
}

TEST(AddOnPairEncoder, RotatedPairTurnsAsOne) {
  Canvas c(4000, 4000);
  c.SetBounds(2600, 600, 2200, 1000);
  // The main symbol alone starts the turn; the add-on draws under the same transform, and Draw
  // restores the earlier one at the end.
  c.params.rotation = 90;
  auto e = Composite(0, 0, 3)("40063813339312", &c.params);
  e->Draw();
  auto d = DecodeRetail(c.Grey(), true);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "4006381333931 12");
  // m21 is zero without rotation and nonzero after a quarter turn, so a rotation left in force by
  // either part would show here.
  EXPECT_EQ(c.graphics().GetTransform().m21, 0.0) << "the transform in force before the pair is back";
}

TEST(AddOnPairEncoder, PairPlacementFixedAndStretched) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 1001, kHeight);  // right - left = 1000
  c.params.stretchToFit = 1;
  CEANUPCAddOnEncoder stretched;
  stretched.Setup({.checkDigit = 1,
                   .data = "40063813339312",
                   .moduleWidth = kModule,
                   .barHeight = 1.0,
                   .ratio = 3.0,
                   .params = &c.params},
                  0, 0, 3);
  // 1000 x 95 / 123: the main symbol's modules' share of the pair's.
  EXPECT_EQ(stretched.GetMainParams().bounds.right - stretched.GetMainParams().bounds.left, 772);
  // 1000 x 95 / 123 is 772.4, cut to 772, and 772 / 95 leaves a whole module of 8.
  const int m = stretched.GetMainEncoder()->GetModuleWidth();
  EXPECT_EQ(m, 8);
  // The add-on begins its 8 modules after the main symbol and ends inside the bounds.
  EXPECT_EQ(stretched.GetAddOnParams().bounds.left, kLeft + (95 + 8) * m);
  // The right bound is the last unit inside, so an end at right + 1 still fits; here the pair
  // takes 123 x 8 = 984 of 1001.
  EXPECT_LE(stretched.GetAddOnParams().bounds.left + stretched.GetAddOnEncoder()->GetSymbolWidth(),
            c.params.bounds.right + 1);
  EXPECT_EQ(stretched.GetSymbolWidth(), (95 + 8 + 20) * m);
  EXPECT_EQ(stretched.GetMainEncoder()->GetModuleWidth(), stretched.GetAddOnEncoder()->GetModuleWidth());

  c.params.stretchToFit = 0;
  CEANUPCAddOnEncoder fixed;
  fixed.Setup({.checkDigit = 1,
               .data = "40063813339312",
               .moduleWidth = kModule,
               .barHeight = 1.0,
               .ratio = 3.0,
               .params = &c.params},
              0, 0, 3);
  EXPECT_EQ(fixed.GetAddOnParams().bounds.left, kLeft + 95 * kModule + 8 * kModule);
  EXPECT_EQ(fixed.GetSymbolWidth(), (95 + 8 + 20) * kModule);
  // The pair forces these fields whatever the caller's record holds, so the add-on gets no check
  // digit and no other text style.
  EXPECT_EQ(fixed.GetAddOnParams().showCheckDigit, 0);
  EXPECT_EQ(fixed.GetAddOnParams().textStyle, textStyleStandard);
  EXPECT_EQ(fixed.GetMainParams().textBrush, nullptr);
}

TEST(AddOnPairEncoder, PairAddOnTextModes) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 2000, kHeight);
  // The encoder measures "56" but takes the first character's height, so "5" gives the same h.
  const int h = CEANUPCFamilyEncoder::MeasureFirstCharHeight(&c.params, "5");
  ASSERT_GT(h, 0);
  struct Case { int mode; int placement; int lower; int upper; };
  // Top is the lower edge here, with y growing upwards: adding h to it lifts the add-on's foot,
  // and taking h from bottom lowers its upper end.
  const zt::RectL& b = c.params.bounds;
  const Case cases[] = {
      {0, textPlacementBottom, b.top, b.bottom},     {1, textPlacementTop, b.top, b.bottom},
      {2, textPlacementTop, b.top, b.bottom - h},    {3, textPlacementTop, b.top + h, b.bottom},
      {4, textPlacementTop, b.top - h / 2, b.bottom}, {5, textPlacementBottom, b.top, b.bottom - h},
  };
  for (const auto& cs : cases) {
    CEANUPCAddOnEncoder e;
    e.Setup({.checkDigit = 1,
             .data = "40063813339312",
             .moduleWidth = kModule,
             .barHeight = 1.0,
             .ratio = 3.0,
             .params = &c.params},
            0, 0, cs.mode);
    EXPECT_EQ(e.GetAddOnParams().textPlacement, cs.placement) << cs.mode;
    EXPECT_EQ(e.GetAddOnParams().bounds.top, cs.lower) << cs.mode;
    EXPECT_EQ(e.GetAddOnParams().bounds.bottom, cs.upper) << cs.mode;
  }
}

TEST(AddOnPairEncoder, PairSplitsTheDataAndAnswersForItsMain) {
  BarcodeDrawParams none;
  struct Case { int main; int addOn; int upceFormat; const char* data; const char* mainText; const char* addOnText; };
  // The main symbol takes its digits from the front and the add-on from the end: 17 digits for an
  // ISBN split into 12 and 5, and 12345678 in the six-digit format into 123456 and 78. The main
  // text then ends in the check digit.
  const Case cases[] = {
      {0, 0, 0, "01234567890123", "0123456789012", "23"},
      {5, 0, 0, "0000000000", "00000000", "00"},
      {4, 0, 1, "12345678", "01234565", "78"},
      {1, 1, 0, "97800000316148410", "9780000031617", "48410"},
      {2, 0, 0, "97700000000000", "9770000000003", "00"},
  };
  for (const auto& cs : cases) {
    CEANUPCAddOnEncoder e;
    e.SetUPCEInputFormat(cs.upceFormat);
    e.Setup({.checkDigit = 1, .data = cs.data, .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &none},
            cs.main, cs.addOn, 3);
    EXPECT_EQ(e.GetMainEncoder()->GetText(0, 1), cs.mainText) << cs.data;
    EXPECT_EQ(e.GetAddOnEncoder()->GetText(0, 0), cs.addOnText) << cs.data;
    EXPECT_EQ(e.GetCheckDigitText(), std::string(1, cs.mainText[std::string(cs.mainText).size() - 1]));
    EXPECT_EQ(e.GetText(0, 1), e.GetCheckDigitText()) << "the pair's own text is the check digit alone";
    EXPECT_EQ(e.GetTopText(), "");
  }
}

TEST(AddOnPairEncoder, PairWithoutPartsAnswersSafely) {
  CEANUPCAddOnEncoder dataOnly;
  dataOnly.SetData("40063813339312", 0, 0);
  EXPECT_EQ(dataOnly.GetSymbolWidth(), 0);
  EXPECT_EQ(dataOnly.GetCheckDigitText(), "1") << "no main symbol: the check digit of the data it carries";
  CEANUPCAddOnEncoder refused;
  // Refused data makes CalcCheckDigit return -1, which is written as no text.
  refused.SetData("4006381333901", 0, 0);
  EXPECT_EQ(refused.GetCheckDigitText(), "") << "no main symbol and no data it carries: no check digit";
  dataOnly.Draw();

  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 2000, kHeight);
  CEANUPCAddOnEncoder unknown;
  // Type 7 is outside 0 to 5, so Setup builds no parts, and the check digit is 0 before the data
  // is even looked at.
  unknown.Setup(
      {.checkDigit = 1, .data = "123", .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = &c.params}, 7,
      0, 3);
  EXPECT_EQ(unknown.GetSymbolWidth(), 0);
  EXPECT_EQ(unknown.CalcCheckDigit(), 0);
  unknown.Draw();
  EXPECT_EQ(c.CountDark(0, 0, 4999, 1999), 0);
}

}  // namespace
