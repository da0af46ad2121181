// The windows of the framework's frames: the main window with the menus of its frame resource, a child window
// per view with the canvas that shows the view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/framework/frame.h"

namespace zt {

class CView;
}  // namespace zt

class wxBitmap;
class wxMDIChildFrame;
class wxMDIParentFrame;
class wxMenu;
class wxWindow;

namespace zt {

struct FrameResource;

// What the program adds to the framework's windows; any part may be empty.
struct FrameWindowHooks {
  // The main window has its menus and status bar; false fails its creation.
  std::function<bool(wxMDIParentFrame& window, CMDIFrameWnd& frame)> mainWindowMade;
  // Lays a new child window out around the view's canvas (without it the canvas fills the window); false
  // fails the child's creation. activeView answers the child's view, null once the child let go of it.
  std::function<bool(wxMDIChildFrame& window, wxWindow& canvas, std::function<CView*()> activeView)> childWindowMade;
  // Where the view's status text (the pointer position) goes; without it the main window's first pane.
  std::function<void(std::string_view text)> viewStatusText;
  // The image beside a menu item of that command; a null bitmap for none.
  std::function<wxBitmap(uint32_t command)> menuItemImage;
};

// Sets the hooks and returns those they replace.
FrameWindowHooks SetFrameWindowHooks(FrameWindowHooks hooks);

std::unique_ptr<IFrameWindow> CreateWxMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId);
std::unique_ptr<IFrameWindow> CreateWxChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view);

// Menu item ids of the toolkit lie below 0x8000; the program's command ids lie from 0x8000 up.
inline int WxIdFromCommand(uint32_t id) { return static_cast<int>(id) - 0x8000; }
inline uint32_t CommandFromWxId(int id) { return static_cast<uint32_t>(id + 0x8000); }

// The view's context menu of that id with the greyed commands disabled; null when there is none of that id.
std::unique_ptr<wxMenu> CreateContextMenu(uint32_t menuId, const std::vector<uint32_t>& greyed);
// The first menu of a popup resource (a context menu, the tray menu); null when it has none.
std::unique_ptr<wxMenu> CreatePopupMenu(const FrameResource& popup, const std::vector<uint32_t>& greyed = {});

// Virtual-key code of a toolkit key code (letters, digits and the keys the program reacts to).
unsigned VirtualKeyFromWx(int keyCode);

}  // namespace zt
