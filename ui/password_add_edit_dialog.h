// Add/Edit User: one user name and its password; each OK goes to the core entry, which refuses empty or
// repeated names with a message and keeps the dialog open.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "model/password_protection.h"

class wxTextCtrl;

namespace zt {

class CPasswordAddEditDlg : public wxDialog {
 public:
  CPasswordAddEditDlg(wxWindow* parent, CPasswordUserEntry& entry);

  wxTextCtrl* UserEdit() const { return m_user; }
  wxTextCtrl* PasswordEdit() const { return m_password; }

 private:
  void OnOK();

  CPasswordUserEntry& m_entry;
  wxFont m_font;
  wxTextCtrl* m_user = nullptr;
  wxTextCtrl* m_password = nullptr;
};

}  // namespace zt
