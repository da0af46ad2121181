#include "ui/framework/frame.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/core/c_callback.h"
#include "platform/core/recent_file_list.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/graphics/graphics.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "resources/toolbar_resources.h"
#include "ui/core/text.h"
#include "ui/view/label_canvas.h"
#include "view/mouse_tools.h"

namespace zt {
namespace {

FrameWindowHooks& Hooks() {
  static FrameWindowHooks hooks;
  return hooks;
}

wxMenu* BuildMenu(const FrameResource& resource, std::span<const MenuItem> items);

// GTK does not highlight a greyed item, so the toolkit never shows its prompt, which says what the command needs.
// The pointer's moves over the menu still arrive: over a greyed item its prompt goes to the status bar.
gboolean OnMenuPointerMoved(GtkWidget*, GdkEventMotion* event, gpointer data) {
  return RunCallback(MainLoopFaults(), FALSE, [&]() -> gboolean {
    auto* menu = static_cast<wxMenu*>(data);
    GtkWidget* under = gtk_get_event_widget(reinterpret_cast<GdkEvent*>(event));
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->GetMenuItem() != under || item->IsEnabled() || item->GetHelp().empty()) continue;
      wxWindow* window = menu->GetWindow();
      if (auto* frame = wxDynamicCast(window ? wxGetTopLevelParent(window) : nullptr, wxFrame))
        frame->DoGiveHelp(item->GetHelp(), true);
      break;
    }
    return FALSE;
  });
}

wxMenu* NewMenu() {
  auto* menu = new wxMenu;
  g_signal_connect(menu->m_menu, "motion-notify-event", G_CALLBACK(OnMenuPointerMoved), menu);
  return menu;
}

// A command, check item, separator or submenu; nothing for the lists of the menu bar, which their owner fills.
wxMenuItem* AppendMenuItem(wxMenu* menu, const FrameResource& resource, const MenuItem& item) {
  switch (item.kind) {
    case MenuItemKind::Command: {
      // The status bar shows the command's prompt while the item is highlighted.
      auto* made = new wxMenuItem(menu, WxIdFromCommand(item.id), ToWx(MenuItemLabel(resource, item)),
                                  ToWx(CommandPrompt(item.id)));
      if (Hooks().menuItemImage) {
        wxBitmap image = Hooks().menuItemImage(item.id);
        if (image.IsOk()) made->SetBitmap(image);
      }
      return menu->Append(made);
    }
    case MenuItemKind::CheckCommand:
      return menu->AppendCheckItem(WxIdFromCommand(item.id), ToWx(MenuItemLabel(resource, item)),
                                   ToWx(CommandPrompt(item.id)));
    case MenuItemKind::Separator:
      return menu->AppendSeparator();
    case MenuItemKind::Submenu:
      return menu->AppendSubMenu(BuildMenu(resource, item.submenu->items), ToWx(item.submenu->text));
    case MenuItemKind::RecentFiles:
    case MenuItemKind::WindowList:
      break;
  }
  return nullptr;
}

wxMenu* BuildMenu(const FrameResource& resource, std::span<const MenuItem> items) {
  wxMenu* menu = NewMenu();
  for (const MenuItem& item : items) AppendMenuItem(menu, resource, item);
  return menu;
}

// The frame object's hold on its toolkit window. The toolkit deletes windows later than the framework
// lets go of them, so each side forgets the other when it goes first.
template <class Window>
class CWxFrameHandle : public IFrameWindow {
 public:
  explicit CWxFrameHandle(Window* window) : m_window(window) { window->m_handle = this; }
  ~CWxFrameHandle() override {
    if (!m_window) return;
    m_window->m_handle = nullptr;
    m_window->Detach();
    m_window->Destroy();
  }
  void Forget() { m_window = nullptr; }
  Window* GetWx() const { return m_window; }

