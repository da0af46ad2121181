// The main window under a display: its toolbar rows, seven-pane status bar and label tab, View > Toolbar, the
// minimum size, the status text painted at once, and the notification-area icon with and without a system tray
// (trayer). Leaves the screenshots "main_frame_designer.png" and "main_frame_tray.png" in the working folder
// (the build folder).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/aui/aui.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/taskbar.h>
#include <wx/wx.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/label_app.h"
#include "app/main_frame.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/frame.h"
#include "resources/command_ids.h"
#include "resources/toolbar_resources.h"
#include "stock/template_dlg.h"
#include "testsupport/temp_folder.h"
#include "ui/app/main_frame_window.h"
#include "ui/app/system_tray_testing.h"
#include "ui/framework/frame.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/x_pointer_testing.h"

extern char** environ;

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// What the X server shows now, read by a separate client (ImageMagick's import), so that nothing this process
// keeps of the screen can stand in for it.
wxImage GrabScreen(const wxRect& rect) {
  // A name of this process's own: window tests of other lanes grab their displays at the same time.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("zentagra-grab-" + std::to_string(getpid()) + ".png")).string();
  const std::string command = "import -window root -crop " + std::to_string(rect.width) + "x" +
                              std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
                              std::to_string(rect.y) + " +repage " + file;
  if (std::system(command.c_str()) != 0) return wxImage();
  wxImage image(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
  std::filesystem::remove(file);
  return image;
}

wxImage GrabWholeScreen() { return GrabScreen(wxRect(wxPoint(0, 0), wxGetDisplaySize())); }

// Pixels within a few steps of a colour.
int CountColour(const wxImage& image, int r, int g, int b, int tolerance = 8) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (std::abs(image.GetRed(x, y) - r) <= tolerance && std::abs(image.GetGreen(x, y) - g) <= tolerance &&
          std::abs(image.GetBlue(x, y) - b) <= tolerance)
        ++count;
  return count;
}

int CountDark(const wxImage& image) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200) ++count;
  return count;
}

