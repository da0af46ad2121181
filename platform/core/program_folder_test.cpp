/*
 * Checks the program folder against real files in temporary folders: where the environment puts
 * it, what seeding copies, builds or leaves alone, and how failures are reported. Tests of seeding
 * mostly call PrepareProgramFolder directly with small data folders of their own, because
 * ProgramFolder prepares a given path only once per process. Those that go through ProgramFolder
 * set ZENTAGRA_HOME or its fallbacks for their scope and so seed from the real data folder.
 * ReadAll and Rows fetch file contents and query results for comparison.
 */
#include "platform/core/program_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace zt {
namespace {

using zt::testing::ScopedEnv;
using zt::testing::TempFolder;

// A file that cannot be opened reads as an empty string, so comparing with expected text also
// proves that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each block takes away one more variable to reach the next fallback. The three paths differ, so
// each is prepared although all run in one process.
TEST(ProgramFolder, FolderComesFromTheEnvironment) {
  TempFolder t;
  {
    ScopedEnv home("ZENTAGRA_HOME", (t / "own").c_str());
    EXPECT_EQ(ProgramFolder(), t / "own");
  }
  {
    ScopedEnv noHome("ZENTAGRA_HOME", nullptr);
    // The trailing slash must not show up doubled in the result.
    ScopedEnv data("XDG_DATA_HOME", (t / "data/").c_str());
    EXPECT_EQ(ProgramFolder(), t / "data/zentagra");
  }
  {
    ScopedEnv noHome("ZENTAGRA_HOME", nullptr);
    ScopedEnv noData("XDG_DATA_HOME", nullptr);
    ScopedEnv user("HOME", (t / "user").c_str());
    EXPECT_EQ(ProgramFolder(), t / "user/.local/share/zentagra");
  }
  // The folders outlast the scoped variables, so they can still be checked here.
  for (const char* sub : {"temp", "export", "premade", "Images", "headers"}) {
    EXPECT_TRUE(fs::is_directory(t / "own/" + sub)) << sub;
    EXPECT_TRUE(fs::is_directory(t / "user/.local/share/zentagra/" + sub)) << sub;
  }
}

TEST(ProgramFolder, SeedingCopiesMissingFilesAndKeepsTheUsersOwn) {
  TempFolder t;
  fs::create_directories(t / "data/temp");
  fs::create_directories(t / "data/premade/sub");
  std::ofstream(t / "data/temp/defaultlabelprint.lbx") << "fresh label";
  std::ofstream(t / "data/premade/sub/a.lbx") << "premade";
  std::ofstream(t / "data/Zentar.tip") << "tip";
  fs::create_directories(t / "home/temp");
  // Written before seeding under the same relative name as the data folder's file, so an overwrite
  // would show as "fresh label".
  std::ofstream(t / "home/temp/defaultlabelprint.lbx") << "edited by the user";

  std::string error;
  ASSERT_TRUE(PrepareProgramFolder(t / "home", t / "data", &error)) << error;
  EXPECT_EQ(ReadAll(t / "home/temp/defaultlabelprint.lbx"), "edited by the user");
  EXPECT_EQ(ReadAll(t / "home/premade/sub/a.lbx"), "premade");
  EXPECT_EQ(ReadAll(t / "home/Zentar.tip"), "tip");
  EXPECT_TRUE(fs::is_directory(t / "home/headers"));

  // A file the user deleted comes back; the data folder is only read.
  fs::remove(t / "home/Zentar.tip");
  // Called directly, since ProgramFolder would skip a path it had already prepared.
  ASSERT_TRUE(PrepareProgramFolder(t / "home", t / "data", &error)) << error;
  EXPECT_EQ(ReadAll(t / "home/Zentar.tip"), "tip");
}

// Gives the first column of each row, with NULL as the text "NULL". A failed open or query is not
// reported: it leaves the rows short or empty, and the comparison in the test then fails.
std::vector<std::string> Rows(const std::string& path, const char* sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
          // SQLite's strings last only for the duration of the callback, so they are copied into
          // the vector. Returning nonzero would stop the query.
          static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

TEST(ProgramFolder, ScriptsBuildTheirDatabasesWhenMissing) {
  TempFolder t;
  fs::create_directories(t / "data/sub");
  std::ofstream(t / "data/Stock.sql") << "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('one'), ('two');";
  std::ofstream(t / "data/sub/Kept.sql") << "CREATE TABLE k (a TEXT); INSERT INTO k VALUES ('script');";
  fs::create_directories(t / "home/sub");
  // Not a database at all, which shows that an existing target is kept whatever it holds.
  std::ofstream(t / "home/sub/Kept.mdb") << "the user's own";

  std::string error;
  ASSERT_TRUE(PrepareProgramFolder(t / "home", t / "data", &error)) << error;
  EXPECT_EQ(Rows(t / "home/Stock.mdb", "SELECT a FROM t ORDER BY a"), (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(fs::exists(t / "home/Stock.sql"));
  EXPECT_EQ(ReadAll(t / "home/sub/Kept.mdb"), "the user's own");

  // Built once: the user's changes stay.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((t / "home/Stock.mdb").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM t WHERE a = 'one'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(PrepareProgramFolder(t / "home", t / "data", &error)) << error;
  // A rebuild from the script would bring 'one' back.
  EXPECT_EQ(Rows(t / "home/Stock.mdb", "SELECT a FROM t"), (std::vector<std::string>{"two"}));
}

// The first statement succeeds and the second fails, so a database built directly in place would
// be left behind holding an empty table t.
TEST(ProgramFolder, ABrokenScriptLeavesNoDatabase) {
  TempFolder t;
  fs::create_directories(t / "data");
  std::ofstream(t / "data/Bad.sql") << "CREATE TABLE t (a TEXT); INSERT INTO nowhere VALUES (1);";
  std::string error;
  EXPECT_FALSE(PrepareProgramFolder(t / "home", t / "data", &error));
  EXPECT_NE(error.find("Bad.mdb"), std::string::npos) << error;
  // The table name can only come from SQLite's own message, so this shows that the cause reaches
  // the caller along with the path.
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(t / "home/Bad.mdb"));
  EXPECT_FALSE(fs::exists(t / "home/Bad.mdb.building"));
}

// Seeds from the real data folder, so it depends on the data there yielding a Sample.mdb with five
// rows in Products.
TEST(ProgramFolder, AFreshFolderHasTheSampleDatabase) {
  TempFolder t;
  ScopedEnv home("ZENTAGRA_HOME", (t / "home").c_str());
  const std::string folder = ProgramFolder();
  // An SQLite file opens with this text and a zero byte; the 15 characters leave out the zero.
  EXPECT_EQ(ReadAll(folder + "/Sample.mdb").substr(0, 15), "SQLite format 3");
  EXPECT_EQ(Rows(folder + "/Sample.mdb", "SELECT count(*) FROM Products"), (std::vector<std::string>{"5"}));
}

// Also covers a call without an error string.
TEST(ProgramFolder, MissingDataFolderStillCreatesTheSubfolders) {
  TempFolder t;
  EXPECT_TRUE(PrepareProgramFolder(t / "home", t / "nothing-here"));
  EXPECT_TRUE(fs::is_directory(t / "home/Images"));
}

// A plain file stands where a parent folder is needed, so creation fails whatever the user's
// permissions. The first subfolder already fails, so the missing data folder is never looked at.
TEST(ProgramFolder, FolderThatCannotBeMadeIsReported) {
  TempFolder t;
  std::ofstream(t / "file") << "x";
  std::string error;
  EXPECT_FALSE(PrepareProgramFolder(t / "file/home", t / "data", &error));
  EXPECT_NE(error.find("file/home"), std::string::npos) << error;
}

TEST(ProgramFolder, WindowsStyleNamesBecomePathsBelowIt) {
  TempFolder t;
  ScopedEnv home("ZENTAGRA_HOME", t.path().c_str());
  EXPECT_EQ(ProgramFolderPath("\\temp\\defaultlabelprint.lbx"), t / "temp/defaultlabelprint.lbx");
  EXPECT_EQ(ProgramFolderPath("Splash.Bmp"), t / "Splash.Bmp");
  // Backslashes are turned before leading slashes are dropped, so mixed separators work; letters
  // beyond ASCII pass through unchanged.
  EXPECT_EQ(ProgramFolderPath("/Images\\caf\u00E9.png"), t / "Images/caf\u00E9.png");
  EXPECT_EQ(ProgramFolderPath(""), t.path());
}

TEST(ProgramFolder, BackslashesFromFilesAreSeparators) {
  EXPECT_EQ(ToNativePath("labels\\in\\a.lbx"), "labels/in/a.lbx");
  EXPECT_EQ(ToNativePath("/srv/drop\\\u00E9t\u00E9.dft"), "/srv/drop/\u00E9t\u00E9.dft");
}

// The expected result depends on the machine: the source tree's data folder while it exists, else
// an installed one.
TEST(ProgramFolder, DataFolderOfTheSourceTreeOrTheInstallation) {
  std::string data = ReadOnlyDataFolder();
  // Without the source tree the prefix is not known here, so only the ending is compared:
  // "/share/zentagra" is 15 characters long.
  if (fs::is_directory(std::string(ZENTAGRA_SOURCE_DIR) + "/data"))
    EXPECT_EQ(data, std::string(ZENTAGRA_SOURCE_DIR) + "/data");
  else
    EXPECT_EQ(data.substr(data.size() - 15), "/share/zentagra");
}

}  // namespace
}  // namespace zt
