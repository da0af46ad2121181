/*
 * Paints a design view into an in-memory bitmap and reads single pixels back, so that what appears
 * on the screen is tested as colours at label positions. For the pixel probes a case changes the
 * label state, the stock is applied, the zoom is set and the view is drawn; the geometry of that
 * view then turns twips into pixels. The other tests cover where grid lines end, painting under a
 * clip box, and paints that write image files instead of drawing in the window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// 600 x 300 pixels at 144 dpi: at 100 % one pixel is ten twips.
constexpr int kWidth = 600, kHeight = 300;

// Alpha is not compared. The default tolerance of 12 per channel is well under the gap between
// shadow and desk, 200 against 144 in red, so the two cannot be taken for each other.
bool Near(Color c, Color want, int tolerance = 12) {
  return std::abs(c.GetR() - want.GetR()) <= tolerance && std::abs(c.GetG() - want.GetG()) <= tolerance &&
         std::abs(c.GetB() - want.GetB()) <= tolerance;
}
const Color kDesk(144, 153, 174), kShadow(200, 204, 215), kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255);

// Callers pass the upper edge as top and a negative height, since y runs upwards. The border is
// off so that pixels near an edge show the fill and nothing else.
std::unique_ptr<CLabelObject> Filled(int left, int top, int width, int height, Color color) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindRectangle;
  o->left = left, o->top = top, o->width = width, o->height = height;
  o->fillStyle = 1, o->fillColor = color, o->borderOn = 0;
  return o;
}

// The geometry is borrowed from the view that painted, so the fixture has to outlive this object,
// and At may be called after Paint has set the pointer, not before.
struct Painted {
  Bitmap bitmap{kWidth, kHeight, 144.0, 144.0};
  const ViewGeometry* geometry = nullptr;
  // The pixel under a label point (twips, y up).
  Color At(int tx, int ty) const {
    // Rounding down, not towards zero, keeps a point just left of or above the bitmap outside it:
    // -0.3 gives pixel -1, where a plain cast would give 0.
    PointF p = geometry->labelToPixels.Transform({float(tx), float(ty)});
    return bitmap.GetPixel(int(std::floor(p.X)), int(std::floor(p.Y)));
  }
};

struct Probe {
  int tx, ty;
  std::function<bool(Color)> expect;
  const char* what;
};

std::function<bool(Color)> Is(Color want) {
  return [want](Color c) { return Near(c, want); };
}
std::function<bool(Color)> IsNot(Color want) {
  // The wider tolerance demands a clear difference. A colour 30 away in one channel satisfies
  // neither Is nor IsNot.
  return [want](Color c) { return !Near(c, want, 40); };
}

struct PaintCase {
  std::string name;
  std::function<void(LabelState&)> setup;
  int zoom;
  std::vector<Probe> probes;
};

// The Graphics ends with this function, so drawing is over before a caller reads pixels.
void Paint(DesignViewFixture& f, Painted& out) {
  Graphics g(out.bitmap);
  f.view.OnDraw(g);
  out.geometry = &f.view.Geometry();
}

TEST(DesignViewPaint, PixelProbes) {
  const std::vector<PaintCase> cases = {
      {"rounded corners and shadow",
       [](LabelState& s) { s.stock.CornerWidth = s.stock.CornerHeight = 0.1875f; },
       100,
       {{20, -20, Is(kDesk), "outside the 270-twip corner"},
        {60, -60, Is(kWhite), "inside the corner"},
        {1890, -720, Is(kWhite), "middle"},
        {3780 + 35, -720, Is(kShadow), "shadow right"},
        {1890, -1440 - 35, Is(kShadow), "shadow below"},
        {3780 + 80, -720, Is(kDesk), "beyond the shadow"},
        {1890, 40, Is(kDesk), "no shadow above"},
        {-40, -720, Is(kDesk), "no shadow left"}}},
      {"square corners",
       [](LabelState& s) { s.stock.CornerWidth = s.stock.CornerHeight = 0.0f; },
       100,
       {{25, -25, Is(kWhite), "corner"}, {3780 + 35, -1440 - 35, Is(kShadow), "shadow corner"}}},
      {"ellipse",
       [](LabelState& s) { s.stock.ShapeType = 'E'; },
       100,
       {{1890, -720, Is(kWhite), "middle"},
        {100, -100, IsNot(kWhite), "outside"},
        {-5, -720, [](Color c) { return c.GetR() >= 140; }, "edge not dark"},
        {5, -720, [](Color c) { return c.GetR() >= 140; }, "edge not dark"},
        {15, -720, [](Color c) { return c.GetR() >= 140; }, "edge not dark"}}},
      {"added and cut-out regions",
       [](LabelState& s) {
         s.stock.CornerWidth = s.stock.CornerHeight = 0.0f;
         s.stock.regionCount = 3;
         // Shifts and sizes are in inches, 1440 twips each. Region 1 covers x 2880 to 3600 and y
         // -360 to -1080, so the probe at 3100,-720 hits it and the one at 2500,-720 falls in the
         // gap before it.
         auto region = [&](int i, char op, float x, float y, float w, float h) {
           s.stock.RegionShapeType[i] = 'R', s.stock.RegionOperation[i] = op;
           s.stock.RegionShiftX[i] = x, s.stock.RegionShiftY[i] = y;
           s.stock.RegionShapeWidth[i] = w, s.stock.RegionShapeHeight[i] = h;
           s.stock.RegionCornerWidth[i] = s.stock.RegionCornerHeight[i] = 0.0f;
         };
         region(0, 'O', 0.0f, 0.0f, 1.0f, 1.0f);
         region(1, 'O', 2.0f, 0.25f, 0.5f, 0.5f);
         // Cuts x 360 to 720 and y -360 to -720 out of region 0, which is why 500,-500 must not be
         // red.
         region(2, 'D', 0.25f, 0.25f, 0.25f, 0.25f);
         // The red object covers the whole 3780 x 1440 label, so red shows exactly where the
         // regions let objects appear.
         s.objects.push_back(Filled(0, 0, 3780, -1440, kRed));
       },
       100,
       {{200, -200, Is(kRed), "first added region"},
        {1000, -1000, Is(kRed), "first added region"},
        {500, -500, IsNot(kRed), "cut out"},
        {2500, -720, IsNot(kRed), "outside the added regions"},
        {2500, -720, IsNot(kWhite), "no label there"},
        {3100, -720, Is(kRed), "later added region"}}},
      {"background colour",
       [](LabelState& s) {
         // The low byte is red, so this value is expected to paint as kRed; the grid test relies
         // on the same order for its blue.
         s.stock.HasBackground = 1, s.stock.BackgroundColor = 0x0000FF;
         s.displayGrid = 0;
       },
       100,
       {{1890, -720, Is(kRed), "middle"},
        {300, -300, Is(kRed), "near the corner"},
        {3780 + 80, -720, Is(kDesk), "desk"}}},
      {"objects in list order",
       [](LabelState& s) {
         // The two rectangles share x 800 to 1200 and y -400 to -800. The later list entry must
         // win there.
         s.objects.push_back(Filled(200, -200, 1000, -600, kRed));
         s.objects.push_back(Filled(800, -400, 1000, -600, kBlue));
       },
       100,
       {{400, -300, Is(kRed), "first only"},
        {1000, -500, Is(kBlue), "overlap"},
        {1600, -900, Is(kBlue), "second only"}}},
  };
  for (const auto& c : cases) {
    DesignViewFixture f(kWidth, kHeight);
    // The grid goes off before the case's own setup, so that no grid line can run through a probe.
    f.view.State().displayGrid = 0;
    c.setup(f.view.State());
    f.view.ApplyLabelStock();
    f.view.SetZoom(c.zoom);
    Painted p;
    Paint(f, p);
    for (const auto& probe : c.probes) {
      Color got = p.At(probe.tx, probe.ty);
      EXPECT_TRUE(probe.expect(got)) << c.name << ": " << probe.what << " at " << probe.tx << "," << probe.ty << " is "
                                     << std::hex << got.argb;
    }
  }
}

// At 400 % one pixel is 2.5 twips. Grid lines stop 18 twips inside the edges.
TEST(DesignViewPaint, GridLinesStopInsideTheEdges) {
  // The label is 1440 x 720 twips, 576 x 288 pixels at this zoom, so all four edges fit in the
  // bitmap.
  DesignViewFixture f(kWidth, kHeight);
  LabelState& s = f.view.State();
  s.stock.ShapeWidth = 1.0f, s.stock.ShapeHeight = 0.5f;
  s.stock.CornerWidth = s.stock.CornerHeight = 0.0f;
  s.gridColor = 0xFF0000;  // blue
  s.gridStep = 180.0;
  f.view.ApplyLabelStock();
  f.view.SetZoom(400);
  Painted p;
  Paint(f, p);
  // Scans downwards, so ty0 must not be below ty1. Looking 2 twips to either side allows for the
  // pixel a line is rounded to, and the margin of 60 lets a blended line count while white and
  // grey do not.
  auto blueBetween = [&](int tx, int ty0, int ty1) {
    for (int ty = ty0; ty >= ty1; --ty)
      for (int dx : {-1, 0, 1}) {
        Color c = p.At(tx + dx * 2, ty);
        if (c.GetB() > c.GetR() + 60) return true;
      }
    return false;
  };
  // The range stays inside the 18-twip margin but keeps clear of the edge itself and of the line's
  // end, where blending could decide the result.
  EXPECT_FALSE(blueBetween(180, -6, -15)) << "top edge";
  EXPECT_TRUE(blueBetween(180, -25, -60)) << "inside";
  EXPECT_FALSE(blueBetween(180, -720 + 15, -720 + 6)) << "bottom edge";
  EXPECT_TRUE(blueBetween(180, -720 + 60, -720 + 25)) << "inside at the bottom";
  // x = 90 is halfway between the edge and the first vertical line, and the y range lies between
  // the horizontal lines at -180 and -360.
  EXPECT_FALSE(blueBetween(90, -195, -345)) << "between lines";
  // Horizontal lines: at y = -180 from x = 18.
  auto blueAcross = [&](int tx0, int tx1, int ty) {
    for (int tx = tx0; tx <= tx1; ++tx)
      for (int dy : {-1, 0, 1}) {
        Color c = p.At(tx, ty + dy * 2);
        if (c.GetB() > c.GetR() + 60) return true;
      }
    return false;
  };
  EXPECT_FALSE(blueAcross(6, 15, -180));
  EXPECT_TRUE(blueAcross(25, 60, -180));
  // Display Grid off: no lines.
  s.displayGrid = 0;
  Painted off;
  Paint(f, off);
  Color c = off.At(180, -300);
  EXPECT_TRUE(Near(c, kWhite)) << std::hex << c.argb;
}

TEST(DesignViewPaint, OnlyTheClipBoxIsPainted) {
  DesignViewFixture f(kWidth, kHeight);
  f.view.ApplyLabelStock();
  Bitmap bitmap(kWidth, kHeight, 144.0, 144.0);
  {
    Graphics g(bitmap);
    g.Clear(Color(0, 255, 0));
    // Left, top, width and height: pixels 100 to 299 across and 50 to 149 down.
    g.SetClip(RectF{100, 50, 200, 100});
    f.view.OnDraw(g);
  }
  // Inside the box the pixels are those of a whole paint.
  Bitmap whole(kWidth, kHeight, 144.0, 144.0);
  {
    Graphics g(whole);
    f.view.OnDraw(g);
  }
  for (auto [x, y] : {std::pair{101, 51}, {150, 80}, {200, 100}, {299, 149}, {120, 140}})
    EXPECT_EQ(bitmap.GetPixel(x, y).argb, whole.GetPixel(x, y).argb) << x << "," << y;
  const Color green(0, 255, 0);
  // These points lie two or more pixels outside the box, where the green must have survived the
  // paint.
  EXPECT_TRUE(Near(bitmap.GetPixel(10, 10), green));
  EXPECT_TRUE(Near(bitmap.GetPixel(98, 48), green));
  EXPECT_FALSE(Near(bitmap.GetPixel(101, 51), green, 60));
  EXPECT_FALSE(Near(bitmap.GetPixel(298, 148), green, 60));
  EXPECT_TRUE(Near(bitmap.GetPixel(302, 152), green));
}

TEST(DesignViewPaint, ExportPaintsWriteOneImageEachAndLeaveTheScreenAlone) {
  testing::TempFolder folder;
  DesignViewFixture f(kWidth, kHeight);
  LabelState& s = f.view.State();
  s.stock.CornerWidth = s.stock.CornerHeight = 0.0f;
  s.printOptions.numberOfLabels = 3;
  s.objects.push_back(Filled(0, 0, 3780, -1440, Color::Black()));
  f.view.ApplyLabelStock();
  // The 200s are the resolution: a label of 2.625 x 1 inches gives the 525 x 200 pixels checked
  // below.
  BeginImageExport(f.view.m_export, folder / "base", exportPng, 200, 200, 1);
  // Counting starts after the setup, so the number seen is that of the export paints. Each one
  // asks for the next, and the last asks for a normal repaint.
  f.host.invalidations = 0;
  for (int paint = 1; paint <= 3; ++paint) {
    Bitmap screen(kWidth, kHeight, 144.0, 144.0);
    {
      Graphics g(screen);
      f.view.OnDraw(g);
    }
    // A pixel still at zero shows that the export paint drew nothing in the window's own bitmap.
    EXPECT_EQ(screen.GetPixel(300, 150).argb, 0u) << "paint " << paint;
    EXPECT_EQ(f.host.invalidations, paint);
    EXPECT_EQ(f.view.m_export.inProgress, paint < 3);
  }
  for (int i = 1; i <= 3; ++i) {
    auto image = Bitmap::FromFile(folder / ("base_" + std::to_string(i) + ".png"));
    ASSERT_TRUE(image) << i;
    EXPECT_EQ(image->GetWidth(), 525);
    EXPECT_EQ(image->GetHeight(), 200);
  }
  // The next paint shows the design again.
  Painted p;
  Paint(f, p);
  EXPECT_TRUE(Near(p.At(1890, -720), Color::Black()));
}

}  // namespace
}  // namespace zt
