// The Manage User Database window on a real user database, and each page of the thermal printer label wizard
// over a label-printer queue of a private CUPS server. Leaves "manage_user_database.png" and
// "thermal_wizard_page1.png" .. "thermal_wizard_page3.png" in the working folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "stock/manage_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_test_files.h"
#include "stock/thermal_wizard.h"
#include "testsupport/private_cups.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/mnemonics_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/stock/manage_window.h"
#include "ui/stock/thermal_wizard_window.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::Press;

// Gives every test here its own wx runtime, closed again before the next test opens one. When
// opening fails, the fatal assertion in SetUp keeps the test body from running.
class UserStockWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  }
  void TearDown() override { runtime.reset(); }
  std::unique_ptr<CWxRuntime> runtime;
};

// Stores one landscape and one default stock, then reads the window from inside its modal loop.
// The results are kept in locals and checked after DoModal has returned.
TEST_F(UserStockWindowsTest, ManageShowsTheUserStocksWithDescriptionAndPreview) {
  testing::StockFiles files;
  CLabelStockTemplate wide;
  wide.PaperOrientation = 'L';
  StoreStockOptions options;
  options.database = CStockDatabase::kUser;
  // The stored comment is then the text given here. Both stocks get the same one, so the first
  // row's comment is known whichever stock is listed first.
  options.commentsFromTemplate = false;
  options.comments = "three across";
  ASSERT_EQ(StoreTemplateAsStock("Shelf Labels", wide, options), StoreStockResult::stored);
  ASSERT_EQ(StoreTemplateAsStock("Address", CLabelStockTemplate(), options), StoreStockResult::stored);

  std::vector<std::string> names;
  std::string orientation, comment;
  int ticks = 0;
  ModalScript script({[&](wxDialog& shown) {
    auto* dialog = dynamic_cast<CManageWindow*>(&shown);
    // Counting starts once the window is on the screen: fifteen polls return false and the
    // sixteenth goes on, which leaves time for mapping and painting.
    if (!dialog || !dialog->IsShownOnScreen() || ticks++ < 15) return false;
    for (int i = 0; i < dialog->List()->GetItemCount(); ++i)
      names.push_back(dialog->List()->GetItemText(i).utf8_string());
    comment = dialog->List()->GetItemText(0, 1).utf8_string();
    // Selecting the second row must update the orientation label at once, because the label is
    // read in the next statement.
    dialog->List()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    orientation = dialog->Control(CManageDlg::kPageOrientation)->GetLabel().utf8_string();
    testing::WindowImage(*dialog, "manage_user_database.png");
    Press(*dialog, CManageDlg::kClose);
    return true;
  }});
  CManageDlg manager;
  EXPECT_EQ(manager.DoModal(), IDOK);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(comment, "three across");
  // The expected text follows the name found in the second row, so no list order is assumed. With
  // "Address" first and "Shelf Labels" second, it is LANDSCAPE.
  EXPECT_EQ(orientation,
            names.at(1) == "Shelf Labels" ? "Page Orientation : LANDSCAPE" : "Page Orientation : PORTRAIT");
  // Showing the user database must not leave it active: the catalogue has to be the active one
  // after the dialog closes.
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
}

TEST_F(UserStockWindowsTest, ManageClosesOnEscape) {
  testing::StockFiles files;
  bool pressed = false;
  ModalScript script({[&](wxDialog& shown) {
    auto* dialog = dynamic_cast<CManageWindow*>(&shown);
    if (!dialog || !dialog->IsShownOnScreen()) return false;
    // A dialog sees Escape first as a char hook event. It is queued, so it is handled after this
    // step has returned, and the queue takes ownership of it.
    auto* escape = new wxKeyEvent(wxEVT_CHAR_HOOK);
    escape->m_keyCode = WXK_ESCAPE;
    dialog->GetEventHandler()->QueueEvent(escape);
    pressed = true;
    return true;
  }});
  // A dialog left open after Escape ends the wait instead of hanging the test.
  wxTimer fallback;
  // The timer fires inside the dialog's own modal loop, so it can end a dialog that DoModal is
  // still waiting for. The result is then wxID_ABORT.
  fallback.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_ABORT);
  });
  fallback.StartOnce(10000);
  CManageDlg manager;
  EXPECT_EQ(manager.DoModal(), IDOK);
  EXPECT_TRUE(pressed);
  // A one-shot timer that is still running has not fired, so it was Escape and not the fallback
  // that closed the dialog.
  EXPECT_TRUE(fallback.IsRunning()) << "Escape left the dialog open";
}

