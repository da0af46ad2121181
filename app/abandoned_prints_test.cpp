// The program's prints into files: one killed while it wrote leaves its hidden file, and the program's next start
// removes it, and only it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/label_pdf_testing.h"
#include "testsupport/machine_slowness.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::vector<fs::path> HiddenIn(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string()[0] == '.') found.push_back(e.path());
  return found;
}

TEST(AbandonedPrints, TheNextStartRemovesWhatAKilledPrintLeft) {
  TempFolder temp;
  fs::create_directory(temp / "out");
  // Four hundred shapes a label: a print of many takes seconds, long enough to be killed while it writes.
  fs::copy_file(std::string(ZENTAGRA_TESTDATA_DIR) + "/label_file/canvas_shapes_400.lbx", temp / "label.lbx");
  std::ofstream(temp / "out/.notes.pdf.abc123") << "not the program's";

  // A long print, killed once its file is being written.
  const pid_t pid = testing::StartProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-num=99999", "-ff=" + (temp / "out/killed.pdf")}, temp,
      temp / "no-cups.sock", temp / "killed-stderr.txt", O_TRUNC);
  ASSERT_NE(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(60));
  while (HiddenIn(temp / "out").size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(HiddenIn(temp / "out").size(), 2u) << "the print never began writing its file";

  const testing::ProgramEnding ending =
      testing::PrintLabelFileToPdf(temp, temp / "label.lbx", temp / "out/next.pdf").ending;
  EXPECT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_TRUE(fs::exists(temp / "out/next.pdf"));
  const std::vector<fs::path> left = HiddenIn(temp / "out");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].filename(), ".notes.pdf.abc123");
}

}  // namespace
}  // namespace zt