  void Show(int showCommand) override {
    if (!m_window) return;
    switch (showCommand) {
      case SW_HIDE: m_window->Hide(); break;
      case SW_MINIMIZE: m_window->Iconize(true); break;
      case SW_SHOWMAXIMIZED:
        m_window->Show(true);
        m_window->Maximize(true);
        break;
      default: m_window->Show(true); break;
    }
    if (showCommand != SW_HIDE && showCommand != SW_MINIMIZE) m_window->AwaitShown();
  }
  bool IsVisible() const override { return m_window && m_window->IsShown(); }
  void SetTitle(std::string_view title) override {
    if (m_window) m_window->SetTitle(ToWx(title));
  }
  void Activate() override {
    if (m_window) m_window->ActivateWindow();
  }
  bool IsBarShown(uint32_t barId) const override { return m_window && m_window->IsBarShown(barId); }
  void ShowBar(uint32_t barId, bool show) override {
    if (m_window) m_window->ShowBar(barId, show);
  }
  void ArrangeChildren(uint32_t command) override {
    if (m_window) m_window->ArrangeChildren(command);
  }

 private:
  Window* m_window;
};

// How long showing the main window waits for the window manager at most: far longer than one takes on a
// loaded machine, short enough that a display whose manager hangs still gets its window.
constexpr long kShownWait = 10000;

class CWxMainWindow : public wxMDIParentFrame {
 public:
  CWxMainWindow(CMDIFrameWnd& frame, const FrameResource& resource)
      : wxMDIParentFrame(nullptr, wxID_ANY, "Zentagra", wxDefaultPosition, wxSize(1024, 720),
                         wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU),
        m_frame(&frame) {
    BuildMenus(resource);
    CreateStatusBar();
    SetStatusText("Ready");
    Bind(wxEVT_MENU, &CWxMainWindow::OnMenu, this);
    Bind(wxEVT_MENU_OPEN, &CWxMainWindow::OnMenuOpen, this);
    Bind(wxEVT_IDLE, &CWxMainWindow::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &CWxMainWindow::OnCloseWindow, this);
  }
  ~CWxMainWindow() override {
    if (m_handle) m_handle->Forget();
  }

  void Detach() { m_frame = nullptr; }
  void ActivateWindow() { Raise(); }

  // A window manager takes a new window in its own time. A dialog that opens before it has taken the main window
  // (the start-up stock picker, the tip of the day) has no owner there yet: the main window then comes up over
  // it and takes the focus, and the dialog waits unseen beneath. So showing the main window waits, a bounded
  // while, until the server has mapped it (at once without a manager). The loop runs whatever comes meanwhile,
  // a request to end the program too: the wait ends when the window's frame lets go of it.
  void AwaitShown() {
    wxWeakRef<CWxMainWindow> self(this);
    const wxLongLong until = wxGetLocalTimeMillis() + kShownWait;
    while (self && m_frame && !IsBeingDeleted() && wxGetLocalTimeMillis() < until) {
      GtkWidget* widget = GetHandle();
      GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
      if (!window || !(gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN)) return;
      if (!g_main_context_iteration(nullptr, FALSE)) wxMilliSleep(5);
    }
  }

  bool IsBarShown(uint32_t barId) const {
    return barId == ID_VIEW_STATUS_BAR && GetStatusBar() && GetStatusBar()->IsShown();
  }
  void ShowBar(uint32_t barId, bool show) {
    if (barId != ID_VIEW_STATUS_BAR || !GetStatusBar()) return;
    GetStatusBar()->Show(show);
    SendSizeEvent();
  }
  // Each label is a tab of the main window here, which the toolkit cannot cascade, tile or arrange: the user is
  // told rather than left with a command that seems broken.
  void ArrangeChildren(uint32_t command) {
    const char* what = command == ID_WINDOW_CASCADE    ? "cascaded"
                       : command == ID_WINDOW_TILE_HORZ ? "tiled"
                                                        : "arranged";
    ShowUserMessage(std::string("Each open label has a tab of its own in the main window, so the labels cannot be ") +
                        what + ". Choose a tab, or a label at the foot of the Window menu, to bring it to the front.",
                    "Zentagra", MB_OK | MB_ICONINFORMATION);
  }

  CWxFrameHandle<CWxMainWindow>* m_handle = nullptr;

