/*
 * Checks the two line pages by opening them on a line in memory, changing controls, calling OnOK
 * and reading the line's fields back. The general page must write only what was changed, and the
 * dimension page must turn typed points into twips and show them again. Pages are reopened or
 * confirmed twice to show that an untouched OK alters nothing.
 */
#include "pages/object/line_pages.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

void SetLine(CLabelObject& o, int32_t left, int32_t top, int32_t width, int32_t height) {
  o.kind = kindLine;
  o.left = left, o.top = top, o.width = width, o.height = height;
}

// The second case has direction 1 already stored, so its slanted 100 x 500 stays. A width of -100
// is too short and becomes +288, while -400 is long enough and keeps its sign. Choosing 0 never
// changes the size.
TEST(LineGeneralPage, ChoosingADirectionStraightensTheLineOnce) {
  struct Case {
    int32_t width, height, stored, chosen;
    int32_t newWidth, newHeight;
  } cases[] = {
      {100, 500, 0, 1, 288, 0},  {100, 500, 1, 1, 100, 500}, {100, 500, 0, 2, 0, 500},   {100, 20, 0, 2, 0, 288},
      {-100, 500, 0, 1, 288, 0}, {-400, 500, 0, 1, -400, 0}, {100, 500, 2, 0, 100, 500},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    SetLine(o, 0, 0, c.width, c.height);
    o.lineDirection = c.stored;
    CLineBorderPS page;
    page.SetObject(&o);
    page.OnInitDialog();
    page.direction.Select(c.chosen);
    page.OnOK();
    EXPECT_EQ(o.width, c.newWidth) << c.width << " " << c.height << " " << c.chosen;
    EXPECT_EQ(o.height, c.newHeight) << c.width << " " << c.height << " " << c.chosen;
    EXPECT_EQ(o.lineDirection, c.chosen);
  }
}

TEST(LineGeneralPage, StyleSetsTheVisibleFlagAndAHiddenLineOpensWithNoBorder) {
  CLabelObject o;
  SetLine(o, 0, 0, 1000, 0);
  o.borderOn = 0, o.lineStyle = 3;
  o.lineColor = Color(100, 1, 2, 3);
  CLineBorderPS page;
  page.SetObject(&o);
  page.OnInitDialog();
  ASSERT_EQ(page.lineStyle.items.size(), 6u);
  EXPECT_EQ(page.lineStyle.items[page.lineStyle.selection], "No Border");
  EXPECT_EQ(page.thickness.items[0], "Hairline");
  EXPECT_EQ(page.startCap.items[8], "ArrowAnchor");
  page.OnOK();
  EXPECT_EQ(o.borderOn, 0);
  EXPECT_EQ(o.lineStyle, 3) << "the hidden line's style stays until another is chosen";
  EXPECT_EQ(o.lineColor, Color(100, 1, 2, 3)) << "a colour not picked stays as it was";
  // Colour references keep red in the lowest byte: 0x030201 is 1, 2, 3, and flipping bit 0x100
  // turns green from 2 into 3.
  page.colour.colorRef = 0x030201 ^ 0x000100;
  page.OnOK();
  EXPECT_EQ(o.lineColor, Color(1, 3, 3)) << "a picked colour is opaque";
  page.lineStyle.Select(2);
  page.thickness.Select(4);
  page.startCap.Select(8);
  page.endCap.Select(2);
  page.OnOK();
  EXPECT_EQ(o.borderOn, 1);
  EXPECT_EQ(o.lineStyle, 2);
  EXPECT_EQ(o.lineThicknessIndex, 4);
  EXPECT_EQ(o.lineCapStart, 8);
  EXPECT_EQ(o.lineCapEnd, 2);
}

// At 1440 twips to the inch, 10 mm is 566.93 and is stored as 566. The start 10.5 mm reopens as
// 10.495, because 595 twips are kept and the entered value only as a whole 10.
TEST(LineDimensionPage, PointsStoreTwipsAndWholeUnits) {
  struct Case {
    int32_t unit;
    const char *x1, *y1, *x2, *y2;
    int32_t left, top, width, height;
    const char* reshownX1;
  } cases[] = {
      {unitInch, "0.5", "0.5", "2.5", "0.5", 720, -720, 2881, 1, "0.500"},
      {unitMillimetre, "10", "10", "50", "10", 566, -566, 2268, 1, "10.000"},
      {unitMillimetre, "10.5", "10", "50", "10", 595, -566, 2240, 1, "10.495"},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    SetLine(o, 5000, -5000, 100, 1);
    {
      CLineDimensionPS page;
      page.SetObject(&o, c.unit);
      page.OnInitDialog();
      page.OnSetActive();
      page.x1.SetText(c.x1), page.y1.SetText(c.y1), page.x2.SetText(c.x2), page.y2.SetText(c.y2);
      page.OnOK();
    }
    EXPECT_EQ(o.left, c.left) << c.x1;
    EXPECT_EQ(o.top, c.top) << c.x1;
    EXPECT_EQ(o.width, c.width) << c.x1;
    EXPECT_EQ(o.height, c.height) << c.x1;
    EXPECT_EQ(o.enteredUnit, c.unit);
    EXPECT_EQ(o.enteredLeft, c.unit == unitInch ? 0.0 : 10.0);
    CLineDimensionPS again;
    again.SetObject(&o, c.unit);
    again.OnInitDialog();
    EXPECT_EQ(again.x1.Text(), c.reshownX1) << c.x1;
    // No edit was made on the reopened page, so OnOK returns before writing and the rounding is
    // not applied twice.
    again.OnOK();
    EXPECT_EQ(o.left, c.left) << "reopening and OK keeps the line";
    EXPECT_EQ(o.top, c.top);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
  }
}

TEST(LineDimensionPage, TheInchLineReopensWithItsFourValues) {
  CLabelObject o;
  SetLine(o, 720, -720, 2881, 1);
  o.enteredUnit = unitInch;
  // The whole-inch fields cannot express 0.5 or 2.5, so the texts must come from the twips: the
  // end is 720 + 2881 - 1 = 3600, which is 2.5 inches.
  o.enteredLeft = 0, o.enteredTop = 0, o.enteredWidth = 3, o.enteredHeight = 1;
  CLineDimensionPS page;
  page.SetObject(&o, unitInch);
  page.OnInitDialog();
  EXPECT_EQ(page.x1.Text(), "0.500");
  EXPECT_EQ(page.y1.Text(), "0.500");
  EXPECT_EQ(page.x2.Text(), "2.500");
  EXPECT_EQ(page.y2.Text(), "0.500");
  EXPECT_EQ(page.unitLabel.text, "Inches");
}

}  // namespace
}  // namespace zt
