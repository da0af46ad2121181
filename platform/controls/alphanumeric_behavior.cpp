#include "platform/controls/alphanumeric_behavior.h"

namespace zt {

CAlphanumericBehavior::CAlphanumericBehavior(CFormatEdit* control, int maxLength, std::string_view characterFilter)
    : CEditBehavior(control), m_maxLength(maxLength), m_filter(characterFilter) {}

void CAlphanumericBehavior::SetCharacterFilter(std::string_view filter) {
  if (filter == m_filter) return;
  m_filter = filter;
  Redraw();
}

void CAlphanumericBehavior::SetMaxLength(int length) {
  if (length == m_maxLength) return;
  m_maxLength = length;
  Redraw();
}

std::string CAlphanumericBehavior::GetValidText() const {
  std::string text = m_control->GetText();
  if (m_maxLength > 0 && text.size() > static_cast<size_t>(m_maxLength)) text.resize(static_cast<size_t>(m_maxLength));
  for (size_t i = text.size(); i-- > 0;)
    if (m_filter.find(text[i]) != std::string::npos) text.erase(i, 1);
  return text;
}

void CAlphanumericBehavior::OnChar(unsigned ch) {
  CFormatEdit& edit = *m_control;
  if (edit.IsReadOnly()) return;
  const char c = static_cast<char>(ch);
  if (!m_filter.empty() && m_filter.find(c) != std::string::npos) {
    if (IEditHost* host = edit.Host()) host->Beep();
    return;
  }
  const int length = static_cast<int>(edit.GetText().size());
  if (m_maxLength > 0 && length >= m_maxLength && IsPrintableChar(ch)) {
    int start = edit.GetSelStart();
    if (start < m_maxLength && ShouldEnter(ch)) {
      edit.SetSel(start, start + 1);
      edit.ReplaceSel(std::string_view(&c, 1), true);
    }
    return;
  }
  if (ShouldEnter(ch)) DefaultOnChar(ch);
}

}  // namespace zt
