/*
 * Draws QR Code and Micro QR Code symbols by calling the encoders directly, and reads them back
 * with a barcode reader. DrawOnBitmap does the shared work: it lets the caller's lambda set the
 * encoder up with draw parameters for a white bitmap, calls Draw and returns grey pixels. The
 * parameterized tests decode those pixels, compare the result with the data and check the size and
 * mask the encoder reports. The plain tests cover argument fallbacks, data that is too long and an
 * unmasked symbol.
 */
#include "barcode/matrix/qr_encoder.h"

#include <gtest/gtest.h>

#include "barcode/program_text_units.h"

#include "barcode/matrix/micro_qr_encoder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"

namespace {

constexpr int kModule = 10;     // twips
constexpr double kScale = 0.4;  // pixels per twip: 4 pixels a module
constexpr int kQuiet = 16;      // pixels

// Draws a set-up encoder with its own Draw on a white bitmap and returns the grey pixels.
template <class Encoder, class SetupFn>
zt::testing::GreyImage DrawOnBitmap(Encoder& encoder, SetupFn setup, bool withBackground = false) {
  // The largest QR Code, version 40, has 177 modules a side, so at 4 pixels a module it fits with
  // kQuiet on each side: 740 pixels in all.
  zt::Bitmap bitmap(177 * 4 + 2 * kQuiet, 177 * 4 + 2 * kQuiet);
  zt::Graphics g(bitmap);
  g.Clear(zt::Color(255, 255, 255));
  g.SetPageUnit(zt::Unit::Pixel);
  // The negative y scale turns y upward, as DrawModuleMatrix expects: the origin lands at pixel
  // (16, 724) and the symbol grows up and to the right from there.
  g.SetTransform(zt::Matrix(kScale, 0, 0, -kScale, kQuiet, bitmap.GetHeight() - kQuiet));
  zt::SolidBrush black(zt::Color(0, 0, 0)), white(zt::Color(255, 255, 255));
  BarcodeDrawParams params;
  params.graphics = &g;
  params.barBrush = &black;
  if (withBackground) params.backgroundBrush = &white;
  params.bounds = {0, 0, 2000, 2000};
  // The setup has to run before Draw, and Draw before this function returns, because the
  // parameters, brushes and graphics are locals here.
  setup(encoder, &params);
  encoder.Draw();
  zt::testing::GreyImage img;
  img.width = bitmap.GetWidth();
  img.height = bitmap.GetHeight();
  img.pixels.resize(static_cast<size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      zt::Color c = bitmap.GetPixel(x, y);
      // A fully transparent pixel counts as white; in a black and white drawing the green channel
      // alone gives the grey.
      img.at(x, y) = c.GetA() == 0 ? 255 : c.GetG();
    }
  return img;
}

// Version 0 leaves the choice to the encoder, and so does mask 8; for Micro QR Code, versions 41
// to 44 fix M1 to M4.
struct Case {
  std::string data;
  int version;
  char level;
  int mask;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.data.size() << " bytes, version " << c.version << ", level " << c.level << ", mask " << c.mask;
}

class QrEncoderDraw : public ::testing::TestWithParam<Case> {};

TEST_P(QrEncoderDraw, DrawnSymbolDecodes) {
  const Case& c = GetParam();
  CQRCodeEncoder e;
  auto img = DrawOnBitmap(e, [&](CQRCodeEncoder& enc, BarcodeDrawParams* p) {
    enc.Setup({.data = c.data,
               .moduleWidth = kModule,
               .barHeight = 500,
               .params = p,
               .units = zt::BarcodeDataOfText(c.data)},
              c.version, c.level, c.mask);
  });
  ASSERT_EQ(e.IsDataTooLong(), 0);
  auto d = zt::testing::Decode(img, "QRCode");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, c.data);  // Kanji mode carries Shift JIS, which the reader gives back as the letters
  if (c.version) {
    EXPECT_EQ(e.GetVersion(), c.version);
  }
  EXPECT_EQ(e.GetSymbolWidth(), (17 + 4 * e.GetVersion()) * kModule);
  // The bar height of 500 in the setup gives way to the symbol's side, since SetupSquare derives
  // the height from the module width.
  EXPECT_EQ(e.GetBarHeight(), e.GetSymbolWidth());
  if (c.mask <= 7) {
    EXPECT_EQ(e.GetMask(), c.mask);
  } else {
    EXPECT_LE(e.GetMask(), 7);
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (char level : {'L', 'M', 'Q', 'H'})
    for (int mask = 0; mask <= 8; ++mask) cases.push_back({"https://example.com/Zentagra?id=12345", 0, level, mask});
  // At version 1, level M, there is room for 128 bits. Byte mode alone would need 4 + 8 + 16 * 8 =
  // 140, so this text fits only when the digits get a numeric segment: 60 + 48 = 108 bits.
  for (int version : {1, 7, 10, 27, 40}) cases.push_back({"Fixed 0123456789", version, 'M', 8});
  cases.push_back({std::string(500, '8'), 0, 'Q', 8});
  cases.push_back({"ALPHA NUMERIC $%*+-./:", 0, 'H', 8});
  cases.push_back({"\xE6\xBC\xA2\xE5\xAD\x97 QR \xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89 42", 0, 'M', 8});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Symbols, QrEncoderDraw, ::testing::ValuesIn(Cases()));

TEST(QrEncoder, SetupArguments) {
  CQRCodeEncoder x;
  BarcodeDrawParams p;
  p.bounds = {0, 0, 100, 100};
  // Version 41 is 1, 'X' is L.
  x.Setup({.data = "123", .moduleWidth = kModule, .barHeight = 100, .params = &p}, 41, 'X', 8);
  EXPECT_EQ(x.GetVersion(), 1);
  EXPECT_EQ(x.GetSymbolWidth(), 210);
  EXPECT_EQ(x.GetBarHeight(), 210);
  EXPECT_EQ(x.GetText(1, 1), "");
  CQRCodeEncoder automatic;
  automatic.Setup({.data = std::string(100, 'a'), .moduleWidth = kModule, .barHeight = 100, .params = &p}, 0, 'L', 8);
  // Level L holds 78 bytes in version 4 and 106 in version 5, so 100 bytes need version 5.
  EXPECT_EQ(automatic.GetVersion(), 5);
}

TEST(QrEncoder, TooLongDataDrawsNothing) {
  // Two ways to overflow: 7090 digits are one more than version 40 holds at level L, and 100
  // digits exceed the 77 of version 2.
  for (int version : {0, 2}) {
    CQRCodeEncoder e;
    auto img = DrawOnBitmap(e, [&](CQRCodeEncoder& enc, BarcodeDrawParams* p) {
      enc.Setup({.data = std::string(version ? 100 : 7090, '1'), .moduleWidth = kModule, .barHeight = 500, .params = p},
                version, 'L', 8);
    });
    EXPECT_EQ(e.IsDataTooLong(), 1);
    EXPECT_EQ(e.GetSymbolWidth(), 0);
    for (uint8_t px : img.pixels) ASSERT_EQ(px, 255);
  }
}

TEST(QrEncoder, UnmaskedSymbolWithBackground) {
  CQRCodeEncoder e;
  auto img = DrawOnBitmap(
      e,
      [&](CQRCodeEncoder& enc, BarcodeDrawParams* p) {
        enc.Setup({.data = "12345", .moduleWidth = kModule, .barHeight = 500, .params = p}, 1, 'M', 9);
      },
      true);
  EXPECT_EQ(e.GetMask(), 9);
  // The top-left finder sits at the top of the symbol: 21 modules up from the origin.
  const int top = img.height - kQuiet - 21 * 4;
  EXPECT_EQ(img.at(kQuiet + 1, top + 1), 0);
  EXPECT_EQ(img.at(kQuiet + 5, top + 5), 255);
  EXPECT_FALSE(zt::testing::Decode(img, "QRCode").ok);  // no format information
}

class MicroQrEncoderDraw : public ::testing::TestWithParam<Case> {};

TEST_P(MicroQrEncoderDraw, DrawnSymbolDecodes) {
  const Case& c = GetParam();
  CMicroQREncoder e;
  auto img = DrawOnBitmap(e, [&](CMicroQREncoder& enc, BarcodeDrawParams* p) {
    enc.Setup({.data = c.data, .moduleWidth = kModule, .barHeight = 500, .params = p}, c.version, c.level, c.mask);
  });
  ASSERT_EQ(e.IsDataTooLong(), 0);
  auto d = zt::testing::Decode(img, "MicroQRCode");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.bytes, c.data);
  if (c.version >= 41) {
    EXPECT_EQ(e.GetMicroVersion(), c.version - 40);
  }
  EXPECT_EQ(e.GetSymbolWidth(), (9 + 2 * e.GetMicroVersion()) * kModule);
  EXPECT_LE(e.GetMask(), 3);
}

