// Which labels a quantity line of prompt data counts, for a prompt file (PROMPTFILE=) and for a drop file's data
// alike. A prompt file holds sets of answers, and each of its quantity lines prints that many labels: of the
// answers given since the quantity line before it, or, when it would close a set holding no answer of its own
// (it stands first, or right after another quantity line), of the answers that follow it, up to the next
// quantity line or the end. A drop file's data is one print request: its quantity line counts that request
// wherever it stands, the last one holding, as the drop file's own quantity does.
#pragma once

#include <cstdint>

namespace zt {

class PromptQuantities {
 public:
  enum class Data { sets, oneRequest };
  explicit PromptQuantities(Data data) : m_data(data) {}

  // A line answered a prompt in the set being gathered.
  void Answered() { m_answered = true; }
  // A quantity line asks for count labels (at least 1). Returns the labels of the set it closes, or 0 when it
  // closes none: it counts the answers that follow.
  int64_t Quantity(int64_t count);
  // The data has ended: the labels of the set still being gathered, 0 when it is none to print. anyClosed: a
  // quantity line closed a set before (without one, data of no answer still prints one set).
  int64_t End(bool anyClosed) const;

 private:
  Data m_data;
  bool m_answered = false;
  // The labels asked ahead of their answers; 0 when none were.
  int64_t m_ahead = 0;
};

}  // namespace zt
