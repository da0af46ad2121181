/*
 * Builds the counter settings and keeps them in step with CChildSerialDlg, which holds the values
 * and the rules. An event the panel listens to goes through Changed: all widgets are copied to the
 * logic, one handler runs, and all widgets are redrawn. A changed base, for example, can thereby
 * alter the masks, the choices and the sample in one step. Controls without a handler are simply
 * read at the next copy, and ToLogic must be called before saving to catch the last of them.
 */
#include "ui/pages/fields/child_serial_panel.h"

#include <algorithm>

#include <wx/wx.h>

#include "pages/fields/child_serial_dlg.h"
#include "platform/core/text.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/child_dialog_keys.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// The items are replaced only when they differ. The selection is written afterwards in every case,
// because Set drops it.
void ShowChoice(wxChoice* choice, const PageChoice& state) {
  wxArrayString items;
  for (const std::string& item : state.items) items.Add(ToWx(item));
  if (choice->GetStrings() != items) choice->Set(items);
  choice->SetSelection(state.selection);
  choice->Enable(state.enabled);
}

// Leaves an equal text alone, so the caret doesn't jump while the user types and each keystroke
// redraws the panel. ChangeValue sends no text event.
void ShowText(wxTextCtrl* edit, const std::string& text) {
  if (FromWx(edit->GetValue()) != text) edit->ChangeValue(ToWx(text));
}

}  // namespace

