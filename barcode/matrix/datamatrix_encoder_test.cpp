/*
 * Draws Data Matrix symbols on a small bitmap and checks them by decoding the pixels, by sampling
 * single modules or by asking the encoder for its measurements. DrawSymbol sets up one encoder to
 * learn the symbol's size, makes a bitmap to match, then sets up a second encoder and draws with
 * it; that encoder and the bitmap come back together. Drawing and sampling share the constants for
 * module size, scale and margin, so a change to one of them moves both alike. Tests that need
 * measurements alone set up an encoder without a bitmap.
 */
#include "barcode/matrix/datamatrix_encoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "barcode/generator_testing.h"
#include "barcode/matrix/datamatrix_tables.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"

namespace {

constexpr int kModule = 10;             // twips
constexpr float kPixelsPerTwip = 0.4f;  // 4 pixels a module
constexpr int kQuiet = 4;               // modules of margin around the symbol

// Draws an encoder set up with the given data on a white bitmap, in twips with y up.
struct Drawn {
  std::unique_ptr<zt::Bitmap> bitmap;
  std::unique_ptr<CDataMatrixEncoder> encoder;
  // Samples the middle of a module. Column 0 gives (4 + 0.5) * 10 * 0.4 = pixel 18, within the
  // pixels 16 to 19 it covers; column -1 gives 14, in the margin. Rows can be counted from the top
  // because the margins above and below the symbol are equal.
  bool Dark(int moduleColumn, int moduleRowFromTop) const {
    const int px = static_cast<int>((kQuiet + moduleColumn + 0.5) * kModule * kPixelsPerTwip);
    const int py = static_cast<int>((kQuiet + moduleRowFromTop + 0.5) * kModule * kPixelsPerTwip);
    return (bitmap->GetPixel(px, py).argb & 0xFF) < 128;
  }
};

// The default bar height of 777 is no multiple of the module, so an encoder that took it over
// could not report rows * kModule.
Drawn DrawSymbol(const std::string& data, int shape, int functionCode = 0, double barHeight = 777,
                 const zt::Brush* light = nullptr) {
  Drawn d;
  d.encoder = std::make_unique<CDataMatrixEncoder>();
  // Measure first, to size the bitmap.
  CDataMatrixEncoder probe;
  probe.Setup({.data = data, .moduleWidth = kModule, .barHeight = barHeight, .units = zt::testing::ByteData(data)},
              shape, functionCode);
  // Data that is too long has no symbol size; a 10 x 10 space takes its place so that the caller
  // still gets a bitmap to examine.
  const int cols = probe.IsDataTooLong() ? 10 : probe.GetSymbolColumns();
  const int rows = probe.IsDataTooLong() ? 10 : probe.GetSymbolRows();
  // The margin counts twice: 10 columns give (10 + 8) * 10 * 0.4 = 72 pixels.
  const int widthPx = static_cast<int>((cols + 2 * kQuiet) * kModule * kPixelsPerTwip);
  const int heightPx = static_cast<int>((rows + 2 * kQuiet) * kModule * kPixelsPerTwip);
  d.bitmap = std::make_unique<zt::Bitmap>(widthPx, heightPx);
  zt::Graphics g(*d.bitmap);
  g.Clear(zt::Color(255, 255, 255));
  g.SetPageUnit(zt::Unit::Pixel);
  // The negative scale makes y grow upwards and the shift by heightPx puts y = 0 at the bottom
  // edge, so an origin of 40 twips lies 16 pixels above it.
  g.SetTransform(zt::Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, 0, heightPx));
  zt::SolidBrush black(zt::Color(0, 0, 0));
  BarcodeDrawParams params;
  params.graphics = &g;
  params.barBrush = &black;
  params.backgroundBrush = light;
  params.bounds = {kQuiet * kModule, kQuiet * kModule, (kQuiet + cols) * kModule - 1, (kQuiet + rows) * kModule - 1};
  d.encoder->Setup({.data = data,
                    .moduleWidth = kModule,
                    .barHeight = barHeight,
                    .originX = kQuiet * kModule,
                    .originY = kQuiet * kModule,
                    .params = &params,
                    .units = zt::testing::ByteData(data)},
                   shape, functionCode);
  d.encoder->Draw();
  return d;
}

