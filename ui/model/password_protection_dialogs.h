// The windows of the password dialogs over their logic: the login of a protected label ("Password"),
// Add/Edit User and Password Protection. They collect text and hand every button to the logic, which
// decides whether the dialog closes.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "model/password_protection.h"

class wxDataViewListCtrl;
class wxTextCtrl;

namespace zt {

// The login: each OK goes to the core login.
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

// Add/Edit User: one user name and its password; the core entry refuses empty or repeated names with a
// message and keeps the dialog open.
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

// Password Protection: the users of a label in a list, with Add, Remove and Edit; the core admin changes the
// label's lists as each button is pressed, and the list is filled afresh after each change.
class CPasswordAdminDlg : public wxDialog {
 public:
  static constexpr int kAddUserId = 1377;
  static constexpr int kRemoveUserId = 1378;
  static constexpr int kEditUserId = 1379;
  static constexpr int kUserListId = 1240;

  CPasswordAdminDlg(wxWindow* parent, CPasswordAdmin& admin);

  wxDataViewListCtrl* UserList() const { return m_list; }

 private:
  void FillList();
  int Selected() const;

  CPasswordAdmin& m_admin;
  wxFont m_font;
  wxDataViewListCtrl* m_list = nullptr;
};

// The dialog registry's entries: each runs its dialog modally over the logic; true when it ended with OK.
bool RunPasswordDialog(CPasswordLogin& login);
bool RunPasswordAddEditDlg(CPasswordUserEntry& entry);
bool RunPasswordAdminDlg(CPasswordAdmin& admin);

}  // namespace zt
