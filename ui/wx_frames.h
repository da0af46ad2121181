// The windows of the framework's frames: the main window with its menus, a child window per view with the
// canvas that shows the view.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/frame.h"

namespace zt {

class CView;

std::unique_ptr<IFrameWindow> CreateWxMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId);
std::unique_ptr<IFrameWindow> CreateWxChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view);

// Virtual-key code of a toolkit key code (letters, digits and the keys the program reacts to).
unsigned VirtualKeyFromWx(int keyCode);

}  // namespace zt
