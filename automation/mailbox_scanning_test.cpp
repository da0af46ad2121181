// Mailbox scanning against a private dovecot on loopback (plain, STLS and POP3S with a test CA from certtool):
// matching mail becomes a drop file and leaves the Maildir, other mail stays; and the cases of the check itself.
#include "automation/mailbox_scanning.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <thread>

#include "automation/claim_lock.h"
#include "automation/saved_mail_name.h"
#include "platform/watch/directory_watcher.h"
#include "testsupport/free_port.h"
#include "testsupport/private_dovecot.h"
#include "testsupport/small_file_system.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

extern char** environ;

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The files of a folder but the mails' claims, the ledgers' locks and the saved mails' names (kept until their
// requests are printed), which stay.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name != ".~EmailClaims" && name != ".~EmailFrom" &&
        !(name.starts_with(".~EmailSaved.") && name.ends_with(".lock")))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using testing::PrivateDovecot;

std::vector<std::unique_ptr<CScanEntry>> Mailbox(const std::string& server, const std::string& password,
                                                 const std::string& saveFolder) {
  std::vector<std::unique_ptr<CScanEntry>> entries;
  entries.push_back(std::make_unique<CScanEntry>());  // a folder entry, not checked
  entries.push_back(std::make_unique<CScanEntry>());
  CScanEntry& e = *entries[1];
  e.m_nKind = ScanMailbox;
  e.m_strMailServer = server;
  e.m_strUser = "alice";
  e.m_strPassword = password;
  e.m_strSubjectFilter = "PrintLabel*";
  e.m_strSaveExtension = ".dft";
  e.m_strSaveFolder = saveFolder;
  return entries;
}

// Messages large enough that a kill lands between the first saved message and the end of the session.
void DeliverLargeMessages(PrivateDovecot& dovecot, int count) {
  const std::string padding(200 * 1024, 'x');
  for (int i = 0; i < count; ++i)
    dovecot.Deliver(std::to_string(i) + ".M" + std::to_string(i) + "P1.test", "PrintLabel " + std::to_string(i),
                    "Item,V" + std::to_string(i) + "\r\n;" + padding + "\r\n*FORMAT,a.lbx\r\n*PRINTLABEL\r\n");
}

size_t SavedMessages(const std::string& folder) {
  size_t n = 0;
  for (const std::string& name : Names(folder)) n += name.ends_with(".dft");
  return n;
}

// A check in a process of its own, killed once it has saved three messages; true when it was killed.
bool KillACheckMidway(const std::string& server, const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    auto entries = Mailbox(server, "s3cret", folder);
    CMailboxScanning scanning([](const std::string&) {});
    scanning.CheckMailboxes(entries);
    _exit(0);
  }
  // A check that ends before its third message (a failure) must not leave the test waiting for ever.
  int status = 0;
  while (SavedMessages(folder) < 3) {
    if (waitpid(child, &status, WNOHANG) == child) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

class DovecotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateDovecot::Installed()) GTEST_SKIP() << "dovecot or certtool is not installed (tools/install-deps)";
  }
  TempFolder temp;
  std::vector<std::string> notes;
};

