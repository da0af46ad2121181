// Carrying out drop files on real files: the claim, the count beside it, the finished name, a resumed claim after
// a kill, a file its writer still holds, and files that are not drop files.
#include "automation/drop_file_claim.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <set>

#include "testsupport/machine_slowness.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Records each print's label and prompt data; answers from a script (submitted once the script is used up).
struct RecordingPrinter : IDropFilePrinter {
  std::vector<std::string> printed;
  std::vector<DropFilePrintOutcome> script;
  std::vector<std::string> notes;
  std::vector<std::string> jobNames;  // each print's job name at the queue
  std::set<std::string>* queue = nullptr;  // the names a print queue holds, when one is shared by servers
  std::vector<std::vector<std::string>> asked;  // each look at the queue, the names it asked for
  std::function<void(size_t)> afterPrint;      // what happens once a print is sent, by its number from 1
  std::string PrinterByNumber(const std::string&) override { return {}; }
  std::string ServiceFailure() const override { return {}; }
  DropFilePrintOutcome Print(const DropFilePrint& print, const std::string&, const std::string&) override {
    jobNames.push_back(print.queueJobName);
    DropFilePrintOutcome outcome = DropFilePrintOutcome::submitted;
    if (!script.empty()) {
      outcome = script.front();
      script.erase(script.begin());
    }
    if (outcome == DropFilePrintOutcome::submitted) {
      printed.push_back(print.promptData);
      if (queue) queue->insert(print.queueJobName);
    }
    if (afterPrint) afterPrint(jobNames.size());
    return outcome;
  }
  bool FindQueued(const std::vector<DropFilePrint>& prints, std::vector<bool>* queued) override {
    asked.emplace_back();
    queued->clear();
    for (const DropFilePrint& print : prints) {
      asked.back().push_back(print.queueJobName);
      queued->push_back(queue && queue->count(print.queueJobName));
    }
    return true;
  }
  void Note(const std::string& text) override { notes.push_back(text); }
};

const std::string kThreeLabels =
    "*FORMAT,a.lbx\nV,1\n*PRINTLABEL\n*FORMAT,a.lbx\nV,2\n*PRINTLABEL\n*FORMAT,a.lbx\nV,3\n*PRINTLABEL\n";

struct FinishCase {
  const char* name;
  int32_t rename;
  std::string text;
  std::vector<std::string> printed;
  std::vector<std::string> left;
};

class FinishedDropFileTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishedDropFileTest, PrintsThenKeepsOrDeletesTheFile) {
  const FinishCase& c = GetParam();
  TempFolder temp;
  Write(temp / "job.dft", c.text);
  Write(temp / "job.dft.old", "an older file of the finished name");
  DropFileSettings settings;
  settings.renameFiles = c.rename;
  RecordingPrinter printer;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", settings, printer), DropFileStep::finished);
  EXPECT_EQ(printer.printed, c.printed);
  EXPECT_EQ(Names(temp.path()), c.left);
  if (c.rename) {
    EXPECT_EQ(Read(temp / "job.dft.old"), c.text);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, FinishedDropFileTest, ::testing::Values(
  FinishCase{"RenameOn", 1, kThreeLabels, {"V,1", "V,2", "V,3"}, {"job.dft.old"}},
  FinishCase{"RenameOff", 0, kThreeLabels, {"V,1", "V,2", "V,3"}, {"job.dft.old"}},
  FinishCase{"EmptyRenameOn", 1, "", {}, {"job.dft.old"}},
  FinishCase{"EmptyRenameOff", 0, "", {}, {"job.dft.old"}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DropFileClaimTest, RenameOffLeavesNothingOfTheFile) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  DropFileSettings settings;
  settings.renameFiles = 0;
  RecordingPrinter printer;
  ProcessDropFile(temp / "job.dft", settings, printer);
  EXPECT_TRUE(Names(temp.path()).empty());
}

TEST(DropFileClaimTest, AServiceFailureKeepsTheClaimAndTheNextStartResumesAfterTheCount) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  DropFileSettings settings;
  RecordingPrinter printer;
  printer.script = {DropFilePrintOutcome::submitted, DropFilePrintOutcome::serviceFailed};
  ProcessDropFile(temp / "job.dft", settings, printer);
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,1"}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.claim", "job.dft.claim.count"}));
  EXPECT_EQ(ReadClaimProgress(temp / "job.dft.claim").count, 1u);
  EXPECT_EQ(ListClaims(temp.path()), (std::vector<std::string>{temp / "job.dft.claim"}));

  RecordingPrinter next;
  ProcessDropFile(temp / "job.dft.claim", settings, next);
  EXPECT_EQ(next.printed, (std::vector<std::string>{"V,2", "V,3"}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
}

// Every print its count does not hold is asked for at the queue, all at one look, under the names it was sent
// with; one found there is not sent again.
TEST(DropFileClaimTest, ThePrintInFlightIsAskedForByTheSameJobNameWhenItsClaimIsTakenOver) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  DropFileSettings settings;
  std::set<std::string> queue;
  RecordingPrinter first;
  first.queue = &queue;
  // The server is killed after the queue took print 2 and before its count held it.
  first.script = {DropFilePrintOutcome::submitted, DropFilePrintOutcome::submitted, DropFilePrintOutcome::stopped};
  first.afterPrint = [&](size_t print) {
    if (print == 3) Write(temp / "job.dft.claim.count", ClaimProgressText(1, ReadClaimProgress(temp / "job.dft.claim").key));
  };
  ProcessDropFile(temp / "job.dft", settings, first);
  ASSERT_EQ(first.jobNames.size(), 3u);
  EXPECT_NE(first.jobNames[0], first.jobNames[1]);
  EXPECT_TRUE(first.asked.empty()) << "a new claim has nothing at the queue";
  EXPECT_NE(first.jobNames[0].find("a.lbx of job.dft print 1 "), std::string::npos) << first.jobNames[0];
  ASSERT_EQ(ReadClaimProgress(temp / "job.dft.claim").count, 1u);

  RecordingPrinter next;
  next.queue = &queue;
  ProcessDropFile(temp / "job.dft.claim", settings, next);
  EXPECT_EQ(next.asked, (std::vector<std::vector<std::string>>{{first.jobNames[1], first.jobNames[2]}}));
  EXPECT_EQ(next.jobNames, (std::vector<std::string>{first.jobNames[2]}));
  EXPECT_EQ(next.printed, (std::vector<std::string>{"V,3"}));

  // The same file name again, of the same size, is another request: its prints have names of their own.
  Write(temp / "job.dft", kThreeLabels);
  RecordingPrinter again;
  ProcessDropFile(temp / "job.dft", settings, again);
  ASSERT_EQ(again.jobNames.size(), 3u);
  EXPECT_NE(again.jobNames[1], first.jobNames[1]);
}

