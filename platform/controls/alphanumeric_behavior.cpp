/*
 * Limits an edit's text to a number of code points and keeps filtered characters out of it. OnChar
 * judges each typed character before it goes in, while GetValidText cleans the text as a whole.
 * The setters call Redraw only when the value differs.
 */
#include "platform/controls/alphanumeric_behavior.h"

#include "platform/core/text.h"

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

namespace {

bool Filtered(std::string_view filter, char32_t ch) { return ToCodePoints(filter).find(ch) != std::u32string::npos; }

}  // namespace

std::string CAlphanumericBehavior::GetValidText() const {
  std::u32string chars = ToCodePoints(m_control->GetText());
  // The cut comes before the filter, so removed characters still use up length: with a limit of 4,
  // "a*bcde" becomes "a*bc" and then "abc".
  if (m_maxLength > 0 && chars.size() > static_cast<size_t>(m_maxLength)) chars.resize(static_cast<size_t>(m_maxLength));
  if (!m_filter.empty()) std::erase_if(chars, [&](char32_t c) { return Filtered(m_filter, c); });
  return FromCodePoints(chars);
}

void CAlphanumericBehavior::OnChar(unsigned ch) {
  CFormatEdit& edit = *m_control;
  if (edit.IsReadOnly()) return;
  if (!m_filter.empty() && Filtered(m_filter, ch)) {
    if (IEditHost* host = edit.Host()) host->Beep();
    return;
  }
  const int length = edit.Length();
  if (m_maxLength > 0 && length >= m_maxLength && IsPrintableChar(ch)) {
    int start = edit.GetSelStart();
    if (start < m_maxLength && ShouldEnter(ch)) {
      // Selecting one letter makes the replacement keep the length: x typed at 2 in a full "abcde"
      // gives "abxde".
      edit.SetSel(start, start + 1);
      std::string letter;
      AppendCodePoint(letter, ch);
      edit.ReplaceSel(letter, true);
    }
    return;
  }
  if (ShouldEnter(ch)) DefaultOnChar(ch);
}

}  // namespace zt
