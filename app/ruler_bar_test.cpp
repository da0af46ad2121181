/*
 * Checks the ruler bar without a window or a view: Reading builds by hand what a view would
 * report, and the tests feed it to Update or pass its geometry to SetPageGeometry. They cover
 * where the scale lands, which changes ask for a repaint, and how a geometry change is reported.
 */
#include "app/ruler_bar.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// A page of 5760 by 2880 twips at 384 by 192 pixels, which is 15 twips a pixel. The label
// rectangle starts at the corner, so both move together.
RulerViewReading Reading(int32_t unit, LabelPoint corner, LabelPoint scroll) {
  RulerViewReading r;
  r.unit = unit;
  r.geometry.margins = {96, 48, 96, 48};
  r.geometry.label = {corner.x, corner.y, corner.x + 384, corner.y + 192};
  r.geometry.deviceSize = {384, 192};
  r.geometry.twipsSize = {5760, 2880};
  r.pageCorner = corner;
  r.scroll = scroll;
  return r;
}

TEST(RulerBar, OriginFollowsPageCornerViewPlaceAndScroll) {
  // The view's client area starts 25 pixels right of the horizontal bar's and 23 below the vertical bar's.
  CRulerBar h(RulerAxis::horizontal), v(RulerAxis::vertical);
  RulerViewReading r = Reading(0, {19, 30}, {10, 4});
  h.Update(r, {{25, 23}, 600, 23, {0, 0}});
  v.Update(r, {{0, 0}, 25, 400, {0, 0}});
  EXPECT_EQ(h.ScaleOrigin(), (LabelPoint{19 + 25 - 10, 3}));
  EXPECT_EQ(v.ScaleOrigin(), (LabelPoint{3, 30 - 4}));
  EXPECT_EQ(h.Length(), 600);
  EXPECT_EQ(v.Length(), 400);
  // Equal margins cancel out, leaving the page's 384 pixels plus 2000, so 2384; the vertical bar
  // gets 2192.
  EXPECT_EQ(h.BandEnd(), 96 + 384 - 96 + 2000);
  EXPECT_EQ(v.BandEnd(), 48 + 192 - 48 + 2000);
  // Each bar scales its own axis (4 by 2 inches at 96 pixels an inch) over its own length.
  RulerScale hs = h.Scale(), vs = v.Scale();
  ASSERT_FALSE(hs.numbers.empty());
  ASSERT_FALSE(vs.numbers.empty());
  // The numbers run past the page on both sides: it spans 0 to 4 inches here, the scale -4 to 8.
  EXPECT_EQ(hs.numbers.front().text, "-4");
  EXPECT_EQ(hs.numbers.back().text, "8");
  EXPECT_EQ(vs.numbers.front().text, "-3");
  EXPECT_EQ(vs.numbers.back().text, "5");
}

TEST(RulerBar, RepaintsOnlyWhenSomethingItShowsChanged) {
  CRulerBar h(RulerAxis::horizontal);
  const RulerWindowPlace place{{25, 23}, 600, 23, {50, 10}};
  // A fresh bar has zero length and an empty geometry, so its first reading counts as a change.
  EXPECT_TRUE(h.Update(Reading(0, {19, 30}, {0, 0}), place));
  struct Case {
    const char* what;
    RulerViewReading reading;
    RulerWindowPlace place;
    bool repaint;
  };
  RulerViewReading zoomed = Reading(0, {19, 30}, {0, 0});
  // Zooming alters the pixel size alone; the twips size stays as it was.
  zoomed.geometry.deviceSize = {768, 384};
  RulerViewReading margins = Reading(0, {19, 30}, {0, 0});
  margins.geometry.margins.right = 1;
  const Case cases[] = {
      {"nothing", Reading(0, {19, 30}, {0, 0}), place, false},
      {"pointer across the bar", Reading(0, {19, 30}, {0, 0}), {{25, 23}, 600, 23, {50, 2}}, false},
      {"pointer along the bar", Reading(0, {19, 30}, {0, 0}), {{25, 23}, 600, 23, {51, 2}}, true},
      {"unit", Reading(1, {19, 30}, {0, 0}), place, true},
      {"vertical scroll", Reading(0, {19, 30}, {0, 7}), place, false},
      {"horizontal scroll", Reading(0, {19, 30}, {7, 0}), place, true},
      {"page corner", Reading(0, {20, 30}, {0, 0}), place, true},
      {"view moved", Reading(0, {19, 30}, {0, 0}), {{26, 23}, 600, 23, {50, 10}}, true},
      {"bar length", Reading(0, {19, 30}, {0, 0}), {{25, 23}, 601, 23, {50, 10}}, true},
      {"zoom", zoomed, place, true},
      {"margins", margins, place, true},
  };
  for (const Case& c : cases) {
    // Update stores what it is given, so each case works on a copy of the baseline. On a shared
    // bar, the unit case would leave unit 1 behind and the vertical scroll case would then report
    // a change.
    CRulerBar bar = h;
    EXPECT_EQ(bar.Update(c.reading, c.place), c.repaint) << c.what;
  }
}

TEST(RulerBar, PageGeometryChangeIsReported) {
  CRulerBar v(RulerAxis::vertical);
  RulerGeometry g = Reading(0, {0, 0}, {0, 0}).geometry;
  EXPECT_TRUE(v.SetPageGeometry(g));
  EXPECT_FALSE(v.SetPageGeometry(g));
  // One twip of height is enough, though the pixel size is unchanged.
  g.twipsSize.y = 2881;
  EXPECT_TRUE(v.SetPageGeometry(g));
}

}  // namespace
}  // namespace zt
