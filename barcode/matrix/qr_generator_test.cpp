// QR Code and Micro QR Code drawn through the barcode generator, as a label draws them, and read back.
#include <gtest/gtest.h>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/symbology_table.h"
#include "platform/core/shift_jis.h"
#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace {

using namespace zt;

constexpr int32_t kModule = 20;           // twips
constexpr float kPixelsPerTwip = 0.2f;    // 4 pixels a module
constexpr int32_t kQuietTwips = 6 * kModule;

struct Drawn {
  zt::testing::GreyImage image;
  int32_t width = 0;
};

// Draws the generator's symbol into a white image in twips with y up, the origin at the lower-left corner.
Drawn DrawToImage(CBarcodeGenerator& generator, bool background = false) {
  Drawn out;
  out.width = generator.GetSymbolWidth();
  // A version 1 symbol is 420 twips wide, so the side is (420 + 240) * 0.2 = 132 pixels. Data that
  // is too long has width 0; one module is then taken as the width, which still gives an image of
  // 52 pixels to check for stray ink.
  const int side = static_cast<int>((std::max(out.width, kModule) + 2 * kQuietTwips) * kPixelsPerTwip);
  Bitmap bitmap(side, side);
  {
    // Graphics, brushes and parameters live only in this block: Draw has to happen inside it, and
    // the drawing has ended before the bitmap is read.
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetPageUnit(Unit::Pixel);
    graphics.SetTransform(Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, kQuietTwips * kPixelsPerTwip,
                                 side - kQuietTwips * kPixelsPerTwip));
    SolidBrush black(Color::Black()), white(Color::White());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    if (background) params.backgroundBrush = &white;
    params.bounds = RectL{0, 0, out.width - 1, out.width - 1};
    generator.SetDrawParams(&params);
    generator.Draw("");
  }
  out.image = zt::testing::ToGrey(bitmap);
  return out;
}

// Version 0 and mask 8 leave the choice to the encoder. The bar height of 1000 does not show in
// the symbol, whose height follows its module width; SymbolSizeAndPlacement checks that.
CBarcodeGenerator MakeGenerator(int32_t symbology, const zt::BarcodeData& data, int32_t version, char level,
                                int32_t mask) {
  CBarcodeGenerator g;
  g.SetSymbology(symbology);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(1000);
  g.SetQRVersion(version);
  g.SetQRErrorLevel(level);
  g.SetQRMask(mask);
  g.SetData(data);
  return g;
}
// Letters of ISO 8859-1, one a byte.
CBarcodeGenerator MakeGenerator(int32_t symbology, const std::string& latin1, int32_t version, char level,
                                int32_t mask) {
  return MakeGenerator(symbology, zt::testing::ByteData(latin1), version, level, mask);
}

struct Case {
  std::string data;  // the bytes a reader gives: ISO 8859-1, or Shift JIS for Kanji mode
  int32_t version;
  char level;
  int32_t mask;
  int32_t expectedSide;  // modules per side, 0 to skip the check
  std::string letters = {};  // the data's letters (UTF-8) where they are not its bytes
};

// A case without letters passes its bytes as they are; one with letters passes those, and its data
// is then only what the reader should return.
zt::BarcodeData UnitsOf(const Case& c) {
  return c.letters.empty() ? zt::testing::ByteData(c.data) : zt::BarcodeData::FromUtf8(c.letters);
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.data.size() << " bytes, version " << c.version << ", level " << c.level << ", mask " << c.mask;
}

class QrThroughGenerator : public ::testing::TestWithParam<Case> {};

// Takes one case from data to pixels and back: the generator must accept the data before it is
// drawn, and the decoded bytes must equal it. Bytes are compared, not text, because a Kanji case
// expects Shift JIS.
TEST_P(QrThroughGenerator, Decodes) {
  const Case& c = GetParam();
  CBarcodeGenerator g = MakeGenerator(kSymQRCode, UnitsOf(c), c.version, c.level, c.mask);
  ASSERT_TRUE(g.CheckData().ok) << g.CheckData().why;
  EXPECT_EQ(g.IsDataTooLong(), 0);
  Drawn d = DrawToImage(g);
  if (c.expectedSide) {
    EXPECT_EQ(d.width, c.expectedSide * kModule);
  }
  auto r = zt::testing::Decode(d.image, "QRCode");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.bytes, c.data);
}

