#include "barcode/linear/ean_upc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "barcode/linear/ean_upc_addon.h"
#include "barcode/linear/ean_upc_book.h"
#include "barcode/linear/ean_upc_composite.h"
#include "barcode/linear/ean_upc_test_support.h"
#include "barcode/linear/ean_upc_upce.h"

namespace {

using zt::eanupc::testing::Canvas;
using zt::eanupc::testing::DecodeRetail;

constexpr int kModule = 15;  // twips: 3 pixels on the test canvas
constexpr int kLeft = 600;
constexpr int kBottom = 300;
constexpr int kHeight = 1200;

// Builds and sets up one encoder on a canvas record.
using Build = std::function<std::unique_ptr<CBarcodeEncoder>(const std::string& data, BarcodeDrawParams* p)>;

// E's own set-up where it has one (ISBN, ISSN), else the common one.
template <class E>
Build Plain() {
  return [](const std::string& data, BarcodeDrawParams* p) {
    auto e = std::make_unique<E>();
    e->Setup(1, data, kModule, 1.0, nullptr, 0, 0, 3.0, p);
    return std::unique_ptr<CBarcodeEncoder>(std::move(e));
  };
}

Build UpcE(int inputFormat) {
  return [inputFormat](const std::string& data, BarcodeDrawParams* p) {
    auto e = std::make_unique<CUPCEEncoder>();
    e->SetInputFormat(inputFormat);
    e->Setup(1, data, kModule, 1.0, nullptr, 0, 0, 3.0, p);
    return std::unique_ptr<CBarcodeEncoder>(std::move(e));
  };
}

Build Composite(int mainType, int addOn, int textMode, int upceFormat = 0) {
  return [=](const std::string& data, BarcodeDrawParams* p) {
    auto e = std::make_unique<CEANUPCAddOnEncoder>();
    e->SetUPCEInputFormat(upceFormat);
    e->Setup(1, data, kModule, 1.0, nullptr, 0, 0, 3.0, p, mainType, addOn, textMode);
    return std::unique_ptr<CBarcodeEncoder>(std::move(e));
  };
}

struct Style {
  int style;
  int placement;
};
const Style kStyles[] = {{textStyleStandard, textPlacementBottom},
                         {textStyleStandard, textPlacementTop},
                         {textStyleExtended, textPlacementBottom},
                         {textStyleExtended, textPlacementTop}};

std::string Describe(const Style& s) {
  return std::string(s.style == textStyleExtended ? "Extended" : "Standard") + "/" +
         (s.placement == textPlacementTop ? "Top" : "Bottom");
}

zt::testing::Decoded DrawAndDecode(const Build& build, const std::string& data, const Style& s, bool addOn,
                                   int width = 2000) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, width, kHeight);
  c.params.textStyle = s.style;
  c.params.textPlacement = s.placement;
  auto e = build(data, &c.params);
  e->Draw();
  return DecodeRetail(c.Grey(), addOn);
}

TEST(EanUpcEncoders, PlainSymbolsDecodeInBothStyles) {
  struct Case { const char* name; Build build; const char* data; const char* format; const char* text; };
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

TEST(EanUpcEncoders, MainSymbolsWithAddOnsDecode) {
  struct Case { const char* name; Build build; const char* data; const char* text; };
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

TEST(EanUpcEncoders, StretchedMainSymbolWithAddOnDecodes) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 3000, kHeight);
  c.params.stretchToFit = 1;
  auto e = Composite(0, 1, 3)("40063813339352495", &c.params);
  e->Draw();
  auto d = DecodeRetail(c.Grey(), true);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "4006381333931 52495");
}

TEST(EanUpcEncoders, RotatedPairTurnsAsOne) {
  Canvas c(4000, 4000);
  c.SetBounds(2600, 600, 2200, 1000);
  c.params.rotation = 90;
  auto e = Composite(0, 0, 3)("40063813339312", &c.params);
  e->Draw();
  auto d = DecodeRetail(c.Grey(), true);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "4006381333931 12");
  EXPECT_EQ(c.graphics().GetTransform().m21, 0.0) << "the transform in force before the pair is back";
}

