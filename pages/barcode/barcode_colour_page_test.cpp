/*
 * Checks the colour page and the border page through their public members, with no window. Each
 * test fills an object, lets the page show it, changes members as a user would and calls OnOK,
 * then looks at which stored values moved. Both pages must keep an unpicked colour with its alpha
 * and store a picked one as opaque.
 */
#include "pages/barcode/barcode_colour_page.h"

#include <gtest/gtest.h>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/border_page.h"

namespace zt {
namespace {

using C = CBarcodeColorPS;

// No symbology table is filled here: the colour page compares just the working copy of the
// symbology and looks up no row.
void Barcode(CLabelObject& o, int32_t symbology) {
  o.kind = kindBarcode;
  o.symbology = uint32_t(symbology);
  SetSymbologyCopy(o, symbology);
}

TEST(ColourPageTest, ColoursComeBackOpaqueWithTheirRedGreenAndBlue) {
  CLabelObject o;
  Barcode(o, kSymCode128);
  o.fillColor = Color(128, 10, 20, 30);
  o.backColor = Color(0, 200, 210, 220);
  o.barcodeTextColor = Color(1, 40, 50, 60);
  C page;
  page.SetObject(&o);
  page.OnInitDialog();
  // Red 10 is 0x0A in the low byte, green 20 is 0x14 and blue 30 is 0x1E, which gives 0x1E140A;
  // the alpha of 128 has no place in it.
  EXPECT_EQ(page.barColour.colorRef, 0x1E140Au) << "a colour reference: red in the low byte";
  page.OnSetActive();
  page.OnOK();
  EXPECT_EQ(o.fillColor, Color(128, 10, 20, 30)) << "a colour only shown keeps its alpha";
  EXPECT_EQ(o.backColor, Color(0, 200, 210, 220));
  EXPECT_EQ(o.barcodeTextColor, Color(1, 40, 50, 60));
  // Each new value raises red by one and leaves green and blue alone, such as 0xC9, which is 201
  // where 200 was stored. The smallest step must count as a pick and bring alpha 255.
  page.barColour.colorRef = 0x1E140B;
  page.backColour.colorRef = 0xDCD2C9;
  page.textColour.colorRef = 0x3C3229;
  page.OnOK();
  EXPECT_EQ(o.fillColor, Color(255, 11, 20, 30)) << "a picked colour is opaque";
  EXPECT_EQ(o.backColor, Color(255, 201, 210, 220));
  EXPECT_EQ(o.barcodeTextColor, Color(255, 41, 50, 60));
}

TEST(ColourPageTest, TransparentAndTextColourBoxes) {
  struct Case {
    int32_t symbology;
    int32_t circular;
    int32_t transparent;
    bool boxEnabled;
    int32_t storedTransparent;
  };
  const Case cases[] = {
      {kSymCode128, 0, 1, true, 1},
      {kSymCode128, 1, 1, true, 1},  // circular only counts for Interleaved 2 of 5
      {kSymI2OF5, 0, 1, true, 1},
      // A circular symbol always gets its background painted: the box shows it unticked; what another program
      // stored stays until the user turns circular printing on.
      {kSymI2OF5, 1, 1, false, 1},
      {kSymI2OF5, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, c.symbology);
    o.circular = c.circular;
    o.transparent = c.transparent;
    C page;
    page.SetObject(&o);
    page.OnInitDialog();
    // The box still shows the stored flag at this point; OnSetActive is what unticks and disables
    // it for a circular Interleaved 2 of 5. It does so through ShowStored, so OnOK sees no change
    // and the stored 1 stays.
    EXPECT_EQ(page.transparent.checked, c.transparent != 0);
    page.OnSetActive();
    EXPECT_EQ(page.transparent.enabled, c.boxEnabled);
    if (!c.boxEnabled) {
      EXPECT_FALSE(page.transparent.checked);
    }
    page.OnOK();
    EXPECT_EQ(o.transparent, c.storedTransparent) << c.symbology << " " << c.circular;
  }
}

TEST(ColourPageTest, UntickedTextColourBoxStillStoresItsColour) {
  CLabelObject o;
  Barcode(o, kSymCode39);
  o.textColorDiffers = 1;
  C page;
  page.SetObject(&o);
  page.OnInitDialog();
  EXPECT_TRUE(page.textColour.enabled);
  page.textDiffers.checked = false;
  page.OnTextDiffersClicked();
  // The window disables the "Text Color" label with its button.
  EXPECT_FALSE(page.textColour.enabled);
  // Pure red, as red is the low byte. OnOK stores the text colour whenever it changed, without
  // asking whether the box is ticked or the button enabled.
  page.textColour.colorRef = 0x0000FF;
  page.OnOK();
  EXPECT_EQ(o.textColorDiffers, 0);
  EXPECT_EQ(o.barcodeTextColor, Color(255, 0, 0));
}

TEST(BorderPageTest, StyleFollowsTheHasBorderFlag) {
  struct Case {
    int32_t hasBorder;
    int32_t style;
    int32_t shown;
    int32_t chosen;  // -1 unchanged
    int32_t storedStyle;
    int32_t storedHasBorder;
  };
  // Style and flag move together once the user chooses: picking entry 0 over style 3 stores style
  // 0 and clears the flag, and picking entry 4 with no border stores 4 and sets it.
  const Case cases[] = {
      {0, 2, 0, -1, 2, 0},  // "No Border" shown; the hidden style kept, as nothing was chosen
      {0, 2, 0, 0, 2, 0},   // choosing what is shown changes nothing either
      {1, 2, 2, -1, 2, 1}, {1, 3, 3, 0, 0, 0},
      {0, 0, 0, 4, 4, 1},  {1, 9, -1, -1, 9, 1},  // a style the list lacks selects nothing and stays
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.borderOn = c.hasBorder;
    o.lineStyle = c.style;
    o.lineColor = Color(64, 1, 2, 3);
    o.lineThicknessIndex = 4;
    CBorderPS page;
    page.SetObject(&o);
    page.OnInitDialog();
    EXPECT_EQ(page.style.items,
              (std::vector<std::string>{"No Border", "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"}));
    EXPECT_EQ(page.thickness.items.front(), "Hairline");
    EXPECT_EQ(page.thickness.items[4], "2 pt");
    EXPECT_EQ(page.thickness.items.size(), 15u);
    EXPECT_EQ(page.style.selection, c.shown);
    if (c.chosen >= 0) page.style.selection = c.chosen;
    page.OnSetActive();
    EXPECT_TRUE(page.IsModified());
    page.OnOK();
    EXPECT_EQ(o.lineStyle, c.storedStyle);
    EXPECT_EQ(o.borderOn, c.storedHasBorder);
    EXPECT_EQ(o.lineThicknessIndex, 4);
    EXPECT_EQ(o.lineColor, Color(64, 1, 2, 3)) << "a colour not picked stays as it was";
    // The stored colour reads as 0x030201, so just the green byte differs, 4 in place of 2.
    page.colour.colorRef = 0x030401;
    page.OnOK();
    EXPECT_EQ(o.lineColor, Color(255, 1, 4, 3)) << "a picked colour is opaque";
  }
}

}  // namespace
}  // namespace zt
