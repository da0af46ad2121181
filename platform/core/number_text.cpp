/*
 * Finds the n-th separator by repeated search and cuts there, leaving that separator out of both
 * sides.
 */
#include "platform/core/number_text.h"

namespace zt {

CNumberText& CNumberText::SetText(std::string_view text) {
  m_text = text;
  return *this;
}

size_t CNumberText::Occurrence(char separator, int n) const {
  size_t at = std::string::npos;
  size_t from = 0;
  for (int i = 0; i < n; ++i) {
    at = m_text.find(separator, from);
    if (at == std::string::npos) return at;
    // Going on one past the hit counts adjacent separators one by one: in "ab,,", n = 2 finds
    // position 3.
    from = at + 1;
  }
  return at;
}

CNumberText CNumberText::LeftOf(char separator, int n) const {
  if (n <= 0) return CNumberText();
  size_t at = Occurrence(separator, n);
  return at == std::string::npos ? *this : CNumberText(std::string_view(m_text).substr(0, at));
}

CNumberText CNumberText::RightOf(char separator, int n) const {
  if (n <= 0) return *this;
  size_t at = Occurrence(separator, n);
  return at == std::string::npos ? CNumberText() : CNumberText(std::string_view(m_text).substr(at + 1));
}

}  // namespace zt