std::vector<Case> QrCases() {
  std::vector<Case> cases;
  const std::string url = "https://zentagra.example/label?id=0042";
  for (char level : {'L', 'M', 'Q', 'H'})
    for (int32_t mask = 0; mask <= 8; ++mask) cases.push_back({url, 0, level, mask, 0});
  // The side is 17 + 4 * version, from 21 modules at version 1 to 177 at version 40. Pairs such as
  // 9 and 10 or 26 and 27 lie on either side of the steps where the character count field gets
  // wider.
  for (int32_t version : {1, 3, 7, 9, 10, 15, 26, 27, 33, 40})
    for (char level : {'L', 'H'}) cases.push_back({"0123456789", version, level, 8, 17 + 4 * version});
  cases.push_back({"01234567", 0, 'M', 8, 21});
  cases.push_back({std::string(300, '7'), 0, 'M', 8, 0});
  cases.push_back({"THE QUICK BROWN FOX 1234 $%*+-./:", 0, 'Q', 8, 0});
  // A control character, DEL and bytes above 0x7F have no place in the numeric or alphanumeric
  // modes. The brace after \xDF is no hex digit, so the escape ends there.
  cases.push_back({"bytes \x01\x7F\xA0\xDF{}", 0, 'L', 8, 0});
  cases.push_back({std::string(2000, 'b'), 0, 'L', 8, 0});  // version 34, counts of versions 27-40
  // Letters of Shift JIS's Kanji set go in Kanji mode: a reader gives their Shift JIS bytes.
  const std::string kanji = "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
  cases.push_back({Utf8ToShiftJis(kanji).value(), 0, 'H', 8, 0, kanji});
  const std::string lot = "Lot 7 \xE7\x82\xB9\xE8\x8C\x97 2026-12-13 abc";
  cases.push_back({Utf8ToShiftJis(lot).value(), 0, 'M', 8, 0, lot});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Symbols, QrThroughGenerator, ::testing::ValuesIn(QrCases()));

// Letters beyond Windows-1252 (held in the program's text as escapes) reach the reader as themselves.
TEST(QrLettersBeyondTheCodePage, ReadAsTheRealLetters) {
  // The last string joins Kanji, an accented letter, the euro sign and an emoji outside the basic
  // plane, which Shift JIS cannot all hold.
  for (const char* utf8 : {"\u0141\u00F3d\u017A", "Rynek G\u0142\u00F3wny 1, Gda\u0144sk",
                           "\u5DE5\u4F5C\u8868" "1 \u00E9\u20AC \U0001F600"}) {
    CBarcodeGenerator g = MakeGenerator(kSymQRCode, zt::BarcodeData::FromUtf8(utf8), 0, 'M', 8);
    EXPECT_EQ(g.IsDataTooLong(), 0);
    auto r = zt::testing::Decode(DrawToImage(g).image, "QRCode");
    ASSERT_TRUE(r.ok) << r.error;
    // The letters are what must survive, whatever encoding carried them.
    EXPECT_EQ(r.text, utf8);
  }
}

class MicroQrThroughGenerator : public ::testing::TestWithParam<Case> {};

TEST_P(MicroQrThroughGenerator, Decodes) {
  const Case& c = GetParam();
  CBarcodeGenerator g = MakeGenerator(kSymMicroQR, UnitsOf(c), c.version, c.level, c.mask);
  EXPECT_EQ(g.IsDataTooLong(), 0);
  Drawn d = DrawToImage(g, true);
  if (c.expectedSide) {
    EXPECT_EQ(d.width, c.expectedSide * kModule);
  }
  auto r = zt::testing::Decode(d.image, "MicroQRCode");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.bytes, c.data);
}

