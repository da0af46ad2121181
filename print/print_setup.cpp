#include "print/print_setup.h"

#include "platform/framework/dialog_runner.h"
#include "print/print_job_host.h"

namespace zt {

bool RunPrintSetup(uint32_t flags) {
  CEnPrintDlg dlg(true, flags);
  if (!RunDialog(dlg)) return false;
  // Setup makes no printer context; one left by the window is not wanted.
  dlg.m_printerDC.reset();
  PrintJobHost* host = CurrentPrintJobHost();
  return host && host->SetCurrentPrinter(dlg.m_devMode);
}

}  // namespace zt