TEST_F(DovecotTest, MatchingMailBecomesADropFileAndLeavesTheMaildir) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  dovecot.Deliver("1.M1P1.test", "PrintLabel 12", "*FORMAT,a.lbx\r\nItem,One\r\n*PRINTLABEL\r\n");
  dovecot.Deliver("2.M2P1.test", "Re: PrintLabel", "not for printing\r\n");
  dovecot.Deliver("3.M3P1.test", "PrintLabel", "*FORMAT,b.lbx\r\n.dotted\r\n*PRINTLABEL\r\n");
  fs::create_directories(temp / "save");
  auto entries = Mailbox("127.0.0.1:" + std::to_string(dovecot.Port()), "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  uint64_t tick = 500;
  scanning.m_clock = [&] { return tick; };  // one millisecond for both: the names still differ
  // A mailbox whose save folder fails is checked again at the next check here (see the waits below).
  scanning.m_retryPauses = {0, 0};
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(Names(temp / "save"), (std::vector<std::string>{"~EmailMsg500.dft", "~EmailMsg501.dft"}));
  EXPECT_EQ(Read(temp / "save/~EmailMsg500.dft"), "*FORMAT,a.lbx\r\nItem,One\r\n*PRINTLABEL\r\n");
  EXPECT_EQ(Read(temp / "save/~EmailMsg501.dft"), "*FORMAT,b.lbx\r\n.dotted\r\n*PRINTLABEL\r\n");
  EXPECT_EQ(dovecot.Messages(), 1u);
  EXPECT_FALSE(entries[1]->m_popClient.IsConnected());

  // The other message stays; a missing save folder keeps a matching one.
  dovecot.Deliver("4.M4P1.test", "PrintLabel 4", "*FORMAT,a.lbx\r\n*PRINTLABEL\r\n");
  entries[1]->m_strSaveFolder = temp / "missing";
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_EQ(dovecot.Messages(), 2u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("mails stay on the server"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find(temp / "missing"), std::string::npos) << notes[0];
  // Named once, not at every check.
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_EQ(notes.size(), 1u);

  // A mail with nothing to print stays, named by its subject and id, once.
  entries[1]->m_strSaveFolder = temp / "save";
  dovecot.DeliverMail("5.M5P1.test", "Message-ID: <5@shop.example>\r\nSubject: =?UTF-8?B?UHJpbnRMYWJlbCDEsQ==?=\r\n"
                                     "MIME-Version: 1.0\r\nContent-Type: text/html\r\n\r\n<p>x</p>\r\n");
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  ASSERT_EQ(notes.size(), 2u) << notes.back();
  EXPECT_NE(notes[1].find("mail \"PrintLabel ı\" <5@shop.example> stays on the server: it has no plain text"),
            std::string::npos)
      << notes[1];
}

// POP3 deletes at QUIT only: a server killed in the middle of a check has saved messages that are still on the
// server. The next check saves none of them again, and every message becomes exactly one drop file.
TEST_F(DovecotTest, AKilledCheckSavesNoMessageTwice) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  constexpr int kMessages = 20;
  DeliverLargeMessages(dovecot, kMessages);
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  ASSERT_TRUE(KillACheckMidway(server, temp / "save")) << "the check ended before it could be killed";
  ASSERT_LT(SavedMessages(temp / "save"), size_t(kMessages));

  auto entries = Mailbox(server, "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(dovecot.Messages(), 0u);
  std::map<std::string, int> items;
  for (const std::string& name : Names(temp / "save"))
    if (name.ends_with(".dft")) ++items[Read(temp / ("save/" + name)).substr(0, 9)];
  EXPECT_EQ(items.size(), size_t(kMessages));
  for (const auto& [item, times] : items) EXPECT_EQ(times, 1) << item;
  // Once the server has deleted them, nothing is kept of them.
  for (const std::string& name : Names(temp / "save")) EXPECT_FALSE(name.starts_with(".~EmailSaved")) << name;
}

// The ledger of a mailbox's saved messages, as a check writes it.
std::string LedgerOf(const std::string& folder, const std::string& mailbox) {
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, mailbox.data(), mailbox.size());
  const std::string path = folder + "/.~EmailSaved." + std::string(digest, 16);
  g_free(digest);
  return path;
}

