/*
 * Lists the identifiers that a CSelectAIDlg offers and hands the user's choice back to it. The
 * constructor lets the logic initialise, then adds one list row for each logic row under the same
 * index, so list positions match the entries of Selection. Insert and activating a row both run
 * ReadSelection before the logic's handler; Cancel leaves the selection as it was.
 */
#include "ui/pages/gs1/select_ai_dialog.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CSelectAIWindow::CSelectAIWindow(wxWindow* parent, CSelectAIDlg& logic)
    : wxDialog(parent, wxID_ANY, "Select Application Identifier"), m_logic(logic) {
  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(580, 320),
                          wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
  m_list->AppendColumn("Application Identifier", wxLIST_FORMAT_LEFT, 120);
  m_list->AppendColumn("Description", wxLIST_FORMAT_LEFT, 440);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* insert = new wxButton(this, wxID_OK, "Insert");
  insert->SetDefault();
  buttons->Add(insert, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxALL | wxEXPAND, 8);
  sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);

  m_logic.OnInitDialog();
  for (int row = 0; row < m_logic.RowCount(); ++row) {
    const AIInfo& info = m_logic.RowRecord(row);
    long item = m_list->InsertItem(row, ToWx(info.code));
    m_list->SetItem(item, 1, ToWx(info.name));
    if (m_logic.Selection()[row]) m_list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // A negative row means that nothing is selected, and the list then stays at its top.
  if (int row = m_logic.FirstSelectedRow(); row >= 0) m_list->EnsureVisible(row);

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        ReadSelection();
        m_logic.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  // Sent for a double click and also for Enter on a row.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    ReadSelection();
    m_logic.OnDblClkList();
    EndModal(wxID_OK);
  });
}

// Starts from all false, so rows deselected since the last read are dropped. The search begins at
// -1 to include row 0 and ends when GetNextItem returns -1; with rows 2 and 5 selected, just those
// two entries become true.
void CSelectAIWindow::ReadSelection() {
  auto& selection = m_logic.Selection();
  selection.assign(static_cast<size_t>(m_list->GetItemCount()), false);
  for (long item = -1; (item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
    selection[static_cast<size_t>(item)] = true;
}

bool RunSelectAIDialog(CSelectAIDlg& logic) {
  CSelectAIWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
