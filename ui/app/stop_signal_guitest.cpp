// The built program on the test's display, stopped by SIGTERM or SIGINT while a start-up dialog waits for the
// user, or while its main window waits for the window manager: it ends, cleanly, as it does from its main loop.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/machine_slowness.h"
#include "testsupport/temp_folder.h"
#include "ui/app/program_driver_testing.h"

// Last: Xlib's macros (None, Status) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

extern char** environ;

namespace zt {
namespace {

// The process that made a window, by the property the toolkit sets on its windows; 0 when it has none.
pid_t WindowProcess(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && format == 32 && items == 1)
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// True when a viewable window of that title, made by that process, is somewhere below `window`. Windows come
// and go while the tree is read: an error about one that went is no error of the test's (see main's handler).
bool ShowsWindowTitled(Display* display, Window window, const std::string& title, pid_t pid) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    const bool same = title == name;
    XFree(name);
    XWindowAttributes attributes;
    if (same && WindowProcess(display, window) == pid && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable)
      return true;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) found = ShowsWindowTitled(display, children[i], title, pid);
  if (children) XFree(children);
  return found;
}

// The environment of the program: settings and program folder in `temp`, no printers, DISPLAY as given.
std::vector<std::string> ProgramEnvironment(const testing::TempFolder& temp, const std::string& display = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.rfind("ZENTAGRA_HOME=", 0) && entry.rfind("XDG_CONFIG_HOME=", 0) && entry.rfind("CUPS_SERVER=", 0) &&
        (display.empty() || entry.rfind("DISPLAY=", 0)))
      env.push_back(entry);
  }
  env.push_back("ZENTAGRA_HOME=" + (temp / "home"));
  env.push_back("XDG_CONFIG_HOME=" + (temp / "config"));
  env.push_back("CUPS_SERVER=" + (temp / "no-cups.sock"));
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

struct ProgramRun {
  pid_t pid = 0;
  int status = 0;
  bool ended = false;
};

// Waits up to `seconds` for the program to end.
void WaitForEnd(ProgramRun& run, int seconds) {
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(seconds));
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) {
      run.ended = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST(StopSignal, EndsTheProgramWhileAStartUpDialogWaits) {
  const char* displayName = std::getenv("DISPLAY");
  ASSERT_NE(displayName, nullptr) << "no display: run under xvfb-run";
  Display* display = XOpenDisplay(displayName);
  ASSERT_NE(display, nullptr);
  // Xlib's own handler would end the test at the first window that went while it was read.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const struct {
    bool openLabel;     // a label file on the command line: no stock to pick, the tips come up
    const char* title;  // the dialog that waits
    int signal;
  } cases[] = {{false, "Select Template", SIGTERM}, {true, "Tip of the Day", SIGINT}, {true, "Tip of the Day", SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + std::string(c.signal == SIGTERM ? " SIGTERM" : " SIGINT"));
    testing::TempFolder temp;
    std::vector<std::string> env = ProgramEnvironment(temp);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZENTAGRA_EXECUTABLE;
    std::string label = std::string(ZENTAGRA_TESTDATA_DIR) + "/label_file/empty_5_5.lbx";
    argv.push_back(program.data());
    if (c.openLabel) argv.push_back(label.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ProgramRun run;
    ASSERT_EQ(posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    bool shown = false;
    const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(60));
    while (!shown && std::chrono::steady_clock::now() < until) {
      shown = ShowsWindowTitled(display, DefaultRootWindow(display), c.title, run.pid);
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(shown);
    kill(run.pid, c.signal);
    WaitForEnd(run, 20);
    EXPECT_TRUE(run.ended) << "the program went on after the signal";
    if (!run.ended) {
      kill(run.pid, SIGKILL);
      waitpid(run.pid, &run.status, 0);
      continue;
    }
    EXPECT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    if (WIFEXITED(run.status)) {
      EXPECT_EQ(WEXITSTATUS(run.status), 0);
    }
    EXPECT_FALSE(ShowsWindowTitled(display, DefaultRootWindow(display), c.title, run.pid));
  }
  XCloseDisplay(display);
}

// An X server of the test's own, on which the test is the window manager.
class PrivateDisplay {
 public:
  PrivateDisplay() : m_server(1280, 1024, false), name(m_server.Name()) {
    if (!name.empty()) display = XOpenDisplay(name.c_str());
  }
  ~PrivateDisplay() {
    if (display) XCloseDisplay(display);
  }

 private:
  testing::OwnDisplay m_server;

 public:
  std::string name;
  Display* display = nullptr;
};

std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string text;
  if (XFetchName(display, window, &name) && name) text = name;
  if (name) XFree(name);
  return text;
}

// SIGTERM while start-up waits for the window manager to take the main window: the manager here is the test,
// which shows every other window at once and holds the main window back, so the program is inside that wait.
TEST(StopSignal, EndsTheProgramWhileItsMainWindowWaitsForTheWindowManager) {
  PrivateDisplay screen;
  ASSERT_NE(screen.display, nullptr) << "no X server of the test's own (Xvfb) could be started";
  Display* display = screen.display;
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);

  testing::TempFolder temp;
  std::vector<std::string> env = ProgramEnvironment(temp, screen.name);
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = ZENTAGRA_EXECUTABLE;
  argv.push_back(program.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ProgramRun run;
  ASSERT_EQ(posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The manager's part until the program ends: every window it asks for is shown as asked, but the main window.
  Window held = 0;
  std::chrono::steady_clock::time_point signalled;
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(90));
  while (!run.ended && std::chrono::steady_clock::now() < until) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapRequest) {
        const Window window = event.xmaprequest.window;
        if (!held && WindowName(display, window).rfind("Zentagra", 0) == 0) {
          held = window;
          signalled = std::chrono::steady_clock::now();
          kill(run.pid, SIGTERM);
        } else if (window != held) {
          XMapWindow(display, window);
        }
      } else if (event.type == ConfigureRequest) {
        const XConfigureRequestEvent& asked = event.xconfigurerequest;
        XWindowChanges changes{asked.x, asked.y, asked.width, asked.height, asked.border_width, asked.above,
                               asked.detail};
        XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
      }
    }
    XFlush(display);
    if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) {
      run.ended = true;
      break;
    }
    pollfd x{ConnectionNumber(display), POLLIN, 0};
    poll(&x, 1, 50);
  }
  if (!run.ended) {
    kill(run.pid, SIGKILL);
    waitpid(run.pid, &run.status, 0);
  }
  ASSERT_NE(held, Window(0)) << "the program did not ask for its main window to be shown within 90 s";
  ASSERT_TRUE(run.ended) << "the program went on for "
                         << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                             signalled)
                                .count()
                         << " s after SIGTERM";
  EXPECT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  if (WIFEXITED(run.status)) {
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
  }
}

}  // namespace
}  // namespace zt
