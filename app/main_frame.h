// The program's main frame: the designer's window (or integration mode's) with its bars, status bar and
// notification-area icon, and the services that the design view and printing reach through GetMainFrame.
// The toolkit half (bars, panes, tray icon) is the shell's, reached through IMainFrameShell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/font_bar.h"
#include "app/prop_bar.h"
#include "app/toolbox_tree.h"
#include "platform/framework/frame.h"
#include "view/design_view_environment.h"

namespace zt {

class CLabelView;
struct FrameResource;

enum class MainBar { mainToolbar, arrangementBar, fontBar, applyBar, toolBox, colourBar };

// Mouse codes of the notification-area callback, as the shell reports them.
inline constexpr uint32_t kTrayMouseMove = 0x200;
inline constexpr uint32_t kTrayLeftDown = 0x201;
inline constexpr uint32_t kTrayLeftDoubleClick = 0x203;
inline constexpr uint32_t kTrayRightDown = 0x204;
inline constexpr uint32_t kTrayRightDoubleClick = 0x206;
inline constexpr uint32_t kTrayContextMenu = 0x7B;

inline constexpr uint32_t kTrayCallbackMessage = 0x432;
inline constexpr uint32_t kColourMessage = 0x402;

// Flags of the icon record: it carries a callback message, an icon, a tip.
inline constexpr uint32_t kTrayFlagMessage = 0x1;
inline constexpr uint32_t kTrayFlagIcon = 0x2;
inline constexpr uint32_t kTrayFlagTip = 0x4;

// The notification-area icon as the frame describes it to the shell.
struct TrayIconRecord {
  uint32_t size = 488;
  const void* owner = nullptr;  // the frame
  uint32_t id = 1;
  uint32_t flags = kTrayFlagMessage;
  uint32_t callbackMessage = kTrayCallbackMessage;
  bool hasIcon = false;
  std::string tip;  // 127 characters at most
};

// Status-bar panes: the message, a blank indicator, the printer name, the pointer position, the locks.
inline constexpr int kPaneMessage = 0;
inline constexpr int kPanePrinter = 2;
inline constexpr int kPanePointer = 3;
inline constexpr int kStatusPaneCount = 7;

// What the frame asks of its window's toolkit half.
class IMainFrameShell {
 public:
  virtual ~IMainFrameShell() = default;
  // Steps 3 to 9 of the creation: toolbars, status bar, docking, menu images. False fails the creation.
  virtual bool CreateBars() = 0;
  virtual bool IsBarShown(MainBar bar) const = 0;
  virtual void ShowBar(MainBar bar, bool show) = 0;
  // Sets a status-bar pane's text and repaints it before returning.
  virtual void SetPaneText(int pane, const std::string& text) = 0;
  virtual void InvalidateSwatches() = 0;
  // True when a notification area took the icon.
  virtual bool AddTrayIcon(const TrayIconRecord& record) = 0;
  // True when the icon went.
  virtual bool RemoveTrayIcon() = 0;
  // Brings the main window to the front and restores it.
  virtual void RestoreToForeground() = 0;
  // Opens the popup at the pointer, with the main window in front; the chosen command is routed.
  virtual void TrackTrayMenu(const FrameResource& menu) = 0;
  // Runs a command once the current event is over.
  virtual void PostCommand(uint32_t command) = 0;
  // The rulers of the active label window show this unit from now on.
  virtual void SetRulerUnit(int32_t unit) = 0;
};

class CMainFrame : public CMDIFrameWnd, public DesignViewEnvironment {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // The base creation (the window with its menus), then the rest of the creation sequence.
  bool LoadFrame(uint32_t resourceId) override;
  // The shell attaches its half while the window is made; none without windows.
  void AttachShell(std::unique_ptr<IMainFrameShell> shell);
  IMainFrameShell* GetShell() const { return m_shell.get(); }
  // The creation after the base window exists: the shell's bars, then integration mode's hiding. 0 or -1.
  int OnCreate(bool integrationMode);

  // Services.
  void SetStatusText(std::string text, int pane) override;
  int SetFontBarFonts(const std::vector<std::string>* fonts) override;
  const std::vector<std::string>& GetFontNames();
  int RefreshToolbox(int mode) override;
  int UpdateToolboxDatabase(CLabelView* view, int force) override;
  int InvalidateColorSwatches();

  void AddTrayIcon();
  // Removes the icon if it was added (the window is going).
  void RemoveTrayIcon();
  bool IsTrayIconAdded() const { return m_bIconAdded != 0; }
  const TrayIconRecord& GetTrayIconRecord() const { return m_trayIcon; }
  int OnTrayNotification(uint32_t iconId, uint32_t mouseMessage);

  // Whether the minimise command hides the window to the notification area instead.
  bool MinimizeHidesToTray() const;
  // Colour message 0x402 from the colour bar: rgb, 0 line colour or 1 fill colour.
  int OnColorMessage(uint32_t rgb, intptr_t which);

  bool IntegrationMode() const override;

  // DesignViewEnvironment.
  int32_t OpenDocumentCount() const override;
  bool PrintingFromCommandLine() const override;
  CBarItemInterface* FontBar() override { return &m_fontBar; }
  CBarItemInterface* PropertyBar() override { return &m_propBar; }
  CFontBar& GetFontBar() { return m_fontBar; }
  CPropBar& GetPropBar() { return m_propBar; }
  CMyTreeView& GetToolbox() { return m_toolbox; }
  void SetProgramUnit(int32_t unit) override;
  // The rulers of the active label window.
  void SetRulerUnit(int32_t unit) override;
  void InvalidateColourSwatches() override { InvalidateColorSwatches(); }
  bool HasClipboardObjects() const override;
  // The program's one object clipboard, kept by the program-wide singleton.
  ObjectClipboard* Clipboard() const override;
  const CThermalPrinterTables* ThermalTables() const override;
  int32_t ProgramUnit() const override;
  bool ProgramStarted() const override;
  void GetNewDocumentDefaults(int32_t (&selection)[3]) const override;
  void SetNewDocumentDefaults(const int32_t (&selection)[3]) override;
  void HideSplashScreen() override;

 private:
  void OnToggleBar(MainBar bar);
  void OnUpdateBar(MainBar bar, CCmdUI& ui);

  std::unique_ptr<IMainFrameShell> m_shell;
  CFontBar m_fontBar;
  CPropBar m_propBar;
  CMyTreeView m_toolbox;
  TrayIconRecord m_trayIcon;
  int m_bIconAdded = 0;
  std::vector<std::string> m_fontNames;
  bool m_fontNamesRead = false;
  // The mode the frame was created in, for a frame without an application object.
  bool m_integration = false;
};

// The main frame of the process; null when there is none (or it is not a CMainFrame).
CMainFrame* GetMainFrame();

// Menu images: whether menus show toolbar images beside their items (the menu style of start-up), and of which
// toolbar (the frame's creation picks the main toolbar).
void SetMenuDrawStyle(int style);
int GetMenuDrawStyle();
void SetMenuImageToolbar(uint32_t toolbarId);
// The toolbar whose images menus show: 0 while the style is 0 or no toolbar was given.
uint32_t MenuImageToolbar();

}  // namespace zt
