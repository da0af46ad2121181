// The same records through unixODBC: the SQLite3 ODBC driver on a private configuration, and a private
// PostgreSQL server started by the test.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/sqlite_exec.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

constexpr char kSqliteDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// Every record's fields as their texts, "|" between them, a line each.
std::string Records(CAdoRecordset& rs) {
  std::string records, text;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    for (int c = 0; c < rs.GetFieldCount(); ++c) {
      EXPECT_TRUE(rs.GetFieldText(c, text)) << c;
      records += (c ? "|" : "") + text;
    }
    records += "\n";
  }
  return records;
}

class OdbcSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kSqliteDriver)) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not installed";
    char pattern[] = "/tmp/zt-odbc-XXXXXX";
    folder = mkdtemp(pattern);
    path = folder + "/labels.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE items (id INTEGER, name VARCHAR(40), weight DOUBLE, made DATETIME);"
                           "INSERT INTO items VALUES (1, 'Widget \xE2\x82\xAC', 5.0, '2011-03-12 14:05:09');"
                           "INSERT INTO items VALUES (2, 'Bolt', 2.5, '2020-01-05 00:00:00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::ofstream(folder + "/odbcinst.ini") << "[SQLite3]\nDriver=" << kSqliteDriver << "\nThreading=2\n";
    std::ofstream(folder + "/odbc.ini") << "[labels]\nDriver=SQLite3\nDatabase=" << path << "\nTimeout=2000\n";
    std::ofstream(folder + "/labels.dsn") << "[ODBC]\nDriver=SQLite3\nDatabase=" << path << "\n";
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ODBCSYSINI");
    unsetenv("ODBCINI");
    if (!folder.empty()) fs::remove_all(folder);
  }

  std::string folder, path;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

TEST_F(OdbcSqlite, SameTextsThroughEveryKindOfString) {
  for (std::string connect : {std::string("DSN=labels;Uid=;Pwd=;"), "Driver=SQLite3;Database=" + path + ";",
                              "FILEDSN=" + folder + "/labels.dsn;Uid=;Pwd=;"}) {
    CAdoDatabase db;
    ASSERT_TRUE(db.Open(connect)) << connect << " " << (messages.shown.empty() ? "" : messages.shown[0].text);
    CAdoRecordset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT id, name, weight, made FROM items ORDER BY id", 1)) << connect;
    ASSERT_EQ(rs.GetRecordCount(), 2u);
    std::string text;
    EXPECT_TRUE(rs.GetFieldText("id", text));
    EXPECT_EQ(text, "1");
    EXPECT_TRUE(rs.GetFieldText("name", text));
    EXPECT_EQ(text, "Widget \u20AC");
    EXPECT_TRUE(rs.GetFieldText("weight", text));
    EXPECT_EQ(text, "5.");
    EXPECT_TRUE(rs.GetFieldText("made", text));
    EXPECT_EQ(text, "2011-03-12 14:05:09");

    ASSERT_TRUE(rs.Open("items", 2));
    EXPECT_EQ(rs.GetRecordCount(), 2u);
    ASSERT_TRUE(rs.Open("SELECT * FROM items WHERE name = ?", 1, {"x' OR '1'='1"}));
    EXPECT_EQ(rs.GetRecordCount(), 0u);
    for (const char* refused : {"DELETE FROM items", "SELECT 1; DELETE FROM items", "SELECT id INTO t2 FROM items",
                                "UPDATE items SET id=(SELECT 1)"})
      EXPECT_FALSE(rs.Open(refused, 1)) << refused;
    EXPECT_TRUE(rs.Open("select * from items;", 1));
    EXPECT_EQ(rs.GetRecordCount(), 2u);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OdbcSqlite, StoredProceduresOfADriverWithoutThemFailQuietly) {
  CAdoDatabase db;
  ASSERT_TRUE(db.Open("DSN=labels;Uid=;Pwd=;"));
  CAdoRecordset rs(&db);
  QuietDatabaseErrors quiet;
  EXPECT_FALSE(rs.Open("items", 3));
  EXPECT_NE(g_lastDatabaseErrorCode, 0);
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_TRUE(rs.Open("items", 2));
  EXPECT_EQ(rs.GetRecordCount(), 2u);
}

// An empty text arrives as a value of no characters; its conversion must not complain on standard error.
TEST_F(OdbcSqlite, AnEmptyTextReadsEmptyAndQuietly) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO items VALUES (3, '', 1.0, '');", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  CAdoDatabase db;
  ASSERT_TRUE(db.Open("DSN=labels;Uid=;Pwd=;"));
  CAdoRecordset rs(&db);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(rs.Open("SELECT name, made FROM items WHERE id = 3", 1));
  std::string name = "x", made = "x";
  EXPECT_TRUE(rs.GetFieldText("name", name));
  EXPECT_TRUE(rs.GetFieldText("made", made));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(name, "");
  EXPECT_EQ(made, "");
}