 private:
  void BuildMenus(const FrameResource& resource) {
    auto* bar = new wxMenuBar;
    for (const Menu& data : resource.menus) {
      wxMenu* menu = NewMenu();
      bool recentFilesBefore = false;
      for (const MenuItem& item : data.items) {
        if (item.kind == MenuItemKind::RecentFiles) {
          m_recentMenu = menu;
          recentFilesBefore = true;
          continue;
        }
        if (item.kind == MenuItemKind::WindowList) {
          m_windowMenu = menu;
          m_windowListStart = menu->GetMenuItemCount();
          continue;
        }
        wxMenuItem* added = AppendMenuItem(menu, resource, item);
        if (recentFilesBefore) m_recentAnchor = added;
        recentFilesBefore = false;
      }
      g_signal_connect(menu->m_menu, "show", G_CALLBACK(OnMenuShow), menu);
      bar->Append(menu, ToWx(data.text));
    }
    SetMenuBar(bar);
  }

  // GTK measures a menu's window as it pops up, between the menu's "show" and its "map", and wx tells of the
  // opening only on "map": items added or renamed then come too late, and the window keeps the height it was
  // given, its last items behind a scroll arrow. So each menu is brought up to date as it is shown.
  static void OnMenuShow(GtkWidget*, gpointer data) {
    RunCallback(MainLoopFaults(), 0, [&] {
      auto* menu = static_cast<wxMenu*>(data);
      if (auto* self = dynamic_cast<CWxMainWindow*>(menu->GetWindow())) self->PrepareMenu(menu);
      return 0;
    });
  }

  // The menu's list, its items' states and their names as the program has them now.
  void PrepareMenu(wxMenu* menu) {
    CWinApp* app = GetCurrentApp();
    if (!app) return;
    if (menu == m_recentMenu) RefreshRecentFiles(*app);
    if (menu == m_windowMenu) RefreshWindowList();
    UpdateItems(*app, menu);
  }

  void OnMenu(wxCommandEvent& event) {
    if (CWinApp* app = GetCurrentApp()) app->RouteCommand(CommandFromWxId(event.GetId()));
  }

  // The recent files and the open child windows are listed as soon as they change (checked when the program is
  // idle), and again as their menu is shown, for a change that came in between. True when the list changed.
  bool RefreshRecentFiles(CWinApp& app) {
    const CRecentFileList* list = app.GetRecentFileList();
    if (!m_recentMenu || !list) return false;
    const auto count = static_cast<uint32_t>(list->GetSize());
    std::vector<std::pair<int, wxString>> wanted, shown;
    for (uint32_t i = 0; i < count; ++i) {
      CCmdUI ui(ID_FILE_MRU_FILE1 + i);
      app.UpdateCommandUI(ui);
      if (ui.m_bEnabled && ui.m_strText) wanted.emplace_back(WxIdFromCommand(ID_FILE_MRU_FILE1 + i), ToWx(*ui.m_strText));
    }
    for (wxMenuItem* item : m_recentMenu->GetMenuItems()) {
      const uint32_t command = CommandFromWxId(item->GetId());
      if (command >= ID_FILE_MRU_FILE1 && command < ID_FILE_MRU_FILE1 + count)
        shown.emplace_back(item->GetId(), item->GetItemLabel());
    }
    if (wanted == shown) return false;
    for (const auto& [id, label] : shown) m_recentMenu->Destroy(id);
    size_t position = m_recentAnchor ? static_cast<size_t>(m_recentMenu->GetMenuItems().IndexOf(m_recentAnchor))
                                     : m_recentMenu->GetMenuItemCount();
    for (const auto& [id, label] : wanted) m_recentMenu->Insert(position++, id, label);
    return true;
  }

  bool RefreshWindowList() {
    if (!m_windowMenu) return false;
    const size_t children = m_frame ? m_frame->GetChildren().size() : 0;
    const size_t wanted = children == 0 ? 0 : children + 1;  // a separator, then one item a window
    if (m_windowMenu->GetMenuItemCount() == m_windowListStart + wanted) return false;
    while (m_windowMenu->GetMenuItemCount() > m_windowListStart)
      m_windowMenu->Destroy(m_windowMenu->FindItemByPosition(m_windowListStart));
    if (children == 0) return true;
    m_windowMenu->AppendSeparator();
    for (size_t i = 0; i < children; ++i)
      m_windowMenu->AppendCheckItem(WxIdFromCommand(ID_FIRST_MDICHILD + static_cast<uint32_t>(i)), "-");
    return true;
  }

