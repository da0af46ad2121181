// The data source settings page with its controls as data, over real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/database_settings.h"
#include "database/view_data.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// Binary mode keeps the \r\n pairs that the tests compare. A file that cannot be opened gives an
// empty string, just as an empty file does, so a failed open is not reported here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Replaces the whole file, in binary so that \r\n goes out as written. The stream is a temporary,
// closed at the end of the statement, so the page can read the complete file straight afterwards.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The page opened and shown on an object with no connection yet.
struct BlankPage {
  // The object has to be set first because OnInitDialog fills the controls from it; activation
  // comes last.
  BlankPage() {
    page.SetObject(&record, &header, 0, nullptr);
    page.OnInitDialog();
    page.OnSetActive();
  }
  // The page is given the addresses of the record and the header flag, so both are declared before
  // it and destroyed after it.
  CConnectionRecord record;
  int32_t header = 0;
  DatabaseSettingsPS page;
};

// The list order is not the order of the kind numbers: kind 11 stands at index 3, which moves
// kinds 3 to 10 one place down, so kind 5 is at index 6. Both conversions are checked against one
// table and so must be inverses of each other.
TEST(DatabaseSettingsPage, ListIndexAndKindBothWays) {
  const int kinds[] = {0, 1, 2, 11, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int index = 0; index < 12; ++index) {
    EXPECT_EQ(DatabaseSettingsPS::KindFromListIndex(index), kinds[index]) << index;
    EXPECT_EQ(DatabaseSettingsPS::ListIndexFromKind(kinds[index]), index) << index;
  }
  EXPECT_EQ(SourceKindItems().size(), 12u);
  EXPECT_EQ(SourceKindItems()[3], "Excel 2007(*.xlsx,*.xlsm,*.xlsb)");
}