// The print server of the test with a roll label printer, Dymo_Roll, beside its own queues.
::testing::AssertionResult StartWithLabelPrinter(testing::PrivateCups& cups) {
  if (!cups.Start()) return ::testing::AssertionFailure() << cups.Error();
  if (std::system(("lpadmin -h " + cups.Server() +
                   " -p Dymo_Roll -E -v socket://127.0.0.1:9 -m drv:///sample.drv/dymo.ppd >/dev/null 2>&1")
                      .c_str()) != 0)
    return ::testing::AssertionFailure() << "the queue Dymo_Roll could not be added";
  return ::testing::AssertionSuccess();
}

// The program's printer as the wizard asks it: Dymo_Roll, with no settings of its own.
WizardApplicationPrinter LabelPrinterApplication() {
  WizardApplicationPrinter application;
  application.defaultPrinterName = [] { return std::string("Dymo_Roll"); };
  application.defaultDevMode = [] { return PrinterSettings(); };
  return application;
}

// Walks through all three pages with Next and Finish, taking a value and a picture from each, and
// then checks the result handed back.
TEST_F(UserStockWindowsTest, TheWizardShowsEachPageAndFinishes) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(StartWithLabelPrinter(cups));
  testing::StockFiles files;
  std::vector<std::string> selected;
  WizardApplicationPrinter application = LabelPrinterApplication();
  // Records the printer by name, so that the check below shows both which one was selected and
  // that it happened once.
  application.selectPrinter = [&](int32_t index, CPrinterList* list) {
    selected.push_back(list->GetPrinterName(index));
  };

  unsigned papers = 0;
  std::string proposed, pageWidth;
  int ticks = 0;
  // Runs one page's step: it waits until that page has been current for 40 polls, then checks it,
  // takes its picture and moves on. The counter is shared by the three steps and set back to 0, so
  // the next page gets its full wait too.
  auto onPage = [&](wxDialog& shown, int index, const char* file, auto&& check) {
    auto* wizard = dynamic_cast<CThermalWizardWindow*>(&shown);
    if (!wizard || !wizard->IsShownOnScreen() || wizard->GetCurrentPage() != wizard->Page(index) || ticks++ < 40)
      return false;
    ticks = 0;
    check(*wizard);
    testing::WindowImage(*wizard, file);
    // The wizard tells Next from Back by the button that sent the press.
    wxWindow* next = wizard->FindWindow(wxID_FORWARD);
    auto* press = new wxCommandEvent(wxEVT_BUTTON, wxID_FORWARD);
    press->SetEventObject(next);
    // Queued, so the step returns before the page changes. On the last page the same button is
    // Finish, so the third press ends the wizard.
    next->GetEventHandler()->QueueEvent(press);
    return true;
  };
  ModalScript script({
      [&](wxDialog& shown) {
        return onPage(shown, 0, "thermal_wizard_page1.png", [&](CThermalWizardWindow& w) {
          papers = static_cast<wxChoice*>(w.Control(CThermalWizardWindow::kPaperCombo))->GetCount();
        });
      },
      [&](wxDialog& shown) {
        return onPage(shown, 1, "thermal_wizard_page2.png", [&](CThermalWizardWindow& w) {
          pageWidth = w.Control(CThermalWizardWindow::kPageWidth)->GetLabel().utf8_string();
          // GTK draws a widget no lower than its own minimum; where the page planned less, rows overlap.
          for (int id : {CThermalWizardWindow::kLabelWidth, CThermalWizardWindow::kLabelHeight,
                         CThermalWizardWindow::kColumns, CThermalWizardWindow::kTopMargin}) {
            wxWindow* control = w.Control(id);
            EXPECT_LE(gtk_widget_get_allocated_height(GTK_WIDGET(control->GetHandle())), control->GetSize().y) << id;
          }
        });
      },
      [&](wxDialog& shown) {
        return onPage(shown, 2, "thermal_wizard_page3.png", [&](CThermalWizardWindow& w) {
          proposed = static_cast<wxTextCtrl*>(w.Control(CThermalWizardWindow::kTemplateName))->GetValue().utf8_string();
        });
      },
  });
  ThermalWizardResult result;
  EXPECT_TRUE(RunThermalPrinterWizard(0, application, &result));
  EXPECT_TRUE(script.Finished());
  EXPECT_GT(papers, 0u);
  EXPECT_NE(pageWidth.find("Inches"), std::string::npos) << pageWidth;
  // rfind from position 0 can match at the start alone, so this tests for a prefix; a name with
  // the text further on gives npos.
  EXPECT_EQ(proposed.rfind("Dymo_Roll - Label (", 0), 0u) << proposed;
  EXPECT_EQ(selected, std::vector<std::string>{"Dymo_Roll"});
  EXPECT_EQ(result.printerName, "Dymo_Roll");
  // The script leaves the save box as the page logic set it, so this also checks that saving is
  // off by default.
  EXPECT_EQ(result.saveTemplate, 0);
  EXPECT_EQ(result.stock.thermalPrinterTemplate, 1);
}

