/*
 * Checks the database holder, the creation of new files and the size comparison. The holder cases
 * sit in a table, and one test runs each of them on fresh files with a single catalogue stock,
 * switching the holder's selector and counting the errors shown. The remaining tests need no
 * holder: they look at connection strings, at a file made in a temporary folder and at pairs of
 * stored and typed sizes.
 */
#include "stock/stock_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "stock/stock_commands.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::SqlRows;
using testing::StockFiles;

// Takes no holder because the query finds the installed one itself. The cases expect 1, from the
// one stock the test adds to the catalogue before each of them.
int32_t FamilyCount() {
  CTemplateQuery families(0);
  families.Run();
  return families.GetTemplates().GetSize();
}

struct HolderCase {
  const char* name;
  std::function<void(StockFiles&)> check;
};

const HolderCase kHolderCases[] = {
    {"each database opens once and both stay open at once",
     [](StockFiles& f) {
       CAdoDatabase* catalogue = f.holder.GetConnection();
       ASSERT_NE(catalogue, nullptr);
       // The same pointer shows that the second request reused the open connection.
       EXPECT_EQ(f.holder.GetConnection(), catalogue);
       f.holder.SetActiveDatabase(CStockDatabase::kUser);
       CAdoDatabase* user = f.holder.GetConnection();
       ASSERT_NE(user, nullptr);
       EXPECT_NE(user, catalogue);
       EXPECT_EQ(f.holder.GetConnection(), user);
       // Choosing the user database must not have closed the catalogue.
       EXPECT_TRUE(catalogue->IsOpen());
       EXPECT_TRUE(user->IsOpen());
       EXPECT_TRUE(f.m_recorded.shown.empty());
     }},
    {"a missing user file is reported at each request while the catalogue works",
     [](StockFiles& f) {
       // Removed before the first request for it; a connection already open would go on working
       // without the file's name.
       ASSERT_EQ(unlink(f.user.c_str()), 0);
       f.holder.SetActiveDatabase(CStockDatabase::kUser);
       EXPECT_EQ(f.holder.GetConnection(), nullptr);
       // Asked twice on purpose: a failure is not remembered, so each request tries again and
       // shows its own error, two in all.
       EXPECT_EQ(f.holder.GetConnection(), nullptr);
       ASSERT_EQ(f.m_recorded.shown.size(), 2u);
       EXPECT_NE(f.m_recorded.shown[1].text.find("DataBase Error"), std::string::npos);
       EXPECT_NE(f.m_recorded.shown[1].text.find("cannot be found"), std::string::npos) << f.m_recorded.shown[1].text;
       f.holder.SetActiveDatabase(CStockDatabase::kCatalogue);
       EXPECT_EQ(FamilyCount(), 1);
       // Still two, so the catalogue worked without a new message.
       EXPECT_EQ(f.m_recorded.shown.size(), 2u);
     }},
    {"Close lets both go and the next request opens again",
     [](StockFiles& f) {
       ASSERT_NE(f.holder.GetConnection(), nullptr);
       f.holder.Close();
       // The second call finds both fields empty and must do nothing.
       f.holder.Close();
       // Not compared with the earlier pointer, since the new object may be given the same
       // address.
       CAdoDatabase* again = f.holder.GetConnection();
       ASSERT_NE(again, nullptr);
       EXPECT_TRUE(again->IsOpen());
       EXPECT_EQ(FamilyCount(), 1);
     }},
    {"the catalogue is opened read-only and the user file is writable by its owner only",
     [](StockFiles& f) {
       {
         QuietDatabaseErrors quiet;
         // The failure is the expected result: the catalogue's connection string asks for reading
         // only.
         EXPECT_FALSE(f.holder.GetConnection()->Execute("DELETE FROM Template"));
       }
       EXPECT_EQ(FamilyCount(), 1);
       struct stat info {};
       ASSERT_EQ(stat(f.user.c_str(), &info), 0);
       // The mask drops the file type bits and leaves the permissions.
       EXPECT_EQ(info.st_mode & 0777, 0600u);
       f.holder.SetActiveDatabase(CStockDatabase::kUser);
       EXPECT_TRUE(f.holder.GetConnection()->Execute("DELETE FROM Stock"));
     }},
};

TEST(StockDatabaseTest, HolderCases) {
  for (const HolderCase& c : kHolderCases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so a deleted file or a changed selector does not reach the next
    // one. An ASSERT that fails inside a check leaves only that lambda, and the loop goes on with
    // the next case.
    StockFiles files;
    files.AddCatalogueStock("Letter Sheets", 1, "Paper", "Letter 30-up", 2.625, 1, 10, 3);
    c.check(files);
  }
}

TEST(StockDatabaseTest, ConnectionStringNamesTheProgramFolderFiles) {
  testing::TempFolder temp;
  // The folder need not exist, because building the string opens nothing. Its blanks show that
  // such a path goes into the string unquoted.
  std::string home = temp / "with blanks here";
  testing::ScopedEnv env("ZENTAGRA_HOME", home.c_str());
  std::string catalogue = CStockDatabase::BuildConnectionString(CStockDatabase::kCatalogue);
  EXPECT_NE(catalogue.find("Data Source=" + home + "/" + kCatalogueFileName + ";"), std::string::npos) << catalogue;
  EXPECT_NE(catalogue.find("Mode=Read"), std::string::npos);
  std::string user = CStockDatabase::BuildConnectionString(CStockDatabase::kUser);
  EXPECT_NE(user.find(home + "/" + kUserStockFileName), std::string::npos) << user;
  EXPECT_EQ(user.find("Mode=Read"), std::string::npos);
}

TEST(StockDatabaseTest, NewFilesAreRefusedOverExistingOnesAndCarryTheSchemaVersion) {
  testing::TempFolder temp;
  std::string path = temp / "a.sqlite";
  std::string error;
  ASSERT_TRUE(CreateStockDatabaseFile(path, false, &error)) << error;
  // Refused although the kind of file differs. The version and integrity are read after this call,
  // so they also show that the refused attempt left the first file whole.
  EXPECT_FALSE(CreateStockDatabaseFile(path, true, &error));
  EXPECT_EQ(SqlRows(path, "PRAGMA user_version")[0][0], std::to_string(kStockSchemaVersion));
  EXPECT_EQ(SqlRows(path, "PRAGMA integrity_check")[0][0], "ok");
}

TEST(StockDatabaseTest, SizesMatchRoundedHalfAwayFromZeroToHundredths) {
  struct Case {
    double stored;
    const char* typed;
    bool match;
  };
  const Case cases[] = {
      {2.625, "2.63", true}, {2.625, "2.62", false}, {2.675, "2.68", true},   {1.0, "1", true}, {1.0, " 1.004in", true},
      {4.0, "4.01", false},  {0.0, "abc", true},     {-0.125, "-0.13", true}, {2.0, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StockSizesMatch(c.stored, c.typed), c.match) << c.stored << " " << c.typed;
}

}  // namespace
}  // namespace zt
