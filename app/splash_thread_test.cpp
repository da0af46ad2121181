/*
 * Records start-up as a list of short strings and compares the whole list, so order counts as well
 * as presence. SplashRuntime hands out FakeSplash windows that write to its own log, which puts
 * the splash's creation, hiding and destruction in one sequence with the main frame and the loop.
 * The first tests drive CSplashThread and HideSplashScreen directly; the parameterised one runs a
 * whole CLabelApp for each command line.
 */
#include "app/splash_thread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/label_app.h"
#include "platform/core/program_folder.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::ScriptedRuntime;
using testing::TempFolder;

class FakeSplash : public ISplashWindow {
 public:
  explicit FakeSplash(std::vector<std::string>& log) : m_log(log) {}
  // Logged apart from hiding, so a window that is hidden but still held shows up as a missing
  // entry.
  ~FakeSplash() override { m_log.push_back("splash gone"); }
  void Hide() override {
    m_shown = false;
    m_log.push_back("splash hidden");
  }
  bool IsShown() const override { return m_shown; }

 private:
  // Belongs to the runtime, which must be declared before the CSplashThread: a window still held
  // is destroyed with that object and writes here.
  std::vector<std::string>& m_log;
  bool m_shown = true;
};

// Logs the splash's life among the steps of start-up that the runtime sees.
class SplashRuntime : public ScriptedRuntime {
 public:
  std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string& bitmapFile) override {
    log.push_back("splash shown");
    files.push_back(bitmapFile);
    return std::make_unique<FakeSplash>(log);
  }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t id) override {
    log.push_back("main frame");
    if (failMainFrame) return nullptr;
    return ScriptedRuntime::CreateMainFrameWindow(frame, id);
  }
  bool failMainFrame = false;
  std::vector<std::string> log;
  std::vector<std::string> files;
};

TEST(SplashThread, ShowsThroughTheRuntimeAndHidesAtOnce) {
  SplashRuntime runtime;
  CSplashThread splash;
  splash.SetBitmapFile("/somewhere/Splash.Bmp");
  EXPECT_FALSE(splash.IsShown());
  splash.ResumeThread(runtime);
  EXPECT_TRUE(splash.IsShown());
  EXPECT_EQ(runtime.files, (std::vector<std::string>{"/somewhere/Splash.Bmp"}));
  splash.HideSplash();
  EXPECT_FALSE(splash.IsShown());
  EXPECT_EQ(splash.GetWindow(), nullptr);
  EXPECT_EQ(runtime.log, (std::vector<std::string>{"splash shown", "splash hidden", "splash gone"}));
  // Hiding again, or hiding one that never showed, does nothing and does not wait.
  splash.HideSplash();
  CSplashThread never;
  never.HideSplash();
  EXPECT_EQ(runtime.log.size(), 3u);
}

TEST(SplashThread, NoWindowWithoutADisplay) {
  CHeadlessRuntime headless;
  CSplashThread splash;
  splash.SetBitmapFile("/somewhere/Splash.Bmp");
  splash.ResumeThread(headless);
  EXPECT_FALSE(splash.IsShown());
  EXPECT_EQ(splash.GetWindow(), nullptr);
}

TEST(SplashThread, HideSplashScreenHidesTheSingletonsSplashAndForgetsIt) {
  SplashRuntime runtime;
  CSplashThread splash;
  splash.ResumeThread(runtime);
  CAppGlobals::GetInstance()->SetSplashThread(&splash);
  HideSplashScreen();
  EXPECT_FALSE(splash.IsShown());
  EXPECT_EQ(CAppGlobals::GetInstance()->GetSplashThread(), nullptr);
  // The entry is already null here, and after DestroyInstance there is no singleton at all; hiding
  // must cope with both and not create a new one.
  HideSplashScreen();
  CAppGlobals::DestroyInstance();
  HideSplashScreen();
  EXPECT_EQ(CAppGlobals::PeekInstance(), nullptr);
}

struct StartCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> log;
  bool failMainFrame = false;
  bool windows = true;
};

// Members are built in order: temp comes first because both environment values are paths inside
// it, and messages comes before scoped, which takes it.
class SplashAtStartTest : public ::testing::TestWithParam<StartCase> {
 protected:
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
};

TEST_P(SplashAtStartTest, ShownBeforeTheMainFrameAndGoneBeforeTheLoop) {
  const StartCase& c = GetParam();
  const auto label = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "label_file" / "empty_5_5.lbx";
  std::filesystem::copy_file(label, temp / "label.lbx");
  std::vector<std::string> args{"zentagra"};
  for (const std::string& a : c.args) args.push_back(a == "$LABEL" ? temp / "label.lbx" : a);
  // The pointers are taken only once args is complete, since a push_back could move the strings
  // and leave them dangling.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  CLabelApp app;
  SplashRuntime runtime;
  runtime.failMainFrame = c.failMainFrame;
  runtime.windows = c.windows;
  bool splashEntryAtLoop = false;
  runtime.script = [&] {
    runtime.log.push_back("loop");
    splashEntryAtLoop = CAppGlobals::GetInstance()->GetSplashThread() != nullptr;
    app.RouteCommand(ID_APP_EXIT);
  };
  app.Run(runtime, static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(runtime.log, c.log);
  // The flag is set only inside the script, so for a start that never reaches the loop the log
  // comparison alone does the work.
  EXPECT_FALSE(splashEntryAtLoop);
  EXPECT_EQ(CAppGlobals::PeekInstance() ? CAppGlobals::PeekInstance()->GetSplashThread() : nullptr, nullptr);
  if (!runtime.files.empty()) {
    EXPECT_EQ(runtime.files[0], ProgramFolderPath("\\Splash.Bmp"));
    // The program folder got the bitmap the program comes with.
    EXPECT_TRUE(std::filesystem::exists(runtime.files[0]));
  }
}

// Each list is the full expected log. A silent start, an opened label and a runtime without
// windows go straight to the main frame, and help reaches neither window. When the main frame
// cannot be made, "loop" is missing but the splash must still be hidden and destroyed.
INSTANTIATE_TEST_SUITE_P(
    Starts, SplashAtStartTest,
    ::testing::Values(
        StartCase{"designer", {}, {"splash shown", "main frame", "splash hidden", "splash gone", "loop"}},
        StartCase{
            "integration", {"-integration"}, {"splash shown", "main frame", "splash hidden", "splash gone", "loop"}},
        StartCase{"silent", {"-silentmode"}, {"main frame", "loop"}},
        StartCase{"opened file", {"$LABEL"}, {"main frame", "loop"}},
        StartCase{"no main frame", {}, {"splash shown", "main frame", "splash hidden", "splash gone"}, true},
        StartCase{"help", {"-?"}, {}},
        StartCase{"integration without a display", {"-integration"}, {"main frame", "loop"}, false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
      // googletest takes no spaces in these names, so "opened file" becomes "opened_file".
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace zt
