// Moves the state of a logic class's controls (text, enabled, checked) and combo boxes to and from the wx
// controls that show them. Putting never raises the controls' change events.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "print/en_print_dlg.h"
#include "ui/core/text.h"

namespace zt {

template <class Control>
void PutControl(wxWindow* window, const Control& c) {
  if (!window) return;
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
    if (text->GetValue() != ToWx(c.text)) text->ChangeValue(ToWx(c.text));
  } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
    check->SetValue(c.checked);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    radio->SetValue(c.checked);
  } else if (auto* label = dynamic_cast<wxStaticText*>(window)) {
    if (!c.text.empty()) label->SetLabel(ToWx(c.text));
  }
  window->Enable(c.enabled);
}

template <class Control>
void TakeControl(wxWindow* window, Control& c) {
  if (!window) return;
  if (auto* text = dynamic_cast<wxTextCtrl*>(window))
    c.text = FromWx(text->GetValue());
  else if (auto* check = dynamic_cast<wxCheckBox*>(window))
    c.checked = check->GetValue();
  else if (auto* radio = dynamic_cast<wxRadioButton*>(window))
    c.checked = radio->GetValue();
}

// A drop-down list or a combo box with an edit field.
inline void PutCombo(wxWindow* window, const CEnPrintDlg::ComboBox& combo, bool enabled) {
  wxArrayString entries;
  for (const std::string& e : combo.entries) entries.Add(ToWx(e));
  if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    choice->Set(entries);
    choice->SetSelection(combo.selection);
  } else if (auto* box = dynamic_cast<wxComboBox*>(window)) {
    box->Set(entries);
    if (combo.selection >= 0) box->SetSelection(combo.selection);
  }
  if (window) window->Enable(enabled);
}

inline void TakeCombo(wxWindow* window, CEnPrintDlg::ComboBox& combo) {
  if (auto* choice = dynamic_cast<wxChoice*>(window))
    combo.selection = choice->GetSelection();
  else if (auto* box = dynamic_cast<wxComboBox*>(window))
    combo.selection = box->GetSelection();
}

}  // namespace zt
