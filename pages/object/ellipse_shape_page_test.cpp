/*
 * The tests drive the ellipse shape page without a window: they change a control, call the
 * matching notification by hand where one is needed, and then call OnOK. Each page works on a
 * private copy of the object it is given, so results are read from the copy inside Opened. Several
 * cases press OK with nothing changed, to check that unusual stored values survive being shown.
 */
#include "pages/object/ellipse_shape_page.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/label_object.h"

namespace zt {
namespace {

// The object is declared beside the page that points to it and is filled before SetObject and
// OnInitDialog. Copying the argument lets a test pass a temporary such as *Ellipse().
struct Opened {
  CLabelObject object;
  CEllipseShapePS page;
  explicit Opened(const CLabelObject& o) {
    object.CopyFrom(o);
    object.kind = kindEllipse;
    page.SetObject(&object);
    page.OnInitDialog();
    page.OnSetActive();
  }
};

std::unique_ptr<CLabelObject> Ellipse() {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindEllipse;
  return o;
}

// The row {1, 1, 0} shows that an arc wins over the polygon flag, and {0, 1, 7} that an unknown
// polygon kind shows as a plain ellipse.
TEST(EllipseShapePage, TheShapeShownFollowsTheArcKindThenThePolygonFlag) {
  struct Case {
    int32_t arcKind, polygon, polygonKind;
    const char* shown;
  } cases[] = {
      {0, 0, 0, "Ellipse"},         {1, 0, 0, "Arc"},          {2, 0, 0, "Pie"}, {1, 1, 0, "Arc"},
      {0, 1, 0, "Ellipse Polygon"}, {0, 1, 1, "Ellipse Star"}, {0, 1, 7, "Ellipse"},
  };
  for (const Case& c : cases) {
    auto o = Ellipse();
    o->ellipsePart = c.arcKind, o->convertEllipse = c.polygon, o->convertedShape = c.polygonKind;
    Opened p(*o);
    ASSERT_GE(p.page.shape.selection, 0);
    EXPECT_EQ(p.page.shape.items[p.page.shape.selection], c.shown) << c.arcKind << c.polygon << c.polygonKind;
    // Only shown: the object keeps what it stored, however the list shows it.
    p.page.OnOK();
    // For {0, 1, 7} the list shows "Ellipse", yet the flag and the 7 must remain because the
    // selection never changed.
    EXPECT_EQ(p.object.ellipsePart, c.arcKind);
    EXPECT_EQ(p.object.convertEllipse, c.polygon);
    EXPECT_EQ(p.object.convertedShape, c.polygonKind);
  }
}

TEST(EllipseShapePage, EachShapeShowsItsOwnControls) {
  struct Case {
    int shape;
    bool angles, sides, vertex, joins, shift, inner;
  } cases[] = {
      {0, false, false, false, false, false, false}, {1, true, false, false, false, false, false},
      {2, true, false, false, false, false, false},  {3, false, true, false, true, true, false},
      {4, false, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    Opened p(*Ellipse());
    p.page.shape.Select(c.shape);
    // Called by hand, since the test stands in for the window's notification after Select.
    p.page.ShowShapeControls();
    EXPECT_EQ(p.page.startAngle.visible, c.angles) << c.shape;
    EXPECT_EQ(p.page.endAngle.visible, c.angles) << c.shape;
    EXPECT_EQ(p.page.sides.visible, c.sides) << c.shape;
    EXPECT_EQ(p.page.vertex.visible, c.vertex) << c.shape;
    EXPECT_EQ(p.page.lineJoins.visible, c.joins) << c.shape;
    EXPECT_EQ(p.page.angularShift.visible, c.shift) << c.shape;
    EXPECT_EQ(p.page.angularShiftValue.visible, c.shift) << c.shape;
    EXPECT_EQ(p.page.innerRadius.visible, c.inner) << c.shape;
    EXPECT_FALSE(p.page.insideRadius.visible);
  }
}

// 360 is kept as a full turn, but 720 % 360 gives 0. The -5 ends up as 5 because the edits don't
// allow a negative sign.
TEST(EllipseShapePage, AnglesAboveAFullTurnAreStoredModulo360) {
  struct Case {
    const char* typed;
    int32_t stored;
  } cases[] = {{"400", 40}, {"360", 360}, {"361", 1}, {"720", 0}, {"0", 0}, {"-5", 5}};
  for (const Case& c : cases) {
    Opened p(*Ellipse());
    p.page.startAngle.SetText(c.typed);
    p.page.endAngle.SetText(c.typed);
    p.page.OnOK();
    EXPECT_EQ(p.object.startAngle, c.stored) << c.typed;
    EXPECT_EQ(p.object.endAngle, c.stored) << c.typed;
  }
  Opened p(*Ellipse());
  // The inside radius is never visible, yet OnOK still stores a changed value, capped at 100.
  p.page.insideRadius.SetText("250");
  p.page.OnOK();
  EXPECT_EQ(p.object.insideRadius, 100);
}

TEST(EllipseShapePage, SidesAndVertexListsFollowEachOther) {
  Opened p(*Ellipse());
  // A new object has 8 sides, which is position 8 - 3 = 5.
  EXPECT_EQ(p.page.sides.items[p.page.sides.selection], "8 - Octagon");
  p.page.vertex.Select(2);
  // Without this call the sides list would stay at the octagon, and OnOK, which reads that list,
  // would not store 5.
  p.page.OnVertexChanged();
  EXPECT_EQ(p.page.vertex.items[2], "5 Point Star");
  EXPECT_EQ(p.page.sides.items[p.page.sides.selection], "5 - Pentagon");
  p.page.OnOK();
  // Position 2 plus 3.
  EXPECT_EQ(p.object.polygonSides, 5);
  p.page.sides.Select(0);
  p.page.OnSidesChanged();
  EXPECT_EQ(p.page.vertex.items[p.page.vertex.selection], "3 Point Star");
}

// In the first row a radius of 5 shows as 10 % because the slider starts at 10, but the object
// keeps 5. The second row does the same at the upper ends, 80 and 360.
TEST(EllipseShapePage, SlidersKeepTheirRangeAndLabelTheirPosition) {
  struct Case {
    int32_t inner, shift;
    int32_t storedInner, storedShift;
    const char *innerText, *shiftText;
  } cases[] = {
      // Values beyond the sliders show at their ends and stay as stored while the sliders are not moved.
      {5, 0, 5, 0, "10 %", "0"},
      {90, 400, 90, 400, "80 %", "360"},
      {40, 45, 40, 45, "40 %", "45"},
  };
  for (const Case& c : cases) {
    auto o = Ellipse();
    o->innerRadius = c.inner, o->angularShift = c.shift;
    Opened p(*o);
    EXPECT_EQ(p.page.innerRadiusValue.text, c.innerText);
    EXPECT_EQ(p.page.angularShiftValue.text, c.shiftText);
    p.page.OnOK();
    EXPECT_EQ(p.object.innerRadius, c.storedInner);
    EXPECT_EQ(p.object.angularShift, c.storedShift);
  }
  Opened p(*Ellipse());
  p.page.innerRadius.SetPos(25);
  // Moving the slider doesn't renew its label here; OnHScroll does.
  p.page.OnHScroll();
  EXPECT_EQ(p.page.innerRadiusValue.text, "25 %");
}

TEST(EllipseShapePage, MakePerfectCircleSetsTheHeightOnceAndUncheckingKeepsIt) {
  auto o = Ellipse();
  o->width = 2160, o->height = 1440;
  Opened first(*o);
  EXPECT_FALSE(first.page.perfectCircle.checked);
  first.page.perfectCircle.checked = true;
  first.page.OnOK();
  EXPECT_EQ(first.object.width, 2160);
  EXPECT_EQ(first.object.height, 2160);
  EXPECT_EQ(first.object.perfectCircle, 1);

  CLabelObject circle;
  circle.CopyFrom(first.object);
  // Widening a stored circle makes width and height differ, so an OK that squared it again would
  // show up as a height of 3000.
  circle.width = 3000;
  Opened again(circle);
  EXPECT_TRUE(again.page.perfectCircle.checked);
  again.page.OnOK();
  EXPECT_EQ(again.object.height, 2160) << "a box already checked changes no size";
  // Unchecking clears the flag only; the height before the box was checked isn't restored.
  again.page.perfectCircle.checked = false;
  again.page.OnOK();
  EXPECT_EQ(again.object.height, 2160);
  EXPECT_EQ(again.object.perfectCircle, 0);
}

TEST(EllipseShapePage, PolygonAndStarStoreTheirKindAndJoins) {
  Opened p(*Ellipse());
  p.page.shape.Select(CEllipseShapePS::kStar);
  p.page.lineJoins.Select(2);
  p.page.OnOK();
  EXPECT_EQ(p.object.ellipsePart, 0);
  EXPECT_EQ(p.object.convertEllipse, 1);
  EXPECT_EQ(p.object.convertedShape, 1);
  EXPECT_EQ(p.object.lineJoin, 2);
  // The same page is used for a second OK: choosing the pie must clear the polygon flag set by the
  // star.
  p.page.shape.Select(CEllipseShapePS::kPie);
  p.page.OnOK();
  EXPECT_EQ(p.object.ellipsePart, 2);
  EXPECT_EQ(p.object.convertEllipse, 0);
  EXPECT_EQ(p.object.convertedShape, 1) << "the polygon kind stays";
  // OnSetActive marks the page modified, whether or not anything was edited.
  EXPECT_TRUE(p.page.IsModified());
}

}  // namespace
}  // namespace zt