// Two folders whose drop files have the same name, size and times, as file systems with coarse times give them:
// their requests' prints have names of their own at the queue.
TEST(DropFileClaimTest, TwoFoldersWithTheSameFileTimesGiveTheirRequestsOwnJobNames) {
  TempFolder one, two;
  const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  std::vector<std::string> names[2];
  int n = 0;
  for (TempFolder* folder : {&one, &two}) {
    Write(*folder / "job.dft", kThreeLabels);
    ASSERT_EQ(utimensat(AT_FDCWD, (*folder / "job.dft").c_str(), times, 0), 0);
    RecordingPrinter printer;
    ProcessDropFile(*folder / "job.dft", DropFileSettings{}, printer);
    names[n++] = printer.jobNames;
  }
  ASSERT_EQ(names[0].size(), 3u);
  ASSERT_EQ(names[1].size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(names[0][i], names[1][i]);
}

TEST(DropFileClaimTest, AJobNameIsPrintableAndFitsTheQueue) {
  const std::string key = NewClaimKey();
  const std::string name = QueueJobNameOf("/in/" + std::string(400, 'x') + "\xC3\xA9.dft", key, 12, "/l/\tlabel.lbx");
  EXPECT_LE(name.size(), 255u);
  for (char c : name) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << name;
  EXPECT_EQ(name, QueueJobNameOf("/in/" + std::string(400, 'x') + "\xC3\xA9.dft", key, 12, "/l/\tlabel.lbx"));
  EXPECT_NE(name, QueueJobNameOf("/in/" + std::string(400, 'x') + "\xC3\xA9.dft", NewClaimKey(), 12,
                                 "/l/\tlabel.lbx"));
}

// The count as older versions wrote it, and as it is written now with the claim's key.
TEST(DropFileClaimTest, TheProgressReadsTheCountOfOlderClaimsAndTheKey) {
  EXPECT_EQ(ParseClaimProgress("2\n").count, 2u);
  EXPECT_TRUE(ParseClaimProgress("2\n").found);
  EXPECT_EQ(ParseClaimProgress("2\n").key, "");
  const ClaimProgress now = ParseClaimProgress(ClaimProgressText(7, "0123456789abcdef"));
  EXPECT_EQ(now.count, 7u);
  EXPECT_EQ(now.key, "0123456789abcdef");
  EXPECT_FALSE(ParseClaimProgress("").found);
  EXPECT_EQ(ParseClaimProgress("3 0123456789abcde").key, "") << "a key cut short";
}

// A claim of an older version names its prints by the claim's file, as that version did: a print it had in flight
// is found under that name.
TEST(DropFileClaimTest, AClaimOfAnOlderVersionAsksForItsPrintsUnderTheirOldNames) {
  TempFolder temp;
  Write(temp / "job.dft.claim", kThreeLabels);
  Write(temp / "job.dft.claim.count", "1\n");
  struct stat st {};
  ASSERT_EQ(stat((temp / "job.dft.claim").c_str(), &st), 0);
  const std::string old = QueueJobNameOf(temp / "job.dft", LegacyClaimKey(temp / "job.dft", st), 2, temp / "a.lbx");
  const std::string third = QueueJobNameOf(temp / "job.dft", LegacyClaimKey(temp / "job.dft", st), 3, temp / "a.lbx");
  std::set<std::string> queue{old};
  RecordingPrinter printer;
  printer.queue = &queue;
  ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, printer);
  ASSERT_EQ(printer.asked.size(), 1u);
  // Every print after the count, under the name that version gave it; the one found is not sent again.
  EXPECT_EQ(printer.asked[0], (std::vector<std::string>{old, third}));
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,3"}));
  EXPECT_EQ(printer.jobNames, (std::vector<std::string>{third}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
}

// What the disk does not take: a print whose count before it cannot be written is not sent, the claim waits, and
// once the disk takes it again the print sent before the count failed is found at the queue and not sent again.
TEST(DropFileClaimTest, APrintWhoseProgressTheDiskDoesNotTakeIsNotSentAndTheClaimWaits) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  const std::string count = temp / "job.dft.claim.count";
  // A folder where the count's new text is written takes none: as a full disk, the count stays as it was.
  const auto fill = [&] { fs::create_directories(count + ".tmp/full"); };
  std::set<std::string> queue;
  RecordingPrinter first;
  first.queue = &queue;
  first.afterPrint = [&](size_t print) {
    if (print == 1) fill();
  };
  ClaimWait wait;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, first, nullptr, &wait), DropFileStep::waiting);
  EXPECT_EQ(first.printed, (std::vector<std::string>{"V,1"}));
  EXPECT_TRUE(wait.progressUnwritten);
  EXPECT_EQ(wait.print, 2u);
  close(wait.lockFd);

  // Tried again while the disk is still full: print 1 is found, and nothing is sent.
  RecordingPrinter still;
  still.queue = &queue;
  ClaimWait again;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, still, nullptr, &again), DropFileStep::waiting);
  EXPECT_TRUE(still.printed.empty());
  close(again.lockFd);

  fs::remove_all(count + ".tmp");
  RecordingPrinter freed;
  freed.queue = &queue;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, freed), DropFileStep::finished);
  EXPECT_EQ(freed.printed, (std::vector<std::string>{"V,2", "V,3"}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
}

// A count's temporary file left by a kill, even one that is no file, is swept by the claim's next owner.
TEST(DropFileClaimTest, ALeftoverOfTheCountIsSweptByTheClaimsOwner) {
  TempFolder temp;
  Write(temp / "job.dft.claim", kThreeLabels);
  ASSERT_EQ(mkfifo((temp / "job.dft.claim.count.tmp").c_str(), 0600), 0);
  RecordingPrinter printer;
  auto run = std::async(std::launch::async,
                        [&] { return ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, printer); });
  if (run.wait_for(testing::Budget(std::chrono::seconds(60))) != std::future_status::ready) {
    // Let the blocked open through, so that the test can end.
    close(open((temp / "job.dft.claim.count.tmp").c_str(), O_RDONLY | O_NONBLOCK));
    run.wait();
    FAIL() << "the drop file still waited on the pipe after " << testing::Budget(60) << " s";
  }
  EXPECT_EQ(run.get(), DropFileStep::finished);
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,1", "V,2", "V,3"}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
}

TEST(DropFileClaimTest, ARefusedPrintIsSkippedAndCounted) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  RecordingPrinter printer;
  printer.script = {DropFilePrintOutcome::refused};
  ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer);
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,2", "V,3"}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
}

