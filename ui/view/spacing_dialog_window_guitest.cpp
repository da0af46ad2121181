// The Spacing dialog of Arrange > Space Evenly by keys: it opens with the keys in its distance, the value there
// selected, so a typed value replaces it and Return takes it.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "platform/framework/dialog_runner.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/spacing_dialog_window.h"
#include "view/spacing_dialog.h"

namespace zt {
namespace {

TEST(SpacingDialogWindow, OpensWithTheKeysInItsDistance) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  CSpacingDlg logic;
  logic.spacing = 0.25;
  bool focused = false;
  testing::ModalScript script({testing::OnDialog("Spacing", 5, [&](wxDialog& d) {
    auto* distance = dynamic_cast<wxTextCtrl*>(d.FindWindow(CSpacingWindow::kDistanceId));
    focused = distance && wxWindow::FindFocus() == distance;
    wxUIActionSimulator sim;
    sim.Text("1.5");
    testing::WaitFor([&] { return distance && distance->GetValue() == "1.5"; }, 5000);
    sim.Char(WXK_RETURN);
  })});
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(focused) << "the distance does not have the keys";
  EXPECT_DOUBLE_EQ(logic.spacing, 1.5);
}

}  // namespace
}  // namespace zt