std::string Artifact(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

// True while the toolkit's main loop runs, not a loop within it.
bool InMainLoop() {
  wxEventLoopBase* active = wxEventLoopBase::GetActive();
  return active && active == wxTheApp->GetMainLoop();
}

// The program run as a user starts it, with the test's steps once its main window is up.
class ProgramRun {
 public:
  ProgramRun()
      : m_config("XDG_CONFIG_HOME", (temp / "config").c_str()), m_home("ZENTAGRA_HOME", (temp / "home").c_str()) {
    WriteProfileInt("TipOfTheDay", "StartUp", 0);  // the steps run without the tip of the day over them
  }

  // False when there is no display.
  bool Run(std::vector<std::string> args, std::function<void(CLabelApp&, wxMDIParentFrame&)> steps) {
    std::vector<const char*> argv{"zentagra"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv.data());
    if (!runtime) return false;
    // Without the stock picker the new label keeps the default sheet, as these steps expect.
    DialogRegistry().Register<CTemplateDlg>(nullptr);
    ScopedUserMessages scoped(messages);
    wxInitAllImageHandlers();
    CLabelApp app;
    unsigned step = 0, watchdog = 0;
    // The steps wait for the main loop: under a window manager start-up takes longer, and a timer may tick in a
    // loop of start-up's own.
    unsigned settled = 0;
    step = app.MainLoop().SetTimer(200, [&] {
      if (!InMainLoop() || !app.GetMainFrame()) return;
      app.MainLoop().KillTimer(step);
      // Then as long again as the steps always had for the window's first painting.
      settled = app.MainLoop().SetTimer(800, [&] {
        app.MainLoop().KillTimer(settled);
        auto* window = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
        if (window && app.GetMainFrame())
          steps(app, *window);
        else
          ADD_FAILURE() << "no main window";
        app.RouteCommand(ID_APP_EXIT);
      });
    });
    watchdog = app.MainLoop().SetTimer(30000, [&] {
      app.MainLoop().KillTimer(watchdog);
      ADD_FAILURE() << "the program did not end";
      wxTheApp->ExitMainLoop();
    });
    exitCode = app.Run(*runtime, static_cast<int>(argv.size()), argv.data());
    app.MainLoop().KillTimer(watchdog);
    return true;
  }

  // Lets the toolkit paint what is pending.
  static void Settle(int milliseconds = 300) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  TempFolder temp;
  CRecordingMessages messages;
  int exitCode = -1;

 private:
  ScopedEnv m_config, m_home;
};

wxAuiToolBar* PaneToolbar(wxMDIParentFrame& window, const char* name) {
  wxAuiManager* aui = wxAuiManager::GetManager(&window);
  if (!aui) return nullptr;
  wxAuiPaneInfo& pane = aui->GetPane(name);
  return pane.IsOk() ? wxDynamicCast(pane.window, wxAuiToolBar) : nullptr;
}

TEST(MainFrameWindowTest, TheDesignerShowsTwoToolbarRowsSevenStatusPanesAndALabelTab) {
  ProgramRun run;
  bool ran = run.Run({}, [&](CLabelApp& app, wxMDIParentFrame& window) {
    ProgramRun::Settle();
    wxAuiManager* aui = wxAuiManager::GetManager(&window);
    ASSERT_NE(aui, nullptr);
    const wxAuiPaneInfo& main = aui->GetPane("toolbar");
    const wxAuiPaneInfo& arrangement = aui->GetPane("arrangement");
    ASSERT_TRUE(main.IsOk());
    ASSERT_TRUE(arrangement.IsOk());
    EXPECT_TRUE(main.IsShown());
    EXPECT_TRUE(arrangement.IsShown());
    EXPECT_EQ(main.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(main.dock_row, 0);
    EXPECT_EQ(arrangement.dock_row, 1);
    wxAuiToolBar* mainBar = PaneToolbar(window, "toolbar");
    wxAuiToolBar* arrangementBar = PaneToolbar(window, "arrangement");
    ASSERT_NE(mainBar, nullptr);
    ASSERT_NE(arrangementBar, nullptr);
    // 23 buttons, 6 separators and the colour swatches; 16 buttons and 3 separators.
    EXPECT_EQ(mainBar->GetToolCount(), 30u);
    EXPECT_EQ(arrangementBar->GetToolCount(), 19u);
    const wxRect mainRect = mainBar->GetScreenRect(), arrangementRect = arrangementBar->GetScreenRect();
    EXPECT_LT(mainRect.GetBottom(), arrangementRect.GetTop() + 2) << "the Arrangement Bar is on the second row";
    EXPECT_EQ(mainBar->GetToolShortHelp(WxIdFromCommand(ID_FILE_NEW)), "New");
    EXPECT_EQ(mainBar->GetToolLongHelp(WxIdFromCommand(ID_FILE_NEW)), "Create a new label");

    wxStatusBar* status = window.GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 7);
    wxRect printer, pointer;
    status->GetFieldRect(2, printer);
    status->GetFieldRect(3, pointer);
    EXPECT_NEAR(printer.width, 260, 8);
    EXPECT_NEAR(pointer.width, 120, 8);

    // One label, in a tab that fills the client area below the bars.
    EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), 1u);
    const wxRect client = window.GetClientWindow()->GetScreenRect();
    EXPECT_GT(client.GetTop(), arrangementRect.GetBottom() - 2);
    EXPECT_GT(client.height, window.GetClientSize().y / 2);

    // Menu items of the main toolbar's commands show its images; others show none.
    wxMenuBar* menus = window.GetMenuBar();
    EXPECT_TRUE(menus->FindItem(WxIdFromCommand(ID_FILE_NEW))->GetBitmap().IsOk());
    EXPECT_FALSE(menus->FindItem(WxIdFromCommand(ID_FILE_SAVE_AS))->GetBitmap().IsOk());

    wxImage screen = GrabWholeScreen();
    screen.SaveFile(Artifact("main_frame_designer.png"), wxBITMAP_TYPE_PNG);
    // The red cross of Delete stands in the main toolbar; the Arrangement Bar's images (greyed while nothing is
    // selected) stand out from its background.
    wxImage mainPixels = screen.GetSubImage(mainRect.Intersect(wxRect(wxPoint(0, 0), screen.GetSize())));
    wxImage arrangementPixels = screen.GetSubImage(arrangementRect.Intersect(wxRect(wxPoint(0, 0), screen.GetSize())));
    EXPECT_GT(CountColour(mainPixels, 0xD0, 0x20, 0x20, 40), 10) << "no Delete image in the main toolbar";
    const wxColour background(arrangementPixels.GetRed(2, 2), arrangementPixels.GetGreen(2, 2),
                              arrangementPixels.GetBlue(2, 2));
    const int plain = CountColour(arrangementPixels, background.Red(), background.Green(), background.Blue(), 12);
    EXPECT_GT(arrangementPixels.GetWidth() * arrangementPixels.GetHeight() - plain, 16 * 40)
        << "no images in the Arrangement Bar";
    // The design view's desk shows in the tab.
    wxImage clientPixels = screen.GetSubImage(client.Intersect(wxRect(wxPoint(0, 0), screen.GetSize())));
    EXPECT_GT(CountColour(clientPixels, 144, 153, 174, 6), 1000) << "no design view in the label tab";
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(Artifact("main_frame_designer.png")));
  EXPECT_TRUE(run.messages.shown.empty());
}

