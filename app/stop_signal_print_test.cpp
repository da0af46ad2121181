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
bool HiddenPartThere(const testing::TempFolder& temp) {
  for (const auto& entry : fs::directory_iterator(temp.path()))
    if (entry.path().filename().string().rfind(".out.pdf", 0) == 0) return true;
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
                                              [&] { return HiddenPartThere(temp); });
    ExpectStoppedBy(stopped, signal, name);
    EXPECT_NE(stopped.standardError.find("none of them was printed or written"), std::string::npos)
        << stopped.standardError;
    EXPECT_FALSE(fs::exists(temp / "out.pdf"));
    EXPECT_FALSE(HiddenPartThere(temp));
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

}  // namespace
}  // namespace zt
