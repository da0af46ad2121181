/*
 * Checks the view geometry against numbers worked out by hand, mostly for a client of 960 x 720
 * pixels at 96 dpi. Input builds the arguments, ComputeViewGeometry turns them into a geometry,
 * and the tests compare its fields or pass it on to the conversion, ruler and zoom functions. The
 * labels are chosen so that some are centred and others scroll.
 */
#include "view/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zt {
namespace {

TEST(ViewGeometry, FitValueChoosesTheOpeningZoom) {
  struct Case {
    int32_t w, h;
    int32_t zoom;
  } cases[] = {
      {3780, 1440, 150},   // 2.625 x 1 in: 793.65
      {5760, 8640, 75},    // 4 x 6 in: 347.2
      {12240, 15840, 50},  // letter
      {0, 1440, 50},       // under one twip: 100
      {3780, 0, 50},
  };
  // The fit value and the tier table are tested as a pair. For letter, 30000 / 15840 gives about
  // 189, below the lowest tier of 300, hence 50.
  for (const auto& c : cases) EXPECT_EQ(ZoomFromFitValue(GetFitZoomValue(c.w, c.h)), c.zoom) << c.w << " x " << c.h;
  EXPECT_NEAR(GetFitZoomValue(3780, 1440), 793.65, 0.01);
}

// label serves as the expected printable rectangle too, because Input makes the two coincide.
struct LayoutCase {
  std::string name;
  ViewGeometryInput in;
  int32_t effectiveZoom;
  int32_t hScroll, vScroll;
  LabelRect label, extent;
  LabelPoint scrollExtent;
  PointF labelTopLeftPx;
};

// The printable area gets no offset and the label's full size. The dpi stays at its default of 96,
// and label heights are passed as positive numbers.
ViewGeometryInput Input(int32_t w, int32_t h, int32_t mode, int32_t zoom, int32_t sx = 0, int32_t sy = 0) {
  ViewGeometryInput in;
  in.clientWidthPx = 960, in.clientHeightPx = 720;
  in.scrollXPx = sx, in.scrollYPx = sy;
  in.labelWidth = w, in.labelHeight = h;
  in.printableSize = {w, h};
  in.zoomMode = mode, in.zoomPercent = zoom;
  return in;
}

// 960 x 720 pixels at 96 dpi: 14400 x 10800 twips, one pixel fifteen twips.
TEST(ViewGeometry, LayoutsOfEachZoomMode) {
  // In the fit width case the zoom is 1440000 / 3780 = 380 and the zoomed height 5472. The label's
  // top is then (5472 - 10800) / 2 * 100 / 380 = -701, while the left edge keeps its 283 margin.
  const std::vector<LayoutCase> cases = {
      {"fixed 100 centred",
       Input(3780, 1440, zoomFixed, 100),
       -1,
       0,
       0,
       {5310, -4680, 9090, -6120},
       {0, 0, 3780, -1440},
       {4158, 1584},
       {354, 312}},
      {"fixed 200 centred",
       Input(3780, 1440, zoomFixed, 200),
       -1,
       0,
       0,
       {1710, -1980, 5490, -3420},
       {0, 0, 3780, -1440},
       {7560 * 11 / 10, 2880 * 11 / 10},
       {228, 264}},
      {"fixed 400 scrolled",
       Input(5760, 8640, zoomFixed, 400, 100, 50),
       -1,
       1,
       1,
       {283, -283, 6043, -8923},
       {0, 0, 6327, -9207},
       {27838, 40510},
       {float(283 * 384 / 1440.0 - 100), float(283 * 384 / 1440.0 - 50)}},
      {"fit width",
       Input(3780, 1440, zoomFitWidth, 100),
       380,
       1,
       0,
       {283, -701, 4063, -2141},
       {0, 0, 4347, -1440},
       {15840, 5247},
       {float(283 * 960 / 4347.0), float(701 * 960 / 4347.0)}},
      {"fit height",
       Input(5760, 8640, zoomFitHeight, 100),
       117,
       0,
       1,
       {3273, -283, 9033, -8923},
       {0, 0, 5760, -9207},
       {7432, 11880},
       {float(3273 * 720 / 9207.0), float(283 * 720 / 9207.0)}},
  };
  for (const auto& c : cases) {
    ViewGeometry g = ComputeViewGeometry(c.in);
    EXPECT_EQ(g.clientLogical, (LabelRect{0, 0, 14400, -10800})) << c.name;
    EXPECT_EQ(g.effectiveZoom, c.effectiveZoom) << c.name;
    EXPECT_EQ(g.hScrollNeeded, c.hScroll) << c.name;
    EXPECT_EQ(g.vScrollNeeded, c.vScroll) << c.name;
    EXPECT_EQ(g.labelRect, c.label) << c.name;
    EXPECT_EQ(g.printableRect, c.label) << c.name;
    EXPECT_EQ(g.labelOrigin, (LabelPoint{-c.label.left, -c.label.top})) << c.name;
    EXPECT_EQ(g.documentExtent, c.extent) << c.name;
    EXPECT_EQ(g.scrollExtent, c.scrollExtent) << c.name;
    // Label coordinates start at the printable corner, so 0, 0 must land on the label's top-left
    // pixel, with the scroll taken off.
    PointF p = g.labelToPixels.Transform({0, 0});
    EXPECT_NEAR(p.X, c.labelTopLeftPx.X, 0.01) << c.name;
    EXPECT_NEAR(p.Y, c.labelTopLeftPx.Y, 0.01) << c.name;
    // y grows upward in twips and downward in pixels.
    EXPECT_GT(g.labelToPixels.Transform({0, -1440}).Y, p.Y) << c.name;
  }
}

TEST(ViewGeometry, ClientToLabelInvertsTheMappingToTheNearestTwip) {
  ViewGeometry g = ComputeViewGeometry(Input(3780, 1440, zoomFixed, 100));
  struct Case {
    int32_t x, y;
    LabelPoint twips;
  } cases[] = {{354, 312, {0, 0}}, {369, 327, {225, -225}}, {355, 312, {15, 0}}, {0, 0, {-5310, 4680}}};
  // The label's corner is at pixel 354, 312. Fifteen pixels right and down of it are 225 twips
  // each, with y negative.
  for (const auto& c : cases) EXPECT_EQ(ClientToLabel(g, c.x, c.y), c.twips) << c.x << "," << c.y;
  // At 150 % a pixel is ten twips; the label is centred across (left 1920) and scrolled down (top -283).
  ViewGeometry s = ComputeViewGeometry(Input(5760, 8640, zoomFixed, 150, 30, 40));
  // The scroll is added before scaling: (100 + 30) * 10 = 1300 across and (100 + 40) * 10 = 1400
  // down, each then taken relative to the label's corner.
  EXPECT_EQ(ClientToLabel(s, 100, 100), (LabelPoint{1300 - 1920, 283 - 1400}));
}

TEST(ViewGeometry, LabelRectsAreRelativeToThePrintableCorner) {
  ViewGeometry g = ComputeViewGeometry(Input(3780, 1440, zoomFixed, 100));
  // The margins are left, top, right, bottom: the inner right edge is 3780 - 300 and the bottom is
  // -1440 + 400.
  LabelRects r = GetLabelRects(g, {100, 200, 300, 400});
  EXPECT_EQ(r.label, (LabelRect{0, 0, 3780, -1440}));
  EXPECT_EQ(r.printable, (LabelRect{0, 0, 3780, -1440}));
  EXPECT_EQ(r.inner, (LabelRect{100, -200, 3480, -1040}));
}

TEST(ViewGeometry, RulerGeometryInPixelsOfTheZoom) {
  // 200 % at 96 dpi: a pixel is 7.5 twips; the label sits 1710 twips across and 1980 down.
  ViewGeometry g = ComputeViewGeometry(Input(3780, 1440, zoomFixed, 200, 40, 30));
  // The geometry is scrolled by 40, 30, yet the label is expected at 1710 / 7.5 = 228 and 1980 /
  // 7.5 = 264, as if it were not.
  RulerGeometry r = GetRulerGeometry(g, {1440, 720, 360, 180}, {3780, 1440});
  EXPECT_EQ(r.margins, (LabelRect{192, 96, 48, 24}));
  EXPECT_EQ(r.label, (LabelRect{228, 264, 732, 456}));
  EXPECT_EQ(r.deviceSize, (LabelPoint{504, 192}));
  EXPECT_EQ(r.twipsSize, (LabelPoint{3780, 1440}));
}

TEST(ViewGeometry, ZoomStepsTakeTheFitStepsOnce) {
  // Fit width 354 and fit height 626 join the list in order.
  ViewGeometry g = ComputeViewGeometry(Input(3780, 1440, zoomFixed, 100));
  // The fit steps divide by the label plus 283 twips: 1440000 / 4063 gives 354 and 1080000 / 1723
  // gives 626.
  std::vector<ZoomStep> steps = BuildZoomSteps(g, 3780, 1440);
  std::vector<ZoomStep> want = {{50, 2},  {75, 2},  {100, 2}, {125, 2}, {150, 2}, {200, 2},
                                {250, 2}, {300, 2}, {350, 2}, {354, 1}, {400, 2}, {626, 0}};
  EXPECT_EQ(steps, want);
  EXPECT_EQ(GetNextZoomStep(steps, 350, true), (ZoomStep{354, 1}));
  EXPECT_EQ(GetNextZoomStep(steps, 354, true), (ZoomStep{400, 2}));
  // 700 lies above the last step, so zooming in returns that step, although it is smaller.
  EXPECT_EQ(GetNextZoomStep(steps, 700, true), (ZoomStep{626, 0}));
  EXPECT_EQ(GetNextZoomStep(steps, 354, false), (ZoomStep{350, 2}));
  EXPECT_EQ(GetNextZoomStep(steps, 40, false), (ZoomStep{50, 2}));

  // At 144 dpi a pixel is ten twips: a 717-twip label in 200 x 100 pixels fits at exactly 200 and 100,
  // which the list already holds.
  ViewGeometryInput in = Input(717, 717, zoomFixed, 200);
  // 717 + 283 makes the divisor 1000, and the client is 2000 x 1000 twips, so the quotients are
  // exactly 200 and 100.
  in.dpiX = in.dpiY = 144, in.clientWidthPx = 200, in.clientHeightPx = 100;
  std::vector<ZoomStep> plain = BuildZoomSteps(ComputeViewGeometry(in), 717, 717);
  ASSERT_EQ(plain.size(), 10u);
  // The fixed steps were listed first, so they must be the ones that stay when a fit step has the
  // same percentage.
  for (const auto& s : plain) EXPECT_EQ(s.kind, zoomFixed);
  EXPECT_EQ(GetNextZoomStep(plain, 200, true), (ZoomStep{250, 2}));
}

TEST(ViewGeometry, CurrentZoomOfTheFitModes) {
  ViewGeometry w = ComputeViewGeometry(Input(3780, 1440, zoomFitWidth, 100));
  // 4347 is the label's 3780 plus the centimetre of margins, and 9207 below is 8640 plus the same.
  EXPECT_EQ(CurrentZoom(w, zoomFitWidth, 100), 14400 * 100 / 4347);
  ViewGeometry h = ComputeViewGeometry(Input(5760, 8640, zoomFitHeight, 100));
  EXPECT_EQ(CurrentZoom(h, zoomFitHeight, 100), 10800 * 100 / 9207);
  // In fixed mode the percentage passed in comes back, even with a geometry computed for fit
  // height.
  EXPECT_EQ(CurrentZoom(h, zoomFixed, 125), 125);
}

}  // namespace
}  // namespace zt
