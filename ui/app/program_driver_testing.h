// For gui tests: the built program as a user starts it, on the test's display under the window manager that runs
// there, driven only through the X server (XTest pointer and keys) and watched from outside: its windows, what the
// screen shows, the files it writes, how it ends. Nothing here waits for the window manager: a user does not.
// Defined in program_driver_guitest.cpp, away from other code, because the X headers define names such as None.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/decode.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

using namespace std::chrono_literals;

// Polls the condition until it holds; false when it still does not at the deadline. Deadlines are generous: a
// loaded machine is slow, and a slow effect is not a missing one.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 30s);

// What the screen shows over a rectangle, 8-bit red, green and blue a pixel.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  bool Valid() const { return width > 0 && height > 0; }
  GreyImage Grey() const;
  // Pixels of this colour (within a tolerance per channel).
  size_t Count(uint8_t red, uint8_t green, uint8_t blue, int tolerance = 8) const;
  bool SavePpm(const std::string& path) const;
};

// An X server of the test's own (Xvfb) with one screen of that size, for what a user sees on a screen of a size
// other than the test displays'; with a manager, openbox runs on it as on a user's display. A panel of panelHeight
// pixels along the screen's bottom edge (a dock, as desktops have one; under the manager only) takes that much from
// the work area.
class OwnDisplay {
 public:
  OwnDisplay(int width, int height, bool withManager, int panelHeight = 0);
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  // ":N" once the server takes connections and the manager manages it with its panel; empty when any of them did
  // not come up.
  const std::string& Name() const { return m_name; }

 private:
  pid_t m_server = 0, m_manager = 0;
  std::string m_name;
  void* m_panelDisplay = nullptr;  // Display*: the connection that holds the panel
};

// Whether the current test runs here on a screen of that size: true when $DISPLAY's screen has it. Otherwise the
// test runs again in a process of its own on an OwnDisplay of that size under openbox, as a user with that screen
// has it; what fails there fails here with what the process wrote, and the answer is false: the caller returns.
bool RunsOnScreenOf(int width, int height);

class ProgramDriver {
 public:
  using WindowId = unsigned long;

  // A connection of its own to the display (by default $DISPLAY), on which the program starts.
  explicit ProgramDriver(std::string display = {});
  // A program still running is killed.
  ~ProgramDriver();
  ProgramDriver(const ProgramDriver&) = delete;
  ProgramDriver& operator=(const ProgramDriver&) = delete;

  bool Connected() const { return m_display != nullptr; }

  // Starts the built program with args (argv[1] on), its settings (XDG_CONFIG_HOME) and program folder
  // (ZENTAGRA_HOME) in Folder(), printers looked for at no server (or the one UsePrinters names), standard error
  // kept; false when it did not start.
  // Once it has ended it may be started again, as a user starts it the next time.
  bool Start(const std::vector<std::string>& args = {});
  const TempFolder& Folder() const { return m_folder; }
  pid_t Pid() const { return m_pid; }
  // From the next Start on, the program looks for its printers at this CUPS server ("host:port"), as a user's
  // program finds the printers of the machine.
  void UsePrinters(std::string cupsServer) { m_cupsServer = std::move(cupsServer); }

  // A viewable top-level window of that title (exactly, or beginning with it when prefix) made by process pid (the
  // program's when 0, any process's when -1); 0 when there is none.
  WindowId WindowTitled(const std::string& title, bool prefix = false, pid_t pid = 0) const;
  // Polls for it.
  WindowId AwaitWindow(const std::string& title, bool prefix = false, pid_t pid = 0,
                       std::chrono::milliseconds deadline = 30s) const;
  // The window manager's active window (_NET_ACTIVE_WINDOW) and its title; 0 and "" for none.
  WindowId ActiveWindow() const;
  std::string ActiveTitle() const;
  std::string Title(WindowId window) const;
  // The top-level windows the manager shows, bottom to top (_NET_CLIENT_LIST_STACKING).
  std::vector<WindowId> Stacking() const;
  // How many menus are open on the screen (the toolkit's drop-down and popup menus, which no manager takes).
  size_t OpenMenus() const;
  // Where those menus show on the screen, in the order the server stacks them (the last on top).
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::vector<Box> OpenMenuBoxes() const;
  // Where the window lies on the screen, its frame of the window manager included; empty when it is not shown.
  Box Frame(WindowId window) const;
  // The part of the screen the window manager gives windows (_NET_WORKAREA), else the whole screen.
  Box WorkArea() const;
  // The process that made the window (_NET_WM_PID); 0 when unknown.
  pid_t WindowProcess(WindowId window) const;