// A ledger of any size is read (its messages are never saved twice), lines of messages the server no longer has
// (a check killed after its QUIT) go at the next check, another mailbox's ledger in the same folder is left
// alone, and a line can put in place only a file that a check saved.
TEST_F(DovecotTest, TheLedgerKeepsEveryLineItNeedsAndOnlyThose) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  constexpr int kMessages = 20;
  DeliverLargeMessages(dovecot, kMessages);
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  const std::string alice = LedgerOf(temp / "save", "alice@" + server), bob = LedgerOf(temp / "save", "bob@" + server);
  {
    // Lines left by a check killed right after its QUIT, more than a megabyte of them; one names a file of the
    // folder that no check saved.
    std::ofstream out(alice, std::ios::binary);
    for (int i = 0; i < 30000; ++i)
      out << "alice@" << server << "\tgone" << i << "\t.~EmailMsg" << (900000 + i) << ".part\n";
    out << "alice@" << server << "\tgone-file\tkeep.txt\n";
    std::ofstream(bob, std::ios::binary) << "bob@" << server << "\tb1\t.~EmailMsg7.part\n";
  }
  ASSERT_GT(fs::file_size(alice), 1024u * 1024u);
  std::ofstream(temp / "save/keep.txt") << "not a message";
  ASSERT_TRUE(KillACheckMidway(server, temp / "save")) << "the check ended before it could be killed";

  auto entries = Mailbox(server, "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(dovecot.Messages(), 0u);
  std::map<std::string, int> items;
  for (const std::string& name : Names(temp / "save"))
    if (name.ends_with(".dft")) ++items[Read(temp / ("save/" + name)).substr(0, 9)];
  EXPECT_EQ(items.size(), size_t(kMessages));
  for (const auto& [item, times] : items) EXPECT_EQ(times, 1) << item;
  EXPECT_EQ(Read(temp / "save/keep.txt"), "not a message");
  EXPECT_FALSE(fs::exists(alice));
  EXPECT_EQ(Read(bob), "bob@" + server + "\tb1\t.~EmailMsg7.part\n");
}

// A pipe where the ledger belongs (made by mistake or on purpose) holds up nothing: the check says that the list
// cannot be read, its messages stay on the server (a message is deleted only once its ledger line is on the
// disk), and the print server goes on.
TEST_F(DovecotTest, APipeNamedLikeTheLedgerDoesNotHoldUpTheCheck) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  dovecot.Deliver("1.M1P1.test", "PrintLabel 1", "*FORMAT,a.lbx\r\n*PRINTLABEL\r\n");
  dovecot.Deliver("2.M2P1.test", "PrintLabel 2", "*FORMAT,b.lbx\r\n*PRINTLABEL\r\n");
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  const std::string ledger = LedgerOf(temp / "save", "alice@" + server);
  ASSERT_EQ(mkfifo(ledger.c_str(), 0600), 0);
  auto entries = Mailbox(server, "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  auto check = std::async(std::launch::async, [&] { return scanning.CheckMailboxes(entries); });
  if (check.wait_for(testing::Budget(std::chrono::seconds(60))) != std::future_status::ready) {
    // Let the blocked open through, so that the test can end.
    const int other = open(ledger.c_str(), O_RDWR | O_NONBLOCK);
    close(other);
    check.wait();
    FAIL() << "the check still waited on the pipe after " << testing::Budget(60) << " s";
  }
  EXPECT_TRUE(check.get());
  size_t drops = 0;
  for (const std::string& name : Names(temp / "save")) drops += name.ends_with(".dft");
  EXPECT_EQ(drops, 0u);
  EXPECT_EQ(dovecot.Messages(), 2u);
  ASSERT_FALSE(notes.empty());
  EXPECT_NE(notes[0].find("it is not a regular file"), std::string::npos) << notes[0];
}

// Two servers checking one mailbox into one folder at the same moment, each in a process of its own: every mail
// is fetched by one of them only, and saved once.
TEST_F(DovecotTest, TwoChecksAtOnceFetchEachMailOnce) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  constexpr int kMessages = 30;
  DeliverLargeMessages(dovecot, kMessages);
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t children[2] = {};
  for (pid_t& child : children) {
    child = fork();
    if (child == 0) {
      close(go[1]);
      char c;
      // Both start when the parent closes the pipe.
      if (read(go[0], &c, 1) < 0) _exit(2);
      auto entries = Mailbox(server, "s3cret", temp / "save");
      size_t said = 0;
      CMailboxScanning scanning([&](const std::string&) { ++said; });
      scanning.CheckMailboxes(entries);
      _exit(said == 0 ? 0 : 1);
    }
  }
  close(go[0]);
  close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a check said something";
  }
  EXPECT_EQ(dovecot.Messages(), 0u);
  std::map<std::string, int> items;
  for (const std::string& name : Names(temp / "save"))
    if (name.ends_with(".dft")) ++items[Read(temp / ("save/" + name)).substr(0, 9)];
  EXPECT_EQ(items.size(), size_t(kMessages));
  for (const auto& [item, times] : items) EXPECT_EQ(times, 1) << item;
  ASSERT_TRUE(testing::WaitFor([&] { return dovecot.SessionCounts().sessions == 2; }, 30));
  EXPECT_EQ(dovecot.SessionCounts().retrieved, size_t(kMessages)) << "a mail was fetched twice";
}

