/*
 * Runs the filters on tiny pictures whose results can be worked out by hand. The single filters
 * are tested on raw bytes built by Uniform, and ApplyImageFilter on a bitmap that is transparent
 * but for one red pixel. The expected numbers pin truncation, saturation and border handling, so a
 * change of rounding in a filter shows up here.
 */
#include "pages/object/image_filters.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

// Takes its colour as red, green, blue but stores it as blue, green, red, the order that
// RgbPixels::Pixel exposes.
RgbPixels Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  RgbPixels p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) p.bgr.insert(p.bgr.end(), {b, g, r});
  return p;
}

TEST(ImageFilters, GrayscaleTruncatesTheWeightedSum) {
  // Pure red gives 0.299 * 255 = 76.245, cut to 76, and green 149.685, cut to 149. For 1, 1, 1 the
  // weights add up to just under 1 in doubles, hence 0.
  struct Case {
    uint8_t r, g, b, gray;
  } cases[] = {{255, 0, 0, 76}, {0, 255, 0, 149},     {0, 0, 255, 29}, {1, 1, 1, 0},
               {2, 2, 2, 1},    {255, 255, 255, 255}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    RgbPixels p = Uniform(1, 1, c.r, c.g, c.b);
    ConvertToGrayscale(p);
    EXPECT_EQ(p.bgr, (std::vector<uint8_t>{c.gray, c.gray, c.gray})) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(ImageFilters, BrightnessSaturates) {
  // 200 + 127 and 10 - 127 must stop at 255 and 0 instead of wrapping around.
  struct Case {
    uint8_t in;
    int value;
    uint8_t out;
  } cases[] = {{200, 127, 255}, {200, 32, 232}, {10, -127, 0}, {100, 0, 100}, {0, 300, 255}};
  for (const Case& c : cases) {
    RgbPixels p = Uniform(1, 1, c.in, c.in, c.in);
    AdjustBrightness(p, c.value);
    EXPECT_EQ(p.bgr[0], c.out) << int(c.in) << " + " << c.value;
  }
}

TEST(ImageFilters, ContrastInDoublePrecision) {
  // Contrast 0 is not an exact identity: 5 passes through c / 255.0 and back, ends just below 5
  // and is cut to 4. The values 200 and -128 lie outside the accepted range and leave 90 alone.
  struct Case {
    uint8_t in;
    int value;
    uint8_t out;
  } cases[] = {{0, -127, 127}, {255, -127, 127}, {1, 0, 0},    {2, 0, 1},     {5, 0, 4},     {255, 0, 255},
               {0, 0, 0},      {200, 127, 255},  {50, 127, 0}, {90, 200, 90}, {90, -128, 90}};
  for (const Case& c : cases) {
    RgbPixels p = Uniform(1, 1, c.in, c.in, c.in);
    AdjustContrast(p, c.value);
    EXPECT_EQ(p.bgr[0], c.out) << int(c.in) << " contrast " << c.value;
  }
}

TEST(ImageFilters, EdgesWhiteInsideGreyBorderBlackAtSteps) {
  RgbPixels uniform = Uniform(5, 4, 90, 90, 90);
  DetectEdges(uniform, 64);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool border = x == 0 || y == 0 || x == 4 || y == 3;
      EXPECT_EQ(uniform.Pixel(x, y)[1], border ? 90 : 255) << x << "," << y;
    }
  // A dark column: its interior neighbours see a step of 200.
  RgbPixels step = Uniform(6, 3, 250, 250, 250);
  // Only pixel (3, 1) is dark. Columns 2 and 4 touch it and turn black like the pixel itself,
  // while (1, 1) sees nothing beyond column 2 and turns white.
  for (int c = 0; c < 3; ++c) step.Pixel(3, 1)[c] = 50;
  DetectEdges(step, 64);
  EXPECT_EQ(step.Pixel(2, 1)[0], 0);
  EXPECT_EQ(step.Pixel(3, 1)[0], 0);
  EXPECT_EQ(step.Pixel(4, 1)[0], 0);
  EXPECT_EQ(step.Pixel(1, 1)[0], 255);
  // A step below the threshold stays white; threshold 0 counts as 1.
  RgbPixels small = Uniform(3, 3, 100, 100, 100);
  // Only the blue byte of one corner differs, by 10. That is below 11, so the centre turns white;
  // with threshold 1 its blue byte turns black while its green byte stays white, as channels are
  // compared separately.
  small.Pixel(0, 0)[0] = 110;
  RgbPixels same = small;
  DetectEdges(small, 11);
  EXPECT_EQ(small.Pixel(1, 1)[0], 255);
  DetectEdges(same, 0);
  EXPECT_EQ(same.Pixel(1, 1)[0], 0);
  EXPECT_EQ(same.Pixel(1, 1)[1], 255);
}

TEST(ImageFilters, AppliedOverWhite) {
  Bitmap source(3, 3);  // transparent
  source.SetPixel(1, 1, Color(255, 0, 0));
  // Brightness 32 lifts the red pixel's zero bytes to 32 while 255 saturates. For edges the centre
  // is grey 76 beside white, a step of 179 against the threshold 64, hence black; the corner
  // belongs to the border and stays white.
  struct Case {
    int operation;
    Color centre, corner;
  } cases[] = {
      {filterOriginal, Color(255, 0, 0), Color(255, 255, 255)},
      {filterGrayscale, Color(76, 76, 76), Color(255, 255, 255)},
      {filterBrightness, Color(255, 32, 32), Color(255, 255, 255)},
      {filterContrast, Color(255, 0, 0), Color(255, 255, 255)},
      {filterEdgeDetect, Color(0, 0, 0), Color(255, 255, 255)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Bitmap> out = ApplyImageFilter(source, c.operation, 32, 64);
    ASSERT_EQ(out->GetWidth(), 3);
    EXPECT_EQ(out->GetPixel(1, 1).GetValue(), c.centre.GetValue()) << c.operation;
    EXPECT_EQ(out->GetPixel(0, 0).GetValue(), c.corner.GetValue()) << c.operation;
  }
}

}  // namespace
}  // namespace zt
