/*
 * Tests RunPrintSetup from the dialog to the application's printer. PrinterHost keeps the current
 * printer and counts the changes it accepts, while a dialog runner plays the user by changing
 * m_devMode and answering OK or Cancel. The tests then compare the host's printer before and
 * after, and check that a print dialog made later starts from it.
 */
#include "print/print_setup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "print/print_job_host.h"

namespace zt {
namespace {

// The application's printer as Print Setup meets it.
class PrinterHost : public PrintJobHost {
 public:
  int32_t SelectJobPrinter(int32_t, CPrinterList*) override { return 0; }
  // With no current printer the settings passed in are left untouched and the result is false.
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    if (!current.HasPrinter()) return false;
    *settings = current;
    return true;
  }
  // Settings without a printer are refused before anything is stored, so `changes` counts accepted
  // printers only.
  bool SetCurrentPrinter(const PrinterSettings& settings) override {
    if (!settings.HasPrinter()) return false;
    current = settings;
    ++changes;
    return true;
  }
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  PrinterSettings current;
  int changes = 0;
};

PrinterSettings Printer(const char* name, int32_t orientation, int32_t paper) {
  PrinterSettings settings;
  settings.deviceName = name;
  settings.orientation = orientation;
  settings.paperSize = paper;
  return settings;
}

TEST(PrintSetup, TheDialogOpensInSetupModeOnTheCurrentPrinterAndOkMakesItsChoiceCurrent) {
  struct Case {
    const char* name;
    uint32_t flags;
    bool ok;
    std::optional<PrinterSettings> chosen;  // what the user picked in the dialog
    const char* currentAfter;
    int32_t orientationAfter;
  };
  // Each case starts from "pdffile" in portrait. The last two must leave it so: one because the
  // user cancels, the other because the host refuses a choice without a printer.
  const Case cases[] = {
      {"application, another printer in landscape", kAppPrintSetupFlags, true,
       Printer("raw9100", PrinterSettings::kLandscape, 9), "raw9100", PrinterSettings::kLandscape},
      {"view, the same printer in landscape", kViewPrintSetupFlags, true,
       Printer("pdffile", PrinterSettings::kLandscape, 1), "pdffile", PrinterSettings::kLandscape},
      {"cancelled", kViewPrintSetupFlags, false, Printer("raw9100", PrinterSettings::kLandscape, 9), "pdffile",
       PrinterSettings::kPortrait},
      {"OK with no printer at all", kAppPrintSetupFlags, true, PrinterSettings(), "pdffile",
       PrinterSettings::kPortrait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterHost host;
    host.current = Printer("pdffile", PrinterSettings::kPortrait, 1);
    ScopedPrintJobHost installed(host);
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    std::vector<std::string> seen;
    CScopedDialogRunner<CEnPrintDlg> dialog([&](CEnPrintDlg& dlg) {
      EXPECT_TRUE(dlg.m_printSetupOnly);
      // Masked, so the dialog may carry flags of its own, such as PD_PRINTSETUP, besides those
      // asked for.
      EXPECT_EQ(dlg.m_flags & c.flags, c.flags);
      EXPECT_NE(dlg.m_flags & PD_PRINTSETUP, 0u);
      // Taken before the choice is applied, so it records the printer the dialog opened on. The
      // single entry expected below also shows that the dialog ran just once.
      seen.push_back(dlg.m_devMode.deviceName);
      EXPECT_TRUE(dlg.OnInitDialog());
      if (c.chosen) dlg.m_devMode = *c.chosen;
      // No range is chosen in setup mode, and OK asks nothing about one.
      return c.ok && dlg.OnOK();
    });
    // OK alone is not enough: the host must also accept the printer, so the case with an empty
    // choice gives false.
    EXPECT_EQ(RunPrintSetup(c.flags), c.ok && c.chosen->HasPrinter());
    EXPECT_EQ(seen, std::vector<std::string>{"pdffile"});
    EXPECT_EQ(host.current.deviceName, c.currentAfter);
    EXPECT_EQ(host.current.orientation, c.orientationAfter);
    EXPECT_TRUE(messages.shown.empty());
    // A later job's print dialog starts from the printer Print Setup chose.
    CEnPrintDlg later;
    EXPECT_EQ(later.m_devMode.deviceName, c.currentAfter);
    EXPECT_FALSE(later.m_printSetupOnly);
    EXPECT_EQ(later.m_flags & PD_PRINTSETUP, 0u);
  }
}

// Two ways to fail: first a host but no runner to show the dialog, then a runner that answers OK
// but no host to take the printer.
TEST(PrintSetup, WithoutAWindowOrAnApplicationNothingChanges) {
  PrinterHost host;
  host.current = Printer("pdffile", PrinterSettings::kPortrait, 1);
  {
    ScopedPrintJobHost installed(host);
    EXPECT_FALSE(RunPrintSetup(kAppPrintSetupFlags));
  }
  EXPECT_EQ(host.changes, 0);
  CScopedDialogRunner<CEnPrintDlg> dialog([](CEnPrintDlg& dlg) {
    dlg.m_devMode = Printer("raw9100", PrinterSettings::kPortrait, 1);
    return true;
  });
  PrintJobHost* previous = SetPrintJobHost(nullptr);
  EXPECT_FALSE(RunPrintSetup(kAppPrintSetupFlags));
  // Puts the earlier host back, so the null one does not carry over into other tests.
  SetPrintJobHost(previous);
  EXPECT_EQ(host.changes, 0);
}

}  // namespace
}  // namespace zt
