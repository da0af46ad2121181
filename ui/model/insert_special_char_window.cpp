/*
 * Shows the logic's rows in a two-column list and gives the index of the chosen row back to it.
 * List rows are inserted in the order of the logic's rows, so a list index is also an index into
 * them. Both the Insert button and the activation of a row end in OnInsert, which stores the
 * index, calls the logic and closes the dialog.
 */
#include "ui/model/insert_special_char_window.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "model/insert_special_char_dlg.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CInsertSpecialCharWindow::CInsertSpecialCharWindow(wxWindow* parent, CInsertSpecialCharDlg& logic)
    : wxDialog(parent, wxID_ANY, "Insert Special Character"), m_logic(logic) {
  m_list = new wxListCtrl(this, CInsertSpecialCharDlg::kListId, wxDefaultPosition, wxSize(250, 300),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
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
  m_list->AppendColumn("Character", wxLIST_FORMAT_LEFT, 50);
  m_list->AppendColumn("Description", wxLIST_FORMAT_LEFT, 170);
  sizer->Fit(this);

  // Has to precede the loop, which reads the rows, and the preselection after it.
  m_logic.OnInitDialog();
  for (size_t row = 0; row < m_logic.m_rows.size(); ++row) {
    // InsertItem returns the index of the new item, which is needed to fill its second column.
    const long item = m_list->InsertItem(long(row), ToWx(m_logic.m_rows[row].abbreviation));
    m_list->SetItem(item, 1, ToWx(m_logic.m_rows[row].longName));
  }
  if (m_logic.m_selectedRow >= 0) {
    m_list->SetItemState(m_logic.m_selectedRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(m_logic.m_selectedRow);
  }
  m_list->SetFocus();

  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsert(); }, wxID_OK);
  // Enter and a double click on a row; the header sends no activation.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnInsert(); });
}

// GetNextItem searches from before the first row and gives -1 when nothing is selected; that -1 is
// handed on to the logic, and the dialog closes in either case.
void CInsertSpecialCharWindow::OnInsert() {
  m_logic.m_selectedRow = int32_t(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  m_logic.OnOK();
  EndModal(wxID_OK);
}

// Without a focused window the application's top window becomes the parent, and without that the
// dialog has none.
bool RunInsertSpecialCharDialog(CInsertSpecialCharDlg& logic) {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  CInsertSpecialCharWindow window(parent, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
