/*
 * Passes what was typed, or the cancelling, to the login object, which is held by reference and
 * must outlive the dialog.
 */
#include "ui/password_dialog.h"

#include <wx/wx.h>

#include "ui/password_fields.h"
#include "ui/wx_text.h"

namespace zt {

CPasswordDialog::CPasswordDialog(wxWindow* parent, CPasswordLogin& login)
    : wxDialog(parent, wxID_ANY, "Password"), m_login(login) {
  PasswordFields fields = AddPasswordFields(this, "Password Required");
  m_user = fields.user;
  m_password = fields.password;
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  m_user->SetFocus();
}

void CPasswordDialog::OnOK() {
  // A false result keeps the dialog modal for another try.
  if (m_login.OnOK(FromWx(m_user->GetValue()), FromWx(m_password->GetValue()))) EndModal(wxID_OK);
}

void CPasswordDialog::OnCancel() {
  // The login hears of the cancelling before the modal loop ends.
  m_login.OnCancel();
  EndModal(wxID_CANCEL);
}

}  // namespace zt
