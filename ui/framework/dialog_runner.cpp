#include "ui/framework/dialog_runner.h"

#include "platform/framework/dialog_runner.h"
#include "ui/model/password_protection_dialogs.h"
#include "ui/pages/gs1/custom_ai_dialog.h"
#include "ui/pages/gs1/select_ai_dialog.h"
#include "ui/pages/gs1/ucc_ean_dialog.h"

namespace zt {

void RegisterWxDialogs(CDialogRegistry& registry) {
  registry.Register<CPasswordLogin>(RunPasswordDialog);
  registry.Register<CPasswordUserEntry>(RunPasswordAddEditDlg);
  registry.Register<CPasswordAdmin>(RunPasswordAdminDlg);
  registry.Register<CUCCEANDlg>(RunUccEanDialog);
  registry.Register<CRSS14ExpandedDlg>(RunRss14ExpandedDialog);
  registry.Register<CSelectAIDlg>(RunSelectAIDialog);
  registry.Register<CCustomAIDlg>(RunCustomAIDialog);
}

}  // namespace zt