// Reopened, the page shows the connection the object has: a workbook read with its first row as names keeps
// the box ticked, and the string built again on Next keeps HDR=Yes.
TEST(DatabaseSettingsPage, AReopenedWorkbookConnectionKeepsItsHeaderRow) {
  struct Case {
    int kind;
    const char* path;
    const char* connection;
    // Whether the connection asks for a header row. The second row spells it hdr=YES, so the
    // setting has to be recognised whatever its case.
    bool ticked;
  } const cases[] = {
      {11, "/data/items.xlsx",
       "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/items.xlsx;Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"",
       true},
      {2, "/data/items.xls", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/items.xls;Extended Properties=\"Excel 8.0;hdr=YES\"",
       true},
      {11, "/data/items.xlsx",
       "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/items.xlsx;Extended Properties=\"Excel 12.0;HDR=No;IMEX=1\"",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    CConnectionRecord record;
    record.kind = c.kind;
    record.filePath = c.path;
    record.connectionString = c.connection;
    int32_t header = c.ticked ? 0 : 1;  // the wizard's own flag, which the connection overrules
    DatabaseSettingsPS page;
    page.SetObject(&record, &header, 0, nullptr);
    page.OnInitDialog();
    page.OnSetActive();
    EXPECT_EQ(page.Ctl(kIdcDsExcelHeader).checked, c.ticked);
    // The flag started as the opposite of the tick, so it can match below only if saving copies
    // the box back into it.
    page.SaveToObject();
    EXPECT_EQ(header, c.ticked ? 1 : 0);
    std::string rebuilt, table;
    page.BuildConnectionString(rebuilt, table);
    // The exact spelling HDR=Yes is expected even where the connection came in as hdr=YES, since
    // the string is built again and not copied.
    EXPECT_EQ(rebuilt.find("HDR=Yes") != std::string::npos, c.ticked) << rebuilt;
  }
}

struct LayoutCase {
  int kind;
  const char* label;  // 1208, "" when hidden
  // Visibility of the file name, DSN and connection string edits. They share one label, so no row
  // shows more than one of them, and kind 0 shows none.
  bool file, dsn, text;
  const char* browse;  // "" when hidden
  // The login flag stands for two faces of the page: true shows the user and password edits, false
  // shows the text tabs and the view button instead and changes the group's caption.
  bool create, excelHeader, note, advanced, login;
};

// OnSetActive is not called here, so the layout must already be right after OnInitDialog. Kind 10
// borrows the file name edit for a service name and has no button beside it.
TEST(DatabaseSettingsPage, LayoutPerKind) {
  const LayoutCase cases[] = {
      {0, "", false, false, false, "", true, false, false, false, true},
      {1, "File Name", true, false, false, "Browse", true, false, false, false, true},
      {2, "File Name", true, false, false, "Browse", false, true, false, false, true},
      {11, "File Name", true, false, false, "Browse", false, true, true, false, true},
      {3, "File Name", true, false, false, "Browse", false, false, false, true, false},
      {4, "File Name", true, false, false, "Browse", false, false, false, false, true},
      {6, "File Name", true, false, false, "Browse", false, false, false, false, true},
      {7, "DSN Name", false, true, false, "Admin", false, false, false, false, true},
      {9, "Connection String", false, false, true, "Build", false, false, false, false, true},
      {10, "Service Name", true, false, false, "", false, false, false, false, true},
  };
  for (const LayoutCase& c : cases) {
    CConnectionRecord record;
    record.kind = c.kind;
    int32_t header = 0;
    DatabaseSettingsPS page;
    page.SetObject(&record, &header, 0, nullptr);
    page.OnInitDialog();
    EXPECT_EQ(page.Sel(kIdcDsSourceKind), DatabaseSettingsPS::ListIndexFromKind(c.kind));
    // An empty string in the table starts with its terminating zero, so this test reads as "a
    // label is expected". The caption is compared only then, because a hidden label's text is not
    // laid down.
    EXPECT_EQ(page.Ctl(kIdcDsFileLabel).visible, *c.label != 0) << c.kind;
    if (*c.label) {
      EXPECT_EQ(page.Ctl(kIdcDsFileLabel).text, c.label) << c.kind;
    }
    EXPECT_EQ(page.Ctl(kIdcDsFileName).visible, c.file) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsDsnName).visible, c.dsn) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsConnectionText).visible, c.text) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsBrowse).visible, *c.browse != 0) << c.kind;
    if (*c.browse) {
      EXPECT_EQ(page.Ctl(kIdcDsBrowse).text, c.browse) << c.kind;
    }
    EXPECT_EQ(page.Ctl(kIdcDsCreate).visible, c.create) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsExcelHeader).visible, c.excelHeader) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsExcel2007Note).visible, c.note) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsAdvanced).visible, c.advanced) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsUserId).visible, c.login) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsPassword).visible, c.login) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsTextTabs).visible, !c.login) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsViewFile).visible, !c.login) << c.kind;
    EXPECT_EQ(page.Ctl(kIdcDsLoginGroup).text, c.login ? "Database Authentication" : "Text Schema Format") << c.kind;
  }
}

TEST(DatabaseSettingsPage, TextTabsShowTheirOwnControls) {
  CConnectionRecord record;
  record.kind = connectionText;
  DatabaseSettingsPS page;
  // A null header flag is allowed: a caller with no use for the Excel setting passes none.
  page.SetObject(&record, nullptr, 0, nullptr);
  page.OnInitDialog();
  EXPECT_TRUE(page.Ctl(kIdcSchemaFormat).visible);
  EXPECT_FALSE(page.Ctl(kIdcDsFieldGrid).visible);
  // The control is plain data, so the tab change is reported by hand. The second tab must hide the
  // format controls as well as show the field grid and its buttons.
  page.OnTabChanged(1);
  EXPECT_FALSE(page.Ctl(kIdcSchemaFormat).visible);
  EXPECT_FALSE(page.Ctl(kIdcDsDelimiterLabel).visible);
  EXPECT_TRUE(page.Ctl(kIdcDsTextHeader).visible);
  EXPECT_TRUE(page.Ctl(kIdcSchemaRowsTerminated).visible);
  for (int32_t id : {kIdcDsFieldGrid, kIdcDsInsertField, kIdcDsDeleteField, kIdcDsMoveFieldUp, kIdcDsMoveFieldDown})
    EXPECT_TRUE(page.Ctl(id).visible) << id;
}

