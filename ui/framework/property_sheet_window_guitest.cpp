// The wizard form of the sheet window: no tabs, Back off and Next on the first page, Finish in place of Next on
// the last, a refused Finish keeping it open, Cancel from the middle. Leaves "sheet_wizard_first.png" and
// "sheet_wizard_last.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/simplebook.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/property_sheet.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/property_sheet_window.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/work_area.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/design_canvas_testing.h"

namespace zt {
namespace {

class StepPage : public CPropertyPage {
 public:
  StepPage(std::string caption, std::vector<std::string>* log) : CPropertyPage(std::move(caption)), m_log(log) {}
  bool OnSetActive() override {
    m_log->push_back(Caption() + ":active");
    return true;
  }
  bool OnKillActive() override {
    m_log->push_back(Caption() + ":kill");
    return true;
  }
  bool OnWizardFinish() override {
    m_log->push_back(Caption() + ":finish");
    return true;
  }

 private:
  std::vector<std::string>* m_log;
};

class StepPageWindow : public CPropertyPageWindow {
 public:
  StepPageWindow(wxWindow* parent, StepPage& logic) : CPropertyPageWindow(parent, logic) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Page " + TabText(logic.Caption())), 0, wxALL, 20);
    sizer->AddSpacer(120);
    SetSizer(sizer);
  }
};

struct Checks : ISheetChecks {
  bool Passes(int32_t mode) override {
    ++asked;
    return mode == CBarcodePropertySheet::wizardSheet && pass;
  }
  bool pass = false;
  int asked = 0;
};

class SheetWizardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    logToStderr = std::make_unique<wxLogChain>(new wxLogStderr);
    logToStderr->PassMessages(false);
    wxInitAllImageHandlers();
    RegisterPageWindow<StepPage, StepPageWindow>();
    sheet.SetWizardMode(true);
    sheet.m_mode = CBarcodePropertySheet::wizardSheet;
    sheet.m_checks = &checks;
    sheet.AddPage(std::make_unique<StepPage>("&Source", &log));
    sheet.AddPage(std::make_unique<StepPage>("&Records", &log));
  }
  std::unique_ptr<CWxRuntime> runtime;
  std::unique_ptr<wxLogChain> logToStderr;
  std::vector<std::string> log;
  Checks checks;
  CBarcodePropertySheet sheet{"Database Properties"};
};

bool Shown(wxDialog& d, int id) { return d.FindWindow(id) && d.FindWindow(id)->IsShown(); }
bool Enabled(wxDialog& d, int id) { return d.FindWindow(id) && d.FindWindow(id)->IsEnabled(); }

TEST_F(SheetWizardWindowTest, BackNextAndFinishWalkThePagesAndFinishChecks) {
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  bool firstSeen = false, refusedSeen = false;
  testing::ModalScript script({
      [&](wxDialog& d) {
        if (d.GetTitle() != "Database Properties") return false;
        EXPECT_TRUE(testing::ShownAndActive(&d));
        auto* sheetDialog = dynamic_cast<wxPropertySheetDialog*>(&d);
        EXPECT_TRUE(sheetDialog && dynamic_cast<wxSimplebook*>(sheetDialog->GetBookCtrl())) << "no tabs";
        EXPECT_FALSE(Enabled(d, kSheetWizardBack));
        EXPECT_TRUE(Shown(d, kSheetWizardNext) && Enabled(d, kSheetWizardNext));
        EXPECT_FALSE(Shown(d, kSheetWizardFinish));
        EXPECT_FALSE(d.FindWindow(wxID_OK)) << "a wizard has no OK";
        EXPECT_FALSE(d.FindWindow(wxID_APPLY));
        testing::ScreenImage("sheet_wizard_first.png");
        firstSeen = true;
        testing::Press(d, kSheetWizardNext);
        return true;
      },
      [&](wxDialog& d) {
        // The press that moved the page set the buttons before it returned.
        if (sheet.Pages().ActiveIndex() != 1) return false;
        auto* sheetDialog = dynamic_cast<wxPropertySheetDialog*>(&d);
        EXPECT_EQ(sheetDialog->GetBookCtrl()->GetSelection(), 1);
        EXPECT_TRUE(Enabled(d, kSheetWizardBack));
        EXPECT_FALSE(Shown(d, kSheetWizardNext));
        EXPECT_TRUE(Shown(d, kSheetWizardFinish) && Enabled(d, kSheetWizardFinish));
        testing::ScreenImage("sheet_wizard_last.png");
        testing::Press(d, kSheetWizardFinish);
        return true;
      },
      [&](wxDialog& d) {
        // The refusal and whatever it did to the dialog came in the one press handler that asked the checks.
        if (checks.asked < 1) return false;
        EXPECT_TRUE(d.IsModal()) << "a refused Finish keeps the wizard open";
        refusedSeen = true;
        checks.pass = true;
        testing::Press(d, kSheetWizardFinish);
        return true;
      },
  });
  EXPECT_TRUE(RunPropertySheet(sheet));
  EXPECT_TRUE(firstSeen && refusedSeen && script.Finished());
  EXPECT_EQ(sheet.ModalResult(), kSheetWizardFinish);
  EXPECT_EQ(log, (std::vector<std::string>{"&Source:active", "&Source:kill", "&Records:active", "&Records:finish"}));
}

