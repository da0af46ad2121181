/*
 * Runs the password dialogs modally. While RunAdmin's dialog is open, m_admin points to it, so a
 * RunUserEntry called from there gets it as parent. The earlier value returns afterwards, leaving
 * no pointer to the destroyed dialog.
 */
#include "ui/wx_password_dialogs.h"

#include <wx/wx.h>

#include "ui/password_add_edit_dialog.h"
#include "ui/password_admin_dialog.h"
#include "ui/password_dialog.h"

namespace zt {

bool CWxPasswordDialogs::RunLogin(CPasswordLogin& login) {
  CPasswordDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, login);
  return dialog.ShowModal() == wxID_OK;
}

bool CWxPasswordDialogs::RunUserEntry(CPasswordUserEntry& entry) {
  CPasswordAddEditDlg dialog(m_admin, entry);
  return dialog.ShowModal() == wxID_OK;
}

void CWxPasswordDialogs::RunAdmin(CPasswordAdmin& admin) {
  CPasswordAdminDlg dialog(nullptr, admin);
  wxWindow* outer = m_admin;
  m_admin = &dialog;
  dialog.ShowModal();
  m_admin = outer;
}

}  // namespace zt