// A claim whose server is alive keeps the mail from every other server; once that server is killed, its claim is
// taken over and the mail saved.
TEST_F(DovecotTest, AClaimOfAKilledServerIsTakenOver) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  dovecot.Deliver("1.M1P1.test", "PrintLabel 1", "*FORMAT,a.lbx\r\nItem,One\r\n*PRINTLABEL\r\n");
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  auto entries = Mailbox(server, "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  // The uid dovecot gives the first mail of a new Maildir (pop3_uidl_format %08Xu%08Xv), learnt from a check
  // that leaves the mail where it is.
  entries[1]->m_strSubjectFilter = "Nothing*";
  ASSERT_TRUE(scanning.CheckMailboxes(entries));
  std::string claimName;
  for (const auto& e : fs::directory_iterator(temp / "save/.~EmailClaims")) claimName = e.path().filename();
  ASSERT_FALSE(claimName.empty());
  const std::string claimPath = temp / ("save/.~EmailClaims/" + claimName);
  // A server in the middle of that mail: its claim, locked, with no record yet.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    ClaimLock lock;
    lock.Adopt(OpenForLock(claimPath));
    if (!lock.Lock() || ftruncate(lock.Fd(), 0) != 0) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  entries[1]->m_strSubjectFilter = "PrintLabel*";
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_EQ(dovecot.Messages(), 1u) << "fetched while a live server held its claim";
  EXPECT_EQ(SavedMessages(temp / "save"), 0u);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_EQ(dovecot.Messages(), 0u);
  EXPECT_EQ(SavedMessages(temp / "save"), 1u);
  EXPECT_TRUE(notes.empty()) << notes.front();
  // A later check finds the mail gone and its claim with it.
  EXPECT_TRUE(testing::WaitFor(
      [&] {
        scanning.CheckMailboxes(entries);
        return !fs::exists(claimPath);
      },
      30));
}

// A mail that stays on the server is fetched once and named once by its subject and id, by whichever server
// comes first: one over the size limit is not fetched at all, and is once the limit allows it; one without a print
// line (a note, a forwarded order) stays rather than being saved to print nothing.
TEST_F(DovecotTest, AMailThatStaysIsFetchedOnceAndNamedOnce) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  const std::string photo(100 * 1024, 'p');
  dovecot.DeliverMail("1.M1P1.test", "Message-ID: <big@shop.example>\r\nSubject: PrintLabel photo\r\n\r\n"
                                     "*FORMAT,a.lbx\r\nItem,Big\r\n*PRINTLABEL\r\n;" + photo + "\r\n");
  dovecot.DeliverMail("2.M2P1.test", "Message-ID: <note@shop.example>\r\nSubject: PrintLabel thanks\r\n\r\n"
                                     "Thanks for the labels!\r\n");
  dovecot.Deliver("3.M3P1.test", "Invoice 3", "*FORMAT,a.lbx\r\n*PRINTLABEL\r\n");
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  for (int run = 0; run < 2; ++run) {
    // Two servers, one after the other, each checking twice.
    auto entries = Mailbox(server, "s3cret", temp / "save");
    CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
    scanning.m_options.maxMessageBytes = 64 * 1024;
    EXPECT_TRUE(scanning.CheckMailboxes(entries));
    EXPECT_TRUE(scanning.CheckMailboxes(entries));
  }
  EXPECT_EQ(dovecot.Messages(), 3u);
  EXPECT_EQ(SavedMessages(temp / "save"), 0u);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0].find("mail \"PrintLabel photo\" <big@shop.example> stays on the server: it is larger than "
                          "65536 bytes (MaxMailMiB in [Scan] of the settings file)."),
            std::string::npos)
      << notes[0];
  EXPECT_NE(notes[1].find("mail \"PrintLabel thanks\" <note@shop.example> stays on the server: it holds no print "
                          "line."),
            std::string::npos)
      << notes[1];
  ASSERT_TRUE(testing::WaitFor([&] { return dovecot.SessionCounts().sessions == 4; }, 30));
  EXPECT_EQ(dovecot.SessionCounts().retrieved, 2u) << "a mail that stays was fetched again";

  // A higher limit fetches the large mail.
  auto entries = Mailbox(server, "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_EQ(dovecot.Messages(), 2u);
  EXPECT_EQ(SavedMessages(temp / "save"), 1u);
  EXPECT_EQ(notes.size(), 2u) << notes.back();
}

