/*
 * Counts a label's prompted objects and stores a sequence of answer sets as runs of equal
 * neighbours. Beside the runs, m_ends holds the running totals, which RunOf searches. Each change
 * must keep both in step.
 */
#include "print/prompt_answers.h"

#include <algorithm>

#include "model/label_object.h"
#include "model/label_types.h"

namespace zt {

int32_t CountTopLevelPrompts(const LabelState& label) {
  int32_t count = 0;
  for (const auto& object : label.objects)
    if (object && object->dataSource == sourcePrompt) ++count;
  return count;
}

void PromptAnswerStore::Append(PromptAnswerSet set, int64_t count) {
  if (count <= 0) return;
  if (!m_runs.empty() && m_runs.back().set == set) {
    m_runs.back().count += count;
    m_ends.back() += count;
    return;
  }
  m_ends.push_back(size() + count);
  m_runs.push_back({std::move(set), count});
}

// Runs of 3 and 2 have ends 3 and 5, so k = 2 gives run 0 and k = 3 gives run 1.
size_t PromptAnswerStore::RunOf(int64_t k) const {
  return size_t(std::upper_bound(m_ends.begin(), m_ends.end(), k) - m_ends.begin());
}

void PromptAnswerStore::Replace(int64_t k, PromptAnswerSet set) {
  if (k < 0 || k >= size()) return;
  const size_t run = RunOf(k);
  if (m_runs[run].set == set) return;
  const int64_t first = m_ends[run] - m_runs[run].count;
  std::vector<Run> parts;
  // Replacing k = 1 in a run of 3 leaves parts of 1, 1 and 1; empty parts are left out.
  if (k > first) parts.push_back({m_runs[run].set, k - first});
  parts.push_back({std::move(set), 1});
  if (m_ends[run] - 1 > k) parts.push_back({m_runs[run].set, m_ends[run] - 1 - k});
  m_runs.erase(m_runs.begin() + std::ptrdiff_t(run));
  m_runs.insert(m_runs.begin() + std::ptrdiff_t(run), parts.begin(), parts.end());
  Rebuild();
}

// Equal neighbours become one run again, so that equal stores compare equal.
void PromptAnswerStore::Rebuild() {
  std::vector<Run> runs = std::move(m_runs);
  clear();
  for (Run& run : runs) Append(std::move(run.set), run.count);
}

}  // namespace zt
