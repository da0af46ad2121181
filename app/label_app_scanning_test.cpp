// The application's part in unattended printing, in process: the scanning commands and their questions, the
// scan configuration file with its passwords, and drop files printed to files through the real print chain.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/label_app.h"
#include "app/label_app_drop_file_printer.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::ScriptedRuntime;
using testing::TempFolder;

// Reads the file as raw bytes. A file that cannot be opened gives an empty vector and no error, so
// callers check the size or compare the content.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ScanningAppTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(temp / "home"); }
  // Runs the program headless; script runs as its main loop.
  int Run(std::function<void()> script, std::vector<const char*> args = {"-integration"}) {
    // The program's name takes the place of argv[0], so a test passes only the real arguments.
    args.insert(args.begin(), "zentagra");
    runtime.windows = false;
    // The exit command ends the run once the script is done. It also follows a failed ASSERT
    // inside the script, because that returns from the script's own function and not from this
    // one.
    runtime.script = [this, script] {
      script();
      app.RouteCommand(ID_APP_EXIT);
    };
    return app.Run(runtime, static_cast<int>(args.size()), args.data());
  }
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  // Names a socket that does not exist, so the tests find no print server, whatever the machine
  // has.
  ScopedEnv cups{"CUPS_SERVER", (temp / "no-cups.sock").c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  // Declared after the environment and the message recorder so that it is built with both in
  // place.
  CLabelApp app;
  ScriptedRuntime runtime;
};

TEST_F(ScanningAppTest, StartAsksUnlessMailboxScanningRuns) {
  fs::create_directories(temp / "home/temp");
  // A refused question must leave scanning off and must not go on to the note.
  messages.answers = {IDNO};
  app.OnStartDirectoryScanning();
  EXPECT_FALSE(app.IsDirectoryScanning());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Confirm Directory Scan");

  messages.answers = {IDYES};
  app.OnStartDirectoryScanning();
  EXPECT_TRUE(app.IsDirectoryScanning());
  // Three in all: the refused question, the accepted one and the note that follows it.
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2].title, "Note");
  // Scanning already runs, so this returns before the question and the count stays at three.
  app.OnStartDirectoryScanning();
  EXPECT_EQ(messages.shown.size(), 3u);

  app.OnStopDirectoryScanning();
  EXPECT_FALSE(app.IsDirectoryScanning());

  // Setting the flag is enough to stand for a running mailbox scan; the start then shows neither
  // the question nor the note.
  app.m_bEmailScanning = 1;
  app.OnStartDirectoryScanning();
  EXPECT_TRUE(app.IsDirectoryScanning());
  EXPECT_EQ(messages.shown.size(), 3u);
  app.OnStopDirectoryScanning();
}

TEST_F(ScanningAppTest, SavedConfigurationIsPrivateWithoutPasswordsAndLoadsBack) {
  // The name is given without an extension; the file is expected as server.lbi.
  runtime.fileToChoose = temp / "server";
  EXPECT_EQ(Run([&] {
              app.m_scanEntries[0]->m_strFolder = "/srv/drop";
              // A password that is easy to recognize, to be searched for in the saved bytes.
              app.m_scanEntries[1]->m_strPassword = "hunter2";
              app.m_printerNames = {"raw9100"};
              // Names and numbers belong together by position, which lets the lookup of "3" at the
              // end find "raw9100".
              app.m_printerNumbers = {3};
              app.m_nRestartHour = 4;
              app.RouteCommand(ID_SAVE_CONFIGURATION);
            }),
            0);
  const std::string saved = temp / "server.lbi";
  struct stat st {};
  ASSERT_EQ(stat(saved.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::vector<uint8_t> bytes = ReadBytes(saved);
  const std::string secret = "hunter2";
  // Searches the whole file, not just the place of the password, so a copy anywhere in it would
  // fail the test.
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), secret.begin(), secret.end()), bytes.end());

  // A second application takes its values from the file; none of them were set on it.
  CLabelApp other;
  EXPECT_EQ(other.LoadScanConfiguration(saved), 0);
  EXPECT_EQ(other.m_scanEntries[0]->m_strFolder, "/srv/drop");
  EXPECT_EQ(other.m_printerNames, (std::vector<std::string>{"raw9100"}));
  EXPECT_EQ(other.m_nRestartHour, 4);
  EXPECT_EQ(other.GetPrinterNameByNumber("3"), "raw9100");
}

