#include "ui/pages/data/gs1_rows_grid_events.h"

#include <wx/listctrl.h>

namespace zt {

namespace {

// The grid's notification of a selection about to change.
constexpr int kSelectionChanging = -100;
// The list leaves out the grid's header row.
constexpr int kFirstListedRow = 1;

}  // namespace

CGs1RowsGridEvents::CGs1RowsGridEvents(wxListCtrl* list, CBarcodeDataPS& logic, RowButtons buttons, ChangedFn changed)
    : m_list(list), m_logic(logic), m_buttons(buttons), m_changed(std::move(changed)) {
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CGs1RowsGridEvents::OnSelected, this);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CGs1RowsGridEvents::OnActivated, this);
  // Enter on a row edits it: the list hears the key before the sheet, whose Return would press OK.
  m_list->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE && item >= 0) {
      EditRow(static_cast<int>(item) + kFirstListedRow);
      return;
    }
    event.Skip();
  });
  // With no row selected the row commands act on none. Looked at afterwards: a refill of the list deselects
  // for a moment, and a click on another row deselects before it selects.
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
    event.Skip();
    m_list->CallAfter([this] {
      if (m_list->GetSelectedItemCount() == 0) m_logic.rows.SetSelectedRows({});
    });
  });
}

void CGs1RowsGridEvents::OnSelected(wxListEvent& event) {
  event.Skip();
  if (m_selecting) return;
  const int row = static_cast<int>(event.GetIndex()) + kFirstListedRow;
  m_logic.rows.OnGridNotify(kSelectionChanging, row);
  m_logic.rows.SetSelectedRows({row});
  m_logic.grid.OnLButtonDownDone();
  Apply();
}

void CGs1RowsGridEvents::OnActivated(wxListEvent& event) {
  EditRow(static_cast<int>(event.GetIndex()) + kFirstListedRow);
}

void CGs1RowsGridEvents::EditRow(int row) {
  // The edit refills the list: not from inside the list's own event.
  m_list->CallAfter([this, row] {
    if (row >= m_logic.grid.GetRowCount()) return;
    m_changed([this, row] {
      m_logic.rows.SetSelectedRows({row});
      // A custom row's cells are no builder buttons: the row answers as "Edit" does (it points to "Edit Custom AI").
      if (m_logic.grid.GetItemText(row, 3) == "C")
        m_logic.rows.OnRowEdit();
      else
        m_logic.grid.OnButtonCellClick(row, 2);
    });
  });
}

void CGs1RowsGridEvents::Apply() {
  const std::vector<int>& selected = m_logic.rows.SelectedRows();
  if (selected.size() == 1) {
    const long item = selected.front() - kFirstListedRow;
    if (item >= 0 && item < m_list->GetItemCount() &&
        !(m_list->GetItemState(item, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) {
      m_selecting = true;
      m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_selecting = false;
    }
  }
  if (!m_logic.panel[DataControl::dataGrid].visible) return;
  const CGs1RowsEditor::RowButtons& b = m_logic.rows.Buttons();
  const bool enabled[] = {b.add, b.remove, b.up, b.down, b.duplicate, b.edit, b.addCustom, b.editCustom};
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]) m_buttons[i]->Enable(enabled[i]);
}

}  // namespace zt