TEST(EanUpcEncoders, SymbolWidthsInModules) {
  BarcodeDrawParams none;
  struct Case { Build build; const char* data; int modules; };
  const Case cases[] = {
      {Plain<CEAN13Encoder>(), "400638133393", 95}, {Plain<CUPCAEncoder>(), "03600029145", 95},
      {Plain<CEAN8Encoder>(), "9638507", 67},       {UpcE(0), "04210000526", 51},
      {Plain<CUPCExt2Encoder>(), "12", 20},         {Plain<CUPCExt5Encoder>(), "52495", 47},
      {Plain<CISBNEncoder>(), "978030640615", 95},   {Plain<CISSNEncoder>(), "977031784700", 95},
  };
  for (const auto& c : cases) EXPECT_EQ(c.build(c.data, &none)->GetSymbolWidth(), c.modules * kModule) << c.data;
  EXPECT_EQ(UpcE(0)("01234567890", &none)->GetSymbolWidth(), -1) << "no UPC-E form";
  EXPECT_EQ(UpcE(0)("21234500007", &none)->GetSymbolWidth(), -1) << "number system 2 has no parity row";
  EXPECT_EQ(UpcE(0)("21234500007", &none)->GetText(0, 1), "");
}

TEST(EanUpcEncoders, TextsWithAndWithoutCheckDigit) {
  BarcodeDrawParams none;
  struct Case { Build build; const char* data; const char* withCheck; const char* withoutCheck; };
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

TEST(EanUpcEncoders, UpcECheckDigitByInputFormat) {
  struct Case { int format; const char* data; const char* check; };
  const Case cases[] = {
      {0, "04210000526", "4"}, {1, "425261", "4"}, {100, "425261", "4"}, {100, "0425261", "4"},
      {100, "12345", "-100"},
  };
  for (const auto& c : cases) {
    CUPCEEncoder e;
    e.SetInputFormat(c.format);
    e.SetData(c.data);
    EXPECT_EQ(e.GetCheckDigitText(), c.check) << c.format << " " << c.data;
  }
}

TEST(EanUpcEncoders, StrictValidationThrowsItsCode) {
  struct Case { std::function<std::string(std::string&)> validate; const char* data; int code; };
  CEAN13Encoder ean13;
  CUPCEEncoder upce;
  CISBNEncoder isbn;
  CUPCExt5Encoder ext5;
  CEANUPCAddOnEncoder pair;
  pair.SetData("", 0, 0);
  const Case cases[] = {
      {[&](std::string& d) { return ean13.ValidateData(d, 1); }, "12345", 2},
      {[&](std::string& d) { return ean13.ValidateData(d, 1); }, "1234567890123", 1},
      {[&](std::string& d) { return ean13.ValidateData(d, 1); }, "12345678901x", 4},
      {[&](std::string& d) { return upce.ValidateData(d, 1); }, "01234567890", 4},
      {[&](std::string& d) { return isbn.ValidateData(d, 1); }, "977123456789", 4},
      {[&](std::string& d) { return ext5.ValidateData(d, 1); }, "1234", 2},
      {[&](std::string& d) { return pair.ValidateData(d, 1); }, "123456789012345", 1},
  };
  for (const auto& c : cases) {
    std::string data = c.data;
    try {
      c.validate(data);
      ADD_FAILURE() << c.data << " passed";
    } catch (const CBarcodeException& e) {
      EXPECT_EQ(e.GetCode(), c.code) << c.data;
    }
  }
  std::string good = "400638133393";
  EXPECT_EQ(ean13.ValidateData(good, 1), "000000000000") << "passing data returns the default data";
}

TEST(EanUpcEncoders, LenientValidationOfEachClass) {
  struct Case { std::function<std::string(std::string&)> validate; const char* data; const char* out; };
  CEAN13Encoder ean13;
  CUPCAEncoder upca;
  CEAN8Encoder ean8;
  CUPCExt2Encoder ext2;
  CISBNEncoder isbn;
  CISSNEncoder issn;
  const Case cases[] = {
      {[&](std::string& d) { return ean13.ValidateData(d, 0); }, "", "000000000000"},
      {[&](std::string& d) { return ean13.ValidateData(d, 0); }, "978-3-16-148410-0", "978316148410"},
      {[&](std::string& d) { return upca.ValidateData(d, 0); }, "036000291452", "03600029145"},
      {[&](std::string& d) { return ean8.ValidateData(d, 0); }, "ABC", "0000000"},
      {[&](std::string& d) { return ext2.ValidateData(d, 0); }, "2", "02"},
      {[&](std::string& d) { return isbn.ValidateData(d, 0); }, "ISBN0306406152", "978030640615"},
      {[&](std::string& d) { return issn.ValidateData(d, 0); }, "9771234567003", "977123456700"},
  };
  for (const auto& c : cases) {
    std::string data = c.data;
    EXPECT_EQ(c.validate(data), c.out) << c.data;
  }
}

// Lowest and highest dark rows (drawing-space y) in a pixel column.
std::pair<int, int> DarkSpan(const Canvas& c, int x) {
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
    ASSERT_GT(textHeight, 0);
    auto guard = DarkSpan(c, kLeft + kModule / 2);                     // first bar of the start guard
    auto digit = DarkSpan(c, kLeft + 9 * kModule + 7);  // last module ("b") of the first left digit, 0 in set A
    ASSERT_GE(digit.first, 0);
    const int extension = textHeight * 50 / 100;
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
      const int leftInk = c.CountDark(0, 0, kLeft - 2 * Canvas::kTwipsPerPixel, 1999);
      const int rightInk = c.CountDark(right + 2 * Canvas::kTwipsPerPixel, 0, 4999, 1999);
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
  EXPECT_EQ(c.CountDark(0, 0, kLeft - 2 * Canvas::kTwipsPerPixel, 1999), 0);
  EXPECT_GT(c.CountDark(kLeft, kBottom, kLeft + 1425, kBottom + 100), 0) << "text line at the bottom";
}

TEST(EanUpcEncoders, LoneAddOnShowsNoTextInTheExtendedStyle) {
  for (int style : {textStyleStandard, textStyleExtended}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 47 * kModule, kHeight);
    c.params.textStyle = style;
    auto e = Plain<CUPCExt5Encoder>()("52495", &c.params);
    e->Draw();
    const int textInk = c.CountDark(kLeft - 400, 0, kLeft + 47 * kModule + 400, e->GetOriginY() - 2 * Canvas::kTwipsPerPixel);
    EXPECT_EQ(textInk > 0, style == textStyleStandard) << style;
    EXPECT_GT(c.CountDark(kLeft, e->GetOriginY(), kLeft + 47 * kModule, e->GetOriginY() + e->GetBarHeight()), 0);
  }
}