TEST(DatabaseSettingsPage, KindChangeEmptiesTheRightEdits) {
  CConnectionRecord record;
  record.kind = connectionAccess;
  record.filePath = "/data/a.mdb";
  record.connectionText = "DSN=x";
  DatabaseSettingsPS page;
  page.SetObject(&record, nullptr, 0, nullptr);
  page.OnInitDialog();
  // Setting the selection alone triggers nothing; OnKindChanged has to follow it, as it would when
  // a user picks from the list.
  page.Sel(kIdcDsSourceKind) = DatabaseSettingsPS::ListIndexFromKind(connectionOdbc);
  page.OnKindChanged();
  EXPECT_EQ(page.Ctl(kIdcDsFileName).text, "/data/a.mdb");
  EXPECT_EQ(page.Ctl(kIdcDsConnectionText).text, "");
  // The handlers work on the controls. The object keeps its values until the page is saved.
  EXPECT_EQ(record.filePath, "/data/a.mdb");
  // Going from ODBC to a text source empties the file name, which the step from Access to ODBC had
  // left alone.
  page.Sel(kIdcDsSourceKind) = DatabaseSettingsPS::ListIndexFromKind(connectionText);
  page.OnKindChanged();
  EXPECT_EQ(page.Ctl(kIdcDsFileName).text, "");
}

class TextFilePage : public ::testing::Test {
 protected:
  // The files must exist before a name is typed, since the page reads them from its change
  // handler. schema.ini has a section for data.csv and none for data.dat, which gives the tests
  // one described file and one unknown one.
  void SetUp() override {
    WriteAll(folder / "data.csv", "a,b\r\n1,2\r\n");
    WriteAll(folder / "data.dat", "a;b\r\n");
    WriteAll(folder / "schema.ini",
             "[data.csv]\r\nFormat=TabDelimited\r\nColNameHeader=TRUE\r\nCol1=Code Long Width 4\r\nCol2=\"First "
             "Name\" Text Width 30\r\n");
    record.kind = connectionText;
    page.SetObject(&record, nullptr, 0, nullptr);
    page.OnInitDialog();
  }
  // Stands in for typing: the text is set first and the change handler then reads it from the
  // control.
  void Type(const std::string& path) {
    page.Ctl(kIdcDsFileName).text = path;
    page.OnFileNameChanged();
  }
  TempFolder folder;
  CConnectionRecord record;
  DatabaseSettingsPS page;
};

TEST_F(TextFilePage, ACsvFileIsReadOnceAndADatFileDisablesTheTabs) {
  Type(folder / "data.csv");
  // The file itself is separated by commas, so a tab format can only have come from schema.ini.
  EXPECT_EQ(page.Sel(kIdcSchemaFormat), textFormatTab);
  EXPECT_TRUE(page.Ctl(kIdcDsTextHeader).checked);
  EXPECT_TRUE(page.Ctl(kIdcDsTextTabs).enabled);
  ASSERT_EQ(page.Fields().Rows().size(), 2u);
  // The name is quoted in schema.ini because it contains a blank; the quotes are not part of the
  // field name.
  EXPECT_EQ(page.Fields().Rows()[1].name, "First Name");
  // the same name again (after trimming) is not read again
  page.Sel(kIdcSchemaFormat) = textFormatComma;
  Type(" " + (folder / "data.csv") + " ");
  // The comma chosen by hand is still there. A second read of schema.ini would have put the tab
  // format back.
  EXPECT_EQ(page.Sel(kIdcSchemaFormat), textFormatComma);
  // The extension .dat is not among the text types the page describes with its tabs, so they are
  // disabled and the page goes back to the first one.
  Type(folder / "data.dat");
  EXPECT_FALSE(page.Ctl(kIdcDsTextTabs).enabled);
  EXPECT_FALSE(page.Ctl(kIdcSchemaFormat).enabled);
  EXPECT_FALSE(page.Ctl(kIdcDsFieldGrid).visible);
  EXPECT_EQ(page.Tab(), 0);
}

