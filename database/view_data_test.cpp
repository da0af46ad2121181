// The data viewer over real sources: a database file it edits, a text file, a workbook.
#include "database/view_data.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <fstream>

#include "database/access_database_creation.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// The text ends in a semicolon, so a test can append further keys, as the one for an absent file
// does.
std::string AccessSource(const std::string& path) {
  return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";Uid=;Pwd=;";
}

// A database file with Table1 (Name, Qty) holding two rows.
std::string MakeDatabase(const TempFolder& folder) {
  std::string path = folder / "stock.mdb";
  // The first entry of the list yields no field: the tests below find just Name and Qty.
  EXPECT_TRUE(CreateAccessDatabase(path, "Table1", {{"h", "h", "h"}, {"Name", "Text", "40"}, {"Qty", "Integer", ""}},
                                   "none", "Note"));
  CAdoDatabase db;
  // Write access is requested before the open, for the INSERT that follows.
  db.SetAccess(SourceAccess::kReadWrite);
  EXPECT_TRUE(db.Open(AccessSource(path)));
  // The order matters to the tests, which address Bolt as row 0 and Nut as row 1.
  EXPECT_TRUE(db.Execute("INSERT INTO Table1 (Name, Qty) VALUES ('Bolt', 5), ('Nut', 7)"));
  return path;
}

// Returns the first field of each row as text. A query that does not open gives an empty list,
// which fails the callers' comparisons since they expect rows.
std::vector<std::string> Column(CAdoDatabase& db, const std::string& sql) {
  CAdoRecordset rs(&db);
  std::vector<std::string> values;
  if (!rs.Open(sql, 1)) return values;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string v;
    rs.GetFieldText(0, v);
    values.push_back(v);
  }
  return values;
}

TEST(ViewData, ADatabaseListsItsTablesWithFieldsAndEditsRecords) {
  TempFolder folder;
  std::string path = MakeDatabase(folder);
  CConnectionRecord record;
  CViewData view;
  // With an empty restriction the tree shows and the first table is selected at once, which is why
  // the labels are filled without any click.
  view.SetSource(&record, 0, AccessSource(path), "", nullptr);
  ASSERT_TRUE(view.OnInitDialog());
  EXPECT_EQ(view.Title(), "View Data");
  EXPECT_TRUE(view.TreeShown());
  ASSERT_EQ(view.Tables().size(), 1u);
  EXPECT_EQ(view.Tables()[0].name, "Table1");
  EXPECT_EQ(view.Tables()[0].fields, (std::vector<std::string>{"Name", "Qty"}));
  EXPECT_EQ(view.TableLabel(), "Table : Table1");
  EXPECT_EQ(view.CountLabel(), "Number of Records : 2");
  EXPECT_EQ(view.ReadOnlyLabel(), "Read Only : OFF");
  EXPECT_EQ(view.TabText(), "Records");
  EXPECT_FALSE(view.FieldsGridShown());
  ASSERT_TRUE(view.CanEdit());

  std::string error;
  // Washer is added to the two rows, the Qty of Bolt goes from 5 to 6, and row 1, which is Nut, is
  // deleted. The count goes 2, 3, 3, 2.
  ASSERT_TRUE(view.AddRecord({"Washer", "9"}, &error)) << error;
  ASSERT_TRUE(view.UpdateValue(0, 1, "6", &error)) << error;
  ASSERT_TRUE(view.DeleteRecord(1, &error)) << error;
  EXPECT_EQ(view.CountLabel(), "Number of Records : 2");
  view.OnClose();

  // A second connection reads the file after the viewer has closed, so the check sees what was
  // stored and not what the recordset held.
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(AccessSource(path)));
  EXPECT_EQ(Column(db, "SELECT Name || '=' || Qty FROM Table1 ORDER BY rowid"),
            (std::vector<std::string>{"Bolt=6", "Washer=9"}));
}

TEST(ViewData, AFieldItemShowsTheFieldsGridWithItsRowMarked) {
  TempFolder folder;
  std::string path = MakeDatabase(folder);
  CConnectionRecord record;
  CViewData view;
  view.SetSource(&record, 0, AccessSource(path), "", nullptr);
  ASSERT_TRUE(view.OnInitDialog());
  // Field 1 of table 0 is Qty, so the second row is the marked one. The width 40 is the size
  // declared for Name.
  view.OnTreeSelChanged(0, 1);
  EXPECT_EQ(view.TabText(), "Fields");
  EXPECT_TRUE(view.FieldsGridShown());
  ASSERT_EQ(view.FieldRows().size(), 2u);
  EXPECT_EQ(view.FieldRows()[0].name, "Name");
  EXPECT_EQ(view.FieldRows()[0].type, "VarWChar");
  EXPECT_EQ(view.FieldRows()[0].width, "40");
  EXPECT_FALSE(view.FieldRows()[0].highlighted);
  EXPECT_EQ(view.FieldRows()[1].type, "Integer");
  EXPECT_TRUE(view.FieldRows()[1].highlighted);
  // Without a field argument the default -1 applies, which stands for the table itself and brings
  // back the records tab.
  view.OnTreeSelChanged(0);
  EXPECT_EQ(view.TabText(), "Records");
  EXPECT_FALSE(view.FieldsGridShown());
}

