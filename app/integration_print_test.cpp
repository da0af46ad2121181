// The unattended print server as a user runs it: "zentagra -integration INTEGRATION=server.lbi" without a
// display prints the drop files of its watched folder on a private CUPS server's socket queue, and a SIGKILL in
// the middle of the run loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "app/watched_folder_testing.h"
#include "automation/scan_configuration.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::WaitFor;
using testing::TempFolder;

// Starts the program in integration mode without a display; its standard error goes to errors.
pid_t StartServer(const TempFolder& temp, const std::string& server, const std::string& errors) {
  return testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-integration", "/INTEGRATION=" + (temp / "server.lbi")},
                                       temp, server, errors);
}

// temp/drop holding the label of a prompt "Item" as label.lbx, the one folder of the scan configuration
// temp/server.lbi; its path.
std::string DropFolderOfTheLabel(const TempFolder& temp) {
  const std::string drop = temp / "drop";
  fs::create_directories(drop);
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  testing::WriteBytes(temp / "server.lbi", testing::WatchedFolderScan(drop));
  return drop;
}

std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().ends_with(suffix)) names.push_back(e.path().filename().string());
  return names;
}

TEST(IntegrationServerTest, PrintsEveryDropFileOnceAcrossAKill) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  TempFolder temp;
  const std::string drop = temp / "drop";
  fs::create_directories(drop);
  fs::permissions(drop, fs::perms::owner_all);
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));

  ScanConfiguration configuration;
  for (int32_t kind : {ScanWatchedFolder, ScanMailbox}) {
    auto entry = std::make_unique<CScanEntry>();
    entry->m_nKind = kind;
    entry->m_strFolder = drop;
    entry->m_strFileMask = "*.dft";
    entry->m_strMailServer = "pop.mail.invalid";
    configuration.entries.push_back(std::move(entry));
  }
  const std::vector<uint8_t> lbi = WriteScanConfiguration(configuration);
  std::ofstream(temp / "server.lbi", std::ios::binary)
      .write(reinterpret_cast<const char*>(lbi.data()), static_cast<std::streamsize>(lbi.size()));

  // Ten files of one print each, and one of three prints, written before the server starts.
  std::vector<std::string> values;
  auto section = [&](const std::string& value) {
    values.push_back(value);
    return "*FORMAT,label.lbx\r\nItem," + value + "\r\n*PRINTERNAME,raw9100\r\n*PRINTLABEL\r\n";
  };
  for (int i = 1; i <= 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/job-%02d.dft", i);
    std::ofstream(drop + name) << section("Value-" + std::to_string(i));
  }
  std::ofstream(drop + "/job-11.dft") << section("Triple-a") << section("Triple-b") << section("Triple-c");

  const std::string errors = temp / "stderr.txt";
  pid_t pid = StartServer(temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(cups.WaitForSinkJobs(3, 30));
  // The kill falls inside a print, with files still waiting, however fast the server went so far: with the
  // scheduler held the print in hand cannot end, and two files more come in while it hangs (if it had finished
  // the others, it takes one of these and the other waits).
  cups.Hold();
  for (const char* late : {"Held-1", "Held-2"}) {
    std::ofstream(temp / "held.tmp") << section(late);
    fs::rename(temp / "held.tmp", drop + "/" + late + ".dft");
  }
  const bool inAPrint = WaitFor([&] { return !FilesEndingIn(drop, ".claim").empty(); }, 60);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  cups.Release();
  ASSERT_TRUE(inAPrint) << "the server began no print while the scheduler was held";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(FilesEndingIn(drop, ".dft").empty()) << "the kill came after the last file";

  // A file written while the server is down, and one while it runs again.
  std::ofstream(drop + "/late-1.dft") << section("Late-1");
  pid = StartServer(temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  std::ofstream(drop + "/late-2.tmp") << section("Late-2");
  fs::rename(drop + "/late-2.tmp", drop + "/late-2.dft");
  const bool drained = WaitFor(
      [&] {
        return FilesEndingIn(drop, ".dft").empty() && FilesEndingIn(drop, ".claim").empty() &&
               cups.SinkJobs().size() >= values.size();
      },
      90);
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(drained) << said;
  EXPECT_TRUE(FilesEndingIn(drop, ".claim").empty());
  EXPECT_TRUE(FilesEndingIn(drop, ".count").empty());
  EXPECT_EQ(FilesEndingIn(drop, ".dft.old").size(), 15u);

  // Jobs in flight at the kill may still arrive: count once the server has printed all it was given.
  ASSERT_TRUE(cups.WaitForIdle()) << "the print server still printing, or the listener missing a completed job";
  std::map<std::string, int> printed;
  for (const std::string& job : cups.SinkJobs()) ++printed[testing::PdfText(job)];
  int extra = 0;
  for (const std::string& value : values) {
    EXPECT_GE(printed["Item" + value], 1) << value << "\n" << said;
    extra += std::max(0, printed["Item" + value] - 1);
  }
  EXPECT_LE(extra, 1) << said;
  size_t total = 0;
  for (const auto& [text, count] : printed) total += static_cast<size_t>(count);
  EXPECT_EQ(total, values.size() + static_cast<size_t>(extra));
}

// While the print server is down, a request that names its printer waits, claimed, and prints when the server is
// back, as one without a printer does; a printer the running server does not have is refused, named once.
TEST(IntegrationServerTest, ARequestForItsPrinterWaitsOutAPrintServerOutage) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  TempFolder temp;
  const std::string drop = DropFolderOfTheLabel(temp);
  const auto request = [&](const std::string& name, const std::string& printer, const std::string& value) {
    std::ofstream(temp / "request.tmp") << "*FORMAT,label.lbx\r\nItem," << value << "\r\n*PRINTERNAME," << printer
                                        << "\r\n*PRINTLABEL\r\n";
    fs::rename(temp / "request.tmp", drop + "/" + name);
  };
  const std::string errors = temp / "stderr.txt";
  auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  pid_t pid = StartServer(temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  struct KillLeftOver {
    pid_t& pid;
    ~KillLeftOver() {
      if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
  } killLeftOver{pid};
  request("before.dft", "raw9100", "Before");
  ASSERT_TRUE(cups.WaitForSinkJobs(1, 60)) << said();
  // Ended at the scheduler too: a job it stopped inside would come back with it.
  ASSERT_TRUE(cups.WaitForQueueJobs("raw9100", 1)) << said();

  cups.Stop();
  request("outage.dft", "raw9100", "Outage");
  ASSERT_TRUE(WaitFor([&] { return count(said(), "it stays claimed as") == 1; }, 60)) << said();
  EXPECT_TRUE(fs::exists(drop + "/outage.dft.claim"));
  EXPECT_NE(said().find("cannot be reached to print on \"raw9100\""), std::string::npos) << said();

  ASSERT_TRUE(cups.Restart()) << cups.Error();
  request("unknown.dft", "nosuch", "Unknown");
  // The claim's next try comes a minute after the first.
  const bool printed = WaitFor(
      [&] { return cups.SinkJobs().size() >= 2 && fs::exists(drop + "/outage.dft.old") &&
                   fs::exists(drop + "/unknown.dft.old"); },
      150);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = 0;
  const std::string all = said();
  ASSERT_TRUE(printed) << all;
  ASSERT_TRUE(cups.WaitForIdle()) << all;
  ASSERT_EQ(cups.SinkJobs().size(), 2u) << all;
  EXPECT_EQ(testing::PdfText(cups.SinkJobs()[1]), "ItemOutage");
  EXPECT_FALSE(fs::exists(drop + "/outage.dft.claim"));
  EXPECT_EQ(count(all, "is not known"), 1u) << all;
  EXPECT_NE(all.find("The printer \"nosuch\" named by \"" + drop + "/unknown.dft\" is not known"), std::string::npos)
      << all;
  EXPECT_EQ(count(all, "that waited for the print service is done"), 1u) << all;
}

// While the print server (CUPS) is down, what a request waits for is named as the user mends it, that the print
// server cannot be reached, not by what libcups last said of the socket it lost: when a print does not go, and
// when a claim left by a server that stopped cannot ask its queues which of its prints they hold.
TEST(IntegrationServerTest, WhileThePrintServerIsDownARequestWaitsForItByName) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  TempFolder temp;
  const std::string drop = DropFolderOfTheLabel(temp);
  const auto request = [&](const std::string& name, const std::string& value) {
    std::ofstream(temp / "request.tmp") << "*FORMAT,label.lbx\r\nItem," << value << "\r\n*PRINTLABEL\r\n";
    fs::rename(temp / "request.tmp", drop + "/" + name);
  };
  const std::string errors = temp / "stderr.txt";
  const auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const auto stop = [](pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  };
  // The label's own printer, raw9100, is the print server's default.
  pid_t pid = StartServer(temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  request("first.dft", "First");
  ASSERT_TRUE(cups.WaitForSinkJobs(1, 60)) << said();
  ASSERT_TRUE(cups.WaitForQueueJobs("raw9100", 1)) << said();

  cups.Stop();
  request("outage.dft", "Outage");
  const bool waited = WaitFor([&] { return said().find("it stays claimed as") != std::string::npos; }, 60);
  stop(pid);
  ASSERT_TRUE(waited) << said();
  const std::string unreachable = "the print server at " + cups.Server() + " cannot be reached";
  const std::string printing = said();
  EXPECT_NE(printing.find("did not print: T" + unreachable.substr(1)), std::string::npos) << printing;
  // A server that starts while the print server is still down takes the claim over, and cannot ask.
  fs::remove(errors);
  pid = StartServer(temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  const bool asked = WaitFor([&] { return said().find("it stays claimed as") != std::string::npos; }, 60);
  stop(pid);
  ASSERT_TRUE(asked) << said();
  const std::string taken = said();
  EXPECT_NE(taken.find("cannot be asked which prints reached it already: " + unreachable), std::string::npos)
      << taken;
  for (const std::string& log : {printing, taken})
    for (const char* library : {"Bad file descriptor", "does not exist", "Connection refused"})
      EXPECT_EQ(log.find(library), std::string::npos) << log;
}

// A print server watching two folders prints ten drop files, five from each with its own label and half of them
// on the label's own printer, and writes its settings.ini at most once the whole run: a value is written when it
// changes, never at a print (a program whose settings are rewritten at every print leaves a copy of them, the
// mailbox password among it, at every kill).
TEST(IntegrationServerTest, TenDropFilesFromTwoFoldersWriteTheSettingsAtMostOnce) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  TempFolder temp;
  const std::vector<std::string> drops = {temp / "north", temp / "south"};
  for (const std::string& drop : drops) {
    fs::create_directories(drop);
    testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  }
  fs::create_directories(temp / "home/temp");
  testing::WriteBytes(temp / "home/temp/defaultlabelprint.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  testing::WriteBytes(temp / "server.lbi", testing::WatchedFoldersScan(drops));
  const std::string config = temp / "config/KLD-Zentagra";
  fs::create_directories(config);
  // Every way the file can be written: replaced by a rename, or written in place.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, config.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  const std::string errors = temp / "stderr.txt";
  const pid_t pid = StartServer(temp, cups.Server(), errors);
  ASSERT_GT(pid, 0);
  for (int i = 1; i <= 10; ++i) {
    const std::string drop = drops[i % 2];
    std::ofstream(temp / "request.tmp") << "*FORMAT,label.lbx\r\nItem,Request-" << i << "\r\n"
                                        << (i % 4 < 2 ? "*PRINTERNAME,raw9100\r\n" : "") << "*PRINTLABEL\r\n";
    fs::rename(temp / "request.tmp", drop + "/request-" + std::to_string(i) + ".dft");
  }
  const bool printed = WaitFor(
      [&] {
        return FilesEndingIn(drops[0], ".dft.old").size() + FilesEndingIn(drops[1], ".dft.old").size() == 10 &&
               cups.SinkJobs().size() >= 10;
      },
      120);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(printed) << said;
  // A replacement is a move onto the name (its last close follows under the new name), a write in place a close.
  int writes = 0;
  bool moved = false;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len && std::string(event->name) == "settings.ini") {
        if ((event->mask & IN_MOVED_TO) || !moved) ++writes;
        moved = event->mask & IN_MOVED_TO;
      }
      at += sizeof(inotify_event) + event->len;
    }
  close(watch);
  EXPECT_LE(writes, 1) << said;
  EXPECT_EQ(cups.SinkJobs().size(), 10u) << said;
}

// The code page of ANSI drop files is written into settings.ini with its default; a file in it prints its letters
// though some of its bytes read as UTF-8 by chance; a file that cannot be read is named once, with why.
TEST(IntegrationServerTest, DropFilesAreReadInTheCodePageTheSettingsShow) {
  TempFolder temp;
  const std::string drop = temp / "drop", out = temp / "out", settings = temp / "config/KLD-Zentagra/settings.ini";
  fs::create_directories(drop);
  fs::create_directories(out);
  fs::create_directories(temp / "config/KLD-Zentagra");
  fs::create_directories(temp / "home/temp");
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  // The label integration mode opens at start.
  testing::WriteBytes(temp / "home/temp/defaultlabelprint.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  testing::WriteBytes(temp / "server.lbi", testing::WatchedFolderScan(drop));
  const std::string errors = temp / "stderr.txt";
  auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const struct {
    const char* setting;  // the [Text] lines of settings.ini before the start
    std::string good, letters, bad, why;
  } runs[] = {
      {"", "\x84" "Fu\xDF\x93 Gr\xF6\xDF" "e", "Item„Fuß“Größe", "caf\xC3\xA9 caf\xE9",
       "cannot be read: it mixes UTF-8 text with bytes that are not UTF-8 (the first at byte 33)"},
      {"[Text]\nAnsiCodePage=932\n", "\xDB\xB0\xD9 \xC3\xB0\xCC\xDE\xD9\xB8\xDB\xBD", "Itemﾛｰﾙﾃｰﾌﾞﾙｸﾛｽ",
       "\x82\x20",
       "cannot be read: it is not text in the ANSI code page 932 (byte 24)"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.letters);
    for (const auto& f : fs::directory_iterator(out)) fs::remove(f.path());
    std::ofstream(settings) << "[Printing]\nOutputFolder=" << out << "\n" << run.setting;
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& [name, value] : {std::pair{"good", run.good}, std::pair{"bad", run.bad}})
      std::ofstream(drop + "/" + name + ".dft", std::ios::binary)
          << "*FORMAT,label.lbx\r\nItem," << value << "\r\n*PRINTTOFILE," << name << ".pdf\r\n*PRINTLABEL\r\n";
    fs::remove(errors);
    const pid_t pid = StartServer(temp, temp / "no-cups.sock", errors);
    ASSERT_GT(pid, 0);
    const bool done =
        WaitFor([&] { return fs::exists(drop + "/good.dft.old") && fs::exists(drop + "/bad.dft.old"); }, 60);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    const std::string all = said();
    ASSERT_TRUE(done) << all;
    EXPECT_EQ(testing::PdfText(out + "/good.pdf"), run.letters);
    EXPECT_FALSE(fs::exists(out + "/bad.pdf"));
    EXPECT_EQ(all, "Zentagra: \"bad.dft\": The drop file " + run.why + "; it is not carried out.\n");
    std::ifstream in(settings);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(written.find(*run.setting ? "AnsiCodePage=932" : "[Text]\nAnsiCodePage=1252"), std::string::npos)
        << written;
    fs::remove(drop + "/good.dft.old");
    fs::remove(drop + "/bad.dft.old");
  }
}

// A drop file that arrives under the name of a claim waiting for its next try is a drop file of its own: it prints
// at once, and the waiting claim keeps its pause (a minute) and is named once.
TEST(IntegrationServerTest, ANewDropFileUnderTheNameOfAWaitingClaimPrintsAtOnce) {
  TempFolder temp;
  const std::string drop = temp / "drop", out = temp / "out";
  fs::create_directories(drop);
  fs::create_directories(out);
  fs::create_directories(temp / "config/KLD-Zentagra");
  {
    std::ofstream settings(temp / "config/KLD-Zentagra/settings.ini");
    settings << "[Printing]\nOutputFolder=" << out << "\n";
  }
  fs::permissions(temp / "config/KLD-Zentagra/settings.ini", fs::perms::owner_read | fs::perms::owner_write);
  // A label whose data source is gone waits, claimed; the other prints.
  testing::WriteBytes(drop + "/gone.lbx", testing::LabelFileBytes(testing::UnreadableSourceLabel(temp / "gone.db")));
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  const std::vector<uint8_t> lbi = testing::WatchedFolderScan(drop);
  testing::WriteBytes(temp / "server.lbi", lbi);

  std::ofstream(drop + "/job.dft") << "*FORMAT,gone.lbx\r\n*PRINTTOFILE,gone.pdf\r\n*PRINTLABEL\r\n";
  const std::string errors = temp / "stderr.txt";
  const pid_t pid = StartServer(temp, temp / "no-cups.sock", errors);
  ASSERT_GT(pid, 0);
  auto said = [&] {
    std::ifstream in(errors);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const bool claimed = WaitFor(
      [&] { return fs::exists(drop + "/job.dft.claim") && count(said(), "it stays claimed as") == 1; }, 30);
  if (!claimed) kill(pid, SIGKILL);
  ASSERT_TRUE(claimed) << said();

  std::ofstream(drop + "/job.tmp") << "*FORMAT,label.lbx\r\nItem,Fresh\r\n*PRINTTOFILE,fresh.pdf\r\n*PRINTLABEL\r\n";
  fs::rename(drop + "/job.tmp", drop + "/job.dft");
  const bool printed = WaitFor([&] { return fs::exists(out + "/fresh.pdf") && fs::exists(drop + "/job.dft.old"); }, 30);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string all = said();
  ASSERT_TRUE(printed) << all;
  EXPECT_EQ(testing::PdfText(out + "/fresh.pdf"), "ItemFresh");
  EXPECT_FALSE(fs::exists(out + "/gone.pdf"));
  EXPECT_TRUE(fs::exists(drop + "/job.dft.claim")) << "the waiting claim is left as it was";
  EXPECT_FALSE(fs::exists(drop + "/job.dft"));
  EXPECT_EQ(count(all, "it stays claimed as"), 1u) << all;
  EXPECT_EQ(all.find("left for the next start"), std::string::npos) << all;
}

// A zero ends a drop file's job: zeros in the few bytes after it are no sign of another encoding, and the job
// prints.
TEST(IntegrationServerTest, ADropFileWhoseJobAZeroEndsPrintsItsJob) {
  TempFolder temp;
  const std::string drop = temp / "drop", out = temp / "out";
  fs::create_directories(drop);
  fs::create_directories(out);
  fs::create_directories(temp / "config/KLD-Zentagra");
  std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[Printing]\nOutputFolder=" << out << "\n";
  testing::WriteBytes(drop + "/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  testing::WriteBytes(temp / "server.lbi", testing::WatchedFolderScan(drop));
  const std::string job = "*FORMAT,label.lbx\r\nItem,Fresh\r\n*PRINTTOFILE,fresh.pdf\r\n*PRINTLABEL\r\n";
  std::ofstream(drop + "/job.tmp", std::ios::binary) << job + std::string("\0x\0y\0", 5);
  fs::rename(drop + "/job.tmp", drop + "/job.dft");
  const std::string errors = temp / "stderr.txt";
  const pid_t pid = StartServer(temp, temp / "no-cups.sock", errors);
  ASSERT_GT(pid, 0);
  const bool printed = WaitFor([&] { return fs::exists(out + "/fresh.pdf") && fs::exists(drop + "/job.dft.old"); }, 30);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(printed) << said;
  EXPECT_EQ(testing::PdfText(out + "/fresh.pdf"), "ItemFresh");
  EXPECT_NE(said.find("holds a zero"), std::string::npos) << said;
}

}  // namespace
}  // namespace zt
