// The windows of the framework's frames: the main window with the menus of its frame resource, a child window
// per view with the canvas that shows the view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/frame.h"

namespace zt {

class CView;
}  // namespace zt

class wxMenu;

namespace zt {

std::unique_ptr<IFrameWindow> CreateWxMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId);
std::unique_ptr<IFrameWindow> CreateWxChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view);

// Menu item ids of the toolkit lie below 0x8000; the program's command ids lie from 0x8000 up.
inline int WxIdFromCommand(uint32_t id) { return static_cast<int>(id) - 0x8000; }
inline uint32_t CommandFromWxId(int id) { return static_cast<uint32_t>(id + 0x8000); }

// The view's context menu of that id with the greyed commands disabled; null when there is none of that id.
std::unique_ptr<wxMenu> CreateContextMenu(uint32_t menuId, const std::vector<uint32_t>& greyed);

// Virtual-key code of a toolkit key code (letters, digits and the keys the program reacts to).
unsigned VirtualKeyFromWx(int keyCode);

}  // namespace zt
