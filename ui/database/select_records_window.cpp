/*
 * Puts the record selection dialog on screen and leaves the decisions to a logic object that it
 * refers to but doesn't own. A button press copies the controls into the logic, runs one of its
 * handlers and copies the result back, so handlers work on plain state and not on widgets. The
 * grid is the exception: the logic gets a pointer to it, set before its start-up handler runs and
 * cleared before the grid is destroyed. Clicks on row selectors go the other way, from the grid
 * into the logic and then into the selection edit.
 */
#include "ui/database/select_records_window.h"

#include <wx/wx.h>

#include "ui/controls/masked_edit.h"
#include "ui/core/text.h"
#include "ui/database/record_grid_window.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// The characters of a selection such as 2-3,5. Spaces are refused.
int IsRecordListChar(int c) { return (c >= '0' && c <= '9') || c == ',' || c == '-'; }

}  // namespace

CSelectRecordsWindow::CSelectRecordsWindow(wxWindow* parent, CSelectRecordsDlg& logic)
    : wxDialog(parent, wxID_ANY, "Select Records", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_logic(logic) {
  m_grid = new CRecordGridWindow(this, kIdcRecordGrid);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdcSelectAll, "Select All"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdcSelectNone, "Select None"), 0, wxRIGHT, 12);
  buttons->Add(new wxStaticText(this, wxID_ANY,
                                "To select/unselect a record, hold down the control key and click on the leftmost "
                                "column of the grid."),
               1, wxALIGN_CENTER_VERTICAL);
  auto* records = new wxBoxSizer(wxHORIZONTAL);
  records->Add(new wxStaticText(this, wxID_ANY, "Records:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_edit = new CMaskedEdit(this, kIdcSelectionEdit);
  // The symbol must be known before SetMask uses it. The mask has 200 places, each taking one
  // digit, comma or hyphen.
  m_edit->Behavior().GetSymbols().push_back(CMaskSymbol('?', IsRecordListChar));
  m_edit->Behavior().m_insertMode = true;
  m_edit->Behavior().SetMask(std::string(200, '?'));
  records->Add(m_edit, 1, wxRIGHT, 6);
  records->Add(new wxButton(this, kIdcFilterAndSort, "Filter and Sort"), 0, wxRIGHT, 6);
  records->Add(new wxButton(this, kIdcRefreshSelection, "Refresh"));

  auto* search = new wxStaticBoxSizer(wxHORIZONTAL, this, "Quick Search - Select column and enter matching data");
  // The search controls are children of the static box, as wxStaticBoxSizer expects. FindWindow in
  // ShowState searches downwards and still finds them.
  wxWindow* box = search->GetStaticBox();
  m_column = new wxChoice(box, kIdcQuickSearchColumn, wxDefaultPosition, wxSize(160, -1));
  m_value = new wxTextCtrl(box, kIdcQuickSearchValue, "", wxDefaultPosition, wxSize(200, -1));
  search->Add(m_column, 0, wxALL, 4);
  search->Add(m_value, 1, wxALL, 4);
  search->Add(new wxButton(box, kIdcQuickSearchGo, "Go"), 0, wxALL, 4);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_grid, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(records, 0, wxEXPAND | wxALL, 8);
  top->Add(search, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  ApplyDialogFont(this, m_font, 13);

  // Must come before OnInitDialog below, so that the logic has its grid when it starts.
  m_logic.SetGrid(m_grid);
  // The controls aren't read first: here the grid holds the newer selection, and the edit is
  // rewritten from it.
  m_grid->OnSelectionChanged([this] {
    m_logic.ReadGridSelection(1);
    ShowState();
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CSelectRecordsDlg::SelectAllRecords); }, kIdcSelectAll);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CSelectRecordsDlg::ClearSelection); }, kIdcSelectNone);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CSelectRecordsDlg::OnRefresh); }, kIdcRefreshSelection);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CSelectRecordsDlg::OnFilterAndSort); }, kIdcFilterAndSort);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CSelectRecordsDlg::OnQuickSearch); }, kIdcQuickSearchGo);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The selection may have been typed without pressing Refresh, so it is read before OnOK
        // judges it. If OnOK refuses, the dialog stays open, because the event isn't skipped to
        // wxDialog's own handler.
        ReadControls();
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    m_logic.OnClose();
    // Lets wxDialog go on to end the dialog as cancelled.
    e.Skip();
  });
  m_logic.OnInitDialog();
  ShowState();
  // Fitting gives the smallest size that holds the controls; this widens it to at least 680 by
  // 520.
  SetSize(wxSize(std::max(GetSize().x, 680), std::max(GetSize().y, 520)));
}

// The logic outlives the window, and the child grid is deleted after this body has run.
CSelectRecordsWindow::~CSelectRecordsWindow() { m_logic.SetGrid(nullptr); }

// Has to run before a handler, since the ShowState that follows overwrites the edit with the
// logic's text.
void CSelectRecordsWindow::ReadControls() {
  m_logic.Ctl(kIdcSelectionEdit).text = FromWx(m_edit->GetValue());
  m_logic.Ctl(kIdcQuickSearchValue).text = FromWx(m_value->GetValue());
  m_logic.m_searchColumn = m_column->GetSelection() == wxNOT_FOUND ? -1 : m_column->GetSelection();
}

void CSelectRecordsWindow::Act(void (CSelectRecordsDlg::*handler)()) {
  ReadControls();
  (m_logic.*handler)();
  ShowState();
}

void CSelectRecordsWindow::ShowState() {
  // ChangeValue sends no text event, so showing state doesn't look like typing.
  m_edit->ChangeValue(ToWx(m_logic.Ctl(kIdcSelectionEdit).text));
  // Refilled only when the number of names differs, which leaves the list alone on ordinary
  // updates.
  if (m_column->GetCount() != m_logic.m_searchColumns.size()) {
    m_column->Clear();
    for (const std::string& name : m_logic.m_searchColumns) m_column->Append(ToWx(name));
  }
  // A negative index means no column is chosen, and the list is then left as it is.
  if (m_logic.m_searchColumn >= 0) m_column->SetSelection(m_logic.m_searchColumn);
  for (int32_t id : {kIdcQuickSearchColumn, kIdcQuickSearchValue, kIdcQuickSearchGo})
    FindWindow(id)->Enable(m_logic.Ctl(id).enabled);
}

bool RunSelectRecordsDialog(CSelectRecordsDlg& logic) {
  // The application object may be missing, in which case the dialog has no parent.
  CSelectRecordsWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  const bool ok = window.ShowModal() == wxID_OK;
  logic.SetGrid(nullptr);
  return ok;
}

}  // namespace zt
