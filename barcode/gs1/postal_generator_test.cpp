// The postal symbologies through the generator, as a label object uses them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/gs1/auspost.h"
#include "barcode/gs1/postal_test_support.h"
#include "barcode/gs1/postnet.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/gs1/royal_mail.h"
#include "barcode/gs1/usps_onecode.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

using namespace zt;

namespace {

struct PostalSize {
  int32_t id;
  std::string data;
  int32_t width;
  int32_t barHeight;
};

const PostalSize kSizes[] = {{kSymPostnet, "12345", 2016, 180},
                             {kSymAusPost, "1139987520", 2296, 255},
                             {kSymRoyalMail, "SN34RD1A", 2359, 309},
                             {kSymUSPSOneCode, "01234567094987654321", 4060, 255}};

TEST(PostalGenerator, BothFactoriesBuildThePostalEncoders) {
  CBarcodeGenerator g;
  g.CreateEncoder(kSymPostnet);
  EXPECT_NE(dynamic_cast<CPostnetEncoder*>(g.GetEncoder()), nullptr);
  g.CreateDataEncoder(kSymAusPost);
  EXPECT_NE(dynamic_cast<CAusPostEncoder*>(g.GetEncoder()), nullptr);
  g.CreateEncoder(kSymRoyalMail);
  EXPECT_NE(dynamic_cast<CRoyalMailEncoder*>(g.GetEncoder()), nullptr);
  g.CreateDataEncoder(kSymUSPSOneCode);
  EXPECT_NE(dynamic_cast<CUSPSOneCodeEncoder*>(g.GetEncoder()), nullptr);
  g.ReleaseEncoder();
}

// The postal sizes are fixed whatever module width and bar height the object asks for.
TEST(PostalGenerator, FixedSizes) {
  for (const PostalSize& s : kSizes) {
    CBarcodeGenerator g;
    g.SetSymbology(s.id);
    g.SetModuleWidth(45.0);
    g.SetBarHeight(1000.0);
    g.SetData(s.data);
    EXPECT_EQ(g.GetModuleWidth(), 28) << s.id;
    EXPECT_EQ(g.GetSymbolWidth(), s.width) << s.id;
    int32_t w = 0, h = 0;
    g.GetSymbolSize(w, h);
    EXPECT_EQ(w, s.width) << s.id;
    EXPECT_EQ(h, s.barHeight) << s.id;
  }
}

// The generator's symbol size with a record of the given graphics, font and show-text flag, in an object
// 5001 by 2000 twips.
void MeasureWithText(int32_t id, const std::string& data, Graphics& graphics, const Font& font, int32_t showText,
                     int32_t& w, int32_t& h) {
  CBarcodeGenerator g;
  g.SetSymbology(id);
  g.SetData(data);
  BarcodeDrawParams params;
  params.graphics = &graphics;
  params.font = &font;
  params.showText = showText;
  params.bounds = RectL{0, 0, 5000, 1999};
  g.SetDrawParams(&params);
  g.GetSymbolSize(w, h);
}

// With the show-text flag the measured height adds the height of "A" in the human-readable font, for the
// postal symbologies only.
TEST(PostalGenerator, SymbolSizeIncludesTheTextLine) {
  Bitmap bitmap(10, 10);
  Graphics graphics(bitmap);
  graphics.SetPageUnit(Unit::Pixel);
  Font font("DejaVu Sans", 240.0f, FontStyleRegular, Unit::World);
  const int32_t textHeight =
      static_cast<int32_t>(graphics.MeasureString("A", font, RectF{-500000, -500000, 500000, 500000}).Height);
  ASSERT_GT(textHeight, 100);
  for (int32_t showText : {0, 1}) {
    for (const PostalSize& s : kSizes) {
      int32_t w = 0, h = 0;
      MeasureWithText(s.id, s.data, graphics, font, showText, w, h);
      EXPECT_EQ(w, s.width) << s.id;
      EXPECT_EQ(h, s.barHeight + (showText ? textHeight : 0)) << s.id << " " << showText;
    }
    int32_t w = 0, h = 0;
    MeasureWithText(kSymCode128B, "ABC", graphics, font, showText, w, h);
    EXPECT_EQ(h, 1999 - (showText ? textHeight : 0)) << showText;  // its bars make room for the text instead
  }
}

TEST(PostalGenerator, TextsAndCheckDigits) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymRoyalMail);
  g.SetData("SN34RD1A");
  EXPECT_EQ(g.GetCheckDigitText(), "K");
  BarcodeDrawParams params;
  g.SetDrawParams(&params);
  EXPECT_EQ(g.GetText(), "SN34RD1AK");

  g.SetSymbology(kSymPostnet);
  g.SetData("12345");
  EXPECT_EQ(g.GetCheckDigitText(), "5");
  params.showCheckDigit = 1;
  g.SetDrawParams(&params);
  EXPECT_EQ(g.GetText(), "123455");

  g.SetSymbology(kSymUSPSOneCode);
  g.SetData(std::string(31, '0'));
  EXPECT_EQ(g.GetCheckDigitText(), "");

  // The data-only factory hands the Australia Post format to the encoder.
  g.SetDrawParams(nullptr);
  g.SetSymbology(kSymAusPost);
  g.SetData("5912345678ABC");
  EXPECT_FALSE(g.CheckData().ok);
  g.SetAusPostFormat(1);
  EXPECT_TRUE(g.CheckData().ok);
}

