// Printer commands of the design view without menu entries: two ways into the application's print setup, a
// printer chosen by index, and one command that does nothing.
#include "platform/framework/dialog_runner.h"
#include "platform/printing/printer_list.h"
#include "print/print_job_host.h"
#include "print/print_setup.h"
#include "resources/command_ids.h"
#include "view/label_view.h"
#include "view/set_rtf_dialog.h"

namespace zt {

void CLabelView::OnPrintSetupDialog() { RunPrintSetup(kViewPrintSetupFlags); }

void CLabelView::OnSelectPrinterByIndex() {
  CTempDialog dlg;
  if (!RunDialog(dlg)) return;
  PrintJobHost* host = CurrentPrintJobHost();
  if (!host) return;
  CPrinterList list;
  host->SelectJobPrinter(dlg.m_nIndex, &list);
}

void CLabelView::RegisterPrintSetupCommands() {
  OnCommand(ID_PRINT_SETUP_DIALOG, [this] { OnPrintSetupDialog(); });
  OnCommand(ID_PRINTER_SETUP, [this] { OnPrintSetupDialog(); });
  OnCommand(ID_SELECT_PRINTER_BY_INDEX, [this] { OnSelectPrinterByIndex(); });
  OnCommand(ID_PRINTER_NO_OPERATION, [] {});
}

}  // namespace zt