// A mail with nothing to print is named once, with what to do, and read again only once what it was judged by may
// have changed: a label that comes into its save folder, the mailbox's settings. Still with nothing to print, it
// is not named again, by this server or another; once its settings let it print, it is saved.
TEST_F(DovecotTest, AMailWithNothingToPrintIsReadAgainOnceItsLabelsOrSettingsChange) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  dovecot.DeliverMail("1.M1P1.test", "Message-ID: <order@shop.example>\r\nSubject: PrintLabel order 9\r\n"
                                     "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                                     "--b\r\nContent-Type: text/html\r\n\r\n<p>attached</p>\r\n"
                                     "--b\r\nContent-Type: text/plain; name=order.txt\r\n"
                                     "Content-Disposition: attachment; filename=order.txt\r\n\r\n"
                                     "*FORMAT,label.lbx\r\nItem,Nine\r\n*PRINTLABEL\r\n--b--\r\n");
  fs::create_directories(temp / "save");
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  size_t sessions = 0;
  // One check, one session: the fetches of a session are counted once the server has logged its end.
  const auto check = [&](const std::string& extension) {
    auto entries = Mailbox(server, "s3cret", temp / "save");
    entries[1]->m_strSaveExtension = extension;
    CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
    EXPECT_TRUE(scanning.CheckMailboxes(entries));
    ++sessions;
    EXPECT_TRUE(testing::WaitFor([&] { return dovecot.SessionCounts().sessions >= sessions; }, 30));
    return dovecot.SessionCounts().retrieved;
  };
  EXPECT_EQ(check(".dft"), 1u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("mail \"PrintLabel order 9\" <order@shop.example> stays on the server: it has no plain "
                          "text and no attached \"*.dft\" file. Remove it from the mailbox, or mend what it lacks: "
                          "it is read again once the mailbox's settings, the ANSI code page or the labels in \"" +
                          (temp / "save") + "\" change."),
            std::string::npos)
      << notes[0];
  EXPECT_EQ(check(".dft"), 1u) << "read again though nothing changed";
  std::ofstream(temp / "save/label.lbx") << "a label";
  EXPECT_EQ(check(".dft"), 2u) << "not read again once its label came";
  EXPECT_EQ(check(".dft"), 2u);
  EXPECT_EQ(notes.size(), 1u) << notes.back();
  EXPECT_EQ(SavedMessages(temp / "save"), 0u);
  // The mailbox now saves what its attachment holds.
  EXPECT_EQ(check(".txt"), 3u);
  EXPECT_EQ(notes.size(), 1u) << notes.back();
  ASSERT_TRUE(testing::WaitFor([&] { return dovecot.Messages() == 0; }, 30));
}

TEST_F(DovecotTest, AWrongPasswordShowsTheReplyNeverThePassword) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(false));
  auto entries = Mailbox("127.0.0.1:" + std::to_string(dovecot.Port()), "wrong-pw-9", temp.path());
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  scanning.CheckMailboxes(entries);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("-ERR [AUTH] Authentication failed."), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("alice@127.0.0.1"), std::string::npos) << notes[0];
  EXPECT_EQ(notes[0].find("wrong-pw-9"), std::string::npos);
}

