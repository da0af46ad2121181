// The EAN/UPC family through the generator and its two factories, as a label object uses it.
#include <gtest/gtest.h>

#include <typeinfo>

#include "barcode/barcode_generator.h"
#include "barcode/linear/ean_upc.h"
#include "barcode/linear/ean_upc_addon.h"
#include "barcode/linear/ean_upc_book.h"
#include "barcode/linear/ean_upc_composite.h"
#include "barcode/linear/ean_upc_test_support.h"
#include "barcode/linear/ean_upc_upce.h"
#include "barcode/symbology_table.h"

namespace {

using namespace zt;
using zt::eanupc::testing::Canvas;
using zt::eanupc::testing::DecodeRetail;

// The add-on text mode the label object's drawing chooses by symbology and placement.
int LabelTextMode(int id, int placement) {
  // The mode depends on symbology and placement together, so a caller that changes either must
  // fetch it again: an EAN-13 goes from 3 at the bottom to 5 at the top, an ISBN from 1 to 0.
  const bool book = id == kSymISBN || id == kSymISSN;
  if (placement == textPlacementTop) return book ? 0 : 5;
  return book ? 1 : 3;
}

// Takes one symbol from settings to pixels and reads the image back. The canvas is declared before
// the generator, so the draw record whose address the generator is given outlives it.
zt::testing::Decoded DrawThroughGenerator(int id, const std::string& data, int addOn, int style, int placement,
                                          void (*options)(CBarcodeGenerator&) = nullptr) {
  Canvas c(5000, 2200);
  // The widest symbols drawn here, such as an EAN-13 with a five-digit add-on, have 95 + 8 + 47 =
  // 150 modules. At 15 twips each they take 2250 of these 2300.
  c.SetBounds(600, 300, 2300, 1400);
  c.params.textStyle = style;
  c.params.textPlacement = placement;
  CBarcodeGenerator g;
  g.SetRatio(3.0);
  g.SetDrawParams(&c.params);
  g.SetPositionX(600);
  g.SetPositionY(300);
  g.SetModuleWidth(15);
  g.SetSymbology(id);
  g.SetAddOn(addOn);
  g.SetAddOnTextMode(LabelTextMode(id, placement));
  // A case's own options run after the common settings and before the data, so a choice such as
  // the UPC-E input format is in place when the data arrives.
  if (options) options(g);
  g.SetData(data);
  g.Draw("");
  // Setting 2 means no add-on; for the other settings the decoder is told to look for one.
  return DecodeRetail(c.Grey(), addOn != 2);
}

// Seven symbols, three add-on settings, two styles and two placements give 84 drawings. The data
// leaves out the check digit and the expected text includes it, so a match also shows that the
// digit was computed and drawn.
TEST(EanUpcGenerator, EveryMainSymbolWithAndWithoutAddOnDecodes) {
  struct Case { int id; const char* data; const char* main; void (*options)(CBarcodeGenerator&); };
  const Case cases[] = {
      {kSymEAN13, "400638133393", "4006381333931", nullptr},
      {kSymUPCA, "03600029145", "036000291452", nullptr},
      {kSymEAN8, "9638507", "96385074", nullptr},
      {kSymUPCE, "04210000526", "04252614", nullptr},
      {kSymUPCE, "425261", "04252614", [](CBarcodeGenerator& g) { g.SetUPCEInputFormat(1); }},
      // Book numbers come with their prefix, as a label composes them.
      {kSymISBN, "978030640615", "9780306406157", [](CBarcodeGenerator& g) { g.SetISBNType(1); }},
      {kSymISSN, "977031784700", "9770317847001", nullptr},
  };
  struct AddOn { int setting; const char* digits; };
  const AddOn addOns[] = {{2, ""}, {0, "12"}, {1, "52495"}};
  for (const auto& c : cases)
    for (const auto& a : addOns)
      for (int style : {textStyleStandard, textStyleExtended})
        for (int placement : {textPlacementBottom, textPlacementTop}) {
          // Main digits and add-on digits form one string without a separator, and the add-on
          // setting tells where it divides. With setting 0, 40063813339312 is read back as
          // 4006381333931 12.
          std::string data = c.data;
          data += a.digits;
          auto d = DrawThroughGenerator(c.id, data, a.setting, style, placement, c.options);
          std::string expected = std::string(c.main) + (a.setting == 2 ? "" : std::string(" ") + a.digits);
          // Without a decoded symbol there is no text worth comparing, so a failure here ends the
          // test, while a wrong text below lets the remaining combinations run.
          ASSERT_TRUE(d.ok) << c.id << " add-on " << a.setting << " style " << style << " placement " << placement
                            << ": " << d.error;
          EXPECT_EQ(d.text, expected) << c.id << " style " << style << " placement " << placement;
        }
}

// Both factories must choose the same class for the same settings. Settings 0 and 1 turn a main
// symbol into the pair, the lone add-on symbologies keep their own classes under those settings,
// and an unknown setting such as 7 counts as no add-on.
TEST(EanUpcGenerator, FactoriesBuildTheFamilyClasses) {
  // The type is held by reference because a type_info object cannot be copied.
  struct Case { int id; int addOn; const std::type_info& type; };
  const Case cases[] = {
      {kSymEAN13, 2, typeid(CEAN13Encoder)}, {kSymUPCA, 2, typeid(CUPCAEncoder)},
      {kSymISSN, 2, typeid(CISSNEncoder)},   {kSymISBN, 2, typeid(CISBNEncoder)},
      {kSymUPCE, 2, typeid(CUPCEEncoder)},   {kSymEAN8, 2, typeid(CEAN8Encoder)},
      {kSymUPCExt2, 0, typeid(CUPCExt2Encoder)}, {kSymUPCExt5, 1, typeid(CUPCExt5Encoder)},
      {kSymEAN13, 0, typeid(CEANUPCAddOnEncoder)}, {kSymUPCA, 1, typeid(CEANUPCAddOnEncoder)},
      {kSymISSN, 0, typeid(CEANUPCAddOnEncoder)},  {kSymISBN, 1, typeid(CEANUPCAddOnEncoder)},
      {kSymUPCE, 0, typeid(CEANUPCAddOnEncoder)},  {kSymEAN8, 1, typeid(CEANUPCAddOnEncoder)},
      {kSymEAN13, 7, typeid(CEAN13Encoder)},
  };
  BarcodeDrawParams none;
  for (const auto& c : cases) {
    CBarcodeGenerator g;
    g.SetDrawParams(&none);
    g.SetSymbology(c.id);
    g.SetAddOn(c.addOn);
    g.SetData("1234567890123");
    for (bool render : {true, false}) {
      // The mask is set again for each factory, since the build in the previous pass may have
      // emptied it and the check below would then prove nothing.
      g.SetTextFormat("#?-?#");
      if (render)
        g.CreateEncoder(c.id);
      else
        g.CreateDataEncoder(c.id);
      ASSERT_NE(g.GetEncoder(), nullptr) << c.id;
      // Applied to the object itself, typeid gives its dynamic type, so a base or derived class of
      // the expected one fails here.
      EXPECT_EQ(typeid(*g.GetEncoder()), c.type) << c.id << " add-on " << c.addOn << " render " << render;
      const bool lone = c.id == kSymUPCExt2 || c.id == kSymUPCExt5;
      EXPECT_EQ(g.GetTextFormat(), lone ? "#?-?#" : "") << "the family's builds empty the mask";
      EXPECT_EQ(g.GetEncoder()->GetTextFormat(), g.GetTextFormat());
      // The encoder is dropped between passes so that the next pass examines the one its own
      // factory built.
      g.ReleaseEncoder();
    }
  }
}

// Options set on the generator have to arrive at two levels: in the pair, and in the ISBN encoder
// that the pair holds for its main symbol.
TEST(EanUpcGenerator, PairReceivesTheGeneratorsOptions) {
  BarcodeDrawParams none;
  CBarcodeGenerator g;
  g.SetDrawParams(&none);
  g.SetSymbology(kSymISBN);
  g.SetAddOn(1);
  g.SetAddOnTextMode(4);
  g.SetISBNInputFormat(1);
  g.SetISBNType(3);
  // The last five characters are the add-on 52495, which leaves the nine digits 012345678 for the
  // main symbol.
  g.SetData("01234567852495");
  g.CreateEncoder(kSymISBN);
  auto* pair = dynamic_cast<CEANUPCAddOnEncoder*>(g.GetEncoder());
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->GetMainSymbolType(), 1);
  EXPECT_EQ(pair->GetAddOnKind(), 1);
  EXPECT_EQ(pair->GetISBNType(), 3);
  EXPECT_EQ(pair->GetISBNInputFormat(), 1);
  auto* isbn = dynamic_cast<CISBNEncoder*>(pair->GetMainEncoder());
  ASSERT_NE(isbn, nullptr);
  EXPECT_EQ(isbn->GetISBNType(), 3);
  EXPECT_EQ(isbn->GetInputFormat(), 1);
  g.ReleaseEncoder();
}

