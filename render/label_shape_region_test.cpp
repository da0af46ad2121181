/*
 * Checks label shapes, clips, inner rectangles, outlines and background fills by painting them on
 * a small bitmap and reading single pixels back. Most tests build a stock with Stock, place it on
 * kLabel, paint in black on a fresh Canvas and probe points given in twips. The clip tests fill an
 * area much larger than the label, so that the clip alone decides which pixels turn black.
 */
#include "render/label_shape_region.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/label_background.h"

namespace zt {
namespace {

// 144 dpi: a pixel is ten twips; the label's top-left corner is the origin, y up.
struct Canvas {
  // The bitmap is declared before the graphics that draws on it, so it is built first and
  // destroyed last. Its 400 by 200 pixels cover 4000 by 2000 twips, a little more than kLabel.
  Bitmap bitmap{400, 200, 144.0, 144.0};
  Graphics g{bitmap};
  Canvas() {
    g.Clear(Color::White());
    g.SetTwipsWorld(0, true);
  }
  bool Black(int tx, int ty) const {
    // Ten twips share a pixel, so (15, -15) reads pixel (1, 1). The threshold counts a dark grey
    // edge pixel as black and a lighter one as white.
    Color c = bitmap.GetPixel(tx / 10, -ty / 10);
    return c.GetR() < 100;
  }
};

const LabelRect kLabel{0, 0, 3780, -1440};

// The size stays the template's default. The figures in these tests take 1440 twips to a stock
// unit on kLabel: a corner of 0.1875 is 270 twips.
CLabelStockTemplate Stock(char shape, float corner = 0.0f) {
  CLabelStockTemplate s;
  s.ShapeType = shape;
  s.CornerWidth = s.CornerHeight = corner;
  return s;
}

struct Probe {
  int tx, ty;
  bool inside;
};

TEST(LabelShapeRegion, ClipRegionsOfShapesAndRegions) {
  struct Case {
    std::string name;
    CLabelStockTemplate stock;
    std::vector<Probe> probes;
  };
  std::vector<Case> cases;
  cases.push_back({"rectangle", Stock('R'), {{15, -15, true}, {3765, -1425, true}, {3800, -700, false}}});
  // The corner's arc has a radius of 135 about (135, -135): (15, -15) is about 170 away and
  // outside, (65, -65) about 99 away and inside.
  cases.push_back(
      {"rounded: 270-twip corner ellipse", Stock('C', 0.1875f), {{15, -15, false}, {65, -65, true}, {1890, -5, true}}});
  // At (100, -100) the ellipse's equation sums to about 1.64, outside; at (15, -720), on the axis,
  // to about 0.98, just inside.
  cases.push_back({"ellipse", Stock('E'), {{100, -100, false}, {1890, -720, true}, {15, -720, true}}});
  {
    CLabelStockTemplate s = Stock('R');
    s.regionCount = 4;
    auto region = [&](int i, char shape, char op, float x, float y, float w, float h) {
      s.RegionShapeType[i] = shape, s.RegionOperation[i] = op;
      s.RegionShiftX[i] = x, s.RegionShiftY[i] = y, s.RegionShapeWidth[i] = w, s.RegionShapeHeight[i] = h;
      s.RegionCornerWidth[i] = s.RegionCornerHeight[i] = 0.0f;
    };
    region(0, 'R', 'O', 0.0f, 0.0f, 1.0f, 1.0f);  // first added: narrows the label to 0 .. 1440
    region(1, 'E', 'A', 2.0f, 0.0f, 0.5f, 1.0f);  // older letter of an added region: 2880 .. 3600
    region(2, 'R', 'D', 0.25f, 0.25f, 0.25f, 0.25f);
    region(3, 'R', 'X', 2.25f, 0.0f, 0.375f, 1.0f);  // older letter of a cut-out: 3240 .. 3780
    // (500, -500) falls in the hole from 360 to 720. 1700 and 2100 are on the label but right of
    // the first added region. 2950 is back through the ellipse, and 3400, also in the ellipse,
    // goes again with the last cut-out.
    cases.push_back({"regions",
                     s,
                     {{100, -100, true},
                      {500, -500, false},
                      {1700, -720, false},
                      {2100, -720, false},
                      {2950, -720, true},
                      {3400, -720, false}}});
  }
  for (const auto& c : cases) {
    std::unique_ptr<Region> clip = BuildLabelClipRegion(c.stock, kLabel);
    ASSERT_TRUE(clip) << c.name;
    Canvas canvas;
    IntersectClipRegion(canvas.g, *clip);
    canvas.g.FillRectangle(SolidBrush(Color::Black()), RectF{-1000, -3000, 6000, 4000});
    for (const auto& p : c.probes)
      EXPECT_EQ(canvas.Black(p.tx, p.ty), p.inside) << c.name << " at " << p.tx << "," << p.ty;
  }
}

// The rectangles said to lie inside a label's clip do: every point of them is drawn through it.
TEST(LabelShapeRegion, TheInteriorLiesInsideTheClip) {
  struct Case {
    std::string name;
    CLabelStockTemplate stock;
    size_t rectangles;
  };
  CLabelStockTemplate withRegion = Stock('R');
  withRegion.regionCount = 1;
  withRegion.RegionShapeType[0] = 'R', withRegion.RegionOperation[0] = 'O';
  withRegion.RegionShapeWidth[0] = withRegion.RegionShapeHeight[0] = 0.5f;
  // Rounded corners give seven rectangles, one for each 15 degrees from 0 to 90. The large corners
  // use 'R' and the small ones 'C', as both letters take a corner size. An ellipse, or a stock
  // with a region, has a clip but no rectangles.
  for (const Case& c : {Case{"rectangle", Stock('R'), 1}, Case{"small corners", Stock('C', 0.0625f), 7},
                        Case{"large corners", Stock('R', 0.45f), 7}, Case{"ellipse", Stock('E'), 0},
                        Case{"regions", withRegion, 0}}) {
    SCOPED_TRACE(c.name);
    const std::vector<RectF> inside = LabelShapeInterior(c.stock, kLabel);
    ASSERT_EQ(inside.size(), c.rectangles);
    std::unique_ptr<Region> clip = BuildLabelClipRegion(c.stock, kLabel);
    ASSERT_TRUE(clip);
    Canvas canvas;
    IntersectClipRegion(canvas.g, *clip);
    canvas.g.FillRectangle(SolidBrush(Color::Black()), RectF{-1000, -3000, 6000, 4000});
    // The probes start half a pixel inside each rectangle and go on a pixel at a time, so each
    // pixel across it is read.
    int probes = 0;
    for (const RectF& r : inside)
      for (float x = r.X + 5; x < r.X + r.Width; x += 10)
        for (float y = r.Y + 5; y < r.Y + r.Height; y += 10, ++probes)
          ASSERT_TRUE(canvas.Black(int(x), int(y))) << x << "," << y;
    // Without this count, rectangles too small to hold a probe would pass unchecked.
    EXPECT_EQ(probes > 0, c.rectangles > 0);
  }
}

TEST(LabelShapeRegion, OtherShapesAndIndices) {
  // With no regions, an unknown shape has no clip at all, while the same shape built by itself
  // gives an empty region, not null.
  EXPECT_EQ(BuildLabelClipRegion(Stock('Z'), kLabel), nullptr);
  EXPECT_TRUE(BuildLabelShapeRegion(Stock('Z'), -1, kLabel)->IsEmpty());
  EXPECT_EQ(BuildLabelShapeRegion(Stock('R'), 0, kLabel), nullptr);
  EXPECT_EQ(BuildLabelShapeRegion(Stock('R'), -2, kLabel), nullptr);
  // A region's rectangle scales with the rectangle it is placed on: half size, half the offsets.
  CLabelStockTemplate s = Stock('R');
  // At 720 twips to a unit the region reaches from 720 to 1080 across and from -360 to -540 down;
  // the probes stand 10 to 20 twips to either side of its edges.
  s.regionCount = 1;
  s.RegionShiftX[0] = 1.0f, s.RegionShiftY[0] = 0.5f, s.RegionShapeWidth[0] = 0.5f, s.RegionShapeHeight[0] = 0.25f;
  s.RegionCornerWidth[0] = s.RegionCornerHeight[0] = 0.0f;
  Canvas canvas;
  FillRegion(canvas.g, SolidBrush(Color::Black()), *BuildLabelShapeRegion(s, 0, {0, 0, 1890, -720}));
  EXPECT_TRUE(canvas.Black(740, -380));
  EXPECT_FALSE(canvas.Black(700, -380));
  EXPECT_FALSE(canvas.Black(740, -340));
  EXPECT_TRUE(canvas.Black(1070, -530));
  EXPECT_FALSE(canvas.Black(1100, -530));
}

TEST(LabelShapeRegion, OutlineOnlyForLabelsWithoutRegions) {
  {
    Canvas canvas;
    DrawLabelOutline(&canvas.g, Stock('E'), kLabel);
    // The pen runs along the label's very edge, half of it off the bitmap, so either of the first
    // two pixels may show it. The white centre shows that the shape is not filled.
    EXPECT_TRUE(canvas.Black(0, -720) || canvas.Black(10, -720));
    EXPECT_FALSE(canvas.Black(1890, -720));
  }
  {
    Canvas canvas;
    CLabelStockTemplate s = Stock('R');
    s.regionCount = 1;
    // None of the three calls may leave a mark: a stock with a region, an unknown shape, and a
    // null graphics, which must also do no harm.
    DrawLabelOutline(&canvas.g, s, kLabel);
    DrawLabelOutline(&canvas.g, Stock('Z'), kLabel);
    DrawLabelOutline(nullptr, Stock('R'), kLabel);
    for (int tx : {0, 10, 1890, 3770}) EXPECT_FALSE(canvas.Black(tx, -720)) << tx;
  }
}

TEST(LabelBackground, FillsTheLabelInItsColourWithItsCorners) {
  CLabelStockTemplate s = Stock('R', 0.1875f);
  // Black, so that the probes can tell the fill from the white canvas.
  s.BackgroundColor = 0x000000;
  {
    Canvas canvas;
    FillLabelBackground(canvas.g, s, kLabel);
    EXPECT_FALSE(canvas.Black(1890, -720)) << "mode 0 draws nothing";
  }
  s.HasBackground = 1;
  Canvas canvas;
  FillLabelBackground(canvas.g, s, kLabel);
  EXPECT_TRUE(canvas.Black(1890, -720));
  // The corner points are those of the rounded clip case above: the fill must leave (15, -15)
  // white and reach (65, -65).
  EXPECT_FALSE(canvas.Black(15, -15));
  EXPECT_TRUE(canvas.Black(65, -65));
}

}  // namespace
}  // namespace zt
