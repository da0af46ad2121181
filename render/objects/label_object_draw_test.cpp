/*
 * Draws label objects into an off-screen bitmap and checks them by sampling or counting pixels, so
 * the tests pin what Draw paints, not how it gets there. A test builds an object, mostly through
 * Rect, sets the fields under study, draws it on a Canvas and reads colours back at twip positions
 * with At and Near. Nothing wipes a Canvas between draws, so cases in a loop build a new one each
 * time. A few tests check the geometry helpers directly, and one draws the same sample label to a
 * PDF page and to a bitmap and compares the two in grey.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/objects/shape_paths.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// 144 dpi: one pixel is ten twips. The label's top-left corner is the origin, y up.
constexpr int kPixels = 600;

// A white page of 600 pixels, which is 6000 twips a side. With y pointing up from the top-left
// corner, the visible y values run from 0 down to about -6000, which is why the tests use negative
// tops.
struct Canvas {
  // The bitmap must be declared before g, since members are built in declaration order and g is
  // constructed on the bitmap.
  Bitmap bitmap{kPixels, kPixels, 144.0, 144.0};
  Graphics g{bitmap};
  Canvas() {
    g.Clear(Color(255, 255, 255));
    g.SetTwipsWorld(0, true);
  }
  // Maps twips to a pixel by integer division, so (1440, -2880) reads pixel (144, 288) and
  // positions less than ten twips apart can land on the same pixel. The y sign is flipped because
  // pixel rows count downward.
  Color At(int tx, int ty) const { return bitmap.GetPixel(tx / 10, -ty / 10); }
  void Draw(CLabelObject& o, int pass = 0, const Pen* highlight = nullptr, int printing = 0) {
    o.Draw(nullptr, 0, 0, pass, g, 0, 0, highlight, -10000, printing, 0);
  }
  // Compares the full value with opaque white, so even a faint tint or a lightly smoothed edge
  // pixel counts. A result of 0 therefore means the drawing left no mark at all.
  int CountNonWhite() const {
    int n = 0;
    for (int y = 0; y < kPixels; ++y)
      for (int x = 0; x < kPixels; ++x)
        if (bitmap.GetPixel(x, y).argb != 0xFFFFFFFFu) ++n;
    return n;
  }
};

// Compares each channel on its own and ignores alpha. With the default tolerance of 40, an edge
// pixel blended halfway to grey 128 matches neither black nor white, so a failed match with black
// does not prove that the pixel is white.
bool Near(Color c, Color want, int tolerance = 40) {
  return std::abs(c.GetR() - want.GetR()) <= tolerance && std::abs(c.GetG() - want.GetG()) <= tolerance &&
         std::abs(c.GetB() - want.GetB()) <= tolerance;
}
const Color kBlack(0, 0, 0), kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// Builds a solid black box without an outline, so a dark pixel comes from the fill alone. A
// negative height makes the box run down from top. The upright size is not set here; tests that
// turn a box set it themselves when they need it.
std::unique_ptr<CLabelObject> Rect(int left, int top, int width, int height) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindRectangle;
  o->left = left, o->top = top, o->width = width, o->height = height;
  o->fillStyle = 1;
  o->fillColor = kBlack;
  o->borderOn = 0;
  return o;
}

// The outline is switched on and the fill is solid, so a blank page shows that the kind itself
// suppresses drawing. It is checked in print mode and again on the screen with a highlight pen,
// which draws by a different route.
TEST(LabelObjectDraw, KindsTwoAndSixDrawNothing) {
  for (int kind : {2, 6}) {
    for (const Pen* pen : {static_cast<const Pen*>(nullptr)}) {
      Canvas c;
      auto o = Rect(720, -720, 1440, -1440);
      o->kind = kind;
      o->borderOn = 1;
      c.Draw(*o, 0, pen, 1);
      EXPECT_EQ(c.CountNonWhite(), 0) << kind;
    }
    Canvas c;
    auto o = Rect(720, -720, 1440, -1440);
    o->kind = kind;
    Pen highlight(kRed, 20);
    c.Draw(*o, 0, &highlight);
    EXPECT_EQ(c.CountNonWhite(), 0) << kind;
  }
}

// A twip position and whether it must be black. The flag defaults to true, so a probe written with
// two numbers expects black and one with a trailing false expects anything else.
struct Probe {
  int x, y;
  bool black = true;
};

struct FrameCase {
  const char* name;
  int left, top, width, height, rotation, slant;
  std::vector<Probe> probes;
};

TEST(LabelObjectDraw, FramesRotationsAndSlant) {
  // In the slant cases the box is 1440 by 1440 with slant 50, so the bottom shifts left by 720 and
  // the width shrinks to 720. The top edge then covers x 1440 to 2160 and the bottom edge 720 to
  // 1440, which puts 2100 inside at the top and 1600 outside at the bottom.
  const std::vector<FrameCase> cases = {
      // Height -360 at top -360: y -721, h 360.
      {"negative height", 720, -360, 1440, -360, 0, 0, {{1000, -500}, {1000, -715}, {1000, -300, false}, {1000, -760, false}}},
      {"negative width", 2160, -360, -1440, -360, 0, 0, {{1000, -500}, {2100, -500}, {2200, -500, false}, {700, -500, false}}},
      {"rotation 0", 2880, -2880, 1440, -360, 0, 0, {{3600, -3060}, {2700, -2200, false}}},
      {"negative rotation", 2880, -2880, 1440, -360, -90, 0, {{3600, -3060}, {2700, -2200, false}}},
      // Turned about the lower left corner of the box, whichever corner it is stored from.
      {"rotation 90", 2880, -2880, 1440, -360, 90, 0,
       {{3060, -2500}, {3060, -1900}, {2700, -2200, false}, {3600, -3060, false}}},
      {"rotation 180", 2880, -2880, 1440, -360, 180, 0, {{3600, -3060}, {2900, -3200}, {2700, -2200, false}}},
      {"rotation 270", 2880, -2880, 1440, -360, 270, 0,
       {{4140, -4000}, {4140, -3000}, {4500, -4000, false}, {3600, -3060, false}}},
      {"rotation 360", 2880, -2880, 1440, -360, 360, 0, {{3600, -3060}, {4500, -4000, false}}},
      // Sheared about the top: the top edge stays, the bottom moves by half the height; the width loses as much.
      // Never rotated, even with a rotation.
      {"slant", 1440, -1440, 1440, -1440, 0, 50,
       {{1500, -1480}, {2100, -1480}, {2400, -1480, false}, {800, -2860}, {1600, -2860, false}}},
      {"slant with rotation", 1440, -1440, 1440, -1440, 90, 50,
       {{1500, -1480}, {2100, -1480}, {2400, -1480, false}, {800, -2860}, {1600, -2860, false}}},
  };
  for (const auto& t : cases) {
    Canvas c;
    auto o = Rect(t.left, t.top, t.width, t.height);
    o->rotation = t.rotation;
    o->slant = t.slant;
    // The upright size equals the stored size here, signs included, so a quarter turn has to stand
    // the 1440 side upright. At 90 degrees the probe at y -1900 is black, well above the stored
    // top of -2880.
    o->unrotatedWidth = t.width;
    o->unrotatedHeight = t.height;
    c.Draw(*o);
    for (const auto& p : t.probes)
      EXPECT_EQ(Near(c.At(p.x, p.y), kBlack), p.black) << t.name << " at " << p.x << "," << p.y;
  }
}

// A turned box is the box whichever corner another program stored it from: it draws as the same box stored from
// its lower left corner with positive sides, its upright size taken from its sides where none is stored.
TEST(LabelObjectDraw, ATurnedBoxStoredFromAnyCornerDrawsAsStoredFromItsLowerLeft) {
  struct Stored {
    const char* name;
    int sx, sy;  // the corner: -1 its right or upper edge, 1 its left or lower edge
  };
  const Stored corners[] = {{"from its upper left", 1, -1}, {"from its lower right", -1, 1}, {"from its upper right", -1, -1}};
  // Covers the quarter turns as well as odd angles, because the stored sides relate to the upright
  // size differently in the two groups.
  for (const int rotation : {45, 90, 180, 270, 315}) {
    for (const bool upright : {true, false}) {
      // A box of 1440 by 720 twips (2160 by 1440 when turned at an odd angle) with its lower left at (1440, -4320).
      const int W = rotation % 90 ? 2160 : rotation % 180 ? 720 : 1440, H = rotation % 90 ? 1440 : rotation % 180 ? 1440 : 720;
      // W and H are the stored sides after turning. At 90 and 270 degrees they swap to 720 by
      // 1440, at 180 they stay 1440 by 720, and at 45 and 315 they are 2160 by 1440.
      auto reference = Rect(1440, -4320, W, H);
      reference->rotation = rotation;
      if (upright) reference->unrotatedWidth = 1440, reference->unrotatedHeight = 720;
      Canvas want;
      want.Draw(*reference);
      // Without this check two blank pages would compare as equal and the test would pass without
      // showing anything.
      ASSERT_GT(want.CountNonWhite(), 0);
      for (const Stored& c : corners) {
        SCOPED_TRACE(::testing::Message() << "rotation " << rotation << (upright ? ", upright size stored, " : ", ")
                                        << c.name);
        // Moves the stored corner and flips the signs together, so the same area is described.
        // With W 1440, the right-hand corner gives left 2880 and width -1440, which still spans
        // 1440 to 2880.
        auto o = Rect(c.sx > 0 ? 1440 : 1440 + W, c.sy > 0 ? -4320 : -4320 + H, c.sx * W, c.sy * H);
        o->rotation = rotation;
        o->unrotatedWidth = reference->unrotatedWidth, o->unrotatedHeight = reference->unrotatedHeight;
        Canvas got;
        got.Draw(*o);
        int differ = 0;
        for (int y = 0; y < kPixels; ++y)
          for (int x = 0; x < kPixels; ++x) differ += got.bitmap.GetPixel(x, y).argb != want.bitmap.GetPixel(x, y).argb;
        // The box's far edges lie a twip apart as stored (top + height is an edge, not its last twip).
        EXPECT_LE(differ, 2 * (W + H) / 10) << differ << " pixels differ";
      }
    }
  }
}

// The caller goes on drawing with the same Graphics, so Draw has to restore the world transform
// after a rotated object. The comparison is exact and leaves no room for rounding drift.
TEST(LabelObjectDraw, TransformIsHandedBack) {
  Canvas c;
  const Matrix before = c.g.GetTransform();
  auto o = Rect(2880, -2880, 1440, -360);
  o->rotation = 90;
  c.Draw(*o);
  const Matrix after = c.g.GetTransform();
  EXPECT_EQ(before.m11, after.m11);
  EXPECT_EQ(before.m22, after.m22);
  EXPECT_EQ(before.dy, after.dy);
}

// Indexes 0 to 30 are valid, and values on either side, such as -1 and 31, fall back to the width
// of index 0. Widths are in twips.
TEST(LabelObjectDraw, LineWidthFromIndex) {
  const std::pair<int, double> cases[] = {{0, 5}, {1, 10}, {4, 40}, {7, 120}, {8, 160}, {29, 1000},
                                          {30, 1040}, {31, 5}, {-1, 5}};
  for (auto [index, width] : cases) EXPECT_EQ(CLabelObject::LineWidthFromIndex(index), width) << index;
  CLabelObject o;
  o.lineThicknessIndex = 8;
  Canvas c;
  c.Draw(o);
  // Draw itself stores the width derived from the index in the object, so drawing changes the
  // object it is given.
  EXPECT_EQ(o.lineWidth, 160.0);
}

TEST(LabelObjectDraw, EllipseArcsPiesAndPolygons) {
  // The fields follow the order of the table: which part of the ellipse, its angles in degrees,
  // outline and fill, then the conversion to a polygon or star with its side count and shift.
  struct Case {
    const char* name;
    int part, start, end, border, fill, polygon, sides, star, shift;
    std::vector<Probe> probes;
  };
  // Frame x 1440..4319, y -4321..-1441; centre (2880, -2881).
  const std::vector<Case> cases = {
      {"ellipse", 0, 0, 360, 0, 1, 0, 8, 0, 0, {{2880, -2881}, {1500, -1500, false}}},
      // An arc is stroked with the outline flag clear and never filled.
      {"arc", 1, 0, 360, 0, 1, 0, 8, 0, 0, {{2880, -2881, false}, {4290, -2881}, {1470, -2881}}},
      // 300 to 60 sweeps 120 degrees around the +x direction.
      {"pie 300 to 60", 2, 300, 60, 0, 1, 0, 8, 0, 0, {{3600, -2881}, {2160, -2881, false}, {2880, -3800, false}}},
      {"triangle shift 0", 0, 0, 360, 0, 1, 1, 3, 0, 0, {{2880, -1520}, {1600, -1520, false}, {4100, -1520, false}}},
      {"star", 0, 0, 360, 0, 1, 1, 5, 1, 0, {{2880, -2881}, {2880, -1520}, {3900, -1900, false}}},
      {"too many vertices", 0, 0, 360, 0, 1, 1, 361, 0, 0, {{2880, -2881, false}}},
      {"star flag 2", 0, 0, 360, 0, 1, 1, 5, 2, 0, {{2880, -2881, false}}},
  };
  for (const auto& t : cases) {
    Canvas c;
    auto o = Rect(1440, -1440, 2880, -2880);
    o->kind = kindEllipse;
    o->ellipsePart = t.part, o->startAngle = t.start, o->endAngle = t.end;
    o->borderOn = t.border, o->fillStyle = t.fill;
    o->convertEllipse = t.polygon, o->polygonSides = t.sides, o->convertedShape = t.star;
    o->angularShift = t.shift;
    o->lineThicknessIndex = 5;  // 80 twips
    c.Draw(*o);
    for (const auto& p : t.probes)
      EXPECT_EQ(Near(c.At(p.x, p.y), kBlack), p.black) << t.name << " at " << p.x << "," << p.y;
  }
}

TEST(LabelObjectDraw, PolygonFirstVertexStraightAboveCentre) {
  // The box spans 0 to 200 by 0 to 100 with y up, so the middle of its top edge is (100, 100).
  const auto points = PolygonShapePoints(4, 0, 0, 200, 100, 0, 0, 40);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_FLOAT_EQ(points[0].X, 100);
  EXPECT_FLOAT_EQ(points[0].Y, 100);
  // A star has an inner vertex for each outer one, so five points give ten vertices. The two calls
  // after this one check the limits: two sides give no points and 360 sides are still accepted.
  EXPECT_EQ(PolygonShapePoints(5, 0, 0, 200, 100, 0, 1, 40).size(), 10u);
  EXPECT_TRUE(PolygonShapePoints(2, 0, 0, 200, 100, 0, 0, 40).empty());
  EXPECT_EQ(PolygonShapePoints(360, 0, 0, 200, 100, 0, 0, 40).size(), 360u);
}

TEST(LabelObjectDraw, ArrowStyles) {
  // Normalised rectangle 1440..4320 by -2162..-722: shaft -1730..-1154, head from x 3456, tip at (4320, -1442).
  for (int style = 0; style <= 5; ++style) {
    Canvas c;
    auto o = Rect(1440, -720, 2881, -1441);
    // Head and stem are percentages of the normalised frame. The head starts at 1440 + 0.70 * 2880
    // = 3456, and the stem takes 0.40 * 1440 = 576 twips of height, centred on y -1442, which
    // gives -1730 to -1154.
    o->arrow = 1, o->arrowHead = 70, o->arrowStem = 40, o->arrowType = style;
    c.Draw(*o);
    EXPECT_TRUE(Near(c.At(4200, -1442), kBlack)) << style;
    EXPECT_TRUE(Near(c.At(3600, -1442), kBlack)) << style;
    EXPECT_FALSE(Near(c.At(1500, -800), kBlack)) << style;
    EXPECT_FALSE(Near(c.At(4200, -800), kBlack)) << style;
    const bool notched = style == 3 || style == 5;
    if (style != 1 && style != 2) {
      EXPECT_EQ(Near(c.At(1480, -1442), kBlack), !notched) << style;
    }
  }
  Canvas c;
  auto o = Rect(1440, -720, 2881, -1441);
  // An arrow value of 2 paints nothing; it does not fall back to the plain filled rectangle.
  o->arrow = 2;
  c.Draw(*o);
  EXPECT_EQ(c.CountNonWhite(), 0);
}

TEST(LabelObjectDraw, GradientKinds) {
  // Frame 1440..4319 by -4321..-1441 (smallest y at the bottom of the picture).
  struct Spot {
    // fy is measured upward from the bottom of the frame, so fy 0.02 lies near the lower edge and
    // 0.98 near the upper one. Kind 1 therefore runs from red at the bottom to blue at the top.
    double fx, fy;  // fractions of the frame from (x, y)
    Color want;
  };
  const Color mid = Color(128, 0, 128);
  const std::vector<std::pair<int, std::vector<Spot>>> cases = {
      {0, {{0.02, 0.5, kRed}, {0.98, 0.5, kBlue}, {0.5, 0.5, mid}}},
      {1, {{0.5, 0.02, kRed}, {0.5, 0.98, kBlue}}},
      {2, {{0.02, 0.5, kRed}, {0.98, 0.5, kRed}, {0.5, 0.5, kBlue}}},
      {3, {{0.5, 0.02, kRed}, {0.5, 0.98, kRed}, {0.5, 0.5, kBlue}}},
      {4, {{0.02, 0.02, kRed}, {0.98, 0.98, kRed}, {0.5, 0.5, kBlue}}},
      {5, {{0.98, 0.02, kRed}, {0.02, 0.98, kRed}, {0.5, 0.5, kBlue}}},
      {6, {{0.98, 0.02, kRed}, {0.02, 0.98, kBlue}}},
      {7, {{0.02, 0.02, kRed}, {0.98, 0.98, kBlue}}},
      {8, {{0.02, 0.02, kBlue}, {0.98, 0.98, kRed}}},
      {9, {{0.98, 0.02, kBlue}, {0.02, 0.98, kRed}}},
      {10, {{0.5, 0.5, kBlue}, {0.02, 0.02, kRed}, {0.98, 0.98, kRed}, {0.02, 0.98, kRed}}},
      {11, {{0.02, 0.5, kRed}, {0.98, 0.5, kBlue}}},
  };
  for (const auto& [kind, spots] : cases) {
    Canvas c;
    auto o = Rect(1440, -1440, 2880, -2880);
    o->fillStyle = 3;
    o->gradientDirection = kind;
    o->gradientStart = kRed;
    o->gradientEnd = kBlue;
    // A ratio of 0.5 puts the second colour at position 2 * 0.5 = 1, the far end, so the kinds are
    // compared without a shifted blend.
    o->gradientRatio = 0.5;
    c.Draw(*o);
    for (const auto& s : spots) {
      // For fx 0.5 and fy 0.98 this gives (2880, -1499). Spots sit two percent inside the frame to
      // avoid the smoothed edge, and the tolerance of 45 absorbs the small blend already present
      // there.
      const int tx = 1440 + int(s.fx * 2880), ty = -4321 + int(s.fy * 2880);
      const Color got = c.At(tx, ty);
      EXPECT_TRUE(Near(got, s.want, 45)) << "kind " << kind << " at " << s.fx << "," << s.fy << ": " << std::hex
                                         << got.argb;
    }
  }
}

TEST(LabelObjectDraw, GradientMidpointMovesTheBlend) {
  struct Case {
    double ratio;
    Color atMiddle;
  };
  // Positions {0, 2m, 1}: m 0.25 reaches the second colour at the middle; m above 0.5 is the plain gradient.
  const Case cases[] = {{0.25, kBlue}, {0.9, Color(128, 0, 128)}};
  for (const auto& t : cases) {
    Canvas c;
    auto o = Rect(1440, -1440, 2880, -2880);
    o->fillStyle = 3, o->gradientDirection = 0, o->gradientStart = kRed, o->gradientEnd = kBlue;
    // At 0.9 the second colour would lie at 1.8, past the end, so the middle shows the even mix of
    // red and blue instead.
    o->gradientRatio = t.ratio;
    c.Draw(*o);
    EXPECT_TRUE(Near(c.At(2880, -2881), t.atMiddle, 45)) << t.ratio;
  }
}

TEST(LabelObjectDraw, HatchOnTransparentAndOnBackground) {
  for (int opaque : {0, 1}) {
    Canvas c;
    auto o = Rect(1440, -1440, 2880, -2880);
    o->fillStyle = 2, o->fillPattern = int(HatchStyle::Cross), o->fillColor = kBlack;
    o->backColor = kGreen, o->transparent = opaque ? 0 : 1;
    c.Draw(*o);
    int black = 0, green = 0, white = 0;
    // The frame covers pixels 144 to 431, so this window of 260 by 260 stays clear of its edges.
    // The tight tolerance of 10 counts pure colours only, and smoothed line pixels fall into none
    // of the three groups.
    for (int y = 160; y < 420; ++y)
      for (int x = 160; x < 420; ++x) {
        const Color p = c.bitmap.GetPixel(x, y);
        black += Near(p, kBlack, 10), green += Near(p, kGreen, 10), white += Near(p, kWhite, 10);
      }
    EXPECT_GT(black, 1000) << opaque;
    EXPECT_EQ(green > 1000, opaque == 1);
    EXPECT_EQ(white > 1000, opaque == 0);
  }
}

TEST(LabelObjectDraw, APatternPastTheHatchStylesLeavesTheShapeUnfilled) {
  // Pattern 53 is the fill list's "Total"; the last real style still fills.
  struct Case {
    int pattern;
    bool filled;
  } cases[] = {{53, false}, {60, false}, {-1, false}, {52, true}};
  for (const Case& c : cases) {
    Canvas canvas;
    auto o = Rect(1440, -1440, 2880, -2880);
    // The background is opaque green, so an accepted pattern covers the whole frame of about 83000
    // pixels. Staying at or under 20000 for a rejected pattern shows that the background is
    // withheld too, not just the hatch lines.
    o->fillStyle = 2, o->fillPattern = c.pattern, o->fillColor = kBlack, o->transparent = 0, o->backColor = kGreen;
    canvas.Draw(*o);
    EXPECT_EQ(canvas.CountNonWhite() > 20000, c.filled) << c.pattern;
  }
}

TEST(LabelObjectDraw, AnchorsAtLineEnds) {
  struct Case {
    int startCap, endCap;
    bool roundAtEnd, arrowAtStart;
  };
  // A line at y -2880 from x 1440 to 4319, 40 twips wide; anchors are 80 twips across.
  const Case cases[] = {{0, 0, false, false}, {4, 4, false, false}, {8, 6, true, true}, {8, 0, false, true},
                        {0, 6, true, false}, {2, 2, false, false}};
  for (const auto& t : cases) {
    Canvas c;
    CLabelObject o;
    o.kind = kindLine, o.left = 1440, o.top = -2880, o.width = 2880, o.height = 1;
    o.lineThicknessIndex = 4, o.lineCapStart = t.startCap, o.lineCapEnd = t.endCap;
    c.Draw(o);
    EXPECT_TRUE(Near(c.At(2880, -2880), kBlack));
    // The stroke reaches only 20 twips above its centre line at y -2880, so a black pixel 35 or 30
    // twips above it can only come from an anchor.
    EXPECT_EQ(Near(c.At(4319, -2845), kBlack), t.roundAtEnd) << t.startCap << "/" << t.endCap;
    EXPECT_EQ(Near(c.At(1510, -2850), kBlack), t.arrowAtStart) << t.startCap << "/" << t.endCap;
    // This point is 5 twips from the start of the line, where an arrow is still too narrow to
    // reach 30 twips up. It separates an arrow that tapers to its tip from a full-width anchor.
    EXPECT_FALSE(Near(c.At(1445, -2850), kBlack));
  }
}

TEST(LabelObjectDraw, HighlightDrawsOnlyTheOutlineShape) {
  Canvas c;
  auto o = Rect(1440, -1440, 2880, -2880);
  o->borderOn = 1;
  // The first argument is alpha. Blended at 220 over white, the pen colour (50, 0, 200) becomes
  // about (78, 35, 208), which is why the outline check below uses a tolerance of 80.
  Pen highlight(Color(220, 50, 0, 200), 40);
  c.Draw(*o, 0, &highlight);
  const Color inside = c.At(2880, -2881);
  // The object has a solid black fill, so a nearly white centre shows that the highlight replaces
  // the normal fill.
  EXPECT_TRUE(Near(inside, kWhite, 12));
  EXPECT_GT(inside.GetB(), inside.GetR());  // the faint blue brush
  EXPECT_TRUE(Near(c.At(1440, -2881), Color(50, 0, 200), 80));
}

TEST(LabelObjectDraw, HighlightShapesByKind) {
  struct Case {
    const char* name;
    int kind;
    double corner;
    bool cornerTinted;  // the frame's top-left corner
  };
  const Case cases[] = {{"rectangle", kindRectangle, 0, true}, {"rounded", kindRectangle, 0.25, false},
                        {"ellipse", kindEllipse, 0, false}, {"image", kindImage, 0, true},
                        {"mark", kindFim, 0, true}, {"group", kindGroup, 0, true}};
  for (const auto& t : cases) {
    Canvas c;
    auto o = Rect(1440, -1440, 2880, -2880);
    o->kind = t.kind;
    o->cornerWidth = o->cornerHeight = t.corner;
    // The child fills the group's whole frame in black, so a nearly white centre also shows that
    // children are not painted normally under a highlight.
    if (t.kind == kindGroup) o->children.push_back(Rect(1440, -1440, 2880, -2880));
    Pen highlight(Color(220, 50, 0, 200), 20);
    c.Draw(*o, 0, &highlight, 1);
    // The corner probe is 40 twips inside the frame, clear of the 20 twip outline, so any tint
    // there comes from the faint fill. Rounded corners and ellipses leave that spot outside their
    // shape.
    const Color centre = c.At(2880, -2881), corner = c.At(1480, -1480);
    EXPECT_TRUE(Near(centre, kWhite, 12) && centre.GetB() > centre.GetR()) << t.name;
    EXPECT_EQ(corner.GetB() > corner.GetR(), t.cornerTinted) << t.name;
  }
}

TEST(LabelObjectDraw, RoundedRectangleCorners) {
  Canvas c;
  auto o = Rect(1440, -1440, 2880, -2880);
  o->cornerWidth = o->cornerHeight = 0.5;
  // Drawn in pass 1, in which a rectangle with square corners draws nothing according to
  // PassTable. Rounding the corners thus changes the passes in which a rectangle appears.
  c.Draw(*o, 1);
  EXPECT_TRUE(Near(c.At(2880, -2881), kBlack));
  EXPECT_TRUE(Near(c.At(2880, -1460), kBlack));
  EXPECT_FALSE(Near(c.At(1470, -1470), kBlack));
  EXPECT_FALSE(Near(c.At(4300, -4300), kBlack));
}

TEST(LabelObjectDraw, FimLetterEDrawsTheBarsOfA) {
  Canvas c;
  auto o = Rect(0, -1440, 2160, -1440);
  o->kind = kindFim;
  o->fimType = 'E';
  c.Draw(*o);
  for (int i = 0; i < 9; ++i) {
    const bool bar = i == 0 || i == 1 || i == 4 || i == 7 || i == 8;
    // Nine cells of 90 twips take 810, and centred in the 2160 wide frame they start at (2160 -
    // 810) / 2 = 675. The bar fills the start of its cell, so offset 22 is on the bar and offset
    // 70 is in the gap.
    EXPECT_EQ(Near(c.At(675 + 90 * i + 22, -2000), kBlack), bar) << i;
    EXPECT_FALSE(Near(c.At(675 + 90 * i + 70, -2000), kBlack)) << i;
  }
  EXPECT_FALSE(Near(c.At(600, -2000), kBlack));
}

void WritePng(const std::string& path, int w, int h, Color color) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, color);
  // A failed ASSERT leaves only this helper, not the calling test, which carries on without a
  // usable file.
  ASSERT_TRUE(b.Save(path, "image/png"));
}

// The picture is 4 by 4 pixels and gets stretched over the object's frame, so one colour
// throughout keeps the scaling out of the result.
std::unique_ptr<CLabelImage> SolidImage(Color color) {
  auto image = CLabelImage::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image->SetPixel(x, y, color);
  return image;
}

// The image page stores its filter operation and the filtered picture; any filter above "Original" draws it.
TEST(LabelObjectDraw, TheFilteredPictureShowsForAFilterAboveOriginal) {
  struct Case {
    int selector;
    bool second;
    Color want;
  };
  // The second picture is used only when the filter is above 0 and that picture exists. A filter
  // of 1 without one falls back to the original, and a negative filter counts as no filter.
  const Case cases[] = {{0, true, kRed}, {1, true, kBlue}, {1, false, kRed}, {-1, true, kRed}};
  for (const auto& t : cases)
    for (int printing : {0, 1}) {
      Canvas c;
      auto o = Rect(1440, -1440, 1440, -1440);
      o->kind = kindImage;
      o->image = SolidImage(kRed);
      if (t.second) o->secondImage = SolidImage(kBlue);
      o->imageFilter = t.selector;
      c.Draw(*o, 0, nullptr, printing);
      EXPECT_TRUE(Near(c.At(2160, -2160), t.want, 10)) << t.selector << t.second;
    }
}

TEST(LabelObjectDraw, DatabasePlaceholderOnTheScreen) {
  testing::TempFolder dir;
  const std::string path = dir / "green.png";
  WritePng(path, 20, 20, kGreen);
  Canvas c;
  auto o = Rect(1440, -1440, 2880, -1440);
  // The file exists and is readable, so the absence of green on the screen shows that a
  // placeholder is drawn by choice and not because loading failed.
  o->kind = kindImage, o->dataSource = sourceDatabase, o->evalText = path;
  c.Draw(*o);
  int grey = 0, green = 0;
  for (int y = 0; y < kPixels; ++y)
    for (int x = 0; x < kPixels; ++x) {
      const Color p = c.bitmap.GetPixel(x, y);
      grey += p.GetR() < 200 && Near(p, Color(128, 128, 128), 60);
      green += Near(p, kGreen, 30);
    }
  EXPECT_GT(grey, 5);
  EXPECT_EQ(green, 0);
  // The caption sits at the frame's top-left corner, reading downward.
  int captionRows = 0;
  // Counts the pixel rows just below the frame's top edge that hold at least one dark pixel; the
  // break keeps a row from being counted twice. More than three such rows rule out a mere border
  // line.
  for (int y = 144; y < 160; ++y)
    for (int x = 144; x < 250; ++x)
      if (c.bitmap.GetPixel(x, y).GetR() < 200) {
        ++captionRows;
        break;
      }
  EXPECT_GT(captionRows, 3);
  // Printing shows the image itself.
  Canvas printed;
  printed.Draw(*o, 0, nullptr, 1);
  EXPECT_TRUE(Near(printed.At(2880, -2160), kGreen, 10));
}

TEST(LabelObjectDraw, KeepAspectImageFromTheTopLeftCorner) {
  testing::TempFolder dir;
  const std::string path = dir / "wide.png";
  WritePng(path, 200, 100, kRed);
  for (int keep : {0, 1}) {
    Canvas c;
    auto o = Rect(1440, -1440, 1440, -1440);
    // Keeping the aspect fits the 200 by 100 picture to the 1440 width and makes it 720 high,
    // ending near y -2161. The probe at -2100 is inside either way, while -2300 is covered only
    // when the picture is stretched.
    o->kind = kindImage, o->dataSource = sourcePrompt, o->evalText = path, o->keepAspect = keep;
    c.Draw(*o, 2, nullptr, 1);
    // Frame x 1440..2879, top edge at -1441.
    EXPECT_TRUE(Near(c.At(2000, -1500), kRed, 10));
    EXPECT_TRUE(Near(c.At(2800, -2100), kRed, 10));
    EXPECT_EQ(Near(c.At(2000, -2300), kRed, 10), keep == 0);
  }
}

TEST(LabelObjectDraw, UnreadableImagePathsPrintNothing) {
  testing::TempFolder dir;
  const std::string fifo = dir / "pipe";
  // Opening a pipe for reading blocks until a writer appears, so a loader that opened this path
  // without checking the file type would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The temporary stream is destroyed at the end of the statement, so the text is written out
  // before the loop reads the file.
  std::ofstream(dir / "junk.png") << "not an image";
  for (const std::string& path : {std::string(), dir / "missing.png", dir.path(), fifo, dir / "junk.png"}) {
    Canvas c;
    auto o = Rect(1440, -1440, 1440, -1440);
    o->kind = kindImage, o->dataSource = sourceDatabase, o->evalText = path;
    c.Draw(*o, 0, nullptr, 1);
    EXPECT_EQ(c.CountNonWhite(), 0) << path;
  }
}

TEST(LabelObjectDraw, PhantomImagePrintsNothing) {
  Canvas c;
  auto o = Rect(1440, -1440, 1440, -1440);
  o->kind = kindImage, o->image = SolidImage(kRed), o->phantom = 1;
  c.Draw(*o, 0, nullptr, 1);
  EXPECT_EQ(c.CountNonWhite(), 0);
}

TEST(LabelObjectDraw, GroupDrawsChildrenUnderItsRotation) {
  for (int rotation : {0, 180}) {
    Canvas c;
    CLabelObject group;
    group.kind = kindGroup, group.left = 2880, group.top = -2880, group.width = 1440, group.height = -720;
    group.unrotatedWidth = 1440, group.unrotatedHeight = -720, group.rotation = rotation;
    group.children.push_back(Rect(2880, -2880, 720, -720));
    // The null entry checks that drawing a group skips empty child slots.
    group.children.push_back(nullptr);
    c.Draw(group);
    EXPECT_EQ(Near(c.At(3240, -3240), kBlack), rotation == 0);
    // The child fills the left half of the group, centred on x 3240. Half a turn about the group's
    // centre at x 3600 takes that to 2 * 3600 - 3240 = 3960, while y -3240 is the centre line and
    // stays put.
    EXPECT_EQ(Near(c.At(3960, -3240), kBlack), rotation == 180);
  }
}

// A label of every shape kind, drawn in its own order.
std::vector<std::unique_ptr<CLabelObject>> SampleLabel() {
  // The frames reach x 5220 and y -5040, so the whole label fits the four inch page of 5760 twips
  // used below.
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(Rect(360, -360, 1440, -720));
  auto gradient = Rect(2160, -360, 2880, -1440);
  gradient->fillStyle = 3, gradient->gradientDirection = 4;
  gradient->gradientStart = kWhite, gradient->gradientEnd = kBlack;
  objects.push_back(std::move(gradient));
  auto ellipse = Rect(360, -1440, 1440, -1440);
  ellipse->kind = kindEllipse, ellipse->fillStyle = 0, ellipse->borderOn = 1, ellipse->lineThicknessIndex = 5;
  objects.push_back(std::move(ellipse));
  auto star = Rect(2160, -2160, 1440, -1440);
  star->kind = kindEllipse, star->convertEllipse = 1, star->convertedShape = 1, star->polygonSides = 6;
  objects.push_back(std::move(star));
  auto arrow = Rect(3780, -2160, 1440, -1080);
  arrow->arrow = 1, arrow->arrowType = 5;
  objects.push_back(std::move(arrow));
  auto line = Rect(360, -3600, 4320, 1);
  line->kind = kindLine, line->lineThicknessIndex = 4, line->lineCapEnd = 8;
  objects.push_back(std::move(line));
  auto mark = Rect(360, -3960, 2160, -1080);
  mark->kind = kindFim, mark->fimType = 'C';
  objects.push_back(std::move(mark));
  auto rotated = Rect(3600, -3960, 1440, -360);
  rotated->rotation = 30, rotated->unrotatedWidth = 1440, rotated->unrotatedHeight = -360;
  objects.push_back(std::move(rotated));
  return objects;
}

TEST(LabelObjectDraw, PdfPageMatchesTheImage) {
  constexpr double kInches = 4.0;
  constexpr int kDpi = 72;
  const std::string pdf = testing::TempPath(".pdf");
  {
    std::string error;
    auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, pdf, kInches, kInches, &error);
    ASSERT_TRUE(doc) << error;
    Graphics& g = doc->BeginPage(kInches, kInches);
    g.SetTwipsWorld(0, true);
    // The label is built anew for each target, because Draw writes to the objects and such state
    // must not carry over from the page to the bitmap.
    for (auto& o : SampleLabel()) o->Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
    ASSERT_TRUE(doc->Finish(&error)) << error;
  }
  // Uses the resolution at which the PDF is rasterised, so both images are 288 by 288 and can be
  // compared pixel by pixel.
  Bitmap bitmap(int(kInches * kDpi), int(kInches * kDpi), kDpi, kDpi);
  {
    Graphics g(bitmap);
    g.Clear(kWhite);
    g.SetTwipsWorld(0, true);
    for (auto& o : SampleLabel()) o->Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
  }
  testing::GreyImage page = testing::RasterisePdf(pdf, kDpi);
  // Removed before the checks below, so that a failing size check does not leave the file behind.
  std::remove(pdf.c_str());
  testing::GreyImage image = testing::ToGrey(bitmap);
  ASSERT_EQ(page.width, image.width);
  ASSERT_EQ(page.height, image.height);
  int dark = 0, differing = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      dark += image.at(x, y) < 128;
      // A difference of more than 96 of 255 grey levels counts as a mismatch, which lets lighter
      // smoothing differences through. At most 828 of the 82944 pixels may mismatch, and the dark
      // count above 2000 rules out two blank pages.
      differing += std::abs(int(image.at(x, y)) - int(page.at(x, y))) > 96;
    }
  EXPECT_GT(dark, 2000);
  // Edges may fall on either side of a pixel; nothing else may differ.
  EXPECT_LT(differing, image.width * image.height / 100) << differing;
}

// Square rectangles and lines draw in passes 0 and 2 only, whereas ellipses, images and marks draw
// in all five. A change to this split alters which objects show up when a label is drawn pass by
// pass.
TEST(LabelObjectDraw, PassTable) {
  struct Case {
    const char* name;
    int kind;
    bool drawn[5];  // passes 0 to 4
  };
  const Case cases[] = {
      {"rectangle", kindRectangle, {true, false, true, false, false}},
      {"line", kindLine, {true, false, true, false, false}},
      {"ellipse", kindEllipse, {true, true, true, true, true}},
      {"image", kindImage, {true, true, true, true, true}},
      {"mark", kindFim, {true, true, true, true, true}},
  };
  for (const auto& t : cases)
    for (int pass = 0; pass <= 4; ++pass) {
      Canvas c;
      auto o = Rect(0, -1440, 2880, -1440);
      o->kind = t.kind;
      o->lineThicknessIndex = 8;
      // The comma joins both assignments under the condition, so only the line is moved and
      // flattened to a height of 1.
      if (t.kind == kindLine) o->height = 1, o->top = -2000;
      if (t.kind == kindImage) o->image = SolidImage(kBlack);
      c.Draw(*o, pass, nullptr, 1);
      EXPECT_EQ(c.CountNonWhite() > 0, t.drawn[pass]) << t.name << " pass " << pass;
    }
}

}  // namespace
}  // namespace zt
