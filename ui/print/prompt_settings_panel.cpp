/*
 * Builds the panel that chooses between keyboard and file input for a prompt and keeps it in step
 * with its logic object. The logic holds the text, checked and enabled state of each control by
 * id. On a user's change the panel copies the controls into the logic, calls the matching handler
 * there, and shows the resulting state again. A flag set during that last step keeps the panel
 * from reacting to its own updates.
 */
#include "ui/print/prompt_settings_panel.h"

#include <wx/wx.h>

#include "print/prompt_settings_dialog.h"
#include "ui/core/text.h"
#include "ui/framework/child_dialog_keys.h"
#include "ui/framework/dialog_font.h"

namespace zt {

using D = CPromptDlg;

void CPromptSettingsPanel::BuildControls() {
  // Must run first, since the captions below are read from the logic's controls.
  m_logic.OnInitDialog();
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(m_logic.Ctl(D::kGroup).text));
  wxStaticBox* box = group->GetStaticBox();
  box->SetId(D::kGroup);
  // wxRB_GROUP starts a group that the next radio button joins, so choosing one clears the other.
  auto* keyboard = new wxRadioButton(box, D::kKeyboardInput, ToWx(m_logic.Ctl(D::kKeyboardInput).text),
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* file = new wxRadioButton(box, D::kFileInput, ToWx(m_logic.Ctl(D::kFileInput).text));
  auto row = [&](int label, int edit) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(box, label, ToWx(m_logic.Ctl(label).text)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    line->Add(new wxTextCtrl(box, edit, "", wxDefaultPosition, wxSize(220, -1)), 1);
    return line;
  };
  group->Add(keyboard, 0, wxALL, 4);
  group->Add(row(D::kKeyboardLabel, D::kKeyboardName), 0, wxLEFT | wxBOTTOM | wxEXPAND, 16);
  group->Add(file, 0, wxALL, 4);
  group->Add(row(D::kFileLabel, D::kFileName), 0, wxLEFT | wxBOTTOM | wxEXPAND, 16);
  // Never seen by the user, but ToLogic and ShowLogic carry its text like that of the other edits.
  auto* number = new wxTextCtrl(box, D::kPromptNumber, "");
  number->Hide();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(group, 1, wxALL | wxEXPAND, 4);
  SetSizer(sizer);
  ApplyDialogFont(box, m_font, 13);
  // The edits were created empty and get their text here, before the handlers are bound.
  ShowLogic();
  KeepDialogKeysInside(this);

  Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    // An event raised while ShowLogic is still writing would copy a half-updated panel back into
    // the logic.
    if (m_showing) return;
    const int id = event.GetId();
    if (id != D::kKeyboardName && id != D::kFileName) return;
    ToLogic();
    id == D::kKeyboardName ? m_logic.OnChangeKeyboardName() : m_logic.OnChangeFileName();
    ShowLogic();
  });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    ToLogic();
    event.GetId() == D::kKeyboardInput ? m_logic.OnKeyboardInput() : m_logic.OnFileInput();
    ShowLogic();
  });
}

// Controls are looked up by id and skipped when not found, so a call before BuildControls changes
// nothing.
void CPromptSettingsPanel::ToLogic() {
  for (int id : {D::kKeyboardName, D::kFileName, D::kPromptNumber})
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id))) m_logic.Ctl(id).text = FromWx(edit->GetValue());
  for (int id : {D::kKeyboardInput, D::kFileInput})
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id))) m_logic.Ctl(id).checked = radio->GetValue();
}

void CPromptSettingsPanel::ShowLogic() {
  m_showing = true;
  for (int id : {D::kKeyboardName, D::kFileName, D::kPromptNumber})
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id))) {
      // Text is written only when it differs, because rewriting it would move the caret while the
      // user types. ChangeValue sends no text event.
      if (FromWx(edit->GetValue()) != m_logic.Ctl(id).text) edit->ChangeValue(ToWx(m_logic.Ctl(id).text));
      edit->Enable(m_logic.Ctl(id).enabled);
    }
  for (int id : {D::kKeyboardLabel, D::kFileLabel})
    if (wxWindow* label = FindWindow(id)) label->Enable(m_logic.Ctl(id).enabled);
  for (int id : {D::kKeyboardInput, D::kFileInput})
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id))) radio->SetValue(m_logic.Ctl(id).checked);
  m_showing = false;
}

}  // namespace zt