  // GTK measures a menu as it opens and does not grow it for items added while it shows.
  static bool Shown(wxMenu* menu) { return menu && menu->m_menu && gtk_widget_get_mapped(menu->m_menu); }

  void OnIdle(wxIdleEvent& event) {
    event.Skip();
    CWinApp* app = GetCurrentApp();
    if (!app || !GetMenuBar()) return;
    // An open menu keeps what it shows until it opens again.
    if (!Shown(m_recentMenu)) RefreshRecentFiles(*app);
    // The new items get their names now, so the menu opens at its width as well.
    if (!Shown(m_windowMenu) && RefreshWindowList()) UpdateItems(*app, m_windowMenu);
  }

  void UpdateItems(CWinApp& app, wxMenu* menu) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      if (item->IsSubMenu()) {
        UpdateItems(app, item->GetSubMenu());
        continue;
      }
      CCmdUI ui(CommandFromWxId(item->GetId()));
      app.UpdateCommandUI(ui);
      item->Enable(ui.m_bEnabled);
      if (item->IsCheckable()) item->Check(ui.m_nCheck != 0);
      if (ui.m_strText) {
        std::string text = *ui.m_strText;
        if (ui.m_nID >= ID_FIRST_MDICHILD) {
          size_t n = ui.m_nID - ID_FIRST_MDICHILD + 1;
          text = "&" + std::to_string(n) + " " + text;
        }
        // Keep the accelerator that the label carries after its tab.
        wxString label = item->GetItemLabel();
        int tab = label.Find('\t');
        item->SetItemLabel(ToWx(text) + (tab >= 0 ? label.Mid(static_cast<size_t>(tab)) : wxString()));
      }
    }
  }

  void OnMenuOpen(wxMenuEvent& event) {
    CWinApp* app = GetCurrentApp();
    if (!app) return;
    if (wxMenu* menu = event.GetMenu()) {
      PrepareMenu(menu);
    } else {
      for (size_t i = 0; i < GetMenuBar()->GetMenuCount(); ++i) UpdateItems(*app, GetMenuBar()->GetMenu(i));
    }
  }

  void OnCloseWindow(wxCloseEvent& event) {
    if (!m_frame) {
      event.Skip();
      return;
    }
    if (event.CanVeto()) event.Veto();
    // May destroy this window's frame, and then this window later.
    m_frame->OnClose();
  }

  CMDIFrameWnd* m_frame;
  // Where the lists go: the recent files before the anchor (at the end without one), the child windows
  // after the first m_windowListStart items.
  wxMenu* m_recentMenu = nullptr;
  wxMenuItem* m_recentAnchor = nullptr;
  wxMenu* m_windowMenu = nullptr;
  size_t m_windowListStart = 0;
};

class CWxChildWindow : public wxMDIChildFrame {
 public:
  CWxChildWindow(CWxMainWindow* parent, CMDIFrameWnd& main, CMDIChildWnd& child, CView& view)
      : wxMDIChildFrame(parent, wxID_ANY, "Zentagra"), m_main(&main), m_child(&child) {
    m_canvas = new LabelCanvas(this, view, [parent](std::string_view text) {
      if (Hooks().viewStatusText)
        Hooks().viewStatusText(text);
      else if (parent->GetStatusBar())
        parent->SetStatusText(ToWx(text));
    });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
      if (e.GetActive() && m_main && m_child) m_main->MDIActivate(m_child);
      e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
      if (!m_child) {
        e.Skip();
        return;
      }
      if (e.CanVeto()) e.Veto();
      m_child->OnClose();
    });
  }
  ~CWxChildWindow() override {
    if (m_handle) m_handle->Forget();
  }

  void Detach() {
    m_main = nullptr;
    m_child = nullptr;
    m_canvas->Detach();
  }
  void ActivateWindow() { Activate(); }
  // The toolkit shows a child inside its main window: nothing to wait for.
  void AwaitShown() {}
  // The program's layout around the canvas; false when it could not be made.
  bool LayOut() {
    if (!Hooks().childWindowMade) return true;
    return Hooks().childWindowMade(*this, *m_canvas, [this] { return m_canvas ? m_canvas->View() : nullptr; });
  }
  bool IsBarShown(uint32_t) const { return false; }
  void ShowBar(uint32_t, bool) {}
  void ArrangeChildren(uint32_t) {}

  CWxFrameHandle<CWxChildWindow>* m_handle = nullptr;

 private:
  CMDIFrameWnd* m_main;
  CMDIChildWnd* m_child;
  LabelCanvas* m_canvas;
};

}  // namespace

