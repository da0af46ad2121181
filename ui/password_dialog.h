// The login of a protected label ("Password"): the dialog collects a user name and a password and hands each
// OK to the core login, which decides whether it closes.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "model/password_protection.h"

class wxTextCtrl;

namespace zt {

class CPasswordDialog : public wxDialog {
 public:
  CPasswordDialog(wxWindow* parent, CPasswordLogin& login);

  wxTextCtrl* UserEdit() const { return m_user; }
  wxTextCtrl* PasswordEdit() const { return m_password; }

 private:
  void OnOK();
  void OnCancel();

  CPasswordLogin& m_login;
  wxTextCtrl* m_user = nullptr;
  wxTextCtrl* m_password = nullptr;
};

}  // namespace zt
