/*
 * Fills the shared user and password fields from the entry's starting values and passes the edited
 * texts back to it, so the entry, held by reference, must outlive the dialog.
 */
#include "ui/password_add_edit_dialog.h"

#include <wx/wx.h>

#include "ui/dialog_font.h"
#include "ui/password_fields.h"
#include "ui/wx_text.h"

namespace zt {

CPasswordAddEditDlg::CPasswordAddEditDlg(wxWindow* parent, CPasswordUserEntry& entry)
    : wxDialog(parent, wxID_ANY, "Add/Edit User"), m_entry(entry) {
  PasswordFields fields = AddPasswordFields(this, "Enter User and Password");
  m_user = fields.user;
  m_password = fields.password;
  // The edits sit in the frame, one level below the dialog's own children.
  ApplyDialogFont(this, m_font, 13);
  ApplyDialogFont(fields.frame, m_font, 13);
  // AddPasswordFields fitted the dialog before these fonts were applied, so it is fitted again.
  GetSizer()->Fit(this);
  m_user->ChangeValue(ToWx(entry.StartUser()));
  m_password->ChangeValue(ToWx(entry.StartPassword()));
  SetTitle(ToWx(entry.Title()));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  m_user->SetFocus();
}

void CPasswordAddEditDlg::OnOK() {
  // On refusal nothing ends the modal loop, so both edits keep what was typed.
  if (m_entry.OnOK(FromWx(m_user->GetValue()), FromWx(m_password->GetValue()))) EndModal(wxID_OK);
}

}  // namespace zt