TEST(EanUpcEncoders, BookNumbersTakeASecondTextLine) {
  for (int placement : {textPlacementBottom, textPlacementTop}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 1425, kHeight);
    c.params.textPlacement = placement;
    auto ean = Plain<CEAN13Encoder>()("978030640615", &c.params);
    auto isbn = Plain<CISBNEncoder>()("978030640615", &c.params);
    const int h = CEANUPCFamilyEncoder::MeasureFirstCharHeight(&c.params, "A");
    const float offset = static_cast<float>(0.03 * 1440.0);
    ASSERT_GT(h, 0);
    EXPECT_EQ(isbn->GetBarHeight(), static_cast<int>(static_cast<float>(ean->GetBarHeight()) - offset) - h);
    EXPECT_EQ(isbn->GetOriginY() - ean->GetOriginY(), placement == textPlacementTop ? h + static_cast<int>(offset) : 0);
  }
  BarcodeDrawParams hidden;
  auto plain = Plain<CEAN13Encoder>()("978030640615", &hidden);
  auto isbn = Plain<CISBNEncoder>()("978030640615", &hidden);
  EXPECT_EQ(isbn->GetBarHeight(), plain->GetBarHeight()) << "no second line without text";
}

TEST(EanUpcEncoders, BookAndSerialTopTexts) {
  BarcodeDrawParams none;
  CISBNEncoder isbn;
  isbn.SetISBNType(1);
  isbn.Setup(1, "978030640615", kModule, 1.0, nullptr, 0, 0, 3.0, &none);
  EXPECT_EQ(isbn.GetTopText(), "ISBN 978-0-306-40615-7");
  isbn.SetISBNType(3);
  EXPECT_EQ(isbn.GetTopText(), "ISMN M-3064-0615-7") << "the type is read afresh on every call";
  CISSNEncoder issn;
  issn.Setup(1, "977003178700", kModule, 1.0, nullptr, 0, 0, 3.0, &none);
  EXPECT_EQ(issn.GetTopText(), "ISSN 0031-787X");
  EXPECT_EQ(issn.GetText(0, 1), "9770031787003");
}

