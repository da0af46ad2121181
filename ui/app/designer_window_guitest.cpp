// The designer under a display: a new label in a child window, File New adds another, Exit ends the
// program through ExitInstance. Leaves a screenshot "designer_window.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/wx.h>

#include <filesystem>
#include <set>

#include "app/label_app.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Distinct colours in a grid of samples: a blank or black screen has one.
size_t SampledColours(const wxImage& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.GetHeight(); y += 7)
    for (int x = 0; x < image.GetWidth(); x += 7)
      colours.insert((uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y));
  return colours.size();
}

TEST(DesignerWindowTest, NewLabelInAChildWindowFileNewAddsOneExitRunsExitInstance) {
  TempFolder temp;
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  WriteProfileInt("Reg", "UNITS", 3);  // out of range: the run starts in inches and writes 0

  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);

  CLabelApp app;
  std::string screenshot = (std::filesystem::current_path() / "designer_window.png").string();
  size_t childrenAtStart = 0, childrenAfterNew = 0;
  bool shown = false;
  size_t colours = 0;

  unsigned first = 0, second = 0, watchdog = 0;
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
    wxSize size = wxGetDisplaySize();
    wxBitmap bitmap(size);
    {
      wxScreenDC screen;
      wxMemoryDC memory(bitmap);
      memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    wxImage image = bitmap.ConvertToImage();
    colours = SampledColours(image);
    image.SaveFile(screenshot, wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(app.RouteCommand(ID_APP_EXIT));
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
  EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
}

}  // namespace
}  // namespace zt
