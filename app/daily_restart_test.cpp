// The daily restart in the real program without a display: in the scheduled minute it starts itself again
// (the same process, a new program image) with the state in a private file that the new program removes, and
// comes back watching its folder with the same configuration and checking its mailbox. The first image is the
// program as it runs without a display, in a child of the test, with a quick tick and the test's clock; the new
// one is the program's executable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "app/mail_and_print_servers_testing.h"
#include "automation/restart_state.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/core/reexecute.h"
#include "platform/core/settings.h"
#include "platform/framework/window_runtime.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/private_dovecot.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

extern char** environ;

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::WaitFor;
using testing::PrivateCups;
using testing::TempFolder;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The program as a service manager would start it, with its standard error kept; killed if the test stops early.
// Its first image ticks every 50 ms and reads the time from clock; its restart starts the program's executable.
struct Server {
  pid_t pid = 0;
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  bool Start(const std::vector<std::pair<std::string, std::string>>& extraEnv, const std::string& errors,
             std::function<std::chrono::local_seconds()> clock) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child > 0) {
      pid = child;
      return true;
    }
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (err < 0 || in < 0) _exit(127);
    dup2(err, 2);
    dup2(in, 0);
    std::vector<std::string> dropped;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      for (const char* drop :
           {"DISPLAY=", "WAYLAND_DISPLAY=", "ZENTAGRA_", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "CUPS_SERVER=", "TZ="})
        if (entry.rfind(drop, 0) == 0) dropped.push_back(entry.substr(0, entry.find('=')));
    }
    for (const std::string& name : dropped) unsetenv(name.c_str());
    for (const auto& [name, value] : extraEnv) setenv(name.c_str(), value.c_str(), 1);
    tzset();
    // What this process's libcups took from the environment is read again.
    if (const char* server = std::getenv("CUPS_SERVER")) PrivateCups::PointProcessAt(server);
    std::vector<const char*> argv{"zentagra", "-integration"};
    CLabelApp app;
    app.SetRestartTick(50, std::move(clock));
    app.m_reexecute = [](const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
      return Reexecute(ZENTAGRA_EXECUTABLE, arguments, environment);
    };
    CHeadlessRuntime runtime;
    _exit(app.Run(runtime, static_cast<int>(argv.size()), argv.data()));
  }
  bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
};

std::string Job(const std::string& value) {
  return "*FORMAT,label.lbx\r\nItem," + value + "\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n";
}

using DailyRestartTest = testing::MailAndPrintServers;

TEST_F(DailyRestartTest, TheProgramStartsItselfAgainAndComesBackWatchingWithTheSameState) {
  TempFolder temp;
  const std::string drop = temp / "drop", run = temp / "run", handoff = temp / "handoff";
  for (const std::string& folder : {drop, run, handoff}) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
  }
  fs::create_directories(temp / "home/temp");
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  const std::string server = MailServer();
  ASSERT_TRUE(testing::StoreMailPassword(temp / "config", server));

  // The scheduled minute is half a day away from the wall clock's: the new image, on the wall clock, does not
  // restart again. The first image's clock stands before that minute until the test moves it inside.
  const std::time_t due = std::time(nullptr) + 12 * 60 * 60;
  std::tm utc{};
  gmtime_r(&due, &utc);
  using namespace std::chrono;
  const local_seconds inside =
      local_days{year{2026} / 12 / 17} + hours{utc.tm_hour} + minutes{utc.tm_min} + seconds{30};
  const std::string restartNow = temp / "restart-now";
  auto clock = [inside, restartNow] { return fs::exists(restartNow) ? inside : inside - minutes{2}; };

  RestartState state;
  state.autoRestart = 1;
  state.emailScanning = 1;
  ScanConfiguration& c = state.configuration;
  c.newExtension = ".done";
  c.emailCheckSeconds = 1;
  c.restartHour = utc.tm_hour;
  c.restartMinute = utc.tm_min;
  for (int32_t kind : {ScanWatchedFolder, ScanMailbox}) {
    auto entry = std::make_unique<CScanEntry>();
    entry->m_nKind = kind;
    entry->m_strFolder = drop;
    entry->m_strFileMask = "*.dft";
    entry->m_strMailServer = server;
    entry->m_strUser = "alice";
    entry->m_strSubjectFilter = "PrintLabel*";
    entry->m_strSaveFolder = drop;
    entry->m_strSaveExtension = ".dft";
    c.entries.push_back(std::move(entry));
  }
  std::string why;
  const std::string first = SaveRestartStateFile(state, handoff, &why);
  ASSERT_FALSE(first.empty()) << why;
  dovecot.Deliver("1.M1P1.test", "PrintLabel 1", Job("Before"));

  const std::string errors = temp / "stderr.txt";
  Server program;
  ASSERT_TRUE(program.Start({{"ZENTAGRA_HOME", temp / "home"},
                             {"XDG_CONFIG_HOME", temp / "config"},
                             {"XDG_RUNTIME_DIR", run},
                             {"CUPS_SERVER", cups.Server()},
                             {"TZ", "UTC"},
                             {kRestartStateVariable, first}},
                            errors, clock));
  ASSERT_TRUE(WaitFor([&] { return !fs::exists(first); }, 20)) << ReadAll(errors);
  ASSERT_TRUE(cups.WaitForSinkJobs(1, 30)) << ReadAll(errors);

  // The restart: the scheduled minute comes, scanning stops, two seconds, the program image again with its state.
  EXPECT_EQ(Count(ReadAll(errors), "the daily restart starts the program again"), 0u) << ReadAll(errors);
  std::ofstream(restartNow).close();
  ASSERT_TRUE(WaitFor([&] { return Count(ReadAll(errors), "started again by the daily restart") >= 2; }, 60))
      << ReadAll(errors);
  const std::string said = ReadAll(errors);
  EXPECT_EQ(Count(said, "the daily restart starts the program again"), 1u) << said;
  EXPECT_EQ(said.find("could not start the program again"), std::string::npos) << said;
  EXPECT_TRUE(program.Running()) << "the process ended instead of starting again";
  // The new image was handed a state file in the private runtime folder, and removed it.
  const std::string environment = ReadAll("/proc/" + std::to_string(program.pid) + "/environ");
  EXPECT_NE(environment.find(std::string(kRestartStateVariable) + "=" + run + "/zentagra-restart-"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(run));

  // Watching again, with the configuration's extension, and checking the mailbox again.
  std::ofstream(drop + "/direct.tmp") << Job("Direct");
  fs::rename(drop + "/direct.tmp", drop + "/direct.dft");
  dovecot.Deliver("2.M2P1.test", "PrintLabel 2", Job("After"));
  ASSERT_TRUE(cups.WaitForSinkJobs(3, 40)) << ReadAll(errors);
  std::multiset<std::string> printed;
  for (const std::string& job : cups.SinkJobs()) printed.insert(testing::PdfText(job));
  EXPECT_EQ(printed, (std::multiset<std::string>{"ItemBefore", "ItemDirect", "ItemAfter"}));
  EXPECT_TRUE(fs::exists(drop + "/direct.dft.done"));
  EXPECT_EQ(dovecot.Messages(), 0u);

  kill(program.pid, SIGTERM);
  int status = 0;
  waitpid(program.pid, &status, 0);
  program.pid = 0;
  EXPECT_TRUE(WIFEXITED(status)) << ReadAll(errors);
}

}  // namespace
}  // namespace zt
