// Print-time prompt values: one answer names a prompt variable and gives its value; a set holds the answers of
// one label (or one group of identical copies). Evaluation takes the first answer of a name, case-sensitive.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/label_view_services.h"

namespace zt {

using PromptAnswer = std::pair<std::string, std::string>;
using PromptAnswerSet = PromptAnswers;
// Entry k answers the labels from the job's first sequence number + k x copies on.
using PromptAnswerStore = std::vector<PromptAnswerSet>;

inline PromptAnswerSet CopyPromptAnswerSet(const PromptAnswerSet& set) { return set; }

}  // namespace zt
