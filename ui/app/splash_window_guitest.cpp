// The splash screen under a display: painted before start-up goes on, deaf to close requests, dragged by the
// left button, gone when the designer's main loop runs. Leaves screenshots "splash_startup.png" (as start-up
// showed it) and "splash_dragged.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/label_app.h"
#include "app/splash_seed.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/frame.h"
#include "stock/template_dlg.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/app/splash_window.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::TempFolder;

// Share of the bitmap's pixels that the screen shows at rect (colours within a small tolerance).
double ShownShare(const wxImage& screen, const wxImage& bitmap, const wxRect& rect) {
  if (rect.width != bitmap.GetWidth() || rect.height != bitmap.GetHeight()) return 0;
  long same = 0, all = 0;
  for (int y = 0; y < bitmap.GetHeight(); y += 2)
    for (int x = 0; x < bitmap.GetWidth(); x += 2) {
      const int sx = rect.x + x, sy = rect.y + y;
      ++all;
      if (sx < 0 || sy < 0 || sx >= screen.GetWidth() || sy >= screen.GetHeight()) continue;
      if (std::abs(screen.GetRed(sx, sy) - bitmap.GetRed(x, y)) < 8 &&
          std::abs(screen.GetGreen(sx, sy) - bitmap.GetGreen(x, y)) < 8 &&
          std::abs(screen.GetBlue(sx, sy) - bitmap.GetBlue(x, y)) < 8)
        ++same;
    }
  return all ? double(same) / double(all) : 0;
}

void LetTheToolkitDraw() {
  for (int i = 0; i < 20; ++i) {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
      loop->YieldFor(wxEVT_CATEGORY_UI);
    else
      wxGUIEventLoop().YieldFor(wxEVT_CATEGORY_UI);
    wxMilliSleep(10);
  }
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown) {
  wxMouseEvent event(type);
  event.SetEventObject(window);
  event.m_x = x, event.m_y = y;
  event.m_leftDown = leftDown;
  window->ProcessWindowEvent(event);
}

// The toolkit's runtime, which watches the splash as start-up makes it.
class SplashWatchRuntime : public IWindowRuntime {
 public:
  explicit SplashWatchRuntime(CWxRuntime& wx) : m_wx(wx) {}
  bool HasWindows() const override { return true; }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t id) override {
    splashAtMainFrame = frame_ && frame_->IsShown();
    if (onMainFrame) onMainFrame();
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
  bool PromptFileName(bool, const std::string&, const std::string&, std::string&) override { return false; }
  void ShowAboutDialog(std::string_view, std::string_view) override {}
  void BeginWaitCursor() override { m_wx.BeginWaitCursor(); }
  void EndWaitCursor() override { m_wx.EndWaitCursor(); }
  int EndModalLoops() override { return m_wx.EndModalLoops(); }

  std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string& bitmapFile) override {
    std::unique_ptr<ISplashWindow> splash = m_wx.CreateSplashWindow(bitmapFile);
    ++made;
    file = bitmapFile;
    frame_ = splash ? SplashFrameOf(*splash) : nullptr;
    splashFrame = frame_;
    if (!frame_) return splash;
    // Nothing of start-up has run since: what the screen shows now is the splash as start-up painted it.
    const wxImage screen = testing::ScreenImage("splash_startup.png");
    const wxImage bitmap(wxString::FromUTF8(bitmapFile), wxBITMAP_TYPE_BMP);
    rect = frame_->GetScreenRect();
    shownAtStart = ShownShare(screen, bitmap, rect);
    style = frame_->GetWindowStyleFlag();
    const wxRect display = wxGetClientDisplayRect();
    centreOffset = rect.GetPosition() + rect.GetSize() / 2 - (display.GetPosition() + display.GetSize() / 2);

    // A close request is refused.
    frame_->Close(false);
    shownAfterClose = frame_->IsShown();

    // A left-button drag moves it by as much as the pointer went.
    SendMouse(frame_, wxEVT_LEFT_DOWN, 10, 10, true);
    SendMouse(frame_, wxEVT_MOTION, 70, 50, true);
    SendMouse(frame_, wxEVT_LEFT_UP, 70, 50, false);
    moved = frame_->GetScreenPosition() - rect.GetPosition();
    // The window manager moves it and the toolkit repaints in their time: the screen is read again until it
    // shows the splash where it went.
    testing::WaitFor([&] {
      LetTheToolkitDraw();
      const wxImage after = testing::ScreenImage();
      shownAfterDrag =
          after.IsOk() ? ShownShare(after, bitmap, wxRect(frame_->GetScreenPosition(), rect.GetSize())) : 0;
      return shownAfterDrag > 0.98;
    });
    testing::ScreenImage("splash_dragged.png");
    return splash;
  }

  int made = 0;
  std::string file;
  wxRect rect;
  long style = 0;
  wxPoint centreOffset, moved;
  double shownAtStart = 0, shownAfterDrag = 0;
  bool shownAfterClose = false, splashAtMainFrame = false;
  // Start-up is over: the designer's own loop runs.
  bool loopRunning = false;
  wxWeakRef<wxFrame> splashFrame;
  std::function<void()> onMainFrame;

 private:
  CWxRuntime& m_wx;
  wxFrame* frame_ = nullptr;
};

