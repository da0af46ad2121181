// The text page's Select Fields dialog over real SQLite files and a text folder.
#include "database/insert_db_fields_dialog.h"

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

// The expected text of program string 285, shown when the object has no connection string.
const char kNoDatabase[] = "No Database Defined. Please Click \"Database Settings\" To Define a Database";

std::string FileSource(const std::string& path) { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path; }

// Each test gets a fresh folder, text object and dialog. The database is a SQLite file under an
// .mdb name, holding two ordinary tables, a system table and a view.
class InsertDbFields : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "parts.mdb";
    testing::ExecSql(path,
           "CREATE TABLE A (A1 TEXT); CREATE TABLE B (Serial TEXT, Weight REAL);"
           "CREATE TABLE MSysObjects (Id INTEGER); CREATE VIEW V AS SELECT * FROM A;");
    object.kind = kindText;
  }

  TempFolder folder;
  std::string path;
  CLabelObject object;
  CInsertDBFieldsDlg dlg;
  CRecordingMessages messages;
};

// MSysObjects and the view V do not count as candidates, which leaves A and B, and the last one is
// taken. The chosen name is written into the record, not just used for the listing.
TEST_F(InsertDbFields, AnEmptyTableNameBecomesTheLastTableAndStays) {
  object.connection.connectionString = FileSource(path);
  dlg.SetObject(&object, nullptr);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(object.connection.tableName, "B");
  EXPECT_EQ(dlg.Grid().header, "FieldName");
  EXPECT_EQ(dlg.Grid().rows, (std::vector<std::string>{"Serial", "Weight"}));
  EXPECT_EQ(object.connection.fieldNames, dlg.Grid().rows);
  EXPECT_EQ(dlg.Grid().selectedRow, 0);
  EXPECT_EQ(dlg.Message(), "");
  dlg.Grid().selectedRow = 1;
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosenName, "Weight");
}

// The folder holds two text files, so taking the last table of the schema could pick the wrong
// one; the implied table has to win. In its name "#" stands for the dot of data.txt.
TEST_F(InsertDbFields, ATextSourceTakesItsImpliedTable) {
  std::ofstream(folder / "data.txt") << "Code,Name\n1,one\n";
  std::ofstream(folder / "other.txt") << "X\n2\n";
  object.connection.kind = connectionText;
  object.connection.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() + ";Extended Properties=\"text;HDR=Yes;\"";
  object.connection.impliedTable = "data#txt";
  dlg.SetObject(&object, nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(object.connection.tableName, "data#txt");
  EXPECT_EQ(dlg.Grid().rows, (std::vector<std::string>{"Code", "Name"}));
}

// With no connection string nothing is opened. OK still ends the dialog, and the caller has to
// cope with an empty name.
TEST_F(InsertDbFields, NoSourceShowsTheMessageAndInsertsNothing) {
  dlg.SetObject(&object, nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Message(), kNoDatabase);
  EXPECT_TRUE(dlg.Grid().rows.empty());
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosenName, "");
}

TEST_F(InsertDbFields, ItemsThatDoNotOpenKeepTheStoredNames) {
  struct Case {
    std::string connection;
    const char* table;
  };
  const Case cases[] = {
      {FileSource(path), "Missing"},             // the table does not open
      {FileSource(folder / "none/x.mdb"), "B"},  // the source does not open
  };
  for (const Case& c : cases) {
    object.connection.connectionString = c.connection;
    object.connection.tableName = c.table;
    object.connection.fieldNames = {" Kept ", "Other"};
    // A new dialog for each case, so no rows are carried over from the one before.
    CInsertDBFieldsDlg d;
    d.SetObject(&object, nullptr);
    d.OnInitDialog();
    // The grid and the record keep the stored spaces; trimming happens when the selected name is
    // taken.
    EXPECT_EQ(d.Grid().rows, (std::vector<std::string>{" Kept ", "Other"})) << c.table;
    EXPECT_EQ(object.connection.tableName, c.table);
    d.OnOK();
    EXPECT_EQ(d.m_chosenName, "Kept");  // trimmed
  }
}

// A selected row of -1 means no selection, even though the grid has rows.
TEST_F(InsertDbFields, NoSelectedRowGivesAnEmptyName) {
  object.connection.connectionString = FileSource(path);
  dlg.SetObject(&object, nullptr);
  dlg.OnInitDialog();
  dlg.Grid().selectedRow = -1;
  dlg.OnOK();
  EXPECT_EQ(dlg.m_chosenName, "");
}

TEST_F(InsertDbFields, CancellingTheWizardRestoresTheRecordExactly) {
  object.connection.connectionString = FileSource(path);
  object.connection.tableName = "A";
  object.connection.userId = "sam";
  dlg.SetObject(&object, nullptr);
  dlg.OnInitDialog();
  // Copied after OnInitDialog, which has already replaced the field names with those of table A; a
  // copy taken earlier would not match.
  CConnectionRecord before = object.connection;
  // Changes the record thoroughly before returning false, so that a partial restore would show up
  // in the comparison.
  dlg.m_runWizard = [](CLabelObject& o, const std::string& caption, int32_t, const FieldNameSource*) {
    EXPECT_EQ(caption, "Database Properties");
    o.connection.Reset();
    o.connection.sqlText = "SELECT 1";
    o.connection.fieldNames = {"Z"};
    return false;
  };
  dlg.OnDatabaseSettings();
  EXPECT_EQ(object.connection, before);
  // The grid is not refilled after a cancel and still lists the field of table A.
  EXPECT_EQ(dlg.Grid().rows, (std::vector<std::string>{"A1"}));
}

// The object starts without a source, so the dialog opens with its message and an empty grid.
// Finishing the wizard must replace both.
TEST_F(InsertDbFields, FinishListsTheNewNamesWithoutReconnecting) {
  dlg.SetObject(&object, nullptr);
  dlg.OnInitDialog();
  dlg.m_runWizard = [&](CLabelObject& o, const std::string&, int32_t, const FieldNameSource*) {
    // A source that would not open: the list can only come from what the wizard stored.
    o.connection.connectionString = FileSource(folder / "gone.mdb");
    o.connection.tableName = "B";
    o.connection.fieldNames = {"Serial", "Weight"};
    return true;
  };
  dlg.OnDatabaseSettings();
  EXPECT_EQ(dlg.Grid().rows, (std::vector<std::string>{"Serial", "Weight"}));
  EXPECT_EQ(dlg.Grid().selectedRow, 0);
  EXPECT_EQ(dlg.Message(), "");
  // Trying to open the absent file would have been reported, so an empty list shows that no
  // connection was attempted.
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zt
