// Password Protection: the users of a label in a list, with Add, Remove and Edit; the core admin changes the
// label's lists as each button is pressed, and the list is filled afresh after each change.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "model/password_protection.h"

class wxDataViewListCtrl;

namespace zt {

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

}  // namespace zt
