// Two integration servers on one shared folder whose small file system fills to the last byte while one of them
// prints a drop file of ten prints and is killed (-9): no print comes twice from the queue, the request ends with
// one line, and nothing of it is left in the folder. Run as a site runs it: the built program with
// "-integration", a private CUPS, and a tmpfs of its own in a mount namespace of the test's own (root only).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/watched_folder_testing.h"
#include "automation/drop_file_claim.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pdf_info.h"
#include "app/printed_items_testing.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/small_file_system.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::PrivateCups;
using testing::TempFolder;
using testing::WaitFor;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(FullDiskServersTest, AKilledServersPrintsComeOnceWhenTheSharedFolderIsFull) {
  if (!PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  TempFolder shared, first, second;
  const std::string disk = fs::canonical(shared.path()).string() + "/disk";
  fs::create_directories(disk);
  if (!testing::MountSmallFileSystem(disk)) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
  const testing::SmallFileSystemMount unmount{disk};
  PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  const std::string drop = disk + "/drop";
  fs::create_directories(drop);
  const std::vector<uint8_t> label = testing::LabelFileBytes(testing::PromptItemLabel());
  testing::WriteBytes(drop + "/label.lbx", label);
  const std::string lbi = shared / "server.lbi";
  testing::WriteBytes(lbi, testing::WatchedFolderScan(drop));
  for (TempFolder* server : {&first, &second}) {
    fs::create_directories(*server / "home/temp");
    testing::WriteBytes(*server / "home/temp/defaultlabelprint.lbx", label);
  }
  const auto run = [&](TempFolder& home) {
    return testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + lbi}, home,
                                         cups.Server(), home / "stderr.txt");
  };
  std::vector<pid_t> servers;
  const auto stop = [&](pid_t pid, int signal) {
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
    std::erase(servers, pid);
  };
  struct Stopper {
    std::vector<pid_t>& pids;
    ~Stopper() {
      for (pid_t pid : pids) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } stopper{servers};

  const pid_t printing = run(first);
  ASSERT_GT(printing, 0);
  servers.push_back(printing);
  std::string order;
  for (int i = 1; i <= 10; ++i)
    order += "*FORMAT,label.lbx\nItem,P" + std::to_string(i) + "\n*PRINTERNAME,raw9100\n*PRINTLABEL\n";
  std::ofstream(shared / "order.part") << order;
  fs::copy_file(shared / "order.part", disk + "/order.part");
  fs::rename(disk + "/order.part", drop + "/order.dft");
  const std::string claim = drop + "/order.dft.claim";

  // The disk fills while the first server is half-way through: it sends no print it cannot count, and waits.
  ASSERT_TRUE(WaitFor([&] { return ReadClaimProgress(claim).count >= 3; }, 60)) << testing::FileBytes(first / "stderr.txt");
  const std::string filler = testing::FillFileSystem(disk);
  ASSERT_TRUE(WaitFor([&] { return testing::FileBytes(first / "stderr.txt").find("is not sent") != std::string::npos; }, 60))
      << testing::FileBytes(first / "stderr.txt");
  stop(printing, SIGKILL);
  ASSERT_TRUE(cups.WaitForIdle());
  const size_t sent = cups.SinkJobs().size();

  // The other server takes the claim over while the disk is still full: it finds what the first sent, and
  // sends nothing more until the disk takes its count.
  const pid_t taking = run(second);
  ASSERT_GT(taking, 0);
  servers.push_back(taking);
  ASSERT_TRUE(WaitFor([&] { return testing::FileBytes(second / "stderr.txt").find("is not sent") != std::string::npos; }, 60))
      << testing::FileBytes(second / "stderr.txt");
  ASSERT_TRUE(cups.WaitForIdle());
  EXPECT_EQ(cups.SinkJobs().size(), sent) << "a print went while the disk took no count";
  fs::remove(filler);

  const bool drained = WaitFor([&] { return !fs::exists(claim) && fs::exists(drop + "/order.dft.old"); }, 150);
  const bool idle = cups.WaitForIdle();
  stop(taking, SIGTERM);
  const std::string log = testing::FileBytes(second / "stderr.txt");
  ASSERT_TRUE(drained) << log;
  ASSERT_TRUE(idle) << "CUPS kept printing";
  std::map<std::string, int> expected;
  for (int i = 1; i <= 10; ++i) expected["P" + std::to_string(i)] = 1;
  EXPECT_EQ(testing::PrintedItems(cups), expected) << testing::FileBytes(first / "stderr.txt") << log;
  // One line ends the request, and it is the last said of it; the waiting is named once a server.
  const std::string all = testing::FileBytes(first / "stderr.txt") + log;
  EXPECT_EQ(Count(all, " is done"), 1u) << all;
  // It names what it waited for.
  EXPECT_EQ(Count(all, "that waited for the disk is done"), 1u) << all;
  EXPECT_EQ(Count(log, "is not sent:"), 1u) << log;
  EXPECT_NE(log.rfind("order.dft"), std::string::npos);
  EXPECT_NE(log.substr(log.rfind("Zentagra:")).find(" is done"), std::string::npos) << log;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(drop)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"label.lbx", "order.dft.old"}));
}

}  // namespace
}  // namespace zt
