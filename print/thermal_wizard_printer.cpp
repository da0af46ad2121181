/*
 * Builds callbacks that look up the current print job host on each call, so a host set or cleared
 * later still counts.
 */
#include "print/thermal_wizard_printer.h"

#include "print/print_job_host.h"

namespace zt {

WizardApplicationPrinter ApplicationPrinterForWizard() {
  WizardApplicationPrinter printer;
  printer.defaultDevMode = [] {
    PrinterSettings settings;
    // Whatever a failing host wrote into settings is discarded here.
    if (PrintJobHost* host = CurrentPrintJobHost(); !host || !host->CurrentPrinterDefaults(&settings))
      settings = PrinterSettings();
    return settings;
  };
  // Captures a copy of the callback, not a reference to the local printer, which is gone after the
  // return.
  printer.defaultPrinterName = [devMode = printer.defaultDevMode] {
    const PrinterSettings settings = devMode();
    return settings.HasPrinter() ? settings.deviceName : std::string("Failed");
  };
  printer.selectPrinter = [](int32_t index, CPrinterList* list) {
    if (PrintJobHost* host = CurrentPrintJobHost()) host->SelectJobPrinter(index, list);
  };
  return printer;
}

}  // namespace zt
