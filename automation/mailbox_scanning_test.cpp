// Mailbox scanning against a private dovecot on loopback (plain, STLS and POP3S with a test CA from certtool):
// matching mail becomes a drop file and leaves the Maildir, other mail stays; and the cases of the check itself.
#include "automation/mailbox_scanning.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "testsupport/free_port.h"
#include "testsupport/temp_folder.h"

extern char** environ;

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// dovecot with a private configuration: user "alice" / "s3cret"; with tls, a certificate for "localhost" from a
// CA of its own (CaFile()) and ssl = required on the POP3 port, plus a POP3S port.
class PrivateDovecot {
 public:
  static bool Installed() { return access("/usr/sbin/dovecot", X_OK) == 0 && access("/usr/bin/certtool", X_OK) == 0; }

  bool Start(bool tls) {
    char pattern[] = "/tmp/zdv-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    m_base = pattern;
    chmod(m_base.c_str(), 0755);
    for (const char* sub : {"etc", "run", "state", "log", "mail"}) fs::create_directories(m_base + "/" + sub);
    m_port = testing::FreeLoopbackPort();
    m_tlsPort = testing::FreeLoopbackPort();
    const std::string uid = std::to_string(getpwnam_uid("nobody")), gid = "65534";
    std::ofstream(m_base + "/etc/passwd")
        << "alice:{PLAIN}s3cret:" << uid << ":" << gid << "::" << m_base << "/mail/alice::\n";
    Run("chmod 640 " + m_base + "/etc/passwd && chgrp dovecot " + m_base + "/etc/passwd");
    std::string ssl = "ssl = no\n";
    std::string listeners =
        "  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " + std::to_string(m_port) + "\n  }\n";
    if (tls) {
      const std::string e = m_base + "/etc/";
      std::ofstream(e + "ca.tmpl") << "cn = Test CA\nca\ncert_signing_key\nexpiration_days = 2\n";
      std::ofstream(e + "server.tmpl") << "cn = localhost\ndns_name = localhost\ntls_www_server\nexpiration_days = 2\n";
      if (!Run("certtool --generate-privkey --outfile " + e +
               "ca.key >/dev/null 2>&1 && certtool "
               "--generate-self-signed --load-privkey " +
               e + "ca.key --template " + e + "ca.tmpl --outfile " + e +
               "ca.pem >/dev/null 2>&1 && certtool --generate-privkey --outfile " + e +
               "server.key >/dev/null 2>&1 "
               "&& certtool --generate-certificate --load-privkey " +
               e + "server.key --load-ca-certificate " + e + "ca.pem --load-ca-privkey " + e + "ca.key --template " +
               e + "server.tmpl --outfile " + e + "server.pem >/dev/null 2>&1"))
        return false;
      ssl = "ssl = required\nssl_cert = <" + e + "server.pem\nssl_key = <" + e + "server.key\n";
      listeners += "  inet_listener pop3s {\n    address = 127.0.0.1\n    port = " + std::to_string(m_tlsPort) +
                   "\n    ssl = yes\n  }\n";
    }
    std::ofstream(m_base + "/etc/dovecot.conf")
        << "base_dir = " << m_base << "/run\nstate_dir = " << m_base << "/state\nlog_path = " << m_base
        << "/log/dovecot.log\nprotocols = pop3\nlisten = 127.0.0.1\n"
        << ssl << "disable_plaintext_auth = no\nauth_mechanisms = plain\nfirst_valid_uid = " << uid
        << "\nmail_location = maildir:~/Maildir\nauth_failure_delay = 0\npop3_uidl_format = %08Xu%08Xv\n"
           "default_internal_user = dovecot\ndefault_login_user = dovenull\n"
           "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u "
        << m_base << "/etc/passwd\n}\nuserdb {\n  driver = passwd-file\n  args = username_format=%u " << m_base
        << "/etc/passwd\n}\nservice pop3-login {\n"
        << listeners << "}\nservice anvil {\n  unix_listener anvil-auth-penalty {\n    mode = 0\n  }\n}\n";
    for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(Maildir() + "/" + sub);
    Run("chown -R " + uid + ":" + gid + " " + m_base + "/mail/alice");
    std::vector<std::string> args{"/usr/sbin/dovecot", "-F", "-c", m_base + "/etc/dovecot.conf"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = m_base + "/log/dovecot.out";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 250; ++i) {
      if (Run("(exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(m_port) + ") 2>/dev/null")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  ~PrivateDovecot() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    std::error_code ec;
    if (!m_base.empty()) fs::remove_all(m_base, ec);
  }
  void Deliver(const std::string& name, const std::string& subject, const std::string& body) {
    std::string text = "From: shop@example.org\r\nTo: alice@localhost\r\n";
    if (!subject.empty()) text += "Subject: " + subject + "\r\n";
    text += "\r\n" + body;
    const std::string path = Maildir() + "/new/" + name;
    std::ofstream(path, std::ios::binary) << text;
    Run("chown nobody:nogroup " + path);
  }
  // Messages in the Maildir (new and cur).
  size_t Messages() const { return Names(Maildir() + "/new").size() + Names(Maildir() + "/cur").size(); }
  std::string Maildir() const { return m_base + "/mail/alice/Maildir"; }
  int Port() const { return m_port; }
  int TlsPort() const { return m_tlsPort; }
  std::string CaFile() const { return m_base + "/etc/ca.pem"; }

 private:
  static int getpwnam_uid(const char*) { return 65534; }
  static bool Run(const std::string& command) { return std::system(("/bin/bash -c '" + command + "'").c_str()) == 0; }
  std::string m_base;
  int m_port = 0, m_tlsPort = 0;
  pid_t m_pid = 0;
};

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
  dovecot.Deliver("3.M3P1.test", "PrintLabel", ".dotted\r\n*PRINTLABEL\r\n");
  fs::create_directories(temp / "save");
  auto entries = Mailbox("127.0.0.1:" + std::to_string(dovecot.Port()), "s3cret", temp / "save");
  CMailboxScanning scanning([&](const std::string& line) { notes.push_back(line); });
  uint64_t tick = 500;
  scanning.m_clock = [&] { return tick; };  // one millisecond for both: the names still differ
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(Names(temp / "save"), (std::vector<std::string>{"~EmailMsg500.dft", "~EmailMsg501.dft"}));
  EXPECT_EQ(Read(temp / "save/~EmailMsg500.dft"), "*FORMAT,a.lbx\r\nItem,One\r\n*PRINTLABEL\r\n");
  EXPECT_EQ(Read(temp / "save/~EmailMsg501.dft"), ".dotted\r\n*PRINTLABEL\r\n");
  EXPECT_EQ(dovecot.Messages(), 1u);
  EXPECT_FALSE(entries[1]->m_popClient.IsConnected());

  // The other message stays and is looked at again; a missing save folder keeps a matching one.
  dovecot.Deliver("4.M4P1.test", "PrintLabel 4", "x\r\n");
  entries[1]->m_strSaveFolder = temp / "missing";
  EXPECT_TRUE(scanning.CheckMailboxes(entries));
  EXPECT_EQ(dovecot.Messages(), 2u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("stays on the server"), std::string::npos) << notes[0];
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
  dovecot.Deliver("1.M1P1.test", "PrintLabel 1", "a\r\n");
  dovecot.Deliver("2.M2P1.test", "PrintLabel 2", "b\r\n");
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

}  // namespace
}  // namespace zt
