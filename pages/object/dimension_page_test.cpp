/*
 * The tests open a dimension page on a label object, read the texts it shows, type into its edits
 * and check the object after OnOK. The page keeps a pointer to the caller's object and writes
 * straight into it, so the assertions read that same object. The expected numbers rest on 1440
 * twips to the inch and on tops stored as negative numbers.
 */
#include "pages/object/dimension_page.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

struct Opened {
  CDimensionPS page;
  // The own-page flag must be set before OnInitDialog, which reads it to decide between hiding the
  // rotation edit and copying the stored rotation into rotationChoice.
  explicit Opened(CLabelObject& o, int32_t unit = unitInch, int32_t rotationOwnPage = 1) {
    page.SetObject(&o, unit, 0);
    page.m_rotationOwnPage = rotationOwnPage;
    page.OnInitDialog();
    page.OnSetActive();
  }
};

// Zeroed typed values disagree with the twips, so the page has to show what it computes from the
// twips.
void SetRectangle(CLabelObject& o, int32_t left, int32_t top, int32_t width, int32_t height) {
  o.left = left, o.top = top, o.width = width, o.height = height;
  o.enteredLeft = o.enteredTop = o.enteredWidth = o.enteredHeight = 0;
  o.enteredUnit = unitInch;
}

TEST(DimensionPage, TheTwipsShowInTheUnitAndOkStoresTheSameArea) {
  CLabelObject o;
  SetRectangle(o, 720, -360, 2160, -360);
  Opened p(o);
  EXPECT_EQ(p.page.left.Text(), "0.5");
  EXPECT_EQ(p.page.top.Text(), "0.25");
  EXPECT_EQ(p.page.width.Text(), "1.5");
  EXPECT_EQ(p.page.height.Text(), "0.25");
  EXPECT_EQ(p.page.unitLabel.text, "Inches");
  EXPECT_FALSE(p.page.rotation.visible);
  // Only shown, the box stays as stored, from whichever corner.
  p.page.OnOK();
  EXPECT_EQ(o.left, 720);
  EXPECT_EQ(o.top, -360);
  EXPECT_EQ(o.width, 2160);
  EXPECT_EQ(o.height, -360);
  EXPECT_EQ(o.enteredLeft, 0.0);
  // A size typed stores the same area from its lower left corner.
  p.page.width.SetText("1.5000");
  p.page.OnOK();
  EXPECT_EQ(o.left, 720);
  // The height turns from -360 to +360, so the stored top moves from the upper edge to the lower
  // one: -360 - 360 = -720.
  EXPECT_EQ(o.top, -720);
  EXPECT_EQ(o.width, 2160);
  EXPECT_EQ(o.height, 360);
}

TEST(DimensionPage, TypedValuesShowAgainWhileTheyMatchTheTwips) {
  CLabelObject o;
  SetRectangle(o, 720, -360, 2160, -360);
  {
    Opened p(o);
    p.page.left.SetText("0.3333");
    p.page.height.SetText("0.25");
    p.page.OnOK();
  }
  // 0.3333 * 1440 = 479.952, cut toward zero.
  EXPECT_EQ(o.left, 479);
  EXPECT_EQ(o.enteredLeft, 0.3333);
  EXPECT_EQ(o.enteredHeight, 0.0) << "only whole units are kept";
  Opened again(o);
  // 479 twips alone would give about 0.3326, so this text can only come from enteredLeft.
  EXPECT_EQ(again.page.left.Text(), "0.3333") << "three decimals are shown as typed, within a twip";
  // The typed height was kept as 0, which disagrees with 360 twips, so the edit shows 360 / 1440.
  EXPECT_EQ(again.page.height.Text(), "0.25");
}

TEST(DimensionPage, MillimetreValuesShowInTheirUnit) {
  CLabelObject o;
  SetRectangle(o, 1440, -2880, 2880, -1440);
  Opened p(o, unitMillimetre);
  EXPECT_EQ(p.page.left.Text(), "25.4");
  EXPECT_EQ(p.page.top.Text(), "50.8");
  EXPECT_EQ(p.page.width.Text(), "50.8");
  EXPECT_EQ(p.page.unitLabel.text, "mm");
}

