// The driver of program_driver_testing.h; its own translation unit keeps the X headers from the tests.
#include "ui/app/program_driver_testing.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/text.h"

// Last: Xlib's macros (None, Status) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

// This process's environment. The programs started below get edited copies of it, so the test's
// own variables stay as they are.
extern char** environ;

namespace zt::testing {
namespace {

Display* X(void* display) { return static_cast<Display*>(display); }

// Windows come and go while they are read: an error about one that went is no error of the test's.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Empty when the property is missing, has another type or cannot be read. Xlib hands out format 32
// data as an array of long, which takes 8 bytes an item on 64-bit systems, so the items must not
// be read as 32-bit integers. At most 4096 items are fetched.
std::vector<unsigned long> WindowList(Display* display, Window window, const char* name, Atom type) {
  std::vector<unsigned long> values;
  const Atom property = XInternAtom(display, name, False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data && format == 32) {
    auto* items = reinterpret_cast<unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

// The name the toolkit gives a window: the UTF-8 _NET_WM_NAME, else the plain one.
std::string WindowName(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The length counts units of 4 bytes, so 1024 allows a name of up to 4096 bytes.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &actual, &format, &count, &after, &data) ==
          Success &&
      data && format == 8)
    name.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  if (name.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
      name = plain;
      XFree(plain);
    }
  }
  return name;
}

struct Chord {
  std::vector<KeySym> modifiers;
  KeySym key = NoSymbol;
};

// NoSymbol says that the word is no modifier; Keys then takes it as the key itself.
KeySym ModifierSym(const std::string& name) {
  if (name == "ctrl" || name == "control") return XK_Control_L;
  if (name == "shift") return XK_Shift_L;
  if (name == "alt") return XK_Alt_L;
  return NoSymbol;
}

// Presses a key with the modifiers held; shift is added when the key's symbol lies on the shifted level.
void PressChord(Display* display, std::vector<KeySym> modifiers, KeySym key) {
  // A symbol that no key carries is passed over without a sign. Type avoids this for letters by
  // giving them a spare key.
  KeyCode code = XKeysymToKeycode(display, key);
  if (code == 0) return;
  // The key code does not tell on which level the symbol lies. On a US keyboard "A" shares its key
  // with "a": level 0 holds "a" and level 1 holds "A", so shift has to be added.
  if (XkbKeycodeToKeysym(display, code, 0, 0) != key && XkbKeycodeToKeysym(display, code, 0, 1) == key)
    modifiers.push_back(XK_Shift_L);
  for (KeySym m : modifiers) XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  // Released in reverse order: ctrl+shift+s presses ctrl, shift and s, then lets go of s, shift
  // and ctrl.
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, *m), False, CurrentTime);
  XSync(display, False);
  // Keys a person presses come apart in time; the toolkit's key repeat and mnemonics expect no less.
  std::this_thread::sleep_for(30ms);
}

// The key symbol X gives a letter: Latin-1 letters are their own code, all others Unicode's plus 0x1000000.
KeySym LetterSym(char32_t letter) {
  // "a" (0x61) stays 0x61, while the Cyrillic letter U+0416 becomes 0x1000416.
  if ((letter >= 0x20 && letter < 0x7F) || (letter >= 0xA0 && letter <= 0xFF)) return static_cast<KeySym>(letter);
  return static_cast<KeySym>(0x1000000 | letter);
}

}  // namespace

// Owns the CLIPBOARD selection from a connection and a thread of its own, and hands its text to whoever asks for
// it in UTF-8 (the only form that holds every letter), as a program a user copied from does.
class ProgramDriver::ClipboardOwner {
 public:
  // A step that fails leaves m_owned false and starts no thread, and the destructor copes with
  // each of these states. The connection is used by the constructor until the thread starts and by
  // the thread alone until it is joined, so no two threads use it at once.
  ClipboardOwner(const std::string& displayName, std::string text) : m_text(std::move(text)) {
    m_display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!m_display || pipe2(m_wake, O_CLOEXEC) != 0) return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
    // The selection is taken with a time the server gave (a property change), as the rules for owners ask.
    XSelectInput(m_display, m_window, PropertyChangeMask);
    // Appending nothing leaves the property as it was, but the server still reports a change, and
    // that event carries the server time needed here.
    XChangeProperty(m_display, m_window, XA_STRING, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(m_display, m_window, PropertyChangeMask, &event);
    XSetSelectionOwner(m_display, m_clipboard, m_window, event.xproperty.time);
    // The request itself returns no result, and the server may refuse it, so the owner is read
    // back.
    if (XGetSelectionOwner(m_display, m_clipboard) != m_window) return;
    m_owned = true;
    m_thread = std::thread([this] { Serve(); });
  }
  // The thread is joined before the pipe and the connection it uses are closed. It may have
  // returned already because another program took the clipboard; it is joinable all the same and
  // the byte simply stays unread. Closing the connection also gives up the selection.
  ~ClipboardOwner() {
    if (m_thread.joinable()) {
      const char stop = 0;
      // The pipe is empty and open: the byte goes, and wakes the thread.
      [[maybe_unused]] const ssize_t written = write(m_wake[1], &stop, 1);
      m_thread.join();
    }
    for (int fd : m_wake)
      if (fd >= 0) close(fd);
    if (m_display) XCloseDisplay(m_display);
  }
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;
  // Tells whether the selection was gained at the start; it stays true when another program takes
  // the clipboard later.
  bool Owned() const { return m_owned; }
  // True once the text itself has been handed out. A request for the list of forms does not count.
  bool Served() const { return m_served; }

