// The designer told to exit while its start-up waits for the window manager to take the main window (as a
// session that ends, a second instance or the tray may tell it): start-up ends there, cleanly, with code 0.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "app/label_app.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/frame.h"
#include "platform/framework/window_runtime.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::TempFolder;

// What the test saw of start-up; kept by the runtime, since the main window goes with the exit.
struct StartUpSeen {
  CLabelApp* app = nullptr;
  bool armed = false;
  bool inMainShow = false;
  bool exitRouted = false;
  bool exitInsideShow = false;
  bool loopRan = false;
};

// The toolkit's main window, with the test's File Exit sent from the first turn of the loop that showing it runs.
class ExitWhileShownWindow : public IFrameWindow {
 public:
  ExitWhileShownWindow(std::unique_ptr<IFrameWindow> inner, StartUpSeen& seen)
      : m_inner(std::move(inner)), m_seen(seen) {}
  void Show(int showCommand) override {
    StartUpSeen& seen = m_seen;
    IFrameWindow* inner = m_inner.get();
    if (showCommand != SW_HIDE && !seen.armed) {
      seen.armed = true;
      // Ready at once: the first turn of any loop runs it, and the wait for the manager turns at least once,
      // since no event can have told the toolkit yet that the window was taken.
      auto timer = std::make_shared<unsigned>(0);
      *timer = seen.app->MainLoop().SetTimer(0, [&seen, timer] {
        seen.app->MainLoop().KillTimer(*timer);
        seen.exitInsideShow = seen.inMainShow;
        seen.exitRouted = seen.app->RouteCommand(ID_APP_EXIT);
      });
    }
    // The exit takes the main frame, and this window with it, before the call returns: only locals from here.
    seen.inMainShow = true;
    inner->Show(showCommand);
    seen.inMainShow = false;
  }
  bool IsVisible() const override { return m_inner->IsVisible(); }
  void SetTitle(std::string_view title) override { m_inner->SetTitle(title); }
  void Activate() override { m_inner->Activate(); }
  bool IsBarShown(uint32_t barId) const override { return m_inner->IsBarShown(barId); }
  void ShowBar(uint32_t barId, bool show) override { m_inner->ShowBar(barId, show); }
  void ArrangeChildren(uint32_t command) override { m_inner->ArrangeChildren(command); }

 private:
  std::unique_ptr<IFrameWindow> m_inner;
  StartUpSeen& m_seen;
};

class ExitWhileShownRuntime : public IWindowRuntime {
 public:
  ExitWhileShownRuntime(CWxRuntime& wx, StartUpSeen& seen) : m_wx(wx), m_seen(seen) {}
  bool HasWindows() const override { return true; }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t id) override {
    std::unique_ptr<IFrameWindow> inner = m_wx.CreateMainFrameWindow(frame, id);
    if (!inner) return inner;
    return std::make_unique<ExitWhileShownWindow>(std::move(inner), m_seen);
  }
  std::unique_ptr<IFrameWindow> CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view) override {
    return m_wx.CreateChildFrameWindow(main, child, view);
  }
  void RunMessageLoop(CMainLoop& loop) override {
    m_seen.loopRan = true;
    m_wx.RunMessageLoop(loop);
  }
  void QuitMessageLoop(CMainLoop& loop) override { m_wx.QuitMessageLoop(loop); }
  void ShowUsage(std::string_view text, std::string_view title) override { m_wx.ShowUsage(text, title); }
  bool PromptFileName(bool, const std::string&, const std::string&, std::string&) override { return false; }
  void ShowAboutDialog(std::string_view, std::string_view) override {}
  std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string& bitmapFile) override {
    return m_wx.CreateSplashWindow(bitmapFile);
  }
  void BeginWaitCursor() override { m_wx.BeginWaitCursor(); }
  void EndWaitCursor() override { m_wx.EndWaitCursor(); }
  int EndModalLoops() override { return m_wx.EndModalLoops(); }

 private:
  CWxRuntime& m_wx;
  StartUpSeen& m_seen;
};

TEST(StartUpExit, FileExitWhileTheMainWindowWaitsForTheManagerEndsTheStart) {
  TempFolder temp;
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> wx = CWxRuntime::Open(1, argv);
  ASSERT_NE(wx, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  StartUpSeen seen;
  ExitWhileShownRuntime runtime(*wx, seen);

  CLabelApp app;
  seen.app = &app;
  // Nothing here would end a designer whose main loop ran on.
  unsigned watchdog = 0;
  watchdog = app.MainLoop().SetTimer(60000, [&] {
    app.MainLoop().KillTimer(watchdog);
    ADD_FAILURE() << "the designer did not end within 60 s of its start";
    wxTheApp->ExitMainLoop();
  });
  EXPECT_EQ(app.Run(runtime, 1, argv), 0);
  app.MainLoop().KillTimer(watchdog);

  ASSERT_TRUE(seen.armed) << "start-up never showed the main window";
  EXPECT_TRUE(seen.exitRouted);
  EXPECT_TRUE(seen.exitInsideShow) << "the exit came after showing the main window had returned";
  EXPECT_FALSE(seen.loopRan) << "the designer went on to its main loop after it was told to exit";
  EXPECT_EQ(app.GetMainFrame(), nullptr);
  EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
}

}  // namespace
}  // namespace zt
