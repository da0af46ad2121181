// The record source page over real SQLite files and text folders, its controls as data.
#include "database/database_records_page.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// Reads the first column of the first row through SQLite itself, so a test can check the file
// without the layer the page uses. The text is copied into the string before the statement is
// finalized, because the pointer SQLite returns is not valid after that.
std::string FirstValue(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  std::string value = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

std::string FileSource(const std::string& path) { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path; }

class RecordsPage : public ::testing::Test {
 protected:
  // T has a single row whose values the query test reads back later. beta is created before alpha
  // so that sorting shows, while MSysObjects and the view v are there to be left out of the page's
  // tables.
  void SetUp() override {
    path = folder / "parts.mdb";
    testing::ExecSql(path,
           "CREATE TABLE T (A INTEGER, B TEXT, Name TEXT, Code TEXT); INSERT INTO T VALUES (5, 'b', 'x', 'y');"
           "CREATE TABLE beta (B1 TEXT, B2 INTEGER); CREATE TABLE alpha (A1 TEXT);"
           "CREATE TABLE MSysObjects (Id INTEGER); CREATE VIEW v AS SELECT * FROM T;");
    object.connection.connectionString = FileSource(path);
  }

  // The page as the wizard brings it up: set up, initialised, arrived at.
  bool Arrive(CDatabaseRecordsPS& page, const std::string& preset = {}, VariableChooser chooser = {}) {
    page.SetObject(&object, "", preset, std::move(chooser));
    page.OnInitDialog();
    return page.OnSetActive();
  }

  TempFolder folder;
  std::string path;
  CLabelObject object;
  CRecordingMessages messages;
  // Declared after messages and so destroyed before it, which means the recorder still exists when
  // the redirection ends.
  ScopedUserMessages scoped{messages};
};

// The sorted list is alpha, beta, T, so the record's BETA must select index 1 although its case
// differs. A table name that is not in the list falls back to index 0.
TEST_F(RecordsPage, ListsCandidateTablesSortedAndSelectsTheRecordsTable) {
  object.connection.tableName = "BETA";
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page));
  EXPECT_EQ(page.Tables(), (std::vector<std::string>{"alpha", "beta", "T"}));
  EXPECT_EQ(page.Sel(kIdcDrTableList), 1);
  EXPECT_TRUE(page.Ctl(kIdcDrFromTable).checked);
  EXPECT_TRUE(page.Ctl(kIdcDrTableList).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDrSqlText).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDrAvailable).visible);
  EXPECT_EQ(page.Ctl(kIdcDrGroup).text, "Specify Record Source");
  EXPECT_TRUE(page.CheckTablesPresent());
  EXPECT_TRUE(messages.shown.empty());

  object.connection.tableName = "gone";
  CDatabaseRecordsPS other;
  ASSERT_TRUE(Arrive(other));
  EXPECT_EQ(other.Sel(kIdcDrTableList), 0);
}

// Both tables are left out of the listing, so the page ends up with no tables. Arriving still
// succeeds because the source itself opened; the refusal and its message come from
// CheckTablesPresent.
TEST_F(RecordsPage, EveryTableExcludedRefusesFinish) {
  std::string excluded = folder / "system.mdb";
  testing::ExecSql(excluded, "CREATE TABLE MSysAccess (Id INTEGER); CREATE TABLE MTS_PROXY_INFO_1 (Id INTEGER);");
  object.connection.connectionString = FileSource(excluded);
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page));
  EXPECT_TRUE(page.Tables().empty());
  EXPECT_FALSE(page.CheckTablesPresent());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Database does not contain any valid table. Please select another database.");
}

// The folder holds two text files, and the implied table narrows the list to one. Its selection at
// index 0 is what the finish saves as the table name, and the field names come from the file's
// header line.
TEST_F(RecordsPage, ImpliedTextTableIsTheOnlyOneListed) {
  std::ofstream(folder / "data.txt") << "Code,Name\n1,one\n";
  std::ofstream(folder / "other.txt") << "X\n2\n";
  object.connection.kind = connectionText;
  object.connection.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() + ";Extended Properties=\"text;HDR=Yes;\"";
  object.connection.impliedTable = "data#txt";
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page));
  EXPECT_EQ(page.Tables(), std::vector<std::string>{"data#txt"});
  ASSERT_TRUE(page.OnWizardFinish());
  EXPECT_EQ(object.connection.tableName, "data#txt");
  EXPECT_EQ(object.connection.fieldNames, (std::vector<std::string>{"Code", "Name"}));
}

