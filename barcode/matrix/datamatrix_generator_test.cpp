// Data Matrix through the barcode generator: both factories, the too-long question and drawing.
#include <gtest/gtest.h>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/matrix/datamatrix_encoder.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"

using namespace zt;

namespace {

constexpr int32_t kModule = 20;          // twips
constexpr float kPixelsPerTwip = 0.15f;  // 3 pixels a module
// Four modules of margin, 80 twips or 12 pixels a side.
constexpr int32_t kQuietTwips = 4 * kModule;

// The bar height of 500 has no effect on the symbol, whose modules are square;
// MeasuresSquareModules relies on that.
CBarcodeGenerator MakeGenerator(const BarcodeData& data, int32_t shape, int32_t functionCode) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymDataMatrix);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(500);
  g.SetDataMatrixShape(shape);
  g.SetDataMatrixFunctionCode(functionCode);
  g.SetData(data);
  return g;
}
// Letters of ISO 8859-1 (FNC1 as the byte 208).
CBarcodeGenerator MakeGenerator(const std::string& latin1, int32_t shape, int32_t functionCode) {
  return MakeGenerator(zt::testing::ByteData(latin1), shape, functionCode);
}

// Asks for the symbol's size first, as the bitmap must exist before drawing. An 18 x 18 symbol is
// 360 twips wide, so the bitmap gets (360 + 160) * 0.15 = 78 pixels.
zt::testing::Decoded DrawAndRead(CBarcodeGenerator& generator) {
  int32_t width = 0, height = 0;
  generator.GetSymbolSize(width, height);
  const int pxWidth = static_cast<int>((width + 2 * kQuietTwips) * kPixelsPerTwip);
  const int pxHeight = static_cast<int>((height + 2 * kQuietTwips) * kPixelsPerTwip);
  Bitmap bitmap(pxWidth, pxHeight);
  {
    // The enclosing block ends the Graphics before the pixels are read back.
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetPageUnit(Unit::Pixel);
    graphics.SetTransform(Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, 0, pxHeight));
    BarcodeDrawParams params;
    params.graphics = &graphics;
    // The lower-left corner of the bounds places the symbol; y grows upwards under the transform
    // above, so kQuietTwips leaves the same margin below as at the left.
    params.bounds = RectL{kQuietTwips, kQuietTwips, kQuietTwips + width - 1, kQuietTwips + height - 1};
    generator.SetDrawParams(&params);
    generator.Draw("");
  }
  zt::testing::GreyImage image;
  image.width = pxWidth;
  image.height = pxHeight;
  image.pixels.resize(static_cast<size_t>(pxWidth) * static_cast<size_t>(pxHeight));
  for (int y = 0; y < pxHeight; ++y)
    for (int x = 0; x < pxWidth; ++x) image.at(x, y) = bitmap.GetPixel(x, y).GetR() < 128 ? 0 : 255;
  return zt::testing::Decode(image, "DataMatrix");
}

TEST(DataMatrixGenerator, LettersBeyondTheCodePageReadAsThemselves) {
  for (const char* utf8 : {"\u0141\u00F3d\u017A", "Rynek G\u0142\u00F3wny, Gda\u0144sk", "\u5DE5\u4F5C\u8868" "1"}) {
    CBarcodeGenerator g = MakeGenerator(BarcodeData::FromUtf8(utf8), 0, 0);
    const auto d = DrawAndRead(g);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.text, utf8);
  }
}

