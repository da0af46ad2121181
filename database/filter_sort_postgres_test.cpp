// The filter and sort on a private PostgreSQL server through unixODBC: names the page shows bare still run
// quoted, values are bound.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "database/filter_sort_query.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/private_postgres.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// The server is declared before the connection, so the connection object is destroyed first.
class PostgresFilter : public ::testing::Test {
 protected:
  // A skip or failed assertion here keeps the test body from running, but GoogleTest still calls
  // TearDown, which therefore also meets a database that was never opened.
  void SetUp() override {
    if (!testing::PrivatePostgres::Installed()) GTEST_SKIP() << "the PostgreSQL 15 server is not installed";
    ASSERT_TRUE(fs::exists(testing::kPostgresOdbcDriver)) << "odbc-postgresql is missing";
    // Table and column names have mixed case on purpose: PostgreSQL folds unquoted names to lower
    // case, so a query that forgot the quotes would not find them.
    ASSERT_TRUE(server.Start(
        // the shell that runs psql takes the text between double quotes
        "CREATE TABLE \\\"Stock Items\\\" (\\\"PartName\\\" text, \\\"Qty\\\" integer, \\\"Made\\\" date); "
        "INSERT INTO \\\"Stock Items\\\" VALUES ('Bolt', 5, '2020-01-05'), ('bolt', 9, '2020-02-01'), ('Nut', 2, "
        "'2019-12-31'), "
        "('x'' OR ''1''=''1', 1, '2021-01-01');"))
        << server.Error();
    const std::string& base = server.Folder();
    std::ofstream(base + "/odbcinst.ini") << "[PostgreSQL Unicode]\nDriver=" << testing::kPostgresOdbcDriver << "\n";
    // unixODBC finds the driver list through this variable, so the file and both variables must be
    // in place before db.Open. They affect the whole process, hence the unsetenv calls in
    // TearDown.
    setenv("ODBCSYSINI", base.c_str(), 1);
    setenv("ODBCINI", (base + "/odbc.ini").c_str(), 1);
    ASSERT_TRUE(db.Open(server.ConnectionText() + ";Uid=;Pwd=;", "labels", "labels-pw"));
  }
  void TearDown() override {
    db.Close();
    unsetenv("ODBCSYSINI");
    unsetenv("ODBCINI");
  }

  // Joins the names in the order the query returns them; "!" means the query was refused, as
  // opposed to an empty result.
  std::string Names(const FilterSortSettings& s) {
    CAdoRecordset rs(&db);
    if (!OpenFilterSortRecords(rs, s, "Stock Items")) return "!";
    std::string out;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
      std::string name;
      rs.GetFieldText("PartName", name);
      out += (out.empty() ? "" : ",") + name;
    }
    return out;
  }

  testing::PrivatePostgres server;
  CAdoDatabase db;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

TEST_F(PostgresFilter, BareNamesShownQuotedNamesRun) {
  FilterSortSettings s;
  s.filterOn = 1;
  s.sortOn = 1;
  s.sortList = {"Qty", "DESCENDING", "END"};
  s.filterCells = {"", "PartName", "Starts With", "B", "", "END"};
  EXPECT_EQ(FilterSortStatementText(s, "Stock Items", true),
            "SELECT  * FROM  Stock Items  WHERE   PartName LIKE  'B%'   ORDER BY  Qty  DESC ");
  // LIKE is case-sensitive in PostgreSQL, so "bolt" is not found.
  EXPECT_EQ(Names(s), "Bolt");

  struct Case {
    std::vector<std::string> cells;
    const char* names;
  };
  // Quantities 9 and 5 pass the first test, in descending order. The last two values contain
  // quotes and must be compared as plain text: one equals a stored name, the other equals none and
  // finds nothing.
  const Case cases[] = {
      {{"", "Qty", ">", "4", "", "END"}, "bolt,Bolt"},
      {{"", "Made", "Before", "1/1/2020", "", "END"}, "Nut"},
      {{"", "PartName", "Matches", "x' OR '1'='1", "", "END"}, "x' OR '1'='1"},
      {{"", "PartName", "Matches", "Bolt' OR '1'='1", "", "END"}, ""},
  };
  for (const Case& c : cases) {
    s.filterCells = c.cells;
    EXPECT_EQ(Names(s), c.names) << c.cells[1];
  }
  // The condition cells stay set but are ignored with the switch off. The limit applies after the
  // sort, leaving the quantities 9 and 5.
  s.filterOn = 0;
  s.restriction = 2;
  s.rowCount = 2;
  EXPECT_EQ(Names(s), "bolt,Bolt");
  // The text after << is evaluated only on failure, when the list has a first entry.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

}  // namespace
}  // namespace zt
