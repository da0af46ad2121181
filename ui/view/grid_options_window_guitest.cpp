// Grid Options and Spacing over a design view under a display: OK changes the grid the canvas shows, Cancel
// leaves the view; the spacing edit shows its value without trailing zeros and refuses a minus sign. Leaves
// "grid_options.png", "grid_options_after.png" and "spacing_dialog.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "model/label_doc.h"
#include "platform/framework/win_app.h"
#include "resources/command_ids.h"
#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/grid_options_window.h"
#include "ui/view/label_canvas.h"
#include "ui/view/spacing_dialog_window.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::WaitFor;

// A design canvas at zoom 200 with the grid switched on during set-up, so that grid pixels can be
// looked for on the screen.
struct GridCanvas : testing::DesignCanvas {
  GridCanvas()
      : DesignCanvas(
            {.title = "grid", .zoom = 200, .routeCommands = true, .setUp = [](LabelState& s) { s.displayGrid = 1; }}) {}
};

template <class T>
T* Find(wxDialog& dialog, int id) {
  // Null when the id is absent or belongs to another type of control.
  return dynamic_cast<T*>(dialog.FindWindow(id));
}

// Pixels of the shot inside the screen rectangle that are pure red.
int RedPixels(const wxImage& shot, const wxRect& area) {
  int n = 0;
  // The bounds are clamped to the shot, so an area partly off the screen is counted where it is
  // visible: one starting at x = -5 is read from column 0.
  for (int y = std::max(area.y, 0); y < area.GetBottom() && y < shot.GetHeight(); ++y)
    for (int x = std::max(area.x, 0); x < area.GetRight() && x < shot.GetWidth(); ++x)
      n += shot.GetRed(x, y) > 230 && shot.GetGreen(x, y) < 25 && shot.GetBlue(x, y) < 25;
  return n;
}

