/*
 * Puts toolkit windows behind the core main frame: toolbars and other bars in dockable panes, a
 * status bar and an icon in the notification area. InstallDesignerWindows hands hooks to the
 * framework, and the one for a new main window attaches a shell to its CMainFrame. Through that
 * shell the core makes and shows bars, sets pane texts and works the tray icon. The other way
 * round, tray events and minimising go to the frame, menu choices from the tray go to the current
 * app as commands, and idle events copy tool states and lock keys into the bars. Calls that look
 * up a bar before CreateBars has made it have no effect.
 */
#include "ui/app/main_frame_window.h"

#include <wx/aui/aui.h>
#include <wx/graphics.h>
#include <wx/mstream.h>
#include <wx/taskbar.h>
#include <wx/utils.h>
#include <wx/wx.h>

#include <algorithm>
#include <map>
#include <memory>

#include "app/main_frame.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/win_app.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "resources/toolbar_images.h"
#include "resources/toolbar_resources.h"
#include "ui/app/bar_windows.h"
#include "ui/app/child_frame.h"
#include "ui/app/colour_windows.h"
#include "ui/app/ruler_window.h"
#include "ui/app/toolbox_window.h"
#include "ui/core/text.h"
#include "ui/framework/frame.h"

namespace zt {
namespace {

constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 380;
constexpr uint32_t kArrangementBarName = 641;
constexpr uint32_t kFontBarName = 640, kApplyBarName = 642, kToolBoxTitle = 350;
// The lock indicators' ids: their texts come from the string table.
constexpr uint32_t kLockIndicators[] = {59137, 59138, 59139};
// In the same order as kLockIndicators, since UpdateLockPanes uses one index for both: index 1
// pairs WXK_NUMLOCK with text 59138.
constexpr wxKeyCode kLockKeys[] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};
// Used for its text's width only, which sizes the second pane.
constexpr uint32_t kBlankIndicator = 59142;

// A posted command or a choice in the tray menu can come when there is no current app; it is
// dropped then.
void RouteToApp(uint32_t command) {
  if (CWinApp* app = GetCurrentApp()) app->RouteCommand(command);
}

// The program's icon in the notification area: a small label with bars, drawn here.
wxIcon TrayIconImage() {
  wxImage image(32, 32);
  // Without an alpha channel the corners could not be clear: it is added here and set to 0 all
  // over, so what is not drawn on stays transparent.
  image.InitAlpha();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) image.SetAlpha(x, y, 0);
  {
    // The context hands its drawing back to the image when it is destroyed, so this block has to
    // end before the image is turned into an icon.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetPen(wxPen(wxColour(30, 60, 120), 2));
    gc->SetBrush(wxBrush(wxColour(255, 255, 255)));
    gc->DrawRoundedRectangle(2, 5, 28, 22, 4);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(0, 0, 0)));
    // Bars and gaps take turns: even indexes are drawn, odd ones only move x. Each entry moves x
    // by its width plus 1, so the first bars start at 7, 12 (7 + 3 + 2) and 18 (12 + 4 + 2).
    const int widths[] = {2, 1, 3, 1, 2, 1, 1, 3, 2};
    double x = 7;
    for (size_t i = 0; i < std::size(widths); ++i) {
      if (i % 2 == 0) gc->DrawRectangle(x, 9, widths[i], 14);
      x += widths[i] + 1;
    }
  }
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(image));
  return icon;
}

