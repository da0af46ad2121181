// Several integration servers on one watched folder, as a site runs them when one machine is not enough: each
// the built program without a display, with a home of its own. A burst of drop files is drained while one server
// is killed and started again, and a server that starts while another prints a long job leaves that job alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/watched_folder_testing.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/machine_slowness.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Enough files that a quarter of them, 150, can be printed with many still waiting when a server
// is killed.
constexpr int kFiles = 600;

// Owns the folder tree and the server processes of one test. The servers share the drop folder and
// server.lbi; home, settings, output and log are separate for each number, which is how a test can
// tell who printed what.
class SharedFolder {
 public:
  SharedFolder() {
    fs::create_directories(temp / "drop");
    const std::vector<uint8_t> label = testing::LabelFileBytes(testing::PromptItemLabel());
    testing::WriteBytes(temp / "drop/label.lbx", label);
    testing::WriteBytes(temp / "server.lbi", testing::WatchedFolderScan(temp / "drop"));
  }
  // Stops what still runs before temp is destroyed, also when an assertion ended the test early.
  // Stop only sets values of existing keys, so the loop over the map stays valid.
  ~SharedFolder() {
    for (auto& [n, pid] : servers) Stop(n);
  }

  // Server n: a home and an output folder of its own.
  void Start(int n) {
    // Also used to start a stopped server again in the same folders. Call Stop first for a running
    // one: its process id is overwritten below and could no longer be waited for.
    const std::string home = temp / ("server" + std::to_string(n));
    fs::create_directories(home + "/home/temp");
    fs::create_directories(home + "/config/KLD-Zentagra");
    fs::create_directories(home + "/out");
    std::ofstream(home + "/config/KLD-Zentagra/settings.ini") << "[Printing]\nOutputFolder=" << home << "/out\n";
    // A restart finds the copy of the first start here; without overwrite_existing the copy would
    // throw.
    fs::copy_file(temp / "drop/label.lbx", home + "/home/temp/defaultlabelprint.lbx",
                  fs::copy_options::overwrite_existing);
    std::vector<std::string> env;
    // The two variables are taken out before they are set anew, so the environment does not hold
    // either of them twice.
    for (const std::string& e : testing::HeadlessEnvironment(temp, temp / "no-cups.sock"))
      if (e.rfind("ZENTAGRA_HOME=", 0) != 0 && e.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(e);
    env.push_back("ZENTAGRA_HOME=" + home + "/home");
    env.push_back("XDG_CONFIG_HOME=" + home + "/config");
    std::vector<std::string> args{ZENTAGRA_EXECUTABLE, "-integration", "-INTEGRATION=" + (temp / "server.lbi")};
    // These arrays point into the strings of args and env, which must not change or grow until the
    // spawn. Both end in a null pointer, as posix_spawn requires.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = home + "/stderr.txt";
    // Appends, so after a restart Log returns the output of both runs.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // A failed assertion returns from Start only, not from the test, and leaves the server
    // unrecorded.
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    servers[n] = pid;
  }
  void Stop(int n, int signal = SIGTERM) {
    // The check for zero matters: kill with process id 0 would signal the test's own process
    // group.
    if (!servers.count(n) || servers[n] <= 0) return;
    kill(servers[n], signal);
    int status = 0;
    // Waits without a time limit until the process has ended, so a following Start never runs
    // beside the old one.
    waitpid(servers[n], &status, 0);
    servers[n] = 0;
  }

  // Every name the servers printed to, with how often.
  std::map<std::string, int> Printed() const {
    // An output folder adds at most one to a name, so a count of 2 means that two servers printed
    // it.
    std::map<std::string, int> names;
    for (const auto& server : fs::directory_iterator(temp.path()))
      if (fs::exists(server.path() / "out"))
        for (const auto& file : fs::directory_iterator(server.path() / "out")) ++names[file.path().filename()];
    return names;
  }
  size_t Left() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(temp / "drop")) {
      const std::string name = e.path().filename();
      // Counts waiting and claimed files alike; label.lbx and the .claim.count files do not match.
      // Zero therefore means that no job is waiting or in progress.
      n += name.ends_with(".dft") || name.ends_with(".claim");
    }
    return n;
  }
  bool WaitUntil(const std::function<bool()>& done, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(testing::Budget(seconds));
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look, for a condition met during the final sleep.
    return done();
  }
  void Drop(const std::string& name, const std::string& label, const std::string& output) const {
    const std::string path = temp / ("drop/" + name), part = temp / ("." + name + ".part");
    // Written outside the drop folder and closed at the end of this statement, then renamed into
    // it, so that no server reads half a file.
    std::ofstream(part) << "*FORMAT," << label << "\nItem," << output << "\n*PRINTTOFILE," << output
                        << ".pdf\n*PRINTLABEL\n";
    fs::rename(part, path);
  }
  std::string Log(int n) const {
    std::ifstream in(temp / ("server" + std::to_string(n) + "/stderr.txt"));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempFolder temp;
  // Process id by server number; 0 once stopped.
  std::map<int, pid_t> servers;
};

