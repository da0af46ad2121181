// The login of a protected label: a dialog that only collects a user name and a password; the check and the
// retries are the core login's (RunLogin).
#pragma once

#include <wx/dialog.h>

#include <string>

#include "app/password_protection.h"

class wxTextCtrl;

namespace zt {

class CPasswordDialog : public wxDialog {
 public:
  explicit CPasswordDialog(wxWindow* parent);

  std::string GetUser() const;
  std::string GetPassword() const;
  wxTextCtrl* UserEdit() const { return m_user; }
  wxTextCtrl* PasswordEdit() const { return m_password; }

 private:
  wxTextCtrl* m_user = nullptr;
  wxTextCtrl* m_password = nullptr;
};

// What the window runtime installs as the documents' password prompt: one dialog per try.
class CWxPasswordPrompt : public IPasswordPrompt {
 public:
  bool Ask(std::string& user, std::string& password) override;
};

}  // namespace zt
