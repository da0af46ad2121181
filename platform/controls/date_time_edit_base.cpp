/*
 * Shared mechanics of the date and time edits. Handlers post key presses while an InputScope is
 * open, and the end of the outermost scope replays them through the control in the order posted.
 * The text helpers act through the control's selection and default handling. Beeps, messages and
 * focus requests go to the host and are dropped when none is attached.
 */
#include "platform/controls/date_time_edit_base.h"

#include <cstdio>

#include "platform/core/user_messages.h"

namespace zt {

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

bool CDateTimeEditBase::CheckIfValid(bool showError) {
  if (!m_control->IsWindowEnabled()) return true;
  if (IsValid()) return true;
  if (showError) {
    ShowErrorMessage();
    FocusBack();
  }
  return false;
}

CDateTimeEditBase::InputScope::~InputScope() {
  if (--m_owner->m_depth != 0) return;
  while (!m_owner->m_posted.empty()) {
    Posted next = m_owner->m_posted.front();
    // Removed before it is dispatched: its handler may open a scope of its own, whose end drains
    // this same queue and would otherwise replay the entry.
    m_owner->m_posted.pop_front();
    if (next.key)
      m_owner->m_control->KeyDown(next.code);
    else
      m_owner->m_control->Char(next.code);
  }
}

void CDateTimeEditBase::Overwrite(int position, std::string_view text) {
  if (position < Length())
    m_control->SetSel(position, position + 1);
  else
    m_control->SetSel(position, position);
  m_control->ReplaceSel(text, true);
}

void CDateTimeEditBase::ControlChar(unsigned ch) {
  if (ch == VK_BACK && SelStart() != Length()) {
    m_control->KeyDown(VK_LEFT);
    return;
  }
  if (ShouldEnter(ch)) DefaultOnChar(ch);
}

void CDateTimeEditBase::DeleteKey() {
  int start = SelStart(), end = SelEnd(), length = Length();
  // With 19 characters, Delete works with the caret at 18 but does nothing at 14.
  if (end == length || (start == end && start == length - 1)) m_control->DefaultKeyDown(VK_DELETE);
}

void CDateTimeEditBase::Beep() const {
  if (m_control->Host()) m_control->Host()->Beep();
}

void CDateTimeEditBase::FocusBack() const {
  if (m_control->Host()) m_control->Host()->FocusBack();
}

void CDateTimeEditBase::Message(const std::string& text) const {
  if (m_control->Host()) m_control->Host()->ShowMessage(text, MB_ICONEXCLAMATION);
}

}  // namespace zt