  // Keys as a user presses them, to whichever window has the focus: space-separated chords of X key names joined
  // by "+", such as "ctrl+n", "alt+f", "Return", "Escape", "Down", "F4".
  void Keys(const std::string& chords);
  // Text (UTF-8) typed letter by letter: ASCII by the keys of the keyboard map, any other letter by a spare key
  // mapped to it, as a keyboard of the user's language gives it (the spare keys are freed when the driver ends).
  void Type(const std::string& text);
  // Spare keys mapped to the letters of the text now, as a keyboard of the user's language holds them before a
  // program starts: Type() then changes no key's map under a program that runs.
  void MapLetters(const std::string& text);
  // The clipboard holding the text (UTF-8), as another program holds what a user copied there: offered from a
  // connection of the driver's own until another program takes the clipboard or the driver ends. False when the
  // clipboard could not be taken.
  bool OfferClipboard(const std::string& text);
  // Waits until a program has been handed the offered text; false when none asked for it in time. A paste waits for
  // the text in a loop of its own that handles the keys pressed meanwhile first: keys meant for after the paste
  // are pressed once it has the text.
  bool ClipboardTaken();
  // The text (UTF-8) a program holds in the clipboard, as another program pastes it; empty when none holds text
  // there.
  std::string ClipboardText() const;
  // A click at a point of the window (its own coordinates). It is a click alone, as a user's next click is: one
  // close to the press before waits until that press can no longer make a double click of them.
  void Click(WindowId window, int x, int y, int button = 1);
  // A click where the pointer rests, without moving it, as a hand that keeps the mouse still; a click alone.
  void ClickAtRest(int button = 1);
  // Two clicks at a point of the window, quick enough to be a double click.
  void DoubleClick(WindowId window, int x, int y);
  // The left button pressed at one point of the window and released at another, the pointer moving between
  // them in steps as a hand moves it.
  void Drag(WindowId window, int fromX, int fromY, int toX, int toY);

  // What the screen shows where the window is; invalid when it is not shown.
  ScreenPicture Picture(WindowId window) const;
  // The X server asks the window and every window inside it to paint itself again, as when a window that lay
  // over it goes away.
  void AskToRepaint(WindowId window) const;

  // Whether the program has ended (reaped once it has); its exit code, or 128 + the signal that ended it.
  bool Ended();
  bool AwaitEnd(std::chrono::milliseconds deadline = 30s);
  int ExitCode() const { return m_exitCode; }
  // The signal that ended it where it did not exit (a shell's 128 + the signal, without a word of its own); else 0.
  int KilledBy() const { return m_killedBy; }
  // What the program wrote to standard error so far.
  std::string StandardError() const;
  // Its lines with that text.
  std::vector<std::string> StandardErrorLines(const std::string& containing) const;

 private:
  void Flush() const;
  // The pointer moved to the point of the window; where it is now on the screen.
  std::pair<int, int> MovePointer(WindowId window, int x, int y);
  // Waits until a press at that point of the screen would not be the second of a double click.
  void AwaitClickAlone(std::pair<int, int> at);
  // The button pressed and released where the pointer is.
  void PressAndRelease(int button, std::pair<int, int> at);
  // The key that types the letter, mapped to a spare key code the first time; 0 when none is free.
  unsigned char LetterKey(char32_t letter);

  void* m_display = nullptr;  // Display*
  bool m_keyRepeatWasOn = false;
  std::string m_displayName;   // empty: $DISPLAY
  std::string m_cupsServer;    // empty: printers looked for at no server
  TempFolder m_folder;
  pid_t m_pid = 0;
  bool m_ended = false;
  int m_exitCode = -1;
  int m_killedBy = 0;
  std::vector<std::pair<char32_t, unsigned char>> m_letterKeys;
  // The last press of a button: where on the screen, and when.
  std::pair<int, int> m_pressAt{-1000000, -1000000};
  std::chrono::steady_clock::time_point m_pressTime{};
  class ClipboardOwner;
  std::unique_ptr<ClipboardOwner> m_clipboard;
};

}  // namespace zt::testing