// Its mouse events become the mouse codes of the frame's tray callback.
class CTrayIcon : public wxTaskBarIcon {
 public:
  CTrayIcon(CMainFrame& frame, uint32_t id) : m_frame(&frame), m_id(id) {
    BindCode(wxEVT_TASKBAR_MOVE, kTrayMouseMove);
    BindCode(wxEVT_TASKBAR_LEFT_DOWN, kTrayLeftDown);
    BindCode(wxEVT_TASKBAR_LEFT_DCLICK, kTrayLeftDoubleClick);
    BindCode(wxEVT_TASKBAR_RIGHT_DOWN, kTrayRightDown);
    BindCode(wxEVT_TASKBAR_RIGHT_DCLICK, kTrayRightDoubleClick);
    // A menu popped up by the icon sends its choices to the icon and not to the main window, so
    // they are routed from here.
    Bind(wxEVT_MENU, [](wxCommandEvent& e) { RouteToApp(CommandFromWxId(e.GetId())); });
  }
  // Called before the icon is deleted: a mouse event that still arrives finds no frame and is
  // ignored.
  void Detach() { m_frame = nullptr; }

 private:
  // The handler reads m_frame when the event comes instead of capturing the frame itself. That is
  // what lets Detach cut off handlers that are already bound.
  void BindCode(const wxEventTypeTag<wxTaskBarIconEvent>& type, uint32_t code) {
    Bind(type, [this, code](wxTaskBarIconEvent&) {
      if (m_frame) m_frame->OnTrayNotification(m_id, code);
    });
  }

  CMainFrame* m_frame;
  uint32_t m_id;
};

// The frame receives ownership of this object in OnMainWindowMade, while the bars are children of
// the window. The window has to outlive the shell, because the destructor still unbinds from it.
class CWxMainFrameShell : public wxEvtHandler, public IMainFrameShell {
 public:
  CWxMainFrameShell(wxMDIParentFrame& window, CMainFrame& frame) : m_window(&window), m_frame(&frame) {
    window.SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    window.Bind(wxEVT_ICONIZE, &CWxMainFrameShell::OnIconize, this);
    window.Bind(wxEVT_IDLE, &CWxMainFrameShell::OnIdle, this);
  }
  // Each handler bound with this object as its target has to come off here, or the window and
  // toolbars would call into a deleted object. A new Bind elsewhere in the class needs its
  // counterpart in this list.
  ~CWxMainFrameShell() override {
    m_window->Unbind(wxEVT_ICONIZE, &CWxMainFrameShell::OnIconize, this);
    m_window->Unbind(wxEVT_IDLE, &CWxMainFrameShell::OnIdle, this);
    for (wxAuiToolBar* toolbar : m_toolbars) {
      toolbar->Unbind(wxEVT_MOTION, &CWxMainFrameShell::OnToolbarMotion, this);
      toolbar->Unbind(wxEVT_LEAVE_WINDOW, &CWxMainFrameShell::OnToolbarLeave, this);
    }
    // There is no managed window when CreateBars failed or was not called. Otherwise the manager
    // has to let go of the window before either of them is destroyed.
    if (m_aui.GetManagedWindow()) m_aui.UnInit();
    DestroyTrayIcon();
  }

