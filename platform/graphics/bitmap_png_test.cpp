// PNG files as printing and export write them: what is written reads back pixel for pixel, in the smallest form
// that holds its colours: one bit a pixel for two colours, grey or a palette of 2, 4 or 8 bits for a few,
// truecolour and alpha only where the picture needs them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/graphics/bitmap.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Bit depth and colour type from the header of a PNG file.
std::pair<int, int> DepthAndColourType(const std::vector<uint8_t>& png) {
  if (png.size() < 26) return {-1, -1};
  return {png[24], png[25]};
}

using testing::ReadFile;

void ExpectSamePixels(const Bitmap& a, const Bitmap& b) {
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  int differing = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) ++differing;
  EXPECT_EQ(differing, 0);
}

// Stripes and a checker of two colours, on a width that does not fill its last byte.
Bitmap TwoColours(Color dark, Color light, int w = 37, int h = 11) {
  Bitmap b(w, h, 203, 203);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, (x / 3 + (y > 5 ? x : 0)) % 2 ? dark : light);
  return b;
}

// Pixel i of the picture takes colour(i % count): every one of the count colours shows.
Bitmap Cycling(int count, Color (*colour)(int), int w = 41, int h = 23) {
  Bitmap b(w, h, 96, 96);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, colour((y * w + x) % count));
  return b;
}

TEST(BitmapPng, WrittenFilesReadBackPixelForPixel) {
  struct Case {
    const char* name;
    Bitmap bitmap;
    int depth;
    int colourType;  // 0 grey, 2 colour, 3 palette, 4 grey with alpha, 6 colour with alpha
  };
  Bitmap many(29, 13, 96, 96);
  for (int y = 0; y < many.GetHeight(); ++y)
    for (int x = 0; x < many.GetWidth(); ++x)
      many.SetPixel(x, y, (x + y) % 7 == 0 ? Color(0u) : Color(uint8_t(x * 8), uint8_t(y * 19), uint8_t(255 - x * 3)));
  Bitmap single(9, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) single.SetPixel(x, y, Color::White());
  // Repeated rows of one colour before the second colour shows, and a third colour in the very last pixel.
  Bitmap lateSecond(21, 9, 203, 203);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 21; ++x) lateSecond.SetPixel(x, y, y > 6 && x % 4 == 1 ? Color::Black() : Color::White());
  Bitmap lateThird = TwoColours(Color::Black(), Color::White());
  lateThird.SetPixel(36, 10, Color(200, 0, 0));
  Case cases[] = {
      {"black on white", TwoColours(Color::Black(), Color::White()), 1, 0},
      {"white first", TwoColours(Color::White(), Color::Black()), 1, 0},
      {"blue on transparent", TwoColours(Color(20, 40, 160), Color(0u)), 1, 3},
      {"red on yellow", TwoColours(Color(200, 0, 0), Color(250, 240, 10)), 1, 3},
      {"one colour", std::move(single), 1, 0},
      {"second colour in a late row", std::move(lateSecond), 1, 0},
      {"third colour in the last pixel", std::move(lateThird), 2, 3},
      {"many colours", std::move(many), 8, 6},
      {"four greys of the 2-bit scale", Cycling(4, [](int i) { return Color(85 * i, 85 * i, 85 * i); }), 2, 0},
      {"three greys off the scale", Cycling(3, [](int i) { return Color(100 * i, 100 * i, 100 * i); }), 2, 3},
      {"sixteen greys of the 4-bit scale", Cycling(16, [](int i) { return Color(17 * i, 17 * i, 17 * i); }), 4, 0},
      {"all 256 greys", Cycling(256, [](int i) { return Color(i, i, i); }), 8, 0},
      {"scattered greys, more than one deflate block of them",
       Cycling(1 << 30,
               [](int i) {
                 uint32_t h = uint32_t(i) * 0x9E3779B1u;
                 h = (h ^ (h >> 15)) * 0x85EBCA77u;
                 const uint8_t level = uint8_t((h ^ (h >> 13)) >> 24);
                 return Color(level, level, level);
               },
               600, 300),
       8, 0},
      {"five colours", Cycling(5, [](int i) { return Color(40 * i, 255 - 30 * i, 7 * i); }), 4, 3},
      {"256 colours", Cycling(256, [](int i) { return Color(i, 255 - i, i / 2); }), 8, 3},
      {"257 colours", Cycling(257, [](int i) { return Color(i % 256, i / 2, 9); }), 8, 2},
      {"translucent reds", Cycling(3, [](int i) { return Color(255 - 100 * i, 200, 0, 0); }), 2, 3},
      {"257 translucent greys",
       Cycling(257, [](int i) { return Color(uint8_t(255 - i % 128), i / 2, i / 2, i / 2); }), 8, 4},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / "out.png";
    std::string error;
    ASSERT_TRUE(c.bitmap.Save(path, "image/png", &error)) << error;
    const std::vector<uint8_t> file = ReadFile(path);
    EXPECT_EQ(DepthAndColourType(file), std::make_pair(c.depth, c.colourType));
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(c.bitmap.Encode("image/png", encoded, &error)) << error;
    EXPECT_EQ(encoded, file);
    auto back = Bitmap::FromFile(path, &error);
    ASSERT_TRUE(back) << error;
    ExpectSamePixels(c.bitmap, *back);
  }
}

// A palette holds the colours once: an opaque colour written after the translucent ones needs no alpha entry.
TEST(BitmapPng, PaletteAlphaCoversTheTranslucentColoursOnly) {
  Bitmap b = Cycling(3, [](int i) { return i == 0 ? Color(128, 10, 20, 30) : Color(i * 90, 0, 0); });
  std::vector<uint8_t> png;
  ASSERT_TRUE(b.Encode("image/png", png));
  EXPECT_EQ(DepthAndColourType(png), std::make_pair(2, 3));
  const std::string bytes(png.begin(), png.end());
  const size_t trns = bytes.find("tRNS");
  ASSERT_NE(trns, std::string::npos);
  EXPECT_EQ(uint8_t(png[trns - 1]), 1);  // chunk length: one entry
  auto back = Bitmap::FromMemory(png);
  ASSERT_TRUE(back);
  ExpectSamePixels(b, *back);
}

TEST(BitmapPng, SavingWhereNoFileCanBeMadeFails) {
  std::string error;
  EXPECT_FALSE(TwoColours(Color::Black(), Color::White()).Save("/nonexistent-folder/x.png", "image/png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zt