// A shown window that stays on top of the others: the splash.
bool AnySplashShown() {
  for (wxWindow* window : wxTopLevelWindows)
    if (window->IsShown() && window->HasFlag(wxSTAY_ON_TOP)) return true;
  return false;
}

TEST(SplashWindowTest, PaintedBeforeStartUpGoesOnDeafToCloseDraggedGoneAtTheLoop) {
  TempFolder temp;
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  WriteProfileInt("TipOfTheDay", "StartUp", 0);  // the steps run without the tip of the day over them
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> wx = CWxRuntime::Open(1, argv);
  ASSERT_NE(wx, nullptr) << "no display: run under xvfb-run";
  // Without the stock picker the new label keeps the default sheet, as these steps expect.
  DialogRegistry().Register<CTemplateDlg>(nullptr);
  wxInitAllImageHandlers();
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  SplashWatchRuntime runtime(*wx);

  CLabelApp app;
  bool splashAtLoop = true;
  unsigned step = 0, watchdog = 0;
  // Timers run while the splash is painted; the test's step is set only after that. It waits for the designer's
  // main loop: start-up turns loops of its own meanwhile (the main window waits for the window manager).
  runtime.onMainFrame = [&] {
    step = app.MainLoop().SetTimer(50, [&] {
      wxEventLoopBase* active = wxEventLoopBase::GetActive();
      if (!runtime.loopRunning || !active || active != wxTheApp->GetMainLoop()) return;
      app.MainLoop().KillTimer(step);
      splashAtLoop = runtime.splashFrame && runtime.splashFrame->IsShown();
      EXPECT_TRUE(app.RouteCommand(ID_APP_EXIT));
    });
  };
  watchdog = app.MainLoop().SetTimer(30000, [&] {
    app.MainLoop().KillTimer(watchdog);
    ADD_FAILURE() << "the designer did not end";
    wxTheApp->ExitMainLoop();
  });
  EXPECT_EQ(app.Run(runtime, 1, argv), 0);
  app.MainLoop().KillTimer(watchdog);

  ASSERT_EQ(runtime.made, 1);
  EXPECT_EQ(std::filesystem::path(runtime.file), std::filesystem::path(temp / "home") / "Splash.Bmp");
  EXPECT_EQ(runtime.rect.GetSize(), wxSize(440, 260));
  EXPECT_GT(runtime.shownAtStart, 0.98) << "the splash was not painted when start-up went on";
  EXPECT_TRUE(runtime.style & wxSTAY_ON_TOP);
  EXPECT_TRUE(runtime.style & wxFRAME_NO_TASKBAR);
  EXPECT_FALSE(runtime.style & wxCAPTION);
  EXPECT_LE(std::abs(runtime.centreOffset.x), 1);
  EXPECT_LE(std::abs(runtime.centreOffset.y), 1);
  EXPECT_TRUE(runtime.shownAfterClose) << "a close request closed the splash";
  EXPECT_EQ(runtime.moved, wxPoint(60, 40));
  EXPECT_GT(runtime.shownAfterDrag, 0.98) << "the dragged splash is not where it was dragged";
  EXPECT_TRUE(runtime.splashAtMainFrame) << "the splash was gone before the main window was made";
  EXPECT_FALSE(splashAtLoop) << "the splash is still up when the designer runs";
  EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
}

TEST(SplashWindowTest, AnUnreadableBitmapShowsNothingAndHidesAsUsual) {
  TempFolder temp;
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> wx = CWxRuntime::Open(1, argv);
  ASSERT_NE(wx, nullptr) << "no display: run under xvfb-run";
  for (const std::string& file :
       {temp / "missing.bmp", std::string(ZENTAGRA_TESTDATA_DIR "/label_file/empty_5_5.lbx")}) {
    std::unique_ptr<ISplashWindow> splash = wx->CreateSplashWindow(file);
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->IsShown());
    EXPECT_FALSE(AnySplashShown());
    splash->Hide();
    EXPECT_FALSE(splash->IsShown());
  }
  // The bitmap the program comes with shows, and goes with its window.
  std::unique_ptr<ISplashWindow> splash = wx->CreateSplashWindow(InstalledSplashBitmap());
  EXPECT_TRUE(splash->IsShown());
  EXPECT_TRUE(AnySplashShown());
  splash.reset();
  EXPECT_FALSE(AnySplashShown());
}

}  // namespace
}  // namespace zt
