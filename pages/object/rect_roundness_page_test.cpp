/*
 * Drives the roundness page without a window: each test fills a label object, calls the page's
 * handlers in the order a sheet would, and compares controls and object fields. The page holds a
 * pointer to the object, so SetObject has to precede OnInitDialog. The last test runs two pages on
 * one object, which is the only link between them.
 */
#include "pages/object/rect_roundness_page.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "pages/object/rotation_page.h"

namespace zt {
namespace {

TEST(RectRoundnessPage, CornersShowInTheDocumentUnitAndStoreInches) {
  struct Case {
    int32_t unit;
    double corner;
    // The expected text is the corner in inches converted and shown with three decimals: 0.25 *
    // 25.4 gives 6.350 mm, and 0.5 * 2.54 gives 1.270 cm.
    const char *shown, *label;
  } cases[] = {{unitMillimetre, 0.25, "6.350", "mm"},
               {unitInch, 0.25, "0.250", "Inches"},
               {unitCentimetre, 0.5, "1.270", "cm"},
               {unitMillimetre, 0.0, "0.000", "mm"}};
  for (const Case& c : cases) {
    CLabelObject o;
    o.cornerWidth = c.corner, o.cornerHeight = c.corner;
    CRectRoundnessPS page;
    page.SetObject(&o, c.unit);
    page.OnInitDialog();
    EXPECT_EQ(page.cornerWidth.Text(), c.shown);
    EXPECT_EQ(page.cornerHeight.Text(), c.shown);
    EXPECT_EQ(page.cornerWidthUnit.text, c.label);
    EXPECT_EQ(page.cornerHeightUnit.text, c.label);
    // No edit was touched, so OK must leave the stored inches as they were.
    page.OnOK();
    EXPECT_NEAR(o.cornerWidth, c.corner, 1e-12);
    EXPECT_NEAR(o.cornerHeight, c.corner, 1e-12);
  }
}

TEST(RectRoundnessPage, ArrowsAndRectanglesShowTheirOwnControls) {
  struct Case {
    int32_t arrow;
    bool corners, arrowControls;
  } cases[] = {{0, true, false}, {1, false, true}};
  for (const Case& c : cases) {
    CLabelObject o;
    o.arrow = c.arrow, o.arrowHead = 80, o.arrowStem = 30, o.arrowType = 3, o.slant = 12;
    CRectRoundnessPS page;
    page.SetObject(&o, unitInch);
    page.OnInitDialog();
    EXPECT_EQ(page.cornerWidth.visible, c.corners);
    EXPECT_EQ(page.cornerHeightUnit.visible, c.corners);
    EXPECT_EQ(page.headPosition.visible, c.arrowControls);
    EXPECT_EQ(page.stemThickness.visible, c.arrowControls);
    EXPECT_EQ(page.arrowType.visible, c.arrowControls);
    EXPECT_TRUE(page.slant.visible);
    EXPECT_EQ(page.arrowType.items[page.arrowType.selection], "Tail");
    EXPECT_EQ(page.headPosition.position, 80);
    // The positions are clamped when set: 20 becomes 50 and 140 becomes 100. Both differ from the
    // 80 and 12 first shown, so OK stores the clamped values.
    page.headPosition.SetPos(20);
    page.stemThickness.SetPos(55);
    page.slant.SetPos(140);
    page.OnOK();
    EXPECT_EQ(o.arrowHead, 50) << "the spin stops at 50";
    EXPECT_EQ(o.arrowStem, 55);
    EXPECT_EQ(o.slant, 100);
  }
}

TEST(RectRoundnessPage, ASlantLeftOnThePageTurnsTheRotationPageOff) {
  CLabelObject o;
  o.rotation = 45;
  CRectRoundnessPS roundness;
  roundness.SetObject(&o, unitInch);
  CRotationPS rotation;
  rotation.SetObject(&o, 0);
  rotation.m_slantSensitive = 1;
  roundness.OnInitDialog();
  roundness.OnSetActive();
  rotation.OnInitDialog();
  rotation.OnSetActive();
  EXPECT_TRUE(rotation.angle.enabled);
  // The angle is untouched here, so leaving the page writes nothing to rotationChoice.
  rotation.OnKillActive();
  roundness.OnSetActive();
  roundness.slant.SetPos(10);
  // This stores the slant of 10 in the shared object; without it the Rotation page would still
  // read the old slant when next shown.
  roundness.OnKillActive();
  EXPECT_EQ(o.slant, 10);
  rotation.OnSetActive();
  EXPECT_FALSE(rotation.angle.enabled);
  // The reset also remembers 0 as the shown value, so the angle does not count as changed and
  // rotationChoice keeps its 45.
  EXPECT_EQ(rotation.angle.Text(), "0");
  // Only shown, the page stores nothing: the rules of OK take the turn of a slanted rectangle away.
  EXPECT_EQ(o.rotationChoice, 45);
}

}  // namespace
}  // namespace zt
