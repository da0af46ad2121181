/*
 * Shows the admin's users as rows and turns each button press into a call on the admin, which is
 * held by reference and must outlive the dialog. Add needs no selection, while Remove and Edit
 * pass on the selected row. When a call returns true the rows are rebuilt from the admin's items,
 * so the list holds no state of its own beyond the selection.
 */
#include "ui/password_admin_dialog.h"

#include <wx/dataview.h>
#include <wx/wx.h>

#include "ui/dialog_font.h"
#include "ui/wx_text.h"

namespace zt {

CPasswordAdminDlg::CPasswordAdminDlg(wxWindow* parent, CPasswordAdmin& admin)
    : wxDialog(parent, wxID_ANY, "Password Protection"), m_admin(admin) {
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, "Specify users that are allowed to access this file");
  wxStaticBox* box = frame->GetStaticBox();
  // The native list of the toolkit: whole rows are selected, one at a time.
  m_list = new wxDataViewListCtrl(box, kUserListId, wxDefaultPosition, wxSize(240, 160),
                                  wxDV_SINGLE | wxDV_ROW_LINES);
  m_list->AppendTextColumn("Users", wxDATAVIEW_CELL_INERT, 150);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(box, kAddUserId, "Add User/Password"), 0, wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(box, kRemoveUserId, "Remove User"), 0, wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(box, kEditUserId, "Edit User"), 0, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
  row->Add(buttons, 0);
  frame->Add(row, 1, wxALL | wxEXPAND, 8);

  auto* closing = new wxBoxSizer(wxHORIZONTAL);
  closing->Add(new wxButton(this, wxID_OK, "Close"), 0, wxRIGHT, 8);
  closing->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxALL | wxEXPAND, 8);
  sizer->Add(closing, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  // The list and its buttons sit in the frame, one level below the dialog's own children.
  ApplyDialogFont(this, m_font, 13);
  ApplyDialogFont(box, m_font, 13);
  sizer->Fit(this);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A false result leaves the rows, and with them the selection, untouched.
    if (m_admin.OnAddUser()) FillList();
  }, kAddUserId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_admin.OnRemoveUser(Selected())) FillList();
  }, kRemoveUserId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_admin.OnEditUser(Selected())) FillList();
  }, kEditUserId);
  FillList();
}

void CPasswordAdminDlg::FillList() {
  // Rows are cleared first, since appending alone would repeat every user. They follow the order
  // of Items(), so a row number is also the position of that user there.
  m_list->DeleteAllItems();
  for (const std::string& user : m_admin.Items()) {
    wxVector<wxVariant> row;
    row.push_back(wxVariant(ToWx(user)));
    m_list->AppendItem(row);
  }
}

int CPasswordAdminDlg::Selected() const {
  // With no row selected this is wxNOT_FOUND (-1), which goes to the admin unchecked.
  return m_list->GetSelectedRow();
}

}  // namespace zt