// Sides 11, 13, 15 and 17 are M1 to M4, so an automatic version is checked through its size. Ten
// digits at level M pass the 8 of M2 and need M3, 15 modules, whether the mask is chosen or fixed;
// 35 digits at level L are the most M4 holds.
INSTANTIATE_TEST_SUITE_P(
    Symbols, MicroQrThroughGenerator,
    ::testing::Values(Case{"12345", 0, 'L', 8, 11}, Case{"123", 0, 'M', 8, 11}, Case{"ABC", 0, 'M', 8, 13},
                      Case{"abc", 0, 'L', 8, 15}, Case{"1234", 0, 'Q', 8, 17}, Case{"12345", 41, 'L', 0, 11},
                      Case{"AB12", 42, 'L', 1, 13}, Case{"A-1", 42, 'M', 2, 13}, Case{"Micro", 43, 'L', 3, 15},
                      Case{"Label", 43, 'M', 8, 15}, Case{"zentagra", 44, 'L', 8, 17},
                      Case{"ZENTAGRA", 44, 'M', 1, 17}, Case{"0123456789", 44, 'Q', 2, 17},
                      Case{std::string(35, '3'), 0, 'L', 8, 17}, Case{"0123456789", 0, 'M', 8, 15},
                      Case{"0123456789", 0, 'M', 0, 15}));

TEST(QrGenerator, TooLongDataIsReportedAndNotDrawn) {
  CBarcodeGenerator g = MakeGenerator(kSymQRCode, std::string(2000, 'x'), 10, 'M', 8);  // fixed version too small
  EXPECT_EQ(g.IsDataTooLong(), 1);
  EXPECT_EQ(g.GetSymbolWidth(), 0);
  // Even version 40 holds only 1273 bytes at level H, so no automatic version fits 3000.
  CBarcodeGenerator automatic = MakeGenerator(kSymQRCode, std::string(3000, 'x'), 0, 'H', 8);
  EXPECT_EQ(automatic.IsDataTooLong(), 1);
  Drawn d = DrawToImage(automatic);
  for (uint8_t px : d.image.pixels) ASSERT_EQ(px, 255);
  CBarcodeGenerator micro = MakeGenerator(kSymMicroQR, std::string(36, '1'), 0, 'L', 8);
  EXPECT_EQ(micro.IsDataTooLong(), 1);
  EXPECT_EQ(micro.GetSymbolWidth(), 0);
}

TEST(QrGenerator, SymbolSizeAndPlacement) {
  CBarcodeGenerator g = MakeGenerator(kSymQRCode, "12345", 1, 'L', 8);
  int32_t w = 0, h = 0;
  g.GetSymbolSize(w, h);
  EXPECT_EQ(w, 21 * kModule);
  EXPECT_EQ(h, 21 * kModule);
  // The symbol's lower-left corner is the origin; its finder patterns are at the top.
  Drawn d = DrawToImage(g, true);
  const int quietPx = static_cast<int>(kQuietTwips * kPixelsPerTwip);
  const int sidePx = 21 * 4;
  // The three corners show up a flipped drawing, as the fourth has no finder. Pixel 84 - 2 = 82 of
  // the symbol lies in module 20, the last one.
  EXPECT_EQ(d.image.at(quietPx + 1, quietPx + 1), 0);           // top-left finder corner
  EXPECT_EQ(d.image.at(quietPx + sidePx - 2, quietPx + 1), 0);  // top-right finder corner
  EXPECT_EQ(d.image.at(quietPx + 1, quietPx + sidePx - 2), 0);  // bottom-left finder corner
  EXPECT_EQ(d.image.at(quietPx + 5, quietPx + 5), 255);         // inside the finder's light ring
  EXPECT_EQ(d.image.at(quietPx - 2, quietPx + 1), 255);         // nothing left of the symbol
}

TEST(QrGenerator, FitsTheObjectWithSquareModules) {
  for (int32_t symbology : {kSymQRCode, kSymMicroQR}) {
    CBarcodeGenerator g = MakeGenerator(symbology, "123", 0, 'L', 8);
    BarcodeDrawParams params;
    params.stretchToFit = 1;
    // The object is 777 twips wide and 999 high, so the width decides. QR Code gets 777 / 21 = 37
    // twips a module and fills it; Micro QR Code gets 777 / 11 = 70, rounded down to whole twips,
    // and is 770 wide.
    params.bounds = RectL{100, 200, 100 + 21 * 37, 200 + 999};
    g.SetDrawParams(&params);
    int32_t w = 0, h = 0;
    g.GetSymbolSize(w, h);
    const int32_t side = symbology == kSymQRCode ? 21 : 11;
    EXPECT_EQ(w, side * (21 * 37 * 100 / (side * 100)));
    EXPECT_EQ(h, w);
  }
}

}  // namespace