 private:
  void Serve() {
    const Atom targets = XInternAtom(m_display, "TARGETS", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    const Atom plain = XInternAtom(m_display, "text/plain;charset=utf-8", False);
    pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (true) {
      // The queue is emptied before each wait. Events that Xlib has already read from the socket
      // no longer make the connection readable, so poll would sleep on them; the XSync below can
      // read in such events too.
      while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Another program has taken the clipboard, so there is nothing left to serve.
        if (event.type == SelectionClear) return;
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // An old client names no property: the target is the property then.
        const Atom property = request.property ? request.property : request.target;
        // A reply with property 0 is a refusal. It stands unless a branch below has stored data
        // for the requestor.
        reply.xselection.property = 0;
        if (request.target == targets) {
          const Atom offered[] = {targets, utf8, plain};
          XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(offered), 3);
          reply.xselection.property = property;
        } else if (request.target == utf8 || request.target == plain) {
          XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(m_text.data()), static_cast<int>(m_text.size()));
          reply.xselection.property = property;
        }
        XSendEvent(m_display, request.requestor, False, 0, &reply);
        // Sent before any key the driver presses after seeing this: the server keeps the order.
        XSync(m_display, False);
        if (reply.xselection.property && request.target != targets) m_served = true;
      }
      // Waits without a time limit for a request or for the destructor's byte. A signal that
      // interrupts the wait only starts another round.
      if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
      if (fds[1].revents) return;
    }
  }

  std::string m_text;
  Display* m_display = nullptr;
  Window m_window = 0;
  Atom m_clipboard = 0;
  // Serve polls the read end at index 0, the destructor writes to index 1. The value -1 marks ends
  // that were not opened.
  int m_wake[2] = {-1, -1};
  bool m_owned = false;
  // Atomic because the test's thread polls it while the serving thread sets it.
  std::atomic<bool> m_served = false;
  std::thread m_thread;
};

// The condition is tried at least once, even with a deadline of zero, then about every 50 ms. The
// time is checked after a failed try, so the last try can fall a little after the deadline. A
// condition that blocks is not interrupted.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

GreyImage ScreenPicture::Grey() const {
  GreyImage grey;
  grey.width = width;
  grey.height = height;
  // The size is computed as size_t, as the product of two large ints could overflow. The weights
  // below add up to 100, so white gives 25500 / 100 = 255 and pure red 7650 / 100 = 76, and each
  // result fits a byte.
  grey.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < grey.pixels.size(); ++i)
    grey.pixels[i] = static_cast<uint8_t>((rgb[3 * i] * 30 + rgb[3 * i + 1] * 59 + rgb[3 * i + 2] * 11) / 100);
  return grey;
}

// The tolerance holds for each channel by itself: with 10, the pixel (250, 5, 0) counts as (255,
// 0, 0), but (240, 0, 0) does not, as its red is 15 off. The subtraction is done in int, so it can
// go below zero before abs.
size_t ScreenPicture::Count(uint8_t red, uint8_t green, uint8_t blue, int tolerance) const {
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (std::abs(rgb[i] - red) <= tolerance && std::abs(rgb[i + 1] - green) <= tolerance &&
        std::abs(rgb[i + 2] - blue) <= tolerance)
      ++n;
  return n;
}

bool ScreenPicture::SavePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  // A stream that failed to open stays failed, so this one test covers the opening as well.
  return bool(out);
}

