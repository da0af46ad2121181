/*
 * Puts three modal dialogs over logic objects that the caller owns. The login and the Add/Edit
 * dialog share one builder for their fields and close on OK only when their logic accepts the
 * pair. The administration dialog passes each button to its logic and refills its list when that
 * reports a change. While it is open, g_openAdmin points to it, so that an Add/Edit dialog opened
 * from one of its buttons gets it as parent.
 */
#include "ui/model/password_protection_dialogs.h"

#include <wx/dataview.h>
#include <wx/wx.h>

#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

constexpr int kUserEditId = 1376;
constexpr int kPasswordEditId = 1100;

// The open Password Protection dialog, the parent of the Add/Edit User dialogs it opens.
wxWindow* g_openAdmin = nullptr;

// The framed User and Password edits with OK and Cancel that the login and the Add/Edit User dialogs share.
struct PasswordFields {
  // None of these pointers own; the windows belong to the dialog that was passed in. The frame is
  // kept so that a font can be applied to its children.
  wxStaticBox* frame = nullptr;
  wxTextCtrl* user = nullptr;
  wxTextCtrl* password = nullptr;
};

// Creates the edits as children of the frame, adds the buttons and gives the dialog its sizer and
// size. A caller that changes the font afterwards must fit the dialog again.
PasswordFields AddPasswordFields(wxDialog* dialog, const wxString& frameText) {
  PasswordFields fields;
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, dialog, frameText);
  fields.frame = frame->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  // The column of the edits takes all extra width, while the labels keep theirs.
  grid->AddGrowableCol(1);
  fields.user = new wxTextCtrl(fields.frame, kUserEditId, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
  fields.password = new wxTextCtrl(fields.frame, kPasswordEditId, wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                                   wxTE_PASSWORD);
  grid->Add(new wxStaticText(fields.frame, wxID_ANY, "User"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(fields.user, 1, wxEXPAND);
  grid->Add(new wxStaticText(fields.frame, wxID_ANY, "Password"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(fields.password, 1, wxEXPAND);
  frame->Add(grid, 1, wxALL | wxEXPAND, 8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxALL | wxEXPAND, 8);
  sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  dialog->SetSizerAndFit(sizer);
  return fields;
}

}  // namespace

CPasswordDialog::CPasswordDialog(wxWindow* parent, CPasswordLogin& login)
    : wxDialog(parent, wxID_ANY, "Password"), m_login(login) {
  PasswordFields fields = AddPasswordFields(this, "Password Required");
  m_user = fields.user;
  m_password = fields.password;
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  // Cancel is bound as well because the logic must hear of it before the dialog ends.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  m_user->SetFocus();
}

// A refused pair leaves the dialog open with both texts as typed, so the user can correct them.
void CPasswordDialog::OnOK() {
  if (m_login.OnOK(FromWx(m_user->GetValue()), FromWx(m_password->GetValue()))) EndModal(wxID_OK);
}

void CPasswordDialog::OnCancel() {
  m_login.OnCancel();
  EndModal(wxID_CANCEL);
}

CPasswordAddEditDlg::CPasswordAddEditDlg(wxWindow* parent, CPasswordUserEntry& entry)
    : wxDialog(parent, wxID_ANY, "Add/Edit User"), m_entry(entry) {
  PasswordFields fields = AddPasswordFields(this, "Enter User and Password");
  m_user = fields.user;
  m_password = fields.password;
  // The edits sit in the frame, one level below the dialog's own children.
  ApplyDialogFont(this, m_font, 13);
  ApplyDialogFont(fields.frame, m_font, 13);
  // The builder sized the dialog before the font was applied, so it is measured again.
  GetSizer()->Fit(this);
  m_user->ChangeValue(ToWx(entry.StartUser()));
  m_password->ChangeValue(ToWx(entry.StartPassword()));
  // Replaces the general caption from the base constructor with the one for this entry, such as
  // "Edit User".
  SetTitle(ToWx(entry.Title()));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  m_user->SetFocus();
}

void CPasswordAddEditDlg::OnOK() {
  if (m_entry.OnOK(FromWx(m_user->GetValue()), FromWx(m_password->GetValue()))) EndModal(wxID_OK);
}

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
  // Close carries the OK id. Neither closing button has a handler here, so wxDialog ends the modal
  // loop itself, and Cancel takes back nothing that the other buttons did.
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
    if (m_admin.OnAddUser()) FillList();
  }, kAddUserId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // With no row chosen this passes -1, which the logic has to accept as nothing to remove.
    if (m_admin.OnRemoveUser(Selected())) FillList();
  }, kRemoveUserId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_admin.OnEditUser(Selected())) FillList();
  }, kEditUserId);
  // Removing and editing act on the chosen user: with none chosen (or none at all) they are offered greyed.
  for (int id : {kRemoveUserId, kEditUserId})
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(Selected() >= 0); }, id);
  FillList();
}

// Empties the list first, so repeated calls do not pile up rows. Rows follow the order of Items(),
// which makes a row number an index into it. The old selection is lost.
void CPasswordAdminDlg::FillList() {
  m_list->DeleteAllItems();
  for (const std::string& user : m_admin.Items()) {
    // AppendItem expects one value for each column, here just the user name.
    wxVector<wxVariant> row;
    row.push_back(wxVariant(ToWx(user)));
    m_list->AppendItem(row);
  }
}

// Gives -1 when no row is selected.
int CPasswordAdminDlg::Selected() const {
  return m_list->GetSelectedRow();
}

bool RunPasswordDialog(CPasswordLogin& login) {
  CPasswordDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, login);
  return dialog.ShowModal() == wxID_OK;
}

// With no administration dialog open the parent is null.
bool RunPasswordAddEditDlg(CPasswordUserEntry& entry) {
  CPasswordAddEditDlg dialog(g_openAdmin, entry);
  return dialog.ShowModal() == wxID_OK;
}

bool RunPasswordAdminDlg(CPasswordAdmin& admin) {
  CPasswordAdminDlg dialog(nullptr, admin);
  // The former value is put back after the modal loop, so nested runs work and the pointer does
  // not outlast the dialog, which lives on this stack frame.
  wxWindow* outer = g_openAdmin;
  g_openAdmin = &dialog;
  const bool ok = dialog.ShowModal() == wxID_OK;
  g_openAdmin = outer;
  return ok;
}

}  // namespace zt
