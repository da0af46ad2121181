/*
 * Builds the window that the date and time children share and keeps it in step with a
 * CDateTimeFieldDlg. User events run through Changed, which copies the widgets into the logic with
 * ToLogic, calls one logic handler and shows the result with ShowLogic. While ShowLogic writes to
 * the widgets, m_showing makes Changed return at once. Rows run from the largest unit down in the
 * window but from the smallest up in the logic, and LogicSpin converts between the two.
 */
#include "ui/pages/fields/date_time_field_panel.h"

#include <algorithm>

#include <wx/spinbutt.h>
#include <wx/wx.h>

#include "pages/fields/date_time_field_dlg.h"
#include "platform/core/text.h"
#include "ui/core/text.h"
#include "ui/framework/child_dialog_keys.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// The logic keeps the smallest unit first; the window shows the largest on top.
CDateTimeFieldDlg::Spin LogicSpin(int row) { return CDateTimeFieldDlg::Spin(CDateTimeFieldPanel::kRows - 1 - row); }

// Writes the text only when it differs, because setting it again would move the caret while the
// user types. ChangeValue, unlike SetValue, sends no wxEVT_TEXT.
void ShowText(wxTextCtrl* edit, const PageText& state) {
  if (FromWx(edit->GetValue()) != state.text) edit->ChangeValue(ToWx(state.text));
  edit->Enable(state.enabled);
}

}  // namespace

void CDateTimeFieldPanel::BuildControls() {
  // Comes first because the length limits below already read the logic's prefix and suffix.
  m_logic.OnInitDialog();
  // The offset spins stand beside the rest, so the child stays low enough for a property page.
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* affixes = new wxBoxSizer(wxHORIZONTAL);
  m_prefix = new wxTextCtrl(this, wxID_ANY);
  m_suffix = new wxTextCtrl(this, wxID_ANY);
  // What the user types is limited; a longer prefix another writer stored is shown whole, so that it is kept.
  m_prefix->SetMaxLength(unsigned(std::max(CDateTimeFieldDlg::kAffixLimit, CharacterCount(m_logic.m_prefix.text))));
  m_suffix->SetMaxLength(unsigned(std::max(CDateTimeFieldDlg::kAffixLimit, CharacterCount(m_logic.m_suffix.text))));
  affixes->Add(new wxStaticText(this, wxID_ANY, "Prefix"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  affixes->Add(m_prefix, 1, wxRIGHT, 12);
  affixes->Add(new wxStaticText(this, wxID_ANY, "Suffix"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  affixes->Add(m_suffix, 1);
  sizer->Add(affixes, 0, wxEXPAND | wxALL, 4);

  // Whatever a child creates here must exist before the ShowLogic call below, which also runs
  // ShowOwnControls.
  AddOwnControls(sizer);

  auto* picture = new wxFlexGridSizer(3, 4, 6);
  picture->AddGrowableCol(1);
  m_format = new wxChoice(this, wxID_ANY);
  m_pattern = new wxTextCtrl(this, wxID_ANY);
  m_customize = new wxCheckBox(this, wxID_ANY, "Customize");
  picture->Add(new wxStaticText(this, wxID_ANY, "Format"), 0, wxALIGN_CENTER_VERTICAL);
  picture->Add(m_format, 1, wxEXPAND);
  // Fills the third column of the Format row; without it the Pattern label would land there and
  // shift the grid.
  picture->AddSpacer(0);
  picture->Add(new wxStaticText(this, wxID_ANY, "Pattern"), 0, wxALIGN_CENTER_VERTICAL);
  picture->Add(m_pattern, 1, wxEXPAND);
  picture->Add(m_customize, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(picture, 0, wxEXPAND | wxALL, 4);

  auto* offset = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(m_offsetTitle));
  wxStaticBox* offsetBox = offset->GetStaticBox();
  auto* rows = new wxFlexGridSizer(3, 4, 6);
  for (int row = 0; row < kRows; ++row) {
    // The box only displays a number that ShowLogic writes. The spin beside it holds the position
    // that ToLogic reads.
    m_boxes[size_t(row)] = new wxTextCtrl(offsetBox, wxID_ANY, "0", wxDefaultPosition, wxSize(70, -1), wxTE_READONLY);
    m_spins[size_t(row)] = new wxSpinButton(offsetBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_spins[size_t(row)]->SetRange(-CDateTimeFieldDlg::kSpinLimit, CDateTimeFieldDlg::kSpinLimit);
    rows->Add(new wxStaticText(offsetBox, wxID_ANY, ToWx(m_rowLabels[size_t(row)])), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_boxes[size_t(row)], 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_spins[size_t(row)], 0, wxALIGN_CENTER_VERTICAL);
  }
  offset->Add(rows, 0, wxALL, 4);

  auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, "Preview");
  m_preview = new wxStaticText(preview->GetStaticBox(), wxID_ANY, "");
  preview->Add(m_preview, 0, wxEXPAND | wxALL, 4);
  sizer->Add(preview, 0, wxEXPAND | wxALL, 4);

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(sizer, 1, wxEXPAND);
  columns->Add(offset, 0, wxALL, 4);
  SetSizer(columns);
  // The offset and preview controls are children of their static boxes, so the boxes are passed as
  // well as the window.
  for (wxWindow* group : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(offsetBox),
                          static_cast<wxWindow*>(preview->GetStaticBox())})
    ApplyDialogFont(group, m_font, 13);
  // An empty line would be given no height: size it for one line of the dialog font.
  m_preview->SetLabelText("0");
  m_preview->SetMinSize(wxSize(-1, m_preview->GetBestSize().y));
  // Fills the widgets before the events are bound, so the first display runs no handler. It also
  // replaces the "0" that was set only to measure the preview's height.
  ShowLogic();
  KeepDialogKeysInside(this);

  m_format->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Changed([this] { m_logic.OnFormatChanged(); }); });
  m_pattern->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed([this] { m_logic.OnPatternChanged(); }); });
  m_customize->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed([this] { m_logic.OnCustomizeCheck(); }); });
  for (wxTextCtrl* edit : {m_prefix, m_suffix})
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed([this] { m_logic.UpdatePreview(); }); });
  for (int row = 0; row < kRows; ++row) BindSpin(row);
}