TEST(MainFrameWindowTest, ViewToolbarHidesOnlyTheMainToolbarAndNoSizeBelow300By380) {
  ProgramRun run;
  bool ran = run.Run({}, [&](CLabelApp& app, wxMDIParentFrame& window) {
    wxAuiToolBar* mainBar = PaneToolbar(window, "toolbar");
    wxAuiToolBar* arrangementBar = PaneToolbar(window, "arrangement");
    ASSERT_NE(mainBar, nullptr);
    ASSERT_NE(arrangementBar, nullptr);
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_TOOLBAR));
    ProgramRun::Settle(100);
    EXPECT_FALSE(mainBar->IsShown());
    EXPECT_TRUE(arrangementBar->IsShown());
    EXPECT_TRUE(window.GetStatusBar()->IsShown());
    CCmdUI ui(ID_VIEW_TOOLBAR);
    app.UpdateCommandUI(ui);
    EXPECT_EQ(ui.m_nCheck, 0);
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(mainBar->IsShown());
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_ARRANGEMENT_BAR));
    EXPECT_TRUE(mainBar->IsShown());
    EXPECT_FALSE(arrangementBar->IsShown());

    window.Maximize(false);
    window.SetSize(100, 100);
    ProgramRun::Settle(200);
    const wxSize size = window.GetSize();
    EXPECT_GE(size.x, 300);
    EXPECT_GE(size.y, 380);
    // The toolkit adds the window manager's frame, once it knows it, to the minimum it was given.
    const wxSize minimum = window.GetMinSize();
    EXPECT_GE(minimum.x, 300);
    EXPECT_GE(minimum.y, 380);
    EXPECT_LE(minimum.x, 300 + 16);
    EXPECT_LE(minimum.y, 380 + 48);
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  EXPECT_EQ(run.exitCode, 0);
}

