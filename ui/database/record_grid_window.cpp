/*
 * Shows an open recordset in a wxGrid without copying it: a table class answers the grid's
 * requests by moving the recordset to the asked row and reading one field. The panel owns the
 * grid, and the grid owns the table. Bind swaps the recordset and tells the grid its new size,
 * since the grid keeps counts of its own. Grid rows count from 0, while records count from 1 in
 * the selection methods and in recordset positions. With an editor set there is one more row below
 * the records, and typed values and deletions go to that editor.
 */
#include "ui/database/record_grid_window.h"

#include <wx/grid.h>
#include <wx/wx.h>

#include "platform/database/ado_errors.h"
#include "ui/core/text.h"

namespace zt {

// Rows of the recordset, fetched by position when the grid draws them.
class CRecordTable : public wxGridTableBase {
 public:
  void SetRecords(CAdoRecordset* records) { m_records = records; }
  void SetEditor(IRecordEditor* editor) { m_editor = editor; }
  IRecordEditor* Editor() const { return m_editor; }
  CAdoRecordset* Records() const { return m_records; }
  // Zero without a recordset or with a closed one, so the grid can still ask for cells and labels
  // then and gets empty ones.
  int Rows() const { return m_records && m_records->IsOpen() ? static_cast<int>(m_records->GetRecordCount()) : 0; }
  int Columns() const { return m_records && m_records->IsOpen() ? static_cast<int>(m_records->GetFieldCount()) : 0; }

  // The extra row takes a new record. With 12 records and an editor this gives 13, and the last
  // row, 12, lies outside Rows().
  int GetNumberRows() override { return Rows() + (m_editor && Columns() > 0 ? 1 : 0); }
  int GetNumberCols() override { return Columns(); }
  // Moves the recordset's current record, so code that shares the recordset can't count on its
  // position after the grid has painted.
  wxString GetValue(int row, int col) override {
    if (row >= Rows() || col >= Columns()) return {};
    try {
      QuietDatabaseErrors quiet;
      m_records->SetAbsolutePosition(row + 1);
      std::string text;
      if (m_records->GetFieldText(col, text)) return ToWx(text);
      // the text getter refuses currency: shown from its value in ten-thousandths
      CurrencyValue money;
      if (m_records->GetFieldCurrency(col, money) && money.status == ValueStatus::valid) {
        // Negated as unsigned, because the lowest signed value has no positive counterpart.
        const uint64_t units = money.value < 0 ? 0 - static_cast<uint64_t>(money.value) : money.value;
        // Adding 10000 keeps the leading zeros. For 12340500 the remainder is 500, 10500 loses its
        // first digit to give 0500, the zeros at the end go, and the cell shows 1234.05.
        std::string fraction = std::to_string(10000 + units % 10000).substr(1);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        // The sign is written apart from the digits, so -5000 gives -0.5 although its whole part
        // is 0.
        return ToWx((money.value < 0 ? "-" : "") + std::to_string(units / 10000) +
                    (fraction.empty() ? "" : "." + fraction));
      }
    } catch (const CComError&) {
    }
    // Reached for a null currency, a field neither getter can read, or a read that threw
    // CComError: the cell stays empty and painting goes on.
    return {};
  }
  // Nothing is stored here. The grid shows a new value only once GetValue reads it back from the
  // recordset.
  void SetValue(int row, int col, const wxString& value) override {
    if (!m_editor || col >= Columns()) return;
    if (row < Rows())
      m_editor->UpdateRecordValue(row, col, FromWx(value));
    else
      m_editor->AddRecordValue(col, FromWx(value));
  }
  bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
  wxString GetColLabelValue(int col) override {
    CAdoFieldInfo info;
    // The column check also covers a missing recordset, since Columns() is then 0.
    if (col < Columns() && m_records->GetFieldInfoByIndex(col, &info)) return ToWx(info.name);
    return {};
  }
  wxString GetRowLabelValue(int row) override { return m_editor && row >= Rows() ? "*" : ""; }

 private:
  CAdoRecordset* m_records = nullptr;
  IRecordEditor* m_editor = nullptr;
};

CRecordGridWindow::CRecordGridWindow(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  m_caption = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(520, 260));
  m_table = new CRecordTable;
  // With true the grid deletes the table. Whole-row selection is also what makes
  // GetSelectedRowBlocks return blocks in SelectedRecords.
  m_grid->SetTable(m_table, true, wxGrid::wxGridSelectRows);
  m_grid->SetRowLabelSize(24);
  m_grid->EnableEditing(false);
  m_grid->DisableDragRowSize();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_caption, 0, wxEXPAND | wxBOTTOM, 2);
  sizer->Add(m_grid, 1, wxEXPAND);
  SetSizer(sizer);

  m_grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& event) {
    // A column label has row -1 and is left to the grid. Row labels are not skipped, so the grid's
    // own selection handling doesn't run on top of OnLabelClick.
    if (event.GetRow() < 0) {
      event.Skip();
      return;
    }
    OnLabelClick(event.GetRow(), event.ControlDown());
  });
  m_grid->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    IRecordEditor* editor = m_table->Editor();
    // While a cell is being edited, Delete belongs to its text and must not remove records.
    if (!editor || event.GetKeyCode() != WXK_DELETE || m_grid->IsCellEditControlShown()) {
      event.Skip();
      return;
    }
    // Numbers count from 1, hence the -1 below. The row for new records is passed over if
    // selected, and the first refused deletion ends the loop.
    std::vector<int32_t> rows = SelectedRecords();
    // from the last, so that the rows before keep their places
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (*it - 1 < m_table->Rows() && !editor->DeleteRecordRow(*it - 1)) break;
  });
  // a click in a cell moves the cursor only: rows are chosen with their selectors
  m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK,
               [this](wxGridEvent& event) { m_grid->SetGridCursor(event.GetRow(), event.GetCol()); });
}