// m_name is set only at the very end of either path, so an empty name tells the caller that some
// step failed. The destructor stops whichever processes did start.
OwnDisplay::OwnDisplay(int width, int height, bool withManager, int panelHeight) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The pipe's own descriptors close on exec; the copy made as descriptor 3 stays open in the
  // server, where -displayfd expects it.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* args[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
  if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char* const*>(args), environ) != 0) m_server = 0;
  posix_spawn_file_actions_destroy(&actions);
  // This process must drop its copy of the write end. Otherwise a server that dies early would not
  // produce an end of file, and the loop below would sit out its time limit.
  close(fds[1]);
  // Xvfb writes its display number once it takes connections.
  std::string number;
  // Each byte may take up to 60 seconds. The number ends at the newline: the bytes "9", "9",
  // newline give the display ":99". A server that exits before writing leaves the number empty.
  pollfd ready{fds[0], POLLIN, 0};
  char c = 0;
  while (m_server && poll(&ready, 1, 60000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  const std::string name = ":" + number;
  if (!withManager) {
    // A panel is the manager's to keep out of the work area; without one it would only cover the screen.
    if (panelHeight <= 0) m_name = name;
    return;
  }
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return;
  if (panelHeight > 0) {
    // A dock that reserves the bottom strip, as a desktop's panel does, shown before the manager starts, which
    // takes it over with the rest of the screen and keeps its strip out of the work area. The connection that
    // made it holds it as long as the display lives.
    m_panelDisplay = display;
    const Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, height - panelHeight,
                                             unsigned(width), unsigned(panelHeight), 0, 0, 0x404040);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each along its edge
    const long strut[12] = {0, 0, 0, panelHeight, 0, 0, 0, 0, 0, 0, 0, width - 1};
    // The last pair says where the strip runs along the bottom edge: 0 to 1279 on a screen 1280
    // wide. Xlib takes format 32 data as long, hence the type of the array.
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XMapWindow(display, panel);
    XSync(display, False);
  }
  // The manager gets a copy of the environment with another DISPLAY, so this process keeps its
  // own.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + name);
  // These pointers lead into the strings of env, which must not change from here until the manager
  // has been started.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* manager[] = {"openbox", "--sm-disable", nullptr};
  if (posix_spawnp(&m_manager, "openbox", &actions, nullptr, const_cast<char* const*>(manager), envp.data()) != 0)
    m_manager = 0;
  posix_spawn_file_actions_destroy(&actions);
  // The manager manages the screen once it names its check window on the root window and gives the work area
  // without the panel's strip.
  const bool managed = m_manager && Eventually([&] {
    // The work area is x, y, width and height, so index 3 is the height. On a screen 768 high with
    // a panel of 40 it has to read 728; a manager that has not yet taken in the strip would still
    // give 768.
    const auto area = WindowList(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    return !WindowList(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty() &&
           area.size() >= 4 && long(area[3]) == height - panelHeight;
  }, 60s);
  if (!m_panelDisplay) XCloseDisplay(display);
  if (managed) m_name = name;
}

// The manager is stopped before the server, so that its display does not vanish while it runs.
// Waiting for each one makes sure that it is gone and leaves no zombie behind.
OwnDisplay::~OwnDisplay() {
  if (m_panelDisplay) XCloseDisplay(X(m_panelDisplay));
  for (pid_t pid : {m_manager, m_server}) {
    // A pid of 0 would make kill signal this process's whole group, so a process that did not
    // start has to be passed over.
    if (pid <= 0) continue;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

// True means the caller is on a screen of the right size and goes on with its test. Otherwise this
// runs the current test again in a child process on a display of its own, where the same call
// returns true. The parent gets false even when the child passed, with failures reported here, so
// a caller has to return at once on false.
bool RunsOnScreenOf(int width, int height) {
  // Set in the process of the test's own, which must find its screen that size.
  constexpr const char* kAsked = "ZENTAGRA_TEST_SCREEN";
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::string found = "no display";
  if (Display* display = XOpenDisplay(nullptr)) {
    const int screen = DefaultScreen(display);
    found = std::to_string(DisplayWidth(display, screen)) + "x" + std::to_string(DisplayHeight(display, screen));
    XCloseDisplay(display);
  }
  if (found == size) return true;
  // In the child a wrong size is a failure, not a reason to start another child; without this
  // check the test could go on starting itself without end.
  if (std::getenv(kAsked)) {
    ADD_FAILURE() << "the test was to run on a screen of " << size << " but found " << found;
    return false;
  }
  OwnDisplay own(width, height, true);
  if (own.Name().empty()) {
    ADD_FAILURE() << "no X server of the test's own (Xvfb and openbox) came up";
    return false;
  }
  // Needs a running test: outside of one there is no current test info to name in the filter.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  // The run's own reports and shards are this process's, not the child's.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("GTEST_", 0) != 0) env.push_back(entry);
  }
  env.push_back("DISPLAY=" + own.Name());
  env.push_back(std::string(kAsked) + "=" + size);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Names the running test program whatever its path and the working directory are.
  std::string self = "/proc/self/exe", filterArg = filter;
  std::vector<char*> argv = {self.data(), filterArg.data(), nullptr};
  TempFolder temp;
  const std::string output = temp / "output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Has to follow the opening of descriptor 1, as it copies what that stands for at this point.
  // Both streams then share one file and one write position, which keeps their lines in order.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "the test could not start again on its own screen: " << std::strerror(spawned);
    return false;
  }
  int status = 0;
  // Generous: a test that hangs ends here, but a loaded machine is slow.
  if (!Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 300s)) {
    // A killed child still has to be collected. Its status then says that a signal ended it, so
    // the check below fails too and shows what it had written.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the test on a screen of " << size << " did not end";
  }
  std::ifstream in(output);
  const std::string said(std::istreambuf_iterator<char>(in), {});
  // Passed, not skipped: one test ran and passed.
  const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                      said.find("[  PASSED  ] 1 test.") != std::string::npos &&
                      said.find("[  SKIPPED ]") == std::string::npos;
  EXPECT_TRUE(passed) << "on a screen of " << size << ":\n" << said;
  return false;
}

// The error handler holds for the whole process and each of its connections. Xlib's own handler
// would end the test at the first error, such as reading a window that has just closed. Without a
// connection the object can still be used: the calls that need a display return empty or do
// nothing.
ProgramDriver::ProgramDriver(std::string display) : m_displayName(std::move(display)) {
  XSetErrorHandler(IgnoreXErrors);
  m_display = XOpenDisplay(m_displayName.empty() ? nullptr : m_displayName.c_str());
  if (!m_display) return;
  // A server kept from running between a key's press and its release (a busy machine) repeats the key: keys
  // sent here are pressed once.
  XKeyboardState keyboard;
  XGetKeyboardControl(X(m_display), &keyboard);
  // Kept for the destructor, which turns key repeat back on only where it was on before.
  m_keyRepeatWasOn = keyboard.global_auto_repeat == AutoRepeatModeOn;
  XAutoRepeatOff(X(m_display));
  XSync(X(m_display), False);
}

// The program goes first, so that it no longer runs when the clipboard offer ends and the keyboard
// is put back. Ended collects a program that has already exited, and its process id, which the
// system may give out again, is then not signalled.
ProgramDriver::~ProgramDriver() {
  if (m_pid > 0 && !Ended()) {
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  m_clipboard.reset();
  if (m_display) {
    // The display outlives the test: its spare keys are spare again.
    Display* display = X(m_display);
    int perCode = 0;
    // Asked only for the number of symbols per key, which the change below needs; the returned
    // symbols are freed unread.
    if (KeySym* none = m_letterKeys.empty() ? nullptr : XGetKeyboardMapping(display, m_letterKeys[0].second, 1, &perCode)) {
      std::vector<KeySym> nothing(static_cast<size_t>(perCode), NoSymbol);
      for (const auto& [letter, code] : m_letterKeys) XChangeKeyboardMapping(display, code, perCode, nothing.data(), 1);
      XFree(none);
    }
    if (m_keyRepeatWasOn) XAutoRepeatOn(display);
    XCloseDisplay(display);
  }
}

// Meant for a time when no earlier program is running: m_pid holds one process, and one still
// alive would no longer be watched or killed. The old result is cleared first, or Ended would
// answer from it without looking at the new process.
bool ProgramDriver::Start(const std::vector<std::string>& args) {
  // A program that ended may be started again, with the same folder.
  m_ended = false;
  m_exitCode = -1;
  m_killedBy = 0;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // rfind at position 0 gives 0 when the entry begins with the name, so the entry is kept when
    // each result is non-zero. DISPLAY is replaced only if the driver was given a display;
    // otherwise the program inherits the test's.
    if (entry.rfind("ZENTAGRA_HOME=", 0) && entry.rfind("XDG_CONFIG_HOME=", 0) && entry.rfind("CUPS_SERVER=", 0) &&
        (m_displayName.empty() || entry.rfind("DISPLAY=", 0)))
      env.push_back(entry);
  }
  if (!m_displayName.empty()) env.push_back("DISPLAY=" + m_displayName);
  // Home and settings lie in the driver's own folder, which makes them the same for each start by
  // this driver and keeps them apart from those of the user running the tests.
  env.push_back("ZENTAGRA_HOME=" + (m_folder / "home"));
  env.push_back("XDG_CONFIG_HOME=" + (m_folder / "config"));
  env.push_back("CUPS_SERVER=" + (m_cupsServer.empty() ? m_folder / "no-cups.sock" : m_cupsServer));
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = ZENTAGRA_EXECUTABLE;
  // The argument array needs pointers to writable strings, which the const args cannot give.
  std::vector<std::string> copies = args;
  argv.push_back(program.data());
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string errors = m_folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Emptied at each start, so StandardError tells of the latest run alone.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const bool started = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // After a failed start the pid has no defined value; 0 makes Ended and the destructor leave it
  // alone.
  if (!started) m_pid = 0;
  return started;
}

// A pid of 0 stands for the driver's own program, -1 for a window of any process. The list is kept
// by the window manager from bottom to top, so of two matching windows the lower one is returned,
// and without a manager nothing is found. Windows that are not on view are passed over.
ProgramDriver::WindowId ProgramDriver::WindowTitled(const std::string& title, bool prefix, pid_t pid) const {
  if (!m_display) return 0;
  Display* display = X(m_display);
  const pid_t owner = pid == 0 ? m_pid : pid;
  for (unsigned long window :
       WindowList(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
    const std::string name = WindowName(display, window);
    if (prefix ? name.rfind(title, 0) != 0 : name != title) continue;
    if (owner != -1 && WindowProcess(window) != owner) continue;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) return window;
  }
  return 0;
}

// Gives 0 when no such window has come up by the deadline.
ProgramDriver::WindowId ProgramDriver::AwaitWindow(const std::string& title, bool prefix, pid_t pid,
                                                   std::chrono::milliseconds deadline) const {
  WindowId found = 0;
  Eventually([&] { return (found = WindowTitled(title, prefix, pid)) != 0; }, deadline);
  return found;
}

ProgramDriver::WindowId ProgramDriver::ActiveWindow() const {
  if (!m_display) return 0;
  Display* display = X(m_display);
  const auto active = WindowList(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : active[0];
}

std::string ProgramDriver::ActiveTitle() const {
  const WindowId window = ActiveWindow();
  return window ? Title(window) : std::string();
}

std::string ProgramDriver::Title(WindowId window) const {
  return m_display ? WindowName(X(m_display), window) : std::string();
}

// The windows of all programs, from the lowest to the topmost.
std::vector<ProgramDriver::WindowId> ProgramDriver::Stacking() const {
  if (!m_display) return {};
  Display* display = X(m_display);
  return WindowList(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

size_t ProgramDriver::OpenMenus() const { return OpenMenuBoxes().size(); }

// Menus bypass the window manager and so are missing from its list; the children of the root
// window are searched instead. The window type tells menus from tooltips and other windows that
// bypass the manager too.
std::vector<ProgramDriver::Box> ProgramDriver::OpenMenuBoxes() const {
  std::vector<Box> boxes;
  if (!m_display) return boxes;
  Display* display = X(m_display);
  const Atom dropDown = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False);
  const Atom popup = XInternAtom(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return boxes;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || !attributes.override_redirect ||
        attributes.map_state != IsViewable)
      continue;
    for (unsigned long type : WindowList(display, children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM))
      if (type == dropDown || type == popup) {
        boxes.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
        // A window may name several types; it still counts as one menu.
        break;
      }
  }
  if (children) XFree(children);
  return boxes;
}

ProgramDriver::Box ProgramDriver::Frame(WindowId window) const {
  if (!m_display) return {};
  Display* display = X(m_display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return {};
  int x = 0, y = 0;
  Window child = 0;
  // The x and y among the attributes are relative to the parent, which is usually the manager's
  // frame, so the position on the screen has to be asked for.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  Box box{x, y, attributes.width, attributes.height};
  // The manager's frame around it: left, right, top and bottom.
  const auto extents = WindowList(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // A window at (101, 124) of 400 by 300 with extents 1, 1, 24, 1 gives the box (100, 100) of 402
  // by 325. Without the property the box is the window alone.
  if (extents.size() == 4) {
    box.x -= int(extents[0]);
    box.y -= int(extents[2]);
    box.width += int(extents[0] + extents[1]);
    box.height += int(extents[2] + extents[3]);
  }
  return box;
}

ProgramDriver::Box ProgramDriver::WorkArea() const {
  if (!m_display) return {};
  Display* display = X(m_display);
  const auto area = WindowList(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
  // The property holds four numbers for each desktop; those of the first one are used. Without a
  // manager that sets it, the whole screen is the answer.
  if (area.size() >= 4) return {int(area[0]), int(area[1]), int(area[2]), int(area[3])};
  XWindowAttributes screen;
  XGetWindowAttributes(display, DefaultRootWindow(display), &screen);
  return {0, 0, screen.width, screen.height};
}

// The window's program writes this property itself; 0 means that it wrote none.
pid_t ProgramDriver::WindowProcess(WindowId window) const {
  if (!m_display) return 0;
  const auto pid = WindowList(X(m_display), window, "_NET_WM_PID", XA_CARDINAL);
  return pid.empty() ? 0 : static_cast<pid_t>(pid[0]);
}

// Blanks separate chords, so "ctrl+s Return" presses ctrl+s and then Return. In "ctrl++" the first
// plus ends "ctrl", and the second, being the last character, is taken as the key. A part that is
// no modifier ends the chord, and whatever follows it in that word is ignored.
void ProgramDriver::Keys(const std::string& chords) {
  if (!m_display) return;
  Display* display = X(m_display);
  std::istringstream words(chords);
  std::string word;
  while (words >> word) {
    std::vector<KeySym> modifiers;
    KeySym key = NoSymbol;
    size_t start = 0;
    while (true) {
      const size_t plus = word.find('+', start);
      // A "+" that ends the chord is the key itself.
      const std::string part =
          plus == std::string::npos || plus + 1 == word.size() ? word.substr(start) : word.substr(start, plus - start);
      const bool last = plus == std::string::npos || plus + 1 == word.size();
      if (!last && ModifierSym(part) != NoSymbol) {
        modifiers.push_back(ModifierSym(part));
      } else {
        // One character is its own key symbol; longer words must be X's names with their exact
        // case, such as Return or F10.
        key = part.size() == 1 ? static_cast<KeySym>(static_cast<unsigned char>(part[0])) : XStringToKeysym(part.c_str());
        break;
      }
      start = plus + 1;
    }
    PressChord(display, modifiers, key);
  }
}

// Gives a spare key only to letters the keyboard lacks. When no key is free the letter stays
// without one, and Type leaves it out.
void ProgramDriver::MapLetters(const std::string& text) {
  if (!m_display) return;
  for (char32_t letter : ToCodePoints(text))
    if (XKeysymToKeycode(X(m_display), LetterSym(letter)) == 0) LetterKey(letter);
}

void ProgramDriver::Type(const std::string& text) {
  if (!m_display) return;
  Display* display = X(m_display);
  // Every spare key is mapped before the first is pressed, as a user's keyboard holds its letters all along.
  MapLetters(text);
  for (char32_t letter : ToCodePoints(text)) {
    const KeySym sym = LetterSym(letter);
    if (XKeysymToKeycode(display, sym) != 0) {
      PressChord(display, {}, sym);
      continue;
    }
    // The spare key is pressed without modifiers, since LetterKey has put the letter on each of
    // its levels.
    const unsigned char code = LetterKey(letter);
    if (code == 0) continue;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(30ms);
  }
}

// Gives 0 when the keyboard has no free key. The search through m_letterKeys comes first, so a
// letter uses up one spare key however often it is typed.
unsigned char ProgramDriver::LetterKey(char32_t letter) {
  for (const auto& [mapped, code] : m_letterKeys)
    if (mapped == letter) return code;
  Display* display = X(m_display);
  int lowest = 0, highest = 0, perCode = 0;
  XDisplayKeycodes(display, &lowest, &highest);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(lowest), highest - lowest + 1, &perCode);
  if (!map) return 0;
  // A key without symbols, from the top, where keyboards leave codes unused.
  unsigned char spare = 0;
  // The map is one flat array with perCode symbols for each key: with lowest 8 and perCode 7,
  // column 2 of key 10 is at (10 - 8) * 7 + 2 = 16.
  for (int code = highest; code >= lowest && !spare; --code) {
    bool empty = true;
    for (int column = 0; column < perCode; ++column)
      empty = empty && map[(code - lowest) * perCode + column] == NoSymbol;
    if (empty) spare = static_cast<unsigned char>(code);
  }
  XFree(map);
  if (!spare) return 0;
  // The letter on every level, so that no modifier held changes it. The toolkit reads the new map before the
  // key events that follow: the server sends the change first.
  std::vector<KeySym> syms(static_cast<size_t>(perCode), LetterSym(letter));
  XChangeKeyboardMapping(display, spare, perCode, syms.data(), 1);
  XSync(display, False);
  // Noted also for the destructor, which empties these keys again.
  m_letterKeys.emplace_back(letter, spare);
  return spare;
}

bool ProgramDriver::OfferClipboard(const std::string& text) {
  // The old owner's thread has ended before the new owner asks for the selection, so two offers
  // are not served side by side.
  m_clipboard.reset();
  m_clipboard = std::make_unique<ClipboardOwner>(m_displayName, text);
  return m_clipboard->Owned();
}

// Waits until some program has fetched the text of the current offer, and is false at once when
// there is none. After the first fetch it stays true until the next offer.
bool ProgramDriver::ClipboardTaken() {
  return m_clipboard && Eventually([this] { return m_clipboard->Served(); });
}

// Asks whichever program owns the clipboard. The text is empty when there is no owner, when the
// owner refuses or sends another type, and when no answer comes within 5 seconds. It can read the
// driver's own offer too, since that is served from another thread, but such a read makes
// ClipboardTaken true.
std::string ProgramDriver::ClipboardText() const {
  // A connection of its own: the reply comes as an event, which the driver's connection is not read for.
  Display* display = XOpenDisplay(m_displayName.empty() ? nullptr : m_displayName.c_str());
  if (!display) return {};
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False), utf8 = XInternAtom(display, "UTF8_STRING", False),
             property = XInternAtom(display, "ZENTAGRA_PASTE", False);
  XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
  XFlush(display);
  std::string text;
  bool answered = false;
  Eventually(
      [&] {
        XEvent event;
        while (!answered && XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
          answered = true;
          // Property 0 is the refusal: it counts as an answer, so the wait ends here.
          if (event.xselection.property == 0) break;
          Atom type = 0;
          int format = 0;
          unsigned long count = 0, after = 0;
          unsigned char* data = nullptr;
          // The length counts units of 4 bytes, so this takes up to 4 MB. The True deletes the
          // property once it has been read to its end.
          if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                                 &after, &data) == Success &&
              data && type == utf8 && format == 8)
            text.assign(reinterpret_cast<char*>(data), count);
          if (data) XFree(data);
        }
        return answered;
      },
      5s);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return text;
}

namespace {

// GTK makes a double click of two presses within its double-click time and distance (400 ms and 5 pixels
// unless a settings daemon says otherwise; none runs beside the tests). A little margin for the server's clock.
constexpr auto kDoubleClickTime = 500ms;
constexpr int kDoubleClickDistance = 5;

}  // namespace

// Turns a position in the window into one on the screen, which the fake motion needs, and returns
// it for AwaitClickAlone and PressAndRelease. It does not check the connection; its callers have
// done so. The pause gives the program time to react to the pointer before a button goes down.
std::pair<int, int> ProgramDriver::MovePointer(WindowId window, int x, int y) {
  Display* display = X(m_display);
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(50ms);
  return {rootX, rootY};
}

// Keeps a new click from joining the last one into a double click. After a press at (100, 100),
// one at (104, 97) waits until 500 ms have passed since then, while one at (106, 100) goes ahead
// at once. If the time is already over, sleep_until returns immediately.
void ProgramDriver::AwaitClickAlone(std::pair<int, int> at) {
  // A user's second click, meant alone, comes after this time: it is the input, not a wait for an effect.
  if (std::abs(at.first - m_pressAt.first) > kDoubleClickDistance ||
      std::abs(at.second - m_pressAt.second) > kDoubleClickDistance)
    return;
  std::this_thread::sleep_until(m_pressTime + kDoubleClickTime);
}

// Notes place and time of the press for the next AwaitClickAlone. It does not wait for that
// itself, because DoubleClick needs two presses in quick succession.
void ProgramDriver::PressAndRelease(int button, std::pair<int, int> at) {
  Display* display = X(m_display);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
  XSync(display, False);
  m_pressAt = at;
  m_pressTime = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(30ms);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display, False);
}

