// A private PostgreSQL server, started and stopped by the test, read through unixODBC.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/private_postgres.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

using testing::PrivatePostgres;

// The framework builds a new fixture for each test, so every test has a server of its own with the
// same four rows in t. Rows() is the check they share: it must still give 4 after a test has tried
// to change the table.
class PostgresSource : public ::testing::Test {
 protected:
  // A missing server skips the test, a missing driver fails it. Either way the test body does not
  // run, but TearDown still does.
  void SetUp() override {
    if (!PrivatePostgres::Installed()) GTEST_SKIP() << "the PostgreSQL 15 server is not installed";
    ASSERT_TRUE(fs::exists(testing::kPostgresOdbcDriver)) << "odbc-postgresql is missing";
    // late_rows picks two of the four rows, 3 and 4. wipe empties t yet returns an ordinary
    // integer, so a call that took effect would show in the row count.
    ASSERT_TRUE(server.Start(
        "CREATE TABLE t (a integer, n numeric(10,2), d timestamp); "
        "INSERT INTO t VALUES (1, -123.45, '2020-01-05'), (2, 1, '2020-02-01'), (3, 2, '2020-03-01'), "
        "(4, 3, '2019-12-31'); "
        "CREATE FUNCTION late_rows() RETURNS TABLE (a integer) AS 'SELECT a FROM t WHERE a > 2 ORDER BY a' "
        "LANGUAGE sql; "
        "CREATE FUNCTION wipe() RETURNS integer AS 'DELETE FROM t; SELECT 0' LANGUAGE sql"))
        << server.Error();
    const std::string& base = server.Folder();
    std::ofstream(base + "/odbcinst.ini") << "[PostgreSQL Unicode]\nDriver=" << testing::kPostgresOdbcDriver << "\n";
    setenv("ODBCSYSINI", base.c_str(), 1);
    setenv("ODBCINI", (base + "/odbc.ini").c_str(), 1);
    // the driver by its file: unixODBC keeps the first driver list a process read
    connect = server.ConnectionText() + ";Uid=;Pwd=;";
  }
  // The variables belong to the process and would outlive the fixture. After a skipped SetUp,
  // unsetenv on an absent name does nothing.
  void TearDown() override {
    unsetenv("ODBCSYSINI");
    unsetenv("ODBCINI");
  }

  // Counts over a fresh connection, so the result does not depend on the state of the one under
  // test. A failed open gives -1, which cannot pass for an emptied table's 0.
  int Rows() {
    CAdoDatabase db;
    EXPECT_TRUE(db.Open(connect, "labels", "labels-pw"));
    CAdoRecordset rs(&db);
    EXPECT_TRUE(rs.Open("SELECT * FROM t", 1));
    return rs.IsOpen() ? static_cast<int>(rs.GetRecordCount()) : -1;
  }

  PrivatePostgres server;
  std::string connect;
  // Declared before scope, which is built from it; members are destroyed in reverse order, so
  // scope goes first.
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

TEST_F(PostgresSource, ReadsGuardsAndKeepsThePasswordOut) {
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(connect, "labels", "labels-pw")) << (messages.shown.empty() ? "" : messages.shown[0].text);
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.Open("SELECT n FROM t WHERE a = 1", 1));
  std::string text;
  EXPECT_TRUE(rs.GetFieldText("n", text));
  EXPECT_EQ(text, "-123.45");
  // Rows() below would notice the deletes, but neither the UPDATE nor a new table t2 changes the
  // count of t; those rest on Open returning false.
  for (const char* refused : {"DELETE FROM t", "SELECT 1; DELETE FROM t", "WITH x AS (DELETE FROM t RETURNING a) SELECT * FROM x",
                              "SELECT a INTO t2 FROM t", "UPDATE t SET a=(SELECT 1)"})
    EXPECT_FALSE(rs.Open(refused, 1)) << refused;
  EXPECT_EQ(Rows(), 4);
  // Spliced into the text, this value would make the condition true for all four rows. Bound to
  // the marker it is one odd string that equals no number's text, hence 0 records.
  ASSERT_TRUE(rs.Open("SELECT * FROM t WHERE CAST(a AS text) = ?", 1, {"x' OR '1'='1"}));
  EXPECT_EQ(rs.GetRecordCount(), 0u);
  ASSERT_TRUE(rs.Open("select * from t;", 1));
  EXPECT_EQ(rs.GetRecordCount(), 4u);

  {
    QuietDatabaseErrors quiet;
    CAdoDatabase wrong;
    EXPECT_FALSE(wrong.Open(connect, "labels", "not-the-password"));
    EXPECT_EQ(g_lastDatabaseErrorCode, kHrFail);
  }
  CAdoDatabase loud;
  EXPECT_FALSE(loud.Open(connect + "PWD=also-wrong;", "labels", ""));
  EXPECT_EQ(loud.GetLastErrorText().find("also-wrong"), std::string::npos);
  for (const auto& shown : messages.shown) {
    EXPECT_EQ(shown.text.find("also-wrong"), std::string::npos);
    EXPECT_EQ(shown.text.find("not-the-password"), std::string::npos);
  }
}

