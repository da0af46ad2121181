/*
 * Shows the tables, records and fields of a data source and passes edits made in the grid back to
 * the logic object. The constructor builds the controls, lets the logic open the source and fills
 * the tree from it. From then on a tree selection or an edit goes to the logic first, and
 * ShowState then copies the logic's whole state into the controls. The window is itself the editor
 * that the records grid calls, so the two must be untied before the window goes.
 */
#include "ui/database/view_data_window.h"

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {
// The three status texts take 1218 to 1220, written out in the constructor; the window's test
// looks up 1220 by number.
enum { kIdTree = 1217, kIdTabs = 1022, kIdRecords = 1164, kIdFields = 1239 };
}  // namespace

// Runs to its end even when the source does not open, leaving a complete window that can be
// destroyed; the caller must ask Opened() before showing it.
CViewDataWindow::CViewDataWindow(wxWindow* parent, CViewData& logic)
    : wxDialog(parent, wxID_ANY, "View Data", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_logic(logic) {
  m_tree = new wxTreeCtrl(this, kIdTree, wxDefaultPosition, wxSize(200, 340),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  m_tabs = new wxNotebook(this, kIdTabs);
  auto* page = new wxPanel(m_tabs);
  m_records = new CRecordGridWindow(page, kIdRecords);
  m_fields = new wxGrid(page, kIdFields, wxDefaultPosition, wxSize(420, 300));
  m_fields->CreateGrid(0, 3);
  m_fields->SetColLabelValue(0, "FieldName");
  m_fields->SetColLabelValue(1, "Type");
  m_fields->SetColLabelValue(2, "Width");
  m_fields->SetColSize(0, 200);
  m_fields->SetColSize(1, 120);
  m_fields->SetColSize(2, 70);
  m_fields->SetRowLabelSize(0);
  m_fields->EnableEditing(false);
  m_fields->Hide();
  auto* grids = new wxBoxSizer(wxVERTICAL);
  grids->Add(m_records, 1, wxEXPAND);
  grids->Add(m_fields, 1, wxEXPAND);
  page->SetSizer(grids);
  m_tabs->AddPage(page, "Records", true);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(m_tree, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(m_tabs, 1, wxEXPAND);
  auto* status = new wxBoxSizer(wxHORIZONTAL);
  m_table = new wxStaticText(this, 1218, "Table :", wxDefaultPosition, wxSize(240, -1), wxBORDER_SUNKEN);
  m_count = new wxStaticText(this, 1219, "Number of Records : ", wxDefaultPosition, wxSize(200, -1), wxBORDER_SUNKEN);
  m_readOnly = new wxStaticText(this, 1220, "Read Only", wxDefaultPosition, wxSize(140, -1), wxBORDER_SUNKEN);
  status->Add(m_table, 1, wxRIGHT, 6);
  status->Add(m_count, 1, wxRIGHT, 6);
  status->Add(m_readOnly, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 8);
  top->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizer(top);

  // Has to come before the title, grid face, tables and selection are read from the logic, and
  // after the controls exist, since ShowState writes to each of them.
  m_opened = m_logic.OnInitDialog();
  SetTitle(ToWx(m_logic.Title()));
  if (!m_logic.GridFace().empty()) m_records->SetGridFont(m_logic.GridFace(), 10);

  m_filling = true;
  wxTreeItemId root = m_tree->AddRoot("");
  for (const ViewDataTable& table : m_logic.Tables()) {
    // Index 0 is the table and field f sits at f + 1, so field 2 is items[3]. SelectItem and
    // OnTreeSelChanged rely on this layout.
    std::vector<wxTreeItemId> items{m_tree->AppendItem(root, ToWx(table.name))};
    for (const std::string& field : table.fields) items.push_back(m_tree->AppendItem(items[0], ToWx(field)));
    if (!table.fields.empty()) m_tree->Expand(items[0]);
    m_items.push_back(std::move(items));
  }
  if (m_logic.SelectedTable() >= 0) m_tree->SelectItem(m_items[m_logic.SelectedTable()][0]);
  m_filling = false;
  m_tree->Show(m_logic.TreeShown());
  // Bound after the fill, so the selection made above does not go back to the logic; the ShowState
  // call below displays it.
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) {
    if (!m_filling) OnTreeSelChanged();
  });
  // Skip lets the dialog's normal closing go on. RunViewDataDialog calls OnClose again afterwards,
  // so the logic has to accept a second call.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    m_logic.OnClose();
    event.Skip();
  });
  ShowState();
  SetSizerAndFit(top);
  // Widens a fitted size that is too small: 700 by 600 becomes 860 by 600.
  SetSize(wxSize(std::max(GetSize().x, 860), std::max(GetSize().y, 520)));
  ApplyDialogFont(this, m_font, 13);
  if (m_logic.TreeShown()) m_tree->SetFocus();
}

