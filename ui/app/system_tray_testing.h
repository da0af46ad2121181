// For gui tests: the display's system tray, as a user's desktop has it before a program starts.
#pragma once

#include <sys/types.h>

namespace zt::testing {

// Waits, at most milliseconds, until a tray owns the selection that tray icons look for on the display.
bool AwaitSystemTray(int milliseconds);

// A system tray for the test's display along its top right edge: trayer, ended with the test.
class SystemTray {
 public:
  SystemTray();
  ~SystemTray();
  SystemTray(const SystemTray&) = delete;
  SystemTray& operator=(const SystemTray&) = delete;
  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
};

}  // namespace zt::testing