TEST_F(DovecotTest, StlsAndPop3sLogIn) {
  PrivateDovecot dovecot;
  ASSERT_TRUE(dovecot.Start(true));
  dovecot.Deliver("1.M1P1.test", "PrintLabel 1", "*FORMAT,a.lbx\r\n*PRINTLABEL\r\n");
  dovecot.Deliver("2.M2P1.test", "PrintLabel 2", "*FORMAT,b.lbx\r\n*PRINTLABEL\r\n");
  const std::string servers[] = {"localhost:" + std::to_string(dovecot.Port()),
                                 "pop3s://localhost:" + std::to_string(dovecot.TlsPort())};
  size_t saved = 0;
  for (const std::string& server : servers) {
    auto entries = Mailbox(server, "s3cret", temp.path());
    CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
    scanning.m_options.caFile = dovecot.CaFile();
    // Only the first message each time: the next check finds the other.
    EXPECT_TRUE(scanning.CheckMailboxes(entries));
    EXPECT_TRUE(notes.empty()) << server << ": " << notes.front();
    saved = Names(temp.path()).size();
    if (server == servers[0]) {
      EXPECT_EQ(saved, 2u);
    }
  }
  EXPECT_EQ(dovecot.Messages(), 0u);

  // Without the CA the certificate is not trusted, and no password goes out.
  auto entries = Mailbox(servers[1], "s3cret", temp.path());
  CMailboxScanning untrusted([&](const std::string& line) { notes.push_back(line); });
  untrusted.CheckMailboxes(entries);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("TLS"), std::string::npos) << notes[0];
}

// An interval of 0 from a scan configuration still pauses a second between checks: a server where nobody
// answers is tried at start and once a second, not without end.
TEST(MailboxScanningTest, AZeroIntervalChecksOnceASecond) {
  auto entries = Mailbox("127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()), "pw", "/nowhere");
  std::vector<std::string> notes;
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  scanning.Start(&entries, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < end) {
    g_main_context_iteration(nullptr, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  scanning.Stop();
  EXPECT_GE(notes.size(), 1u);
  EXPECT_LE(notes.size(), 2u);
}

TEST(MailboxScanningTest, PlaceholderServersAreSkippedAndABusyCheckSkipsTheTick) {
  auto entries = Mailbox(kPlaceholderMailServer, "pw", "/nowhere");
  std::vector<std::string> notes;
  CMailboxScanning* self = nullptr;
  bool nested = true;
  CMailboxScanning scanning([&](const std::string& line) {
    notes.push_back(line);
    nested = self->CheckMailboxes(entries);
  });
  self = &scanning;
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_TRUE(notes.empty());
  // A server that does not answer gives a note, during which another check is refused.
  entries[1]->m_strMailServer = "127.0.0.1:" + std::to_string(testing::FreeLoopbackPort());
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(nested);
}

TEST(SaveMailMessageTest, NamesAreNeverReused) {
  TempFolder temp;
  std::string error;
  EXPECT_EQ(SaveMailMessage(temp.path(), ".dft", "a", 7, &error), temp / "~EmailMsg7.dft");
  EXPECT_EQ(SaveMailMessage(temp.path(), ".dft", "b", 7, &error), temp / "~EmailMsg8.dft");
  EXPECT_EQ(Read(temp / "~EmailMsg7.dft"), "a");
  EXPECT_EQ(SaveMailMessage(temp / "missing", ".dft", "c", 9, &error), "");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"~EmailMsg7.dft", "~EmailMsg8.dft"}));
}

