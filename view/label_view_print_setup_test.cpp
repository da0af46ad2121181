/*
 * Runs the printer commands through the view with scripted dialogs and a recording job host in
 * place of the application. Each test sends a command by its id, lets the dialog runner answer for
 * the user, and then checks which printer reached the host. The host must be installed before the
 * command is sent, since the handlers look up the current one when they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/dialog_runner.h"
#include "platform/printing/printer_list.h"
#include "print/en_print_dlg.h"
#include "print/print_job_host.h"
#include "print/print_setup.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/set_rtf_dialog.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Notes each chosen index and whether a printer list came with it. It refuses new printer
// settings, so a test that needs them adopted overrides SetCurrentPrinter.
class RecordingHost : public PrintJobHost {
 public:
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override {
    chosen.push_back(index);
    withList.push_back(list != nullptr);
    return 1;
  }
  bool CurrentPrinterDefaults(PrinterSettings*) override { return false; }
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  std::vector<int32_t> chosen;
  std::vector<bool> withList;
};

TEST(PrintSetupCommands, ThePrinterChosenByIndexBecomesTheApplicationsPrinterOnlyOnOk) {
  for (bool ok : {true, false}) {
    DesignViewFixture f;
    RecordingHost host;
    ScopedPrintJobHost scopedHost(host);
    // The return value stands for the user's answer. The index is set on Cancel too, which proves
    // that the handler ignores it then.
    CScopedDialogRunner<CTempDialog> dialog([&](CTempDialog& dlg) {
      dlg.m_nIndex = 2;
      return ok;
    });
    EXPECT_TRUE(f.view.OnCmdMsg(ID_SELECT_PRINTER_BY_INDEX, nullptr));
    if (ok) {
      EXPECT_EQ(host.chosen, std::vector<int32_t>{2});
      EXPECT_EQ(host.withList, std::vector<bool>{true});
    } else {
      EXPECT_TRUE(host.chosen.empty());
    }
  }
}

TEST(PrintSetupCommands, TheCommandsWithoutMenuEntriesAreTheViewsAndChangeNothingWithoutAnApplication) {
  DesignViewFixture f;
  RecordingHost host;
  ScopedPrintJobHost scopedHost(host);
  for (uint32_t id : {ID_PRINT_SETUP_DIALOG, ID_PRINTER_SETUP, ID_PRINTER_NO_OPERATION}) {
    // True means that the view has a handler for the command, even for the one whose handler is
    // empty.
    EXPECT_TRUE(f.view.OnCmdMsg(id, nullptr)) << id;
  }
  EXPECT_TRUE(host.chosen.empty());
}

TEST(PrintSetupCommands, BothPrintSetupCommandsMakeTheSetupDialogsPrinterTheApplications) {
  for (uint32_t id : {ID_PRINT_SETUP_DIALOG, ID_PRINTER_SETUP}) {
    SCOPED_TRACE(id);
    DesignViewFixture f;
    struct : RecordingHost {
      bool SetCurrentPrinter(const PrinterSettings& settings) override {
        adopted.push_back(settings.deviceName);
        return true;
      }
      std::vector<std::string> adopted;
    } host;
    ScopedPrintJobHost scopedHost(host);
    uint32_t flags = 0;
    CScopedDialogRunner<CEnPrintDlg> dialog([&](CEnPrintDlg& dlg) {
      flags = dlg.m_flags;
      dlg.m_devMode.deviceName = "raw9100";
      // Answers OK only in setup mode, so a dialog opened for ordinary printing would leave the
      // adopted list empty and fail the test.
      return dlg.m_printSetupOnly;
    });
    EXPECT_TRUE(f.view.OnCmdMsg(id, nullptr));
    EXPECT_EQ(host.adopted, std::vector<std::string>{"raw9100"});
    // Setup mode with print to file hidden and disabled, no selection and no page numbers.
    EXPECT_EQ(flags & kViewPrintSetupFlags, kViewPrintSetupFlags);
    EXPECT_NE(flags & PD_PRINTSETUP, 0u);
  }
}

}  // namespace
}  // namespace zt