void CChildSerialPanel::BuildControls() {
  // Has to come first: the pad length limit and ShowLogic below read what the logic sets up here.
  m_logic.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);

  auto* counter = new wxStaticBoxSizer(wxVERTICAL, this, "Counter");
  wxStaticBox* box = counter->GetStaticBox();
  auto* grid = new wxFlexGridSizer(4, 4, 6);
  // Each call fills two cells, a label and its control. With four columns, Prefix and Suffix share
  // the first row and Start and Step the second.
  auto add = [&](const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
  };
  m_prefix = new wxTextCtrl(box, wxID_ANY);
  m_suffix = new wxTextCtrl(box, wxID_ANY);
  m_start = new CMaskedEdit(box, wxID_ANY);
  m_step = new CIntegerEdit(box, wxID_ANY, 4);
  // The step takes no minus sign; counting down is chosen with the direction control.
  m_step->Behavior().SetNegativeAllowed(false);
  add("Prefix", m_prefix);
  add("Suffix", m_suffix);
  add("Start", m_start);
  add("Step", m_step);
  counter->Add(grid, 0, wxALL | wxEXPAND, 4);
  m_direction = new wxChoice(box, wxID_ANY);
  m_update = new wxCheckBox(box, wxID_ANY, "Update After Print");
  m_prompt = new wxCheckBox(box, wxID_ANY, "Get Start Value From Prompt File Variable");
  m_variable = new wxTextCtrl(box, wxID_ANY);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(m_update, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  line->Add(m_direction);
  counter->Add(line, 0, wxALL, 4);
  counter->Add(m_prompt, 0, wxALL, 4);
  auto* variable = new wxBoxSizer(wxHORIZONTAL);
  variable->Add(new wxStaticText(box, wxID_ANY, "Variable Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  variable->Add(m_variable, 1);
  counter->Add(variable, 0, wxALL | wxEXPAND, 4);
  left->Add(counter, 0, wxEXPAND | wxALL, 2);

  auto* rollover = new wxStaticBoxSizer(wxHORIZONTAL, this, "Rollover");
  m_minimum = new CMaskedEdit(rollover->GetStaticBox(), wxID_ANY);
  m_maximum = new CMaskedEdit(rollover->GetStaticBox(), wxID_ANY);
  rollover->Add(new wxStaticText(rollover->GetStaticBox(), wxID_ANY, "Minimum"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  rollover->Add(m_minimum, 1, wxALL, 4);
  rollover->Add(new wxStaticText(rollover->GetStaticBox(), wxID_ANY, "Maximum"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  rollover->Add(m_maximum, 1, wxALL, 4);
  left->Add(rollover, 0, wxEXPAND | wxALL, 2);

  auto* length = new wxStaticBoxSizer(wxHORIZONTAL, this, "Length");
  m_digits = new wxChoice(length->GetStaticBox(), wxID_ANY);
  length->Add(new wxStaticText(length->GetStaticBox(), wxID_ANY, "Digits"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  length->Add(m_digits, 0, wxALL, 4);
  right->Add(length, 0, wxEXPAND | wxALL, 2);

  auto* padding = new wxStaticBoxSizer(wxVERTICAL, this, "Padding");
  // The index links four things: this name, the button, m_logic.m_padding and the handler in pads
  // below. Reordering one means reordering them all.
  const char* padNames[4] = {"Pad Zeros", "Pad Spaces", "No Padding", "Custom Char"};
  for (int i = 0; i < 4; ++i)
    m_padding[i] = new wxRadioButton(padding->GetStaticBox(), wxID_ANY, padNames[i], wxDefaultPosition, wxDefaultSize,
                                     i == 0 ? wxRB_GROUP : 0);
  m_customPad = new wxTextCtrl(padding->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxSize(30, -1));
  // What the user types is limited; a longer pad text another writer stored is shown whole, so that it is kept.
  m_customPad->SetMaxLength(
      unsigned(std::max(CChildSerialDlg::kCustomPadLimit, CharacterCount(m_logic.m_customPad.text))));
  // The first three buttons are stacked; the fourth goes on a line of its own with the box for the
  // custom character.
  for (int i = 0; i < 3; ++i) padding->Add(m_padding[i], 0, wxALL, 2);
  auto* custom = new wxBoxSizer(wxHORIZONTAL);
  custom->Add(m_padding[3], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  custom->Add(m_customPad);
  padding->Add(custom, 0, wxALL, 2);
  right->Add(padding, 0, wxEXPAND | wxALL, 2);

  auto* base = new wxStaticBoxSizer(wxVERTICAL, this, "Base");
  m_base = new wxChoice(base->GetStaticBox(), wxID_ANY);
  base->Add(m_base, 0, wxALL | wxEXPAND, 4);
  right->Add(base, 0, wxEXPAND | wxALL, 2);

  auto* sample = new wxStaticBoxSizer(wxVERTICAL, this, "Sample");
  m_sample = new wxTextCtrl(sample->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  auto* samples = new wxButton(sample->GetStaticBox(), wxID_ANY, "Show 10 Samples");
  sample->Add(m_sample, 0, wxALL | wxEXPAND, 4);
  sample->Add(samples, 0, wxALL, 4);
  right->Add(sample, 0, wxEXPAND | wxALL, 2);

  sizer->Add(left, 1, wxEXPAND);
  sizer->Add(right, 0, wxEXPAND);
  SetSizer(sizer);
  for (wxWindow* group : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(box)})
    ApplyDialogFont(group, m_font, 13);
  // The mask symbols must be known before ShowLogic sets the first masks, which may use them.
  // Insert mode makes typed characters push the following ones along.
  for (CMaskedEdit* edit : {m_start, m_minimum, m_maximum}) {
    edit->Behavior().m_insertMode = true;
    AddCounterMaskSymbols(edit->Behavior());
  }
  // The first fill runs before any handler is bound, so it can't call back into the logic.
  ShowLogic();
  KeepDialogKeysInside(this);

  m_base->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Changed(&CChildSerialDlg::OnBaseChanged); });
  m_digits->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Changed(&CChildSerialDlg::OnDigitsChanged); });
  // These texts refresh the sample on every keystroke. The cast gives the list a single element
  // type, as CMaskedEdit and wxTextCtrl pointers would not deduce to one.
  for (wxTextCtrl* edit : {m_prefix, m_suffix, static_cast<wxTextCtrl*>(m_start), m_customPad})
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(&CChildSerialDlg::UpdateSample); });
  // Same order as padNames. The loop variable's handler is copied into each lambda, since the
  // array is gone once this method returns.
  void (CChildSerialDlg::*pads[4])() = {&CChildSerialDlg::OnPadZeros, &CChildSerialDlg::OnPadSpaces,
                                        &CChildSerialDlg::OnNoPadding, &CChildSerialDlg::OnCustomChar};
  for (int i = 0; i < 4; ++i)
    m_padding[i]->Bind(wxEVT_RADIOBUTTON, [this, handler = pads[i]](wxCommandEvent&) { Changed(handler); });
  m_prompt->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(&CChildSerialDlg::OnPromptVariableCheck); });
  samples->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Changed(&CChildSerialDlg::OnShowSamples); });
}

