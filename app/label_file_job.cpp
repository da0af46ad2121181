#include "app/label_file_job.h"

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
  if (auto* view = dynamic_cast<PrintJobView*>(doc->GetFirstView()))
    outcome = view->OnFilePrintDirect(request);
  else
    outcome.why = "The label has no view to print it.";
  if (after == AfterJob::close) doc->OnCloseDocument();
  return outcome;
}

}  // namespace zt
