/*
 * Shows the pick list as an editable one-column list and passes edits, selection and removal to
 * CChildPickList. The logic owns the rows; the list control is compared with them after each
 * action and refilled only if they differ. Edits and selection changes are finished with
 * CallAfter, since the list control is still in the middle of its own work when it sends those
 * events. The order of the deferred calls matters: the next row is opened for editing before the
 * redraw runs.
 */
#include "ui/pages/fields/child_pick_list_panel.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "pages/fields/child_pick_list.h"
#include "ui/core/text.h"
#include "ui/framework/child_dialog_keys.h"
#include "ui/framework/dialog_font.h"

namespace zt {

void CChildPickListPanel::BuildControls() {
  m_logic.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(470, 200),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxLC_HRULES | wxLC_VRULES);
  m_list->AppendColumn("Item List", wxLIST_FORMAT_LEFT, 450);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);

  auto* line = new wxBoxSizer(wxHORIZONTAL);
  m_remove = new wxButton(this, wxID_ANY, "Remove Item");
  // wxST_NO_AUTORESIZE keeps the width the sizer gave the line when the selected item's text
  // changes.
  m_selection = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(300, -1), wxST_NO_AUTORESIZE);
  line->Add(m_remove, 0, wxRIGHT, 12);
  line->Add(m_selection, 1, wxALIGN_CENTER_VERTICAL);
  sizer->Add(line, 0, wxEXPAND | wxALL, 4);

  auto* behavior = new wxBoxSizer(wxHORIZONTAL);
  m_behavior = new wxChoice(this, wxID_ANY);
  behavior->Add(new wxStaticText(this, wxID_ANY, "List Behavior"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  behavior->Add(m_behavior, 1);
  sizer->Add(behavior, 0, wxEXPAND | wxALL, 4);

  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  ShowLogic();
  KeepDialogKeysInside(this);

  // Single selection sends the old row's deselection before the new row's selection: look once both are done.
  auto selection = [this](wxListEvent&) { CallAfter([this] { SelectionMayHaveChanged(); }); };
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, selection);
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, selection);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { EditRow(int(event.GetIndex())); });
  m_list->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
    const int row = int(event.GetIndex());
    ToLogic();
    // The logic decides what a finished edit means, and true asks for a new row. A cancelled edit
    // is passed on as well, with the last argument false.
    if (m_logic.OnEndEdit(row, FromWx(event.GetLabel()), !event.IsEditCancelled())) {
      // The list writes the edited text into its row after this handler; the new placeholder goes below it.
      m_showing = true;
      const long added = m_list->InsertItem(m_list->GetItemCount(), ToWx(CChildPickList::kPlaceholder));
      m_list->SetItemState(added, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_list->EnsureVisible(added);
      m_showing = false;
      const int next = m_logic.PlaceholderRow();
      // Deferred because the current editor is still open here, and EditRow does nothing while one
      // is.
      CallAfter([this, next] { EditRow(next); });
    }
    // Redrawing now would find the old text in the edited row, take the rows for different and
    // rebuild the list. Once the list has stored the text, the rows can match and the newly opened
    // editor survives.
    CallAfter([this] { ShowLogic(); });
  });
  m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ToLogic();
    m_logic.OnRemoveItem();
    ShowLogic();
  });
}

int CChildPickListPanel::SelectedRow() const {
  return int(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Moving from row 0 to row 1 queues two calls. The first finds 1 against the logic's 0 and handles
// the change; the second finds them equal and returns. The same comparison stops the events caused
// by ShowLogic, whose queued calls run after m_showing is false again.
void CChildPickListPanel::SelectionMayHaveChanged() {
  if (m_showing || SelectedRow() == m_logic.m_selectedRow) return;
  ToLogic();
  m_logic.OnSelectionChanged();
  ShowLogic();
}

// Ignores a row that is gone by the time a deferred call runs, and never opens a second editor
// over an open one.
void CChildPickListPanel::EditRow(int row) {
  if (row >= 0 && row < m_list->GetItemCount() && !m_list->GetEditControl()) m_list->EditLabel(row);
}

// The row texts are not copied here; they reach the logic one at a time through OnEndEdit.
void CChildPickListPanel::ToLogic() {
  m_logic.m_selectedRow = SelectedRow();
  m_logic.m_behavior.selection = m_behavior->GetSelection();
}

void CChildPickListPanel::ShowLogic() {
  m_showing = true;
  const auto& rows = m_logic.m_rows;
  bool same = m_list->GetItemCount() == int(rows.size());
  for (size_t i = 0; same && i < rows.size(); ++i) same = FromWx(m_list->GetItemText(long(i))) == rows[i];
  if (!same) {
    m_list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) m_list->InsertItem(long(i), ToWx(rows[i]));
  }
  // Read after a possible rebuild, which drops the list's selection.
  const int selected = SelectedRow();
  if (selected != m_logic.m_selectedRow) {
    // Cleared explicitly, because the logic may want no row selected and then no new selection
    // would replace the old one.
    if (selected >= 0) m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    if (m_logic.m_selectedRow >= 0) {
      m_list->SetItemState(m_logic.m_selectedRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_list->EnsureVisible(m_logic.m_selectedRow);
    }
  }
  m_remove->Enable(m_logic.m_remove.enabled);
  const wxString selection = ToWx(m_logic.m_selection.text);
  // SetLabelText shows an ampersand in an item literally, where SetLabel would take it for a
  // mnemonic.
  if (m_selection->GetLabelText() != selection) m_selection->SetLabelText(selection);
  wxArrayString items;
  for (const std::string& item : m_logic.m_behavior.items) items.Add(ToWx(item));
  if (m_behavior->GetStrings() != items) m_behavior->Set(items);
  m_behavior->SetSelection(m_logic.m_behavior.selection);
  m_showing = false;
}

}  // namespace zt
