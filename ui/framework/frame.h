// The windows of the framework's frames: the main window with the menus of its frame resource, a child window
// per view with the canvas that shows the view.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/frame.h"

namespace zt {

class CView;

std::unique_ptr<IFrameWindow> CreateWxMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId);
std::unique_ptr<IFrameWindow> CreateWxChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view);

// Menu item ids of the toolkit lie below 0x8000; the program's command ids lie from 0x8000 up.
inline int WxIdFromCommand(uint32_t id) { return static_cast<int>(id) - 0x8000; }
inline uint32_t CommandFromWxId(int id) { return static_cast<uint32_t>(id + 0x8000); }

// Virtual-key code of a toolkit key code (letters, digits and the keys the program reacts to).
unsigned VirtualKeyFromWx(int keyCode);

}  // namespace zt
