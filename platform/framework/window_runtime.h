// What the framework asks of the runtime that it runs on: windows (or none), the main loop, and the few
// dialogs of the framework itself. Chosen once at start: the window runtime when a display can be opened,
// else the headless one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

class CMainLoop;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;
class IFrameWindow;

// The start-up splash window; destroying it takes the window away.
class ISplashWindow {
 public:
  virtual ~ISplashWindow() = default;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
};

class IWindowRuntime {
 public:
  virtual ~IWindowRuntime() = default;

  virtual bool HasWindows() const = 0;
  // The window of the main frame for a frame resource (menus and caption); null when it cannot be made.
  virtual std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId) = 0;
  // The window of a child frame with a canvas that hosts the view.
  virtual std::unique_ptr<IFrameWindow> CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child,
                                                               CView& view) = 0;

  // Runs the main loop until QuitMessageLoop.
  virtual void RunMessageLoop(CMainLoop& loop) = 0;
  virtual void QuitMessageLoop(CMainLoop& loop) = 0;

  // The usage text of the command line: a message box with windows, standard output without.
  virtual void ShowUsage(std::string_view text, std::string_view title) = 0;
  // File dialogs; filter as "Name(*.ext)|*.ext". False when cancelled or there is no one to ask.
  virtual bool PromptFileName(bool open, const std::string& filter, const std::string& defaultName,
                              std::string& path) = 0;
  // The About box of the program.
  virtual void ShowAboutDialog(std::string_view title, std::string_view text) = 0;

  // The splash window over a bitmap file (native path), shown and painted when this returns; null when the
  // runtime shows none.
  virtual std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string& bitmapFile) = 0;

  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // Asks every modal loop that runs to end as if cancelled; non-zero while one of them has not yet returned.
  virtual int EndModalLoops() = 0;
};

// Whether the environment names a display (X11 or Wayland) for windows: the one test of which runtime runs.
bool DisplayNamed();

// No display: windows are plain records, messages go to the headless messages, the loop is the GLib loop.
class CHeadlessRuntime : public IWindowRuntime {
 public:
  bool HasWindows() const override { return false; }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId) override;
  std::unique_ptr<IFrameWindow> CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view) override;
  void RunMessageLoop(CMainLoop& loop) override;
  void QuitMessageLoop(CMainLoop& loop) override;
  void ShowUsage(std::string_view text, std::string_view title) override;
  bool PromptFileName(bool open, const std::string& filter, const std::string& defaultName,
                      std::string& path) override;
  void ShowAboutDialog(std::string_view title, std::string_view text) override;
  // Without a display there is no splash, no pointer and no modal loop of windows.
  std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string&) override { return nullptr; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  int EndModalLoops() override { return 0; }
};

}  // namespace zt
