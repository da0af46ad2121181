// A print into a file (-ff=) writes into what its path names, as a user who names a link, a FIFO or a device
// means the thing itself: a link is followed and stays a link, a FIFO's reader gets the document, and a device
// that takes nothing is refused with one line and left as it was; a regular file is replaced only by a whole print.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// One sheet whose first label reads "Serial 000001".
void WriteLabel(const TempFolder& temp) {
  LabelState label;
  testing::MakeLetter30(label);
  label.printOptions.numberOfLabels = 1;
  testing::WriteLabelFile(temp, label);
}

testing::ProgramEnding PrintInto(const TempFolder& temp, const std::string& target) {
  return testing::PrintLabelFileToPdf(temp, temp / "label.lbx", target).ending;
}

TEST(PrintIntoFile, ALinkIsFollowedAndKept) {
  const TempFolder temp;
  WriteLabel(temp);
  fs::create_directories(temp / "real");
  testing::WriteBytes(temp / "real/target.pdf", std::vector<uint8_t>{'o', 'l', 'd'});
  fs::create_symlink("real/target.pdf", temp / "link.pdf");
  const testing::ProgramEnding ending = PrintInto(temp, temp / "link.pdf");
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_TRUE(fs::is_symlink(temp / "link.pdf"));
  EXPECT_EQ(fs::read_symlink(temp / "link.pdf"), "real/target.pdf");
  EXPECT_NE(testing::PdfText(temp / "real/target.pdf").find("Serial000001"), std::string::npos);
  // Nothing else is left beside the link or the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp / "real"), fs::directory_iterator()), 1);
}

TEST(PrintIntoFile, AFifosReaderGetsTheDocument) {
  const TempFolder temp;
  WriteLabel(temp);
  const std::string fifo = temp / "pipe.pdf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader opens first and never blocks: the test ends whatever the program does.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const pid_t pid = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-ff=" + fifo},
                                                  temp, temp / "no-cups.sock", temp / "stderr.txt", O_TRUNC);
  ASSERT_NE(pid, 0);
  std::string received;
  int status = 0;
  bool ended = false;
  auto drain = [&] {
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, size_t(n));
  };
  testing::WaitFor(
      [&] {
        drain();
        return ended = waitpid(pid, &status, WNOHANG) == pid;
      },
      120);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  drain();
  close(reader);
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(received.starts_with("%PDF-")) << received.size();
  EXPECT_NE(received.find("%%EOF"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  const std::string copy = temp / "copy.pdf";
  testing::WriteBytes(copy, std::vector<uint8_t>(received.begin(), received.end()));
  EXPECT_NE(testing::PdfText(copy).find("Serial000001"), std::string::npos);
}

// A regular file in the way keeps what it held until a print is whole: a print refused on its way leaves it as it
// was, and nothing beside it.
TEST(PrintIntoFile, ARegularFileIsReplacedOnlyByAWholePrint) {
  const TempFolder temp;
  LabelState refused;
  testing::MakeLetter30(refused);
  refused.printOptions.numberOfLabels = 1;
  refused.objects.push_back(testing::Code128Object(300, -300, 3000, -700, 15, sourceUserInput));
  refused.objects.back()->symbology = kSymEAN13;
  refused.objects.back()->data = "12";  // no EAN-13 number
  testing::WriteBytes(temp / "refused.lbx", testing::LabelFileBytes(refused));
  WriteLabel(temp);
  testing::WriteBytes(temp / "out.pdf", std::vector<uint8_t>{'o', 'l', 'd'});

  const testing::ProgramEnding failed = testing::PrintLabelFileToPdf(temp, temp / "refused.lbx", temp / "out.pdf").ending;
  EXPECT_NE(failed.exitCode, 0) << failed.standardError;
  EXPECT_EQ(testing::ReadFile(temp / "out.pdf"), (std::vector<uint8_t>{'o', 'l', 'd'}));

  const testing::ProgramEnding ending = PrintInto(temp, temp / "out.pdf");
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_NE(testing::PdfText(temp / "out.pdf").find("Serial000001"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(temp.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".out.pdf", 0), 0u) << entry.path();
}

TEST(PrintIntoFile, ADeviceThatTakesNothingIsRefusedAndKept) {
  struct stat before {};
  if (stat("/dev/full", &before) != 0) GTEST_SKIP() << "no /dev/full";
  const TempFolder temp;
  WriteLabel(temp);
  const testing::ProgramEnding ending = PrintInto(temp, "/dev/full");
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("/dev/full"), std::string::npos) << ending.standardError;
  struct stat after {};
  ASSERT_EQ(lstat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(PrintIntoFile, AFifoWithNoReaderIsRefusedAtOnce) {
  const TempFolder temp;
  WriteLabel(temp);
  const std::string fifo = temp / "pipe.pdf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const testing::ProgramEnding ending = PrintInto(temp, fifo);
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("no program reads the FIFO"), std::string::npos) << ending.standardError;
  struct stat st {};
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace zt
