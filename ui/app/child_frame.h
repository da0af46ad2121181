// A label's window: the design view's canvas with a ruler along the top and one down the left.
#pragma once

#include <functional>

class wxMDIChildFrame;
class wxWindow;

namespace zt {

class CView;

// Lays the child window out around the canvas (the framework's hook); false when a ruler could not be made.
bool LayOutChildFrame(wxMDIChildFrame& window, wxWindow& canvas, std::function<CView*()> activeView);

// The rulers' ids 0xF00A and 0xF00B as toolkit window ids (which lie below 0x8000).
inline constexpr int kHorizontalRulerId = 0xF00A - 0x8000;
inline constexpr int kVerticalRulerId = 0xF00B - 0x8000;

}  // namespace zt