TEST_F(ScanningAppTest, APasswordOfAnOlderFileMovesIntoTheSettings) {
  ScanConfiguration c;
  auto e = std::make_unique<CScanEntry>();
  e->m_nKind = ScanMailbox;
  e->m_strMailServer = "mail.example.org";
  e->m_strUser = "ops";
  // The entry has no password yet. The configuration is kept for the second half, which writes it
  // again unchanged.
  c.entries.push_back(std::move(e));
  std::vector<uint8_t> bytes = WriteScanConfiguration(c);
  // The same file as an older program wrote it: the password in place of the empty one.
  const std::string ops = std::string("\x03ops\x00", 5);
  // The file holds each of these texts as a length byte and its characters: 3, "ops", then the 0
  // of the empty password. The pattern needs its explicit size of 5 to include that last zero
  // byte.
  auto at = std::search(bytes.begin(), bytes.end(), ops.begin(), ops.end());
  ASSERT_NE(at, bytes.end());
  // Steps over the 3 and the three letters to the length of the password. That 0 becomes 6, the
  // length of "s3cret", and the characters are inserted right behind it.
  at += 4;
  *at = 6;
  const std::string pw = "s3cret";
  bytes.insert(at + 1, pw.begin(), pw.end());
  std::ofstream(temp / "old.lbi", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The password has to arrive in both places, in the settings under the mailbox's name and in the
  // entry in use.
  ASSERT_EQ(app.LoadScanConfiguration(temp / "old.lbi"), 0);
  EXPECT_EQ(GetProfileString(CLabelApp::kScanSection, "MailPassword.ops@mail.example.org"), "s3cret");
  EXPECT_EQ(app.m_scanEntries[0]->m_strPassword, "s3cret");
  // A file of this version holds none: the mailbox's password is the one the settings keep for it.
  const std::vector<uint8_t> current = WriteScanConfiguration(c);
  std::ofstream(temp / "new.lbi", std::ios::binary)
      .write(reinterpret_cast<const char*>(current.data()), static_cast<std::streamsize>(current.size()));
  // Emptied so that the value checked below can only have come from the settings.
  app.m_scanEntries[0]->m_strPassword.clear();
  ASSERT_EQ(app.LoadScanConfiguration(temp / "new.lbi"), 0);
  EXPECT_EQ(app.m_scanEntries[0]->m_strPassword, "s3cret");
}

TEST_F(ScanningAppTest, ADamagedOrMissingConfigurationKeepsTheOneInUse) {
  runtime.fileToChoose = temp / "whole.lbi";
  EXPECT_EQ(Run([&] {
              app.m_scanEntries[0]->m_strFolder = "/srv/kept";
              app.RouteCommand(ID_SAVE_CONFIGURATION);
              std::vector<uint8_t> bytes = ReadBytes(temp / "whole.lbi");
              ASSERT_GT(bytes.size(), 3u);
              // Losing the last three bytes leaves a file that begins well and ends too early, so
              // the reader gets through much of it before it fails.
              bytes.resize(bytes.size() - 3);
              std::ofstream(temp / "cut.lbi", std::ios::binary)
                  .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
              // No file holds this folder. If a failed load took over even part of what it had
              // read, "/srv/kept" would show up in its place.
              app.m_scanEntries[0]->m_strFolder = "/srv/in-use";
              // A NaN in place of the version.
              bytes = ReadBytes(temp / "whole.lbi");
              // Eight bytes of 0xFF form a NaN when read as a double. Comparisons of order with a
              // NaN are false, so a check that only asks whether the version is too high would let
              // it through.
              std::fill(bytes.begin(), bytes.begin() + 8, uint8_t(0xFF));
              std::ofstream(temp / "nan.lbi", std::ios::binary)
                  .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
              // Opening a pipe for reading normally waits for a writer, and none comes here; the
              // load has to refuse it without hanging.
              ASSERT_EQ(mkfifo((temp / "fifo.lbi").c_str(), 0600), 0);
              fs::create_directory(temp / "folder.lbi");
              std::ofstream(temp / "huge.lbi", std::ios::binary) << "x";
              // Grows the file to 1 GiB, far above the limit of 16 MB, without writing that much
              // data.
              fs::resize_file(temp / "huge.lbi", uint64_t(1) << 30);
              // Each path comes with the beginning of its reason; the details of the cut file
              // after the bracket are left open.
              const std::pair<std::string, std::string> cases[] = {
                  {temp / "cut.lbi", "it is damaged ("},
                  {temp / "nan.lbi", "it is damaged (no known version of a scan configuration)"},
                  {temp / "missing.lbi", "it does not exist"},
                  {"/dev/zero", "it is no regular file"},
                  {temp / "fifo.lbi", "it is no regular file"},
                  {temp / "folder.lbi", "it is no regular file"},
                  {temp / "huge.lbi", "it is larger than 16 MB"},
                  {"", "no file is named"},
              };
              for (const auto& [path, why] : cases) {
                // Cleared for each case so that the first message is the one this load produced.
                messages.shown.clear();
                EXPECT_EQ(app.LoadScanConfiguration(path), 1) << path;
                ASSERT_EQ(messages.shown.size(), 1u);
                // With a start position of 0, rfind matches only at the very beginning, so the
                // message must open with this text.
                EXPECT_EQ(messages.shown[0].text.rfind("The scan configuration \"" + path + "\" cannot be read: " + why, 0),
                          0u)
                    << messages.shown[0].text;
                EXPECT_EQ(app.m_scanEntries[0]->m_strFolder, "/srv/in-use");
              }
            }),
            0);
}

// One drop file holds four prints. The first and last are good, the second names a label outside
// the scan folder and the third an output outside the output folder; the two bad ones must not
// stop the others.
TEST_F(ScanningAppTest, DropFilesPrintTheirPromptValuesIntoOutputFiles) {
  fs::create_directories(temp / "drop");
  fs::create_directories(temp / "elsewhere");
  testing::WriteBytes(temp / "drop/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  testing::WriteBytes(temp / "elsewhere/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  WriteProfilePath("Printing", "OutputFolder", temp / "out");
  std::ofstream(temp / "drop/job.dft")
      << "*FORMAT,label.lbx\r\nItem,Alpha-1\r\n*PRINTTOFILE,a.pdf\r\n*PRINTLABEL\r\n"
      << "*FORMAT," << (temp / "elsewhere/label.lbx") << "\r\nItem,Never\r\n*PRINTTOFILE,never.pdf\r\n*PRINTLABEL\r\n"
      << "*FORMAT,label.lbx\r\nItem,Beta-2\r\n*PRINTTOFILE,../escape.pdf\r\n*PRINTLABEL\r\n"
      << "*FORMAT,label.lbx\r\nItem,Gamma-3\r\n*QUANTITY,2\r\n*PRINTTOFILE,c.pdf\r\n*PRINTLABEL\r\n";
  app.m_scanEntries[0]->m_strFolder = temp / "drop";
  EXPECT_EQ(Run([&] {
              app.StartAllDirectoryWatchers();
              // The job was there before the start, so starting alone has to find and queue it.
              EXPECT_EQ(app.DirectoryScanning().PendingFiles(), (std::vector<std::string>{temp / "drop/job.dft"}));
              // Works the queue off directly, so the results can be checked as soon as the run
              // ends.
              EXPECT_TRUE(app.DirectoryScanning().OnIdle());
            }),
            0);
  EXPECT_EQ(testing::PdfText(temp / "out/a.pdf"), "ItemAlpha-1");
  // The text appears twice because the quantity of 2 prints the label twice into the same file.
  EXPECT_EQ(testing::PdfText(temp / "out/c.pdf"), "ItemGamma-3ItemGamma-3");
  EXPECT_FALSE(fs::exists(temp / "out/never.pdf"));
  // This is where "../escape.pdf" would land, counted from the output folder.
  EXPECT_FALSE(fs::exists(temp / "escape.pdf"));
  // The finished job carries the .old ending and its claim is gone, although two of its prints
  // were refused.
  EXPECT_TRUE(fs::exists(temp / "drop/job.dft.old"));
  EXPECT_FALSE(fs::exists(temp / "drop/job.dft.claim"));
}

// A print whose data source cannot be read prints nothing and waits, claimed, to be tried again.
TEST_F(ScanningAppTest, ADropFileOfAnUnreadableSourceWaitsClaimed) {
  fs::create_directories(temp / "drop");
  // The database named here is never created, which makes the source unreadable.
  testing::WriteBytes(temp / "drop/db.lbx", testing::LabelFileBytes(testing::UnreadableSourceLabel(temp / "gone.db")));
  WriteProfilePath("Printing", "OutputFolder", temp / "out");
  std::ofstream(temp / "drop/job.dft") << "*FORMAT,db.lbx\r\n*PRINTTOFILE,d.pdf\r\n*PRINTLABEL\r\n";
  app.m_scanEntries[0]->m_strFolder = temp / "drop";
  std::string said;
  EXPECT_EQ(Run([&] {
              app.StartAllDirectoryWatchers();
              ::testing::internal::CaptureStderr();
              EXPECT_TRUE(app.DirectoryScanning().OnIdle());
              said = ::testing::internal::GetCapturedStderr();
            }),
            0);
  EXPECT_FALSE(fs::exists(temp / "out/d.pdf"));
  // Unlike a refused print, this one leaves the job under its claim name and not as .old.
  EXPECT_TRUE(fs::exists(temp / "drop/job.dft.claim"));
  EXPECT_NE(said.find("\"" + (temp / "gone.db") + "\" cannot be opened"), std::string::npos) << said;
}

// Four ways to name a label that must not print: directly in another folder, through a link in the
// scan folder, by climbing out with "..", and a file that does not exist.
TEST_F(ScanningAppTest, LabelsOutsideTheScanAndLabelFoldersAreRefused) {
  fs::create_directories(temp / "drop");
  fs::create_directories(temp / "labels");
  testing::WriteBytes(temp / "labels/label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  fs::create_symlink(temp / "labels/label.lbx", temp / "drop/link.lbx");
  app.m_scanEntries[0]->m_strFolder = temp / "drop";
  // Called without a scan or a queue. The job file is never created; the printer gets only its
  // path.
  CLabelAppDropFilePrinter printer(app);
  DropFilePrint print;
  print.printToFile = 1;
  print.outputFile = "x.pdf";
  for (const std::string& label : {temp / "labels/label.lbx", temp / "drop/link.lbx", temp / "drop/../labels/label.lbx",
                                   temp / "drop/missing.lbx"}) {
    print.label = label;
    EXPECT_EQ(printer.Print(print, temp / "drop/job.dft", "\"job.dft\""), DropFilePrintOutcome::refused) << label;
  }
  // Two folders separated by a semicolon. The first does not exist and is still expected in the
  // list.
  WriteProfilePath(CLabelApp::kScanSection, CLabelApp::kLabelFoldersValue, temp / "other;" + (temp / "labels"));
  const std::vector<std::string> folders = printer.LabelFolders(temp / "drop/job.dft");
  // The scan folder, and each folder of the setting.
  for (const std::string& folder : {temp / "drop", temp / "other", temp / "labels"})
    EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << folder;
}

}  // namespace
}  // namespace zt