TEST(DropFileClaimTest, AClaimLeftByAKillResumesAfterItsCount) {
  TempFolder temp;
  Write(temp / "job.dft.claim", kThreeLabels);
  Write(temp / "job.dft.claim.count", "2\n");
  RecordingPrinter printer;
  ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, printer);
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,3"}));
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
}

// Several servers on one folder: a claim is taken over only when nobody holds its lock.
TEST(DropFileClaimTest, AClaimALiveServerHoldsIsNotTakenOver) {
  TempFolder temp;
  Write(temp / "job.dft.claim", kThreeLabels);
  // Another server's open file holds the claim's lock.
  const int other = open((temp / "job.dft.claim").c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(other, F_OFD_SETLK, &lock), 0);
  RecordingPrinter printer;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, printer), DropFileStep::another);
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_TRUE(printer.notes.empty());
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.claim"}));
  // Its server died: the lock went with it, and the claim is taken over.
  close(other);
  EXPECT_EQ(ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, printer), DropFileStep::finished);
  EXPECT_EQ(printer.printed.size(), 3u);
  EXPECT_EQ(ProcessDropFile(temp / "job.dft.claim", DropFileSettings{}, printer), DropFileStep::another);
}

// A server that starts while another prints a drop file finds its claim locked from the rename to the end.
TEST(DropFileClaimTest, AClaimIsLockedWhileItsServerPrintsIt) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  struct StartingServer : RecordingPrinter {
    std::string claim;
    std::vector<DropFileStep> found;
    RecordingPrinter theirs;
    DropFilePrintOutcome Print(const DropFilePrint& print, const std::string& dropFile,
                               const std::string& named) override {
      found.push_back(ProcessDropFile(claim, DropFileSettings{}, theirs));
      return RecordingPrinter::Print(print, dropFile, named);
    }
  } printer;
  printer.claim = temp / "job.dft.claim";
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer), DropFileStep::finished);
  EXPECT_EQ(printer.printed.size(), 3u);
  EXPECT_EQ(printer.found, std::vector<DropFileStep>(3, DropFileStep::another));
  EXPECT_TRUE(printer.theirs.printed.empty());
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.old"}));
  // And the file another server has renamed already is passed by without a note.
  RecordingPrinter late;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, late), DropFileStep::another);
  EXPECT_TRUE(late.notes.empty());
}

TEST(DropFileClaimTest, AStaleCountDoesNotShortenANewClaim) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  Write(temp / "job.dft.claim.count", "3\n");
  RecordingPrinter printer;
  ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer);
  EXPECT_EQ(printer.printed.size(), 3u);
}

TEST(DropFileClaimTest, AFileItsWriterHoldsIsLeftAlone) {
  TempFolder temp;
  Write(temp / "job.dft", kThreeLabels);
  const int writer = open((temp / "job.dft").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  RecordingPrinter printer;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer), DropFileStep::writerBusy);
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft"}));
  close(writer);
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer), DropFileStep::finished);
  EXPECT_EQ(printer.printed.size(), 3u);
}

TEST(DropFileClaimTest, WhatIsNotADropFileStaysWithANote) {
  TempFolder temp;
  Write(temp / "target.txt", kThreeLabels);
  fs::create_symlink(temp / "target.txt", temp / "link.dft");
  fs::create_directory(temp / "folder.dft");
  Write(temp / "big.dft", std::string(kMaxDropFileBytes + 1, 'x'));
  mkfifo((temp / "fifo.dft").c_str(), 0600);
  for (const char* name : {"link.dft", "folder.dft", "big.dft", "fifo.dft"}) {
    RecordingPrinter printer;
    EXPECT_EQ(ProcessDropFile(temp / name, DropFileSettings{}, printer), DropFileStep::left) << name;
    EXPECT_TRUE(printer.printed.empty()) << name;
    EXPECT_EQ(printer.notes.size(), 1u) << name;
  }
  EXPECT_EQ(Names(temp.path()),
            (std::vector<std::string>{"big.dft", "fifo.dft", "folder.dft", "link.dft", "target.txt"}));
}

