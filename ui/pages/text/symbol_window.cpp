/*
 * Shows a CSymbolDlg as a font list over a grid of characters and runs it modally. The logic
 * object supplies the grid's size, texts and cell font, and gets back the chosen font index and
 * cell before each of its handlers is called. Both the Insert button and a double click end in
 * OnInsert, where the logic object decides whether the dialog may close. The window only borrows
 * that object, so it must outlive the modal run.
 */
#include "ui/pages/text/symbol_window.h"

#include <wx/grid.h>
#include <wx/wx.h>

#include "pages/text/symbol_dlg.h"
#include "ui/core/text.h"

namespace zt {

CSymbolWindow::CSymbolWindow(wxWindow* parent, CSymbolDlg& logic)
    : wxDialog(parent, wxID_ANY, "Insert Symbol"), m_logic(logic) {
  // Runs before the widgets are made, because the font items, the grid's dimensions and its texts
  // are read from the logic object just below.
  m_logic.OnInitDialog();

  m_fonts = new wxChoice(this, CSymbolDlg::kFontComboId);
  for (const std::string& name : m_logic.m_fontItems) m_fonts->Append(ToWx(name));
  m_fonts->SetSelection(m_logic.m_fontSelection);

  m_grid = new wxGrid(this, CSymbolDlg::kGridId);
  m_grid->CreateGrid(m_logic.m_rows, m_logic.m_columns, wxGrid::wxGridSelectCells);
  m_grid->EnableEditing(false);
  m_grid->EnableDragColSize(false);
  m_grid->EnableDragRowSize(false);
  m_grid->EnableDragGridSize(false);
  m_grid->SetRowLabelSize(0);
  m_grid->SetColLabelSize(0);
  m_grid->SetDefaultColSize(m_logic.m_cellWidth, true);
  m_grid->SetDefaultRowSize(m_logic.m_cellHeight, true);
  m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  for (int32_t row = 0; row < m_logic.m_rows; ++row)
    for (int32_t column = 0; column < m_logic.m_columns; ++column)
      m_grid->SetCellValue(row, column, ToWx(m_logic.CellText(row, column)));
  ApplyCellFont();
  // Room for the cells plus two pixels each way: 10 columns 20 wide would ask for a width of 202.
  m_grid->SetInitialSize(
      wxSize(m_logic.m_columns * m_logic.m_cellWidth + 2, m_logic.m_rows * m_logic.m_cellHeight + 2));

  m_status = new wxStaticText(this, CSymbolDlg::kStatusId, "", wxDefaultPosition, wxSize(200, -1));

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Font"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  top->Add(m_fonts, 1);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_status, 1, wxALIGN_CENTER_VERTICAL);
  auto* insert = new wxButton(this, wxID_OK, "Insert");
  insert->SetDefault();
  buttons->Add(insert, 0, wxLEFT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 0, wxALL | wxEXPAND, 8);
  sizer->Add(m_grid, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  sizer->Add(buttons, 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(sizer);

  m_fonts->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // The index must be stored before OnFontChanged, and the cell font is read again only after
    // it. The cell texts stay as they were filled in above.
    m_logic.m_fontSelection = m_fonts->GetSelection();
    m_logic.OnFontChanged();
    ApplyCellFont();
    m_grid->ForceRefresh();
  });
  // Stands in for the grid's private message: every move of the selected cell.
  m_grid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
    // wxGrid sends this event before it moves its cursor, so the new cell is taken from the event
    // and not from the grid.
    event.Skip();
    m_logic.m_selectedRow = event.GetRow();
    m_logic.m_selectedColumn = event.GetCol();
    m_logic.OnCellSelected();
    m_status->SetLabel(ToWx(m_logic.m_status));
  });
  m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
    m_logic.m_selectedRow = event.GetRow();
    m_logic.m_selectedColumn = event.GetCol();
    OnInsert();
  });
  // This handler does not skip the event, so wxDialog's own closing on wxID_OK does not run and a
  // refused choice can keep the window open. Cancel still has the default handling.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsert(); }, wxID_OK);
}

void CSymbolWindow::ApplyCellFont() {
  // Without a face the grid keeps the default cell font it has.
  if (m_logic.m_cellFont.face.empty()) return;
  // A pixel width of 0 leaves the width to be chosen from the height.
  wxFont font(wxSize(0, m_logic.m_cellFont.height), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
              false, ToWx(m_logic.m_cellFont.face));
  m_grid->SetDefaultCellFont(font);
}

void CSymbolWindow::OnInsert() {
  // The cursor row is -1 while the grid has no current cell; with no selection either, the cell
  // last stored in the logic object stands.
  if (m_grid->IsSelection() || m_grid->GetGridCursorRow() >= 0) {
    m_logic.m_selectedRow = m_grid->GetGridCursorRow();
    m_logic.m_selectedColumn = m_grid->GetGridCursorCol();
  }
  m_logic.m_fontSelection = m_fonts->GetSelection();
  // An empty cell or no font keeps the dialog open.
  if (m_logic.OnOK()) EndModal(wxID_OK);
}

bool RunSymbolDialog(CSymbolDlg& logic) {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  CSymbolWindow window(parent, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
