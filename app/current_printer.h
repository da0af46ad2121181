// The application's current printer: the settings a job starts from, in place of the framework's device-mode
// and device-names pair. Until a printer is chosen, the first question makes the print server's default
// destination current.
#pragma once

#include <cstdint>
#include <string>

#include "platform/printing/printer_list.h"
#include "platform/printing/printer_settings.h"

namespace zt {

class CCurrentPrinter {
 public:
  // Makes printer index of the list current; non-zero on success, the current printer unchanged otherwise.
  int SelectPrinter(int32_t index, CPrinterList* list);
  // The current printer's settings, making the server's default destination current when none is yet; false
  // when there is no printer to be had.
  bool GetPrinterDeviceDefaults(PrinterSettings* settings);
  // The current printer's name, or "Failed" when there is none.
  std::string GetDefaultPrinterName();
  // A copy of the current printer's settings (empty when there is none); callers ask after finding a printer.
  PrinterSettings GetDefaultDevMode();
  // Print Setup's choice: the printer and its settings become current. Settings that name no printer change
  // nothing (false).
  bool SetPrinterSettings(const PrinterSettings& settings);

  const PrinterSettings& Settings() const { return m_settings; }

 private:
  PrinterSettings m_settings;
};

}  // namespace zt
