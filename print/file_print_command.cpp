/*
 * Takes a view from its print dialog to printed pages: the dialog supplies the printer, page
 * range, orientation and optional output file, and PrintLabelPages does the printing. A status
 * window from the installed factory, when there is one, is told as pages start and can cancel the
 * job through the view's job state.
 */
#include "print/file_print_command.h"

#include "platform/printing/print_info.h"
#include "print/en_print_dlg.h"
#include "print/print_job.h"
#include "print/print_job_view.h"

namespace zt {
namespace {

PrintStatusFactory& Factory() {
  static PrintStatusFactory factory;
  return factory;
}

}  // namespace

PrintStatusFactory SetPrintStatusFactory(PrintStatusFactory factory) {
  PrintStatusFactory previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

FilePrintResult RunFilePrint(PrintJobView& view) {
  CPrintInfo info;
  view.Job().cancelled = 0;
  const int32_t prepared = view.OnPreparePrinting(info);
  CEnPrintDlg* dlg = view.PrintDialog();
  // A dialog that ends without printing counts as failed only when the job left an error text.
  if (!prepared || !dlg || dlg->m_closeOnly)
    return view.LastJobError().empty() ? FilePrintResult::nothing : FilePrintResult::failed;
  if (!dlg->m_printerDC) return FilePrintResult::failed;
  const std::string output = (dlg->m_flags & PD_PRINTTOFILE) ? dlg->m_outputFile : std::string();
  info.fromPage = dlg->m_fromPage;
  info.toPage = dlg->m_toPage;
  info.orientation = dlg->m_devMode.HasPrinter() ? dlg->m_devMode.orientation : 1;

  std::unique_ptr<IPrintStatus> status = Factory() ? Factory()() : nullptr;
  PrinterLabelJob hooks;
  bool cancelled = false;
  // Cancel is noted twice: the job's flag is reset once printing returns, so the local one picks
  // the result.
  hooks.pageStarting = [&](int32_t page) {
    if (status && !status->Page(page)) cancelled = true, view.Job().cancelled = 1;
  };
  if (status)
    status->Begin(view.DocumentTitle(), output.empty() ? dlg->m_devMode.deviceName : output, dlg->m_fromPage,
                  dlg->m_toPage);
  const int32_t pages = PrintLabelPages(view, *dlg->m_printerDC, info, view.DocumentTitle(), output, hooks);
  if (status) status->End();
  view.Job().cancelled = 0;
  if (cancelled) return FilePrintResult::cancelled;
  return pages > 0 ? FilePrintResult::printed : FilePrintResult::failed;
}

}  // namespace zt