// Judges a pixel by its blue byte: below 128 is dark. The decoder thus gets pure black and white
// even when the light modules are painted grey.
zt::testing::Decoded ReadBitmap(const zt::Bitmap& bitmap) {
  zt::testing::GreyImage img;
  img.width = bitmap.GetWidth();
  img.height = bitmap.GetHeight();
  img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.at(x, y) = (bitmap.GetPixel(x, y).argb & 0xFF) < 128 ? 0 : 255;
  return zt::testing::Decode(img, "DataMatrix");
}

TEST(CDataMatrixEncoder, ConstructedState) {
  CDataMatrixEncoder e;
  EXPECT_EQ(e.IsDataTooLong(), 0);
  EXPECT_EQ(e.GetText(1, 1), "");
  EXPECT_EQ(e.GetPatternWidth("bsbs"), 0);
}

TEST(CDataMatrixEncoder, DrawnSymbolsDecode) {
  struct Case {
    std::string data;
    int shape;
    int rows;
    int columns;
  };
  // The expected size follows from the codeword count. "Zentagra" takes 8, more than the 5 of 8 x
  // 18, hence 8 x 32; " 2026" adds a space and two digit pairs, and 11 codewords need 12 x 26.
  const Case cases[] = {
      {"000000", 0, 10, 10},
      {"A", 0, 10, 10},
      {"A", 1, 8, 18},
      {"Zentagra", 1, 8, 32},
      {"Zentagra 2026", 1, 12, 26},
      {"Zentagra rectangle 2026", 1, 12, 36},
      {"HELLO WORLD 12345", 0, 18, 18},
      {"the quick brown fox jumps over the lazy dog 0123456789", 0, 26, 26},
      {"A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P.Q.R.S.T", 1, 16, 36},
      {std::string(150, '7') + "ABC*DEF*GHI", 0, 36, 36},
      {std::string(60, '4') + "abcdefghijklmnop", 1, 16, 48},
  };
  for (const auto& c : cases) {
    Drawn d = DrawSymbol(c.data, c.shape);
    ASSERT_EQ(d.encoder->IsDataTooLong(), 0) << c.data;
    EXPECT_EQ(d.encoder->GetSymbolRows(), c.rows) << c.data;
    EXPECT_EQ(d.encoder->GetSymbolColumns(), c.columns) << c.data;
    EXPECT_EQ(d.encoder->GetSymbolWidth(), c.columns * kModule);
    // Square modules whatever bar height was asked for.
    EXPECT_EQ(d.encoder->GetBarHeight(), c.rows * kModule);
    const auto read = ReadBitmap(*d.bitmap);
    EXPECT_TRUE(read.ok) << c.data << ": " << read.error;
    EXPECT_EQ(read.bytes, c.data);
  }
}

TEST(CDataMatrixEncoder, OriginIsTheLowerLeftCornerAndRegionsHaveTheirBorders) {
  // 32x32: four 16x16 blocks; the lower-left module is the corner of the solid finder.
  Drawn d = DrawSymbol(std::string(120, '7'), 0);
  // 120 digits pack two to a codeword, and 60 codewords call for 32 x 32.
  ASSERT_EQ(d.encoder->GetSymbolRows(), 32);
  for (int i = 0; i < 32; ++i) {
    EXPECT_TRUE(d.Dark(0, i));             // finder: left edge
    EXPECT_TRUE(d.Dark(16, i));            // left edge of the second block column
    EXPECT_TRUE(d.Dark(i, 31));            // finder: bottom edge
    EXPECT_TRUE(d.Dark(i, 15));            // bottom edge of the first block row
    // Blocks are 16 modules wide, an even number, so one parity rule holds across the whole edge:
    // column 16 starts a block and is dark just as column 0 is.
    EXPECT_EQ(d.Dark(i, 0), i % 2 == 0);   // clock track along the top
    EXPECT_EQ(d.Dark(31, i), i % 2 == 1);  // clock track down the right
    EXPECT_EQ(d.Dark(15, i), i % 2 == 1);  // right edge of the first block column
  }
  // One step outside the symbol, left and below, must be bare margin.
  EXPECT_FALSE(d.Dark(-1, 31));
  EXPECT_FALSE(d.Dark(0, 32));
  // 16x48: two 16x24 blocks side by side.
  Drawn r = DrawSymbol(std::string(60, '4') + "abcdefghijklmnop", 1);
  ASSERT_EQ(r.encoder->GetSymbolColumns(), 48);
  // A block is 24 columns wide here, so column 23 is the first block's clock track and column 24
  // the second block's solid edge.
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(r.Dark(24, i));
    EXPECT_EQ(r.Dark(23, i), i % 2 == 1);
  }
}