// A program watching the save folder for the saved extension must see each saved message once.
TEST(SaveMailMessageTest, AWatchedFolderSeesEachSavedMessageOnce) {
  TempFolder temp;
  CDirectoryWatcher watcher;
  std::vector<std::string> seen;
  ASSERT_TRUE(watcher.Watch(temp.path(), "*.dft", [&](const std::string& path) { seen.push_back(path); }));
  std::string error;
  const std::string first = SaveMailMessage(temp.path(), ".dft", "a", 7, &error);
  const std::string second = SaveMailMessage(temp.path(), ".dft", "b", 7, &error);
  ASSERT_FALSE(second.empty()) << error;
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(30));
  while (seen.size() < 2 && std::chrono::steady_clock::now() < until) {
    while (g_main_context_iteration(nullptr, false)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  while (g_main_context_iteration(nullptr, false)) {
  }
  EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
}

// A save folder on a full disk: the mailbox waits for it after pauses that grow, as a drop file waits for the
// print service, instead of fetching every mail at every check; what could not be written is named once. Once
// the disk takes them, every mail to print is saved once and nothing else is left in the folder. The first mail
// is one to save, or one the filter passes over (whose claim records that it stays).
struct FullFolderCase {
  const char* what;
  std::string subject;
  std::string line;  // the one line said, after the mailbox and the save folder
  bool saved;
};
// A private dovecot and a small tmpfs "disk" of the test's own to fill: root only, skipped elsewhere.
class SmallDiskMailTest : public DovecotTest {
 protected:
  void SetUp() override {
    DovecotTest::SetUp();
    if (IsSkipped()) return;
    disk = fs::canonical(temp.path()).string() + "/disk";
    fs::create_directories(disk);
    if (!testing::MountSmallFileSystem(disk)) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
    unmount.folder = disk;
    ASSERT_TRUE(dovecot.Start(false));
  }
  std::string disk;
  testing::SmallFileSystemMount unmount;
  PrivateDovecot dovecot;
};

class FullSaveFolderTest : public SmallDiskMailTest, public ::testing::WithParamInterface<FullFolderCase> {};

TEST_P(FullSaveFolderTest, TheMailboxWaitsAndEachMailIsSavedOnceWhenSpaceReturns) {
  const FullFolderCase& c = GetParam();
  constexpr int kMails = 4;
  dovecot.Deliver("0.M0P1.test", c.subject, "*FORMAT,a.lbx\r\nItem,V0\r\n*PRINTLABEL\r\n");
  for (int i = 1; i <= kMails; ++i)
    dovecot.Deliver(std::to_string(i) + ".M" + std::to_string(i) + "P1.test", "PrintLabel " + std::to_string(i),
                    "*FORMAT,a.lbx\r\nItem,V" + std::to_string(i) + "\r\n*PRINTLABEL\r\n");
  const std::string save = disk + "/save";
  fs::create_directories(save);
  const std::string filler = testing::FillFileSystem(disk);
  auto entries = Mailbox("127.0.0.1:" + std::to_string(dovecot.Port()), "s3cret", save);
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  scanning.m_retryPauses = {300, 1200};

  // Checks as often as the timer of a busy server makes them, until the mailbox has been tried a second time.
  int checks = 0;
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        ++checks;
        scanning.CheckMailboxes(entries);
        return dovecot.SessionCounts().retrieved >= 2;
      },
      30));
  EXPECT_GE(checks, 5);
  EXPECT_EQ(dovecot.SessionCounts().retrieved, 2u) << "a mail fetched at every check";
  ASSERT_EQ(notes.size(), 1u) << notes.back();
  std::string line = c.line;
  line.replace(line.find("SAVE"), 4, save);
  EXPECT_NE(notes[0].find(line + std::strerror(ENOSPC)), std::string::npos) << notes[0];
  EXPECT_EQ(dovecot.Messages(), size_t(kMails + 1));

  fs::remove(filler);
  const size_t left = c.saved ? 0 : 1;
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        scanning.CheckMailboxes(entries);
        return dovecot.Messages() == left;
      },
      30));
  EXPECT_EQ(notes.size(), 1u) << notes.back();
  // The server logs a session's counts as it ends it, a moment after the client has gone.
  EXPECT_TRUE(testing::WaitFor([&] { return dovecot.SessionCounts().retrieved >= 2u + kMails + 1; }, 30));
  EXPECT_EQ(dovecot.SessionCounts().retrieved, 2u + kMails + 1);
  std::map<std::string, int> items;
  for (const std::string& name : Names(save)) {
    ASSERT_TRUE(name.starts_with("~EmailMsg") && name.ends_with(".dft")) << name << " is left";
    ++items[Read(save + "/" + name)];
  }
  EXPECT_EQ(items.size(), kMails + 1 - left);
  for (const auto& [item, times] : items) EXPECT_EQ(times, 1) << item;
}

