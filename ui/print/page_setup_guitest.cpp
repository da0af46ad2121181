// Page Setup in the designer: the sheet shown in the view's unit, and what OK leaves in the view.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>

#include "app/label_app.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/print/page_setup_dialog.h"
#include "ui/framework/screenshot_testing.h"
#include "view/grid_options.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignerSession;
using testing::ModalScript;
using testing::Press;

TEST(PageSetupWindowTest, ShowsMillimetresAndOkStoresInchesUnitAndGridStep) {
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  CLabelApp app;
  std::string shownWidth;
  float storedWidth = 0;
  int32_t unit = -1;
  double gridStep = 0, expectedStep = -1;
  session.Run(app, [&](CMDIFrameWnd& main) {
    auto* view = dynamic_cast<CLabelView*>(main.GetActiveView());
    ASSERT_NE(view, nullptr);
    view->State().stock.PaperWidth = 8.5f;
    view->SetUnits(1);
    int ticks = 0;
    ModalScript script({[&](wxDialog& shown) {
      auto* dialog = dynamic_cast<CPageSetupWindow*>(&shown);
      // Mapped and painted before the screenshot.
      if (!dialog || !dialog->IsShownOnScreen() || ticks++ < 15) return false;
      shownWidth = dynamic_cast<wxTextCtrl*>(dialog->Control(CPageSetupDlg::kPageWidth))->GetValue().utf8_string();
      auto* units = dynamic_cast<wxChoice*>(dialog->Control(CPageSetupDlg::kUnits));
      units->SetSelection(2);
      wxCommandEvent change(wxEVT_CHOICE, CPageSetupDlg::kUnits);
      change.SetEventObject(units);
      units->GetEventHandler()->ProcessEvent(change);
      testing::WindowImage(*dialog, "page_setup.png");
      Press(*dialog, wxID_OK);
      return true;
    }});
    EXPECT_TRUE(app.RouteCommand(ID_LABEL_PAGE_SETUP));
    EXPECT_TRUE(script.Finished());
    storedWidth = view->State().stock.PaperWidth;
    unit = view->State().measureUnit;
    gridStep = view->State().gridStep;
    expectedStep = CGridOptions::GetGridStep(view->State().gridSizeChoice, 2);
    // The new unit is a change the label keeps: exit without the question about saving it.
    view->GetDocument()->SetModifiedFlag(false);
  });
  EXPECT_EQ(shownWidth, "215.900");
  EXPECT_NEAR(storedWidth, 8.5, 1e-4);
  EXPECT_EQ(unit, 2);
  EXPECT_EQ(gridStep, expectedStep);
}

}  // namespace
}  // namespace zt