TEST(CDataMatrixEncoder, LightBrushPaintsLightModules) {
  // 200 differs from the white bitmap yet lies above the cut of 128, so the symbol must still
  // decode.
  zt::SolidBrush grey(zt::Color(200, 200, 200));
  Drawn d = DrawSymbol("A", 0, 0, 777, &grey);
  // The top clock track's second module is light: painted grey, not left white.
  const int px = static_cast<int>((kQuiet + 1 + 0.5) * kModule * kPixelsPerTwip);
  const int py = static_cast<int>((kQuiet + 0.5) * kModule * kPixelsPerTwip);
  EXPECT_EQ(d.bitmap->GetPixel(px, py).argb & 0xFFFFFF, 0xC8C8C8u);
  EXPECT_TRUE(ReadBitmap(*d.bitmap).ok);
}

TEST(CDataMatrixEncoder, FunctionCodewordsThroughSetup) {
  Drawn d = DrawSymbol("0101234567890128", 0, 1);
  const auto read = ReadBitmap(*d.bitmap);
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.symbologyId, "]d2");
  EXPECT_EQ(d.encoder->GetFunctionCode(), 1);
  // The base's data text holds the final codeword string.
  EXPECT_EQ(static_cast<unsigned char>(d.encoder->GetData()[0]), 232);
  // FNC1 and eight digit pairs make 9 codewords, padded to the 12 that a 16 x 16 symbol holds; 12
  // of error correction follow.
  EXPECT_EQ(d.encoder->GetData().size(), 12u + 12u);
}

TEST(CDataMatrixEncoder, TooLongDataSetsTheFlagAndDrawsNothing) {
  for (int shape : {0, 1}) {
    // Each length is one digit past the limit: 3117 digits need 1559 codewords where 1558 fit, and
    // 99 need 50 where 49 fit.
    const std::string data = shape == 0 ? std::string(3117, '1') : std::string(99, '1');
    Drawn d = DrawSymbol(data, shape);
    EXPECT_EQ(d.encoder->IsDataTooLong(), 1) << shape;
    EXPECT_EQ(d.encoder->GetSymbolWidth(), 0);
    EXPECT_EQ(d.encoder->GetModuleWidth(), 0);  // the common set-up did not run
    for (int y = 0; y < d.bitmap->GetHeight(); ++y)
      for (int x = 0; x < d.bitmap->GetWidth(); ++x) ASSERT_EQ(d.bitmap->GetPixel(x, y).argb, 0xFFFFFFFFu);
  }
  CDataMatrixEncoder fits;
  fits.Setup({.data = std::string(3116, '1'), .moduleWidth = kModule, .ratio = 1}, 0, 0);
  EXPECT_EQ(fits.IsDataTooLong(), 0);
  EXPECT_EQ(fits.GetSymbolWidth(), 144 * kModule);
}

TEST(CDataMatrixEncoder, AutoSizeFitsTheRectangle) {
  CDataMatrixEncoder e;
  BarcodeDrawParams params;
  params.stretchToFit = 1;
  // The space is 1000 wide and 5000 high, so the width decides the module size; the module width
  // of 15 and bar height of 40 passed below both give way to it.
  params.bounds = {100, 200, 100 + 1000, 200 + 5000};
  e.Setup({.data = "A", .moduleWidth = 15, .barHeight = 40, .params = &params}, 0, 0);
  EXPECT_EQ(e.GetModuleWidth(), 100);  // 10 modules across 1000 twips
  EXPECT_EQ(e.GetSymbolWidth(), 1000);
  EXPECT_EQ(e.GetBarHeight(), 1000);
  EXPECT_EQ(e.GetOriginX(), 100);
  EXPECT_EQ(e.GetOriginY(), 200);
}

// Bytes beyond ASCII are drawn and read back.
TEST(CDataMatrixEncoder, UpperBytesAreDrawnAndReadBack) {
  const std::string accented = "K\xF6ln \x80";
  Drawn d = DrawSymbol(accented, 0);
  const auto read = ReadBitmap(*d.bitmap);
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.bytes, accented);
}

}  // namespace