// A label draws the postal symbol at its origin; the drawn bars are the encoder's.
TEST(PostalGenerator, DrawsTheBars) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymAusPost);
  g.SetData("1139987520");
  CAusPostEncoder reference;
  reference.Setup({.checkDigit = 1, .data = "1139987520", .moduleWidth = 10.0, .barHeight = 10.0});
  auto image = zt::testing::DrawBarsToImage(
      reference,
      [&](BarcodeDrawParams* p) {
        reference.Setup({.checkDigit = 1, .data = "1139987520", .moduleWidth = 10.0, .barHeight = 10.0, .params = p});
      },
      2300, 255, false);
  Bitmap bitmap(2300, 255);
  {
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetPageUnit(Unit::Pixel);
    graphics.SetTransform(Matrix(1, 0, 0, -1, 0, 255));
    SolidBrush black(Color::Black());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.bounds = RectL{0, 0, 2299, 254};
    g.SetDrawParams(&params);
    g.Draw("");
  }
  auto drawn = zt::testing::ToGrey(bitmap);
  const char letters[4] = {'0', '1', '2', '3'};
  EXPECT_EQ(zt::testing::ReadFourStateBars(drawn, 37, 255, letters), "1301011030302221120200330212131030213");
  EXPECT_EQ(drawn.pixels, image.pixels);
}

}  // namespace

namespace {

// Random data draws without harm; the symbol is the carried data's, or nothing when the data is refused.
TEST(PostalGenerator, RandomDataDrawsItsVerdict) {
  std::mt19937 random(15);
  Bitmap bitmap(64, 64);
  Graphics graphics(bitmap);
  SolidBrush black(Color::Black());
  int carried = 0;
  for (int round = 0; round < 400; ++round) {
    std::string data(random() % 40, '\0');
    for (char& c : data) c = static_cast<char>(random() % 4 == 0 ? '0' + random() % 10 : random() % 256);
    // Every other round the digits alone, so that some data of each length is carried.
    if (round % 2) data = two_of_five::DigitsOnly(data);
    for (int32_t id : {kSymPostnet, kSymAusPost, kSymRoyalMail, kSymUSPSOneCode}) {
      CBarcodeGenerator g;
      g.SetSymbology(id);
      g.SetAusPostFormat(round % 3);
      BarcodeDrawParams params;
      params.graphics = &graphics;
      params.barBrush = &black;
      params.bounds = RectL{0, 0, 63, 63};
      g.SetDrawParams(&params);
      g.SetData(data);
      g.Draw("");
      int32_t w = 0, h = 0;
      g.GetSymbolSize(w, h);
      const DataVerdict verdict = g.CheckData();
      const int32_t width = g.GetSymbolWidth();
      if (!verdict.ok) {
        EXPECT_LE(width, 0) << id << " " << verdict.why;
        continue;
      }
      ++carried;
      const auto n = static_cast<int32_t>(verdict.carried.size());
      switch (id) {
        case kSymPostnet:
          EXPECT_EQ(width, 63 * (2 + 5 * n));
          break;
        case kSymRoyalMail:
          EXPECT_EQ(width, 63 * (4 * n + 2) - 35) << verdict.carried;  // start, characters, stop
          break;
        case kSymAusPost:
          EXPECT_EQ(width, (round % 3 == 0 ? 2296 : round % 3 == 1 ? 3241 : 4186)) << verdict.carried;
          break;
        default:
          EXPECT_TRUE(imb::IsEncodable(verdict.carried)) << verdict.carried;
          EXPECT_EQ(width, 4060);
      }
    }
  }
  EXPECT_GT(carried, 0);
}

}  // namespace