// The generator gets no draw record here, so the check digit is obtained from settings and data
// alone. A two-digit add-on has none and gives an empty text. The six-digit UPC-E data 425261
// stands for 04210000526, and the 4 is the check digit of that longer number.
TEST(EanUpcGenerator, CheckDigitTexts) {
  struct Case { int id; int upceFormat; const char* data; const char* check; };
  const Case cases[] = {
      {kSymEAN13, 0, "978316148410", "0"},
      {kSymUPCA, 0, "03600029145", "2"},
      {kSymEAN8, 0, "9638507", "4"},
      {kSymUPCE, 100, "425261", "4"},
      {kSymUPCE, 1, "425261", "4"},
      {kSymUPCE, 0, "00000000000", "0"},
      {kSymUPCExt5, 0, "12345", "1"},
      {kSymUPCExt2, 0, "02", ""},
      {kSymISSN, 0, "977000000045", "4"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator g;
    g.SetSymbology(c.id);
    g.SetUPCEInputFormat(c.upceFormat);
    g.SetData(c.data);
    EXPECT_EQ(g.GetCheckDigitText(), c.check) << c.id << " " << c.data;
  }
}

// The line above a book symbol carries the older number with its own modulo-11 check digit:
// 0-306-40615 has the weighted sum 130, which leaves 9, so the digit is 2 although the bar code
// ends in 7. With an add-on the top text is empty and the text shrinks to the main symbol's check
// digit.
TEST(EanUpcGenerator, TopTextsAndTexts) {
  BarcodeDrawParams record;
  record.showCheckDigit = 1;
  struct Case { int id; int addOn; int isbnType; const char* data; const char* text; const char* top; };
  const Case cases[] = {
      {kSymISBN, 2, 0, "978030640615", "9780306406157", "ISBN 0-306-40615-2"},
      {kSymISBN, 2, 2, "979012345678", "9790123456785", "ISMN : M 1234 5678 5"},
      {kSymISSN, 2, 0, "977031784700", "9770317847001", "ISSN 0317-8471"},
      {kSymISBN, 0, 0, "97803064061512", "7", ""},
      {kSymISSN, 1, 0, "97703178470012345", "1", ""},
      {kSymEAN13, 2, 0, "400638133393", "4006381333931", ""},
      {kSymUPCE, 2, 0, "04210000526", "04252614", ""},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator g;
    g.SetDrawParams(&record);
    g.SetSymbology(c.id);
    g.SetAddOn(c.addOn);
    g.SetISBNType(c.isbnType);
    g.SetData(c.data);
    EXPECT_EQ(g.GetText(), c.text) << c.data;
    EXPECT_EQ(g.GetTopText(), c.top) << c.data;
  }
}

// A pair is as wide as its two symbols plus a gap of 8 modules. An EAN-13 with two add-on digits
// has 95 + 8 + 20 = 123 modules, or 1845 twips at 15 each.
TEST(EanUpcGenerator, SymbolWidths) {
  BarcodeDrawParams record;
  struct Case { int id; int addOn; const char* data; int modules; };
  const Case cases[] = {
      {kSymEAN13, 2, "400638133393", 95}, {kSymEAN8, 2, "9638507", 67},      {kSymUPCE, 2, "04210000526", 51},
      {kSymUPCExt2, 2, "12", 20},         {kSymUPCExt5, 2, "52495", 47},     {kSymEAN13, 0, "40063813339312", 95 + 8 + 20},
      {kSymUPCE, 1, "0421000052612345", 51 + 8 + 47},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator g;
    g.SetDrawParams(&record);
    g.SetModuleWidth(15);
    g.SetSymbology(c.id);
    g.SetAddOn(c.addOn);
    g.SetData(c.data);
    EXPECT_EQ(g.GetSymbolWidth(), c.modules * 15) << c.id << " " << c.data;
  }
}

}  // namespace
