// The picture chooser as the toolkit shows it: it starts in the folder the core set, with the one image file
// type; Cancel picks nothing. (The native chooser takes a file only through its own widgets, which a test
// cannot drive without the user's display.)
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/wx.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/framework/dialog_runner.h"
#include "testsupport/temp_folder.h"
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
      chooser->SetPath(PathToWx(picture));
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

}  // namespace
}  // namespace zt
