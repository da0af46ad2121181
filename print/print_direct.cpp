// Printing without questions: a command-line or drop-file job, prepared and printed by the view's own loop.
#include "platform/core/stop_signals.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_list.h"
#include "print/drop_file_output.h"
#include "print/en_print_dlg.h"
#include "print/print_job.h"
#include "print/print_job_view.h"

namespace zt {

std::string PrintJobView::DocumentTitle() const {
  const auto* view = dynamic_cast<const CView*>(this);
  if (view && view->GetDocument() && !view->GetDocument()->GetTitle().empty()) return view->GetDocument()->GetTitle();
  return "Label";
}

PrintJobOutcome PrintJobView::OnFilePrintDirect(const PrintJobOptions& request) {
  // The request is the job's for as long as it runs; then the view holds what it held before (a designer's
  // job asks its questions again).
  struct RequestScope {
    PrintJobState& job;
    PrintJobOptions previous;
    ~RequestScope() { job.request = std::move(previous); }
  } scope{m_job, m_job.request};
  m_job.request = request;
  m_jobError.clear();
  PrintJobOutcome outcome;
  auto fail = [&](PrintJobOutcome::End end) {
    outcome.end = end;
    outcome.why = m_jobError;
    m_printDialog.reset();
    return outcome;
  };
  const PrintJobOptions& job = m_job.request;
  std::string output;
  if (job.printMode != 0 && job.printToFile > 0) {
    output = job.outputFile;
    // A drop file comes from anyone who can write to the watched folder: its file stays in the output folder.
    if (job.printMode == 2 && !DropFileOutputPath(job.outputFile, &output, &m_jobError))
      return fail(PrintJobOutcome::End::refused);
  }
  CPrintInfo info;
  if (job.printTo) {
    PrinterSettings check;
    if (!GetCurrentPrinterSettings(job.printToPrinter, &check)) {
      m_jobError = "The printer \"" + job.printToPrinter + "\" is not known.";
      return fail(PrintJobOutcome::End::refused);
    }
  }
  info.direct = true;
  info.printToFile = !output.empty();
  // Told to stop: before a label was drawn the readers ended at once (or the designer's main loop ended the job's
  // open dialog); after, the document is dropped with what was drawn of it.
  const auto stopped = [&](const std::string& outputName) {
    const StoppedAt at = !m_job.stoppedWhileReading           ? StoppedAt::drawing
                         : DialogRegistry().StoppedADialog() ? StoppedAt::dialog
                                                              : StoppedAt::reading;
    const PrintJobOutcome said = StoppedJob(m_job.stoppedBy, at, m_job.labelsSent, !outputName.empty());
    m_jobError = said.why;
    outcome.stopSignal = said.stopSignal;
    return fail(said.end);
  };
  if (!OnPreparePrinting(info)) {
    if (const int signal = StopSignalReceived(); signal != 0) {
      m_job.stoppedBy = signal;
      m_job.stoppedWhileReading = true;
      return stopped(output);
    }
    if (m_jobError.empty()) m_jobError = "The job was cancelled while it was prepared.";
    return fail(PrintJobOutcome::End::failed);
  }
  CEnPrintDlg& dlg = *m_printDialog;
  const std::string outputName = (dlg.m_flags & PD_PRINTTOFILE) ? output : std::string();
  info.fromPage = dlg.m_fromPage;
  info.toPage = dlg.m_toPage;
  info.orientation = dlg.m_devMode.HasPrinter() ? dlg.m_devMode.orientation : 1;
  PrinterDC& dc = *dlg.m_printerDC;
  const int32_t pages =
      PrintLabelPages(*this, dc, info, job.jobName.empty() ? DocumentTitle() : job.jobName, outputName);
  // A document is whole or nothing: what was drawn of it is dropped with it. A reader told to stop in the middle of
  // a page fails the label it reads: that failure is the stop, not the data's.
  if (pages < 0 && m_job.stoppedBy == 0) m_job.stoppedBy = StopSignalReceived();
  if (pages < 0 && m_job.stoppedBy != 0) return stopped(outputName);
  if (pages < 0) {
    // Data that cannot print as it is prints the same way next time.
    if (!m_job.refusedData.empty()) return fail(PrintJobOutcome::End::refused);
    if (m_jobError.empty())
      m_jobError = dc.LastError().empty() ? std::string("The printer did not take the job.") : dc.LastError();
    return fail(dc.JobCancelled() ? PrintJobOutcome::End::cancelled : PrintJobOutcome::End::failed);
  }
  if (pages == 0) {
    m_jobError = "No page was printed.";
    return fail(PrintJobOutcome::End::refused);
  }
  outcome.end = PrintJobOutcome::End::printed;
  outcome.pages = pages;
  outcome.labels = m_job.labelsSent;
  outcome.notice = dc.LastNotice();
  m_printDialog.reset();
  return outcome;
}

}  // namespace zt
