// The password dialogs of the window runtime, installed for the documents and views while it runs.
#pragma once

#include "model/password_protection.h"

class wxWindow;

namespace zt {

class CWxPasswordDialogs : public IPasswordDialogs {
 public:
  bool RunLogin(CPasswordLogin& login) override;
  bool RunUserEntry(CPasswordUserEntry& entry) override;
  void RunAdmin(CPasswordAdmin& admin) override;

 private:
  // The open Password Protection dialog, the parent of the Add/Edit User dialogs it opens.
  wxWindow* m_admin = nullptr;
};

}  // namespace zt
