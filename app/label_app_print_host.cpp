/*
 * Hands the requests of print jobs on to the application and its current printer, or to the
 * globals for the state of the document pool.
 */
#include "app/label_app_print_host.h"

#include "app/app_globals.h"
#include "app/label_app.h"

namespace zt {

bool CLabelAppPrintHost::IsDocumentPoolReady() const {
  // Without globals the pool counts as ready.
  CAppGlobals* globals = CAppGlobals::PeekInstance();
  return !globals || globals->IsDocumentPoolReady();
}

void CLabelAppPrintHost::FillDocumentPool() { m_app.FillDocumentPool(); }

int32_t CLabelAppPrintHost::SelectJobPrinter(int32_t index, CPrinterList* list) {
  return m_app.SelectPrinter(index, list);
}

bool CLabelAppPrintHost::CurrentPrinterDefaults(PrinterSettings* settings) {
  return m_app.m_currentPrinter.GetPrinterDeviceDefaults(settings);
}

bool CLabelAppPrintHost::SetCurrentPrinter(const PrinterSettings& settings) {
  return m_app.m_currentPrinter.SetPrinterSettings(settings);
}

}  // namespace zt
