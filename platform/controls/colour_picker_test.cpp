/*
 * Covers the picker's layout, swatch, dialog, parent notifications and captions without a real
 * window. The dialog is answered by a scoped runner, and redraws and notifications are caught by
 * lambdas set as hooks. Tests that change the system colours put the defaults back at the end.
 */
#include "platform/controls/colour_picker.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/controls/colour_dialog.h"

namespace zt {
namespace {

TEST(ColourPickerTest, SizingFollowsTheEdgeAndThumbMetrics) {
  struct Case {
    CColourPicker::Metrics metrics;
    // The given width acts as a minimum, but the given height has no influence: 50 and 10 both end
    // as 20 with edges of 2 and a thumb of 16.
    int width, height;
    int wantWidth, wantHeight;
    // The arrow keeps to the right edge: in the button 80 wide it starts at 80 - 16 - 2 = 62 and
    // ends at 78.
    ControlRect wantArrow;
  };
  const Case cases[] = {
      // thumb wins: side 16
      {{2, 2, 16, 16}, 10, 50, 36, 20, {18, 2, 34, 18}},
      // a wide button keeps its width
      {{2, 2, 16, 16}, 80, 10, 80, 20, {62, 2, 78, 18}},
      // five edges win over a small thumb: side max(5*3, 5*4) = 20
      {{3, 4, 8, 8}, 0, 0, 46, 28, {23, 4, 43, 24}},
      // thumb height wins over thumb width
      {{1, 1, 10, 24}, 30, 30, 50, 26, {25, 1, 49, 25}},
  };
  for (const Case& c : cases) {
    const CColourPicker::Layout layout = CColourPicker::ComputeLayout(c.metrics, c.width, c.height);
    EXPECT_EQ(layout.width, c.wantWidth);
    EXPECT_EQ(layout.height, c.wantHeight);
    EXPECT_EQ(layout.arrow, c.wantArrow);
  }
}

TEST(ColourPickerTest, TheSwatchShowsTheFaceWithoutAColourOrWhenDisabled) {
  SystemColours system;
  system.buttonFace = 0x123456;
  // Must come before the picker is built, because the constructor copies the face colour into the
  // picker.
  SetSystemColours(system);
  CColourPicker picker;
  EXPECT_EQ(picker.GetColour(), 0x123456u) << "starts on the face colour";
  picker.SetColour(0x0000FF);
  EXPECT_EQ(picker.SwatchColour(true), 0x0000FFu);
  EXPECT_EQ(picker.SwatchColour(false), 0x123456u);
  // The picker stores this value as it is; only SwatchColour turns it into the face colour.
  picker.SetColour(kDefaultColour);
  EXPECT_EQ(picker.SwatchColour(true), 0x123456u);
  SetSystemColours({});
}

TEST(ColourPickerTest, TheDialogOpensOnTheColourAndOnlyOkChangesIt) {
  CColourPicker picker;
  picker.SetColour(0x00FF00);
  int redraws = 0;
  picker.SetRedraw([&] { ++redraws; });
  uint32_t shown = 0, flags = 0;
  bool answer = false;
  CScopedDialogRunner<CColorDialog> runner([&](CColorDialog& dialog) {
    shown = dialog.m_colour;
    flags = dialog.Flags();
    // Written on Cancel too, which shows that the picker reads the dialog's colour back only after
    // OK.
    dialog.m_colour = 0x804020;
    return answer;
  });
  EXPECT_FALSE(picker.OnClick());
  EXPECT_EQ(shown, 0x00FF00u);
  EXPECT_EQ(flags, CColorDialog::kFullOpen | CColorDialog::kAnyColor);
  EXPECT_EQ(picker.GetColour(), 0x00FF00u) << "Cancel keeps the colour";
  EXPECT_EQ(redraws, 0);
  answer = true;
  EXPECT_TRUE(picker.OnClick());
  EXPECT_EQ(picker.GetColour(), 0x804020u);
  EXPECT_EQ(redraws, 1);
}

TEST(ColourPickerTest, NoDialogWindowMeansCancel) {
  CColourPicker picker;
  picker.SetColour(0x010203);
  // An empty runner stands for a program with no dialog window.
  CScopedDialogRunner<CColorDialog> none({});
  EXPECT_FALSE(picker.OnClick());
  EXPECT_EQ(picker.GetColour(), 0x010203u);
}

TEST(ColourPickerTest, NotificationsReachTheParentInOrder) {
  using Sent = std::tuple<uint32_t, uint32_t, int32_t>;
  struct Case {
    int handler;  // 0 ok, 1 cancel, 2 change
    uint32_t colour;
    // The order matters as well as the content: closing up comes first, then OK or cancel, and the
    // change last.
    std::vector<Sent> want;
    uint32_t colourAfter;
  };
  const Case cases[] = {
      {0, 0x11, {{0x7EB, 0x11, 7}, {0x7EC, 0x11, 7}, {0x7E9, 0x11, 7}}, 0x11},
      {0, 0x22, {{0x7EB, 0x22, 7}, {0x7EC, 0x22, 7}}, 0x22},  // same colour: no change
      {1, 0x33, {{0x7EB, 0x33, 7}, {0x7ED, 0x33, 7}}, 0x33},
      {2, 0x44, {{0x7E9, 0x44, 7}}, 0x22},  // no live tracking: the colour stays
  };
  for (const Case& c : cases) {
    CColourPicker picker;
    // Starting on 0x22 makes the second case choose the colour already held, so its OK sends no
    // kSelChange. In the last case the same start value shows that OnSelChange left the colour
    // alone.
    picker.SetColour(0x22);
    std::vector<Sent> sent;
    picker.SetParentNotify([&](uint32_t m, uint32_t colour, int32_t id) { sent.emplace_back(m, colour, id); }, 7);
    bool answered = c.handler == 0   ? picker.OnSelEndOK(c.colour)
                    : c.handler == 1 ? picker.OnSelEndCancel(c.colour)
                                     : picker.OnSelChange(c.colour);
    EXPECT_TRUE(answered);
    EXPECT_EQ(sent, c.want) << c.handler;
    EXPECT_EQ(picker.GetColour(), c.colourAfter);
  }
}

TEST(ColourPickerTest, TextColourAndCaptionsAreKeptApart) {
  CColourPicker picker;
  // Background and text have a field each, and GetColour answers with the background because the
  // selection mode starts at 2.
  picker.SetBkColour(0xAA);
  picker.SetTextColour(0xBB);
  EXPECT_EQ(picker.GetColour(), 0xAAu);
  EXPECT_EQ(picker.GetBkColour(), 0xAAu);
  EXPECT_EQ(picker.GetTextColour(), 0xBBu);
  EXPECT_EQ(picker.DefaultText(), "Automatic");
  EXPECT_EQ(picker.CustomText(), "More Colours...");
  picker.SetCustomText("");
  EXPECT_EQ(picker.CustomText(), "");
}

}  // namespace
}  // namespace zt