TEST_F(SheetWizardWindowTest, CancelFromTheMiddleEndsWithCancel) {
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  sheet.AddPage(std::make_unique<StepPage>("&Third", &log));
  testing::ModalScript script({
      [&](wxDialog& d) {
        if (d.GetTitle() != "Database Properties") return false;
        testing::Press(d, kSheetWizardNext);
        return true;
      },
      [&](wxDialog& d) {
        if (sheet.Pages().ActiveIndex() != 1) return false;
        EXPECT_TRUE(Shown(d, kSheetWizardNext) && Enabled(d, kSheetWizardBack));
        EXPECT_FALSE(Shown(d, kSheetWizardFinish));
        testing::Press(d, wxID_CANCEL);
        return true;
      },
  });
  EXPECT_FALSE(RunPropertySheet(sheet));
  EXPECT_EQ(sheet.ModalResult(), kSheetCancel);
  EXPECT_EQ(checks.asked, 0);
}

// By keys: Alt+N, then Alt+B back to the first page, where Back is greyed: the keys are not left on it, so Escape
// still cancels the wizard.
TEST_F(SheetWizardWindowTest, AfterBackByItsKeyTheKeysStillWork) {
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxUIActionSimulator sim;
  bool focusChecked = false;
  testing::ModalScript script({
      [&](wxDialog& d) {
        if (d.GetTitle() != "Database Properties") return false;
        EXPECT_TRUE(testing::ShownAndActive(&d));
        sim.Char('n', wxMOD_ALT);
        return true;
      },
      [&](wxDialog& d) {
        if (sheet.Pages().ActiveIndex() != 1) return false;
        EXPECT_TRUE(Enabled(d, kSheetWizardBack));
        sim.Char('b', wxMOD_ALT);
        return true;
      },
      [&](wxDialog& d) {
        if (sheet.Pages().ActiveIndex() != 0) return false;
        EXPECT_FALSE(Enabled(d, kSheetWizardBack));
        // The focus leaves the greyed button once the toolkit has done with the press; Escape below shows it stays.
        wxWindow* focus = nullptr;
        EXPECT_TRUE(testing::WaitFor("the keys on a window that takes them", [&] {
          focus = wxWindow::FindFocus();
          return focus && focus->IsEnabled() && focus->IsShown();
        })) << "the keys sit on " << (focus ? focus->GetLabel().utf8_string() : std::string("nothing"));
        focusChecked = true;
        sim.Char(WXK_ESCAPE);
        return true;
      },
  });
  EXPECT_FALSE(RunPropertySheet(sheet));
  EXPECT_TRUE(focusChecked && script.Finished());
  EXPECT_EQ(sheet.ModalResult(), kSheetCancel);
}

// A sheet that something makes taller than the screen's work area once it shows (a child panel grown to what
// its controls take) is kept whole on it: its frame within the area, OK and Cancel on the screen.
TEST_F(SheetWizardWindowTest, ASheetGrownPastTheWorkAreaStaysWholeOnIt) {
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  sheet.SetWizardMode(false);
  sheet.m_mode = CBarcodePropertySheet::plainSheet;
  sheet.m_checks = nullptr;
  bool checked = false;
  testing::ModalScript script({
      [&](wxDialog& d) {
        if (d.GetTitle() != "Database Properties" || !testing::ShownAndActive(&d)) return false;
        const wxRect area = WorkAreaOf(d);
        d.SetSize(wxSize(d.GetSize().x, area.height + 300));
        auto inside = [&](wxWindow* window) {
          const wxRect r = window->GetScreenRect();
          return r.width > 0 && area.Contains(r.GetTopLeft()) && area.Contains(r.GetBottomRight());
        };
        EXPECT_TRUE(testing::WaitFor("the sheet within the work area", [&] {
          return area.Contains(d.GetRect()) && inside(d.FindWindow(wxID_OK)) && inside(d.FindWindow(wxID_CANCEL));
        })) << "the sheet lies at " << d.GetRect().y << ", " << d.GetRect().height << " tall; the work area is "
            << area.height << " tall";
        checked = true;
        testing::Press(d, wxID_CANCEL);
        return true;
      },
  });
  testing::ModalWatchdog watchdog;
  EXPECT_FALSE(RunPropertySheet(sheet));
  EXPECT_TRUE(checked && script.Finished());
}

}  // namespace
}  // namespace zt
