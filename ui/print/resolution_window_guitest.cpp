// The Export As dialog's browse button as the toolkit lays it out: its "..." has the room the toolkit needs and it
// tells what it does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/wx.h>

#include "print/resolution_dialog.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/print/resolution_window.h"

namespace zt {
namespace {

TEST(ResolutionWindow, TheBrowseButtonShowsItsCaptionAndTip) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  std::string label, tip;
  int width = 0, needs = 0;
  testing::ModalScript script({testing::After(15, [&](wxDialog& d) {
    if (auto* browse = dynamic_cast<wxButton*>(d.FindWindow(kIdcExportBrowse))) {
      label = browse->GetLabel().utf8_string();
      tip = browse->GetToolTipText().utf8_string();
      width = gtk_widget_get_allocated_width(browse->GetHandle());
      gtk_widget_get_preferred_width(browse->GetHandle(), &needs, nullptr);
    }
    d.EndModal(wxID_CANCEL);
  })});
  CResolutionDlg logic;
  RunResolutionDialog(logic);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(label, "...");
  EXPECT_FALSE(tip.empty());
  EXPECT_GT(needs, 0);
  EXPECT_GE(width, needs) << "the button is squeezed below what its caption needs";
}

}  // namespace
}  // namespace zt
