/*
 * Clears the job's variables, then visits a label's objects in up to three passes, each finished
 * for the whole list before the next begins.
 */
#include "print/evaluate_label.h"

#include "model/label_object.h"
#include "print/print_job_state.h"

namespace zt {

void EvaluateLabel(const std::vector<std::unique_ptr<CLabelObject>>& objects, PrintJobState& job, int32_t copyGroup,
                   int32_t sequence, const EvaluateObjectCall& each) {
  job.variables.clear();
  for (int32_t pass = 0; pass <= 2; ++pass) {
    // Checked as each pass starts, so a flag set during an earlier pass counts.
    if ((pass == 1 && !job.hasLinkedField) || (pass == 2 && !job.hasFlaggedDatabaseField)) continue;
    for (const auto& object : objects) {
      if (!object) continue;
      if (each)
        each(*object, copyGroup, sequence, pass);
      else
        object->EvaluateForLabel(copyGroup, sequence, pass);
    }
  }
}

}  // namespace zt
