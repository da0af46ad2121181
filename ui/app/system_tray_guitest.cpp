#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "ui/app/system_tray_testing.h"

namespace zt::testing {

bool AwaitSystemTray(int milliseconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom selection = XInternAtom(display, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display))).c_str(), False);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  bool owned = false;
  while (!(owned = XGetSelectionOwner(display, selection) != None) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  XCloseDisplay(display);
  return owned;
}

}  // namespace zt::testing