FrameWindowHooks SetFrameWindowHooks(FrameWindowHooks hooks) {
  FrameWindowHooks previous = std::move(Hooks());
  Hooks() = std::move(hooks);
  return previous;
}

std::unique_ptr<wxMenu> CreateContextMenu(uint32_t menuId, const std::vector<uint32_t>& greyed) {
  const FrameResource* popup = FindPopupMenu(menuId);
  return popup ? CreatePopupMenu(*popup, greyed) : nullptr;
}

std::unique_ptr<wxMenu> CreatePopupMenu(const FrameResource& popup, const std::vector<uint32_t>& greyed) {
  if (popup.menus.empty()) return nullptr;
  std::unique_ptr<wxMenu> menu(BuildMenu(popup, popup.menus[0].items));
  for (uint32_t id : greyed)
    if (menu->FindItem(WxIdFromCommand(id))) menu->Enable(WxIdFromCommand(id), false);
  return menu;
}

std::unique_ptr<IFrameWindow> CreateWxMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId) {
  const FrameResource* resource = FindFrameResource(resourceId);
  if (!resource) return nullptr;
  auto* window = new CWxMainWindow(frame, *resource);
  if (wxTheApp) wxTheApp->SetTopWindow(window);
  auto handle = std::make_unique<CWxFrameHandle<CWxMainWindow>>(window);
  // The program's bars come with the window, and without them there is no window.
  if (Hooks().mainWindowMade && !Hooks().mainWindowMade(*window, frame)) return nullptr;
  return handle;
}

std::unique_ptr<IFrameWindow> CreateWxChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view) {
  auto* handle = dynamic_cast<CWxFrameHandle<CWxMainWindow>*>(main.GetWindow());
  if (!handle || !handle->GetWx()) return nullptr;
  auto* window = new CWxChildWindow(handle->GetWx(), main, child, view);
  auto childHandle = std::make_unique<CWxFrameHandle<CWxChildWindow>>(window);
  if (!window->LayOut()) return nullptr;
  return childHandle;
}

unsigned VirtualKeyFromWx(int keyCode) {
  if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9')) return static_cast<unsigned>(keyCode);
  if (keyCode >= 'a' && keyCode <= 'z') return static_cast<unsigned>(keyCode - 'a' + 'A');
  switch (keyCode) {
    case WXK_BACK: return 0x08;
    case WXK_TAB: return 0x09;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_SHIFT: return 0x10;
    case WXK_CONTROL: return 0x11;
    case WXK_ALT: return 0x12;
    case WXK_ESCAPE: return 0x1B;
    case WXK_SPACE: return 0x20;
    case WXK_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: return 0x22;
    case WXK_END: return 0x23;
    case WXK_HOME: return 0x24;
    case WXK_LEFT: return 0x25;
    case WXK_UP: return 0x26;
    case WXK_RIGHT: return 0x27;
    case WXK_DOWN: return 0x28;
    case WXK_INSERT: return 0x2D;
    case WXK_DELETE: return 0x2E;
    default:
      if (keyCode >= WXK_F1 && keyCode <= WXK_F24) return static_cast<unsigned>(0x70 + (keyCode - WXK_F1));
      return 0;
  }
}

}  // namespace zt