// A new file of the name of an unfinished claim is a drop file of its own: it is claimed under the next free name,
// printed and put away, and the unfinished claim is left as it was; each resumes as itself after a restart.
TEST(DropFileClaimTest, ANewFileOfTheNameOfAnUnfinishedClaimIsClaimedUnderAnotherName) {
  TempFolder temp;
  Write(temp / "job.dft.claim", "*FORMAT,a.lbx\nV,old\n*PRINTLABEL\n");
  Write(temp / "job.dft", kThreeLabels);
  RecordingPrinter printer;
  // The second print does not go: the new file waits as its own claim.
  printer.script = {DropFilePrintOutcome::submitted, DropFilePrintOutcome::serviceFailed};
  ClaimWait wait;
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer, nullptr, &wait), DropFileStep::waiting);
  close(wait.lockFd);
  EXPECT_EQ(wait.claim, temp / "job.dft.claim-2");
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,1"}));
  EXPECT_EQ(Read(temp / "job.dft.claim"), "*FORMAT,a.lbx\nV,old\n*PRINTLABEL\n");
  EXPECT_EQ(Names(temp.path()),
            (std::vector<std::string>{"job.dft.claim", "job.dft.claim-2", "job.dft.claim-2.count"}));
  EXPECT_EQ(ListClaims(temp.path()).size(), 2u);
  // A third file of the name takes the next name.
  Write(temp / "job.dft", "*FORMAT,a.lbx\nV,third\n*PRINTLABEL\n");
  EXPECT_EQ(ProcessDropFile(temp / "job.dft", DropFileSettings{}, printer), DropFileStep::finished);
  EXPECT_EQ(printer.printed.back(), "V,third");
  EXPECT_EQ(Names(temp.path()),
            (std::vector<std::string>{"job.dft.claim", "job.dft.claim-2", "job.dft.claim-2.count", "job.dft.old"}));
  // The second resumes after its count and is put away under the drop file's own name.
  printer.printed.clear();
  EXPECT_EQ(ProcessDropFile(temp / "job.dft.claim-2", DropFileSettings{}, printer), DropFileStep::finished);
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,2", "V,3"}));
  EXPECT_EQ(Read(temp / "job.dft.old"), kThreeLabels);
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"job.dft.claim", "job.dft.old"}));
}

TEST(DropFileClaimTest, AFileWithoutAPrintLineIsPutAwayWithANote) {
  TempFolder temp;
  Write(temp / "half.dft", "*FORMAT,a.lbx\nV,1\n");
  RecordingPrinter printer;
  EXPECT_EQ(ProcessDropFile(temp / "half.dft", DropFileSettings{}, printer), DropFileStep::finished);
  EXPECT_TRUE(printer.printed.empty());
  ASSERT_EQ(printer.notes.size(), 1u);
  EXPECT_NE(printer.notes[0].find("holds no print line"), std::string::npos) << printer.notes[0];
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"half.dft.old"}));
}

// A file that is refused is named once, with why; it says nothing of a missing print line.
TEST(DropFileClaimTest, ARefusedFileIsNamedOnceWithWhy) {
  const struct {
    std::string bytes, why;
  } cases[] = {
      {"*FORMAT,a.lbx\r\nItem,caf\xC3\xA9\r\nName,caf\xE9\r\n*PRINTLABEL\r\n",
       "cannot be read: it mixes UTF-8 text with bytes that are not UTF-8 (the first at byte 35)"},
      {"Item,1\r\n*PRINTLABEL\r\n", "A print line has no \"*FORMAT\" line of its own before it"},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    Write(temp / "bad.dft", c.bytes);
    RecordingPrinter printer;
    EXPECT_EQ(ProcessDropFile(temp / "bad.dft", DropFileSettings{}, printer), DropFileStep::finished);
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(printer.notes.size(), 1u) << c.why;
    EXPECT_NE(printer.notes[0].find(c.why), std::string::npos) << printer.notes[0];
    EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"bad.dft.old"}));
  }
}

TEST(DropFileClaimTest, OwnNamesAreKnown) {
  DropFileSettings settings;
  EXPECT_TRUE(IsOwnDropFileName("a.dft.claim", settings));
  EXPECT_TRUE(IsOwnDropFileName("a.dft.claim.count", settings));
  EXPECT_TRUE(IsOwnDropFileName("a.dft.claim-2", settings));
  EXPECT_TRUE(IsOwnDropFileName("a.dft.claim-99.count.tmp", settings));
  EXPECT_FALSE(IsOwnDropFileName("a.dft.claim-1", settings));
  EXPECT_FALSE(IsOwnDropFileName("a.dft.claim-02", settings));
  EXPECT_FALSE(IsOwnDropFileName("a.dft.claim-100", settings));
  EXPECT_FALSE(IsOwnDropFileName(".claim", settings));
  EXPECT_TRUE(IsOwnDropFileName("a.dft.old", settings));
  EXPECT_FALSE(IsOwnDropFileName("a.dft", settings));
  settings.renameFiles = 0;
  EXPECT_FALSE(IsOwnDropFileName("a.dft.old", settings));
}

}  // namespace
}  // namespace zt