TEST_F(TextFilePage, LeavingWritesTheSectionAndNoFormatItemWritesFormatEmpty) {
  Type(folder / "data.dat");
  // An index of -1 means that no format is selected. The key is then still written, with nothing
  // after the equals sign.
  page.Sel(kIdcSchemaFormat) = -1;
  // Leaving the page does two things checked below: it stores the connection in the object and
  // writes the file's section to schema.ini.
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(record.kind, connectionText);
  // The text driver takes a table name with # in place of the dot, so data.dat becomes data#dat.
  EXPECT_EQ(record.impliedTable, "data#dat");
  EXPECT_NE(record.connectionString.find("text;"), std::string::npos);
  std::string ini = ReadAll(folder / "schema.ini");
  // The searches below start at this header, so that keys of a section standing before it cannot
  // satisfy them.
  size_t section = ini.find("[data.dat]");
  ASSERT_NE(section, std::string::npos) << ini;
  EXPECT_NE(ini.find("Format=\r\n", section), std::string::npos) << ini;
  // the tabs were never filled for this file: the unticked boxes are written as they stand
  EXPECT_NE(ini.find("FixedFormat=TrueFixedLength", section), std::string::npos) << ini;
  EXPECT_NE(ini.find("ColNameHeader=FALSE", section), std::string::npos) << ini;
  // the other file's section is kept as it was
  EXPECT_NE(ini.find("Col2=\"First Name\" Text Width 30"), std::string::npos) << ini;
}

// The refusal goes by the name alone and ignores case: INPUT.TXT is refused although no such file
// was written to the folder.
TEST_F(TextFilePage, InputTxtIsRefused) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  // Takes the place of the file dialog. Returning true means that a file was chosen, so the page
  // goes on to judge the path.
  page.m_promptFile = [&](bool open, const std::string& filter, const std::string&, std::string& path) {
    EXPECT_TRUE(open);
    EXPECT_EQ(filter, "Text File (*.txt,*.csv,*.tab)|*.txt;*.csv;*.tab|");
    path = folder / "INPUT.TXT";
    return true;
  };
  page.OnBrowse();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Zentagra cannot work with a text file of name 'input.txt'. Please rename the text file and try again.");
  EXPECT_EQ(messages.shown[0].title, "Note");
  EXPECT_EQ(page.Ctl(kIdcDsFileName).text, "");
}

TEST(DatabaseSettingsPage, DataSourcePickerResults) {
  CConnectionRecord record;
  record.kind = connectionOdbc;
  DatabaseSettingsPS page;
  page.SetObject(&record, nullptr, 0, nullptr);
  page.OnInitDialog();
  // Text left over from before must go once a named DSN is picked, because a connection text would
  // take precedence over the name.
  page.Ctl(kIdcDsConnectionText).text = "old";
  page.m_pickDataSource = [](std::string& name, std::string& connect) {
    name = "Orders";
    connect = "ODBC;DSN=Orders;UID=a";
    return true;
  };
  page.OnBrowse();
  EXPECT_EQ(page.Ctl(kIdcDsDsnName).text, "Orders");
  EXPECT_EQ(page.Ctl(kIdcDsConnectionText).text, "");
  // An empty name stands for a connection without a DSN. For the Oracle ODBC driver the page then
  // changes to the OLE DB kind and translates the string: SERVER=ORCL becomes Data Source=ORCL and
  // UID becomes User ID.
  page.m_pickDataSource = [](std::string& name, std::string& connect) {
    name = "";
    connect = "DRIVER={ORACLE ODBC DRIVER};SERVER=ORCL;UID=scott;PWD=tiger";
    return true;
  };
  page.OnBrowse();
  EXPECT_EQ(page.CurrentKind(), connectionOleDb);
  EXPECT_EQ(page.Ctl(kIdcDsConnectionText).text,
            "Provider=OraOLEDB.Oracle.1;User ID=scott;Data Source=ORCL;Password=tiger");
  // The change of kind must also lay the page out again, since the ODBC layout hides this edit.
  EXPECT_TRUE(page.Ctl(kIdcDsConnectionText).visible);
}