INSTANTIATE_TEST_SUITE_P(
    FirstMail, FullSaveFolderTest,
    ::testing::Values(FullFolderCase{"ToSave", "PrintLabel 0",
                                     "\"PrintLabel 0\" stays on the server: the folder \"SAVE\" takes no more bytes: ",
                                     true},
                      FullFolderCase{"PassedOver", "Invoice 0",
                                     "mails stay on the server: the save folder \"SAVE\" takes no claim of a mail (",
                                     false}),
    [](const ::testing::TestParamInfo<FullFolderCase>& info) { return std::string(info.param.what); });

// Two servers on one mailbox and one full save folder: the mail they both hold back is named once, by the first,
// and whichever saves it once the disk takes it notes that it stayed on the server, for the line that ends its
// request.
TEST_F(SmallDiskMailTest, AMailTwoServersHoldBackIsNamedOnceAndItsNoteSaysItStayed) {
  const std::string body = "*FORMAT,a.lbx\r\nItem,V1\r\n*PRINTLABEL\r\n";
  dovecot.Deliver("1.M1P1.test", "PrintLabel 1", body);
  const std::string save = disk + "/save";
  fs::create_directories(save);
  const std::string filler = testing::FillFileSystem(disk);
  const std::string server = "127.0.0.1:" + std::to_string(dovecot.Port());
  auto firstEntries = Mailbox(server, "s3cret", save), secondEntries = Mailbox(server, "s3cret", save);
  CMailboxScanning first([&](const std::string& line) { notes.push_back(line); });
  CMailboxScanning second([&](const std::string& line) { notes.push_back(line); });
  for (CMailboxScanning* scanning : {&first, &second}) scanning->m_retryPauses = {0, 0};
  for (int i = 0; i < 3; ++i)
    for (auto [scanning, entries] : {std::pair{&first, &firstEntries}, std::pair{&second, &secondEntries}})
      EXPECT_TRUE(scanning->CheckMailboxes(*entries));
  ASSERT_TRUE(testing::WaitFor([&] { return dovecot.SessionCounts().retrieved >= 2; }, 30));
  ASSERT_EQ(notes.size(), 1u) << notes.back();
  EXPECT_NE(notes[0].find("\"PrintLabel 1\" stays on the server: "), std::string::npos) << notes[0];

  fs::remove(filler);
  EXPECT_TRUE(second.CheckMailboxes(secondEntries));
  ASSERT_TRUE(testing::WaitFor([&] { return dovecot.Messages() == 0; }, 30));
  EXPECT_EQ(notes.size(), 1u) << notes.back();
  bool held = false;
  const std::vector<std::string> saved = Names(save);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(SavedMailOf(save, BytesViewOf(body), &held), "mail \"PrintLabel 1\"");
  EXPECT_TRUE(held);
}

// A kill between a save and its ledger line leaves the temporary file: the next check of the folder takes it
// away, but never one that a live server holds while it saves, nor one a ledger names (saved, not yet in place).
TEST(SaveMailMessageTest, LeftoversOfAKillAreSweptButNotWhatALiveServerHoldsOrALedgerNames) {
  TempFolder temp;
  std::string error;
  const std::string killed = WriteMailMessage(temp.path(), "*PRINTLABEL\r\n", 5, &error);
  ASSERT_NE(killed, "") << error;
  ClaimLock held;
  const std::string live = WriteMailMessage(temp.path(), "*PRINTLABEL\r\n", 6, &error, &held);
  ASSERT_NE(live, "") << error;
  const std::string recorded = WriteMailMessage(temp.path(), "*PRINTLABEL\r\n", 7, &error);
  ASSERT_NE(recorded, "") << error;
  ASSERT_TRUE(AppendMailLedgerLine(temp / ".~EmailSaved.0123456789abcdef",
                                   {"bob@mail.example", "u7", fs::path(recorded).filename().string()}));
  SweepMailLeftovers(temp.path());
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(recorded));
  // Once its server is gone, what it held is a leftover too.
  held.Close();
  SweepMailLeftovers(temp.path());
  EXPECT_FALSE(fs::exists(live));
}

}  // namespace
}  // namespace zt
