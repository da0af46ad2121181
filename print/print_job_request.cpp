/*
 * Builds the outcome of a print job that a stop signal ended, with one line telling how far it had
 * got.
 */
#include "print/print_job_request.h"

#include "platform/core/stop_signals.h"

namespace zt {

PrintJobOutcome StoppedJob(int signal, StoppedAt at, int64_t labelsDrawn, bool intoFile) {
  PrintJobOutcome outcome;
  outcome.end = PrintJobOutcome::End::stopped;
  outcome.stopSignal = signal;
  // Stays 0 even when labels had been drawn, since none was sent; the drawn count appears only in
  // the text.
  outcome.labels = 0;
  const std::string by = std::string("the job was stopped by ") + StopSignalName(signal);
  const std::string written = intoFile ? " or written" : "";
  const char* before = ", before any label was drawn; nothing was printed";
  // There is no default branch, so a new StoppedAt value needs its own case or why stays empty.
  switch (at) {
    case StoppedAt::unknown: outcome.why = by + "; nothing was printed" + written; break;
    case StoppedAt::starting: outcome.why = by + " as it started" + before + written; break;
    case StoppedAt::reading: outcome.why = by + " while it read its records" + before + written; break;
    case StoppedAt::dialog: outcome.why = by + " while a dialog waited for an answer" + before + written; break;
    case StoppedAt::drawing:
      // One label drawn into a file reads "after 1 label had been drawn; none of them was printed
      // or written".
      outcome.why = labelsDrawn == 0 ? by + " as it began to print" + before + written
                                     : by + " after " + std::to_string(labelsDrawn) +
                                           (labelsDrawn == 1 ? " label" : " labels") +
                                           " had been drawn; none of them was printed" + written;
      break;
  }
  return outcome;
}

}  // namespace zt