// The page stops as soon as the connection fails to open, which tells the wizard to go back.
TEST_F(RecordsPage, SourceThatDoesNotOpenSendsTheWizardBack) {
  object.connection.connectionString = FileSource(folder / "missing.mdb");
  CDatabaseRecordsPS page;
  EXPECT_FALSE(Arrive(page));
  EXPECT_FALSE(page.IsConnectionOpen());
}

struct QueryCase {
  const char* sql;
  bool selectRow;
  bool valid;
  const char* message;  // the page's own message, "" for none
};

// The cases follow the order of the checks: empty text, no SELECT, then a trial open that fails.
// The two queries with variables show the effect of row selection: with it the variables are
// blanked and the query opens, without it they reach the layer as typed and the query is refused.
TEST_F(RecordsPage, ValidatesQueries) {
  const QueryCase cases[] = {
      {"select * from T", false, true, ""},
      {"  \n ", false, false, "Invalid or Empty Query"},
      {"DELETE FROM T", false, false, "Invalid Query! No Select Statement Found."},
      {"UPDATE T SET A=(SELECT 1)", false, false, "Invalid Query!"},
      {"SELECT * FROM T; DELETE FROM T", false, false, "Invalid Query!"},
      {"SELECT * FROM T WHERE A = [[Name]] AND B = [[Code]]", true, true, ""},
      {"SELECT * FROM T WHERE Name = [[Name]] AND Code = [[Code]]", false, false, "Invalid Query!"},
      {"SELECT * FROM nowhere", false, false, "Invalid Query!"},
  };
  for (const QueryCase& c : cases) {
    object.connection.recordSource = 1;
    CDatabaseRecordsPS page;
    ASSERT_TRUE(Arrive(page));
    page.Ctl(kIdcDrSqlText).text = c.sql;
    page.Ctl(kIdcDrSelectRow).checked = c.selectRow;
    // Drops whatever arriving on the page may have reported, so that only the validation's
    // messages count.
    messages.shown.clear();
    EXPECT_EQ(page.ValidateRecordSource(), c.valid) << c.sql;
    // The last message is compared, since the layer may report its own before the page does.
    std::string last = messages.shown.empty() ? "" : messages.shown.back().text;
    EXPECT_EQ(last, c.message) << c.sql;
    if (*c.message) {
      EXPECT_EQ(messages.shown.back().title, "Note");
      EXPECT_EQ(messages.shown.back().style & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
  }
  // The refused statements must not have touched the data. Had the UPDATE run, A would be 1 and
  // the text 1xy; had the DELETE run, the count would be 0.
  EXPECT_EQ(FirstValue(path, "SELECT A || Name || Code FROM T"), "5xy");
  EXPECT_EQ(FirstValue(path, "SELECT COUNT(*) FROM T"), "1");
}

// With a table as the source the query text is not looked at, so even text without SELECT passes
// and no message appears.
TEST_F(RecordsPage, TableSourceSkipsTheQueryCheck) {
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page));
  page.Ctl(kIdcDrSqlText).text = "not a query";
  EXPECT_TRUE(page.ValidateRecordSource());
  EXPECT_TRUE(messages.shown.empty());
}