TEST(EanUpcEncoders, BookNumberTextIsDrawn) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 1425, kHeight);
  Plain<CISSNEncoder>()("977031784700", &c.params)->Draw();
  const int top = kBottom + kHeight - 1;
  EXPECT_GT(c.CountDark(kLeft, top - 150, kLeft + 1425, top), 0) << "ISSN line above the bars";
}

TEST(EanUpcEncoders, AddOnReservesATextLineOnlyWhenTextIsShown) {
  for (int placement : {textPlacementBottom, textPlacementTop}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 400, kHeight);
    c.params.textPlacement = placement;
    CUPCExt5Encoder a, b;
    a.Setup(0, "52495", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params);
    b.Setup(0, "52495", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params);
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
  a.Setup(0, "12", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params);
  const int before = a.GetBarHeight();
  a.ReserveTextSpace();
  EXPECT_EQ(a.GetBarHeight(), before);
}

TEST(EanUpcEncoders, PairPlacementFixedAndStretched) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 1001, kHeight);  // right - left = 1000
  c.params.stretchToFit = 1;
  CEANUPCAddOnEncoder stretched;
  stretched.Setup(1, "40063813339312", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params, 0, 0, 3);
  EXPECT_EQ(stretched.GetMainParams().bounds.right - stretched.GetMainParams().bounds.left, 790);
  EXPECT_EQ(stretched.GetAddOnParams().bounds.right, c.params.bounds.right);
  EXPECT_EQ(stretched.GetAddOnParams().bounds.left,
            c.params.bounds.right - stretched.GetAddOnEncoder()->GetSymbolWidth());
  EXPECT_EQ(stretched.GetSymbolWidth(),
            stretched.GetMainEncoder()->GetSymbolWidth() + stretched.GetAddOnEncoder()->GetSymbolWidth());
  EXPECT_EQ(stretched.GetMainEncoder()->GetModuleWidth(), stretched.GetAddOnEncoder()->GetModuleWidth());

  c.params.stretchToFit = 0;
  CEANUPCAddOnEncoder fixed;
  fixed.Setup(1, "40063813339312", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params, 0, 0, 3);
  EXPECT_EQ(fixed.GetAddOnParams().bounds.left, kLeft + 95 * kModule + 8 * kModule);
  EXPECT_EQ(fixed.GetSymbolWidth(), (95 + 8 + 20) * kModule);
  EXPECT_EQ(fixed.GetAddOnParams().showCheckDigit, 0);
  EXPECT_EQ(fixed.GetAddOnParams().textStyle, textStyleStandard);
  EXPECT_EQ(fixed.GetMainParams().textBrush, nullptr);
}

