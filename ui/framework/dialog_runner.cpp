#include "ui/framework/dialog_runner.h"

#include "platform/framework/dialog_runner.h"
#include "print/prompt_time_dialog.h"
#include "ui/model/password_protection_dialogs.h"
#include "ui/pages/gs1/custom_ai_dialog.h"
#include "ui/pages/gs1/select_ai_dialog.h"
#include "ui/pages/gs1/ucc_ean_dialog.h"
#include "ui/print/margins_dialog.h"
#include "ui/print/page_setup_dialog.h"
#include "ui/print/print_dialog_window.h"
#include "ui/print/print_options_window.h"
#include "ui/print/printer_number_dialogs.h"
#include "ui/print/prompt_time_window.h"
#include "ui/view/image_open_window.h"
#include "view/image_open_dialog.h"

namespace zt {

void RegisterWxDialogs(CDialogRegistry& registry) {
  registry.Register<CPasswordLogin>(RunPasswordDialog);
  registry.Register<CPasswordUserEntry>(RunPasswordAddEditDlg);
  registry.Register<CPasswordAdmin>(RunPasswordAdminDlg);
  registry.Register<CUCCEANDlg>(RunUccEanDialog);
  registry.Register<CRSS14ExpandedDlg>(RunRss14ExpandedDialog);
  registry.Register<CSelectAIDlg>(RunSelectAIDialog);
  registry.Register<CCustomAIDlg>(RunCustomAIDialog);
  registry.Register<CEnPrintDlg>(RunEnPrintDialog);
  registry.Register<PrintOptionsSheet>(RunPrintOptionsSheet);
  registry.Register<PrintQuantitySheet>(RunPrintQuantitySheet);
  registry.Register<AdvancedPrintOptionsSheet>(RunAdvancedPrintOptionsSheet);
  registry.Register<MarginsDialog>(RunMarginsDialog);
  registry.Register<CPageSetupDlg>(RunPageSetupDialog);
  registry.Register<CPrinterNumberDlg>(RunPrinterNumberDialog);
  registry.Register<CAddPrinterNumDlg>(RunAddPrinterNumDialog);
  InstallPrintStatusWindow();
  registry.Register<PromptTimeDlg>(RunPromptTimeDialog);
  registry.Register<CMyOpenDlg>(RunImageOpenDialog);
}

}  // namespace zt