void ProgramDriver::Click(WindowId window, int x, int y, int button) {
  if (!m_display) return;
  // The pointer moves first, as the wait needs the screen position that the move returns.
  const std::pair<int, int> at = MovePointer(window, x, y);
  AwaitClickAlone(at);
  PressAndRelease(button, at);
}

// Sends no motion at all: the click goes to whatever lies under the pointer now, which may have
// opened there since the last move.
void ProgramDriver::ClickAtRest(int button) {
  if (!m_display) return;
  Display* display = X(m_display);
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned int mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
  AwaitClickAlone({rootX, rootY});
  PressAndRelease(button, {rootX, rootY});
}

void ProgramDriver::DoubleClick(WindowId window, int x, int y) {
  if (!m_display) return;
  const std::pair<int, int> at = MovePointer(window, x, y);
  // Only the first press waits, so that it does not pair with an earlier click. The second follows
  // after the 30 ms hold, well within the double-click time.
  AwaitClickAlone(at);
  PressAndRelease(1, at);
  PressAndRelease(1, at);
}

// The target is taken as a distance from the start on the screen, so the path stays the same even
// if the window moves during the drag.
void ProgramDriver::Drag(WindowId window, int fromX, int fromY, int toX, int toY) {
  if (!m_display) return;
  Display* display = X(m_display);
  const auto [rootX, rootY] = MovePointer(window, fromX, fromY);
  AwaitClickAlone({rootX, rootY});
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  // Drag does not go through PressAndRelease, so it notes its press here; a click near the
  // starting point soon afterwards then waits as it should.
  m_pressAt = {rootX, rootY};
  m_pressTime = std::chrono::steady_clock::now();
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    std::this_thread::sleep_for(30ms);
    // Multiplied before dividing, so the last step lands exactly on the target: for 30 pixels,
    // step 1 gives 30 / 12 = 2 and step 12 gives 30. Dividing first would end at 2 * 12 = 24.
    XTestFakeMotionEvent(display, -1, rootX + (toX - fromX) * step / kSteps, rootY + (toY - fromY) * step / kSteps,
                         CurrentTime);
    XSync(display, False);
  }
  std::this_thread::sleep_for(50ms);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

