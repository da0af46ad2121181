// The wizard reaches the application's printer through the print job host.
#include "print/thermal_wizard_printer.h"

#include <gtest/gtest.h>

#include "print/print_job_host.h"

namespace zt {
namespace {

struct FakeHost : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  int32_t SelectJobPrinter(int32_t index, CPrinterList*) override {
    selected.push_back(index);
    // The wizard's callback drops this result, so the tests look only at the recorded index.
    return 1;
  }
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    // An empty name plays a host without a current printer: it fails and leaves settings
    // untouched.
    if (current.empty()) return false;
    settings->deviceName = current;
    settings->paperWidth = 1016;
    return true;
  }
  std::string current;
  std::vector<int32_t> selected;
};

TEST(ThermalWizardPrinterTest, NameSettingsAndSelectionGoThroughTheHost) {
  FakeHost host;
  ScopedPrintJobHost scoped(host);
  const WizardApplicationPrinter printer = ApplicationPrinterForWizard();
  // The host is there but current is still empty, so its refusal leads to default settings and
  // "Failed".
  EXPECT_EQ(printer.defaultPrinterName(), "Failed");
  EXPECT_FALSE(printer.defaultDevMode().HasPrinter());
  // Set after the printer was built: the same callbacks must ask the host again to see it.
  host.current = "Labels";
  EXPECT_EQ(printer.defaultPrinterName(), "Labels");
  EXPECT_EQ(printer.defaultDevMode().paperWidth, 1016);
  printer.selectPrinter(3, nullptr);
  EXPECT_EQ(host.selected, std::vector<int32_t>{3});
}

TEST(ThermalWizardPrinterTest, WithoutAHostThereIsNoCurrentPrinter) {
  // Keeps the host that was set before, so that it can be put back at the end for later tests.
  PrintJobHost* previous = SetPrintJobHost(nullptr);
  const WizardApplicationPrinter printer = ApplicationPrinterForWizard();
  EXPECT_EQ(printer.defaultPrinterName(), "Failed");
  // Nothing to compare: with no host the callback must simply return.
  printer.selectPrinter(0, nullptr);
  SetPrintJobHost(previous);
}

}  // namespace
}  // namespace zt