TEST(ViewData, AReadOnlyRecordTakesNoEdit) {
  TempFolder folder;
  std::string path = MakeDatabase(folder);
  CConnectionRecord record;
  // The flag alone makes the difference: the same database takes all three kinds of edit in the
  // first test.
  record.readOnly = 1;
  CViewData view;
  view.SetSource(&record, 0, AccessSource(path), "", nullptr);
  ASSERT_TRUE(view.OnInitDialog());
  EXPECT_EQ(view.ReadOnlyLabel(), "Read Only : ON");
  EXPECT_FALSE(view.CanEdit());
  EXPECT_FALSE(view.AddRecord({"x", "1"}));
  EXPECT_FALSE(view.UpdateValue(0, 0, "x"));
  EXPECT_FALSE(view.DeleteRecord(0));
  view.OnClose();
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(AccessSource(path)));
  // The two original rows are still there, so the refused calls neither added nor removed one.
  EXPECT_EQ(Column(db, "SELECT count(*) FROM Table1"), (std::vector<std::string>{"2"}));
}

TEST(ViewData, ATextSourceShowsItsOneTableWithoutATreeAndReadOnly) {
  TempFolder folder;
  // The heading line and three records. The connection text below says HDR=No while schema.ini
  // says ColNameHeader=TRUE; a count of 3 shows that schema.ini decides, since a heading read as
  // data would give 4.
  std::ofstream(folder / "items.csv", std::ios::binary) << "Code,Name\r\n1,Bolt\r\n2,Nut\r\n3,Pin\r\n";
  std::ofstream(folder / "schema.ini", std::ios::binary) << "[items.csv]\r\nColNameHeader=TRUE\r\n";
  CConnectionRecord record;
  CViewData view;
  // The table name is the file name with # in place of the dot. Given as the restriction, it hides
  // the tree and is selected even if the schema lists it differently.
  view.SetSource(
      &record, 0,
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() + ";Extended Properties=\"text;HDR=No;\"",
      "items#csv", nullptr);
  ASSERT_TRUE(view.OnInitDialog());
  EXPECT_FALSE(view.TreeShown());
  EXPECT_EQ(view.GridCaption(), "items#csv");
  EXPECT_EQ(view.CountLabel(), "Number of Records : 3");
  // The record is not marked read-only, so it is the recordset that takes no changes.
  EXPECT_FALSE(view.CanEdit());
}

TEST(ViewData, AWorkbookListsItsSheetsInBrackets) {
  TempFolder folder;
  std::string path = folder / "book.xlsx";
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  // Row 0 becomes the field name under HDR=Yes, which leaves row 1 as the one record counted
  // below.
  worksheet_write_string(sheet, 0, 0, "name", nullptr);
  worksheet_write_string(sheet, 1, 0, "Bolt", nullptr);
  // Closing the book is what writes the file, so it must happen before the viewer opens the path.
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
  CConnectionRecord record;
  CViewData view;
  view.SetSource(
      &record, 0,
      "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"",
      "", nullptr);
  ASSERT_TRUE(view.OnInitDialog());
  ASSERT_EQ(view.Tables().size(), 1u);
  EXPECT_EQ(view.Tables()[0].name, "[Sheet1$]");
  EXPECT_EQ(view.Tables()[0].fields, (std::vector<std::string>{"name"}));
  EXPECT_EQ(view.CountLabel(), "Number of Records : 1");
  EXPECT_FALSE(view.CanEdit());
}

TEST(ViewData, TitleAndFaceOfInternationalText) {
  TempFolder folder;
  std::string path = MakeDatabase(folder);
  CConnectionRecord record;
  std::vector<std::string> fonts = {"DejaVu Sans", "MS Gothic"};
  // With a list, MS Gothic is picked although it stands second; without one the face falls back to
  // Arial Unicode MS; with the international flag at 0 the face stays empty even though a list is
  // given.
  struct Case {
    const std::vector<std::string>* fonts;
    int32_t international;
    const char* face;
  } cases[] = {{&fonts, 1, "MS Gothic"}, {nullptr, 1, "Arial Unicode MS"}, {&fonts, 0, ""}};
  for (const Case& c : cases) {
    CViewData view;
    view.SetSource(&record, c.international, AccessSource(path), "", c.fonts);
    // Must be set before OnInitDialog, which reads it once to choose the title.
    view.m_addRecords = 1;
    ASSERT_TRUE(view.OnInitDialog());
    EXPECT_EQ(view.Title(), "Add Records");
    EXPECT_EQ(view.GridFace(), c.face);
  }
}

// A source that opens but whose table does not (a text file moved away, a source of the wrong kind): the error
// is told, and no empty window follows it.
TEST(ViewData, ATableThatDoesNotOpenShowsNoWindow) {
  TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CConnectionRecord record;
  CViewData view;
  // The folder holds no file, so the source opens but its table does not. OnInitDialog then closes
  // the database again and returns false.
  view.SetSource(
      &record, 0,
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() + ";Extended Properties=\"text;HDR=Yes;\"",
      "products#csv", nullptr);
  EXPECT_FALSE(view.OnInitDialog());
  EXPECT_FALSE(messages.shown.empty());
}

TEST(ViewData, ASourceThatDoesNotOpenShowsTheLayersTextWithoutThePassword) {
  TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CConnectionRecord record;
  record.userPassword = "pw-secret";
  CViewData view;
  // The password stands both in the record and in the connection text, so a message that quoted
  // either one would be caught below.
  view.SetSource(&record, 0, AccessSource(folder / "absent.mdb") + "PWD=pw-secret;", "", nullptr);
  EXPECT_FALSE(view.OnInitDialog());
  ASSERT_FALSE(messages.shown.empty());
  for (const auto& m : messages.shown) EXPECT_EQ(m.text.find("pw-secret"), std::string::npos) << m.text;
  // The open fails before any table is listed.
  EXPECT_TRUE(view.Tables().empty());
}

}  // namespace
}  // namespace zt
