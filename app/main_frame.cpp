/*
 * Puts the program's main window together and connects the parts of it that don't know each other.
 * Menu commands, tray clicks and colour messages come in here and go on to the attached shell, the
 * active label view or the application object. Loading runs in a fixed order: menu images and
 * barcode tables first, then the base window, then the bars and the toolbox tree. Calls that need
 * the shell check for it first, so the frame also works with no windows at all. Program-wide
 * settings such as units and new-document defaults are not kept here but passed through to the
 * CAppGlobals singleton.
 */
#include "app/main_frame.h"

#include "app/app_globals.h"
#include "app/label_app.h"
#include "app/splash_thread.h"
#include "app/toolbox_view.h"
#include "barcode/control_chars.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "platform/graphics/screen_font_names.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "resources/toolbar_resources.h"
#include "view/label_view.h"

namespace zt {
namespace {

constexpr uint32_t kTrayTipString = 872;
constexpr size_t kTrayTipLength = 127;

int g_menuDrawStyle = 0;
uint32_t g_menuImageToolbar = 0;

}  // namespace

// The cast gives null for a missing frame as well as for one of another class, so callers need
// just one null test.
CMainFrame* GetMainFrame() {
  CWinApp* app = GetCurrentApp();
  return app ? dynamic_cast<CMainFrame*>(app->GetMainFrame()) : nullptr;
}

void SetMenuDrawStyle(int style) { g_menuDrawStyle = style; }
int GetMenuDrawStyle() { return g_menuDrawStyle; }
void SetMenuImageToolbar(uint32_t toolbarId) { g_menuImageToolbar = toolbarId; }
// The toolbar id is kept while the style is 0, so switching the style on later brings the images
// back without naming the toolbar again.
uint32_t MenuImageToolbar() { return g_menuDrawStyle == 0 ? 0 : g_menuImageToolbar; }

CMainFrame::CMainFrame() {
  // View > Toolbar is the framework's toggle; it reaches the main toolbar, which carries the toolbar id.
  OnCommand(ID_VIEW_TOOLBAR, [this] { OnToggleBar(MainBar::mainToolbar); });
  OnUpdateCommand(ID_VIEW_TOOLBAR, [this](CCmdUI& ui) { OnUpdateBar(MainBar::mainToolbar, ui); });
  OnCommand(ID_VIEW_ARRANGEMENT_BAR, [this] { OnToggleBar(MainBar::arrangementBar); });
  OnUpdateCommand(ID_VIEW_ARRANGEMENT_BAR, [this](CCmdUI& ui) { OnUpdateBar(MainBar::arrangementBar, ui); });
  for (auto entry : {std::pair{ID_VIEW_FONT_BAR, MainBar::fontBar}, std::pair{ID_VIEW_APPLY_BAR, MainBar::applyBar},
                     std::pair{ID_VIEW_TOOLBOX, MainBar::toolBox}}) {
    // Named apart, not bound: the lambdas capture them.
    const auto command = entry.first;
    const auto bar = entry.second;
    OnCommand(command, [this, bar] { OnToggleBar(bar); });
    OnUpdateCommand(command, [this, bar](CCmdUI& ui) { OnUpdateBar(bar, ui); });
  }
  // The bar gets a function rather than a pointer, so the tables are looked up when it asks, and
  // the answer is null while there is no application object.
  m_fontBar.SetThermalTables([this] { return ThermalTables(); });
  // The Tool Box's popup reaches the active label's database set-up through the File command, which is
  // always there to take it.
  OnCommand(ID_POPUP_SETUP_DATABASE_CONNECTION, [this] {
    if (m_shell) m_shell->PostCommand(ID_FILE_SETUP_DATABASE_CONNECTION);
  });
  OnUpdateCommand(ID_POPUP_SETUP_DATABASE_CONNECTION, [](CCmdUI& ui) { ui.Enable(true); });
  OnCommand(ID_TRAY_RESTORE, [this] { ShowWindow(SW_SHOW); });
  OnCommand(ID_TRAY_EXIT, [this] {
    if (m_shell) m_shell->PostCommand(ID_APP_EXIT);
  });
}

// The icon belongs to the window: it goes when the frame does, and only then (a cancelled close keeps it).
CMainFrame::~CMainFrame() { RemoveTrayIcon(); }

// A false result means either the base window or the shell's bars could not be made; OnCreate's -1
// becomes false here.
bool CMainFrame::LoadFrame(uint32_t resourceId) {
  const CLabelApp* app = GetLabelApp();
  m_integration = app && app->m_bIntegrationMode;
  // Menus take their images while the window builds them, so the image toolbar is named first.
  SetMenuImageToolbar(IDR_MAINFRAME);
  // The barcode engine's program-wide tables are ready before any bar or view exists.
  FillSymbologyTable(ProgramSymbologyTable());
  ProgramControlCharTable();
  if (!CMDIFrameWnd::LoadFrame(resourceId)) return false;
  return OnCreate(m_integration) == 0;
}

// The frame owns the shell from here on. It has to be attached before OnCreate runs, which
// otherwise skips the bars and the toolbox tree.
void CMainFrame::AttachShell(std::unique_ptr<IMainFrameShell> shell) { m_shell = std::move(shell); }

int CMainFrame::OnCreate(bool integrationMode) {
  m_integration = integrationMode;
  // Having no shell counts as success, so a windowless frame still loads, with its bar items and
  // tree left unfilled.
  if (!m_shell) return 0;
  // The bars' windows show these items as they are made.
  m_fontBar.InitItems(&GetFontNames());
  m_propBar.InitItems();
  if (!m_shell->CreateBars()) return -1;
  // The tree is built once its pane exists, before start-up repaints the toolbox.
  m_toolbox.OnInitialUpdate(ProgramSymbologyTable());
  // Integration mode keeps only the menu, the client area and the status bar.
  if (integrationMode) {
    // The list names every MainBar value; a bar added to the enum stays visible in integration
    // mode unless it is added here too.
    for (MainBar bar : {MainBar::mainToolbar, MainBar::applyBar, MainBar::toolBox, MainBar::colourBar,
                        MainBar::arrangementBar, MainBar::fontBar})
      m_shell->ShowBar(bar, false);
  }
  return 0;
}

void CMainFrame::OnToggleBar(MainBar bar) {
  if (m_shell) m_shell->ShowBar(bar, !m_shell->IsBarShown(bar));
}

void CMainFrame::OnUpdateBar(MainBar bar, CCmdUI& ui) { ui.SetCheck(m_shell && m_shell->IsBarShown(bar) ? 1 : 0); }

void CMainFrame::SetStatusText(std::string text, int pane) {
  // Panes 0 to 6 are accepted; a text for pane -1 or 7 is dropped silently.
  if (m_shell && pane >= 0 && pane < kStatusPaneCount) m_shell->SetPaneText(pane, text);
}

int CMainFrame::SetFontBarFonts(const std::vector<std::string>* fonts) { return m_fontBar.SetPrinterFonts(fonts); }

const std::vector<std::string>& CMainFrame::GetFontNames() {
  // A separate flag marks the list as read, so a system with no fonts isn't asked again on each
  // call. The font bar is given the address of this member, so the vector must stay in place.
  if (!m_fontNamesRead) {
    m_fontNames = ScreenFontNames();
    m_fontNamesRead = true;
  }
  return m_fontNames;
}

int CMainFrame::RefreshToolbox(int mode) {
  (void)mode;
  if (CAppGlobals* globals = CAppGlobals::PeekInstance())
    if (CToolboxView* toolbox = globals->GetToolboxView()) toolbox->Repaint();
  return 0;
}

int CMainFrame::UpdateToolboxDatabase(CLabelView* view, int force) {
  // Only 0 and 1 are valid for force; any other value leaves the toolbox untouched, as integration
  // mode does.
  if (IntegrationMode() || (force != 0 && force != 1)) return 0;
  CAppGlobals* globals = CAppGlobals::PeekInstance();
  CToolboxView* toolbox = globals ? globals->GetToolboxView() : nullptr;
  if (!toolbox) return 0;
  toolbox->ShowDatabaseFields(view, force);
  toolbox->Repaint();
  return 0;
}

int CMainFrame::InvalidateColorSwatches() {
  if (m_shell) m_shell->InvalidateSwatches();
  return 0;
}

void CMainFrame::AddTrayIcon() {
  // Starting from a fresh record drops the flags of an earlier call. With a shell they end as 1 |
  // 2 | 4 = 7, without one as 1 | 4 = 5.
  m_trayIcon = TrayIconRecord{};
  m_trayIcon.owner = this;
  m_bIconAdded = 0;
  // The icon is the shell's own picture: it loads whenever there is a shell to show it.
  if (m_shell) {
    m_trayIcon.hasIcon = true;
    m_trayIcon.flags |= kTrayFlagIcon;
  }
  m_trayIcon.tip = Left(LoadProgramString(kTrayTipString), static_cast<int>(kTrayTipLength));
  m_trayIcon.flags |= kTrayFlagTip;
  if (!m_bIconAdded && m_shell && m_shell->AddTrayIcon(m_trayIcon)) m_bIconAdded = 1;
}

void CMainFrame::RemoveTrayIcon() {
  // The mark is cleared only once the shell confirms the removal, so after a failure the next call
  // tries again. The destructor can still call this because m_shell is destroyed after its body.
  if (m_bIconAdded && m_shell && m_shell->RemoveTrayIcon()) m_bIconAdded = 0;
}

int CMainFrame::OnTrayNotification(uint32_t iconId, uint32_t mouseMessage) {
  if (iconId != m_trayIcon.id || !m_shell) return 0;
  switch (mouseMessage) {
    case kTrayLeftDoubleClick:
      m_shell->RestoreToForeground();
      break;
    case kTrayRightDown:
    case kTrayContextMenu:
      m_shell->TrackTrayMenu(TrayMenu());
      break;
    default:
      break;
  }
  return 0;
}

bool CMainFrame::MinimizeHidesToTray() const {
  const CLabelApp* app = GetLabelApp();
  // Outside integration mode the window minimises as usual; within it, folder or mailbox scanning
  // must be running.
  if (!app || !app->m_bIntegrationMode) return false;
  return app->IsDirectoryScanning() || app->m_bEmailScanning;
}

int CMainFrame::OnColorMessage(uint32_t rgb, intptr_t which) {
  CMDIChildWnd* child = MDIGetActive();
  auto* view = child ? dynamic_cast<CLabelView*>(child->GetActiveView()) : nullptr;
  if (!view) return 0;
  // The view takes the colour before the swatches are invalidated, so they repaint with the new
  // state.
  view->OnColorMessage(rgb, static_cast<int32_t>(which));
  InvalidateColorSwatches();
  return 0;
}

bool CMainFrame::IntegrationMode() const {
  const CLabelApp* app = GetLabelApp();
  // The application's flag wins over the mode stored at creation, so the two can differ if the
  // flag changes later.
  return app ? app->m_bIntegrationMode != 0 : m_integration;
}

int32_t CMainFrame::OpenDocumentCount() const {
  const CWinApp* app = GetCurrentApp();
  // Only the first document template is counted; documents of a second one would not show up in
  // this number.
  const CDocTemplate* docTemplate = app ? app->GetFirstDocTemplate() : nullptr;
  return docTemplate ? static_cast<int32_t>(docTemplate->GetDocuments().size()) : 0;
}

bool CMainFrame::PrintingFromCommandLine() const {
  const CLabelApp* app = GetLabelApp();
  return app && app->m_bPrintMode;
}

void CMainFrame::SetProgramUnit(int32_t unit) { CAppGlobals::GetInstance()->SetUnits(unit); }

void CMainFrame::SetRulerUnit(int32_t unit) {
  if (m_shell) m_shell->SetRulerUnit(unit);
}

int32_t CMainFrame::ProgramUnit() const { return CAppGlobals::GetInstance()->GetUnits(); }

bool CMainFrame::ProgramStarted() const { return CAppGlobals::GetInstance()->IsStarted() == 1; }

// The zt:: prefix is required: without it the name finds this method itself, which would call
// itself without end.
void CMainFrame::HideSplashScreen() { zt::HideSplashScreen(); }

void CMainFrame::GetNewDocumentDefaults(int32_t (&selection)[3]) const {
  int a = 0, b = 0, c = 0;
  CAppGlobals::GetInstance()->GetNewDocumentDefaults(a, b, c);
  selection[0] = a, selection[1] = b, selection[2] = c;
}

void CMainFrame::SetNewDocumentDefaults(const int32_t (&selection)[3]) {
  CAppGlobals::GetInstance()->SetNewDocumentDefaults(selection[0], selection[1], selection[2]);
}

bool CMainFrame::HasClipboardObjects() const {
  const CAppGlobals* globals = CAppGlobals::PeekInstance();
  const LabelObjectArray* objects = globals ? globals->GetClipboard() : nullptr;
  // No singleton, no clipboard array and an empty array all count as nothing to paste.
  return objects && !objects->empty();
}

ObjectClipboard* CMainFrame::Clipboard() const { return &CAppGlobals::GetInstance()->Clipboard(); }

const CThermalPrinterTables* CMainFrame::ThermalTables() const {
  const CLabelApp* app = GetLabelApp();
  // The pointer leads into the application object, so it must not be deleted or kept beyond that
  // object's life.
  return app ? &app->m_thermalTables : nullptr;
}

}  // namespace zt