TEST(DataMatrixGenerator, DrawnThroughTheGeneratorAndRead) {
  struct Case {
    std::string data;
    int32_t shape;
    int32_t function;
    std::string read;
  };
  // A literal is split where a hex digit follows an escape, because \x takes in all the hex digits
  // after it: "\x1E05" would be one escape, not RS and "05". In the Macro 05 case the data holds
  // just "1P12345"; the reader supplies the header and the closing RS and EOT from the one macro
  // codeword.
  const Case cases[] = {
      {"Zentagra 2026", 0, 0, "Zentagra 2026"},
      {"LABEL-0042 LOT 7", 1, 0, "LABEL-0042 LOT 7"},
      {"1P12345", 0, 2, "[)>\x1E" "05\x1D" "1P12345\x1E\x04"},
      // FNC1 first: GS1 Data Matrix; between elements a reader gives GS.
      {"\xD0" "0104012345678901\xD0" "10AB", 0, 0, "0104012345678901\x1D" "10AB"},
      {"Stra\xDF" "e \xD0" "12", 1, 0, "Stra\xDF" "e \x1D" "12"},
      {"ABCDEFGH\xD0", 0, 0, "ABCDEFGH\x1D"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator g = MakeGenerator(c.data, c.shape, c.function);
    const auto d = DrawAndRead(g);
    EXPECT_TRUE(d.ok) << c.data << ": " << d.error;
    EXPECT_EQ(d.bytes, c.read);
  }
}

TEST(DataMatrixGenerator, FactoriesBuildTheDataMatrixEncoder) {
  CBarcodeGenerator g = MakeGenerator("ABC", 1, 1);
  g.CreateEncoder(kSymDataMatrix);
  // The cast gives null for an encoder of another type, so the assertion must come before the
  // first use.
  auto* render = dynamic_cast<CDataMatrixEncoder*>(g.GetEncoder());
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->GetShape(), 1);
  EXPECT_EQ(render->GetFunctionCode(), 1);
  // FNC1 and three letters are 4 codewords, which the smallest rectangle, 8 x 18, can hold.
  EXPECT_EQ(render->GetSymbolRows(), 8);
  EXPECT_EQ(render->GetSymbolWidth(), 18 * kModule);
  g.ReleaseEncoder();
  g.CreateDataEncoder(kSymDataMatrix);
  auto* dataOnly = dynamic_cast<CDataMatrixEncoder*>(g.GetEncoder());
  ASSERT_NE(dataOnly, nullptr);
  // The encoder built for drawing replaces its data with the codeword string during set-up; this
  // one must still hold the text as given.
  EXPECT_EQ(dataOnly->GetData(), "ABC");  // no encodation
  g.ReleaseEncoder();
}

TEST(DataMatrixGenerator, MeasuresSquareModules) {
  CBarcodeGenerator g = MakeGenerator("HELLO WORLD 12345", 0, 0);
  int32_t width = 0, height = 0;
  g.GetSymbolSize(width, height);
  EXPECT_EQ(width, 18 * kModule);
  EXPECT_EQ(height, 18 * kModule);
  EXPECT_EQ(g.GetModuleWidth(), kModule);
}

TEST(DataMatrixGenerator, TooLongForEachShape) {
  CBarcodeGenerator square = MakeGenerator(std::string(3116, '8'), 0, 0);
  EXPECT_EQ(square.IsDataTooLong(), 0);
  // Control bytes do not pair up as digits do, so 1559 of them overrun the 1558 codewords that
  // 3116 digits just fill. Setting new data on the same generator must also change its answer.
  square.SetData(std::string(1559, '\x01'));
  EXPECT_EQ(square.IsDataTooLong(), 1);
  CBarcodeGenerator rect = MakeGenerator(std::string(98, '8'), 1, 0);
  // The rectangle's limit is 49 codewords: 98 digits fill it, and the 99th needs a fiftieth.
  EXPECT_EQ(rect.IsDataTooLong(), 0);
  rect.SetData(std::string(99, '8'));
  EXPECT_EQ(rect.IsDataTooLong(), 1);
  EXPECT_EQ(rect.GetSymbolWidth(), 0);
}

// Data Matrix carries every letter and raw byte and FNC1; anything else, no data, or more than the symbol
// holds is refused by name.
TEST(DataMatrixGenerator, VerdictNamesWhatCannotBeCarried) {
  BarcodeData fnc2 = BarcodeData::FromUtf8("A");
  fnc2.push_back(BarcodeUnit::Function(FunctionChar::fnc2));
  BarcodeData byteBesideUtf8 = BarcodeData::FromUtf8("\u0141");
  byteBesideUtf8.push_back(BarcodeUnit::Byte(0xC8));
  const struct {
    BarcodeData data;
    std::string why;
  } cases[] = {
      {zt::testing::ByteData("\xD0" "01" "\xC8"), ""},
      {fnc2, "\"A[[FNC2]]\": FNC2 cannot be carried by a Data Matrix barcode"},
      {byteBesideUtf8,
       "\"\u0141[[200]]\": the byte [[200]] cannot be carried beside letters beyond ISO 8859-1, which a Data Matrix "
       "barcode carries as UTF-8"},
      {BarcodeData(), "there is no data for a Data Matrix barcode"},
      {BarcodeData::FromUtf8(std::string(99, '8')),
       "\"" + std::string(40, '8') + "\u2026\": the data needs more than the 49 data codewords the largest "
       "rectangular Data Matrix barcode (16 \u00D7 48) holds"},
      {BarcodeData::FromUtf8(std::string(96, '8') + "\u00E9"),
       "\"" + std::string(40, '8') + "\u2026\": 50 data codewords are more than the 49 the largest rectangular "
       "Data Matrix barcode (16 \u00D7 48) holds"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator g = MakeGenerator(c.data, 1, 0);
    EXPECT_EQ(g.CheckData().why, c.why) << c.data.Written();
    // A verdict is good exactly when it gives no reason.
    EXPECT_EQ(g.CheckData().ok, c.why.empty()) << c.data.Written();
  }
}

}  // namespace
