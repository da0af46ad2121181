/*
 * Opens the fill page on a copy of a label object, works its controls as a user would, and checks
 * what OnOK writes back into that copy. Every test goes through Opened, which binds the object,
 * initialises the page and activates it; the test then reads or alters p.page and compares
 * p.object. The cases cover the list texts, the colour buttons, the gradient ratio with its slider
 * and label, and the controls that each style shows.
 */
#include "pages/object/fill_page.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

// The page writes through a pointer to the sibling member object, so a copied Opened would have a
// page that still edits the first one's object. Declaring object before page also makes it outlive
// the page.
struct Opened {
  CLabelObject object;
  CFillPS page;
  explicit Opened(const CLabelObject& o) {
    object.CopyFrom(o);
    page.SetObject(&object);
    page.OnInitDialog();
    page.OnSetActive();
  }
};

TEST(FillPage, TheListsComeFromTheStringTable) {
  Opened p{CLabelObject()};
  // ASSERT stops the test here, because items[53] would read past the end of a shorter list.
  ASSERT_EQ(p.page.pattern.items.size(), 54u);
  EXPECT_EQ(p.page.pattern.items[0], "Horizontal");
  EXPECT_EQ(p.page.pattern.items[4], "Cross");
  EXPECT_EQ(p.page.pattern.items[52], "SolidDiamond");
  EXPECT_EQ(p.page.pattern.items[53], "Total");
  ASSERT_EQ(p.page.direction.items.size(), 11u);
  EXPECT_EQ(p.page.direction.items[2], "Centered Horizontal");
  EXPECT_EQ(p.page.direction.items[10], "Radial");
  // The list position is the stored number, with no offset: the last entry, 53, comes back as
  // fillPattern 53.
  p.page.pattern.Select(53);
  p.page.OnOK();
  EXPECT_EQ(p.object.fillPattern, 53);
}

TEST(FillPage, ColoursAreWrittenOpaqueForEveryStyle) {
  for (int style = 0; style < 4; ++style) {
    CLabelObject o;
    o.fillStyle = style;
    // The four alphas differ (128, 0, 1, 254), so a page that carried a stored alpha through OnOK
    // would fail on at least one colour.
    o.fillColor = Color(128, 10, 20, 30);
    o.backColor = Color(0, 40, 50, 60);
    o.gradientStart = Color(1, 70, 80, 90);
    o.gradientEnd = Color(254, 100, 110, 120);
    Opened p(o);
    EXPECT_EQ(p.object.fillColor, Color(128, 10, 20, 30)) << "kept until OK";
    // Each button picked (another colour, then the one it showed) gives its colour back opaque.
    for (PageColour* button : {&p.page.fillColour, &p.page.backgroundColour, &p.page.endColour, &p.page.startColour})
      button->colorRef ^= 0xFFFFFF;
    p.page.OnOK();
    // The XOR turns each channel v into 255 - v, so 10, 20, 30 becomes 245, 235, 225. The
    // three-argument Color is opaque, so the stored alpha of 128 must be gone.
    EXPECT_EQ(p.object.fillColor, Color(245, 235, 225)) << style;
    EXPECT_EQ(p.object.backColor, Color(215, 205, 195)) << style;
    EXPECT_EQ(p.object.gradientStart, Color(185, 175, 165)) << style;
    EXPECT_EQ(p.object.gradientEnd, Color(155, 145, 135)) << style;
  }
}

TEST(FillPage, StartAndEndButtonsShowTheNewObjectsBlueAndWhite) {
  Opened p{CLabelObject()};
  // A colorRef keeps red in its low byte and blue in its high byte, so 0xFF0000 is blue.
  EXPECT_EQ(p.page.startColour.colorRef, 0xFF0000u);
  EXPECT_EQ(p.page.endColour.colorRef, 0xFFFFFFu);
  p.page.startColour.colorRef = 0x0000FF;  // red
  p.page.OnOK();
  // The button called start edits gradientEnd: the red set on startColour is expected there, not
  // in gradientStart.
  EXPECT_EQ(p.object.gradientEnd, Color(255, 0, 0));
}

