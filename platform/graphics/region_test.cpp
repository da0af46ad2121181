/*
 * Checks regions by painting red through them on small white bitmaps and probing single pixels.
 * The table from Cases goes through Filled twice, once with the region as a clip and once as a
 * fill, and both must agree with the same probes. Separate tests cover a clip under a moved world
 * transform and the clip box read from a context that is itself offset.
 */
#include "platform/graphics/region.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

GraphicsPath RectPath(float x, float y, float w, float h) {
  GraphicsPath p;
  p.AddRectangle({x, y, w, h});
  return p;
}

GraphicsPath EllipsePath(float x, float y, float w, float h) {
  GraphicsPath p;
  p.AddEllipse({x, y, w, h});
  return p;
}

// Loose limits allow for slight differences in colour, but a pixel half blended with white has
// green and blue near 128 and does not count as red.
bool IsRed(Color c) { return c.GetR() > 200 && c.GetG() < 60 && c.GetB() < 60; }

// Red filled through the region on white, 100 x 100 pixels.
Bitmap Filled(const Region& region, bool asClip) {
  Bitmap bitmap(100, 100);
  Graphics g(bitmap);
  g.Clear(Color::White());
  if (asClip) {
    // The clip route paints the whole bitmap, so whatever stays white was held back by the clip
    // alone.
    IntersectClipRegion(g, region);
    g.FillRectangle(SolidBrush(Color(255, 0, 0)), 0, 0, 100, 100);
  } else {
    FillRegion(g, SolidBrush(Color(255, 0, 0)), region);
  }
  return bitmap;
}

struct Probe {
  int x, y;
  bool inside;
};

struct Case {
  std::string name;
  Region region;
  std::vector<Probe> probes;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back(
      {"one rectangle", Region(RectPath(10, 10, 40, 30)), {{11, 11, true}, {48, 38, true}, {52, 20, false}}});
  {
    Region r(RectPath(0, 0, 60, 60));
    r.Intersect(EllipsePath(20, 20, 60, 60));
    // The ellipse has its centre at 50,50 and radius 30. The point 22,22 is inside its bounding
    // box but 28 away on both axes, nearly 40 in all, so it tells the curve from the box.
    cases.push_back({"intersection", r, {{50, 50, true}, {5, 5, false}, {70, 70, false}, {22, 22, false}}});
  }
  {
    Region r(RectPath(0, 0, 20, 20));
    r.Union(RectPath(60, 60, 20, 20));
    cases.push_back({"union", r, {{10, 10, true}, {70, 70, true}, {40, 40, false}}});
  }
  {
    Region r(RectPath(0, 0, 80, 80));
    r.Exclude(EllipsePath(20, 20, 40, 40));
    cases.push_back({"exclusion", r, {{5, 5, true}, {40, 40, false}, {75, 40, true}}});
  }
  {
    Region r(RectPath(0, 0, 20, 20));
    r.Union(RectPath(40, 0, 20, 20));
    r.Translate(10, 50);
    // After the shift the squares span x 10 to 30 and 50 to 70, with y from 50 to 70: 35,60 falls
    // in the gap, and 5,5 is ground the first square has left.
    cases.push_back({"translated", r, {{15, 55, true}, {55, 65, true}, {5, 5, false}, {35, 60, false}}});
  }
  {
    Region r(RectPath(0, 0, 50, 50));
    // The shapes do not meet, so the intersection wipes the mask and no rectangles remain; 65,65
    // shows that an intersecting shape adds nothing itself.
    r.Intersect(RectPath(60, 60, 10, 10));
    cases.push_back({"nothing left", r, {{25, 25, false}, {65, 65, false}}});
  }
  cases.push_back({"empty", Region(), {{50, 50, false}}});
  return cases;
}

TEST(Region, ClipAndFillCoverTheCombinedShapes) {
  for (const auto& c : Cases()) {
    for (bool asClip : {true, false}) {
      Bitmap b = Filled(c.region, asClip);
      for (const auto& p : c.probes)
        EXPECT_EQ(IsRed(b.GetPixel(p.x, p.y)), p.inside)
            << c.name << (asClip ? " clip" : " fill") << " at " << p.x << "," << p.y;
    }
  }
}

TEST(Region, ClipFollowsTheWorldTransformAndRestores) {
  Bitmap bitmap(100, 100);
  Graphics g(bitmap);
  g.Clear(Color::White());
  g.TranslateTransform(50, 0);
  Region r(RectPath(0, 0, 10, 10));
  r.Union(RectPath(20, 0, 10, 10));
  GraphicsState s = g.Save();
  IntersectClipRegion(g, r);
  // With the origin moved to 50, this covers device x 0 to 100. The region lies at 50 to 60 and 70
  // to 80, so 65 and 5 stay white only because of the clip.
  g.FillRectangle(SolidBrush(Color(255, 0, 0)), -50, 0, 100, 100);
  g.Restore(s);
  EXPECT_TRUE(IsRed(bitmap.GetPixel(55, 5)));
  EXPECT_TRUE(IsRed(bitmap.GetPixel(75, 5)));
  EXPECT_FALSE(IsRed(bitmap.GetPixel(65, 5)));
  EXPECT_FALSE(IsRed(bitmap.GetPixel(5, 5)));
  // After the restore the clip is gone.
  g.FillRectangle(SolidBrush(Color(0, 0, 255)), -50, 50, 10, 10);
  EXPECT_EQ(bitmap.GetPixel(5, 55).GetB(), 255);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// A window's paint context is offset within its toplevel surface: the clip box must come back in the
// window's own pixels, where a reset transform draws.
TEST(DeviceClipBoxTest, IsRelativeToAnOffsetContext) {
  Bitmap bitmap(200, 200);
  cairo_t* cr = cairo_create(bitmap.GetSurface());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // User y 20 is now surface y 82, yet the box is expected to say 20.
  cairo_translate(cr, 0, 62);
  cairo_rectangle(cr, 10, 20, 50, 40);
  cairo_clip(cr);
  {
    Graphics g(cr, 96, 96);
    const RectF box = DeviceClipBox(g);
    EXPECT_FLOAT_EQ(box.X, 10);
    EXPECT_FLOAT_EQ(box.Y, 20);
    EXPECT_FLOAT_EQ(box.Width, 50);
    EXPECT_FLOAT_EQ(box.Height, 40);
    g.ResetTransform();
    // The fill should cover surface rows 82 to 121. A box given in surface units would start at 82
    // + 62 = 144, below the clip, and leave 10,82 white.
    g.FillRectangle(SolidBrush(Color(255, 0, 0)), box);
  }
  cairo_destroy(cr);
  EXPECT_TRUE(IsRed(bitmap.GetPixel(10, 82)));
  EXPECT_TRUE(IsRed(bitmap.GetPixel(59, 121)));
  EXPECT_FALSE(IsRed(bitmap.GetPixel(10, 122)));
  EXPECT_FALSE(IsRed(bitmap.GetPixel(10, 81)));
}

}  // namespace
}  // namespace zt
