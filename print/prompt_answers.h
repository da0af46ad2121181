// Print-time prompt values: one answer names a prompt variable and gives its value; a set holds the answers of
// one label (or one group of identical copies). Evaluation takes the first answer of a name, case-sensitive.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/label_state.h"
#include "model/label_view_services.h"

namespace zt {

using PromptAnswer = std::pair<std::string, std::string>;
using PromptAnswerSet = PromptAnswers;

// The prompts a print asks for: the label's own objects whose data source is a prompt (a group's are not asked).
int32_t CountTopLevelPrompts(const LabelState& label);

// Entry k answers the labels from the job's first sequence number + k x copies on. Prompt data repeats a set
// by a quantity line, so equal neighbours are kept once with their count: memory follows the data, not the
// number of labels it asks for.
class PromptAnswerStore {
 public:
  PromptAnswerStore() = default;
  PromptAnswerStore(std::initializer_list<PromptAnswerSet> sets) {
    for (const PromptAnswerSet& set : sets) push_back(set);
  }

  // Appends count entries equal to set.
  void Append(PromptAnswerSet set, int64_t count);
  void push_back(PromptAnswerSet set) { Append(std::move(set), 1); }
  // Entry k, which must exist.
  const PromptAnswerSet& operator[](int64_t k) const { return m_runs[RunOf(k)].set; }
  const PromptAnswerSet* Find(int64_t k) const { return k >= 0 && k < size() ? &(*this)[k] : nullptr; }
  // The first entry after the run of equal entries that k stands in: a walk over the sets, not the labels.
  int64_t NextRun(int64_t k) const { return m_ends[RunOf(k)]; }
  // Replaces entry k alone (its neighbours in the same run keep their answers).
  void Replace(int64_t k, PromptAnswerSet set);
  int64_t size() const { return m_ends.empty() ? 0 : m_ends.back(); }
  bool empty() const { return m_runs.empty(); }
  void clear() {
    m_runs.clear();
    m_ends.clear();
  }
  bool operator==(const PromptAnswerStore& other) const { return m_runs == other.m_runs; }

 private:
  struct Run {
    PromptAnswerSet set;
    int64_t count = 0;
    bool operator==(const Run&) const = default;
  };
  size_t RunOf(int64_t k) const;
  void Rebuild();
  std::vector<Run> m_runs;
  std::vector<int64_t> m_ends;  // entries up to and including each run
};

}  // namespace zt
