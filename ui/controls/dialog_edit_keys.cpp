#include "ui/controls/dialog_edit_keys.h"

#include <gtk/gtk.h>
#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "platform/core/c_callback.h"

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

bool PressDefaultButton(wxTopLevelWindow& dialog) {
  auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
  if (!button || !button->IsShown() || !button->IsEnabled()) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  // Called from GTK's own signal as well: what the button's handler throws is told and goes no further.
  button->GetEventHandler()->SafelyProcessEvent(click);
  return true;
}

// The dialog whose GTK window holds the widget, if it has a default button.
wxTopLevelWindow* DialogOf(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetHandle() == top) return dynamic_cast<wxTopLevelWindow*>(w);
  return nullptr;
}

// The toolkit does not learn of the focus that GTK's own Tab moves into a list's button, so the list is known
// here by its widget.
gboolean OnKeyInList(GtkWidget* widget, GdkEvent* event, gpointer) {
  return RunCallback(MainLoopFaults(), FALSE, [&]() -> gboolean {
    if (event->type != GDK_KEY_PRESS) return FALSE;
    const GdkEventKey* key = &event->key;
    const bool enter =
        key->keyval == GDK_KEY_Return || key->keyval == GDK_KEY_KP_Enter || key->keyval == GDK_KEY_ISO_Enter;
    if (!enter || (key->state & gtk_accelerator_get_default_mod_mask()) != 0) return FALSE;
    GtkWidget* list = gtk_widget_get_ancestor(widget, GTK_TYPE_COMBO_BOX);
    if (!list || gtk_combo_box_get_has_entry(GTK_COMBO_BOX(list))) return FALSE;
    wxTopLevelWindow* dialog = DialogOf(widget);
    return dialog && PressDefaultButton(*dialog) ? TRUE : FALSE;
  });
}

// GTK hands Return on a closed list to the list's own button, which opens it, before any key event of the
// toolkit reaches the dialog: that button is asked first ("event" comes before "key-press-event", whose
// handlers the list's own are among), whenever the focus comes to one in any window.
gboolean OnFocusAnywhere(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  return RunCallback(MainLoopFaults(), TRUE, [&]() -> gboolean {
    constexpr const char* kHooked = "zt-return-presses-default";
    GtkWidget* focus = count >= 2 ? static_cast<GtkWidget*>(g_value_get_object(&values[1])) : nullptr;
    if (focus && gtk_widget_get_ancestor(focus, GTK_TYPE_COMBO_BOX) && !g_object_get_data(G_OBJECT(focus), kHooked)) {
      g_object_set_data(G_OBJECT(focus), kHooked, focus);
      g_signal_connect(focus, "event", G_CALLBACK(OnKeyInList), nullptr);
    }
    return TRUE;
  });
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
  return PressDefaultButton(dialog);
}

void ReturnOnListsPressesDefaultButton() {
  g_type_class_ref(GTK_TYPE_WINDOW);
  g_signal_add_emission_hook(g_signal_lookup("set-focus", GTK_TYPE_WINDOW), 0, OnFocusAnywhere, nullptr, nullptr);
}

}  // namespace zt