TEST(DatabaseSettingsPage, SavingWritesEveryControlIntoTheObject) {
  BlankPage shown;
  CConnectionRecord& record = shown.record;
  int32_t& header = shown.header;
  DatabaseSettingsPS& page = shown.page;
  // A list index, not a kind: index 3 is kind 11, Excel 2007.
  page.Sel(kIdcDsSourceKind) = 3;
  page.Ctl(kIdcDsFileName).text = " /x/b.xlsx ";
  page.Ctl(kIdcDsReadOnly).checked = true;
  page.Ctl(kIdcDsExcelHeader).checked = true;
  page.Ctl(kIdcDsUserId).text = "me";
  page.Ctl(kIdcDsPassword).text = "pw";
  page.OnOK();
  EXPECT_EQ(record.kind, connectionExcel2007);
  // The blanks around the name are stored as typed.
  EXPECT_EQ(record.filePath, " /x/b.xlsx ");
  EXPECT_EQ(record.readOnly, 1);
  EXPECT_EQ(header, 1);
  EXPECT_EQ(record.userId, "me");
  EXPECT_EQ(record.userPassword, "pw");
  // OnOK stores the settings without building a connection string, which is left to other calls
  // such as OnKillActive.
  EXPECT_TRUE(record.connectionString.empty());
}

// A file name typed without its folder names the file in the folder the program was started from; a source that
// is no file (a DSN, a service name) is kept as typed.
TEST(DatabaseSettingsPage, AFileNamedWithoutItsFolderIsTheOneInTheWorkingFolder) {
  TempFolder folder;
  // The working folder belongs to the whole process, so it is put back on the last line. The
  // checks in between are EXPECTs for that reason: a failing ASSERT would return early and leave
  // later tests in this folder.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  struct Case {
    // Index 4 is text, 5 is dBASE and 11 is the Oracle service. The first three name files, of
    // which the one with a full path stays unchanged; the last is no file and must not get a
    // folder.
    int listIndex;  // in the Data Source Type list
    const char* typed;
    std::string expected;
  } cases[] = {
      {4, "products.csv", (std::filesystem::path(folder.path()) / "products.csv").string()},
      {4, "/data/products.csv", "/data/products.csv"},
      {5, "stock.dbf", (std::filesystem::path(folder.path()) / "stock.dbf").string()},
      {11, "ORCL", "ORCL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    BlankPage shown;
    shown.page.Sel(kIdcDsSourceKind) = c.listIndex;
    shown.page.Ctl(kIdcDsFileName).text = c.typed;
    shown.page.SaveToObject();
    EXPECT_EQ(shown.record.filePath, c.expected);
  }
  // The schema of a text file so named is the one beside it.
  WriteAll(folder / "products.csv", "Code,Name\n4006381333931,Pencil HB\n");
  BlankPage shown;
  DatabaseSettingsPS& page = shown.page;
  page.Sel(kIdcDsSourceKind) = 4;
  page.Ctl(kIdcDsFileName).text = "products.csv";
  page.OnFileNameChanged();
  EXPECT_TRUE(page.Ctl(kIdcDsTextHeader).enabled) << "the file was not read";
  EXPECT_TRUE(page.OnKillActive());
  // Finding schema.ini in the temporary folder shows that the bare name was resolved against the
  // working folder.
  EXPECT_TRUE(std::filesystem::exists(folder / "schema.ini"));
  std::filesystem::current_path(was);
}

