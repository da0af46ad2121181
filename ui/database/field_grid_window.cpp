/*
 * Shows a table held by the logic in a wxGrid and sends edits back to it. Row 0 of the logic
 * becomes the column labels, so grid row r is logic row r + 1 in both directions. Opening an
 * editor first asks the logic, which can refuse; a finished edit reaches EndEdit after the grid
 * has handled its event. StartEditor picks a list or text editor, and its flag decides whether
 * EndEdit reports a pick first.
 */
#include "ui/database/field_grid_window.h"

#include "ui/core/text.h"

namespace zt {

CFieldGridWindow::CFieldGridWindow(wxWindow* parent, wxWindowID id, CMyGridCtrl& logic)
    : wxGrid(parent, id, wxDefaultPosition, wxSize(480, 110)), m_logic(logic) {
  CreateGrid(0, 0);
  SetRowLabelSize(0);
  SetColLabelSize(22);
  m_logic.SetHost(this);
  Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
    if (!m_logic.OnEditCell(event.GetRow() + 1, event.GetCol())) event.Veto();
  });
  Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
    const int row = event.GetRow(), column = event.GetCol();
    const wxString text = GetCellValue(row, column);
    // The text is copied now because a redraw before the deferred call could overwrite the cell.
    CallAfter([this, row, column, text] { EndEdit(row, column, text); });
  });
  Redraw();
}

void CFieldGridWindow::EndEdit(int row, int column, const wxString& text) {
  m_logic.OnEditCell(row + 1, column);
  if (m_listEditor) m_logic.OnListPick(FromWx(text));
  m_logic.OnEndEditCell(row + 1, column, FromWx(text));
}

void CFieldGridWindow::StartEditor(int32_t row, int32_t column, const std::vector<std::string>& entries) {
  // Set before the range check, so the flag follows the last call even when no cell gets an
  // editor.
  m_listEditor = !entries.empty();
  if (row < 1 || row - 1 >= GetNumberRows() || column >= GetNumberCols()) return;
  if (m_listEditor) {
    wxArrayString choices;
    for (const std::string& entry : entries) choices.Add(ToWx(entry));
    SetCellEditor(row - 1, column, new wxGridCellChoiceEditor(choices, false));
  } else {
    SetCellEditor(row - 1, column, new wxGridCellTextEditor);
  }
}

void CFieldGridWindow::Redraw() {
  BeginBatch();
  const int columns = m_logic.ColumnCount();
  // The header is not counted: 4 logic rows give 3 grid rows, and an empty logic gives 0 instead
  // of -1.
  const int rows = std::max(0, m_logic.RowCount() - 1);
  if (GetNumberCols() < columns) AppendCols(columns - GetNumberCols());
  if (GetNumberCols() > columns) DeleteCols(columns, GetNumberCols() - columns);
  if (GetNumberRows() < rows) AppendRows(rows - GetNumberRows());
  if (GetNumberRows() > rows) DeleteRows(rows, GetNumberRows() - rows);
  for (int c = 0; c < columns; ++c) {
    SetColLabelValue(c, ToWx(m_logic.Text(0, c)));
    SetColSize(c, m_logic.ColumnWidths()[c]);
  }
  const uint32_t header = m_logic.RowCount() > 0 && columns > 0 ? m_logic.At(0, 0).textColor : 0;
  // Colours are packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
  SetLabelTextColour(wxColour((header >> 16) & 0xFF, (header >> 8) & 0xFF, header & 0xFF));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const CMyGridCtrl::Cell& cell = m_logic.At(r + 1, c);
      SetCellValue(r, c, ToWx(cell.text));
      SetReadOnly(r, c, cell.readOnly);
      SetCellTextColour(r, c,
                        wxColour((cell.textColor >> 16) & 0xFF, (cell.textColor >> 8) & 0xFF, cell.textColor & 0xFF));
    }
  EndBatch();
  ForceRefresh();
}

}  // namespace zt
