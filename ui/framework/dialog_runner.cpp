/*
 * Connects the dialog types of the program's logic with the wx functions that run them. The caller
 * passes in a registry, and a single function fills it with pairs of a type and a function. Some
 * windows are set up beside it, through calls that either receive the same registry or take no
 * argument at all. The Run functions are only handed over here, not called, so no dialog opens
 * while the list is worked through.
 */
#include "ui/framework/dialog_runner.h"

#include "model/apply_function_dlg.h"
#include "model/insert_special_char_dlg.h"
#include "automation/scan_option_dialogs.h"
#include "database/insert_db_fields_dialog.h"
#include "database/select_fields_dialog.h"
#include "platform/controls/colour_dialog.h"
#include "platform/controls/folder_dialog.h"
#include "platform/framework/dialog_runner.h"
#include "print/printer_control_dlg.h"
#include "print/prompt_time_dialog.h"
#include "stock/manage_dlg.h"
#include "stock/thermal_wizard.h"
#include "ui/database/database_records_window.h"
#include "ui/database/database_settings_window.h"
#include "ui/database/database_wizard_pages.h"
#include "ui/database/field_names_window.h"
#include "ui/database/filter_page_window.h"
#include "ui/database/object_sheet_window.h"
#include "ui/database/select_records_window.h"
#include "ui/automation/scan_option_dialogs.h"
#include "ui/controls/colour_picker.h"
#include "ui/controls/folder_dialog.h"
#include "ui/model/apply_function_window.h"
#include "ui/model/insert_special_char_window.h"
#include "ui/framework/property_sheet_window.h"
#include "ui/model/password_protection_dialogs.h"
#include "ui/pages/barcode/barcode_code_type_page.h"
#include "ui/pages/gs1/custom_ai_dialog.h"
#include "ui/pages/gs1/select_ai_dialog.h"
#include "ui/pages/gs1/ucc_ean_dialog.h"
#include "ui/print/margins_dialog.h"
#include "ui/print/page_setup_dialog.h"
#include "ui/print/print_dialog_window.h"
#include "ui/print/print_options_window.h"
#include "ui/print/printer_control_window.h"
#include "ui/print/printer_number_dialogs.h"
#include "ui/print/prompt_time_window.h"
#include "ui/print/resolution_window.h"
#include "ui/stock/customize_window.h"
#include "ui/stock/data_from_window.h"
#include "ui/stock/manage_window.h"
#include "ui/stock/template_window.h"
#include "ui/stock/thermal_wizard_window.h"
#include "ui/pages/object/image_dimension_page.h"
#include "ui/pages/object/shape_page_windows.h"
#include "ui/pages/text/text_option_windows.h"
#include "ui/view/acquire_image_window.h"
#include "ui/view/database_connect_window.h"
#include "ui/view/fim_dialog_window.h"
#include "ui/view/group_properties_window.h"
#include "ui/view/grid_options_window.h"
#include "ui/view/image_open_window.h"
#include "ui/view/tip_window.h"
#include "ui/view/print_preview_window.h"
#include "ui/view/spacing_dialog_window.h"
#include "view/acquire_image_dialog.h"
#include "view/grid_options.h"
#include "view/image_open_dialog.h"
#include "view/tip_dialog.h"
#include "view/spacing_dialog.h"

