// The evaluation of one printed or exported label: the print-time variables emptied, then every object
// evaluated in up to three passes, each over all objects before the next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zt {

class CLabelObject;
struct PrintJobState;

using EvaluateObjectCall = std::function<void(CLabelObject&, int32_t copyGroup, int32_t sequence, int32_t pass)>;

// Pass 0 always, pass 1 when the job has linked fields, pass 2 when it has flagged database fields. each
// replaces CLabelObject::EvaluateForLabel when given.
void EvaluateLabel(const std::vector<std::unique_ptr<CLabelObject>>& objects, PrintJobState& job, int32_t copyGroup,
                   int32_t sequence, const EvaluateObjectCall& each = {});

}  // namespace zt
