/*
 * Builds the linked-field widgets and keeps them in step with the CChildLinkedFieldDialog behind
 * them. The logic object holds the state and makes the decisions; the widgets only display it and
 * collect input. A button or separator click goes through Changed, which copies the widgets into
 * the logic, runs one logic handler and redraws everything from the result. ShowLogic sets
 * m_showing while it writes, so that events raised by the redraw don't start another round.
 * BuildControls has to run before anything else here, since the widget pointers are null until
 * then.
 */
#include "ui/pages/fields/child_linked_field_panel.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "pages/fields/child_linked_field_dlg.h"
#include "ui/core/text.h"
#include "ui/framework/child_dialog_keys.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// Writes only when the text differs, so a redraw leaves the caret and selection of the box being
// typed in alone. ChangeValue, unlike SetValue, sends no wxEVT_TEXT.
void ShowText(wxTextCtrl* edit, const PageText& state) {
  if (FromWx(edit->GetValue()) != state.text) edit->ChangeValue(ToWx(state.text));
  edit->Enable(state.enabled);
}

}  // namespace

void CChildLinkedFieldPanel::BuildControls() {
  // The logic prepares its state before the first ShowLogic below reads it.
  m_logic.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* available = new wxBoxSizer(wxHORIZONTAL);
  m_available = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(220, -1));
  m_buttons[kAdd] = new wxButton(this, wxID_ANY, "Add");
  available->Add(new wxStaticText(this, wxID_ANY, "Available Fields"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  available->Add(m_available, 1, wxRIGHT, 6);
  available->Add(m_buttons[kAdd]);
  sizer->Add(available, 0, wxEXPAND | wxALL, 4);

  auto* selected = new wxBoxSizer(wxHORIZONTAL);
  // Tall enough for the four buttons beside it.
  m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(360, 190), wxLC_REPORT | wxLC_SINGLE_SEL);
  const auto& columns = CChildLinkedFieldDialog::Columns();
  for (size_t i = 0; i < columns.size(); ++i)
    m_list->AppendColumn(ToWx(columns[i].title), wxLIST_FORMAT_LEFT, columns[i].width);
  selected->Add(m_list, 1, wxEXPAND | wxRIGHT, 6);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // Indexed by the Button enum. The first name is empty because the Add button already exists
  // beside the choice, and the loop starts at kRemove.
  const char* names[kButtonCount] = {"", "Remove", "Up", "Down", "Apply Function"};
  for (int i = kRemove; i < kButtonCount; ++i) {
    m_buttons[i] = new wxButton(this, wxID_ANY, names[i]);
    buttons->Add(m_buttons[i], 0, wxEXPAND | wxBOTTOM, 4);
  }
  selected->Add(buttons);
  sizer->Add(selected, 1, wxEXPAND | wxALL, 4);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* affixes = new wxStaticBoxSizer(wxVERTICAL, this, "Prefix/Suffix");
  // Controls in a static box are created as children of the box itself, not of the panel.
  wxStaticBox* affixBox = affixes->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  m_prefix = new wxTextCtrl(affixBox, wxID_ANY);
  m_suffix = new wxTextCtrl(affixBox, wxID_ANY);
  grid->Add(new wxStaticText(affixBox, wxID_ANY, "Prefix"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_prefix);
  grid->Add(new wxStaticText(affixBox, wxID_ANY, "Suffix"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_suffix);
  affixes->Add(grid, 0, wxALL, 4);
  bottom->Add(affixes, 0, wxEXPAND | wxRIGHT, 6);

  auto* separator = new wxStaticBoxSizer(wxVERTICAL, this, "Separator");
  wxStaticBox* separatorBox = separator->GetStaticBox();
  const char* separators[4] = {"None", "Space", "CR/LF", "Custom"};
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 4; ++i) {
    // wxRB_GROUP on the first button opens the group and the next three join it, so checking one
    // clears the others. The index is also the index into m_logic.m_separator.
    m_separator[i] = new wxRadioButton(separatorBox, wxID_ANY, separators[i], wxDefaultPosition, wxDefaultSize,
                                       i == 0 ? wxRB_GROUP : 0);
    radios->Add(m_separator[i], 0, wxRIGHT, 6);
  }
  m_customSeparator = new wxTextCtrl(separatorBox, wxID_ANY);
  separator->Add(radios, 0, wxALL, 4);
  separator->Add(m_customSeparator, 0, wxEXPAND | wxALL, 4);
  bottom->Add(separator, 1, wxEXPAND);
  sizer->Add(bottom, 0, wxEXPAND | wxALL, 4);

  SetSizer(sizer);
  // The two static boxes own their controls, so each is passed as a window of its own beside the
  // panel.
  for (wxWindow* group :
       {static_cast<wxWindow*>(this), static_cast<wxWindow*>(affixBox), static_cast<wxWindow*>(separatorBox)})
    ApplyDialogFont(group, m_font, 13);
  // The first fill comes before the Bind calls, so none of these handlers can run on a half-built
  // panel.
  ShowLogic();
  KeepDialogKeysInside(this);

  // Same order as the Button enum: entry i is bound to m_buttons[i], so a new button needs its
  // place in both.
  void (CChildLinkedFieldDialog::*handlers[kButtonCount])() = {
      &CChildLinkedFieldDialog::OnAdd, &CChildLinkedFieldDialog::OnRemove, &CChildLinkedFieldDialog::OnUp,
      &CChildLinkedFieldDialog::OnDown, &CChildLinkedFieldDialog::OnApplyFunction};
  for (int i = 0; i < kButtonCount; ++i)
    m_buttons[i]->Bind(wxEVT_BUTTON, [this, handler = handlers[i]](wxCommandEvent&) { Changed(handler); });
  // Same order as the separator names above, None to Custom.
  void (CChildLinkedFieldDialog::*choose[4])() = {
      &CChildLinkedFieldDialog::OnSeparatorNone, &CChildLinkedFieldDialog::OnSeparatorSpace,
      &CChildLinkedFieldDialog::OnSeparatorCrLf, &CChildLinkedFieldDialog::OnSeparatorCustom};
  for (int i = 0; i < 4; ++i)
    m_separator[i]->Bind(wxEVT_RADIOBUTTON, [this, handler = choose[i]](wxCommandEvent&) { Changed(handler); });
}

// ToLogic comes first because the handler works on the logic's copy of the selection and texts.
// Without it the handler would use old values, and ShowLogic would then write those over what the
// user typed.
void CChildLinkedFieldPanel::Changed(void (CChildLinkedFieldDialog::*handler)()) {
  if (m_showing) return;
  ToLogic();
  (m_logic.*handler)();
  ShowLogic();
}

void CChildLinkedFieldPanel::ToLogic() {
  m_logic.m_available.selection = m_available->GetSelection();
  // GetNextItem gives -1 when no row is selected, and the logic receives that -1 as it is.
  m_logic.m_selectedRow = int32_t(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  m_logic.m_prefix.text = FromWx(m_prefix->GetValue());
  m_logic.m_suffix.text = FromWx(m_suffix->GetValue());
  m_logic.m_customSeparator.text = FromWx(m_customSeparator->GetValue());
  for (int i = 0; i < 4; ++i) m_logic.m_separator[i].checked = m_separator[i]->GetValue();
}

// Brings every widget to the logic's state, touching texts, items and row states only where they
// differ.
void CChildLinkedFieldPanel::ShowLogic() {
  m_showing = true;
  wxArrayString items;
  for (const std::string& item : m_logic.m_available.items) items.Add(ToWx(item));
  // Set replaces the items and drops the selection, so the selection is written after it.
  if (m_available->GetStrings() != items) m_available->Set(items);
  m_available->SetSelection(m_logic.m_available.selection);
  m_buttons[kAdd]->Enable(m_logic.m_add.enabled);

  // Rows are reused instead of cleared and refilled. Surplus rows go from the end and missing ones
  // are appended: with three rows shown and two in the logic, row 2 is deleted and rows 0 and 1
  // are compared cell by cell.
  const auto& rows = m_logic.m_rows;
  while (m_list->GetItemCount() > int(rows.size())) m_list->DeleteItem(m_list->GetItemCount() - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (long(i) >= m_list->GetItemCount()) m_list->InsertItem(long(i), "");
    for (int column = 0; column < CChildLinkedFieldDialog::kColumnCount; ++column) {
      const wxString text = ToWx(rows[i][size_t(column)]);
      if (m_list->GetItemText(long(i), column) != text) m_list->SetItem(long(i), column, text);
    }
  }
  // Selection follows the rows, since a row must exist before it can be selected. Every row but
  // m_selectedRow is cleared, and -1 clears them all.
  for (long i = 0; i < m_list->GetItemCount(); ++i) {
    const int state = i == m_logic.m_selectedRow ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : 0;
    if (m_list->GetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED) != state)
      m_list->SetItemState(i, state, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  // Guards against -1 and against an index past the last row.
  if (m_logic.m_selectedRow >= 0 && m_logic.m_selectedRow < m_list->GetItemCount())
    m_list->EnsureVisible(m_logic.m_selectedRow);

  ShowText(m_prefix, m_logic.m_prefix);
  ShowText(m_suffix, m_logic.m_suffix);
  ShowText(m_customSeparator, m_logic.m_customSeparator);
  // Only the checked button is set; the radio group clears the previous one.
  for (int i = 0; i < 4; ++i)
    if (m_logic.m_separator[i].checked) m_separator[i]->SetValue(true);
  m_showing = false;
}

}  // namespace zt
