/*
 * Checks the Rotation page through its handlers alone: what the angle edit and the preset buttons
 * show, and what reaches rotationChoice. The typed text decides the checked button as it stands,
 * while the stored angle is normalised first, so the two can disagree. The tests follow the order
 * of an open sheet, with OnInitDialog before OnSetActive, because the second may overwrite the
 * angle the first has shown.
 */
#include "pages/object/rotation_page.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

// The angles come back in dial order, 90 first, not in ascending order. PresetButton cannot return
// null here, as it is asked only for angles of the dial.
std::vector<int> CheckedAngles(CRotationPS& page) {
  std::vector<int> angles;
  for (int a : CRotationPS::kPresetAngles)
    if (page.PresetButton(a)->checked) angles.push_back(a);
  return angles;
}

// Requires the same state of all the presets and the angle edit, so a page that is only partly
// enabled fails for either value of the flag.
bool AllEnabled(const CRotationPS& page, bool enabled) {
  for (const PageCheck& b : page.presets)
    if (b.enabled != enabled) return false;
  return page.angle.enabled == enabled;
}

TEST(RotationPage, TheTypedAngleChecksItsPresetButton) {
  struct Case {
    const char* typed;
    std::vector<int> checked;
    int32_t stored;
  } cases[] = {
      {"45", {45}, 45}, {"46", {}, 46}, {"720", {}, 360},    {"-90", {}, 270}, {"360", {}, 360},
      {"361", {}, 1},   {"0", {0}, 0},  {"225", {225}, 225}, {"-720", {}, 0},  {"999999999", {}, 999999999 % 360}};
  for (const auto& c : cases) {
    CLabelObject o;
    CRotationPS page;
    page.SetObject(&o, 0);
    page.OnInitDialog();
    page.OnSetActive();
    page.angle.SetText(c.typed);
    // SetText runs no page handler, so the change is reported by hand; otherwise the buttons would
    // still show the opening angle.
    page.OnAngleChanged();
    EXPECT_EQ(CheckedAngles(page), c.checked) << c.typed;
    page.OnOK();
    EXPECT_EQ(o.rotationChoice, c.stored) << c.typed;
  }
}

TEST(RotationPage, PresetsWriteTheEditAndOpeningShowsTheRotation) {
  CLabelObject o;
  o.rotation = 270;
  CRotationPS page;
  page.SetObject(&o, 0);
  page.OnInitDialog();
  EXPECT_EQ(o.rotationChoice, 270);
  EXPECT_EQ(page.angle.Text(), "270");
  EXPECT_EQ(CheckedAngles(page), std::vector<int>{270});
  page.OnPresetAngle(135);
  EXPECT_EQ(page.angle.Text(), "135");
  EXPECT_EQ(CheckedAngles(page), std::vector<int>{135});
  // The edit now shows 135 instead of the 270 it was filled with, so leaving the page stores it
  // without an OK.
  page.OnKillActive();
  EXPECT_EQ(o.rotationChoice, 135);
}

TEST(RotationPage, ShowingThePageTurnsItOffWhereTheObjectCannotTurn) {
  struct Case {
    const char* name;
    int32_t textObject, slantSensitive, printerResident, textStyle, slant;
    bool enabled;
  } cases[] = {
      {"plain rectangle", 0, 1, 0, 1, 0, true},
      {"slanted rectangle", 0, 1, 0, 1, 30, false},
      {"printer-resident rectangle, no slant", 0, 1, 1, 1, 0, true},
      {"printer-resident ellipse", 0, 0, 1, 1, 0, false},
      {"stretched text", 1, 0, 0, 0, 0, false},
      {"circular text", 1, 0, 0, 2, 0, false},
      {"wrapped text", 1, 0, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.rotation = 90;
    o.usePrinterFont = c.printerResident, o.textFitMode = c.textStyle, o.slant = c.slant;
    CRotationPS page;
    page.SetObject(&o, c.textObject);
    page.m_slantSensitive = c.slantSensitive;
    page.OnInitDialog();
    page.OnSetActive();
    EXPECT_TRUE(AllEnabled(page, c.enabled)) << c.name;
    // A printer-resident rectangle without slant passes through both branches of OnSetActive: the
    // printer font resets the angle to 0, then the slant rule enables the controls again. It
    // therefore ends enabled but showing 0.
    if (!c.enabled || c.printerResident) {
      EXPECT_EQ(page.angle.Text(), "0") << c.name;
      EXPECT_EQ(CheckedAngles(page), std::vector<int>{0}) << c.name;
    }
    // Showing stores nothing: the turn is taken away by the rules of OK where a change the user made forbids it.
    EXPECT_EQ(o.rotationChoice, 90) << c.name;
    // The reset to 0 counts as the shown value, so even OK finds no change to write over the 90.
    page.OnOK();
    EXPECT_EQ(o.rotationChoice, 90) << c.name;
  }
}

}  // namespace
}  // namespace zt
