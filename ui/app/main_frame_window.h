// The designer's windows over the framework's: the main window's toolbars, seven-pane status bar and
// notification-area icon for the core CMainFrame, and the child frame with its rulers around the view.
#pragma once

#include <cstdint>

class wxBitmap;

namespace zt {

// Sets the framework's window hooks for the program (the window runtime calls it once the toolkit runs).
void InstallDesignerWindows();

// The button image of a command as the toolbars and menus show it; a null bitmap when it has none.
wxBitmap ToolbarBitmap(uint32_t command);

}  // namespace zt
