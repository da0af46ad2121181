#include "app/label_file_job.h"

#include <exception>
#include <string>

#include "platform/core/stop_signals.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "print/print_job_view.h"

namespace zt {

PrintJobOutcome PrintLabelFile(CDocTemplate* labels, const std::string& path, const PrintJobOptions& request,
                               AfterJob after) {
  PrintJobOutcome outcome;
  outcome.end = PrintJobOutcome::End::refused;
  // Opened for the job, not shown, and out of the recent files: a print server would rewrite its settings at
  // every print.
  CDocument* doc = labels ? labels->OpenDocumentFile(path.c_str(), false, false) : nullptr;
  if (!doc) return outcome;
  if (auto* view = dynamic_cast<PrintJobView*>(doc->GetFirstView())) {
    try {
      outcome = view->OnFilePrintDirect(request);
    } catch (const std::exception& e) {
      // A failure no step of the job took, a reader's as it was told to stop among them: the job's print was
      // abandoned on the way out (its document aborted, its file's hidden part removed), and it ends as stopped,
      // or refused in one line, never by the program's end.
      if (StopAsked())
        outcome = StoppedJob(StopSignalReceived(), StoppedAt::unknown, 0, request.printToFile > 0);
      else
        outcome.why = std::string("the job failed: ") + e.what();
    }
  } else {
    outcome.why = "The label has no view to print it.";
  }
  if (after == AfterJob::close) doc->OnCloseDocument();
  return outcome;
}

}  // namespace zt
