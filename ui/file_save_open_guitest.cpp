// File Save As writes the label and File Open reads (a copy of) it back into a new child window, under a display;
// the file-name prompt answers from the test.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>

#include "app/label_app.h"
#include "app/label_view.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "testsupport/temp_folder.h"
#include "ui/scripted_file_runtime_testing.h"
#include "ui/wx_runtime.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::ScriptedFileRuntime;
using testing::TempFolder;

TEST(FileSaveOpenTest, SaveAsWritesTheLabelAndOpenReadsItIntoANewChildWindow) {
  TempFolder temp;
  // Both variables are set before the runtime and the application start, so that settings are
  // looked up in the temporary folder and not in the user's own.
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> wx = CWxRuntime::Open(1, argv);
  ASSERT_NE(wx, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  ScriptedFileRuntime runtime(*wx);
  std::string path = temp / "saved.lbx";
  std::string copy = temp / "copy.lbx";

  CLabelApp app;
  size_t childrenBefore = 0, childrenAfter = 0;
  double savedNudge = 0, openedNudge = 0;
  std::string openedPath;
  unsigned step = 0, watchdog = 0;
  // app.Run blocks until the program exits, so the steps run from a timer inside its loop. A
  // failed ASSERT leaves only this lambda; the watchdog then ends the loop.
  step = app.MainLoop().SetTimer(500, [&] {
    // Stopped first, so the steps run once even if a command below keeps the loop turning for
    // longer than 500 ms.
    app.MainLoop().KillTimer(step);
    CMDIFrameWnd* main = app.GetMainFrame();
    ASSERT_NE(main, nullptr);
    auto* view = dynamic_cast<CLabelView*>(main->GetActiveView());
    ASSERT_NE(view, nullptr);
    // 0.375 is 3/8, exact in binary, which lets the values be compared for equality at the end.
    view->m_state.nudgeStep = savedNudge = 0.375;
    runtime.answer = path;
    EXPECT_TRUE(app.RouteCommand(ID_FILE_SAVE_AS));
    // The saved label itself is open already, and Open would only activate it: open a copy.
    std::filesystem::copy_file(path, copy);
    runtime.answer = copy;
    childrenBefore = main->GetChildren().size();
    EXPECT_TRUE(app.RouteCommand(ID_FILE_OPEN));
    childrenAfter = main->GetChildren().size();
    auto* opened = dynamic_cast<CLabelView*>(main->GetActiveView());
    // If Open brought up no other label view, this stays 0 and the comparison with 0.375 fails.
    if (opened && opened != view) openedNudge = opened->m_state.nudgeStep;
    if (CDocument* doc = main->GetActiveDocument()) openedPath = doc->GetPathName();
    EXPECT_TRUE(app.RouteCommand(ID_APP_EXIT));
  });
  watchdog = app.MainLoop().SetTimer(30000, [&] {
    app.MainLoop().KillTimer(watchdog);
    ADD_FAILURE() << "the designer did not end";
    wxTheApp->ExitMainLoop();
  });
  app.Run(runtime, 1, argv);
  app.MainLoop().KillTimer(watchdog);

  EXPECT_TRUE(std::filesystem::exists(path));
  // One prompt for each command, in order: false for Save As, then true for Open.
  EXPECT_EQ(runtime.prompts, (std::vector<bool>{false, true}));
  EXPECT_EQ(childrenAfter, childrenBefore + 1);
  EXPECT_EQ(openedNudge, savedNudge);
  EXPECT_EQ(openedPath, copy);
}

}  // namespace
}  // namespace zt
