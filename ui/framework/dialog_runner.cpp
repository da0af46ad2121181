#include "ui/framework/dialog_runner.h"

#include "platform/framework/dialog_runner.h"
#include "ui/model/password_protection_dialogs.h"

namespace zt {

void RegisterWxDialogs(CDialogRegistry& registry) {
  registry.Register<CPasswordLogin>(RunPasswordDialog);
  registry.Register<CPasswordUserEntry>(RunPasswordAddEditDlg);
  registry.Register<CPasswordAdmin>(RunPasswordAdminDlg);
}

}  // namespace zt