namespace zt {

// The registry belongs to the caller and is filled in place. Each type stands here once, with a
// function of its own. A new dialog needs the header of its logic type, the header of its Run
// function and one more line here; the type is written out in the brackets, so it is the type, not
// the function's name, that decides what the entry is for.
void RegisterWxDialogs(CDialogRegistry& registry) {
  registry.Register<CPasswordLogin>(RunPasswordDialog);
  registry.Register<CPasswordUserEntry>(RunPasswordAddEditDlg);
  registry.Register<CPasswordAdmin>(RunPasswordAdminDlg);
  registry.Register<CUCCEANDlg>(RunUccEanDialog);
  registry.Register<CRSS14ExpandedDlg>(RunRss14ExpandedDialog);
  registry.Register<CSelectAIDlg>(RunSelectAIDialog);
  registry.Register<CCustomAIDlg>(RunCustomAIDialog);
  registry.Register<CEnPrintDlg>(RunEnPrintDialog);
  // The three print sheets are separate types with separate functions, so a change to how one of
  // them runs has to be considered for the other two as well.
  registry.Register<PrintOptionsSheet>(RunPrintOptionsSheet);
  registry.Register<PrintQuantitySheet>(RunPrintQuantitySheet);
  registry.Register<AdvancedPrintOptionsSheet>(RunAdvancedPrintOptionsSheet);
  registry.Register<MarginsDialog>(RunMarginsDialog);
  registry.Register<CPageSetupDlg>(RunPageSetupDialog);
  registry.Register<CPrinterNumberDlg>(RunPrinterNumberDialog);
  registry.Register<CAddPrinterNumDlg>(RunAddPrinterNumDialog);
  registry.Register<CPrinterControlDlg>(RunPrinterControlDialog);
  registry.Register<CInsertSpecialCharDlg>(RunInsertSpecialCharDialog);
  registry.Register<CApplyFunctionDlg>(RunApplyFunctionDialog);
  registry.Register<SelectFieldsDlg>(RunSelectFieldsDialog);
  registry.Register<CInsertDBFieldsDlg>(RunInsertDbFieldsDialog);
  // Takes no registry, so whatever it installs is kept elsewhere: filling a second registry
  // repeats this call instead of giving that registry a print status window of its own. The same
  // holds for the other calls here without an argument.
  InstallPrintStatusWindow();
  registry.Register<PromptTimeDlg>(RunPromptTimeDialog);
  // The names of type and function do not always match, as here; search for the type to find which
  // window serves it.
  registry.Register<CMyOpenDlg>(RunImageOpenDialog);
  registry.Register<CAcquireImageDlg>(RunAcquireImageDialog);
  registry.Register<CSelectSourceDlg>(RunSelectSourceDialog);
  registry.Register<CImageSaveDlg>(RunImageSaveDialog);
  registry.Register<CTipDlg>(RunTipDialog);
  registry.Register<CCustomizeDlg>(RunCustomizeDialog);
  registry.Register<CDataFromDlg>(RunDataFromDialog);
  registry.Register<CColorDialog>(RunColourDialog);
  registry.Register<CFolderDialog>(RunFolderDialog);
  registry.Register<CGridOptions>(RunGridOptionsDialog);
  registry.Register<CSpacingDlg>(RunSpacingDialog);
  registry.Register<CSelectRecordsDlg>(RunSelectRecordsDialog);
  registry.Register<CObjectSheet>(RunObjectSheet);
  registry.Register<CPropertySheet>(RunPropertySheet);
  // The pages are set up by functions of their own, next to the entry for the property sheet, and
  // are not entries of this registry.
  RegisterBarcodePageWindows();
  RegisterShapePageWindows();
  RegisterImagePageWindows();
  // Unlike the page calls around it, this one receives the registry, so its dialogs can be added
  // to the same list.
  RegisterTextOptionWindows(registry);
  registry.Register<FIMDialog>(RunFimDialog);
  registry.Register<CGroupPropDlg>(RunGroupPropertiesDialog);
  RegisterRecordSelectionPages();
  RegisterDataSourcePages();
  RegisterDatabaseRecordsPage();
  RegisterDatabaseWizardPages();
  registry.Register<CDatabaseConnectDlg>(RunDatabaseConnectDialog);
  registry.Register<CResolutionDlg>(RunResolutionDialog);
  registry.Register<CExportSaveAsDlg>(RunExportSaveAsDialog);
  InstallPrintPreviewShell();
  registry.Register<CDirectoryScanDlg>(RunDirectoryScanDialog);
  registry.Register<CEmailScanDialog>(RunEmailScanDialog);
  registry.Register<CScheduleDialog>(RunScheduleDialog);
  InstallProcessQueueWindow();
  registry.Register<CManageDlg>(RunManageDialog);
  // Not to be confused with CTemplateDlg below: the two are different types, and each has its own
  // function.
  registry.Register<CTemplateFileDialog>(RunTemplateFileDialog);
  registry.Register<CThermalWizSheet>(RunThermalWizardSheet);
  registry.Register<CTemplateDlg>(RunTemplateDialog);
  registry.Register<CSearchDlg>(RunSearchDialog);
  registry.Register<CPreMadeOpenDialog>(RunPreMadeOpenDialog);
}

}  // namespace zt
