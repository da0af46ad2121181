/*
 * Hands Up and Down, pressed without modifiers, to the edit's core and skips other keys so that
 * their usual handling goes on.
 */
#include "ui/controls/date_time_edits.h"

#include "ui/core/text.h"

namespace zt {

CSteppingEditWindow::CSteppingEditWindow(wxWindow* parent, wxWindowID id) : CFormatEditWindow(parent, id) {
  Bind(wxEVT_KEY_DOWN, &CSteppingEditWindow::OnArrowKey, this);
}

CSteppingEditWindow::~CSteppingEditWindow() { Unbind(wxEVT_KEY_DOWN, &CSteppingEditWindow::OnArrowKey, this); }

void CSteppingEditWindow::OnArrowKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
  const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
  if ((!up && !down) || event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  long from = 0, to = 0;
  GetSelection(&from, &to);
  // KeyDown acts on what the core holds, so text, selection, read-only and enabled state are
  // brought up to date first.
  Core().LoadWindowState(FromWx(GetValue()), static_cast<int>(from), static_cast<int>(to));
  Core().SetReadOnly(!IsEditable());
  Core().EnableWindow(IsEnabled());
  Core().KeyDown(up ? VK_UP : VK_DOWN);
}

}  // namespace zt
