// Print Setup under a display over a private CUPS server: the print dialog in setup mode shows the printer with
// its paper and orientation only, and what the user picks there becomes the application's printer, which the
// next print job starts from. Leaves "print_setup.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/current_printer.h"
#include "platform/core/user_messages.h"
#include "print/print_job_host.h"
#include "print/print_setup.h"
#include "testsupport/private_cups.h"
#include "ui/framework/mnemonics_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/print/print_dialog_window.h"
#include "ui/framework/screenshot_testing.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::Press;

// The application's current printer behind the print jobs, as CLabelApp installs it.
struct ApplicationPrinter : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  // Print Setup stores its result here and the next print dialog starts from it, so the test can
  // check it directly.
  CCurrentPrinter current;
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override { return current.SelectPrinter(index, list); }
  bool CurrentPrinterDefaults(PrinterSettings* settings) override { return current.GetPrinterDeviceDefaults(settings); }
  bool SetCurrentPrinter(const PrinterSettings& settings) override { return current.SetPrinterSettings(settings); }
};

// SetSelection sends no event, so the one a user's pick would raise is built and processed here
// before returning.
void Choose(wxChoice* choice, int index) {
  choice->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetInt(index);
  choice->GetEventHandler()->ProcessEvent(event);
}

// Gives -1 when no entry has exactly this text.
int IndexOf(wxChoice* choice, const char* text) {
  for (unsigned i = 0; i < choice->GetCount(); ++i)
    if (choice->GetString(i).utf8_string() == text) return int(i);
  return -1;
}


// Runs setup twice against the same host: first picking raw9100 and pressing OK, then picking
// pdffile and cancelling, which must leave raw9100 in place.
TEST(PrintSetupWindowTest, SetupModeShowsThePrinterPaperAndOrientationAndOkMakesThemTheApplications) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "cupsd is not installed";
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxLogStderr logToStderr;
  wxLog::SetActiveTarget(&logToStderr);
  // Messages are recorded instead of shown, and the end of the test expects none.
  CRecordingMessages messages;
  ScopedUserMessages scopedMessages(messages);
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  // Created after the server has started, so a printer lookup it makes already finds that server.
  ApplicationPrinter app;
  ScopedPrintJobHost installed(app);
  ASSERT_EQ(app.current.GetDefaultPrinterName(), "pdffile");

  // The starting values are the opposite of what is expected below, so a script step that never
  // ran fails the checks instead of passing them.
  std::string title, paperText, initialPrinter, shared = "not looked at";
  bool quantityShown = true, copiesShown = true, printToFileShown = true;
  int ticks = 0;
  ModalScript script({
      [&](wxDialog& shown) {
        auto* w = dynamic_cast<CEnPrintWindow*>(&shown);
        // The count starts only once the window is on screen, as the earlier conditions return
        // first. The step then waits ten calls and acts on the eleventh.
        if (!w || !w->IsShownOnScreen() || ticks++ < 10) return false;
        title = w->GetTitle().utf8_string();
        shared = testing::SharedMnemonics(*w);
        initialPrinter = w->Printers()->GetStringSelection().utf8_string();
        quantityShown = w->Control(kIdcNumberOfLabels) != nullptr;
        copiesShown = w->FindWindow(CEnPrintWindow::kCopiesId) != nullptr;
        // A missing box and a hidden one both count as not shown.
        wxWindow* printToFile = w->FindWindow(CEnPrintWindow::kPrintToFileId);
        printToFileShown = printToFile && printToFile->IsShown();
        const int raw = IndexOf(w->Printers(), "raw9100");
        // Ends the step without a choice; the deviceName check below then fails.
        if (raw < 0) return true;
        Choose(w->Printers(), raw);
        // The next step counts its own ten calls from here.
        ticks = 0;
        return true;
      },
      [&](wxDialog& shown) {
        auto* w = dynamic_cast<CEnPrintWindow*>(&shown);
        // The printer's papers are listed once the choice was handled.
        if (!w || ticks++ < 10) return false;
        if (w->Paper()->GetCount() > 0) {
          // No event follows this selection or the orientation's, so setup has to read both from
          // the controls when OK is pressed.
          w->Paper()->SetSelection(int(w->Paper()->GetCount()) - 1);
          paperText = w->Paper()->GetStringSelection().utf8_string();
        }
        w->Orientation()->SetSelection(1);
        testing::WindowImage(*w, "print_setup.png");
        Press(*w, wxID_OK);
        return true;
      },
  });
  EXPECT_TRUE(RunPrintSetup(kAppPrintSetupFlags));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(title, "Print Setup");
  EXPECT_EQ(shared, "") << "letters that more than one label of Print Setup claims";
  EXPECT_EQ(initialPrinter, "pdffile");
  EXPECT_FALSE(quantityShown) << "the program's own controls are the print dialog's";
  EXPECT_FALSE(copiesShown);
  EXPECT_FALSE(printToFileShown);

  const PrinterSettings chosen = app.current.GetDefaultDevMode();
  EXPECT_EQ(chosen.deviceName, "raw9100");
  EXPECT_EQ(chosen.orientation, PrinterSettings::kLandscape);
  // Sizes are in tenths of a millimetre: 2100 by 2970 gives "(210.0 x 297.0 mm)", which the chosen
  // paper's text must contain. A printer without listed papers skips this check.
  if (!paperText.empty()) {
    const std::string size =
        wxString::Format("(%.1f x %.1f mm)", chosen.paperWidth / 10.0, chosen.paperLength / 10.0).utf8_string();
    EXPECT_NE(paperText.find(size), std::string::npos) << paperText << " against " << size;
  }
  // The next print job's dialog starts from it.
  CEnPrintDlg next;
  EXPECT_EQ(next.m_devMode.deviceName, "raw9100");
  EXPECT_EQ(next.m_devMode.orientation, PrinterSettings::kLandscape);

  // Cancel keeps it.
  ModalScript cancel({[&](wxDialog& shown) {
    auto* w = dynamic_cast<CEnPrintWindow*>(&shown);
    if (!w || !w->IsShownOnScreen()) return false;
    // The dialog opens with raw9100 by now, so pdffile is a real change that Cancel must drop.
    Choose(w->Printers(), IndexOf(w->Printers(), "pdffile"));
    Press(*w, wxID_CANCEL);
    return true;
  }});
  EXPECT_FALSE(RunPrintSetup(kAppPrintSetupFlags));
  EXPECT_TRUE(cancel.Finished());
  EXPECT_EQ(app.current.GetDefaultPrinterName(), "raw9100");
  EXPECT_TRUE(messages.shown.empty());
  // wx holds only a pointer to the log target on this stack, so it is taken out before the
  // function ends.
  wxLog::SetActiveTarget(nullptr);
}

}  // namespace
}  // namespace zt
