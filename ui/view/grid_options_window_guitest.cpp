// Grid Options and Spacing over a design view under a display: OK changes the grid the canvas shows, Cancel
// leaves the view; the spacing edit shows its value without trailing zeros and refuses a minus sign. Leaves
// "grid_options.png", "grid_options_after.png" and "spacing_dialog.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "model/label_doc.h"
#include "platform/framework/win_app.h"
#include "resources/command_ids.h"
#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"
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

using testing::Settle;

struct GridCanvas : testing::DesignCanvas {
  GridCanvas()
      : DesignCanvas(
            {.title = "grid", .zoom = 200, .routeCommands = true, .setUp = [](LabelState& s) { s.displayGrid = 1; }}) {}
};

template <class T>
T* Find(wxDialog& dialog, int id) {
  return dynamic_cast<T*>(dialog.FindWindow(id));
}

TEST(GridOptionsWindowTest, OkChangesTheGridShownAndCancelLeavesTheView) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  GridCanvas f;
  LabelState& s = f.view.State();
  const uint32_t red = 0x0000FF;
  EXPECT_EQ(f.PixelsOf(red), 0);

  std::string divisionsLabel;
  bool lineSnapShown = false;
  wxImage dialogShot;
  wxRect swatchRect;
  {
    testing::ModalScript script({testing::OnDialog("Grid Options", 5, [&](wxDialog& d) {
      auto* label = Find<wxStaticText>(d, CGridOptionsWindow::kDivisionsLabelId);
      divisionsLabel = label ? label->GetLabel().utf8_string() : "";
      auto* lines = Find<wxCheckBox>(d, CGridOptionsWindow::kSnapLinesId);
      lineSnapShown = lines && lines->GetValue();
      Find<wxChoice>(d, CGridOptionsWindow::kDivisionsId)->SetSelection(3);  // 4 per inch
      Find<CColourPickerButton>(d, CGridOptionsWindow::kColourId)->SetColour(red);
      Find<wxCheckBox>(d, CGridOptionsWindow::kSnapTopRightId)->SetValue(false);
      Settle(300);
      dialogShot = testing::ScreenImage("grid_options.png");
      swatchRect = Find<CColourPickerButton>(d, CGridOptionsWindow::kColourId)->GetScreenRect();
      testing::Press(d, wxID_OK);
    })});
    EXPECT_TRUE(f.app->OnCmdMsg(ID_VIEW_GRID_OPTIONS, nullptr));
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(divisionsLabel, "Divisions Per Inch");
  ASSERT_TRUE(dialogShot.IsOk());
  int swatchRed = 0;
  for (int y = swatchRect.y; y < swatchRect.GetBottom(); ++y)
    for (int x = swatchRect.x; x < swatchRect.GetRight(); ++x)
      swatchRed += dialogShot.GetRed(x, y) > 230 && dialogShot.GetGreen(x, y) < 25 && dialogShot.GetBlue(x, y) < 25;
  EXPECT_GT(swatchRed, swatchRect.width * swatchRect.height / 4) << "the swatch shows the colour set";
  EXPECT_EQ(lineSnapShown, f.view.m_tools.snapLines);
  EXPECT_EQ(s.gridColor, red);
  EXPECT_EQ(s.gridSizeChoice, 3);
  EXPECT_DOUBLE_EQ(s.gridStep, 360.0);
  EXPECT_EQ(s.gridSwitch[1], 0);
  EXPECT_EQ(s.gridSwitch[0], 1);
  const int redAfter = f.PixelsOf(red);
  testing::ScreenImage("grid_options_after.png");
  EXPECT_GT(redAfter, 20) << "the grid shows in its new colour";

  {
    testing::ModalScript script({testing::OnDialog("Grid Options", 5, [&](wxDialog& d) {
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
  const Case cases[] = {{ID_ARRANGE_SPACE_HORIZONTAL, "Horizontal Spacing", false, 0.25},
                        {ID_ARRANGE_SPACE_VERTICAL, "Vertical Spacing", true, 0.5}};
  for (const Case& c : cases) {
    std::string title, unit, shown, typed;
    testing::ModalScript script({testing::OnDialog("Spacing", 5, [&](wxDialog& d) {
      auto* box = Find<wxStaticBox>(d, CSpacingWindow::kGroupId);
      title = box ? box->GetLabel().utf8_string() : "";
      auto* unitLabel = Find<wxStaticText>(d, CSpacingWindow::kUnitId);
      unit = unitLabel ? unitLabel->GetLabel().utf8_string() : "";
      auto* edit = Find<CNumericEdit>(d, CSpacingWindow::kDistanceId);
      shown = edit->GetValue().utf8_string();
      edit->SetFocus();
      edit->SelectAll();
      Settle(100);
      wxUIActionSimulator sim;
      sim.Text("-0.5");
      Settle(200);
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