TEST(MainFrameWindowTest, SetStatusTextPaintsItsPaneBeforeReturning) {
  ProgramRun run;
  bool ran = run.Run({}, [&](CLabelApp&, wxMDIParentFrame& window) {
    ProgramRun::Settle();
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    wxStatusBar* status = window.GetStatusBar();
    wxRect pane;
    ASSERT_TRUE(status->GetFieldRect(kPanePrinter, pane));
    const wxRect onScreen(status->ClientToScreen(pane.GetTopLeft()), pane.GetSize());
    wxImage before = GrabScreen(onScreen);
    const int blank = CountDark(before);
    // No event is handled between the call and the grab.
    frame->SetStatusText("WWWWWWWWWWWWWWWW", kPanePrinter);
    wxImage after = GrabScreen(onScreen);
    const int written = CountDark(after);
    EXPECT_GT(written, blank + 40) << "the pane was not repainted at once";
    EXPECT_EQ(status->GetStatusText(kPanePrinter), "WWWWWWWWWWWWWWWW");
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
}

// Each label is a tab of the main window, which cannot cascade, tile or arrange them: the three Window commands
// stay offered and tell the user so, rather than doing nothing.
TEST(MainFrameWindowTest, CascadeTileAndArrangeIconsSayWhyTheyCannotArrangeTabs) {
  ProgramRun run;
  bool ran = run.Run({}, [&](CLabelApp& app, wxMDIParentFrame&) {
    ASSERT_EQ(app.GetMainFrame()->GetChildren().size(), 1u);
    const struct {
      uint32_t command;
      const char* word;
    } cases[] = {{ID_WINDOW_CASCADE, "cascaded"}, {ID_WINDOW_TILE_HORZ, "tiled"}, {ID_WINDOW_ARRANGE, "arranged"}};
    for (const auto& c : cases) {
      CCmdUI ui(c.command);
      app.UpdateCommandUI(ui);
      EXPECT_TRUE(ui.m_bEnabled) << c.word;
      run.messages.shown.clear();
      EXPECT_TRUE(app.RouteCommand(c.command)) << c.word;
      ASSERT_EQ(run.messages.shown.size(), 1u) << c.word;
      const std::string& text = run.messages.shown[0].text;
      EXPECT_NE(text.find(std::string("cannot be ") + c.word), std::string::npos) << text;
      EXPECT_NE(text.find("tab"), std::string::npos) << text;
      EXPECT_EQ(run.messages.shown[0].title, "Zentagra");
    }
    EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), 1u);
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  EXPECT_EQ(run.exitCode, 0);
}

// GTK highlights no greyed menu item, so the toolkit alone never shows its prompt; the prompt says what the
// command needs, and the pointer over the item puts it in the status bar. Printer Control is greyed without a
// GlyphmarkDrivers printer.
TEST(MainFrameWindowTest, TheStatusBarSaysWhatAGreyedMenuItemNeeds) {
  ProgramRun run;
  std::string shown, expected = CommandPrompt(ID_FILE_PRINTER_CONTROL);
  bool opened = false;
  bool ran = run.Run({}, [&](CLabelApp& app, wxMDIParentFrame& window) {
    ProgramRun::Settle();
    CCmdUI ui(ID_FILE_PRINTER_CONTROL);
    app.UpdateCommandUI(ui);
    ASSERT_FALSE(ui.m_bEnabled) << "Printer Control is offered without a GlyphmarkDrivers printer";
    wxMenuBar* bar = window.GetMenuBar();
    const wxPoint title = bar->GetScreenPosition() + wxPoint(16, bar->GetSize().y / 2);
    ASSERT_TRUE(testing::ClickAt(title.x, title.y)) << "no XTest on the display";
    ProgramRun::Settle(600);
    wxMenuItem* item = bar->FindItem(WxIdFromCommand(ID_FILE_PRINTER_CONTROL));
    ASSERT_NE(item, nullptr);
    GtkWidget* widget = item->GetMenuItem();
    opened = gtk_widget_get_mapped(widget);
    if (opened) {
      EXPECT_FALSE(item->IsEnabled());
      GtkAllocation box;
      gtk_widget_get_allocation(widget, &box);
      int left = 0, top = 0;
      gdk_window_get_origin(gtk_widget_get_window(widget), &left, &top);
      const int x = left + box.x + box.width / 2, y = top + box.y + box.height / 2;
      testing::MovePointer(x - 4, y);
      ProgramRun::Settle(200);
      testing::MovePointer(x, y);
      ProgramRun::Settle(400);
      shown = window.GetStatusBar()->GetStatusText(window.GetStatusBarPane()).utf8_string();
    }
    testing::TapKey("Escape");
    ProgramRun::Settle(300);
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  ASSERT_TRUE(opened) << "the File menu did not open";
  EXPECT_NE(expected.find("Requires GlyphmarkDrivers"), std::string::npos) << expected;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(run.exitCode, 0);
}

// A system tray for the test's display: trayer, ended with the test.
class SystemTray {
 public:
  SystemTray() {
    const char* args[] = {"trayer", "--edge",   "top", "--align",       "right", "--widthtype", "pixel",    "--width",
                          "120",    "--height", "32",  "--transparent", "false", "--tint",      "0xFFFFFF", nullptr};
    if (posix_spawnp(&m_pid, "trayer", nullptr, nullptr, const_cast<char* const*>(args), environ) != 0) m_pid = -1;
  }
  ~SystemTray() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  bool Started() const { return m_pid > 0; }

 private:
  pid_t m_pid = -1;
};

// Waits for the tray to own the selection that icons look for.
bool WaitForTray() {
  for (int i = 0; i < 100; ++i) {
    if (wxTaskBarIcon::IsAvailable()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(MainFrameWindowTest, IntegrationModeSitsInTheTrayWithoutBars) {
  ProgramRun run;
  SystemTray tray;
  ASSERT_TRUE(tray.Started()) << "trayer is not installed";
  // A user's tray is up before the program starts, which adds its icon while it starts.
  ASSERT_TRUE(testing::AwaitSystemTray(10000)) << "trayer did not take the tray";
  bool available = false, added = false, hiddenBars = false;
  int iconPixels = 0;
  bool ran = run.Run({"-integration"}, [&](CLabelApp&, wxMDIParentFrame& window) {
    available = WaitForTray();
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    added = frame->IsTrayIconAdded();
    wxAuiToolBar* mainBar = PaneToolbar(window, "toolbar");
    wxAuiToolBar* arrangementBar = PaneToolbar(window, "arrangement");
    hiddenBars = mainBar && arrangementBar && !mainBar->IsShown() && !arrangementBar->IsShown();
    EXPECT_TRUE(window.GetStatusBar()->IsShown());
    EXPECT_NE(window.GetMenuBar(), nullptr);
    ProgramRun::Settle(800);
    wxImage screen = GrabWholeScreen();
    screen.SaveFile(Artifact("main_frame_tray.png"), wxBITMAP_TYPE_PNG);
    // The icon's blue outline, in the tray at the top right.
    const wxSize size = screen.GetSize();
    iconPixels = CountColour(screen.GetSubImage(wxRect(size.x - 200, 0, 200, 48)), 30, 60, 120, 30);
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  EXPECT_TRUE(available) << "trayer did not take the tray";
  EXPECT_TRUE(added);
  EXPECT_TRUE(hiddenBars);
  EXPECT_GT(iconPixels, 10) << "the icon is not in the tray";
  EXPECT_TRUE(std::filesystem::exists(Artifact("main_frame_tray.png")));
}

TEST(MainFrameWindowTest, WithoutATrayTheIconIsRefusedAndTheFlagStaysClear) {
  ProgramRun run;
  bool available = true, added = true;
  bool ran = run.Run({"-integration"}, [&](CLabelApp&, wxMDIParentFrame&) {
    available = wxTaskBarIcon::IsAvailable();
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    added = frame->IsTrayIconAdded();
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  EXPECT_FALSE(available) << "a tray runs on this display";
  EXPECT_FALSE(added);
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace zt