// A click sends two events. Say row 2 stands at 5 and row 0 is raised from 0: the up event runs
// OnSpin and row 2 is shown as 0, then wxEVT_SPIN copies row 0's new 1 into the logic and runs
// OnSpinChanged.
void CDateTimeFieldPanel::BindSpin(int row) {
  wxSpinButton* spin = m_spins[size_t(row)];
  // Before the move the others go back to 0, so only one offset is ever non-zero.
  auto aboutToMove = [this, row](wxSpinEvent&) { Changed([this, row] { m_logic.OnSpin(LogicSpin(row)); }); };
  spin->Bind(wxEVT_SPIN_UP, aboutToMove);
  spin->Bind(wxEVT_SPIN_DOWN, aboutToMove);
  spin->Bind(wxEVT_SPIN,
             [this, row](wxSpinEvent&) { Changed([this, row] { m_logic.OnSpinChanged(LogicSpin(row)); }); });
}

// Copies all shared inputs, not just the one that changed, so a handler sees the whole window as
// it stands. Enabled flags and the preview are left out: they go only from the logic to the
// widgets.
void CDateTimeFieldPanel::ToLogic() {
  m_logic.m_prefix.text = FromWx(m_prefix->GetValue());
  m_logic.m_suffix.text = FromWx(m_suffix->GetValue());
  m_logic.m_pattern.text = FromWx(m_pattern->GetValue());
  m_logic.m_format.selection = m_format->GetSelection();
  m_logic.m_customize.checked = m_customize->GetValue();
  // Row 0 goes to logic spin 2, row 1 to spin 1 and row 2 to spin 0.
  for (int row = 0; row < kRows; ++row) m_logic.m_spins[LogicSpin(row)].SetPos(m_spins[size_t(row)]->GetValue());
}

void CDateTimeFieldPanel::ShowLogic() {
  // Covers every setter down to the reset at the end, ShowOwnControls included. An event sent in
  // between would otherwise make ToLogic copy half-updated widgets over the logic's new state.
  m_showing = true;
  ShowText(m_prefix, m_logic.m_prefix);
  ShowText(m_suffix, m_logic.m_suffix);
  ShowText(m_pattern, m_logic.m_pattern);
  wxArrayString items;
  for (const std::string& item : m_logic.m_format.items) items.Add(ToWx(item));
  // Refilling the list drops its selection, so it is done only when the items differ, and the
  // selection is set afterwards.
  if (m_format->GetStrings() != items) m_format->Set(items);
  m_format->SetSelection(m_logic.m_format.selection);
  m_format->Enable(m_logic.m_format.enabled);
  m_customize->SetValue(m_logic.m_customize.checked);
  for (int row = 0; row < kRows; ++row) {
    const int position = m_logic.m_spins[LogicSpin(row)].position;
    if (m_spins[size_t(row)]->GetValue() != position) m_spins[size_t(row)]->SetValue(position);
    const wxString text = wxString::Format("%d", position);
    if (m_boxes[size_t(row)]->GetValue() != text) m_boxes[size_t(row)]->ChangeValue(text);
  }
  ShowOwnControls();
  const wxString preview = ToWx(m_logic.m_preview.text);
  // SetLabelText shows an ampersand in the preview as a character; SetLabel would take it for a
  // mnemonic mark.
  if (m_preview->GetLabelText() != preview) m_preview->SetLabelText(preview);
  m_showing = false;
}

}  // namespace zt
