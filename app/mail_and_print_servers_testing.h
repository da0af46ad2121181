// The private servers the mail tests print through, both on loopback and stopped with the test: a print server
// whose queue raw9100 keeps what it is sent, and a mail server holding alice's mailbox. A test is skipped where
// either is not installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/label_app.h"
#include "platform/core/settings.h"
#include "testsupport/private_cups.h"
#include "testsupport/private_dovecot.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

// Alice's mailbox password in the settings of the program whose settings folder is `config`.
inline bool StoreMailPassword(const std::filesystem::path& config, const std::string& server) {
  ScopedEnv settings{"XDG_CONFIG_HOME", config.c_str()};
  return WriteProfileString(CLabelApp::kScanSection, CLabelApp::MailPasswordValueName("alice", server), "s3cret");
}

// The mail server alone, for a test that prints nowhere.
class PrivateMailServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateDovecot::Installed()) GTEST_SKIP() << "dovecot or certtool is not installed (tools/install-deps)";
    ASSERT_TRUE(dovecot.Start(false));
  }

  // The mail server as a scan configuration names it.
  std::string MailServer() const { return "127.0.0.1:" + std::to_string(dovecot.Port()); }

  PrivateDovecot dovecot;
};

class MailAndPrintServers : public PrivateMailServer {
 protected:
  void SetUp() override {
    if (!PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
    PrivateMailServer::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(cups.Start("raw9100")) << cups.Error();
  }

  PrivateCups cups;
};

}  // namespace zt::testing