// The child grid is destroyed later, by the base class, when the editor part of this object is
// already gone; it must not keep the pointer.
CViewDataWindow::~CViewDataWindow() { m_records->EnableRecordEditing(nullptr); }

// A table out of range, or a field past the table's last, leaves the selection as it was.
void CViewDataWindow::SelectItem(int table, int field) {
  if (table < 0 || table >= static_cast<int>(m_items.size())) return;
  const auto& items = m_items[table];
  if (field + 1 < static_cast<int>(items.size())) m_tree->SelectItem(items[field + 1]);
}

// Finds the item's position by search and turns it back into logic indexes: position 0 is the
// table itself and is passed as field -1, position 3 as field 2.
void CViewDataWindow::OnTreeSelChanged() {
  wxTreeItemId item = m_tree->GetSelection();
  for (size_t t = 0; t < m_items.size(); ++t)
    for (size_t i = 0; i < m_items[t].size(); ++i)
      if (m_items[t][i] == item) {
        m_logic.OnTreeSelChanged(static_cast<int>(t), static_cast<int>(i) - 1);
        ShowState();
        return;
      }
}

// Keeps no state of its own, so it can be run again after each change in the logic.
void CViewDataWindow::ShowState() {
  m_tabs->SetPageText(0, ToWx(m_logic.TabText()));
  m_table->SetLabel(ToWx(m_logic.TableLabel()));
  m_count->SetLabel(ToWx(m_logic.CountLabel()));
  m_readOnly->SetLabel(ToWx(m_logic.ReadOnlyLabel()));
  m_records->Bind(m_logic.Records().IsOpen() ? &m_logic.Records() : nullptr);
  m_records->SetCaption(m_logic.GridCaption());
  // Only what the source keeps can be typed: every other source shows locked columns.
  m_records->EnableRecordEditing(m_logic.CanEdit() ? this : nullptr);
  if (!m_logic.CanEdit()) m_records->LockColumns();
  m_records->Refresh();
  const auto& rows = m_logic.FieldRows();
  // The rows are rebuilt from none, so a shorter field list leaves nothing of the previous table
  // behind.
  if (m_fields->GetNumberRows() > 0) m_fields->DeleteRows(0, m_fields->GetNumberRows());
  m_fields->AppendRows(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    m_fields->SetCellValue(row, 0, ToWx(rows[r].name));
    m_fields->SetCellValue(row, 1, ToWx(rows[r].type));
    m_fields->SetCellValue(row, 2, ToWx(rows[r].width));
    for (int c = 0; c < 3; ++c)
      m_fields->SetCellBackgroundColour(row, c, rows[r].highlighted ? wxColour(150, 150, 225) : *wxWHITE);
  }
  // Exactly one of the two grids is visible. Sizers skip hidden windows, so the new layout gives
  // the visible one the whole page.
  m_records->Show(!m_logic.FieldsGridShown());
  m_fields->Show(m_logic.FieldsGridShown());
  m_records->GetParent()->Layout();
}

// Hands the logic's answer back unchanged and queues the refresh for success and refusal alike, so
// a refused value does not stay in the cell.
bool CViewDataWindow::Changed(bool ok) {
  // a refusal was reported by the recordset; the grid is inside its own edit when this runs: show the records read
  // again afterwards
  CallAfter([this] { ShowState(); });
  return ok;
}

bool CViewDataWindow::UpdateRecordValue(int row, int field, const std::string& value) {
  return Changed(m_logic.UpdateValue(row, field, value));
}

// Fields before the typed one are sent empty: "8" typed in field 1 gives {"", "8"}. A negative
// field gives an empty list.
bool CViewDataWindow::AddRecordValue(int field, const std::string& value) {
  std::vector<std::string> values(static_cast<size_t>(std::max(field + 1, 0)));
  if (field >= 0) values[field] = value;
  return Changed(m_logic.AddRecord(values));
}

bool CViewDataWindow::DeleteRecordRow(int row) { return Changed(m_logic.DeleteRecord(row)); }

// OnClose runs on each path, whether the window was shown, cancelled or never opened, and while
// the window still exists.
bool RunViewDataDialog(CViewData& logic) {
  CViewDataWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  // A source that did not open shows nothing to view: its message is the answer, not an empty window.
  bool ok = window.Opened() && window.ShowModal() == wxID_OK;
  logic.OnClose();
  return ok;
}

}  // namespace zt