// Walks one page through its radio buttons, where the state left by one step is the starting point
// of the next. The variable button needs a query, the row selection tick and a chooser, all of
// which are given at the start.
TEST_F(RecordsPage, RadioButtonsAndTheVariablesBox) {
  object.connection.recordSource = 1;
  object.databaseOption = 1;
  std::string chosen = "Serial";
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page, "", [&](std::string& name) {
    name = chosen;
    return true;
  }));
  EXPECT_TRUE(page.Ctl(kIdcDrSelectRow).checked);
  EXPECT_TRUE(page.Ctl(kIdcDrSelectRow).enabled);
  EXPECT_TRUE(page.Ctl(kIdcDrInsertVariable).enabled);

  page.OnFromTable();
  EXPECT_TRUE(page.Ctl(kIdcDrFromTable).checked);
  EXPECT_FALSE(page.Ctl(kIdcDrFromQuery).checked);
  EXPECT_FALSE(page.Ctl(kIdcDrSelectRow).checked);
  EXPECT_FALSE(page.Ctl(kIdcDrSelectRow).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDrInsertVariable).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDrSqlText).enabled);

  page.OnFromQuery();
  EXPECT_TRUE(page.Ctl(kIdcDrSqlText).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDrTableList).enabled);
  EXPECT_TRUE(page.Ctl(kIdcDrSelectRow).enabled);
  // The tick was cleared by the switch to a table and does not return with the query, so the
  // variable button stays off until the box is ticked again.
  EXPECT_FALSE(page.Ctl(kIdcDrInsertVariable).enabled);
  page.Ctl(kIdcDrSelectRow).checked = true;
  page.OnSelectRow();
  EXPECT_TRUE(page.Ctl(kIdcDrInsertVariable).enabled);

  page.Ctl(kIdcDrSqlText).text = "SELECT * FROM T WHERE A = X";
  // Characters 26 to 27 are the X at the end of the text. The token brings its own spaces, hence
  // the two blanks after the equals sign in the expected text.
  page.m_sqlSelStart = 26;
  page.m_sqlSelEnd = 27;
  page.OnInsertVariable();
  EXPECT_EQ(page.Ctl(kIdcDrSqlText).text, "SELECT * FROM T WHERE A =  [[Serial]] ");
  EXPECT_EQ(page.m_sqlSelStart, page.Ctl(kIdcDrSqlText).text.size());
  EXPECT_EQ(page.m_sqlSelEnd, page.m_sqlSelStart);
  EXPECT_TRUE(page.m_focusSql);

  // Without a view, OnFromQuery must turn the row selection box off again after enabling it.
  page.m_noView = 1;
  page.OnFromQuery();
  EXPECT_FALSE(page.Ctl(kIdcDrSelectRow).enabled);
}

// The record asks for a query with row selection, yet the missing chooser keeps the variable
// button off and m_noView the box. Calling the handler anyway must leave the query text as it was.
TEST_F(RecordsPage, WithoutAViewInsertFieldVariableStaysOff) {
  object.connection.recordSource = 1;
  object.databaseOption = 1;
  CDatabaseRecordsPS page;
  page.m_noView = 1;
  ASSERT_TRUE(Arrive(page));
  EXPECT_FALSE(page.Ctl(kIdcDrSelectRow).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDrInsertVariable).enabled);
  page.OnInsertVariable();
  EXPECT_TRUE(page.Ctl(kIdcDrSqlText).text.empty());
}

TEST_F(RecordsPage, SavesTheChoiceAndThePresetNameWins) {
  struct Case {
    const char* preset;
    bool selectRow;
    const char* table;
  } cases[] = {{"T", false, "T"}, {"T", true, "beta"}, {"", false, "beta"}};
  for (const Case& c : cases) {
    CDatabaseRecordsPS page;
    ASSERT_TRUE(Arrive(page, c.preset));
    // Index 1 is beta. It is set by hand because the cases share one object, and the table name
    // saved by one case decides what the next page selects on arrival: after T that would be index
    // 2.
    page.Sel(kIdcDrTableList) = 1;
    page.Ctl(kIdcDrSelectRow).checked = c.selectRow;
    page.Ctl(kIdcDrReadOnly).checked = true;
    // The blanks at both ends must survive, because saving stores the text untrimmed; only
    // validation trims, and it does so on a copy.
    page.Ctl(kIdcDrSqlText).text = " kept as typed ";
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(object.connection.tableName, c.table) << c.preset << c.selectRow;
    EXPECT_EQ(object.connection.recordSource, 0);
    EXPECT_EQ(object.connection.readOnly, 1);
    EXPECT_EQ(object.connection.sqlText, " kept as typed ");
    EXPECT_EQ(object.databaseOption, c.selectRow ? 1 : 0);
  }
}

TEST_F(RecordsPage, FinishFillsFieldNames) {
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page));
  page.Sel(kIdcDrTableList) = 1;  // beta
  ASSERT_TRUE(page.OnWizardFinish());
  EXPECT_EQ(object.connection.fieldNames, (std::vector<std::string>{"B1", "B2"}));

  page.OnFromQuery();
  page.Ctl(kIdcDrSelectRow).checked = true;
  // The field names can be read because the row selection tick has [[Code]] blanked before the
  // query is opened. They replace B1 and B2 from the table read before.
  page.Ctl(kIdcDrSqlText).text = "SELECT Name, A FROM T WHERE Code = [[Code]]";
  ASSERT_TRUE(page.OnWizardFinish());
  EXPECT_EQ(object.connection.recordSource, 1);
  EXPECT_EQ(object.connection.fieldNames, (std::vector<std::string>{"Name", "A"}));

  // a query that does not open leaves the names
  page.Ctl(kIdcDrSqlText).text = "SELECT * FROM nowhere";
  // Finishing does not validate by itself, so it succeeds here, and the failed read keeps the
  // earlier names.
  ASSERT_TRUE(page.OnWizardFinish());
  EXPECT_EQ(object.connection.fieldNames, (std::vector<std::string>{"Name", "A"}));
}