// Events that arrive while ShowLogic is writing are dropped; otherwise a half-updated panel would
// be copied back over the logic. The copy before the handler is needed because the redraw after it
// would overwrite any input the logic hasn't seen.
void CChildSerialPanel::Changed(void (CChildSerialDlg::*handler)()) {
  if (m_showing) return;
  ToLogic();
  (m_logic.*handler)();
  ShowLogic();
}

// Every control the user can edit has to be read here. One left out would jump back to its old
// value at the next redraw. The sample is missing because it is read-only and is written by the
// logic alone.
void CChildSerialPanel::ToLogic() {
  m_logic.m_prefix.text = FromWx(m_prefix->GetValue());
  m_logic.m_suffix.text = FromWx(m_suffix->GetValue());
  m_logic.m_variableName.text = FromWx(m_variable->GetValue());
  m_logic.m_customPad.text = FromWx(m_customPad->GetValue());
  m_logic.m_start.SetText(FromWx(m_start->GetValue()));
  m_logic.m_minimum.SetText(FromWx(m_minimum->GetValue()));
  m_logic.m_maximum.SetText(FromWx(m_maximum->GetValue()));
  m_logic.m_step.SetText(FromWx(m_step->GetValue()));
  // GetSelection gives wxNOT_FOUND, which is -1, when nothing is chosen, and the logic receives it
  // unchanged.
  m_logic.m_digits.selection = m_digits->GetSelection();
  m_logic.m_direction.selection = m_direction->GetSelection();
  m_logic.m_base.selection = m_base->GetSelection();
  m_logic.m_updateAfterPrint.checked = m_update->GetValue();
  m_logic.m_promptVariable.checked = m_prompt->GetValue();
  for (int i = 0; i < 4; ++i) m_logic.m_padding[i].checked = m_padding[i]->GetValue();
}

// Writes the whole state, not only what the last handler changed, because one handler may affect
// several controls. The flag stays set until the last write.
void CChildSerialPanel::ShowLogic() {
  m_showing = true;
  ShowText(m_prefix, m_logic.m_prefix.text);
  ShowText(m_suffix, m_logic.m_suffix.text);
  ShowText(m_sample, m_logic.m_sample.text);
  ShowText(m_variable, m_logic.m_variableName.text);
  m_variable->Enable(m_logic.m_variableName.enabled);
  ShowText(m_customPad, m_logic.m_customPad.text);
  m_customPad->Enable(m_logic.m_customPad.enabled);
  // Pairs each masked box with its counterpart in the logic, so that start, minimum and maximum
  // are handled by the same two steps.
  const std::pair<CMaskedEdit*, CounterBox*> boxes[] = {
      {m_start, &m_logic.m_start}, {m_minimum, &m_logic.m_minimum}, {m_maximum, &m_logic.m_maximum}};
  for (const auto& [edit, box] : boxes) {
    // The mask goes first, so that the text is set under the rules it was made for. After a change
    // of base the old mask might not suit the new text. An unchanged mask is not set again.
    if (edit->Behavior().GetMask() != box->Behavior().GetMask()) edit->Behavior().SetMask(box->Behavior().GetMask());
    ShowText(edit, box->Text());
  }
  ShowText(m_step, m_logic.m_step.Text());
  ShowChoice(m_digits, m_logic.m_digits);
  ShowChoice(m_direction, m_logic.m_direction);
  ShowChoice(m_base, m_logic.m_base);
  m_update->SetValue(m_logic.m_updateAfterPrint.checked);
  m_prompt->SetValue(m_logic.m_promptVariable.checked);
  for (int i = 0; i < 4; ++i) m_padding[i]->SetValue(m_logic.m_padding[i].checked);
  m_showing = false;
}

}  // namespace zt
