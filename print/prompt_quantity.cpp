#include "print/prompt_quantity.h"

namespace zt {

int64_t PromptQuantities::Quantity(int64_t count) {
  if (m_data == Data::oneRequest) {
    m_ahead = count;
    return 0;
  }
  if (!m_answered) {
    m_ahead += count;
    return 0;
  }
  // A set counted ahead closes with that count, and this line counts what follows; otherwise this line counts
  // the set it closes.
  const int64_t closed = m_ahead > 0 ? m_ahead : count;
  m_ahead = m_ahead > 0 ? count : 0;
  m_answered = false;
  return closed;
}

int64_t PromptQuantities::End(bool anyClosed) const {
  if (m_data == Data::oneRequest || m_answered) return m_ahead > 0 ? m_ahead : 1;
  // A quantity line that no answer follows counts the set it would start, which holds the answers before it.
  if (m_ahead > 0) return m_ahead;
  return anyClosed ? 0 : 1;
}

}  // namespace zt
