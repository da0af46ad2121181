/*
 * Table-driven checks of grid snapping, hit testing and selection changes. Each test loops over
 * its rows, names the row with SCOPED_TRACE so that a failure can be traced to it, and compares
 * the result with the expected value. Many rows come in pairs one unit either side of a limit, so
 * a changed comparison operator or rounding step shows up as a single failing row.
 */
#include "view/object_picking.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

// Fills in only the kind and frame; everything else keeps what the CLabelObject constructor gives
// it. Extents may be negative.
std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind, o->left = x, o->top = y, o->width = w, o->height = h;
  return o;
}

TEST(SnapPointToGrid, NearestLineWithHalvesTowardTheAxis) {
  struct Case {
    double spacing;
    LabelPoint in, out;
  };
  // At 180, x = 450 lies exactly halfway between 360 and 540 and falls back to 360, while 451 goes
  // on to 540. At 127.5 the nearest line to 130 is 127.5 itself, expected as 127, and -127.5 as
  // -127, so these rows also depend on how RoundToNearestInt treats a half. Spacings of 0 and -5
  // must return the point unchanged.
  const Case cases[] = {
      {180, {100, -100}, {180, -180}}, {180, {90, -90}, {0, 0}},        {180, {91, -91}, {180, -180}},
      {180, {450, -630}, {360, -540}}, {180, {451, -631}, {540, -720}}, {127.5, {130, -130}, {127, -127}},
      {127.5, {200, -63}, {255, 0}},   {0, {123, -456}, {123, -456}},   {-5, {123, -456}, {123, -456}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spacing) + " " + std::to_string(c.in.x) + "," + std::to_string(c.in.y));
    EXPECT_EQ(SnapPointToGrid(c.in, c.spacing), c.out);
  }
}