TEST(GridOptionsWindowTest, OkChangesTheGridShownAndCancelLeavesTheView) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  GridCanvas f;
  LabelState& s = f.view.State();
  // The low byte holds red, so 0x0000FF is pure red and 0x00FF00 further down is pure green.
  const uint32_t red = 0x0000FF;
  // Once the grid shows in its first colour, the canvas on the screen is the one painted before any change.
  EXPECT_TRUE(f.WaitForPixels(s.gridColor, "the grid in its first colour", [](int n) { return n > 20; }, 3));
  // No red beforehand, so the red grid awaited after OK must come from the change.
  EXPECT_EQ(f.PixelsOnScreen(red, 20), 0);

  std::string divisionsLabel;
  bool lineSnapShown = false;
  wxImage dialogShot;
  wxRect swatchRect;
  {
    // The script is set up before the command, because OnCmdMsg does not return until the dialog
    // is closed; the step runs inside the dialog's own event loop.
    testing::ModalScript script({testing::OnDialog("Grid Options", 5, [&](wxDialog& d) {
      auto* label = Find<wxStaticText>(d, CGridOptionsWindow::kDivisionsLabelId);
      divisionsLabel = label ? label->GetLabel().utf8_string() : "";
      auto* lines = Find<wxCheckBox>(d, CGridOptionsWindow::kSnapLinesId);
      lineSnapShown = lines && lines->GetValue();
      Find<wxChoice>(d, CGridOptionsWindow::kDivisionsId)->SetSelection(3);  // 4 per inch
      Find<CColourPickerButton>(d, CGridOptionsWindow::kColourId)->SetColour(red);
      Find<wxCheckBox>(d, CGridOptionsWindow::kSnapTopRightId)->SetValue(false);
      auto* swatch = Find<CColourPickerButton>(d, CGridOptionsWindow::kColourId);
      // The shot checked below is taken once the swatch has painted its new colour.
      EXPECT_TRUE(WaitFor("the swatch painted red", [&] {
        // The rectangle is read anew on each try, in case the window has moved. For a 40 by 20
        // swatch, more than 200 of its 800 pixels must be red.
        swatchRect = swatch->GetScreenRect();
        return RedPixels(testing::ScreenImage(), swatchRect) > swatchRect.width * swatchRect.height / 4;
      }));
      dialogShot = testing::ScreenImage("grid_options.png");
      swatchRect = swatch->GetScreenRect();
      testing::Press(d, wxID_OK);
    })});
    EXPECT_TRUE(f.app->OnCmdMsg(ID_VIEW_GRID_OPTIONS, nullptr));
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(divisionsLabel, "Divisions Per Inch");
  ASSERT_TRUE(dialogShot.IsOk());
  // Counted again on the kept shot, since the wait was satisfied by an earlier one.
  const int swatchRed = RedPixels(dialogShot, swatchRect);
  EXPECT_GT(swatchRed, swatchRect.width * swatchRect.height / 4) << "the swatch shows the colour set";
  // The script leaves this box alone, so what it showed can still be compared with the view after
  // OK.
  EXPECT_EQ(lineSnapShown, f.view.m_tools.snapLines);
  EXPECT_EQ(s.gridColor, red);
  EXPECT_EQ(s.gridSizeChoice, 3);
  // Four divisions of 360 units make 1440 units to the inch.
  EXPECT_DOUBLE_EQ(s.gridStep, 360.0);
  // Index 1 follows the top right box, which the script cleared; index 0 is a switch it did not
  // touch.
  EXPECT_EQ(s.gridSwitch[1], 0);
  EXPECT_EQ(s.gridSwitch[0], 1);
  EXPECT_TRUE(f.WaitForPixels(red, "the grid in its new colour", [](int n) { return n > 20; }));
  testing::ScreenImage("grid_options_after.png");

  {
    testing::ModalScript script({testing::OnDialog("Grid Options", 5, [&](wxDialog& d) {
      // Both controls are changed before Cancel, so a dialog that wrote its values through early
      // would fail the three checks below.
      Find<wxChoice>(d, CGridOptionsWindow::kDivisionsId)->SetSelection(8);
      Find<CColourPickerButton>(d, CGridOptionsWindow::kColourId)->SetColour(0x00FF00);
      testing::Press(d, wxID_CANCEL);
    })});
    f.app->OnCmdMsg(ID_VIEW_GRID_OPTIONS, nullptr);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(s.gridColor, red);
  EXPECT_EQ(s.gridSizeChoice, 3);
  EXPECT_DOUBLE_EQ(s.gridStep, 360.0);
}

TEST(GridOptionsWindowTest, SpacingShowsItsValueUnitAndTitleAndRefusesAMinusSign) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  GridCanvas f;
  LabelState& s = f.view.State();
  s.nudgeStep = 0.25;

  struct Case {
    uint32_t command;
    const char* title;
    bool ok;
    double after;
  };
  // The order matters: the cancelled case comes first and leaves 0.25, which the second case again
  // expects to see. With OK first, the next edit would show 0.5.
  const Case cases[] = {{ID_ARRANGE_SPACE_HORIZONTAL, "Horizontal Spacing", false, 0.25},
                        {ID_ARRANGE_SPACE_VERTICAL, "Vertical Spacing", true, 0.5}};
  for (const Case& c : cases) {
    std::string title, unit, shown, typed;
    testing::ModalScript script({testing::OnDialog("Spacing", 5, [&](wxDialog& d) {
      auto* box = Find<wxStaticBox>(d, CSpacingWindow::kGroupId);
      // A missing control gives an empty string, so the comparison after the dialog fails instead
      // of the step crashing.
      title = box ? box->GetLabel().utf8_string() : "";
      auto* unitLabel = Find<wxStaticText>(d, CSpacingWindow::kUnitId);
      unit = unitLabel ? unitLabel->GetLabel().utf8_string() : "";
      auto* edit = Find<CNumericEdit>(d, CSpacingWindow::kDistanceId);
      shown = edit->GetValue().utf8_string();
      EXPECT_TRUE(testing::FocusOn(edit));
      // Selecting the old text makes the typed keys replace 0.25 rather than join it.
      edit->SelectAll();
      // Each key released is a key the edit has taken or refused.
      EXPECT_TRUE(testing::TypeKeys(edit, "-0.5"));
      typed = edit->GetValue().utf8_string();
      if (c.ok) testing::ScreenImage("spacing_dialog.png");
      testing::Press(d, c.ok ? wxID_OK : wxID_CANCEL);
    })});
    f.app->OnCmdMsg(c.command, nullptr);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(unit, "Inches");
    EXPECT_EQ(shown, "0.25");
    EXPECT_EQ(typed, "0.5") << "no minus sign";
    EXPECT_DOUBLE_EQ(s.nudgeStep, c.after);
  }
}

}  // namespace
}  // namespace zt
