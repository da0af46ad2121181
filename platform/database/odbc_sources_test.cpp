#include "platform/database/odbc_sources.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(OdbcSources, ListsTheNamesOfTheUsersIniFile) {
  testing::TempFolder folder;
  std::ofstream(folder / "odbc.ini")
      << "[Orders]\nDriver=SQLite3\nDatabase=/tmp/x.db\n\n[Stock Items]\nDriver=PostgreSQL "
         "Unicode\n";
  // Listed in a child process: the driver manager keeps the ini folders it first found for the life of the
  // process, which would hold for the other tests of this executable.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
    std::string names;
    for (const OdbcDataSource& source : ListOdbcDataSources()) names += source.name + "\n";
    ssize_t written = write(out[1], names.data(), names.size());
    _exit(written == static_cast<ssize_t>(names.size()) ? 0 : 1);
  }
  close(out[1]);
  std::string names;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) names.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(names.find("Orders\n"), std::string::npos) << names;
  EXPECT_NE(names.find("Stock Items\n"), std::string::npos) << names;
}

}  // namespace
}  // namespace zt