// 0.5014 in is 722 twips and 0.4993 in is 718, both 2 away from 720, so 720 stays. 0.5021 in is
// 723, and a difference of exactly 3 already counts as a move.
TEST(DimensionPage, ValuesWithinThreeTwipsOfTheOpeningKeepIt) {
  struct Case {
    const char* typedLeft;
    int32_t storedLeft;
  } cases[] = {{"0.5014", 720}, {"0.4993", 720}, {"0.5021", 723}};
  for (const Case& c : cases) {
    CLabelObject o;
    SetRectangle(o, 720, -720, 2160, 360);
    Opened p(o);
    p.page.left.SetText(c.typedLeft);
    p.page.OnOK();
    EXPECT_EQ(o.left, c.storedLeft) << c.typedLeft;
  }
}

TEST(DimensionPage, RotationsAreStoredWithinOneTurn) {
  struct Case {
    int64_t degrees;
    int32_t stored;
  } cases[] = {{370, 10}, {-30, 330}, {360, 360}, {0, 0}, {720, 360}, {-360, 0}, {999, 279}};
  // 999 loses (999 - 361) / 360 + 1 = 2 turns and gives 279, while 720 loses only one and stops at
  // 360.
  for (const Case& c : cases) EXPECT_EQ(NormalizeDegrees(c.degrees), c.stored) << c.degrees;

  for (const char* typed : {"370", "360"}) {
    CLabelObject o;
    SetRectangle(o, 720, -720, 2160, 360);
    Opened p(o, unitInch, 0);
    EXPECT_TRUE(p.page.rotation.visible);
    p.page.rotation.SetText(typed);
    p.page.OnAngleChanged();
    // Even 360 locks the size, because OnAngleChanged compares the typed number with 0 before it
    // is normalized.
    EXPECT_FALSE(p.page.width.enabled);
    p.page.OnOK();
    EXPECT_EQ(o.rotationChoice, std::string(typed) == "370" ? 10 : 360);
  }
}

TEST(DimensionPage, ARotationBeingEditedLeavesTheSizeAlone) {
  CLabelObject o;
  SetRectangle(o, 720, -720, 2160, 360);
  o.rotationChoice = 90;
  Opened p(o);
  o.rotationChoice = 90;  // as the rotation page leaves it
  p.page.width.SetText("3");
  p.page.height.SetText("2");
  p.page.left.SetText("0.5014");
  p.page.OnOK();
  EXPECT_EQ(o.width, 2160);
  EXPECT_EQ(o.height, 360);
  // 0.5014 * 1440 = 722.016; the nonzero rotationChoice skips the step that would pull it back to
  // 720.
  EXPECT_EQ(o.left, 722) << "no near-value rule while rotated";
}

TEST(DimensionPage, PrinterResidentTextAndHiddenRotation) {
  CLabelObject o;
  SetRectangle(o, 720, -720, 2160, 360);
  o.rotation = 90;
  o.usePrinterFont = 1;
  CDimensionPS page;
  page.SetObject(&o, unitInch, 1);
  page.OnInitDialog();
  EXPECT_EQ(page.rotation.Text(), "90");
  page.OnSetActive();
  EXPECT_FALSE(page.rotation.enabled);
  // OnInitDialog had copied 90 into rotationChoice; activating the page with a printer font resets
  // both the choice and the edit.
  EXPECT_EQ(o.rotationChoice, 0);
  EXPECT_EQ(page.rotation.Text(), "0");

  CLabelObject rfid;
  SetRectangle(rfid, 720, -720, 2160, 360);
  rfid.rotation = 400;
  CDimensionPS hidden;
  hidden.SetObject(&rfid, unitInch, 1);
  // OnInitDialog reads this flag, so it has to be set first.
  hidden.m_hideRotation = 1;
  hidden.OnInitDialog();
  EXPECT_FALSE(hidden.rotation.visible);
  hidden.OnOK();
  EXPECT_EQ(rfid.rotationChoice, 400) << "a hidden rotation nobody typed stays as it was";
}

}  // namespace
}  // namespace zt
