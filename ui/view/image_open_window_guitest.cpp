// The picture chooser as the toolkit shows it: it starts in the folder the core set, with the one image file
// type; Cancel picks nothing; a picture chosen in the program folder's Images shows in the preview pane
// ("image_open_preview.png" is left in the working folder). (The native chooser takes a file only through its own
// widgets, which a test cannot drive without the user's display.)
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/framework/dialog_runner.h"
#include "platform/graphics/bitmap.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/core/text.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/image_open_window.h"
#include "view/image_open_dialog.h"

namespace zt {
namespace {

TEST(ImageOpenWindowTest, StartsInTheCoresFolderWithTheImageTypeAndCancelPicksNothing) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLogChain logToStderr(new wxLogStderr);  // a toolkit complaint must not wait in a message box
  logToStderr.PassMessages(false);
  zt::testing::TempFolder folder;
  const std::string picture = folder.path() + "/logo.png";
  std::ofstream(picture) << "not read by the chooser";

  {
    CMyOpenDlg logic(0);
    logic.m_initialFolder = folder.path();
    std::string shownFolder, shownFilter;
    bool answered = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxFileDialog* chooser = ShownImageOpenDialog();
      if (!chooser || answered) return;
      answered = true;
      shownFolder = chooser->GetDirectory().utf8_string();
      shownFilter = chooser->GetWildcard().utf8_string();
      chooser->SetPath(ToWx(picture));
      chooser->EndModal(wxID_CANCEL);
    });
    timer.Start(50);
    EXPECT_FALSE(RunDialog(logic));
    timer.Stop();
    EXPECT_TRUE(answered);
    EXPECT_EQ(shownFolder, folder.path());
    EXPECT_NE(shownFilter.find("*.wmf;*.emf"), std::string::npos) << shownFilter;
    EXPECT_EQ(logic.GetPathName(), "");
  }
}

TEST(ImageOpenPreviewTest, StartsInImagesAndShowsTheChosenPictureInItsPreview) {
  zt::testing::TempFolder temp;
  zt::testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  zt::testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLogChain logToStderr(new wxLogStderr);  // a toolkit complaint must not wait in a message box
  logToStderr.PassMessages(false);

  CMyOpenDlg logic(1);
  std::filesystem::create_directories(logic.m_initialFolder);
  // An upper-case extension, as cameras write them.
  const std::string picture = logic.m_initialFolder + "/LOGO.PNG";
  Bitmap bitmap(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) bitmap.SetPixel(x, y, x < 32 ? Color(200, 0, 0) : Color(0, 0, 200));
  ASSERT_TRUE(bitmap.Save(picture, "image/png"));

  std::string shownFolder;
  wxImage shot;
  bool previewShown = false, answered = false;
  wxStopWatch watch;
  int stage = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxFileDialog* chooser = ShownImageOpenDialog();
    if (!chooser || answered) return;
    if (stage == 0) {
      shownFolder = chooser->GetDirectory().utf8_string();
      chooser->SetPath(ToWx(picture));
      stage = 1;
      watch.Start();
      return;
    }
    if (stage == 1) {
      previewShown = ImageOpenPreviewShowing();
      if (!previewShown && watch.Time() < 5000) return;
      stage = 2;  // give the chooser time to lay the pane out and paint it
      watch.Start();
      return;
    }
    if (watch.Time() < 1500) return;
    shot = zt::testing::ScreenImage("image_open_preview.png");
    answered = true;
    chooser->EndModal(wxID_CANCEL);
  });
  timer.Start(100);
  EXPECT_FALSE(RunDialog(logic));
  timer.Stop();
  EXPECT_TRUE(answered);
  EXPECT_EQ(shownFolder, logic.m_initialFolder);
  EXPECT_TRUE(previewShown) << "the preview pane shows the picture";
  ASSERT_TRUE(shot.IsOk());
  int red = 0, blue = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x) {
      red += shot.GetRed(x, y) > 180 && shot.GetGreen(x, y) < 30 && shot.GetBlue(x, y) < 30;
      blue += shot.GetBlue(x, y) > 180 && shot.GetRed(x, y) < 30 && shot.GetGreen(x, y) < 30;
    }
  EXPECT_GT(red, 500) << "the picture's red half is on the screen";
  EXPECT_GT(blue, 500) << "and its blue half";
}

}  // namespace
}  // namespace zt
