// A server killed (-9) after CUPS took the job of a drop file's print and before it counted that print: the
// server that takes its claim over finds the job at the queue by its name and does not send it again, and one
// that cannot ask the print server waits for it. Run as a site runs it: the built program with "-integration",
// a private CUPS, and the kill landing where it must because the first server runs under strace, which kills it
// as it opens the file its count is written through the second time: once its first print has gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/mail_print_testing.h"
#include "app/watched_folder_testing.h"
#include "automation/drop_file_claim.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pdf_info.h"
#include "app/printed_items_testing.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::PrivateCups;
using testing::TempFolder;
using testing::WaitFor;

TEST(PrintInFlightTest, AKilledServersPrintThatCupsTookPrintsOnceAfterAnotherServerTakesItOver) {
  if (!PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed (tools/install-deps)";
  PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  TempFolder shared, first, second, third;
  const std::string drop = fs::canonical(shared.path()).string() + "/drop";
  fs::create_directories(drop);
  const std::vector<uint8_t> label = testing::LabelFileBytes(testing::PromptItemLabel());
  testing::WriteBytes(drop + "/label.lbx", label);
  const std::string lbi = shared / "server.lbi";
  testing::WriteBytes(lbi, testing::WatchedFolderScan(drop));
  for (TempFolder* server : {&first, &second, &third}) {
    fs::create_directories(*server / "home/temp");
    testing::WriteBytes(*server / "home/temp/defaultlabelprint.lbx", label);
  }
  // Two prints: the first is in flight at the kill, the second not yet begun.
  std::ofstream(shared / "order.part") << "*FORMAT,label.lbx\nItem,Alpha\n*PRINTERNAME,raw9100\n*PRINTLABEL\n"
                                          "*FORMAT,label.lbx\nItem,Beta\n*PRINTERNAME,raw9100\n*PRINTLABEL\n";
  fs::rename(shared / "order.part", drop + "/order.dft");
  const std::string claim = drop + "/order.dft.claim";

  const pid_t killed = testing::StartProgramHeadless(
      "/usr/bin/strace",
      {"-f", "-qq", "-o", "/dev/null", "-P", claim + ".count.tmp", "-e", "trace=openat", "-e",
       "inject=openat:signal=SIGKILL:when=2", ZENTAGRA_EXECUTABLE, "-integration", "/INTEGRATION=" + lbi},
      first, cups.Server(), first / "stderr.txt");
  ASSERT_GT(killed, 0);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(fs::exists(claim)) << testing::FileBytes(first / "stderr.txt");
  ASSERT_EQ(ReadClaimProgress(claim).count, 0u) << "the server was killed after it counted its print";
  ASSERT_TRUE(cups.WaitForSinkJobs(1)) << "CUPS did not take the print in flight";

  const auto run = [&](TempFolder& home) {
    return testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + lbi}, home,
                                         cups.Server(), home / "stderr.txt");
  };
  const auto stop = [](pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  };

  // A server that cannot ask the print server leaves the claim waiting, and sends nothing.
  ASSERT_TRUE(cups.WaitForIdle()) << "CUPS kept printing";
  cups.Stop();
  const pid_t waiting = run(second);
  ASSERT_GT(waiting, 0);
  const bool waited =
      WaitFor([&] { return testing::FileBytes(second / "stderr.txt").find("stays claimed as") != std::string::npos; }, 60);
  stop(waiting);
  ASSERT_TRUE(waited) << testing::FileBytes(second / "stderr.txt");
  ASSERT_TRUE(fs::exists(claim));
  ASSERT_TRUE(cups.Restart()) << cups.Error();

  // The server that takes the claim over once the print server answers finds the first print there.
  const pid_t taking = run(third);
  ASSERT_GT(taking, 0);
  const bool drained = WaitFor([&] { return !fs::exists(claim) && !fs::exists(drop + "/order.dft"); }, 60);
  const bool idle = cups.WaitForIdle();
  stop(taking);
  const std::string log = testing::FileBytes(third / "stderr.txt");
  ASSERT_TRUE(drained) << log;
  ASSERT_TRUE(idle) << "CUPS kept printing";
  EXPECT_EQ(testing::PrintedItems(cups), (std::map<std::string, int>{{"Alpha", 1}, {"Beta", 1}})) << log;
  EXPECT_NE(log.find("reached the print service already"), std::string::npos) << log;
  EXPECT_NE(log.find("left claimed by a server that stopped, is done"), std::string::npos) << log;
}

}  // namespace
}  // namespace zt
