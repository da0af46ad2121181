// The designer under a display: a new label in a child window, drawn on its desk, File New adds another, Exit
// ends the program through ExitInstance. Leaves a screenshot "designer_window.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/label_app.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "stock/template_dlg.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/screenshot_testing.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Distinct colours in a grid of samples: a blank or black screen has one.
size_t SampledColours(const wxImage& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.GetHeight(); y += 7)
    for (int x = 0; x < image.GetWidth(); x += 7)
      colours.insert((uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) |
                     image.GetBlue(x, y));
  return colours.size();
}

// Down the middle column of the screen: the first row of the design view's desk colour, the white rows just
// above it (a view drawn where its window is has none: its desk starts at the top of the window), and whether
// the white of the label follows below.
struct DeskColumn {
  int firstDeskRow = -1;
  int whiteRowsAbove = 0;
  bool labelBelow = false;
};

DeskColumn ScanDesk(const wxImage& image) {
  auto is = [&image](int x, int y, int r, int g, int b) {
    return std::abs(image.GetRed(x, y) - r) < 6 && std::abs(image.GetGreen(x, y) - g) < 6 &&
           std::abs(image.GetBlue(x, y) - b) < 6;
  };
  DeskColumn column;
  const int x = image.GetWidth() / 2;
  for (int y = 0; y < image.GetHeight() && column.firstDeskRow < 0; ++y)
    if (is(x, y, 144, 153, 174)) column.firstDeskRow = y;
  if (column.firstDeskRow < 0) return column;
  for (int y = column.firstDeskRow - 1; y >= 0 && is(x, y, 255, 255, 255); --y) ++column.whiteRowsAbove;
  for (int y = column.firstDeskRow; y < image.GetHeight() && !column.labelBelow; ++y)
    column.labelBelow = is(x, y, 255, 255, 255);
  return column;
}

TEST(DesignerWindowTest, NewLabelInAChildWindowFileNewAddsOneExitRunsExitInstance) {
  TempFolder temp;
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  WriteProfileInt("Reg", "UNITS", 3);            // out of range: the run starts in inches and writes 0
  WriteProfileInt("TipOfTheDay", "StartUp", 0);  // the steps run without the tip of the day over them

  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  // Without the stock picker the new label keeps the default sheet, as these steps expect.
  DialogRegistry().Register<CTemplateDlg>(nullptr);
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);

  CLabelApp app;
  std::string screenshot = (std::filesystem::current_path() / "designer_window.png").string();
  size_t childrenAtStart = 0, childrenAfterNew = 0;
  bool shown = false;
  size_t colours = 0;
  DeskColumn desk;

  unsigned started = 0, first = 0, second = 0, watchdog = 0;
  // The steps start once the main loop runs: under a window manager start-up takes longer, and a timer may tick
  // in a loop of start-up's own.
  started = app.MainLoop().SetTimer(100, [&] {
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (!active || active != wxTheApp->GetMainLoop() || !app.GetMainFrame()) return;
    app.MainLoop().KillTimer(started);
    first = app.MainLoop().SetTimer(500, [&] {
      app.MainLoop().KillTimer(first);
      CMDIFrameWnd* main = app.GetMainFrame();
      ASSERT_NE(main, nullptr);
      shown = main->IsWindowVisible();
      childrenAtStart = main->GetChildren().size();
      EXPECT_TRUE(app.RouteCommand(ID_FILE_NEW));
      childrenAfterNew = main->GetChildren().size();
      EXPECT_EQ(main->GetActiveDocument()->GetTitle(), "Zentagra2");
    });
    second = app.MainLoop().SetTimer(1500, [&] {
      app.MainLoop().KillTimer(second);
      wxImage image = testing::ScreenImage();
      colours = SampledColours(image);
      desk = ScanDesk(image);
      image.SaveFile(screenshot, wxBITMAP_TYPE_PNG);
      EXPECT_TRUE(app.RouteCommand(ID_APP_EXIT));
    });
  });
  watchdog = app.MainLoop().SetTimer(30000, [&] {
    app.MainLoop().KillTimer(watchdog);
    ADD_FAILURE() << "the designer did not end";
    wxTheApp->ExitMainLoop();
  });

  wxInitAllImageHandlers();
  int code = app.Run(*runtime, 1, argv);
  app.MainLoop().KillTimer(watchdog);

  EXPECT_EQ(code, 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(childrenAtStart, 1u);
  EXPECT_EQ(childrenAfterNew, 2u);
  EXPECT_EQ(app.GetMainFrame(), nullptr);
  // ExitInstance ran: the unit was written.
  EXPECT_EQ(app.GetWrittenUnits(), 0);
  EXPECT_EQ(GetProfileInt("Reg", "UNITS", -1), 0);
  EXPECT_TRUE(std::filesystem::exists(screenshot));
  EXPECT_GT(colours, 3u) << "the screenshot shows no window";
  EXPECT_GE(desk.firstDeskRow, 0) << "no design view desk on the screen";
  EXPECT_LT(desk.whiteRowsAbove, 3) << "the view is drawn below its window's top";
  EXPECT_TRUE(desk.labelBelow) << "no label on the desk";
  EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
}

}  // namespace
}  // namespace zt
