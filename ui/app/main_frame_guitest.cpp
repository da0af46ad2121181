// The main window under a display: its toolbar rows, seven-pane status bar and label tab, View > Toolbar, the
// minimum size, the status text painted at once, and the notification-area icon with and without a system tray
// (trayer). Leaves the screenshots "main_frame_designer.png" and "main_frame_tray.png" in the working folder
// (the build folder).
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/aui/aui.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/taskbar.h>
#include <wx/wx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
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
#include "ui/app/window_manager_testing.h"
#include "ui/framework/frame.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/x_pointer_testing.h"
#include "ui/view/label_canvas.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// What the X server shows now, read by a separate client (ImageMagick's import), so that nothing this process
// keeps of the screen can stand in for it.
wxImage GrabScreen(const wxRect& rect) {
  // What this process drew must have reached the server before the other client reads it.
  gdk_display_sync(gdk_display_get_default());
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

// The windows of the program that have had a paint.
class PaintsSeen : public wxEventFilter {
 public:
  PaintsSeen() { wxEvtHandler::AddFilter(this); }
  ~PaintsSeen() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT) m_painted.insert(event.GetEventObject());
    return Event_Skip;
  }
  bool Painted(const wxWindow* window) const { return m_painted.count(const_cast<wxWindow*>(window)) > 0; }

 private:
  std::set<wxObject*> m_painted;
};

// Every bar and label view that the window shows on screen has painted.
bool ShownPartsPainted(const wxWindow& window, const PaintsSeen& paints) {
  for (const wxWindow* child : window.GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
    const bool paintsItself = wxDynamicCast(child, wxAuiToolBar) || wxDynamicCast(child, wxStatusBar) ||
                               dynamic_cast<const LabelCanvas*>(child);
    if (paintsItself && !paints.Painted(child)) return false;
    if (!ShownPartsPainted(*child, paints)) return false;
  }
  return true;
}

// The main window as a user first sees it: placed by the window manager and given the focus, its bars, status
// bar and label painted, nothing left queued.
bool ShownAndPainted(wxMDIParentFrame& window, const PaintsSeen& paints) {
  return window.IsShownOnScreen() && (!testing::WindowManagerRuns() || window.IsActive()) &&
         window.GetStatusBar() && paints.Painted(window.GetStatusBar()) && ShownPartsPainted(window, paints) &&
         !wxTheApp->HasPendingEvents();
}