CRecordGridWindow::~CRecordGridWindow() = default;

// Ctrl toggles one row and keeps the rest; a plain click leaves just this row selected. The
// callback runs last, so it sees the finished selection.
void CRecordGridWindow::OnLabelClick(int row, bool control) {
  if (control) {
    if (m_grid->IsInSelection(row, 0))
      m_grid->DeselectRow(row);
    else
      m_grid->SelectRow(row, true);
  } else {
    m_grid->ClearSelection();
    m_grid->SelectRow(row);
  }
  if (m_changed) m_changed();
}

void CRecordGridWindow::Bind(CAdoRecordset* records) {
  // The grid's own counts, still those of the previous recordset. They must be read before the
  // messages below change them.
  const int oldRows = m_grid->GetNumberRows(), oldCols = m_grid->GetNumberCols();
  // Holds back painting while the table already has the new recordset and the grid still has the
  // old size.
  m_grid->BeginBatch();
  m_grid->ClearSelection();
  m_table->SetRecords(records);
  const int rows = m_table->GetNumberRows(), cols = m_table->Columns();
  // All old rows and columns go and the new ones are appended, whatever the overlap: from 12
  // records to 2, the grid drops 12 rows and adds 2. Empty sides send no message.
  if (oldRows > 0) {
    wxGridTableMessage gone(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, oldRows);
    m_grid->ProcessTableMessage(gone);
  }
  if (oldCols > 0) {
    wxGridTableMessage gone(m_table, wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, oldCols);
    m_grid->ProcessTableMessage(gone);
  }
  if (cols > 0) {
    wxGridTableMessage added(m_table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols);
    m_grid->ProcessTableMessage(added);
  }
  if (rows > 0) {
    wxGridTableMessage added(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows);
    m_grid->ProcessTableMessage(added);
  }
  m_grid->EndBatch();
}

void CRecordGridWindow::EnableRecordEditing(IRecordEditor* editor) {
  m_table->SetEditor(editor);
  m_grid->EnableEditing(editor != nullptr);
  // Binds the same recordset again because the editor changes the row count by one.
  Bind(m_table->Records());
}

void CRecordGridWindow::SetCaption(const std::string& caption) { m_caption->SetLabel(ToWx(caption)); }

void CRecordGridWindow::Refresh() {
  // Sizing measures the cells, and each one costs a read from the recordset, so wide tables keep
  // their widths. False leaves the minimum widths alone, so columns can still be narrowed.
  if (m_grid->GetNumberCols() > 0 && m_grid->GetNumberCols() <= 50) m_grid->AutoSizeColumns(false);
  m_grid->ForceRefresh();
}

void CRecordGridWindow::LockColumns() {
  for (int c = 0; c < m_grid->GetNumberCols(); ++c) {
    // Each column gets an attribute of its own, because SetColAttr takes over the reference.
    // Columns must already be bound.
    auto* attr = new wxGridCellAttr;
    attr->SetReadOnly(true);
    m_grid->SetColAttr(c, attr);
  }
}

void CRecordGridWindow::SetGridFont(const std::string& face, int32_t points) {
  m_font = m_grid->GetDefaultCellFont();
  m_font.SetFaceName(ToWx(face));
  m_font.SetPointSize(points);
  m_grid->SetDefaultCellFont(m_font);
  m_grid->ForceRefresh();
}

std::vector<int32_t> CRecordGridWindow::SelectedRecords() const {
  std::vector<int32_t> out;
  // The blocks come in ascending order without overlaps, so the numbers are sorted and unique.
  for (const wxGridBlockCoords& block : m_grid->GetSelectedRowBlocks())
    for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row) out.push_back(row + 1);
  return out;
}

void CRecordGridWindow::ClearSelectedRecords() { m_grid->ClearSelection(); }

void CRecordGridWindow::SelectRecords(int32_t first, int32_t last) {
  const int rows = m_grid->GetNumberRows();
  // Clamps to the grid: 0 to 99 on 12 rows becomes 1 to 12, that is grid rows 0 to 11. A range
  // wholly outside ends up with first above last and selects nothing.
  first = std::max(first, 1);
  last = std::min(last, rows);
  if (first > last || m_grid->GetNumberCols() == 0) return;
  // Adds to the present selection. The changed callback isn't called, so the logic can select rows
  // without being told of its own change.
  m_grid->SelectBlock(first - 1, 0, last - 1, m_grid->GetNumberCols() - 1, true);
}

}  // namespace zt