// Level Q exists only in M4, so "1234" with an automatic version has to grow to it. Version 7
// names no Micro QR Code version, so that case is not compared with a version number.
INSTANTIATE_TEST_SUITE_P(Symbols, MicroQrEncoderDraw,
                         ::testing::Values(Case{"12345", 41, 'L', 8}, Case{"ABC", 42, 'M', 0}, Case{"abc", 43, 'L', 1},
                                           Case{"Zentagra", 44, 'Q', 2}, Case{"1234", 0, 'Q', 3},
                                           Case{"ABC", 0, 'L', 8}, Case{"99", 7, 'M', 8}));

TEST(MicroQrEncoder, TooLongAndSizes) {
  CMicroQREncoder e;
  BarcodeDrawParams p;
  p.bounds = {0, 0, 100, 100};
  e.Setup({.data = std::string(36, '1'), .moduleWidth = kModule, .barHeight = 100, .params = &p}, 0, 'L', 8);
  EXPECT_EQ(e.IsDataTooLong(), 1);
  EXPECT_EQ(e.GetSymbolWidth(), 0);
  CMicroQREncoder m2;
  m2.Setup({.data = "ABC", .moduleWidth = kModule, .barHeight = 100, .params = &p}, 0, 'L', 8);
  EXPECT_EQ(m2.GetSymbolWidth(), 130);
  EXPECT_EQ(m2.GetBarHeight(), 130);
  CMicroQREncoder fixed;
  // M1 has no alphanumeric mode.
  fixed.Setup({.data = "ABC", .moduleWidth = kModule, .barHeight = 100, .params = &p}, 41, 'L', 8);
  EXPECT_EQ(fixed.IsDataTooLong(), 1);
}

}  // namespace