// The program run as a user starts it, with the test's steps once its main window is shown and painted.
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
    PaintsSeen paints;
    unsigned step = 0, watchdog = 0;
    bool started = false;
    // The steps wait for the main loop (a timer may tick in a loop of start-up's own) and for the main window shown
    // and painted, which a busy machine makes late.
    step = app.MainLoop().SetTimer(50, [&] {
      if (!InMainLoop() || !app.GetMainFrame()) return;
      auto* window = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
      if (!window || !ShownAndPainted(*window, paints)) return;
      app.MainLoop().KillTimer(step);
      started = true;
      steps(app, *window);
      app.RouteCommand(ID_APP_EXIT);
    });
    watchdog = app.MainLoop().SetTimer(60000, [&] {
      app.MainLoop().KillTimer(watchdog);
      ADD_FAILURE() << (started ? "the program did not end"
                                : "gave up waiting for the main window shown, active and painted");
      wxTheApp->ExitMainLoop();
    });
    exitCode = app.Run(*runtime, static_cast<int>(argv.size()), argv.data());
    app.MainLoop().KillTimer(watchdog);
    return true;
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

    // The red cross of Delete stands in the main toolbar; the Arrangement Bar's images (greyed while nothing is
    // selected) stand out from its background; the design view's desk shows in the tab. The screen is read again
    // until it shows them all, as the server may show the painting late.
    wxImage screen;
    int deleteCross = 0, arrangementImages = 0, desk = 0;
    auto read = [&] {
      screen = GrabWholeScreen();
      const wxRect whole(wxPoint(0, 0), screen.GetSize());
      wxImage mainPixels = screen.GetSubImage(mainRect.Intersect(whole));
      wxImage arrangementPixels = screen.GetSubImage(arrangementRect.Intersect(whole));
      deleteCross = CountColour(mainPixels, 0xD0, 0x20, 0x20, 40);
      const wxColour background(arrangementPixels.GetRed(2, 2), arrangementPixels.GetGreen(2, 2),
                                arrangementPixels.GetBlue(2, 2));
      const int plain = CountColour(arrangementPixels, background.Red(), background.Green(), background.Blue(), 12);
      arrangementImages = arrangementPixels.GetWidth() * arrangementPixels.GetHeight() - plain;
      desk = CountColour(screen.GetSubImage(client.Intersect(whole)), 144, 153, 174, 6);
      return deleteCross > 10 && arrangementImages > 16 * 40 && desk > 1000;
    };
    EXPECT_TRUE(testing::WaitFor("the bars' images and the design view on the screen", read));
    screen.SaveFile(Artifact("main_frame_designer.png"), wxBITMAP_TYPE_PNG);
    EXPECT_GT(deleteCross, 10) << "no Delete image in the main toolbar";
    EXPECT_GT(arrangementImages, 16 * 40) << "no images in the Arrangement Bar";
    EXPECT_GT(desk, 1000) << "no design view in the label tab";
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
    // The bars are shown and hidden before the command returns.
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_TOOLBAR));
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
    // The window manager answers late: the resize has been handled once the window is restored and no taller
    // than the minimum and its frame could make it (the width is kept by what the bars and the menu need; were
    // the minimum not kept, the height would be smaller still).
    EXPECT_TRUE(testing::WaitFor("the window restored and shrunk by the window manager", [&] {
      return !window.IsMaximized() && window.GetSize().y <= 380 + 48;
    })) << window.GetSize().x << "x" << window.GetSize().y;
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
    CCmdUI ui(ID_FILE_PRINTER_CONTROL);
    app.UpdateCommandUI(ui);
    ASSERT_FALSE(ui.m_bEnabled) << "Printer Control is offered without a GlyphmarkDrivers printer";
    wxMenuBar* bar = window.GetMenuBar();
    const wxPoint title = bar->GetScreenPosition() + wxPoint(16, bar->GetSize().y / 2);
    wxMenuItem* item = bar->FindItem(WxIdFromCommand(ID_FILE_PRINTER_CONTROL));
    ASSERT_NE(item, nullptr);
    GtkWidget* widget = item->GetMenuItem();
    ASSERT_TRUE(testing::ClickAt(title.x, title.y)) << "no XTest on the display";
    opened = testing::WaitFor([&] { return gtk_widget_get_mapped(widget); });
    if (opened) {
      EXPECT_FALSE(item->IsEnabled());
      // The pointer is moved onto the item, and again while the status bar does not show the prompt: a menu
      // still being placed may not have been under it.
      auto shows = [&] {
        shown = window.GetStatusBar()->GetStatusText(window.GetStatusBarPane()).utf8_string();
        return shown == expected;
      };
      wxStopWatch sinceMove;
      int moves = 0;
      EXPECT_TRUE(testing::WaitFor("the prompt of the greyed item in the status bar", [&] {
        if (shows()) return true;
        if (moves == 0 || sinceMove.Time() > 500) {
          GtkAllocation box;
          gtk_widget_get_allocation(widget, &box);
          int left = 0, top = 0;
          gdk_window_get_origin(gtk_widget_get_window(widget), &left, &top);
          const int x = left + box.x + box.width / 2, y = top + box.y + box.height / 2;
          testing::MovePointer(x + ((++moves % 2) ? -4 : 0), y);
          testing::MovePointer(x, y);
          sinceMove.Start();
        }
        return false;
      })) << "shown: \"" << shown << "\"";
    }
    testing::TapKey("Escape");
    EXPECT_TRUE(testing::WaitFor("the File menu closed", [&] { return !gtk_widget_get_mapped(widget); }));
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  ASSERT_TRUE(opened) << "the File menu did not open";
  EXPECT_NE(expected.find("Requires GlyphmarkDrivers"), std::string::npos) << expected;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(run.exitCode, 0);
}

// Waits for the tray to own the selection that icons look for.
bool WaitForTray() {
  return testing::WaitFor([] { return wxTaskBarIcon::IsAvailable(); });
}

TEST(MainFrameWindowTest, IntegrationModeSitsInTheTrayWithoutBars) {
  ProgramRun run;
  testing::SystemTray tray;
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
    // The icon's blue outline, in the tray at the top right, read again until the tray has drawn it.
    wxImage screen;
    testing::WaitFor([&] {
      screen = GrabWholeScreen();
      const wxSize size = screen.GetSize();
      iconPixels = CountColour(screen.GetSubImage(wxRect(size.x - 200, 0, 200, 48)), 30, 60, 120, 30);
      return iconPixels > 10;
    });
    screen.SaveFile(Artifact("main_frame_tray.png"), wxBITMAP_TYPE_PNG);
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