  // False means that a toolbar's data or one of its button images is missing. Both toolbars are
  // made first because theirs is the step checked for failure: on a false return no pane has been
  // added and m_bars is still empty.
  bool CreateBars() override {
    wxAuiToolBar* main = MakeToolbar(IDR_MAINFRAME);
    wxAuiToolBar* arrangement = main ? MakeToolbar(IDR_ARRANGEMENT_BAR) : nullptr;
    if (!main || !arrangement) return false;
    // The colour swatches stand at the end of the main toolbar.
    main->AddSeparator();
    m_swatches = CreateColourSwatchWindow(main);
    main->AddControl(m_swatches);
    // MakeToolbar has realized the bar already; the separator and the control added since get
    // their place only by a second call.
    main->Realize();
    wxAuiToolBar* font = CreateFontBarWindow(m_window, m_frame->GetFontBar());
    wxAuiToolBar* apply = CreateApplyBarWindow(m_window, m_frame->GetPropBar());
    // The callback looks up the pane by name at the time it is called, so it can be made here
    // although the pane is added further down.
    wxWindow* toolbox =
        CreateToolboxWindow(m_window, m_frame->GetToolbox(), [this] { return m_aui.GetPane("toolbox").IsFloating(); });
    wxWindow* colourBar = CreateColourBarWindow(m_window);
    m_bars[MainBar::mainToolbar] = main;
    m_bars[MainBar::arrangementBar] = arrangement;
    m_bars[MainBar::fontBar] = font;
    m_bars[MainBar::applyBar] = apply;
    m_bars[MainBar::toolBox] = toolbox;
    m_bars[MainBar::colourBar] = colourBar;
    MakeStatusPanes();
    m_aui.SetManagedWindow(m_window);
    m_aui.AddPane(m_window->GetClientWindow(), wxAuiPaneInfo().Name("client").CenterPane());
    m_aui.AddPane(main, wxAuiPaneInfo().Name("toolbar").Caption("Toolbar").ToolbarPane().Top().Row(0).Position(0));
    // The Font Bar with the Arrangement Bar right of it on the second row, the Apply Bar on the third.
    m_aui.AddPane(font, wxAuiPaneInfo()
                            .Name("fontbar")
                            .Caption(ToWx(LoadProgramString(kFontBarName)))
                            .ToolbarPane()
                            .Top()
                            .Row(1)
                            .Position(0)
                            .TopDockable()
                            .BottomDockable()
                            .LeftDockable(false)
                            .RightDockable(false));
    m_aui.AddPane(arrangement, wxAuiPaneInfo()
                                   .Name("arrangement")
                                   .Caption(ToWx(LoadProgramString(kArrangementBarName)))
                                   .ToolbarPane()
                                   .Top()
                                   .Row(1)
                                   .Position(1));
    m_aui.AddPane(apply, wxAuiPaneInfo()
                             .Name("applybar")
                             .Caption(ToWx(LoadProgramString(kApplyBarName)))
                             .ToolbarPane()
                             .Top()
                             .Row(2)
                             .Position(0)
                             .LeftDockable(false)
                             .RightDockable(false));
    // At least 220 pixels wide, and wider when the names need it: a needed width of 180 gives 220,
    // one of 260 gives 260.
    m_aui.AddPane(toolbox, wxAuiPaneInfo()
                               .Name("toolbox")
                               .Caption(ToWx(LoadProgramString(kToolBoxTitle)))
                               .Left()
                               .Layer(1)
                               .BestSize(std::max(220, ToolboxWidthForNames(toolbox)), 400)
                               .MinSize(120, 100)
                               .CloseButton(true));
    // Made, never shown.
    m_aui.AddPane(colourBar, wxAuiPaneInfo().Name("colourbar").Bottom().CaptionVisible(false).Hide());
    // The panes added above are only recorded; this call lays them all out at once.
    m_aui.Update();
    return true;
  }

  // A bar that was not made counts as hidden. The cast is there because GetPane is not const;
  // nothing is changed through it.
  bool IsBarShown(MainBar bar) const override {
    auto it = m_bars.find(bar);
    return it != m_bars.end() && const_cast<wxAuiManager&>(m_aui).GetPane(it->second).IsShown();
  }

  void ShowBar(MainBar bar, bool show) override {
    auto it = m_bars.find(bar);
    if (it == m_bars.end()) return;
    // This alters the pane's record only; the window follows in Update.
    m_aui.GetPane(it->second).Show(show);
    m_aui.Update();
  }

  // A text for a pane the status bar does not have, or for a window without a status bar, is
  // dropped and not kept for later.
  void SetPaneText(int pane, const std::string& text) override {
    wxStatusBar* status = m_window->GetStatusBar();
    if (!status || pane >= status->GetFieldsCount()) return;
    status->SetStatusText(ToWx(text), pane);
    // Painted before the caller goes on, as a pointer position must follow the pointer while the view is busy.
    status->Update();
  }

  void InvalidateSwatches() override {
    if (m_swatches) m_swatches->Refresh(true);
  }

