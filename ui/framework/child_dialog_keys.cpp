#include "ui/framework/child_dialog_keys.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

namespace zt {

namespace {

bool InsideList(wxWindow* focus, wxWindow* child) {
  for (wxWindow* w = focus; w && w != child; w = w->GetParent())
    if (wxDynamicCast(w, wxListCtrl)) return true;
  return false;
}

}  // namespace

void KeepDialogKeysInside(wxWindow* child) {
  child->Bind(wxEVT_CHAR_HOOK, [child](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER && key != WXK_ESCAPE) {
      event.Skip();
      return;
    }
    // Not skipped: the hook goes no further up. A list's label editor gets its key events all the same.
    if (InsideList(wxWindow::FindFocus(), child)) event.DoAllowNextEvent();
  });
}

}  // namespace zt