std::vector<std::string> Texts(const std::vector<CDatabaseRecordsPS::ListEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.text);
  return out;
}

// Covers the whole multi-table path: which controls show, the refusal to finish without tables,
// the four move buttons and the link built at the end.
TEST_F(RecordsPage, MultiTableListsAndTheLink) {
  CDatabaseRecordsPS page;
  page.m_multiTable = 1;
  ASSERT_TRUE(Arrive(page));
  EXPECT_TRUE(page.Ctl(kIdcDrAvailable).visible);
  EXPECT_TRUE(page.Ctl(kIdcDrAddAll).visible);
  EXPECT_FALSE(page.Ctl(kIdcDrTableList).visible);
  EXPECT_FALSE(page.Ctl(kIdcDrSqlText).visible);
  EXPECT_FALSE(page.Ctl(kIdcDrFromTable).visible);
  EXPECT_EQ(page.Ctl(kIdcDrGroup).text, "Select tables for use with the database connection");
  EXPECT_EQ(page.Tables().size(), 3u);
  ASSERT_EQ(page.Available().size(), 3u);

  EXPECT_FALSE(page.OnWizardFinish());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "No tables selected.");
  EXPECT_EQ(messages.shown[0].title, "Error");

  // Invented names will do here, as moving entries between the lists does not ask the database.
  page.Available() = {{"a"}, {"b"}, {"c"}};
  page.OnAddAll();
  // Moving all takes entries from the back, so the order turns round, and the second move turns it
  // back again.
  EXPECT_EQ(Texts(page.ToUse()), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_TRUE(page.Available().empty());
  page.OnRemoveAll();
  EXPECT_EQ(Texts(page.Available()), (std::vector<std::string>{"a", "b", "c"}));
  // Selecting the first and last entries checks that the removal loop neither skips nor loses the
  // one between them.
  page.Available()[0].selected = page.Available()[2].selected = true;
  page.OnAdd();
  EXPECT_EQ(Texts(page.ToUse()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Texts(page.Available()), std::vector<std::string>{"b"});
  page.ToUse()[1].selected = true;
  page.OnRemove();
  EXPECT_EQ(Texts(page.Available()), (std::vector<std::string>{"b", "c"}));

  page.Available() = {};
  // The table nowhere does not open: it stays in the link's table list but adds no fields. The
  // other two give 2 + 4 = 6 names, each paired with its table by position.
  page.ToUse() = {{"beta"}, {"T"}, {"nowhere"}};
  ASSERT_TRUE(page.OnWizardFinish());
  const CDatabaseLink& link = page.Link();
  EXPECT_EQ(link.record.connectionString, object.connection.connectionString);
  EXPECT_EQ(link.tableList, (std::vector<std::string>{"beta", "T", "nowhere"}));
  EXPECT_EQ(link.record.fieldNames, (std::vector<std::string>{"B1", "B2", "A", "B", "Name", "Code"}));
  EXPECT_EQ(link.fieldTableList, (std::vector<std::string>{"beta", "beta", "T", "T", "T", "T"}));
}

TEST_F(RecordsPage, ClosingReleasesTheConnection) {
  CDatabaseRecordsPS page;
  ASSERT_TRUE(Arrive(page));
  EXPECT_TRUE(page.IsConnectionOpen());
  page.OnClose();
  EXPECT_FALSE(page.IsConnectionOpen());
  // The page has no connection by now, so validation stops after the text checks and accepts a
  // query that would fail against the open source.
  object.connection.recordSource = 1;
  page.OnFromQuery();
  page.Ctl(kIdcDrSqlText).text = "SELECT * FROM nowhere";
  EXPECT_TRUE(page.ValidateRecordSource());
}

}  // namespace
}  // namespace zt
