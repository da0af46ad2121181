// For gui tests: the designer under the toolkit with its settings in a temporary folder, messages recorded,
// file names answered by the test, and the test's steps run from the main loop once the main window is up.
#pragma once

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/label_app.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/frame.h"
#include "platform/framework/window_runtime.h"
#include "stock/template_dlg.h"
#include "testsupport/temp_folder.h"
#include "ui/app/window_manager_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt::testing {

// The window runtime of the toolkit, except that the file-name prompt answers from the test.
class ScriptedFileRuntime : public IWindowRuntime {
 public:
  explicit ScriptedFileRuntime(CWxRuntime& wx) : m_wx(wx) {}
  bool HasWindows() const override { return true; }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t id) override {
    return m_wx.CreateMainFrameWindow(frame, id);
  }
  std::unique_ptr<IFrameWindow> CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view) override {
    return m_wx.CreateChildFrameWindow(main, child, view);
  }
  void RunMessageLoop(CMainLoop& loop) override {
    loopRunning = true;
    m_wx.RunMessageLoop(loop);
  }
  void QuitMessageLoop(CMainLoop& loop) override { m_wx.QuitMessageLoop(loop); }
  void ShowUsage(std::string_view text, std::string_view title) override { m_wx.ShowUsage(text, title); }
  bool PromptFileName(bool open, const std::string&, const std::string&, std::string& path) override {
    prompts.push_back(open);
    path = answer;
    return !path.empty();
  }
  void ShowAboutDialog(std::string_view title, std::string_view text) override { m_wx.ShowAboutDialog(title, text); }
  std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string& bitmapFile) override {
    return m_wx.CreateSplashWindow(bitmapFile);
  }
  void BeginWaitCursor() override { m_wx.BeginWaitCursor(); }
  void EndWaitCursor() override { m_wx.EndWaitCursor(); }
  int EndModalLoops() override { return m_wx.EndModalLoops(); }

  std::string answer;
  std::vector<bool> prompts;
  // Start-up is over: the program's own message loop runs.
  bool loopRunning = false;

 private:
  CWxRuntime& m_wx;
};

class DesignerSession {
 public:
  DesignerSession()
      : m_config("XDG_CONFIG_HOME", (temp / "config").c_str()), m_home("ZENTAGRA_HOME", (temp / "home").c_str()) {
    WriteProfileInt("TipOfTheDay", "StartUp", 0);  // the steps run without the tip of the day over them
    const char* argv[] = {"zentagra"};
    m_wx = CWxRuntime::Open(1, argv);
    if (!m_wx) return;
    // Without the stock picker the new label keeps the default sheet, as these steps expect.
    DialogRegistry().Register<CTemplateDlg>(nullptr);
    // After the toolkit's runtime, which installs its own message boxes.
    m_messages = std::make_unique<ScopedUserMessages>(messages);
    runtime = std::make_unique<ScriptedFileRuntime>(*m_wx);
  }
  bool Opened() const { return m_wx != nullptr; }

  // Runs the designer; steps get the main frame, and the designer is told to exit after them.
  void Run(CLabelApp& app, std::function<void(CMDIFrameWnd&)> steps) {
    unsigned step = 0;
    step = app.MainLoop().SetTimer(500, [&] {
      // A dialog of the start-up (the stock picker) may still be open: the steps wait for its end.
      if (!runtime->loopRunning || !MainWindowUp()) return;
      app.MainLoop().KillTimer(step);
      if (CMDIFrameWnd* main = app.GetMainFrame())
        steps(*main);
      else
        ADD_FAILURE() << "no main window";
      EXPECT_TRUE(app.RouteCommand(ID_APP_EXIT));
    });
    RunUnderWatchdog(app, 30000);
  }

  // Runs the designer and its steps, each from the main loop a while after the one before, so that idle time and
  // painting come between them as they would between a user's actions; then tells the designer to exit.
  void RunSteps(CLabelApp& app, std::vector<std::function<void(CMDIFrameWnd&)>> steps, unsigned intervalMs = 500) {
    size_t next = 0;
    unsigned timer = 0;
    timer = app.MainLoop().SetTimer(intervalMs, [&] {
      // Steps run from the main loop: not before it runs (a slow start-up ticks in loops of its own), nor from a
      // loop within it.
      wxEventLoopBase* active = wxEventLoopBase::GetActive();
      if (!runtime->loopRunning || !active || active != wxTheApp->GetMainLoop()) return;
      if (next == 0 && !MainWindowUp()) return;
      CMDIFrameWnd* main = app.GetMainFrame();
      if (!main) ADD_FAILURE() << "no main window";
      if (main && next < steps.size()) steps[next++](*main);
      wxWakeUpIdle();
      if (!main || next == steps.size()) {
        app.MainLoop().KillTimer(timer);
        EXPECT_TRUE(app.RouteCommand(ID_APP_EXIT));
      }
    });
    RunUnderWatchdog(app, 60000);
  }

  TempFolder temp;
  CRecordingMessages messages;
  std::unique_ptr<ScriptedFileRuntime> runtime;

 private:
  // The window manager (when one runs) has taken the main window and given it the focus, as before a user's first
  // action. A dialog opened before that is stacked beneath the main window once the manager takes it, where the
  // real pointer cannot reach it.
  bool MainWindowUp() {
    if (!m_mainWindowUp) {
      auto* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
      m_mainWindowUp = !WindowManagerRuns() || (top && top->IsActive());
    }
    return m_mainWindowUp;
  }

  // Runs the designer until it exits, or fails the test and ends the loop after watchdogMs.
  void RunUnderWatchdog(CLabelApp& app, unsigned watchdogMs) {
    unsigned watchdog = 0;
    watchdog = app.MainLoop().SetTimer(watchdogMs, [&] {
      app.MainLoop().KillTimer(watchdog);
      ADD_FAILURE() << "the designer did not end"
                    << (m_mainWindowUp ? "" : ": the window manager never gave the main window the focus");
      wxTheApp->ExitMainLoop();
    });
    const char* argv[] = {"zentagra"};
    app.Run(*runtime, 1, argv);
    app.MainLoop().KillTimer(watchdog);
  }

  ScopedEnv m_config, m_home;
  std::unique_ptr<CWxRuntime> m_wx;
  std::unique_ptr<ScopedUserMessages> m_messages;
  bool m_mainWindowUp = false;
};

}  // namespace zt::testing
