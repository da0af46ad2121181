// For gui tests: whether the display's system tray is up, as a user's desktop has it before a program starts.
#pragma once

namespace zt::testing {

// Waits, at most milliseconds, until a tray owns the selection that tray icons look for on the display.
bool AwaitSystemTray(int milliseconds);

}  // namespace zt::testing
