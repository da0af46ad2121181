// The one entry of a job that nobody watches (the command line, a drop file): the label file is opened hidden,
// printed with the job's request and closed again, and the outcome comes back.
#pragma once

#include <string>

#include "print/print_job_request.h"

namespace zt {

class CDocTemplate;

enum class AfterJob { close, keepOpen };

// path: a native path. A label that does not open is refused; the document has said why. A command-line print
// keeps its label open until the program ends; a server closes each.
PrintJobOutcome PrintLabelFile(CDocTemplate* labels, const std::string& path, const PrintJobOptions& request,
                               AfterJob after = AfterJob::close);

}  // namespace zt