TEST(DatabaseSettingsPage, ViewDataMessages) {
  TempFolder folder;
  // a damaged workbook: the message names it and says why
  std::ofstream(folder / "damaged.xlsx", std::ios::binary) << "PK\x03\x04 cut off";
  struct Case {
    // The value -1 leaves the list without a selection, which must be reported before a path is
    // looked at.
    int listIndex;
    std::string path;
    std::string message;
  } cases[] = {
      {-1, "", "Please Enter A Valid Data Source"},
      {1, folder / "missing.mdb",
       "Invalid Data Source\n\n'" + (folder / "missing.mdb") + "' is not a valid database file or cannot be found."},
      {6, folder / "absent/sales.dbc",
       "Invalid Data Source.\n\nPlease check that FoxPro OLE DB Drivers are installed.\n\n'" +
           (folder / "absent/sales.dbc") + "' cannot be opened."},
      {3, folder / "damaged.xlsx",
       "Invalid Data Source\n\n'" + (folder / "damaged.xlsx") + "' is not an Excel workbook that can be read."},
  };
  bool viewerRan = false;
  // The lambda sets the flag and returns it as the dialog's result. The flag must still be false
  // at the end: a source that cannot be opened does not bring up the viewer.
  CScopedDialogRunner<CViewData> viewer([&](CViewData&) { return viewerRan = true; });
  for (const Case& c : cases) {
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    CConnectionRecord record;
    DatabaseSettingsPS page;
    page.SetObject(&record, nullptr, 0, nullptr);
    page.OnInitDialog();
    page.Sel(kIdcDsSourceKind) = c.listIndex;
    page.Ctl(kIdcDsFileName).text = c.path;
    page.OnViewData();
    EXPECT_EQ(messages.shown.size(), 1u) << c.message;
    // EXPECT does not stop the test, so an empty list has to be guarded against before its first
    // element is read.
    if (!messages.shown.empty()) {
      EXPECT_EQ(messages.shown[0].text, c.message);
    }
    EXPECT_TRUE(record.connectionString.empty());
  }
  EXPECT_FALSE(viewerRan);
}

