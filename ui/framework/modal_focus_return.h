// Every modal dialog, the toolkit's message boxes and file choosers included, gives the keys back to the window
// that had them when it opened: the window manager alone may leave no window active once a dialog that was opened
// over another dialog, or over a window that the dialog disabled, goes away.
#pragma once

namespace zt {

// Installed for the life of the window runtime.
void InstallModalFocusReturn();
void RemoveModalFocusReturn();

}  // namespace zt
