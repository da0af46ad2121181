/*
 * Keeps the cells, column widths and row heights of the Data page's grid and turns edits, list
 * choices and button clicks into changes of them, followed by a repaint. Starting an edit records
 * the cell, and a later list choice acts on that row, so the edit has to come first. Setters
 * ignore a position outside the grid and getters answer 0 or an empty text. Owner and host may be
 * null, and calls to them are then skipped.
 */
#include "pages/data/barcode_data_grid.h"

namespace {
constexpr int kRowHeight = 22;
}  // namespace

int CBarcodeDataGrid::SetOwnerPage(IBarcodeDataGridOwner* owner) {
  m_owner = owner;
  return 0;
}

// Cells and heights must keep the same number of rows, so both are resized here. Rows that stay
// keep their contents, and shrinking drops rows from the end.
void CBarcodeDataGrid::SetRowCount(int rows) {
  if (rows < 0) rows = 0;
  m_cells.resize(rows, std::vector<Cell>(m_columns));
  m_rowHeights.resize(rows, kRowHeight);
}

void CBarcodeDataGrid::SetColumnCount(int columns) {
  if (columns < 0) columns = 0;
  m_columns = columns;
  for (auto& row : m_cells) row.resize(columns);
  m_columnWidths.resize(columns, 0);
}

void CBarcodeDataGrid::SetColumnWidth(int column, int width) {
  if (column >= 0 && column < m_columns) m_columnWidths[column] = width;
}

int CBarcodeDataGrid::GetColumnWidth(int column) const {
  return column >= 0 && column < m_columns ? m_columnWidths[column] : 0;
}

void CBarcodeDataGrid::SetRowHeight(int row, int height) {
  if (row >= 0 && row < GetRowCount()) m_rowHeights[row] = height;
}

int CBarcodeDataGrid::GetRowHeight(int row) const { return row >= 0 && row < GetRowCount() ? m_rowHeights[row] : 0; }

bool CBarcodeDataGrid::IsCell(int row, int column) const {
  return row >= 0 && row < GetRowCount() && column >= 0 && column < m_columns;
}

// The pointer is good only until the number of rows or columns changes, since the vectors may then
// move their cells.
CBarcodeDataGrid::Cell* CBarcodeDataGrid::GetCell(int row, int column) {
  return IsCell(row, column) ? &m_cells[row][column] : nullptr;
}

void CBarcodeDataGrid::SetItemText(int row, int column, const std::string& text) {
  if (Cell* cell = GetCell(row, column)) cell->text = text;
}

std::string CBarcodeDataGrid::GetItemText(int row, int column) const {
  return IsCell(row, column) ? m_cells[row][column].text : std::string();
}

void CBarcodeDataGrid::SetItemState(int row, int column, uint32_t state) {
  if (Cell* cell = GetCell(row, column)) cell->state = state;
}

uint32_t CBarcodeDataGrid::GetItemState(int row, int column) const {
  return IsCell(row, column) ? m_cells[row][column].state : 0;
}

void CBarcodeDataGrid::SetCellType(int row, int column, CellType type) {
  if (Cell* cell = GetCell(row, column)) cell->type = type;
}

int CBarcodeDataGrid::InsertRow(const std::string& heading) {
  SetRowCount(GetRowCount() + 1);
  int row = GetRowCount() - 1;
  SetItemText(row, 0, heading);
  return row;
}

void CBarcodeDataGrid::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  m_cells.erase(m_cells.begin() + row);
  m_rowHeights.erase(m_rowHeights.begin() + row);
}

void CBarcodeDataGrid::Repaint() {
  if (m_host) m_host->Repaint();
}

// The position is recorded even when editing is refused. Column 0 holds the headings and cannot be
// edited.
bool CBarcodeDataGrid::OnEditCell(int row, int column) {
  m_editedRow = row;
  m_editedColumn = column;
  if (column == 0 || !IsCell(row, column)) return false;
  return (GetItemState(row, column) & kReadOnly) == 0;
}

void CBarcodeDataGrid::OnEndEditCell(int row, int column, const std::string& text) {
  SetItemText(row, column, text);
  SetCellType(row, column, CellType::plain);
  Repaint();
}

void CBarcodeDataGrid::OnLButtonDownDone() {
  for (int row = 1; row < GetRowCount(); ++row) {
    if (Cell* cell = GetCell(row, 0)) {
      cell->image = -1;
      cell->type = CellType::plain;
    }
  }
  Repaint();
}

int CBarcodeDataGrid::OnComboSelection(const std::string& text) {
  if (text != "END" && !text.empty()) {
    int row = 0;
    if (m_editedRow == GetRowCount() - 1) row = InsertRow("");
    SetRowHeight(row, kRowHeight);
  } else if (text == "END" && m_editedRow >= 0 && m_editedRow < GetRowCount() - 1) {
    SetRowCount(m_editedRow + 1);
    if (m_owner) m_owner->TruncateAIRows();
  }
  Repaint();
  FitToScrollBar();
  return 0;
}

int CBarcodeDataGrid::OnButtonCellClick(int row, int column) {
  if (m_owner) m_owner->EditAIRow(row, column);
  Repaint();
  return 0;
}

// A left edge of 0 counts as no recorded position. Both edges belong to the grid, hence the + 1:
// 10 to 209 is 200 wide.
void CBarcodeDataGrid::FitToScrollBar() {
  if (m_recorded.left == 0 || !m_host) return;
  const int width = m_recorded.right - m_recorded.left + 1;
  const int height = m_recorded.bottom - m_recorded.top + 1;
  const int allowance = HasVerticalScrollBar() ? m_host->ScrollBarWidth() : 0;
  m_host->MoveWindow(m_recorded.left, m_recorded.top, width + allowance, height);
}
