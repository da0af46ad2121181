/*
 * Runs trayer as a child process for the lifetime of an object, and separately polls the X server
 * until some client owns the tray selection, since a started process may not own it yet.
 */
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "testsupport/machine_slowness.h"
#include "ui/app/system_tray_testing.h"

extern char** environ;

namespace zt::testing {

bool AwaitSystemTray(int milliseconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // The selection is per screen: default screen 0 gives _NET_SYSTEM_TRAY_S0.
  const Atom selection = XInternAtom(display, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display))).c_str(), False);
  const auto until = std::chrono::steady_clock::now() + Budget(std::chrono::milliseconds(milliseconds));
  bool owned = false;
  // Ownership is read before the clock, so even a wait of 0 looks once.
  while (!(owned = XGetSelectionOwner(display, selection) != None) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  XCloseDisplay(display);
  return owned;
}

SystemTray::SystemTray() {
  const char* args[] = {"trayer", "--edge",   "top", "--align",       "right", "--widthtype", "pixel",    "--width",
                        "120",    "--height", "32",  "--transparent", "false", "--tint",      "0xFFFFFF", nullptr};
  if (posix_spawnp(&m_pid, "trayer", nullptr, nullptr, const_cast<char* const*>(args), environ) != 0) m_pid = -1;
}

SystemTray::~SystemTray() {
  // Without this, a failed start would pass -1 to kill, which signals every process the user may
  // signal.
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  // Reaps the child, blocking until it has ended.
  waitpid(m_pid, nullptr, 0);
}

}  // namespace zt::testing