// Each letter that Alt presses on the wizard's first page is one control's, so Alt+N is Next's alone: it moves on
// from the printer list that has the keys, as pressed on the keyboard.
TEST_F(UserStockWindowsTest, AltNMovesTheWizardOnFromAList) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(StartWithLabelPrinter(cups));
  testing::StockFiles files;
  WizardApplicationPrinter application = LabelPrinterApplication();
  application.selectPrinter = [](int32_t, CPrinterList*) {};
  // The starting text differs from the empty string expected below, so the check fails if the step
  // never looks at the labels.
  std::string shared = "not looked at";
  bool moved = false, nextLetter = false;
  ModalScript script({
      [&](wxDialog& shown) {
        auto* wizard = dynamic_cast<CThermalWizardWindow*>(&shown);
        // The keystroke below goes to whichever window is active, so being visible is not enough
        // here.
        if (!wizard || !testing::ShownAndActive(wizard) || wizard->GetCurrentPage() != wizard->Page(0)) return false;
        shared = testing::SharedMnemonics(*wizard);
        nextLetter = testing::Mnemonics(*wizard).count(GDK_KEY_n) == 1;
        wxWindow* printers = wizard->Control(CThermalWizardWindow::kPrinterCombo);
        printers->SetFocus();
        // GTK may move the focus later than the call that asks for it. Sending the key earlier
        // could deliver it to another control and prove nothing about the list.
        EXPECT_TRUE(testing::WaitFor("the printer list with the keys", [&] { return printers->HasFocus(); }));
        wxUIActionSimulator().Char('n', wxMOD_ALT);
        // The simulated key arrives through the event loop like a real one, so the page change has
        // to be waited for.
        moved = testing::WaitFor("the second page", [&] { return wizard->GetCurrentPage() == wizard->Page(1); });
        Press(shown, wxID_CANCEL);
        return true;
      },
  });
  testing::ModalWatchdog watchdog;
  // The step cancels the wizard after noting the move, so the call returns false and no result is
  // asked for.
  EXPECT_FALSE(RunThermalPrinterWizard(0, application, nullptr));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shared, "") << "letters that more than one label claims";
  EXPECT_TRUE(nextLetter) << "Next's letter N is not Next's alone";
  EXPECT_TRUE(moved) << "Alt+N in the printer list did not move to the next page";
}

}  // namespace
}  // namespace zt
