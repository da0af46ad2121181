// The pending drop-file queue fed by real folder watches (inotify): what is queued, in which order, and the
// drain that carries out one file per idle call.
#include "automation/directory_scanning.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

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

// Runs the main context until done() holds or the time is up (then once more for late events).
void PumpUntil(const std::function<bool()>& done, int milliseconds = 30000) {
  const auto end = std::chrono::steady_clock::now() + testing::Budget(std::chrono::milliseconds(milliseconds));
  while (!done() && std::chrono::steady_clock::now() < end) {
    while (g_main_context_iteration(nullptr, false)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void PumpFor(int milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

// Drains the scanning's queue while the main loop runs, until done holds or the time is up; whether it held.
bool DrainUntil(CDirectoryScanning& scanning, const std::function<bool()>& done, int milliseconds = 30000) {
  PumpUntil(
      [&] {
        while (scanning.OnIdle()) {
        }
        return done();
      },
      milliseconds);
  return done();
}

struct NoPrinter : IDropFilePrinter {
  std::vector<std::string> printed;
  std::string PrinterByNumber(const std::string&) override { return {}; }
  DropFilePrintOutcome Print(const DropFilePrint& print, const std::string&,
                             const std::string&) override {
    printed.push_back(print.promptData);
    return DropFilePrintOutcome::submitted;
  }
  bool FindQueued(const std::vector<DropFilePrint>& prints, std::vector<bool>* queued) override {
    queued->assign(prints.size(), false);
    return true;
  }
  std::string ServiceFailure() const override { return {}; }
  void Note(const std::string&) override {}
};

std::vector<std::string> NamesOf(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& p : paths) names.push_back(fs::path(p).filename().string());
  return names;
}

struct QueueCase {
  const char* name;
  std::string mask;
  std::vector<std::string> before;  // files in the folder when scanning starts
  std::function<void(const TempFolder&, CDirectoryScanning&, std::vector<std::unique_ptr<CScanEntry>>&)> act;
  std::vector<std::string> queued;  // names, sorted (the order has its own tests)
};

class DirectoryQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(DirectoryQueueTest, QueuesWhatArrives) {
  const QueueCase& c = GetParam();
  TempFolder temp;
  fs::create_directory(temp / "in");
  for (const auto& name : c.before) Write(temp / ("in/" + name), "*FORMAT,a.lbx\n*PRINTLABEL\n");
  std::vector<std::unique_ptr<CScanEntry>> entries;
  for (int32_t kind : {ScanWatchedFolder, ScanMailbox}) {
    entries.push_back(std::make_unique<CScanEntry>());
    entries.back()->m_nKind = kind;
    entries.back()->m_strFolder = temp / "in";
    entries.back()->m_strFileMask = c.mask;
  }
  NoPrinter printer;
  CDirectoryScanning scanning(printer, nullptr);
  ASSERT_TRUE(scanning.Start(entries));
  EXPECT_TRUE(scanning.IsScanning());
  c.act(temp, scanning, entries);
  PumpFor(150);
  std::vector<std::string> names = NamesOf(scanning.PendingFiles());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, c.queued);
  scanning.Stop(entries);
}

void Cp(const TempFolder& temp, const std::string& name) {
  Write(temp / "source.txt", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  ASSERT_EQ(std::system(("cp '" + (temp / "source.txt") + "' '" + (temp / ("in/" + name)) + "'").c_str()), 0);
}

using Entries = std::vector<std::unique_ptr<CScanEntry>>;

// One watched folder, temp/in, of drop files *.dft.
Entries DropFolderIn(const TempFolder& temp) {
  fs::create_directory(temp / "in");
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  return entries;
}

// clang-format off
const QueueCase kQueueCases[] = {
  {"Copy", "*.dft", {}, [](const TempFolder& t, CDirectoryScanning&, Entries&) { Cp(t, "new.dft"); }, {"new.dft"}},
  {"SlowWriterIsQueuedWhenItCloses", "*.dft", {},
   [](const TempFolder& t, CDirectoryScanning& s, Entries&) {
     const int fd = open((t / "in/slow.dft").c_str(), O_WRONLY | O_CREAT, 0600);
     ASSERT_EQ(write(fd, "*FORMAT,", 8), 8);
     PumpFor(100);
     EXPECT_TRUE(s.PendingFiles().empty());
     ASSERT_EQ(write(fd, "a.lbx\n*PRINTLABEL\n", 18), 18);
     close(fd);
   },
   {"slow.dft"}},
  {"WriteThenMove", "*.dft", {},
   [](const TempFolder& t, CDirectoryScanning&, Entries&) {
     Write(t / "in/part.tmp", "*FORMAT,a.lbx\n*PRINTLABEL\n");
     fs::rename(t / "in/part.tmp", t / "in/moved.dft");
   },
   {"moved.dft"}},
  {"OtherExtensions", "*.dft", {"x.txt"},
   [](const TempFolder& t, CDirectoryScanning&, Entries&) { Cp(t, "y.txt"); Cp(t, "z.dft.bak"); }, {}},
  {"DoubleReportQueuedOnce", "*.dft", {},
   [](const TempFolder& t, CDirectoryScanning&, Entries&) { Cp(t, "twice.dft"); PumpFor(50); Cp(t, "twice.dft"); },
   {"twice.dft"}},
  {"StopKeepsTheQueueAndStartRebuildsIt", "*.dft", {"a.dft"},
   [](const TempFolder& t, CDirectoryScanning& s, Entries& e) {
     Cp(t, "b.dft");
     PumpFor(100);
     s.Stop(e);
     EXPECT_EQ(NamesOf(s.PendingFiles()), (std::vector<std::string>{"a.dft", "b.dft"}));
     EXPECT_FALSE(s.IsQueueProcessing());
     fs::remove(t / "in/a.dft");
     Cp(t, "c.dft");
     PumpFor(100);
     EXPECT_EQ(s.PendingFiles().size(), 2u);
     ASSERT_TRUE(s.Start(e));
   },
   {"b.dft", "c.dft"}},
  {"SemicolonMasks", "*.dft; *.txt", {"a.txt"},
   [](const TempFolder& t, CDirectoryScanning&, Entries&) { Cp(t, "b.dft"); Cp(t, "c.csv"); },
   {"a.txt", "b.dft"}},
  {"OwnNamesIgnored", "*", {"left.dft.old", "x.dft"},
   [](const TempFolder& t, CDirectoryScanning&, Entries&) {
     Cp(t, "y.dft.claim");
     Cp(t, "y.dft.claim.count");
     fs::rename(t / "in/x.dft", t / "in/x.dft.old");
   },
   {"x.dft"}},
  {"LinksAndFoldersIgnored", "*.dft", {},
   [](const TempFolder& t, CDirectoryScanning&, Entries&) {
     Write(t / "outside.txt", "x");
     fs::create_symlink(t / "outside.txt", t / "in/link.dft");
     fs::create_directory(t / "in/dir.dft");
   },
   {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Arrivals, DirectoryQueueTest, ::testing::ValuesIn(kQueueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases whose order is the file system's listing order.
TEST(DirectoryQueueOrderTest, ExistingFilesInListingOrderThenNewOnes) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  for (const char* name : {"a.dft", "b.dft", "c.dft"}) Write(temp / ("in/" + std::string(name)), "x");
  std::vector<std::string> listed;
  for (const auto& e : fs::directory_iterator(temp / "in")) listed.push_back(e.path().filename().string());
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  NoPrinter printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.Start(entries);
  Cp(temp, "d.dft");
  PumpUntil([&] { return scanning.PendingFiles().size() == 4; });
  listed.push_back("d.dft");
  EXPECT_EQ(NamesOf(scanning.PendingFiles()), listed);
}

TEST(DirectoryQueueOrderTest, ClaimsOfAnEarlierRunComeFirst) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  Write(temp / "in/a.dft", "x");
  Write(temp / "in/old.dft.claim", "x");
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  NoPrinter printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.Start(entries);
  EXPECT_EQ(NamesOf(scanning.PendingFiles()), (std::vector<std::string>{"old.dft.claim", "a.dft"}));
}

// What is named like a drop file but is a pipe or a link never prints; at start each is said once.
TEST(DirectoryQueueOrderTest, PipesAndLinksNamedLikeDropFilesAreNamed) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  Write(temp / "outside.txt", "x");
  fs::create_symlink(temp / "outside.txt", temp / "in/link.dft");
  ASSERT_EQ(mkfifo((temp / "in/pipe.dft").c_str(), 0600), 0);
  Write(temp / "in/real.dft", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  struct NotingPrinter : NoPrinter {
    std::vector<std::string> notes;
    void Note(const std::string& text) override { notes.push_back(text); }
  } printer;
  std::vector<std::unique_ptr<CScanEntry>> entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  CDirectoryScanning scanning(printer, nullptr);
  ASSERT_TRUE(scanning.Start(entries));
  EXPECT_EQ(NamesOf(scanning.PendingFiles()), (std::vector<std::string>{"real.dft"}));
  std::sort(printer.notes.begin(), printer.notes.end());
  ASSERT_EQ(printer.notes.size(), 2u);
  EXPECT_EQ(printer.notes[0], "\"" + (temp / "in/link.dft") + "\" is not a regular file; it is left where it is.");
  EXPECT_EQ(printer.notes[1], "\"" + (temp / "in/pipe.dft") + "\" is not a regular file; it is left where it is.");
  scanning.Stop(entries);
}

TEST(DirectoryQueueOrderTest, EntriesWithoutFolderOrMaskAreNotWatched) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  Write(temp / "in/a.dft", "x");
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries.push_back(std::make_unique<CScanEntry>());
  entries[1]->m_strFileMask = "*.dft";
  NoPrinter printer;
  CDirectoryScanning scanning(printer, nullptr);
  EXPECT_TRUE(scanning.Start(entries));
  Cp(temp, "b.dft");
  PumpFor(100);
  EXPECT_TRUE(scanning.PendingFiles().empty());
  EXPECT_FALSE(scanning.Start(entries));
}

TEST(DirectoryDrainTest, OneFilePerIdleCallWithAPauseAfterEach) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  Write(temp / "in/1.dft", "*FORMAT,a.lbx\nV,1\n*PRINTLABEL\n");
  Write(temp / "in/2.dft", "*FORMAT,a.lbx\nV,2\n*PRINTLABEL\n");
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  NoPrinter printer;
  int wakes = 0;
  CDirectoryScanning scanning(printer, [&] { ++wakes; });
  scanning.Start(entries);
  EXPECT_TRUE(scanning.OnIdle());
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_FALSE(scanning.OnIdle());  // paused
  const int before = wakes;
  PumpUntil([&] { return wakes > before; });
  EXPECT_TRUE(scanning.OnIdle());
  EXPECT_EQ(printer.printed.size(), 2u);
  EXPECT_TRUE(scanning.PendingFiles().empty());
  EXPECT_TRUE(fs::exists(temp / "in/1.dft.old"));
  EXPECT_TRUE(fs::exists(temp / "in/2.dft.old"));
  // Finished files are not queued again by their new names.
  PumpFor(150);
  EXPECT_TRUE(scanning.PendingFiles().empty());
}

TEST(DirectoryDrainTest, StoppedScanningDoesNotDrain) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  Write(temp / "in/1.dft", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  NoPrinter printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.Start(entries);
  scanning.Stop(entries);
  EXPECT_FALSE(scanning.OnIdle());
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(scanning.PendingFiles().size(), 1u);
}

// Files that are skipped and stay in the folder (too large, a pipe) are named once; our own look at them must not
// queue them again and again. Once one changes it is looked at anew. A file under the name of a claim that a live
// server holds is no such file: it prints under a claim of its own, and the live server's claim is left alone.
TEST(DirectoryDrainTest, ASkippedFileIsNamedOnceUntilItChanges) {
  TempFolder temp;
  fs::create_directory(temp / "in");
  Write(temp / "in/big.dft", std::string(kMaxDropFileBytes + 1, 'x'));
  Write(temp / "in/held.dft", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  Write(temp / "in/held.dft.claim", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  // A live server's lock on its claim.
  const int claimFd = open((temp / "in/held.dft.claim").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(claimFd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(claimFd, F_OFD_SETLK, &lock), 0);
  Entries entries;
  entries.push_back(std::make_unique<CScanEntry>());
  entries[0]->m_strFolder = temp / "in";
  entries[0]->m_strFileMask = "*.dft";
  struct NotingPrinter : NoPrinter {
    std::vector<std::string> notes;
    void Note(const std::string& text) override { notes.push_back(text); }
    size_t About(const std::string& name) const {
      return std::count_if(notes.begin(), notes.end(),
                           [&](const std::string& n) { return n.find("/in/" + name + "\"") != std::string::npos; });
    }
  } printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.SetPauseMilliseconds(1);
  auto drain = [&](int milliseconds) {
    PumpUntil(
        [&] {
          while (scanning.OnIdle()) {
          }
          return false;
        },
        milliseconds);
  };
  scanning.Start(entries);
  // A pipe named like a drop file that a writer opened and closed.
  ASSERT_EQ(mkfifo((temp / "in/pipe.dft").c_str(), 0600), 0);
  close(open((temp / "in/pipe.dft").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  drain(1000);
  EXPECT_EQ(printer.About("big.dft"), 1u);
  EXPECT_EQ(printer.About("held.dft"), 0u);
  EXPECT_EQ(printer.About("pipe.dft"), 1u);
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_TRUE(fs::exists(temp / "in/held.dft.old"));
  EXPECT_TRUE(fs::exists(temp / "in/held.dft.claim"));
  EXPECT_TRUE(scanning.PendingFiles().empty());

  // Changed, it is looked at again (and named again, while it is still too large).
  {
    std::ofstream out(temp / "in/big.dft", std::ios::app);
    out << "more";
  }
  drain(500);
  EXPECT_EQ(printer.About("big.dft"), 2u);
  EXPECT_EQ(printer.About("pipe.dft"), 1u);
  EXPECT_EQ(printer.printed.size(), 1u);
  close(claimFd);
}

// A server that dies leaves its claim behind with no event; a live server takes it over before long, once, and
// leaves alone the claim that a live server holds.
TEST(DirectoryDrainTest, ALiveServerTakesOverTheClaimOfADeadOne) {
  TempFolder temp;
  Entries entries = DropFolderIn(temp);
  NoPrinter printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.SetPauseMilliseconds(1);
  scanning.SetClaimSweepMilliseconds(100);
  scanning.Start(entries);
  // Claimed by other servers after this one started: one still at work, one killed (its lock went with it).
  Write(temp / "in/held.dft.claim", "*FORMAT,a.lbx\nV,held\n*PRINTLABEL\n");
  const int heldFd = open((temp / "in/held.dft.claim").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(heldFd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(heldFd, F_OFD_SETLK, &lock), 0);
  Write(temp / "in/orphan.dft.claim", "*FORMAT,a.lbx\nV,orphan\n*PRINTLABEL\n");
  PumpUntil(
      [&] {
        while (scanning.OnIdle()) {
        }
        return fs::exists(temp / "in/orphan.dft.old");
      },
      30000);
  PumpUntil(
      [&] {
        while (scanning.OnIdle()) {
        }
        return false;
      },
      400);
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_NE(printer.printed[0].find("orphan"), std::string::npos);
  EXPECT_TRUE(fs::exists(temp / "in/held.dft.claim"));
  close(heldFd);
  scanning.Stop(entries);
}

// A print server that is down: the claim waits, is tried again after pauses that grow to the longest, is named
// once (and again only when a try ends otherwise), stays this server's while it waits, and prints once the
// service is back.
TEST(DirectoryDrainTest, AClaimTheServiceDidNotTakeIsTriedAgainAfterGrowingPauses) {
  TempFolder temp;
  Entries entries = DropFolderIn(temp);
  struct DownPrinter : NoPrinter {
    bool up = false;
    std::string why = "the print server cannot be reached";
    std::vector<std::chrono::steady_clock::time_point> tries;
    std::vector<std::string> notes;
    DropFilePrintOutcome Print(const DropFilePrint& print, const std::string& file,
                               const std::string& named) override {
      tries.push_back(std::chrono::steady_clock::now());
      if (up) return NoPrinter::Print(print, file, named);
      return DropFilePrintOutcome::serviceFailed;
    }
    std::string ServiceFailure() const override { return "\"a.lbx\" did not print: " + why; }
    void Note(const std::string& text) override { notes.push_back(text); }
  } printer;
  constexpr int kFirst = 100, kLongest = 300;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.SetPauseMilliseconds(1);
  scanning.SetClaimSweepMilliseconds(20);
  scanning.SetRetryPauses(kFirst, kLongest);
  Write(temp / "in/job.dft", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  scanning.Start(entries);
  ASSERT_TRUE(DrainUntil(scanning, [&] { return printer.tries.size() >= 5; })) << "waited 30 s for five tries";
  // Never sooner than its pause: 100, 200, then the longest, 300 ms.
  const int pauses[] = {kFirst, 2 * kFirst, kLongest, kLongest};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(printer.tries[i + 1] - printer.tries[i]).count(),
              pauses[i])
        << "pause " << i + 1;
  ASSERT_EQ(printer.notes.size(), 1u) << "the wait and its reason, once";
  const std::string said = "(\"a.lbx\" did not print: the print server cannot be reached); it stays claimed as \"" +
                           (temp / "in/job.dft.claim") + "\"";
  EXPECT_NE(printer.notes[0].find(said), std::string::npos)
      << printer.notes[0];
  EXPECT_NE(printer.notes[0].find("tried again in 1 s, then after pauses that grow to 1 s"), std::string::npos)
      << printer.notes[0];
  // While it waits the claim is this server's: another server passes it over.
  NoPrinter other;
  EXPECT_EQ(ProcessDropFile(temp / "in/job.dft.claim", DropFileSettings{}, other), DropFileStep::another);
  EXPECT_TRUE(other.printed.empty());

  // Another reason is named again, once.
  printer.why = "the queue is gone";
  const size_t tried = printer.tries.size();
  ASSERT_TRUE(DrainUntil(scanning, [&] { return printer.tries.size() >= tried + 3; }))
      << "waited 30 s for three more tries";
  ASSERT_EQ(printer.notes.size(), 2u);
  EXPECT_NE(printer.notes[1].find("the queue is gone"), std::string::npos) << printer.notes[1];

  printer.up = true;
  ASSERT_TRUE(DrainUntil(scanning, [&] { return fs::exists(temp / "in/job.dft.old"); }))
      << "waited 30 s for the print once the service is back";
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_FALSE(fs::exists(temp / "in/job.dft.claim"));
  ASSERT_EQ(printer.notes.size(), 3u);
  EXPECT_NE(printer.notes[2].find("is done, at try"), std::string::npos) << printer.notes[2];
  scanning.Stop(entries);
}

// A claim whose progress the disk does not take waits for the disk, named once as such, and the line that ends
// it names the disk, not the print service. (A folder in the place of the count's side file stands for a disk
// that takes nothing; a full disk takes the same way through the program, FullDiskServersTest.)
TEST(DirectoryDrainTest, AClaimThatWaitedForTheDiskEndsNamingTheDisk) {
  TempFolder temp;
  Entries entries = DropFolderIn(temp);
  struct NotingPrinter : NoPrinter {
    std::vector<std::string> notes;
    void Note(const std::string& text) override { notes.push_back(text); }
  } printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.SetPauseMilliseconds(1);
  scanning.SetRetryPauses(50, 100);
  fs::create_directories(temp / "in/job.dft.claim.count.tmp");
  Write(temp / "in/job.dft", "*FORMAT,a.lbx\n*PRINTLABEL\n");
  scanning.Start(entries);
  ASSERT_TRUE(DrainUntil(scanning, [&] { return !printer.notes.empty(); })) << "waited 30 s for the wait";
  EXPECT_NE(printer.notes[0].find("is not sent: the disk does not take the progress of its claim"), std::string::npos)
      << printer.notes[0];
  EXPECT_TRUE(printer.printed.empty());
  fs::remove(temp / "in/job.dft.claim.count.tmp");
  ASSERT_TRUE(DrainUntil(scanning, [&] { return fs::exists(temp / "in/job.dft.old"); }))
      << "waited 30 s for the print once the disk takes its progress";
  EXPECT_EQ(printer.printed.size(), 1u);
  ASSERT_EQ(printer.notes.size(), 2u) << printer.notes.back();
  EXPECT_NE(printer.notes[1].find("The drop file \"" + (temp / "in/job.dft") + "\" that waited for the disk is done, "
                                  "at try "),
            std::string::npos)
      << printer.notes[1];
  scanning.Stop(entries);
}

// A new drop file under the name of a claim that waits for its next try is a drop file of its own: it prints at
// once under a claim of its own, and the waiting claim keeps its pauses and is not named again.
TEST(DirectoryDrainTest, ANewFileOfTheNameOfAWaitingClaimPrintsAtOnceAndTheClaimKeepsWaiting) {
  TempFolder temp;
  Entries entries = DropFolderIn(temp);
  // The old file's print does not go; any other does.
  struct HalfPrinter : NoPrinter {
    int oldTries = 0;
    std::vector<std::string> notes;
    DropFilePrintOutcome Print(const DropFilePrint& print, const std::string& file,
                               const std::string& named) override {
      if (print.promptData == "V,old") {
        ++oldTries;
        return DropFilePrintOutcome::serviceFailed;
      }
      return NoPrinter::Print(print, file, named);
    }
    void Note(const std::string& text) override { notes.push_back(text); }
  } printer;
  CDirectoryScanning scanning(printer, nullptr);
  scanning.SetPauseMilliseconds(1);
  scanning.SetClaimSweepMilliseconds(20);
  scanning.SetRetryPauses(60 * 1000, 60 * 1000);
  Write(temp / "in/job.dft", "*FORMAT,a.lbx\nV,old\n*PRINTLABEL\n");
  scanning.Start(entries);
  ASSERT_TRUE(DrainUntil(scanning, [&] { return printer.oldTries == 1 && fs::exists(temp / "in/job.dft.claim"); }))
      << "waited 30 s for the first try";
  ASSERT_EQ(printer.notes.size(), 1u) << "the wait, once";

  Write(temp / "in/job.tmp", "*FORMAT,a.lbx\nV,new\n*PRINTLABEL\n");
  fs::rename(temp / "in/job.tmp", temp / "in/job.dft");
  ASSERT_TRUE(DrainUntil(scanning, [&] { return fs::exists(temp / "in/job.dft.old"); }))
      << "waited 30 s for the new file's print";
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"V,new"}));
  EXPECT_FALSE(fs::exists(temp / "in/job.dft"));
  // A few sweeps later the claim still waits for its minute, tried once and named once.
  DrainUntil(scanning, [] { return false; }, 200);
  EXPECT_TRUE(fs::exists(temp / "in/job.dft.claim"));
  EXPECT_EQ(printer.oldTries, 1);
  EXPECT_EQ(printer.notes.size(), 1u) << printer.notes.back();
  scanning.Stop(entries);
}

}  // namespace
}  // namespace zt