TEST(HitTestObjects, ShapesByKind) {
  struct Case {
    const char* name;
    int32_t kind, x, y, w, h;
    int32_t u, v;
    bool hit;
  };
  // For the sloped line of slope 1, the point (500, -1429) has intercept -1929 against the line's
  // -2000, a distance of 71 and a hit; one unit higher makes 72 and a miss. The flat ellipse has
  // height -1, which brings its vertical semi-axis to 0. Lines narrower than 10 are measured
  // sideways from their start x, and their end point is excluded.
  const Case cases[] = {
      {"rectangle inside", kindRectangle, 1000, -2000, 1000, 500, 1000, -2000, true},
      {"rectangle far edge is outside", kindRectangle, 1000, -2000, 1000, 500, 2000, -1800, false},
      {"rectangle with negative extents", kindRectangle, 2000, -1500, -1000, -500, 1500, -1700, true},
      {"text inside", kindText, 0, -500, 500, 500, 10, -10, true},
      // Centre (1499, -1749), semi-axes 499 and 251.
      {"ellipse right edge", kindEllipse, 1000, -2000, 1000, 500, 1998, -1749, true},
      {"ellipse past right edge", kindEllipse, 1000, -2000, 1000, 500, 1999, -1749, false},
      {"ellipse near top", kindEllipse, 1000, -2000, 1000, 500, 1499, -1499, true},
      {"ellipse past top", kindEllipse, 1000, -2000, 1000, 500, 1499, -1497, false},
      {"ellipse corner of its box", kindEllipse, 1000, -2000, 1000, 500, 1001, -1999, false},
      {"flat ellipse never", kindEllipse, 1000, -2000, 1000, -1, 1500, -2001, false},
      {"line band 71 below", kindLine, 1000, -1000, 2000, 0, 2000, -1071, true},
      {"line band 72 below", kindLine, 1000, -1000, 2000, 0, 2000, -1072, false},
      {"line band 71 above", kindLine, 1000, -1000, 2000, 0, 2000, -929, true},
      {"line band past its end", kindLine, 1000, -1000, 2000, 0, 3000, -1000, false},
      {"line band before its start", kindLine, 1000, -1000, 2000, 0, 999, -1000, false},
      {"sloped line within the band", kindLine, 0, -2000, 1000, 1000, 500, -1429, true},
      {"sloped line outside the band", kindLine, 0, -2000, 1000, 1000, 500, -1428, false},
      {"reversed line", kindLine, 3000, -1000, -2000, 0, 3000, -1000, true},
      {"narrow line 71 aside", kindLine, 1000, -1000, 5, -500, 1071, -1200, true},
      {"narrow line 72 aside", kindLine, 1000, -1000, 5, -500, 1072, -1200, false},
      {"narrow line its start", kindLine, 1000, -1000, 5, -500, 1000, -1000, true},
      {"narrow line its end", kindLine, 1000, -1000, 5, -500, 1000, -1500, false},
      {"narrow upward line", kindLine, 1000, -1000, -9, 500, 940, -600, true},
      {"kind 6 is skipped", 6, 0, -500, 500, 500, 10, -10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<CLabelObject>> list;
    list.push_back(Object(c.kind, c.x, c.y, c.w, c.h));
    // The list holds a single object, so a hit is index 0.
    EXPECT_EQ(HitTestObjects(list, c.u, c.v), c.hit ? 0 : -1);
  }
}

TEST(HitTestObjects, TopmostAndGroups) {
  // 0: a group with one child in its lower-left corner; 1: a group on top whose child lies inside group 0.
  std::vector<std::unique_ptr<CLabelObject>> list;
  // Group 0 covers x 0 to 1999 and y -2000 to -1001; group 1 covers x 800 to 1599 and y -1800 to
  // -1201, wholly inside it. The children use label coordinates, not offsets from their group.
  list.push_back(Object(kindGroup, 0, -2000, 2000, 1000));
  list[0]->children.push_back(Object(kindRectangle, 100, -1900, 200, 200));
  list.push_back(Object(kindGroup, 800, -1800, 800, 600));
  list[1]->children.push_back(Object(kindEllipse, 1200, -1400, 200, 200));
  // An empty slot at the top end of the list must be passed over, since the search starts there.
  list.push_back(nullptr);
  struct Case {
    const char* name;
    int32_t current, u, v, expected;
  };
  // The point (900, -1700) lies in both group rectangles but in neither child, so the answer
  // depends on current alone: 0, -1 or 1. At (1300, -1300) group 1 wins through its ellipse
  // although group 0 is current, because being current widens a group's hit area without moving it
  // up the order.
  const Case cases[] = {
      {"child of the group", -1, 150, -1850, 0},
      {"group interior away from children", -1, 500, -1500, -1},
      {"interior of the current group", 0, 500, -1500, 0},
      {"current group ignores its children's shape", 0, 1950, -1050, 0},
      {"another group's child above the current group", 0, 1300, -1300, 1},
      {"another group's interior inside the current group", 0, 900, -1700, 0},
      {"another group's interior", -1, 900, -1700, -1},
      {"current top group by its rectangle", 1, 900, -1700, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitTestObjects(list, c.u, c.v, c.current), c.expected);
  }
}

TEST(SelectObjectIndex, ClicksAndCtrlClicks) {
  struct Case {
    const char* name;
    std::vector<int32_t> selection;
    int32_t current;
    bool toggle;
    int32_t index;
    std::vector<int32_t> expectedSelection;
    int32_t expectedCurrent;
  };
  // A plain click on nothing empties the selection but is expected to leave current at 2; only
  // toggling off the last entry gives -1. Removing 0 from {0, 2, 1} keeps the order of the rest,
  // and current is the last of them, 1.
  const Case cases[] = {
      {"click replaces", {0, 2}, 2, false, 1, {1}, 1},
      {"click on nothing empties", {0, 2}, 2, false, -1, {}, 2},
      {"ctrl adds", {0, 2}, 2, true, 1, {0, 2, 1}, 1},
      {"ctrl on a selected one removes it", {0, 2, 1}, 1, true, 1, {0, 2}, 2},
      {"ctrl on a selected one that was not current", {0, 2, 1}, 1, true, 0, {2, 1}, 1},
      {"ctrl on the last one", {3}, 3, true, 3, {}, -1},
      {"ctrl on nothing", {0, 2}, 2, true, -1, {0, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The function edits both arguments in place and the row is const, so it works on copies.
    std::vector<int32_t> selection = c.selection;
    int32_t current = c.current;
    SelectObjectIndex(selection, current, c.toggle, c.index);
    EXPECT_EQ(selection, c.expectedSelection);
    EXPECT_EQ(current, c.expectedCurrent);
  }
}

}  // namespace
}  // namespace zt