TEST(EanUpcEncoders, PairAddOnTextModes) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 2000, kHeight);
  const int h = CEANUPCFamilyEncoder::MeasureFirstCharHeight(&c.params, "5");
  ASSERT_GT(h, 0);
  struct Case { int mode; int placement; int lower; int upper; };
  const zt::RectL& b = c.params.bounds;
  const Case cases[] = {
      {0, textPlacementBottom, b.top, b.bottom},     {1, textPlacementTop, b.top, b.bottom},
      {2, textPlacementTop, b.top, b.bottom - h},    {3, textPlacementTop, b.top + h, b.bottom},
      {4, textPlacementTop, b.top - h / 2, b.bottom}, {5, textPlacementBottom, b.top, b.bottom - h},
  };
  for (const auto& cs : cases) {
    CEANUPCAddOnEncoder e;
    e.Setup(1, "40063813339312", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params, 0, 0, cs.mode);
    EXPECT_EQ(e.GetAddOnParams().textPlacement, cs.placement) << cs.mode;
    EXPECT_EQ(e.GetAddOnParams().bounds.top, cs.lower) << cs.mode;
    EXPECT_EQ(e.GetAddOnParams().bounds.bottom, cs.upper) << cs.mode;
  }
}

TEST(EanUpcEncoders, PairSplitsTheDataAndAnswersForItsMain) {
  BarcodeDrawParams none;
  struct Case { int main; int addOn; int upceFormat; const char* data; const char* mainText; const char* addOnText; };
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
    e.Setup(1, cs.data, kModule, 1.0, nullptr, 0, 0, 3.0, &none, cs.main, cs.addOn, 3);
    EXPECT_EQ(e.GetMainEncoder()->GetText(0, 1), cs.mainText) << cs.data;
    EXPECT_EQ(e.GetAddOnEncoder()->GetText(0, 0), cs.addOnText) << cs.data;
    EXPECT_EQ(e.GetCheckDigitText(), std::string(1, cs.mainText[std::string(cs.mainText).size() - 1]));
    EXPECT_EQ(e.GetText(0, 1), e.GetCheckDigitText()) << "the pair's own text is the check digit alone";
    EXPECT_EQ(e.GetTopText(), "");
  }
}

TEST(EanUpcEncoders, PairWithoutPartsAnswersSafely) {
  CEANUPCAddOnEncoder dataOnly;
  dataOnly.SetData("40063813339312", 0, 0);
  std::string data = "40063813339312";
  EXPECT_EQ(dataOnly.ValidateData(data, 0), "40063813339312");
  EXPECT_EQ(dataOnly.GetSymbolWidth(), 0);
  EXPECT_EQ(dataOnly.GetCheckDigitText(), "") << "no main symbol, no check digit";
  dataOnly.Draw();

  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 2000, kHeight);
  CEANUPCAddOnEncoder unknown;
  unknown.Setup(1, "123", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params, 7, 0, 3);
  EXPECT_EQ(unknown.ValidateData(data, 0), "");
  EXPECT_EQ(unknown.GetSymbolWidth(), 0);
  EXPECT_EQ(unknown.CalcCheckDigit(), 0);
  unknown.Draw();
  EXPECT_EQ(c.CountDark(0, 0, 4999, 1999), 0);
}

TEST(EanUpcEncoders, NonDigitsThatReachTheDrawingDrawNothing) {
  BarcodeDrawParams none;
  CUPCExt2Encoder ext2;
  ext2.Setup(0, "1A", kModule, 1.0, nullptr, 0, 0, 3.0, &none);
  EXPECT_EQ(ext2.GetSymbolWidth(), 13 * kModule);
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 400, kHeight);
  CUPCExt2Encoder drawn;
  drawn.Setup(0, "!?", kModule, 1.0, nullptr, 0, 0, 3.0, &c.params);
  drawn.Draw();
  EXPECT_GT(c.CountDark(kLeft, 0, kLeft + 6 * kModule, 1999), 0) << "start pattern drawn";
}

}  // namespace
