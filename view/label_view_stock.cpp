/*
 * Lets the user pick a label stock and answers the view's help and support commands.
 * SelectLabelStock fills the picker from the label state, copies the answer back, settles the
 * background picture and then applies the stock. A printer named by a thermal stock is marked in
 * the job and posted, and OnViewMessage clears the mark when it acts on it. RegisterStockCommands
 * ties the menu commands to these methods and to the helpers above them, which tell the user when
 * nothing could be opened.
 */
#include <string>

#include "model/label_doc.h"
#include "platform/core/reexecute.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/html_help.h"
#include "platform/framework/shell_launcher.h"
#include "print/thermal_wizard_printer.h"
#include "render/label_background.h"
#include "resources/command_ids.h"
#include "view/design_view_environment.h"
#include "view/getting_started_guide.h"
#include "view/grid_options.h"
#include "view/label_view.h"
#include "view/stock_dialogs.h"

namespace zt {
namespace {

// Where help and the maker's addresses live; the profile may point them elsewhere.
constexpr const char* kHelpSection = "Help";

std::string HelpSetting(const char* entry, const std::string& fallback) {
  return GetProfileString(kHelpSection, entry, fallback);
}

std::string ContactAddress() { return HelpSetting("ContactAddress", "info@zentagra.org"); }
std::string SupportAddress() { return HelpSetting("SupportAddress", "support@zentagra.org"); }

// The help is no file of the program's own: a user without one, or without a program that opens it, learns
// where the program looked.
void ShowHelpOrSayWhy(HelpView view) {
  if (ShowHelpView(view)) return;
  ShowUserMessage("The help could not be opened: no program on this computer opened \"" + HelpViewAddress(view) +
                      "\".\n\nThe help's place is set by Location in the [Help] section of the settings.",
                  "Zentagra", MB_OK | MB_ICONEXCLAMATION);
}

// The desktop may have no mail program, browser or reader; its opener then says nothing, so the user learns which
// address to use by other means.
void OpenOrSayWhy(const std::string& uri, const std::string& why) {
  if (ShellLauncher().OpenUri(uri)) return;
  ShowUserMessage(why, "Zentagra", MB_OK | MB_ICONEXCLAMATION);
}

void WriteToOrSayWhy(const std::string& address) {
  OpenOrSayWhy("mailto:" + address, "No mail program on this computer opened a message to " + address +
                                        ".\n\nWrite to " + address + " from the mail program you use.");
}

}  // namespace

// Returns 0 when a stock was taken and 1 on Cancel. The program's unit is copied into the label
// before the picker opens, so that change remains even after Cancel.
int32_t CLabelView::SelectLabelStock() {
  LabelState& s = State();
  if (m_environment) s.measureUnit = m_environment->ProgramUnit();

  CTemplateDlg picker;
  picker.m_Unit = s.measureUnit;
  picker.m_FamilyIndex = s.stockPicker[0];
  picker.m_ManufacturerIndex = s.stockPicker[1];
  picker.m_StockIndex = s.stockPicker[2];
  picker.m_application = ApplicationPrinterForWizard();
  if (DesignViewEnvironment* environment = m_environment)
    picker.m_hideSplash = [environment] { environment->HideSplashScreen(); };
  if (picker.DoModal() != IDOK) return 1;

  s.stock = picker.m_Template;
  s.backgroundReload = picker.m_BackgroundChanged;
  // A stock with a picture is loaded even when the picker reports no change, since the label may
  // still hold an earlier picture.
  if (s.stock.HasBackground == 2) s.backgroundReload = 1;
  m_singleLabel = s.stock.NumberOfColumns * s.stock.NumberOfRows == 1 ? 1 : 0;

  if (s.stock.thermalPrinterTemplate) {
    // A thermal stock without a printer name keeps the label's printer; a stock that is not
    // thermal clears it below.
    if (!picker.m_PrinterName.empty()) {
      s.printerName = picker.m_PrinterName;
      // Mark and name come before the post: OnViewMessage does nothing without the mark, and with
      // no host it runs inside PostViewMessage itself.
      Job().pendingPrinter = 1;
      Job().pendingPrinterName = picker.m_PrinterName;
      m_stockPrinter = 1;
      PostViewMessage(kReapplyPrinterMessage);
    }
  } else {
    s.printerName.clear();
  }

  // The picked stock's picture is checked as one chosen in Page Setup; one that the label cannot take is left off.
  if (const std::string why = SettleLabelBackground(s); !why.empty())
    ShowUserMessage(why, "Select Template", MB_OK | MB_ICONEXCLAMATION);
  s.stockPicker[0] = picker.m_FamilyIndex;
  s.stockPicker[1] = picker.m_ManufacturerIndex;
  s.stockPicker[2] = picker.m_StockIndex;
  s.measureUnit = picker.m_Unit;
  if (m_environment) m_environment->SetProgramUnit(picker.m_Unit);
  // Must follow the two unit lines above, because the step depends on the unit just taken from the
  // picker.
  s.gridStep = CGridOptions::GetGridStep(s.gridSizeChoice, s.measureUnit);
  ApplyLabelStock();
  return 0;
}

// The new-document defaults replace this label's picker indexes even if the user then cancels.
// They are written back only after a choice, for which SelectLabelStock answers 0.
void CLabelView::OnSelectCanvas() {
  if (!m_environment || !m_environment->ProgramStarted()) return;
  LabelState& s = State();
  m_environment->GetNewDocumentDefaults(s.stockPicker);
  if (SelectLabelStock() == 0) m_environment->SetNewDocumentDefaults(s.stockPicker);
}

// The dialog's answer is not looked at, so a unit changed in it holds after Cancel too.
void CLabelView::OnManageUserDatabase() {
  CManageDlg manager;
  manager.m_Unit = State().measureUnit;
  manager.DoModal();
  State().measureUnit = manager.m_Unit;
  if (m_environment) m_environment->SetProgramUnit(manager.m_Unit);
}

void CLabelView::PostViewMessage(uint32_t message) {
  if (IViewHost* host = GetHost())
    host->Post([this, message] { OnViewMessage(message); });
  else
    OnViewMessage(message);
}

// The mark is cleared before the printer is applied, so of two messages waiting together the first
// applies the latest name and the second returns.
void CLabelView::OnViewMessage(uint32_t message) {
  if (message != kReapplyPrinterMessage || !Job().pendingPrinter) return;
  Job().pendingPrinter = 0;
  ApplyPrinterChange(Job().pendingPrinterName);
}

// Addresses and paths are asked for inside the handlers, so they are looked up when a command runs
// and not at registration.
void CLabelView::RegisterStockCommands() {
  OnCommand(ID_ARRANGE_SELECT_CANVAS, [this] { OnSelectCanvas(); });
  OnCommand(ID_FILE_MANAGE_USER_DATABASE, [this] { OnManageUserDatabase(); });
  OnCommand(ID_HELP_TIP_OF_THE_DAY, [] {
    CTipDlg tips;
    tips.tipFile = "Zentar.tip";
    tips.fromMenu = 1;
    RunDialog(tips);
  });
  OnCommand(ID_HELP_CONTENTS, [] { ShowHelpOrSayWhy(HelpView::contents); });
  OnCommand(ID_HELP_INDEX, [] { ShowHelpOrSayWhy(HelpView::index); });
  OnCommand(ID_HELP_GETTING_STARTED, [] {
    // The opener needs the path as an escaped address, since the file name holds a space; the
    // message shows the plain path.
    const std::string guide = ProgramFolderGettingStartedGuide();
    OpenOrSayWhy(FileUri(guide), "No program on this computer opened the Getting Started guide \"" + guide + "\".");
  });
  OnCommand(ID_HELP_CONTACT_US, [] { WriteToOrSayWhy(ContactAddress()); });
  OnCommand(ID_HELP_WEB_PAGE, [] {
    const std::string page = MakerWebPage();
    OpenOrSayWhy(page, "No web browser on this computer opened \"" + page + "\".\n\nVisit that address in the browser you use.");
  });
  OnCommand(ID_HELP_SUPPORT_EMAIL, [] { WriteToOrSayWhy(SupportAddress()); });
  // The unattended print server is this program in integration mode, started beside the designer.
  OnCommand(ID_ENTERPRISE_INTEGRATION,
            [] { ShellLauncher().Spawn(OwnExecutablePath(), {"-integration", "-silentmode"}); });
  // An empty handler still makes the command count as handled.
  OnCommand(ID_NO_OPERATION, [] {});
}

}  // namespace zt