  // One icon at a time: with an icon in place this returns false. When SetIcon fails the object is
  // taken down again, so that m_tray is null and a later call can start afresh.
  bool AddTrayIcon(const TrayIconRecord& record) override {
    if (m_tray || !wxTaskBarIcon::IsAvailable()) return false;
    m_tray = new CTrayIcon(*m_frame, record.id);
    if (m_tray->SetIcon(record.hasIcon ? TrayIconImage() : wxIcon(), ToWx(record.tip))) return true;
    DestroyTrayIcon();
    return false;
  }

  // If the toolkit cannot remove the icon, the object is kept and the caller can try again.
  bool RemoveTrayIcon() override {
    if (!m_tray || !m_tray->RemoveIcon()) return false;
    DestroyTrayIcon();
    return true;
  }

  // Undoes both ways the window can be out of sight: hidden by OnIconize, or minimised in the
  // usual way. Raising comes last, when the window is shown again.
  void RestoreToForeground() override {
    m_window->Show(true);
    if (m_window->IsIconized()) m_window->Iconize(false);
    m_window->Raise();
  }

  // PopupMenu returns once the menu is closed, so the menu can be freed at the end of this method.
  // Without a tray icon the main window shows the menu at the pointer, whose screen position must
  // first become a window position.
  void TrackTrayMenu(const FrameResource& resource) override {
    std::unique_ptr<wxMenu> menu = CreatePopupMenu(resource);
    if (!menu) return;
    m_window->Raise();
    if (m_tray) {
      m_tray->PopupMenu(menu.get());
    } else {
      m_window->PopupMenu(menu.get(), m_window->ScreenToClient(wxGetMousePosition()));
    }
  }

  // The command runs from the event loop after the current handler has returned, not within this
  // call. The lambda holds the number alone and so does not depend on the shell.
  void PostCommand(uint32_t command) override {
    m_window->CallAfter([command] { RouteToApp(command); });
  }

  // Reaches the rulers of the active child only; with no child open nothing happens.
  void SetRulerUnit(int32_t unit) override {
    wxMDIChildFrame* child = m_window->GetActiveChild();
    if (!child) return;
    for (int id : {kHorizontalRulerId, kVerticalRulerId})
      if (auto* ruler = dynamic_cast<CRulerWindow*>(child->FindWindow(id))) {
        ruler->SetUnit(unit);
        // The idle update sees no change of unit now: the bar is repainted here.
        ruler->Refresh(false);
      }
  }

