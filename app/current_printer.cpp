/*
 * Holds one PrinterSettings as the current choice and fills it on demand: the name and settings
 * getters both go through GetPrinterDeviceDefaults, so even a read can store the server's default
 * in m_settings.
 */
#include "app/current_printer.h"

namespace zt {

int CCurrentPrinter::SelectPrinter(int32_t index, CPrinterList* list) {
  if (!list) return 0;
  return list->GetPrinterDevice(&m_settings, index) ? 1 : 0;
}

bool CCurrentPrinter::GetPrinterDeviceDefaults(PrinterSettings* settings) {
  if (!m_settings.HasPrinter()) {
    const std::string name = DefaultPrinterName();
    // An empty name returns before m_settings is touched, so the next call asks the server again.
    if (name.empty() || !GetCurrentPrinterSettings(name, &m_settings)) return false;
  }
  if (settings) *settings = m_settings;
  return true;
}

std::string CCurrentPrinter::GetDefaultPrinterName() {
  PrinterSettings settings;
  if (!GetPrinterDeviceDefaults(&settings)) return "Failed";
  return settings.deviceName;
}

PrinterSettings CCurrentPrinter::GetDefaultDevMode() {
  PrinterSettings settings;
  GetPrinterDeviceDefaults(&settings);
  return settings;
}

bool CCurrentPrinter::SetPrinterSettings(const PrinterSettings& settings) {
  if (!settings.HasPrinter()) return false;
  m_settings = settings;
  return true;
}

}  // namespace zt