TEST(FillPage, EveryRatioThePageCanStoreRoundTrips) {
  for (int k = 0; k <= 100; ++k) {
    CLabelObject o;
    o.gradientRatio = k / 100.0;
    Opened p(o);
    // The position has to be rounded, not truncated: 0.29 * 100 is slightly below 29 in a double,
    // and truncation would show 28.
    EXPECT_EQ(p.page.ratio.position, k);
    p.page.OnOK();
    EXPECT_EQ(p.object.gradientRatio, k / 100.0) << k;
  }
  struct Case {
    double stored;
    int shown;
    const char* label;
    double written;
    // A ratio beyond the slider shows at its end and stays as stored while the slider is not moved.
  } cases[] = {{0.29, 29, "29 %", 0.29}, {0.57, 57, "57 %", 0.57}, {1.5, 100, "100 %", 1.5}, {-0.2, 0, "0 %", -0.2}};
  for (const Case& c : cases) {
    CLabelObject o;
    o.gradientRatio = c.stored;
    Opened p(o);
    EXPECT_EQ(p.page.ratio.position, c.shown) << c.stored;
    EXPECT_EQ(p.page.ratioValue.text, c.label) << c.stored;
    p.page.OnOK();
    EXPECT_EQ(p.object.gradientRatio, c.written) << c.stored;
  }
}

TEST(FillPage, CentredAndRadialDirectionsGreyTheRatioButStillWriteIt) {
  // Indexed by direction: 2 to 5 and 10 grey the slider, its caption and its value text together.
  const bool enabled[11] = {true, true, false, false, false, false, true, true, true, true, false};
  for (int d = 0; d < 11; ++d) {
    CLabelObject o;
    o.fillStyle = 3;
    o.gradientDirection = d;
    Opened p(o);
    EXPECT_EQ(p.page.ratio.enabled, enabled[d]) << d;
    EXPECT_EQ(p.page.ratioCaption.enabled, enabled[d]) << d;
    EXPECT_EQ(p.page.ratioValue.enabled, enabled[d]) << d;
  }
  Opened p{CLabelObject()};
  p.page.direction.Select(10);
  p.page.UpdateRatioControls();
  EXPECT_FALSE(p.page.ratio.enabled);
  // The greyed slider is moved all the same: the text follows it to 73 %, and OnOK stores 0.73.
  p.page.ratio.SetPos(73);
  p.page.OnRatioScrolled();
  EXPECT_EQ(p.page.ratioValue.text, "73 %");
  p.page.OnOK();
  EXPECT_EQ(p.object.gradientDirection, 10);
  EXPECT_EQ(p.object.gradientRatio, 0.73);
}

TEST(FillPage, EachStyleShowsItsControlsAndSwitchingStillWritesThePattern) {
  // The flags are the expected visibility of the fill colour, the pattern group and the gradient
  // group. Style 2 shows the fill colour and the pattern group together.
  struct Case {
    int style;
    bool fill, pattern, gradient;
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, false, false, true}};
  for (const Case& c : cases) {
    CLabelObject o;
    o.fillStyle = c.style;
    Opened p(o);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.page.styleButtons[i].checked, i == c.style);
    EXPECT_EQ(p.page.fillColour.visible, c.fill) << c.style;
    EXPECT_EQ(p.page.pattern.visible, c.pattern) << c.style;
    EXPECT_EQ(p.page.backgroundColour.visible, c.pattern) << c.style;
    EXPECT_EQ(p.page.transparent.visible, c.pattern) << c.style;
    EXPECT_EQ(p.page.direction.visible, c.gradient) << c.style;
    EXPECT_EQ(p.page.startColour.visible, c.gradient) << c.style;
    EXPECT_EQ(p.page.ratio.visible, c.gradient) << c.style;
  }
  CLabelObject o;
  o.fillStyle = 2;
  o.transparent = 1;
  Opened p(o);
  // The check box is the inverse of the stored flag: a stored 1 shows unchecked, and checking the
  // box stores 0.
  EXPECT_FALSE(p.page.transparent.checked);
  p.page.pattern.Select(4);
  p.page.backgroundColour.colorRef = 0x00FF00;
  p.page.transparent.checked = true;
  p.page.OnStyleClicked(CFillPS::kSolid);
  EXPECT_FALSE(p.page.pattern.visible);
  p.page.OnOK();
  EXPECT_EQ(p.object.fillStyle, 1);
  // Hiding a control does not discard its edit: the pattern and background colour changed under
  // style 2 are written although the style is now solid.
  EXPECT_EQ(p.object.fillPattern, 4);
  EXPECT_EQ(p.object.backColor, Color(0, 255, 0));
  EXPECT_EQ(p.object.transparent, 0);
}

TEST(FillPage, NoStyleCheckedKeepsTheStoredStyle) {
  CLabelObject o;
  // 7 matches none of the four buttons, so none is checked and OnOK has no choice to store over
  // it.
  o.fillStyle = 7;
  Opened p(o);
  for (const PageCheck& b : p.page.styleButtons) EXPECT_FALSE(b.checked);
  p.page.OnOK();
  EXPECT_EQ(p.object.fillStyle, 7);
}

}  // namespace
}  // namespace zt
