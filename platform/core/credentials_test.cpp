/*
 * Checks that passwords written to the settings file come back for exactly the kind, source and
 * user they were stored under. Each test runs against a temporary configuration folder, so the
 * settings of the account running it stay out of play. The later tests look at the file itself:
 * its permissions, and what happens when its content cannot be parsed.
 */
#include "platform/core/credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using zt::testing::ScopedEnv;
using zt::testing::TempFolder;

class Credentials : public ::testing::Test {
 protected:
  TempFolder home;
  // Declared after home because it takes its path from it; members are built in order of
  // declaration.
  ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};

  std::string FileText() {
    std::ifstream in(ProfileFilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Credentials, EverySourceFindsItsOwnPassword) {
  struct Case {
    int32_t kind;
    const char* source;
    const char* user;
    const char* password;
  } cases[] = {
      {1, "C:\\data\\orders.mdb", "admin", "pw one"},
      {7, "Orders", "admin", "p=w;[x]"},
      {7, "Orders", "clerk", "clerk's"},
      {1, "Orders", "admin", "same source, other kind"},
      {9, "Provider=X;Data Source={a;b}; [s]", "u=1", "\u00E9t\u00E9"},
      {6, "/srv/dsn/a b.dsn", " lead", "line\nbreak"},
      {10, "orcl", "", "no user"},
      {3, "100%|x", "a|b", "escapes stay apart"},
  };
  // All entries are stored before the first is looked up, so two cases that shared a name would
  // show as an overwritten password.
  for (const auto& c : cases) ASSERT_TRUE(StoreCredential(c.kind, c.source, c.user, c.password)) << c.source;
  for (const auto& c : cases) EXPECT_EQ(FindCredential(c.kind, c.source, c.user), c.password) << c.source;
  EXPECT_FALSE(FindCredential(7, "Orders", "nobody"));
  EXPECT_FALSE(FindCredential(7, "orders", "admin"));
  // This source spells out the escaped percent sign of a stored one; its own percent sign is
  // escaped again, so the names differ.
  EXPECT_FALSE(FindCredential(3, "100%25|x", "a|b"));
  EXPECT_NE(FileText().find("[Credentials]"), std::string::npos);
}

TEST_F(Credentials, AnEmptyPasswordIsKeptAsOne) {
  EXPECT_FALSE(FindCredential(1, "/a.mdb", "admin"));
  ASSERT_TRUE(StoreCredential(1, "/a.mdb", "admin", ""));
  // An optional holding an empty string differs from an empty optional, which is what the lookup
  // before the store gave.
  EXPECT_EQ(FindCredential(1, "/a.mdb", "admin"), std::string());
}

TEST_F(Credentials, OnlyTheOwnerCanReadThem) {
  ASSERT_TRUE(StoreCredential(7, "Orders", "admin", "secret"));
  struct stat st {};
  ASSERT_EQ(stat(ProfileFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Credentials, ASettingsFileThatDidNotLoadIsNotWritten) {
  std::filesystem::create_directories(home / "KLD-Zentagra");
  {
    // The section header lacks its closing bracket, which makes the load fail. The stream is
    // closed before the first call reads the file.
    std::ofstream(ProfileFilePath()) << "[Credentials\nbroken";
  }
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  EXPECT_FALSE(StoreCredential(7, "Orders", "admin", "secret"));
  EXPECT_FALSE(FindCredential(7, "Orders", "admin"));
  // The broken file is expected to be gone from its path, with no new one written there.
  EXPECT_FALSE(std::filesystem::exists(ProfileFilePath()));
}

}  // namespace
}  // namespace zt
