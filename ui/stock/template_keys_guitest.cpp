// Select Template from the keyboard: Return presses Create, as the default button promises, even while a list
// has the focus.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>

#include "stock/stock_test_files.h"
#include "stock/template_dlg.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/stock/template_window.h"

namespace zt {
namespace {

class TemplateKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  }
  void TearDown() override { runtime.reset(); }
  std::unique_ptr<CWxRuntime> runtime;
};

TEST_F(TemplateKeysTest, ReturnInAListPressesCreate) {
  testing::StockFiles files;
  bool typed = false;
  int ticks = 0;
  testing::ModalScript script({[&](wxDialog& shown) {
    auto* picker = dynamic_cast<CTemplateWindow*>(&shown);
    if (!picker || !picker->IsShownOnScreen() || ticks++ < 10) return false;
    picker->Raise();
    if (!picker->IsActive()) return false;
    // The units list is filled whatever the catalogue holds.
    wxWindow* units = picker->Control(CTemplateDlg::kUnits);
    units->SetFocus();
    if (wxWindow::FindFocus() != units) return false;
    wxUIActionSimulator keys;
    keys.Char(WXK_RETURN);
    typed = true;
    return true;
  }});
  // A dialog left open (a list dropped instead) ends as cancelled rather than hanging the test.
  wxTimer fallback;
  fallback.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  });
  fallback.StartOnce(15000);
  CTemplateDlg picker;
  EXPECT_TRUE(RunTemplateDialog(picker)) << "Return did not press Create";
  EXPECT_TRUE(typed);
  EXPECT_TRUE(script.Finished());
}

}  // namespace
}  // namespace zt
