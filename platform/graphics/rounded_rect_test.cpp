/*
 * Checks the path form by its extreme points and first line, then draws filled and stroked shapes
 * into a small bitmap and samples pixels. The page unit is set to pixels so that shape coordinates
 * and sampled positions agree.
 */
#include "platform/graphics/rounded_rect.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

// The path's extreme points: left, top, right, bottom.
RectF Bounds(const GraphicsPath& path) {
  // Inverted limits, so that the first point replaces all four.
  float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
  for (const auto& op : path.GetOps())
    if (op.kind != GraphicsPath::OpKind::Close) {
      // A curve counts by its end point, not by its control points.
      const PointF& p = op.kind == GraphicsPath::OpKind::Curve ? op.p[2] : op.p[0];
      l = std::min(l, p.X), t = std::min(t, p.Y), r = std::max(r, p.X), b = std::max(b, p.Y);
    }
  return {l, t, r - l, b - t};
}

TEST(RoundedRect, PathCornersAndNegativeHeight) {
  struct Case {
    int cw, ch;
  };
  // The negative height must give the same bounds as the positive one, and zero corners a plain
  // rectangle.
  for (const Case& c : {Case{20, 10}, Case{20, -10}, Case{0, 0}}) {
    GraphicsPath path;
    AddRoundedRectToPath(path, 10, 20, 110, 70, c.cw, c.ch);
    const RectF b = Bounds(path);
    EXPECT_FLOAT_EQ(b.X, 10) << c.ch;
    EXPECT_FLOAT_EQ(b.Y, 20) << c.ch;
    EXPECT_FLOAT_EQ(b.Width, 100) << c.ch;
    EXPECT_FLOAT_EQ(b.Height, 50) << c.ch;
  }
  // The first line runs along the top between the corners.
  GraphicsPath path;
  AddRoundedRectToPath(path, 10, 20, 110, 70, 20, -10);
  ASSERT_GE(path.GetOps().size(), 2u);
  EXPECT_FLOAT_EQ(path.GetOps()[0].p[0].X, 20);
  EXPECT_FLOAT_EQ(path.GetOps()[0].p[0].Y, 20);
  EXPECT_FLOAT_EQ(path.GetOps()[1].p[0].X, 100);
}

TEST(RoundedRect, FilledPathLeavesTheCornersOpen) {
  Bitmap bitmap(120, 80);
  Graphics g(bitmap);
  g.SetPageUnit(Unit::Pixel);
  g.Clear(Color(255, 255, 255));
  GraphicsPath path;
  AddRoundedRectToPath(path, 10, 10, 110, 70, 40, 40);
  g.FillPath(SolidBrush(Color(0, 0, 0)), path);
  EXPECT_EQ(bitmap.GetPixel(60, 40).GetR(), 0);
  // The corner ellipse has its centre at (30, 30) and radius 20; this pixel is about 25 away, so
  // it stays white.
  EXPECT_EQ(bitmap.GetPixel(12, 12).GetR(), 255);
  EXPECT_EQ(bitmap.GetPixel(107, 67).GetR(), 255);
  EXPECT_EQ(bitmap.GetPixel(60, 12).GetR(), 0);
}

TEST(RoundedRect, StrokedOutline) {
  Bitmap bitmap(120, 80);
  Graphics g(bitmap);
  g.SetPageUnit(Unit::Pixel);
  g.Clear(Color(255, 255, 255));
  DrawRoundedRect(g, Pen(Color(0, 0, 0), 3), 10, 10, 110, 70, 40, 40);
  EXPECT_LT(bitmap.GetPixel(60, 10).GetR(), 100);   // top line
  EXPECT_LT(bitmap.GetPixel(110, 40).GetR(), 100);  // right line
  EXPECT_EQ(bitmap.GetPixel(60, 40).GetR(), 255);   // not filled
  // About 27 from the corner's centre, beyond the radius of 20 and half the pen.
  EXPECT_EQ(bitmap.GetPixel(11, 11).GetR(), 255);   // the corner is cut
}

}  // namespace
}  // namespace zt
