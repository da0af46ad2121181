// For tests: dovecot with a private configuration on loopback, and mail delivered straight into its Maildir.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/free_port.h"
#include "testsupport/wait_for.h"

// Starts a real dovecot process for a test and gives it mail by writing files, with no mail
// transfer involved. Start makes a temporary folder, writes the user file, configuration and
// optional certificates into it, spawns the server and waits until its POP3 port accepts a
// connection. The folder path is the shared state: the delivery, counting and path methods build
// on it, so they are of use only after Start. Results are read back from disk, from the Maildir
// folders and the server's log. The destructor stops the process and then deletes the folder.
extern char** environ;

namespace zt::testing {

// dovecot with a private configuration: user "alice" / "s3cret"; with tls, a certificate for "localhost" from a
// CA of its own (CaFile()) and ssl = required on the POP3 port, plus a POP3S port.
class PrivateDovecot {
 public:
  // certtool is asked for even when a test will run without tls.
  static bool Installed() { return access("/usr/sbin/dovecot", X_OK) == 0 && access("/usr/bin/certtool", X_OK) == 0; }

  // Call it once per object: a second call would overwrite the folder and process id that the
  // destructor needs. After a false return the destructor still removes whatever was made.
  bool Start(bool tls) {
    char pattern[] = "/tmp/zdv-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    m_base = pattern;
    // mkdtemp gives mode 0700; the server's processes that run under other users must be able to
    // pass through the folder.
    chmod(m_base.c_str(), 0755);
    for (const char* sub : {"etc", "run", "state", "log", "mail"})
      std::filesystem::create_directories(m_base + "/" + sub);
    m_port = testing::FreeLoopbackPort();
    m_tlsPort = testing::FreeLoopbackPort();
    const std::string uid = std::to_string(getpwnam_uid("nobody")), gid = "65534";
    // The home field ends in /mail/alice, so maildir:~/Maildir in the configuration is the same
    // folder that Maildir() returns.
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
      // The steps are chained with &&, because the server certificate is signed with the CA key
      // and certificate made first; one failed step makes Start return false.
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
      // The "<" makes dovecot read the value from the named file instead of taking the text as the
      // value.
      ssl = "ssl = required\nssl_cert = <" + e + "server.pem\nssl_key = <" + e + "server.key\n";
      listeners += "  inet_listener pop3s {\n    address = 127.0.0.1\n    port = " + std::to_string(m_tlsPort) +
                   "\n    ssl = yes\n  }\n";
    }
    // Failed logins are answered without delay: auth_failure_delay is 0 and the anvil penalty
    // socket is switched off by mode 0. log_path must stay the file that SessionCounts reads.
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
    for (const char* sub : {"cur", "new", "tmp"}) std::filesystem::create_directories(Maildir() + "/" + sub);
    // Runs after the Maildir folders are made, so that the recursive chown covers them too.
    Run("chown -R " + uid + ":" + gid + " " + m_base + "/mail/alice");
    // -F keeps dovecot in the foreground, so the spawned child stays the server and m_pid is the
    // process to signal.
    std::vector<std::string> args{"/usr/sbin/dovecot", "-F", "-c", m_base + "/etc/dovecot.conf"};
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = m_base + "/log/dovecot.out";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // After a failed spawn the id is unspecified; 0 keeps the destructor from signalling a
    // stranger.
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // Tries a connection through bash's /dev/tcp; only the plain POP3 port is probed, also with
    // tls.
    return m_pid > 0 &&
           testing::WaitFor([&] { return Run("(exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(m_port) + ") 2>/dev/null"); },
                            5);
  }
  ~PrivateDovecot() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      // Waiting for the exit before the removal keeps the server from writing into a folder being
      // deleted.
      waitpid(m_pid, nullptr, 0);
    }
    std::error_code ec;
    if (!m_base.empty()) std::filesystem::remove_all(m_base, ec);
  }
  // An empty subject leaves the header out. Subject "Hi" and body "x" give "Subject: Hi\r\n\r\nx",
  // where the blank line ends the header.
  void Deliver(const std::string& name, const std::string& subject, const std::string& body) {
    std::string text;
    if (!subject.empty()) text += "Subject: " + subject + "\r\n";
    DeliverMail(name, text + "\r\n" + body);
  }
  // A mail of its own header fields (From and To are added) and body, as a mail program sends it.
  void DeliverMail(const std::string& name, const std::string& headerAndBody) {
    const std::string text = "From: shop@example.org\r\nTo: alice@localhost\r\n" + headerAndBody;
    // Written in tmp and moved to new, as Maildir asks: a running server never sees half a mail.
    const std::string path = Maildir() + "/tmp/" + name;
    std::ofstream(path, std::ios::binary) << text;
    Run("chown nobody:nogroup " + path);
    std::filesystem::rename(path, Maildir() + "/new/" + name);
  }
  // Messages in the Maildir (new and cur).
  size_t Messages() const { return Entries(Maildir() + "/new").size() + Entries(Maildir() + "/cur").size(); }
  std::string Maildir() const { return m_base + "/mail/alice/Maildir"; }
  // What the sessions that ended did, summed from the lines dovecot logs at their end ("retr=N/bytes", "del=N/M"):
  // RETR and DELE commands, and sessions.
  struct Counts {
    size_t retrieved = 0, deleted = 0, sessions = 0;
  };
  // Reads the whole log on each call, so the counts are totals since the start, and a session
  // still open is not in them. Without a log they are zero.
  Counts SessionCounts() const {
    Counts counts;
    std::ifstream in(m_base + "/log/dovecot.log");
    for (std::string line; std::getline(in, line);) {
      const size_t retr = line.find(" retr="), del = line.find(" del=");
      if (retr == std::string::npos || del == std::string::npos) continue;
      ++counts.sessions;
      // stoul stops at the slash: " retr=2/1500" adds 2, and " del=1/3" adds 1 below. The offsets
      // 6 and 5 are the lengths of the searched texts.
      counts.retrieved += std::stoul(line.substr(retr + 6));
      counts.deleted += std::stoul(line.substr(del + 5));
    }
    return counts;
  }
  int Port() const { return m_port; }
  // A number is picked without tls too, but the configuration then has no listener for it.
  int TlsPort() const { return m_tlsPort; }
  // The file exists only after a successful Start(true).
  std::string CaFile() const { return m_base + "/etc/ca.pem"; }

 private:
  static std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list through ec instead of an exception, so
    // Messages() counts it as 0.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    return names;
  }
  static int getpwnam_uid(const char*) { return 65534; }
  // bash is named because /dev/tcp is its own feature. The command sits inside single quotes, so
  // it must not contain any itself.
  static bool Run(const std::string& command) { return std::system(("/bin/bash -c '" + command + "'").c_str()) == 0; }
  std::string m_base;
  int m_port = 0, m_tlsPort = 0;
  pid_t m_pid = 0;
};

}  // namespace zt::testing
