// A release build logs the toolkit's assertions on standard error instead of asking the user in a dialog of the
// toolkit's, whose buttons could end the program. Checked in a process of its own: a dialog would hold it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <wx/debug.h>

#include "testsupport/machine_slowness.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/window_runtime.h"

extern char** environ;

namespace zt {
namespace {

constexpr const char* kProbe = "ZENTAGRA_ASSERTION_PROBE";

TEST(ToolkitAssertions, AreLoggedNotAsked) {
#ifndef NDEBUG
  GTEST_SKIP() << "a debug build asks";
#endif
  if (std::getenv(kProbe)) {
    // The probe's own run: the toolkit up as the program starts it, then an assertion that fails.
    const char* argv[] = {"zentagra"};
    auto runtime = CWxRuntime::Open(1, argv);
    ASSERT_TRUE(runtime);
    wxFAIL_MSG("the probe's assertion");
    std::fflush(stderr);
    return;
  }
  testing::TempFolder temp;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(std::string(kProbe) + "=1");
  env.push_back("XDG_CONFIG_HOME=" + (temp / "config"));
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe", filter = "--gtest_filter=ToolkitAssertions.AreLoggedNotAsked";
  argv = {self.data(), filter.data(), nullptr};
  const std::string errors = temp / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Generous: a loaded machine starts the toolkit slowly; a dialog never ends.
  int status = 0;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(60));
  while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::ifstream in(errors);
  const std::string said(std::istreambuf_iterator<char>(in), {});
  ASSERT_TRUE(ended) << "the assertion waited for an answer";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_NE(said.find("Zentagra: toolkit assertion"), std::string::npos) << said;
  EXPECT_NE(said.find("the probe's assertion"), std::string::npos) << said;
}

}  // namespace
}  // namespace zt
