/*
 * Checks the filter and sort code at two levels: the statement text compared character by
 * character, and the records that really open on a small SQLite table. The settings are built by
 * hand as flat lists of cells, then either written out as text or opened through a recordset whose
 * "name" column is joined into one string. Because unsorted results are compared in the order the
 * rows were inserted, changing the sample rows means changing the expected strings too. Messages
 * go to a recorder, so a test can also check what the user would have been told.
 */
#include "database/filter_sort_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/sqlite_exec.h"

namespace zt {
namespace {

using Cells = std::vector<std::string>;

// The cells run in groups of six: opening parentheses, column, criteria, value, closing
// parentheses, and then the word that joins the next group, or END after the last. One condition
// without parentheses is therefore {"", "Name", "Matches", "A", "", "END"}.
FilterSortSettings Filter(Cells cells) {
  FilterSortSettings s;
  s.filterOn = 1;
  s.filterCells = std::move(cells);
  return s;
}

TEST(FilterSortStatementText, WritesThePagesStatement) {
  struct Case {
    FilterSortSettings settings;
    std::string table;
    bool bare;
    std::string statement;
  };
  FilterSortSettings few;
  few.restriction = 2;
  few.rowCount = 5;
  FilterSortSettings distinct;
  distinct.restriction = 1;
  FilterSortSettings sorted;
  sorted.sortOn = 1;
  // Sort cells run in threes: column, direction, and AND when another key follows or END when none
  // does.
  sorted.sortList = {"Name", "ASCENDING", "AND", "Price", "DESCENDING", "END"};
  // The sort list is kept and just the switch changes, so the case shows that the switch alone
  // drops the ORDER BY. The filterOff case does the same for WHERE.
  FilterSortSettings sortOff = sorted;
  sortOff.sortOn = 0;
  FilterSortSettings filterOff = Filter({"", "Name", "Matches", "A", "", "END"});
  filterOff.filterOn = 0;
  // The spacing is part of what is compared: without a restriction word two spaces remain after
  // SELECT, and a bare table name has two before it. Brackets around a table name give way to
  // backquotes, so [Sheet1$] becomes `Sheet1$`.
  const Case cases[] = {
      {{}, "Products", false, "SELECT  * FROM `Products` "},
      {few, "Products", true, "SELECT TOP 5 * FROM  Products "},
      {distinct, "Products", false, "SELECT DISTINCT * FROM `Products` "},
      {Filter({"(", "Name", "Starts With", "A", ")", "END"}), "T", false,
       "SELECT  * FROM `T`  WHERE  ( `Name` LIKE  'A%' ) "},
      {Filter({"", "Ok", "=", "True", "", "END"}), "T", false, "SELECT  * FROM `T`  WHERE   `Ok`  =  True  "},
      {Filter({"", "D", "Before", "1/1/2010", "", "END"}), "T", false,
       "SELECT  * FROM `T`  WHERE   `D`  <  #1/1/2010#  "},
      {Filter({"", "Name", "Matches", "O'Brien", "", "END"}), "T", false,
       "SELECT  * FROM `T`  WHERE   `Name` =  'O''Brien'  "},
      {Filter({"", "Name", "Contains", "x", "", "OR", "", "Name", "Does Not End With", "y", "", "END"}), "T", true,
       "SELECT  * FROM  T  WHERE   Name LIKE  '%x%'   OR   Name NOT LIKE  '%y'  "},
      {sorted, "T", false, "SELECT  * FROM `T`  ORDER BY  `Name`  ASC ,  `Price`  DESC "},
      {sortOff, "T", false, "SELECT  * FROM `T` "},
      {filterOff, "T", false, "SELECT  * FROM `T` "},
      {{}, "[Sheet1$]", false, "SELECT  * FROM `Sheet1$` "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterSortStatementText(c.settings, c.table, c.bare), c.statement) << c.statement;
}

// Gives each test its own folder, database file and open connection. The table name holds a space,
// so a query that does not quote it cannot open.
class PartsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zt-fsq-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, which is why the pattern is a writable
    // array and not a literal.
    folder = mkdtemp(pattern);
    const std::string path = folder + "/parts.db";
    // The names are picked to collide if wildcards leak: 5_x and 5ax differ just where "_" would
    // match any character, 50% holds a literal percent sign, and a'b one holds a quote.
    testing::ExecSql(path,
                     "CREATE TABLE \"Parts List\" (name TEXT, qty INTEGER, price CURRENCY, made DATE, ok BOOLEAN);"
                     "INSERT INTO \"Parts List\" VALUES ('alpha', 5, 1.5, '2010-01-01', 1), ('a''b one', 10, 20.25, "
                     "'2011-06-15', 0), ('5_x', 3, 3, '2009-12-31', 1), ('5ax', 7, 7, '2012-02-29', 0), "
                     "('beta', 1, 0.5, '2010-01-01', 1), ('gamma', 12, 9.99, '2013-03-03', 0), "
                     "('delta', 4, 4.25, '2014-04-04', 1), ('50%', 6, 6, '2015-05-05', 0);");
    ASSERT_TRUE(db.Open("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";"));
  }
  void TearDown() override {
    // The connection is closed first so that the file is no longer in use when its folder is
    // removed.
    db.Close();
    std::filesystem::remove_all(folder);
  }

  // The names of the records the settings open, in order; "!" when they did not open.
  std::string Names(const FilterSortSettings& s) {
    CAdoRecordset rs(&db);
    // The "!" keeps a failed open apart from a query that opens and finds nothing, which gives an
    // empty string.
    if (!OpenFilterSortRecords(rs, s, "Parts List")) return "!";
    std::string out;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
      std::string name;
      rs.GetFieldText("name", name);
      out += (out.empty() ? "" : ",") + name;
    }
    return out;
  }

  std::string folder;
  CAdoDatabase db;
  CRecordingMessages messages;
  // Declared after messages, so it is destroyed before the recorder it refers to.
  ScopedUserMessages scope{messages};
};

TEST_F(PartsTable, EachCriteriaAndTypeClassGivesItsRows) {
  struct Case {
    Cells cells;
    const char* names;
  };
  // Values are compared by the column's type and taken literally. Before 1/1/2010 leaves just
  // 2009-12-31, the row 5_x, and "5_" finds 5_x but not 5ax. In the last case the parentheses
  // select quantities 5, 3 and 4, and the OR then adds gamma, whose quantity is 12.
  const Case cases[] = {
      {{"", "name", "Starts With", "a", "", "END"}, "alpha,a'b one"},
      {{"", "name", "Starts With", "5_", "", "END"}, "5_x"},
      {{"", "name", "Contains", "%", "", "END"}, "50%"},
      {{"", "name", "Matches", "x' OR '1'='1", "", "END"}, ""},
      {{"", "name", "Matches", "a'b one", "", "END"}, "a'b one"},
      {{"", "name", "Ends With", "x", "", "END"}, "5_x,5ax"},
      {{"", "name", "Does Not Start With", "5", "", "END"}, "alpha,a'b one,beta,gamma,delta"},
      {{"", "name", "Does Not Contain", "a", "", "END"}, "5_x,50%"},
      {{"", "name", "Does Not Match", "beta", "", "END"}, "alpha,a'b one,5_x,5ax,gamma,delta,50%"},
      {{"", "name", "Does Not End With", "a", "", "END"}, "a'b one,5_x,5ax,50%"},
      {{"", "qty", ">", "6", "", "END"}, "a'b one,5ax,gamma"},
      {{"", "qty", "<=", "3", "", "END"}, "5_x,beta"},
      {{"", "price", "=", "20.25", "", "END"}, "a'b one"},
      {{"", "price", "<>", "1.5", "", "AND", "", "price", "<", "4", "", "END"}, "5_x,beta"},
      {{"", "made", "Before", "1/1/2010", "", "END"}, "5_x"},
      {{"", "made", "On", "2010-01-01", "", "END"}, "alpha,beta"},
      {{"", "made", "Not Before", "2013-03-03", "", "END"}, "gamma,delta,50%"},
      {{"", "made", "After", "12/31/2013", "", "END"}, "delta,50%"},
      {{"", "ok", "=", "True", "", "END"}, "alpha,5_x,beta,delta"},
      {{"", "ok", "<>", "True", "", "END"}, "a'b one,5ax,gamma,50%"},
      {{"(", "qty", ">", "2", "", "AND", "", "qty", "<", "6", ")", "OR", "", "name", "Matches", "gamma", "", "END"},
       "alpha,5_x,gamma,delta"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(Filter(c.cells)), c.names) << c.cells[1] << " " << c.cells[2];
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PartsTable, ConditionsThatCannotBeBuiltFailAsABadStatement) {
  // In order: a value that is no number, no True/False or no date, an unknown column, a text
  // criteria on a number, a number criteria on text, unbalanced parentheses, a join word other
  // than AND or OR, and a number with more text behind it.
  const Cells cases[] = {
      {"", "qty", ">", "abc", "", "END"},
      {"", "ok", "=", "Maybe", "", "END"},
      {"", "made", "On", "31/31/2010", "", "END"},
      {"", "nothing", "Matches", "a", "", "END"},
      {"", "qty", "Starts With", "1", "", "END"},
      {"", "name", ">", "a", "", "END"},
      {"((", "qty", ">", "1", ")", "END"},
      {"", "qty", ">", "1", "", "NOT", "", "qty", "<", "5", "", "END"},
      {"", "qty", ">", "1); DROP TABLE x; --", "", "END"},
  };
  for (const Cells& cells : cases) {
    g_filterSqlError = 1;
    EXPECT_EQ(Names(Filter(cells)), "!") << cells[1] << " " << cells[3];
    g_filterSqlError = 0;
  }
  // One message per case is expected. The check is an ASSERT because the next line reads the first
  // element.
  ASSERT_EQ(messages.shown.size(), std::size(cases));
  EXPECT_EQ(messages.shown[0].text, kFilterSqlErrorMessage);
  FilterSortSettings sorted;
  sorted.sortOn = 1;
  // Pasted between quotes this would read as two sort keys; it has to be looked up as one name,
  // which is not a field.
  sorted.sortList = {"qty\" DESC, \"name", "ASCENDING", "END"};
  EXPECT_EQ(Names(sorted), "!");
}

TEST_F(PartsTable, SortRestrictionAndCustomStatements) {
  FilterSortSettings s;
  s.sortOn = 1;
  s.sortList = {"qty", "DESCENDING", "END"};
  EXPECT_EQ(Names(s), "gamma,a'b one,5ax,50%,alpha,delta,5_x,beta");
  // The limit applies after the sort, so the five largest quantities remain: 12, 10, 7, 6 and 5.
  s.restriction = 2;
  s.rowCount = 5;
  EXPECT_EQ(Names(s), "gamma,a'b one,5ax,50%,alpha");
  FilterSortSettings custom;
  custom.useCustom = 1;
  custom.statement = "SELECT name FROM \"Parts List\" WHERE qty = 1";
  EXPECT_EQ(Names(custom), "beta");
  QuietDatabaseErrors quiet;
  custom.statement = "DELETE FROM \"Parts List\"";
  EXPECT_EQ(Names(custom), "!");
  // Default settings select the whole table. Finding the eight rows here also shows that the
  // DELETE above did not run.
  EXPECT_EQ(Names(FilterSortSettings{}), "alpha,a'b one,5_x,5ax,beta,gamma,delta,50%");
}

TEST_F(PartsTable, QuickSearchFindsTheBeginning) {
  struct Case {
    const char* column;
    const char* value;
    const char* names;
  };
  // Wildcards are literal here as well: no name begins with "%". A number column is searched by
  // its digits, so "1" finds the quantities 10, 1 and 12.
  const Case cases[] = {
      {"name", "a'b", "a'b one"}, {"name", "5_", "5_x"}, {"name", "%", ""}, {"qty", "1", "a'b one,beta,gamma"}};
  for (const Case& c : cases) {
    CAdoRecordset rs(&db);
    ASSERT_TRUE(OpenQuickSearchRecords(rs, "[Parts List]", c.column, c.value)) << c.value;
    std::string out;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
      std::string name;
      rs.GetFieldText("name", name);
      out += (out.empty() ? "" : ",") + name;
    }
    EXPECT_EQ(out, c.names) << c.value;
  }
  QuietDatabaseErrors quiet;
  CAdoRecordset rs(&db);
  EXPECT_FALSE(OpenQuickSearchRecords(rs, "Parts List", "name\" OR 1=1 --", "a"));
}

}  // namespace
}  // namespace zt
