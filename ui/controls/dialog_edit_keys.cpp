#include "ui/controls/dialog_edit_keys.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace zt {

namespace {

void Type(wxWindow* edit, const wxString& text) {
  if (auto* rich = dynamic_cast<wxRichTextCtrl*>(edit))
    rich->WriteText(text);
  else if (auto* plain = dynamic_cast<wxTextCtrl*>(edit))
    plain->WriteText(text);
}

// Edits and lists whose own Return the style asks for; the same bit means other things to other controls.
bool KeepsReturn(wxWindow* focus) {
  const bool entry = dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxRichTextCtrl*>(focus) ||
                     dynamic_cast<wxComboBox*>(focus);
  return entry && focus->HasFlag(wxTE_PROCESS_ENTER);
}

}  // namespace

void UseDialogEditKeys(wxWindow* edit, DialogEditKeys keys) {
  if (keys.takesReturn) edit->SetWindowStyleFlag(edit->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
  edit->Bind(wxEVT_KEY_DOWN, [edit, keys](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (key == WXK_TAB && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)) {
      edit->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
      return;
    }
    if (key == WXK_TAB && modifiers == wxMOD_CONTROL && keys.ctrlTabTypesTab) {
      if (!keys.takesTab || keys.takesTab()) Type(edit, "\t");
      return;
    }
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && modifiers == wxMOD_CONTROL && !keys.takesReturn) {
      Type(edit, "\n");
      return;
    }
    event.Skip();
  });
}

bool ReturnPressesDefaultButton(wxTopLevelWindow& dialog) {
  wxWindow* focus = wxWindow::FindFocus();
  if (!focus || wxGetTopLevelParent(focus) != &dialog) return false;
  if (dynamic_cast<wxAnyButton*>(focus) || KeepsReturn(focus)) return false;
  auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
  if (!button || !button->IsShown() || !button->IsEnabled()) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  return true;
}

}  // namespace zt
