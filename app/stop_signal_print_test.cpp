// A print told to stop (Ctrl+C at a terminal, `timeout`, a service manager, a shell's kill) stops between two
// pages: a job of millions of labels, into a file and to a private print queue, is sent SIGINT or SIGTERM once it
// prints. The process ends with the signal's exit status and one line saying it was stopped and how far it got;
// nothing of the document is left: no target file, no hidden part beside it, the queue's job cancelled.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/watched_folder_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Two million labels of a counter's Code 128: minutes of printing, far more than the test waits.
void WriteLongJob(const testing::TempFolder& temp) {
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  label.stock.PaperWidth = label.stock.ShapeWidth = 3.0f;
  label.stock.PaperHeight = label.stock.ShapeHeight = 1.0f;
  label.printOptions.numberOfLabels = 2000000;
  label.objects.push_back(testing::Code128Object(144, -144, 2880, -700, 14, sourceCounter));
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
}

// Files beside the target whose name begins with it: the hidden part a print into a file writes first.
bool HiddenPartThere(const std::string& folder) {
  if (!fs::is_directory(folder)) return false;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".out.pdf", 0) == 0) return true;
  return false;
}

// The hidden part holds written pages: labels have been drawn.
bool HiddenPartHoldsPages(const std::string& folder) {
  if (!fs::is_directory(folder)) return false;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".out.pdf", 0) == 0 && entry.is_regular_file() &&
        entry.file_size() > 4096)
      return true;
  return false;
}

struct Stopped {
  int status = 0;
  std::string standardError;
};

// Starts the job, waits until `printing` says it prints, sends the signal and waits for the end.
Stopped StopWhilePrinting(const testing::TempFolder& temp, const std::vector<std::string>& args,
                          const std::string& cupsServer, int signal, const std::function<bool()>& printing) {
  const std::string errors = temp / "stderr.txt";
  std::vector<std::string> all = {"-p", temp / "label.lbx"};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, all, temp, cupsServer, errors, O_TRUNC);
  Stopped stopped;
  EXPECT_NE(pid, 0);
  if (pid == 0) return stopped;
  bool ended = false;
  EXPECT_TRUE(testing::WaitFor([&] { return (ended = waitpid(pid, &stopped.status, WNOHANG) == pid) || printing(); },
                               120))
      << "the job never began to print";
  EXPECT_FALSE(ended) << "the job ended before it was told to stop";
  if (!ended) {
    kill(pid, signal);
    // Far less than the job takes: ending at all shows that the signal stopped it.
    EXPECT_TRUE(testing::WaitFor([&] { return waitpid(pid, &stopped.status, WNOHANG) == pid; }, 60))
        << "the job went on printing";
    if (kill(pid, 0) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &stopped.status, 0);
    }
  }
  std::ifstream in(errors);
  stopped.standardError.assign(std::istreambuf_iterator<char>(in), {});
  return stopped;
}

void ExpectStoppedBy(const Stopped& stopped, int signal, const char* name) {
  EXPECT_TRUE(WIFEXITED(stopped.status)) << "ended by the signal itself: " << stopped.status;
  if (WIFEXITED(stopped.status)) {
    EXPECT_EQ(WEXITSTATUS(stopped.status), 128 + signal);
  }
  EXPECT_EQ(stopped.standardError.rfind(std::string("Zentagra: Nothing was printed: the job was stopped by ") + name +
                                            " after ",
                                        0),
            0u)
      << stopped.standardError;
  EXPECT_EQ(stopped.standardError.find('\n'), stopped.standardError.size() - 1) << stopped.standardError;
}

TEST(StopSignalPrint, APrintIntoAFileStopsAndLeavesNothing) {
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
    SCOPED_TRACE(name);
    const testing::TempFolder temp;
    WriteLongJob(temp);
    const Stopped stopped = StopWhilePrinting(temp, {"-ff=" + (temp / "out.pdf")}, temp / "no-cups.sock", signal,
                                              [&] { return HiddenPartHoldsPages(temp.path()); });
    ExpectStoppedBy(stopped, signal, name);
    EXPECT_NE(stopped.standardError.find("none of them was printed or written"), std::string::npos)
        << stopped.standardError;
    EXPECT_FALSE(fs::exists(temp / "out.pdf"));
    EXPECT_FALSE(HiddenPartThere(temp.path()));
  }
}

TEST(StopSignalPrint, APrintToAQueueStopsAndItsJobIsCancelled) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
    SCOPED_TRACE(name);
    testing::PrivateCups cups;
    ASSERT_TRUE(cups.Start()) << cups.Error();
    const testing::TempFolder temp;
    WriteLongJob(temp);
    const Stopped stopped = StopWhilePrinting(temp, {"-printer=pdffile"}, cups.Server(), signal,
                                              [&] { return cups.JobState(1) != 0; });
    ExpectStoppedBy(stopped, signal, name);
    EXPECT_EQ(cups.WaitForJob(1), IPP_JSTATE_CANCELED);
    EXPECT_FALSE(fs::exists(cups.PdfFilePath()));
  }
}

// The unattended server told to stop in the middle of a drop file's print: the print ends, nothing of it is
// written, and the drop file is not put away as done: it stays claimed for the next start.
TEST(StopSignalPrint, AStoppedDropFileIsNotMarkedDone) {
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
    SCOPED_TRACE(name);
    const testing::TempFolder temp;
    const std::string drop = temp / "drop";
    fs::create_directories(drop);
    WriteLongJob(temp);
    fs::rename(temp / "label.lbx", drop + "/label.lbx");
    testing::WriteBytes(temp / "server.lbi", testing::WatchedFolderScan(drop));
    std::ofstream(temp / "job.tmp") << "*FORMAT,label.lbx\r\n*PRINTTOFILE,out.pdf\r\n*PRINTLABEL\r\n";
    fs::rename(temp / "job.tmp", drop + "/job.dft");

    const std::string output = temp / "home/output";
    const std::string errors = temp / "stderr.txt";
    const pid_t pid = testing::StartProgramHeadless(
        ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + (temp / "server.lbi")}, temp,
        temp / "no-cups.sock", errors, O_TRUNC);
    ASSERT_NE(pid, 0);
    int status = 0;
    bool ended = false;
    const bool printing = testing::WaitFor(
        [&] { return (ended = waitpid(pid, &status, WNOHANG) == pid) || HiddenPartThere(output); }, 120);
    if (!ended) kill(pid, signal);
    const bool stopped = ended || testing::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60);
    if (!stopped) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(printing) << "the server never began to print\n" << said;
    EXPECT_FALSE(ended) << "the server ended before it was told to stop\n" << said;
    EXPECT_TRUE(stopped) << "the server went on printing\n" << said;
    EXPECT_FALSE(fs::exists(drop + "/job.dft.old")) << said;
    EXPECT_TRUE(fs::exists(drop + "/job.dft.claim")) << said;
    EXPECT_FALSE(fs::exists(output + "/out.pdf"));
    EXPECT_FALSE(HiddenPartThere(output));
    EXPECT_NE(said.find("\"" + drop + "/job.dft\" is not done; it stays claimed as"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace zt
