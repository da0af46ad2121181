// The hidden files of prints into files: one whose writer was killed is removed at the next start; one still
// being written, and every file the program did not list as its own, stay.
#include "platform/printing/print_temporaries.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/unfinished_writes.h"
#include "platform/printing/print_job_stream.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::vector<fs::path> Hidden(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string()[0] == '.') found.push_back(e.path());
  return found;
}

TEST(PrintTemporaries, AKilledWritersFileGoesAtTheNextStartAndNothingElse) {
  TempFolder temp;
  fs::create_directory(temp / "out");
  KeepUnfinishedWritesIn(temp / "list");
  // A print killed while it writes.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileJobStream killed(temp / "out/killed.pdf", PageDocument::Kind::Pdf);
    const uint8_t bytes[] = {'%', 'P', 'D', 'F'};
    if (killed.Begin("killed", nullptr) < 0 || !killed.Write(bytes, sizeof bytes, nullptr)) _exit(1);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Hidden(temp / "out").size(), 1u);
  const fs::path left = Hidden(temp / "out")[0];

  // One still being written, a look-alike that is not ours, and a line naming a file of another form.
  FileJobStream live(temp / "out/live.pdf", PageDocument::Kind::Pdf);
  ASSERT_EQ(live.Begin("live", nullptr), 1);
  std::ofstream(temp / "out/.notes.pdf.abc123") << "mine";
  std::ofstream(temp / "out/notes.txt") << "mine";
  std::ofstream(temp / "list", std::ios::app) << (temp / "out/notes.txt") << "\n";

  EXPECT_EQ(RemoveAbandonedWrites(), 1);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(temp / "out/.notes.pdf.abc123"));
  EXPECT_TRUE(fs::exists(temp / "out/notes.txt"));
  EXPECT_EQ(Hidden(temp / "out").size(), 2u);  // the live one and the look-alike
  ASSERT_TRUE(live.Finish(nullptr));
  EXPECT_TRUE(fs::exists(temp / "out/live.pdf"));
  // Nothing is listed any more: a later start removes nothing.
  EXPECT_EQ(fs::file_size(temp / "list"), 0u);
  EXPECT_EQ(RemoveAbandonedWrites(), 0);
  EXPECT_TRUE(fs::exists(temp / "out/live.pdf"));
  KeepUnfinishedWritesIn("");
}

TEST(PrintTemporaries, TheirNamesHaveOneForm) {
  for (const char* name : {".labels.pdf.Ab12cD", ".x.ps.000000"}) EXPECT_TRUE(IsHiddenTemporaryName(name)) << name;
  for (const char* name : {"labels.pdf.Ab12cD", ".labels.pdf", ".a.Ab12c", ".labels.pdf.Ab1-cD", ".x.pdf.Ab12cDe"})
    EXPECT_FALSE(IsHiddenTemporaryName(name)) << name;
}

}  // namespace
}  // namespace zt
