// For gui tests: whether a window manager runs on the test's display. Defined in window_manager_guitest.cpp,
// away from other code, because the X headers define names such as None.
#pragma once

namespace zt::testing {

// A window manager names its check window on the root window (_NET_SUPPORTING_WM_CHECK), as
// tools/wait-for-window-manager looks for it.
bool WindowManagerRuns();

}  // namespace zt::testing