 private:
  // Null when the id has no toolbar data or a button has no usable image. The half-made bar is
  // destroyed then, before it is bound or put in m_toolbars, so neither the idle update nor the
  // destructor meets it.
  wxAuiToolBar* MakeToolbar(uint32_t id) {
    const Toolbar* data = FindToolbar(id);
    if (!data) return nullptr;
    auto* toolbar = new wxAuiToolBar(m_window, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    for (uint32_t command : data->buttons) {
      if (command == kToolbarSeparator) {
        toolbar->AddSeparator();
        continue;
      }
      wxBitmap image = ToolbarBitmap(command);
      if (!image.IsOk()) {
        toolbar->Destroy();
        return nullptr;
      }
      const wxString tip = ToWx(CommandToolTip(command));
      // Check items: the idle update shows the tools and switches that are on as pressed.
      toolbar->AddTool(WxIdFromCommand(command), tip, image, tip, wxITEM_CHECK);
      // The long help carries the command's prompt, which OnToolbarMotion reads back for the
      // message pane.
      toolbar->SetToolLongHelp(WxIdFromCommand(command), ToWx(CommandPrompt(command)));
    }
    toolbar->Realize();
    toolbar->Bind(wxEVT_MOTION, &CWxMainFrameShell::OnToolbarMotion, this);
    toolbar->Bind(wxEVT_LEAVE_WINDOW, &CWxMainFrameShell::OnToolbarLeave, this);
    m_toolbars.push_back(toolbar);
    return toolbar;
  }

  // The message pane, a narrow blank indicator, the printer name (260 pixels), the pointer position (120),
  // and the caps, num and scroll lock indicators.
  void MakeStatusPanes() {
    wxStatusBar* status = m_window->GetStatusBar();
    if (!status) status = m_window->CreateStatusBar();
    // 12 pixels more than the text, so a text 30 pixels wide gets a pane of 42.
    auto textWidth = [status](uint32_t id) { return status->GetTextExtent(ToWx(LoadProgramString(id))).x + 12; };
    // The -1 makes the message pane take the width that the fixed panes leave.
    const int widths[kStatusPaneCount] = {-1,
                                          textWidth(kBlankIndicator),
                                          260,
                                          120,
                                          textWidth(kLockIndicators[0]),
                                          textWidth(kLockIndicators[1]),
                                          textWidth(kLockIndicators[2])};
    status->SetFieldsCount(kStatusPaneCount, widths);
  }

  // Between tools and over separators the prompt is empty, which clears the pane. Motion events
  // come in quick succession, so the text is set only when it differs. Skip passes the event on to
  // the toolbar, which needs it to highlight the tool under the pointer.
  void OnToolbarMotion(wxMouseEvent& event) {
    auto* toolbar = static_cast<wxAuiToolBar*>(event.GetEventObject());
    wxAuiToolBarItem* item = toolbar->FindToolByPosition(event.GetX(), event.GetY());
    const wxString prompt = item && item->GetKind() != wxITEM_SEPARATOR ? item->GetLongHelp() : wxString();
    if (wxStatusBar* status = m_window->GetStatusBar())
      if (status->GetStatusText(kPaneMessage) != prompt) status->SetStatusText(prompt, kPaneMessage);
    event.Skip();
  }

  // Without this the last tool's prompt would stay after the pointer has left the bar.
  void OnToolbarLeave(wxMouseEvent& event) {
    if (wxStatusBar* status = m_window->GetStatusBar()) status->SetStatusText(wxString(), kPaneMessage);
    event.Skip();
  }

  void OnIconize(wxIconizeEvent& event) {
    // Minimising while scanning in integration mode hides the window instead, at the size it had.
    if (event.IsIconized() && m_frame->MinimizeHidesToTray()) {
      // Brought back from the minimised state before it is hidden, so that RestoreToForeground
      // later finds an ordinary hidden window. Returning without Skip keeps the event from
      // handlers further on.
      m_window->Iconize(false);
      m_window->Hide();
      return;
    }
    event.Skip();
  }

  // States are polled here. Both updates compare before they write, so an idle pass without a
  // change repaints nothing.
  void OnIdle(wxIdleEvent& event) {
    UpdateLockPanes();
    UpdateToolbars();
    event.Skip();
  }

  void UpdateLockPanes() {
    wxStatusBar* status = m_window->GetStatusBar();
    // With another number of panes the last three would not be the lock indicators.
    if (!status || status->GetFieldsCount() != kStatusPaneCount) return;
    for (size_t i = 0; i < std::size(kLockKeys); ++i) {
      const wxString text = wxGetKeyState(kLockKeys[i]) ? ToWx(LoadProgramString(kLockIndicators[i])) : wxString();
      // The lock panes are the last three: of seven panes, index 0 goes to pane 4 and index 2 to
      // pane 6.
      const int pane = kStatusPaneCount - 3 + static_cast<int>(i);
      if (status->GetStatusText(pane) != text) status->SetStatusText(text, pane);
    }
  }

  // Asks the app about each tool and copies the answer to the bar. A click on a check item toggles
  // it in the toolkit at once; this pass sets it back to what the app says.
  void UpdateToolbars() {
    CWinApp* app = GetCurrentApp();
    if (!app) return;
    for (wxAuiToolBar* toolbar : m_toolbars) {
      bool changed = false;
      for (size_t i = 0; i < toolbar->GetToolCount(); ++i) {
        wxAuiToolBarItem* item = toolbar->FindToolByIndex(static_cast<int>(i));
        if (!item || item->GetKind() == wxITEM_SEPARATOR) continue;
        CCmdUI ui(CommandFromWxId(item->GetId()));
        app->UpdateCommandUI(ui);
        if (toolbar->GetToolEnabled(item->GetId()) != ui.m_bEnabled) {
          toolbar->EnableTool(item->GetId(), ui.m_bEnabled);
          changed = true;
        }
        if (toolbar->GetToolToggled(item->GetId()) != (ui.m_nCheck != 0)) {
          toolbar->ToggleTool(item->GetId(), ui.m_nCheck != 0);
          changed = true;
        }
      }
      // One repaint for a bar, however many of its tools changed.
      if (changed) toolbar->Refresh(false);
    }
  }

  // Detach comes first, so that an event raised while the icon goes away does not reach the frame.
  // Without an icon this does nothing, which lets the destructor call it in any state.
  void DestroyTrayIcon() {
    if (!m_tray) return;
    m_tray->Detach();
    m_tray->RemoveIcon();
    delete m_tray;
    m_tray = nullptr;
  }

  wxMDIParentFrame* m_window;
  CMainFrame* m_frame;
  wxAuiManager m_aui;
  // Not owned: the windows belong to the main window.
  std::map<MainBar, wxWindow*> m_bars;
  wxControl* m_swatches = nullptr;
  // Holds only the bars MakeToolbar made. The Font Bar and the Apply Bar are toolbars too but are
  // not in it, so UpdateToolbars does not touch them.
  std::vector<wxAuiToolBar*> m_toolbars;
  CTrayIcon* m_tray = nullptr;
};

bool OnMainWindowMade(wxMDIParentFrame& window, CMDIFrameWnd& frame) {
  // A bare framework frame (the framework's own tests) gets no bars.
  if (auto* main = dynamic_cast<CMainFrame*>(&frame))
    main->AttachShell(std::make_unique<CWxMainFrameShell>(window, *main));
  return true;
}

// A menu item gets an image only if its command is also a button of the toolbar that
// MenuImageToolbar names. Other commands stay plain even when ToolbarBitmap has an image for them.
wxBitmap MenuItemImage(uint32_t command) {
  const Toolbar* toolbar = FindToolbar(MenuImageToolbar());
  if (!toolbar || std::find(toolbar->buttons.begin(), toolbar->buttons.end(), command) == toolbar->buttons.end())
    return wxBitmap();
  return ToolbarBitmap(command);
}

}  // namespace

