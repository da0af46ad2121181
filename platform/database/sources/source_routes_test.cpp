/*
 * Checks which connection strings lead on to an ODBC string and which are refused, by opening them
 * through ReadSource and comparing the records or the error text. Each test starts from a new
 * SQLite database with known rows and a second file that has an Access header and no tables. Where
 * a route needs a driver from the settings, the test writes one that uses the SQLite3 driver, so
 * the records come from that same database. A setting has to be written before the read that
 * depends on it.
 */
#include "platform/database/sources/source_routes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "platform/database/sources/file_source_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

class SourceRoutes : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp, and gtest then skips the test's body, so no test runs on a
  // half-made database.
  void SetUp() override {
    real = folder / "real.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(real.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE items (id INTEGER, name VARCHAR(20)); INSERT INTO items VALUES (1, 'a'), "
                           "(2, 'b'), (3, 'c'); CREATE TABLE other (v TEXT); INSERT INTO other VALUES ('o');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // an Access file, as far as the header tells: not SQLite
    legacy = folder / "legacy.mdb";
    // The length is given because the header holds zero bytes, the first one at its very start: 4
    // bytes, 15 letters and spaces and a closing zero make 20.
    zt::testing::WriteBytes(legacy, std::string("\0\x01\0\0Standard Jet DB\0", 20) + std::string(2000, '\0'));
  }

  zt::testing::TempFolder folder;
  zt::testing::TempFolder config;
  // Declared after config, whose path it takes: members are built in this order and destroyed in
  // reverse, so this one goes before the folder does.
  zt::testing::ScopedEnv home{"XDG_CONFIG_HOME", config.path().c_str()};
  std::string real, legacy;
};

TEST_F(SourceRoutes, AnAccessFileIsCopiedThroughTheDriverOfTheSetting) {
  // The SQLite3 driver stands in for the Access driver, which no file made here can feed: the path that the
  // layer appends lands in a key that the driver ignores.
  ASSERT_TRUE(
      WriteProfileString("Database", kAccessConnectSetting, "Driver={SQLite3};Database=" + real + ";Description="));
  std::string connect = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + legacy + ";Uid=;Pwd=;";
  // The condition keeps ids 2 and 3 and the order is descending, hence c before b.
  auto read = zt::testing::ReadSource(connect, "SELECT name FROM items WHERE id >= ? ORDER BY id DESC", 1, {"2"});
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "c\nb\n");
  read = zt::testing::ReadSource(connect, "other");
  EXPECT_EQ(read.records, "o\n");
}

TEST_F(SourceRoutes, WithoutTheSettingTheMessageNamesThePackage) {
  auto read = zt::testing::ReadSource("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + legacy + ";", "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("odbc-mdbtools"), std::string::npos) << read.message;
  // a Jet string naming the file takes the same road
  read = zt::testing::ReadSource("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + legacy + ";", "items");
  EXPECT_NE(read.message.find("odbc-mdbtools"), std::string::npos) << read.message;
}

TEST_F(SourceRoutes, ADataLinkFileHoldingAnOdbcStringOpens) {
  std::string init =
      "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"Driver={SQLite3};Database=" + real + "\"";
  std::u16string text =
      u"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + Utf8ToUtf16(init) + u"\r\n";
  std::string bytes = "\xFF\xFE";
  // The low byte goes first, as the FF FE mark announces: '[' (0x5B) becomes 5B 00.
  for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  zt::testing::WriteBytes(folder / "link.udl", bytes);
  auto read = zt::testing::ReadSource("File Name=" + (folder / "link.udl") + ";Uid=;Pwd=;", "SELECT id FROM items", 1);
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "1\n2\n3\n");

  // The link's only content is its own path, so following it has to end in an error instead of
  // going round forever.
  zt::testing::WriteBytes(folder / "self.udl", "[oledb]\r\nFile Name=" + (folder / "self.udl") + "\r\n");
  read = zt::testing::ReadSource("File Name=" + (folder / "self.udl") + ";", "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("leads back to itself"), std::string::npos) << read.message;

  zt::testing::WriteBytes(folder / "empty.udl", std::string("\xFF\xFE[\0o\0l\0e\0d\0b\0]\0", 18));
  read = zt::testing::ReadSource("File Name=" + (folder / "empty.udl") + ";", "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("no connection string"), std::string::npos) << read.message;
}

TEST_F(SourceRoutes, AnOracleServiceNeedsItsSetting) {
  // The service name is the database's path, so that the setting written below, with this name
  // appended, is a complete SQLite3 string.
  std::string connect = "Provider=OraOLEDB.Oracle.1;Data Source=" + real + ";User ID=;Password=;";
  auto read = zt::testing::ReadSource(connect, "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find(kServiceConnectSetting), std::string::npos) << read.message;
  ASSERT_TRUE(WriteProfileString("Database", kServiceConnectSetting, "Driver={SQLite3};Database="));
  read = zt::testing::ReadSource(connect, "SELECT COUNT(*) AS n FROM items", 1);
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "3\n");
}

TEST_F(SourceRoutes, OtherProvidersAreRefusedByName) {
  auto read = zt::testing::ReadSource("Provider=SQLOLEDB.1;Data Source=server;Initial Catalog=x", "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("'SQLOLEDB.1'"), std::string::npos) << read.message;
  // a database file is still opened as it is
  read = zt::testing::ReadSource("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + real + ";", "items");
  // The same provider asks for a package when it names legacy.mdb, so the outcome depends on the
  // file as well as on the provider.
  EXPECT_TRUE(read.opened) << read.message;
}

}  // namespace
}  // namespace zt