// SQLite keeps each value's own type, whatever its column declares: a GTIN in an INTEGER column, 2.5 in a
// SMALLINT one, text in number columns. Each reads as stored, opened natively (as an Access-named file) and
// through the driver alike.
TEST_F(OdbcSqlite, ValuesOfOtherTypesThanTheirColumnsReadAsStored) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE mixed (n INTEGER, qty INTEGER, small SMALLINT, price REAL, amount NUMERIC, "
                         "code INTEGER, weight DOUBLE);"
                         "INSERT INTO mixed VALUES (1, 4006381333931, 70000, 'abc', 'n/a', 2.5, 'heavy');"
                         "INSERT INTO mixed VALUES (2, -2147483649, 2.5, 1.5, 12.25, 'x7', 0.25);"
                         "INSERT INTO mixed VALUES (3, 42, -7, 4006381333931, 7, -2147483648, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  // an expression has no declared type: typed by its first value
  const std::string expected =
      "1|4006381333931|70000|abc|n/a|2.5|heavy|2.5\n"
      "2|-2147483649|2.5|1.5|12.25|x7|0.25|5.\n"
      "3|42|-7|4006381333931.|7.|-2147483648||7.5\n";
  for (const std::string& connect :
       {"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";", std::string("DSN=labels;")})
    for (const bool walked : {false, true}) {
      SCOPED_TRACE(connect + (walked ? " walked" : " read whole"));
      CAdoDatabase db;
      ASSERT_TRUE(db.Open(connect));
      CAdoRecordset rs(&db);
      rs.SetForwardOnly(walked);
      ASSERT_TRUE(rs.Open("SELECT *, n * 2.5 AS x FROM mixed ORDER BY n", 1));
      EXPECT_EQ(Records(rs), expected);
    }
  EXPECT_TRUE(messages.shown.empty());
}

// Text in a BOOLEAN or BIT column, as an import of a CSV keeps it, prints as the source holds it; numbers there
// are booleans. Opened natively (as an Access-named file) and through the driver alike.
TEST_F(OdbcSqlite, TextInABooleanColumnReadsAsTheSourceHoldsIt) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE flags (n INTEGER, ok BOOLEAN, bit BIT);"
                         "INSERT INTO flags VALUES (1, 'TRUE', 'T');"
                         "INSERT INTO flags VALUES (2, 'FALSE', 'yes');"
                         "INSERT INTO flags VALUES (3, '1', 0);"
                         "INSERT INTO flags VALUES (4, NULL, ' no ');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  const std::string expected = "1|TRUE|T\n2|FALSE|yes\n3|T|F\n4|| no \n";
  for (const std::string& connect :
       {"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";", std::string("DSN=labels;")}) {
    SCOPED_TRACE(connect);
    CAdoDatabase db;
    ASSERT_TRUE(db.Open(connect));
    CAdoRecordset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT * FROM flags ORDER BY n", 1));
    EXPECT_EQ(Records(rs), expected);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A job walks its records rather than read them whole: stepped through by the driver on a connection of its own.
// The walk gives what a whole read gives, from the first again after a move back (from the middle too) and beside
// the statements of its recordset's connection, and a table walked for some of its columns reads those only.
TEST_F(OdbcSqlite, AWalkGivesWhatAWholeReadGives) {
  testing::ExecSql(path,
                   "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                   "INSERT INTO items SELECT i, 'Item ' || i, i / 4.0, NULL FROM n;");
  CAdoDatabase db;
  ASSERT_TRUE(db.Open("DSN=labels;Uid=;Pwd=;"));
  const std::string sql = "SELECT id, name, weight, made FROM items WHERE id > ? ORDER BY id";
  CAdoRecordset whole(&db), walk(&db), beside(&db);
  ASSERT_TRUE(whole.Open(sql, 1, {"0"}));
  walk.SetForwardOnly(true);
  ASSERT_TRUE(walk.Open(sql, 1, {"0"}));
  ASSERT_EQ(walk.GetRecordCount(), 500u);
  std::string a, b;
  for (int i = 0; !whole.IsEof(); ++i, whole.MoveNext(), walk.MoveNext()) {
    ASSERT_FALSE(walk.IsEof());
    for (const char* field : {"id", "name", "weight", "made"}) {
      ASSERT_TRUE(whole.GetFieldText(field, a));
      ASSERT_TRUE(walk.GetFieldText(field, b));
      ASSERT_EQ(a, b) << i;
    }
    if (i == 200) {
      ASSERT_TRUE(beside.Open("SELECT * FROM items", 1));
      walk.MoveFirst();
      ASSERT_TRUE(walk.GetFieldText("name", b));
      EXPECT_EQ(b, "Widget \u20AC");
      walk.SetAbsolutePosition(i + 1);
    }
  }
  EXPECT_TRUE(walk.IsEof());

  CAdoRecordset some(&db);
  some.SetForwardOnly(true);
  some.SetColumnsRead(std::vector<std::string>{"NAME"});
  ASSERT_TRUE(some.Open("items", 2));
  EXPECT_EQ(some.GetRecordCount(), 500u);
  EXPECT_EQ(some.GetFieldCount(), 4);
  EXPECT_TRUE(some.GetFieldText("name", b));
  EXPECT_EQ(b, "Widget \u20AC");
  EXPECT_TRUE(some.IsFieldNull("weight"));
}

}  // namespace
}  // namespace zt
