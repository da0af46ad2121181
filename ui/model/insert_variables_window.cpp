/*
 * Lists the logic's names in a read-only grid of one column and returns the index of the chosen
 * row. The logic is initialised first, since it supplies the row count, the header, the
 * preselected row and the state of the Insert button. The button and a double click share
 * OnInsert, which stores the row, calls the logic and closes the dialog.
 */
#include "ui/model/insert_variables_window.h"

#include <wx/grid.h>
#include <wx/wx.h>

#include "model/insert_variables_dlg.h"
#include "ui/core/text.h"

namespace zt {

CInsertVariablesWindow::CInsertVariablesWindow(wxWindow* parent, CInsertVariablesDlg& logic)
    : wxDialog(parent, wxID_ANY, "Insert Variables"), m_logic(logic) {
  m_logic.OnInitDialog();

  m_grid = new wxGrid(this, CInsertVariablesDlg::kGridId, wxDefaultPosition, wxSize(290, 260));
  m_grid->CreateGrid(static_cast<int>(m_logic.m_names.size()), 1, wxGrid::wxGridSelectCells);
  m_grid->EnableEditing(false);
  m_grid->EnableDragRowSize(false);
  m_grid->EnableDragColSize(true);
  m_grid->SetRowLabelSize(0);
  m_grid->SetColLabelValue(0, ToWx(m_logic.m_header));
  m_grid->SetColSize(0, CInsertVariablesDlg::kColumnWidth);
  for (size_t row = 0; row < m_logic.m_names.size(); ++row)
    m_grid->SetCellValue(static_cast<int>(row), 0, ToWx(m_logic.m_names[row]));
  // Sets both the cursor and the selection, because OnInsert reads the selection first and falls
  // back on the cursor. A negative row leaves both alone.
  if (m_logic.m_selectedRow >= 0) {
    m_grid->SetGridCursor(m_logic.m_selectedRow, 0);
    m_grid->SelectBlock(m_logic.m_selectedRow, 0, m_logic.m_selectedRow, 0);
  }

  m_insert = new wxButton(this, wxID_OK, "Insert");
  m_insert->SetDefault();
  m_insert->Enable(m_logic.m_insertEnabled);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_insert, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_grid, 1, wxALL | wxEXPAND, 8);
  sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(sizer);

  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsert(); }, wxID_OK);
  // A double click does not pass through the button, so it has to check for itself that inserting
  // is enabled.
  m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
    m_grid->SetGridCursor(event.GetRow(), 0);
    if (m_insert->IsEnabled()) OnInsert();
  });
  m_grid->SetFocus();
}

void CInsertVariablesWindow::OnInsert() {
  // The first row of the selection, else the cursor's cell.
  int row = m_grid->GetGridCursorRow();
  const wxGridBlocks blocks = m_grid->GetSelectedBlocks();
  // Runs at most once: it takes the top row of the first block and leaves the cursor's row in
  // place when there is no selection.
  for (const wxGridBlockCoords& block : blocks) {
    row = block.GetTopRow();
    break;
  }
  m_logic.m_selectedRow = row;
  m_logic.OnOK();
  EndModal(wxID_OK);
}

bool RunInsertVariablesDialog(CInsertVariablesDlg& logic) {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  CInsertVariablesWindow window(parent, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