TEST(DatabaseSettingsPage, CreateMakesTheDatabaseAndOpensItForAddingRecords) {
  TempFolder folder;
  // Given without an extension; the page is expected to add .mdb itself.
  std::string path = folder / "labels";
  CConnectionRecord record;
  DatabaseSettingsPS page;
  page.SetObject(&record, nullptr, 0, nullptr);
  page.OnInitDialog();
  // Here open is false because the dialog asks for a file to save, with database.mdb proposed as
  // its name.
  page.m_promptFile = [&](bool open, const std::string& filter, const std::string& name, std::string& chosen) {
    EXPECT_FALSE(open);
    EXPECT_EQ(filter, "Access Database (*.mdb)|*.mdb|");
    EXPECT_EQ(name, "database.mdb");
    chosen = path;
    return true;
  };
  // Plays the user in the field dialog. The first row is there already and is overwritten, the
  // others are appended. The width of 300 is too large on purpose: an Access text field holds at
  // most 255 characters, the size checked below.
  CScopedDialogRunner<CSchemaFields> define([](CSchemaFields& fields) {
    fields.Fields().Rows()[0] = {"Name", "Text", "300"};
    fields.Fields().Rows().push_back({"Notes", "Memo", "200"});
    fields.Fields().Rows().push_back({"Price", "Currency", "200"});
    return true;
  });
  std::string title;
  // The title is copied out while the view exists, since the view belongs to the page's call and
  // is not reachable afterwards.
  CScopedDialogRunner<CViewData> viewer([&](CViewData& view) {
    view.OnInitDialog();
    title = view.Title();
    return true;
  });
  page.OnCreate();
  EXPECT_EQ(title, "Add Records");
  EXPECT_EQ(record.kind, connectionAccess);
  EXPECT_EQ(record.filePath, path + ".mdb");
  // The file is opened again through a connection of the test's own, so the checks see what was
  // stored and not what the page remembers.
  CAdoDatabase db;
  ASSERT_TRUE(db.Open("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ".mdb;"));
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.Open("Table1", 2));
  const std::pair<const char*, int16_t> fields[] = {
      {"Name", adVarWChar}, {"Notes", adLongVarWChar}, {"Price", adCurrency}};
  ASSERT_EQ(rs.GetFieldCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CAdoFieldInfo info;
    ASSERT_TRUE(rs.GetFieldInfoByIndex(i, &info));
    EXPECT_EQ(info.name, fields[i].first);
    EXPECT_EQ(info.type, fields[i].second) << info.name;
    if (i == 0) {
      EXPECT_EQ(info.definedSize, 255);
    }
  }
}

TEST(DatabaseSettingsPage, CancelledDefineFieldsKeepsTheFileToReplace) {
  TempFolder folder;
  std::string path = folder / "keep.mdb";
  WriteAll(path, "precious");
  CConnectionRecord record;
  DatabaseSettingsPS page;
  page.SetObject(&record, nullptr, 0, nullptr);
  page.OnInitDialog();
  page.m_promptFile = [&](bool, const std::string&, const std::string&, std::string& chosen) {
    chosen = path;
    return true;
  };
  // Returning false cancels the dialog. The chosen file exists already, so nothing may be deleted
  // or overwritten before the fields are confirmed.
  CScopedDialogRunner<CSchemaFields> define([](CSchemaFields&) { return false; });
  page.OnCreate();
  EXPECT_EQ(ReadAll(path), "precious");
  // a failed creation keeps it too
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  // Installed while the cancelling runner is still alive; this later one has to take the call, or
  // the message below would not appear.
  CScopedDialogRunner<CSchemaFields> empty([](CSchemaFields& fields) {
    fields.Fields().Rows().clear();
    return true;
  });
  page.OnCreate();
  EXPECT_EQ(ReadAll(path), "precious");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "No Fields Defined.");
  // The chosen file must be the sole entry in the folder, so a failed creation may not leave a
  // half-made database beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(DatabaseSettingsPage, AdvancedKeepsOrRestoresSchemaIni) {
  TempFolder folder;
  WriteAll(folder / "data.csv", "1\r\n");
  WriteAll(folder / "schema.ini", "[data.csv]\r\nNumberDigits=3\r\n");
  CConnectionRecord record;
  record.kind = connectionText;
  record.filePath = folder / "data.csv";
  DatabaseSettingsPS page;
  page.SetObject(&record, nullptr, 0, nullptr);
  page.OnInitDialog();
  {
    CScopedDialogRunner<CObjectSheet> sheet([](CObjectSheet& s) {
      EXPECT_EQ(s.Caption(), "Text File Schema");
      EXPECT_EQ(s.PageCount(), 3);
      (*s.PageSetUp<CSchemaNumber*>("CSchemaNumber"))->Ctl(kIdcSchemaDigits).text = "4";
      // Cancelled after an edit: schema.ini must then be byte for byte what it was, even if the
      // sheet has written to it meanwhile.
      return false;
    });
    page.OnAdvanced();
  }
  EXPECT_EQ(ReadAll(folder / "schema.ini"), "[data.csv]\r\nNumberDigits=3\r\n");
  {
    CScopedDialogRunner<CObjectSheet> sheet([](CObjectSheet& s) {
      (*s.PageSetUp<CSchemaNumber*>("CSchemaNumber"))->Ctl(kIdcSchemaDigits).text = "4";
      // Runs the sheet's own OK step, so that the edited digits are stored before the dialog
      // reports success.
      return s.Ok();
    });
    page.OnAdvanced();
  }
  EXPECT_NE(ReadAll(folder / "schema.ini").find("NumberDigits=4"), std::string::npos);
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  page.Ctl(kIdcDsFileName).text = folder / "absent.csv";
  page.OnAdvanced();
  // Blanks alone count as no name and get the general message, while a name without a file behind
  // it gets the one about text sources.
  page.Ctl(kIdcDsFileName).text = "  ";
  page.OnAdvanced();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "Please Enter A Valid Text Data Source");
  EXPECT_EQ(messages.shown[1].text, "Please Enter A Valid Data Source");
}

}  // namespace
}  // namespace zt