void ProgramDriver::AskToRepaint(WindowId window) const {
  if (!m_display) return;
  Display* display = X(m_display);
  std::vector<Window> windows{window};
  // The list grows while it is walked, which takes the loop through children and their children in
  // turn. An index is used because insert may move the elements.
  for (size_t i = 0; i < windows.size(); ++i) {
    // A width and height of 0 reach to the window's edges, and True makes the server send the
    // window an expose event.
    XClearArea(display, windows[i], 0, 0, 0, 0, True);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, windows[i], &root, &parent, &children, &count)) {
      windows.insert(windows.end(), children, children + count);
      if (children) XFree(children);
    }
  }
  Flush();
}

// Reads the root window and not the window itself, so the picture shows what a user would see,
// with anything that covers the window. It is empty when the window is not on view or lies wholly
// off the screen.
ScreenPicture ProgramDriver::Picture(WindowId window) const {
  ScreenPicture picture;
  if (!m_display) return picture;
  Display* display = X(m_display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return picture;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screen;
  XGetWindowAttributes(display, root, &screen);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  // Only what lies on the screen.
  const int left = std::max(x, 0), top = std::max(y, 0);
  // Pixel (0, 0) of the picture is the first visible one: a window at x = -20 that is 100 wide
  // gives left 0 and right 80, so its first 20 columns are missing.
  const int right = std::min(x + attributes.width, screen.width), bottom = std::min(y + attributes.height, screen.height);
  if (right <= left || bottom <= top) return picture;
  XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = right - left;
  picture.height = bottom - top;
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  size_t i = 0;
  for (int row = 0; row < picture.height; ++row)
    for (int column = 0; column < picture.width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);
      // The shifts expect 8 bits a channel with red on top, as on the 24-bit screen that
      // OwnDisplay starts: pixel 0x336699 gives 0x33, 0x66 and 0x99.
      picture.rgb[i++] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
      picture.rgb[i++] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
      picture.rgb[i++] = static_cast<uint8_t>(pixel & image->blue_mask);
    }
  XDestroyImage(image);
  return picture;
}

// Does not block. The process can be collected only once, so the result is stored and later calls
// answer from it; before a successful start the answer is false.
bool ProgramDriver::Ended() {
  if (m_ended || m_pid <= 0) return m_ended;
  int status = 0;
  if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
    m_ended = true;
    // A normal exit gives its own code. A signal gives 128 plus its number, so a program ended by
    // signal 9 has exit code 137 and m_killedBy 9.
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m_killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return m_ended;
}

bool ProgramDriver::AwaitEnd(std::chrono::milliseconds deadline) {
  return Eventually([this] { return Ended(); }, deadline);
}

// Can be read while the program runs and then holds what it has written so far; without the file
// it is empty.
std::string ProgramDriver::StandardError() const {
  std::ifstream in(m_folder / "stderr.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ProgramDriver::StandardErrorLines(const std::string& containing) const {
  std::vector<std::string> lines;
  std::istringstream in(StandardError());
  for (std::string line; std::getline(in, line);)
    if (line.find(containing) != std::string::npos) lines.push_back(line);
  return lines;
}

// Waits until the server has handled the requests sent so far, not until other programs have
// reacted to them.
void ProgramDriver::Flush() const {
  if (m_display) XSync(X(m_display), False);
}

}  // namespace zt::testing