TEST(SharedFolderServers, EveryDropFilePrintsOnceThoughAServerIsKilled) {
  SharedFolder folder;
  for (int n = 1; n <= 3; ++n) folder.Start(n);
  for (int i = 0; i < kFiles; ++i) folder.Drop("v" + std::to_string(i) + ".dft", "label.lbx", "v" + std::to_string(i));
  // Makes the kill fall in the middle of the burst, when server 2 is likely to hold a claim.
  ASSERT_TRUE(folder.WaitUntil([&] { return folder.Printed().size() >= kFiles / 4; }, 60));
  // SIGKILL cannot be caught, so the server gets no chance to finish or release its job.
  folder.Stop(2, SIGKILL);
  folder.Start(2);
  // A claim left by the killed server counts as well, so it has to be dealt with before this
  // holds.
  ASSERT_TRUE(folder.WaitUntil([&] { return folder.Left() == 0; }, 120)) << folder.Left() << " left";

  const std::map<std::string, int> printed = folder.Printed();
  int twice = 0;
  for (int i = 0; i < kFiles; ++i) {
    const auto it = printed.find("v" + std::to_string(i) + ".pdf");
    ASSERT_NE(it, printed.end()) << "v" << i << " did not print";
    twice += it->second > 1;
  }
  // Only the job the killed server had in flight may print again.
  EXPECT_LE(twice, 1);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(folder.Log(n).find("cannot be opened"), std::string::npos) << folder.Log(n);
    EXPECT_EQ(folder.Log(n).find("cannot be put away"), std::string::npos) << folder.Log(n);
  }
}

TEST(SharedFolderServers, AServerThatStartsLeavesTheClaimAnotherPrints) {
  SharedFolder folder;
  folder.Start(1);
  // A long drop file: 200 prints, each counted beside its claim as it is submitted.
  constexpr int kPrints = 200;
  {
    // The block closes the stream, and so writes out its buffer, before the rename below.
    std::ofstream part(folder.temp / ".long.part");
    for (int k = 0; k < kPrints; ++k)
      part << "*FORMAT,label.lbx\nItem,L" << k << "\n*PRINTTOFILE,l" << k << ".pdf\n*PRINTLABEL\n";
  }
  fs::rename(folder.temp / ".long.part", folder.temp / "drop/long.dft");
  // Server 1 is printing it: a second server starts and finds its claim.
  ASSERT_TRUE(folder.WaitUntil([&] { return fs::exists(folder.temp / "drop/long.dft.claim.count"); }, 30));
  folder.Start(2);
  ASSERT_TRUE(folder.WaitUntil([&] { return folder.Left() == 0; }, 120)) << folder.Left() << " left";
  const std::map<std::string, int> printed = folder.Printed();
  // 200 different names show that nothing was lost; the loop below shows that no name was printed
  // by both servers.
  EXPECT_EQ(printed.size(), size_t(kPrints));
  for (const auto& [name, times] : printed) EXPECT_EQ(times, 1) << name;
  // Had server 2 taken over the claim and carried on from the count, each name would still appear
  // once. The last print missing from its folder rules that out.
  EXPECT_FALSE(fs::exists(folder.temp / "server2/out/l199.pdf"));
}

}  // namespace
}  // namespace zt