// Decodes an image at the first request and keeps it for later ones. Failures are not kept: a
// command without a readable image is looked up again at each call.
wxBitmap ToolbarBitmap(uint32_t command) {
  // Images, not bitmaps, are kept: they hold no toolkit resources that could outlive the toolkit.
  static std::map<uint32_t, wxImage> decoded;
  auto it = decoded.find(command);
  if (it == decoded.end()) {
    std::span<const uint8_t> png = ToolbarImagePng(command);
    if (png.empty()) return wxBitmap();
    // Image loading needs the PNG handler to be registered; the search keeps it from being added
    // twice.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(png.data(), png.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (!image.IsOk()) return wxBitmap();
    it = decoded.emplace(command, image).first;
  }
  return wxBitmap(it->second);
}

void InstallDesignerWindows() {
  FrameWindowHooks hooks;
  hooks.mainWindowMade = OnMainWindowMade;
  hooks.childWindowMade = LayOutChildFrame;
  // The main frame is looked up at each call, so the hook holds no pointer to it, and a text that
  // comes without a main frame is dropped.
  hooks.viewStatusText = [](std::string_view text) {
    if (CMainFrame* main = GetMainFrame()) main->SetStatusText(std::string(text), kPanePointer);
  };
  hooks.menuItemImage = MenuItemImage;
  SetFrameWindowHooks(std::move(hooks));
}

}  // namespace zt
