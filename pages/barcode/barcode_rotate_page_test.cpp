/*
 * Drives the rotation page without a window by calling its handlers in the order a sheet would:
 * SetObject, OnInitDialog, OnSetActive, edits, then OnKillActive and OnOK. The tests check that
 * edit box, presets and rotationChoice agree, that angles are reduced on leaving, and that upright
 * symbologies lock the controls. They also check that the changed flag moves only for a real
 * change of angle.
 */
#include "pages/barcode/barcode_rotate_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"

namespace zt {
namespace {

using R = CBarcodeRotatePS;

// rotationChoice starts at 7, which differs from each rotation used here, so a page that failed to
// reset it from rotation would show up.
void Barcode(CLabelObject& o, int32_t symbology, int32_t rotation) {
  o.kind = kindBarcode;
  SetSymbologyCopy(o, symbology);
  o.rotation = rotation;
  o.rotationChoice = 7;
}

// Returns the index of the single checked preset, -1 if there is none, and -2 once a second one is
// found, so that a double check cannot pass as a valid index.
int CheckedPreset(const R& page) {
  int found = -1;
  for (int i = 0; i < R::kPresetCount; ++i)
    if (page.presets[i].checked) found = found == -1 ? i : -2;
  return found;
}

TEST(RotatePageTest, PresetsAndEditBothWays) {
  CLabelObject o;
  Barcode(o, kSymCode128, 90);
  R page;
  page.SetObject(&o, 0);
  page.OnInitDialog();
  EXPECT_EQ(o.rotationChoice, 90);
  EXPECT_EQ(page.angle.Text(), "90");
  EXPECT_EQ(CheckedPreset(page), 2);
  page.OnSetActive();
  EXPECT_TRUE(page.angle.enabled);
  page.OnAngleChanged("45");
  EXPECT_EQ(CheckedPreset(page), 1) << "upper right";
  EXPECT_EQ(o.rotationChoice, 45);
  page.OnAngleChanged("44");
  EXPECT_EQ(CheckedPreset(page), -1);
  EXPECT_EQ(o.rotationChoice, 44);
  page.OnPresetClicked(6);
  EXPECT_EQ(page.angle.Text(), "270");
  EXPECT_EQ(o.rotationChoice, 270);
  EXPECT_EQ(CheckedPreset(page), 6);
}

TEST(RotatePageTest, LeavingBringsTheAngleIntoRange) {
  struct Case {
    const char* typed;
    int32_t kept;
  };
  // 360 is kept as it is while 361 wraps to 1; 721 needs two subtractions to get there.
  const Case cases[] = {{"400", 40}, {"360", 360}, {"361", 1}, {"0", 0}, {"721", 1}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymCode39, 0);
    R page;
    page.SetObject(&o, 0);
    page.OnInitDialog();
    page.OnSetActive();
    page.OnAngleChanged(c.typed);
    page.OnKillActive();
    EXPECT_EQ(o.rotationChoice, c.kept) << c.typed;
    page.OnOK();
    EXPECT_EQ(o.rotationChoice, c.kept) << c.typed;
    // The object's rotation is 0, so the flag is expected just where the kept angle is not 0.
    // Typing "0" is the case that leaves it unset.
    EXPECT_EQ(RotationChangedFlag(o), c.kept != 0 ? 1 : 0) << c.typed;
  }
}

TEST(RotatePageTest, UprightSymbologiesDisableEverythingAtZero) {
  const int32_t upright[] = {
      kSymPDF417, kSymPostnet, kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni, kSymDataMatrix,
      kSymQRCode, kSymMicroQR, kSymAusPost,          kSymRoyalMail,      kSymUSPSOneCode,        kSymMicroPDF417};
  // Walking the whole range of symbology numbers also catches one that is fixed in the page's
  // switch but absent from this list, or the reverse.
  for (int32_t symbology = 0; symbology < kSymbologyCount; ++symbology) {
    const bool fixed = std::find(std::begin(upright), std::end(upright), symbology) != std::end(upright);
    CLabelObject o;
    Barcode(o, symbology, 90);
    R page;
    page.SetObject(&o, 0);
    page.OnInitDialog();
    page.OnSetActive();
    EXPECT_EQ(page.angle.enabled, !fixed) << symbology;
    for (int i = 0; i < R::kPresetCount; ++i) EXPECT_EQ(page.presets[i].enabled, !fixed) << symbology;
    EXPECT_EQ(page.angle.GetInt(), fixed ? 0 : 90) << symbology;
    if (fixed) {
      EXPECT_EQ(CheckedPreset(page), 0);
    }
    page.OnKillActive();
    page.OnOK();
    EXPECT_EQ(o.rotationChoice, 90) << symbology << ": the angle only shown is not stored";
    EXPECT_EQ(RotationChangedFlag(o), 0);
  }
}

TEST(RotatePageTest, UnchangedOkLeavesTheChangedFlag) {
  // Starting from 0 shows that an unchanged OK does not raise the flag, and starting from 1 that
  // it does not clear it.
  for (int32_t flag : {0, 1}) {
    CLabelObject o;
    Barcode(o, kSymCode128, 135);
    RotationChangedFlag(o) = flag;
    R page;
    page.SetObject(&o, 0);
    page.OnInitDialog();
    page.OnSetActive();
    page.OnKillActive();
    page.OnOK();
    EXPECT_EQ(RotationChangedFlag(o), flag);
    EXPECT_EQ(o.rotationChoice, 135);
  }
}

}  // namespace
}  // namespace zt
