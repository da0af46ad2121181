/*
 * Fills a read-only, one-column wxGrid with the core's rows and turns a press on a cell into a
 * copy-only text drag; the core's row 0 becomes the column heading, so grid row n stands for core
 * row n + 1.
 */
#include "ui/app/grid_view_window.h"

#include <wx/dnd.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "ui/core/text.h"

namespace zt {

CGridViewWindow::CGridViewWindow(wxWindow* parent, const SymbologyTable& table) : wxPanel(parent, wxID_ANY) {
  m_core.OnInitialUpdate(table);
  const std::vector<std::string>& rows = m_core.Rows();
  m_grid = new wxGrid(this, 100, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
  // The rows must hold at least the heading: four of them give three grid rows.
  m_grid->CreateGrid(int(rows.size()) - 1, 1, wxGrid::wxGridSelectRows);
  m_grid->EnableGridLines(false);
  m_grid->EnableEditing(false);
  m_grid->EnableDragColSize(true);
  m_grid->SetRowLabelSize(0);
  m_grid->SetColLabelValue(0, ToWx(rows[0]));
  m_grid->SetColSize(0, CGridView::kColumnWidth);
  for (size_t row = 1; row < rows.size(); ++row) m_grid->SetCellValue(int(row) - 1, 0, ToWx(rows[row]));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_grid, 1, wxEXPAND);
  SetSizer(sizer);
  m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CGridViewWindow::OnCellPress, this);
}

void CGridViewWindow::OnCellPress(wxGridEvent& event) {
  // The event is not skipped, so the grid does no selecting of its own and the pressed row is
  // marked here, even when its text is empty and no drag starts.
  m_grid->SetGridCursor(event.GetRow(), 0);
  m_grid->SelectRow(event.GetRow());
  const std::string text = m_core.DragText(event.GetRow() + 1);
  if (text.empty()) return;
  wxTextDataObject payload(ToWx(text));
  wxDropSource source(payload, m_grid->GetGridWindow());
  source.DoDragDrop(wxDrag_CopyOnly);
}

}  // namespace zt
