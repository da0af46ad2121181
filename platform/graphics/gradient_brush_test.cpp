/*
 * Checks the gradient brushes in two ways: by asking a linear brush for its colour at a position,
 * and by filling a 100 by 100 bitmap and reading pixels back. The drawing tests set the page unit
 * to pixels, so path coordinates and pixel coordinates agree. Tolerances allow for pixels being
 * sampled at their centres, a little inside the ends of a gradient.
 */
#include "platform/graphics/gradient_brush.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

const Color kRed(255, 0, 0), kBlue(0, 0, 255);

bool Near(Color a, Color b, int tolerance) {
  return std::abs(a.GetR() - b.GetR()) <= tolerance && std::abs(a.GetG() - b.GetG()) <= tolerance &&
         std::abs(a.GetB() - b.GetB()) <= tolerance;
}

TEST(GradientBrush, BlendPositions) {
  struct Case {
    float middle, at, wantRed;
  };
  // Factors {0, 1, 1} at {0, middle, 1}.
  const Case cases[] = {{1.0f, 0.5f, 128}, {0.5f, 0.25f, 128}, {0.5f, 0.75f, 0}, {2.0f, 0.5f, 128}};
  for (const auto& t : cases) {
    LinearGradientBrush brush(RectF{0, 0, 100, 100}, kRed, kBlue, LinearGradientMode::Horizontal);
    // A middle of 2 is clamped to 1, so that case must give the same colour as a middle of 1:
    // halfway, red 128.
    brush.SetBlend({0, 1, 1}, {0, t.middle, 1});
    EXPECT_NEAR(brush.ColorAt(t.at).GetR(), t.wantRed, 1) << t.middle << " " << t.at;
  }
}

TEST(GradientBrush, BellPeaksAtTheFocus) {
  LinearGradientBrush brush(RectF{0, 0, 100, 100}, kRed, kBlue, LinearGradientMode::Horizontal);
  brush.SetBlendBellShape(0.5f, 1.0f);
  EXPECT_TRUE(Near(brush.ColorAt(0.0f), kRed, 1));
  EXPECT_TRUE(Near(brush.ColorAt(1.0f), kRed, 1));
  EXPECT_TRUE(Near(brush.ColorAt(0.5f), kBlue, 1));
  // Rising and falling symmetrically.
  EXPECT_NEAR(brush.ColorAt(0.25f).GetB(), brush.ColorAt(0.75f).GetB(), 2);
  EXPECT_GT(brush.ColorAt(0.4f).GetB(), brush.ColorAt(0.2f).GetB());
}

TEST(GradientBrush, FillsAlongEachDirection) {
  struct Case {
    LinearGradientMode mode;
    int redX, redY, blueX, blueY;  // pixels near the two ends
  };
  const Case cases[] = {{LinearGradientMode::Horizontal, 1, 50, 98, 50},
                        {LinearGradientMode::Vertical, 50, 1, 50, 98},
                        {LinearGradientMode::ForwardDiagonal, 1, 1, 98, 98},
                        {LinearGradientMode::BackwardDiagonal, 98, 1, 1, 98}};
  for (const auto& t : cases) {
    Bitmap bitmap(100, 100);
    Graphics g(bitmap);
    g.SetPageUnit(Unit::Pixel);
    GraphicsPath path;
    path.AddRectangle(RectF{0, 0, 100, 100});
    FillPathWithGradient(g, LinearGradientBrush(RectF{0, 0, 100, 100}, kRed, kBlue, t.mode), path);
    // The centre of pixel 1 lies at 1.5 of 100, so the colour is about 1.5% of the way along, some
    // 4 levels off pure red.
    EXPECT_TRUE(Near(bitmap.GetPixel(t.redX, t.redY), kRed, 12)) << int(t.mode);
    EXPECT_TRUE(Near(bitmap.GetPixel(t.blueX, t.blueY), kBlue, 12)) << int(t.mode);
  }
}

TEST(GradientBrush, PathGradientFromTheCentreToTheCorners) {
  Bitmap bitmap(100, 100);
  Graphics g(bitmap);
  g.SetPageUnit(Unit::Pixel);
  const PointF corners[4] = {{0, 0}, {99, 0}, {99, 99}, {0, 99}};
  PathGradientBrush brush(corners, kBlue, kRed);
  EXPECT_FLOAT_EQ(brush.GetCentre().X, 49.5f);
  GraphicsPath path;
  path.AddRectangle(RectF{0, 0, 100, 100});
  FillPathWithGradient(g, brush, path);
  EXPECT_TRUE(Near(bitmap.GetPixel(49, 49), kBlue, 12));
  EXPECT_TRUE(Near(bitmap.GetPixel(1, 1), kRed, 12));
  // The middle of a side, not a corner: the whole boundary must have the surrounding colour.
  EXPECT_TRUE(Near(bitmap.GetPixel(98, 50), kRed, 12));
  // The pixel's centre is 24 of the 49.5 units from the centre to the left side, close to halfway
  // between blue and red.
  EXPECT_TRUE(Near(bitmap.GetPixel(25, 50), Color(128, 0, 128), 24));
}

}  // namespace
}  // namespace zt