TEST_F(PostgresSource, StoredProceduresAreCalledAndChangeNothing) {
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(connect, "labels", "labels-pw"));
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.Open("late_rows", 3)) << (messages.shown.empty() ? "" : messages.shown[0].text);
  ASSERT_EQ(rs.GetRecordCount(), 2u);
  std::string text;
  EXPECT_TRUE(rs.GetFieldText("a", text));
  EXPECT_EQ(text, "3");
  rs.MoveNext();
  EXPECT_TRUE(rs.GetFieldText("a", text));
  EXPECT_EQ(text, "4");

  QuietDatabaseErrors quiet;
  // The result is left unchecked on purpose: the call may be refused or may run, as long as t
  // keeps its rows.
  rs.Open("wipe", 3);
  EXPECT_EQ(Rows(), 4);
  // Cleared so that the code compared below comes from the next Open and not from the wipe call.
  g_lastDatabaseErrorCode = 0;
  EXPECT_FALSE(rs.Open("late_rows; DELETE FROM t", 3));
  EXPECT_EQ(g_lastDatabaseErrorCode, kHrStatementError);
  EXPECT_EQ(Rows(), 4);
}

// A job walks its records rather than read them whole: through a declared cursor, on a connection of its own, a
// block of rows at a time. The walk gives what a whole read gives, past the driver's blocks, from the first again
// after a move back and beside the statements of its recordset's connection; the count comes from the server; a
// table walked for some of its columns reads those only; and a walk changes nothing.
TEST_F(PostgresSource, AWalkGivesWhatAWholeReadGives) {
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(connect, "labels", "labels-pw"));
  const std::string sql = "SELECT g, 'Item ' || g AS name FROM generate_series(1, 2500) g WHERE g > ?";
  CAdoRecordset whole(&db), walk(&db), beside(&db);
  ASSERT_TRUE(whole.Open(sql, 1, {"0"}));
  walk.SetForwardOnly(true);
  ASSERT_TRUE(walk.Open(sql, 1, {"0"}));
  ASSERT_EQ(walk.GetRecordCount(), 2500u);
  std::string a, b;
  // Both recordsets move in step. A walk that ends early fails the IsEof check inside the loop,
  // and one that runs on fails the check after it.
  for (int i = 0; !whole.IsEof(); ++i, whole.MoveNext(), walk.MoveNext()) {
    ASSERT_FALSE(walk.IsEof());
    for (const char* field : {"g", "name"}) {
      ASSERT_TRUE(whole.GetFieldText(field, a));
      ASSERT_TRUE(walk.GetFieldText(field, b));
      ASSERT_EQ(a, b) << i;
    }
    // Another statement opens on the same connection in mid-walk; the 1299 records still to come
    // must match all the same.
    if (i == 1200) {
      ASSERT_TRUE(beside.Open("SELECT a FROM t", 1));
    }
  }
  EXPECT_TRUE(walk.IsEof());
  walk.MoveFirst();
  ASSERT_TRUE(walk.GetFieldText("name", b));
  EXPECT_EQ(b, "Item 1");
  walk.SetAbsolutePosition(2500);
  ASSERT_TRUE(walk.GetFieldText("g", b));
  EXPECT_EQ(b, "2500");

  CAdoRecordset some(&db);
  some.SetForwardOnly(true);
  some.SetColumnsRead(std::vector<std::string>{"A"});
  ASSERT_TRUE(some.Open("t", 2));
  EXPECT_EQ(some.GetRecordCount(), 4u);
  // The unread columns keep their places, so there are still three fields, and n is null although
  // the first row stores -123.45.
  EXPECT_EQ(some.GetFieldCount(), 3);
  EXPECT_TRUE(some.GetFieldText("a", b));
  EXPECT_EQ(b, "1");
  EXPECT_TRUE(some.IsFieldNull("n"));

  QuietDatabaseErrors quiet;
  CAdoRecordset wipe(&db);
  wipe.SetForwardOnly(true);
  // Moving to the first record makes the walk ask for one, which gives wipe() its chance to run if
  // Open let it through.
  if (wipe.Open("SELECT wipe()", 1)) wipe.MoveFirst();
  wipe.Close();
  EXPECT_EQ(Rows(), 4);
}

}  // namespace
}  // namespace zt
