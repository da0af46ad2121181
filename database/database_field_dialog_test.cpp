// The database field child dialog over real SQLite files; its controls as data, the dialogs it opens answered.
#include "database/database_field_dialog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "database/select_fields_dialog.h"
#include "model/apply_function_dlg.h"
#include "model/insert_special_char_dlg.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;
using D = CDatabaseDlg;

// The connection string names the Jet provider, although the file behind it is made with SQLite.
std::string FileSource(const std::string& path) { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path; }

// Gives each test a new folder, source file, object and dialog. The dialog keeps a pointer to the
// object, which is declared before it and therefore outlives it.
class DatabaseFieldDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "parts.mdb";
    // Beta is the table most tests use. The system table created after it and the view Zed, whose
    // name sorts after it, are there to be passed over when a default table is picked.
    testing::ExecSql(path,
           "CREATE TABLE Alpha (A1 TEXT); CREATE TABLE Beta (Lot TEXT, Qty INTEGER, Name TEXT);"
           "CREATE TABLE MSysObjects (Id INTEGER); CREATE VIEW Zed AS SELECT * FROM Alpha;");
    object.kind = kindBarcode;
  }

  // A failed ASSERT_TRUE here ends only this helper; the calling test goes on after it.
  void Open(int32_t mode = D::kBarcodeData) {
    dlg.SetObject(&object, mode, 0);
    ASSERT_TRUE(dlg.OnInitDialog());
  }

  TempFolder folder;
  std::string path;
  CLabelObject object;
  CDatabaseDlg dlg;
  CRecordingMessages messages;
};

// With no connection string OnInitDialog does not fill the list at all, so no source is opened and
// the selected row stays -1.
TEST_F(DatabaseFieldDialog, WithoutAConnectionTheListIsEmptyAndInsertIsOff) {
  object.connection.fieldTextInUse = 0;
  Open();
  EXPECT_TRUE(dlg.FieldRows().empty());
  EXPECT_EQ(dlg.SelectedRow(), -1);
  EXPECT_FALSE(dlg.Ctl(D::kInsertFields).enabled);
  EXPECT_TRUE(messages.shown.empty());
}

// Flag 0 alone decides for single mode here, since the stored text, old, is no reference to the
// field. The insert button is enabled because a source exists, though single mode hides it.
TEST_F(DatabaseFieldDialog, SingleFieldModeOpensForARecordNotUsingItsTextAndStoresTheReference) {
  object.connection.connectionString = FileSource(path);
  object.connection.tableName = "Beta";
  object.connection.fieldTextInUse = 0;
  object.connection.fieldName = "qty";
  object.connection.fieldText = "old";
  Open();
  EXPECT_TRUE(dlg.Ctl(D::kSingleField).checked);
  EXPECT_FALSE(dlg.Ctl(D::kCombinedText).checked);
  EXPECT_TRUE(dlg.Ctl(D::kFieldList).visible);
  EXPECT_TRUE(dlg.Ctl(D::kDatabaseSettings).visible);
  EXPECT_FALSE(dlg.Ctl(D::kFieldText).visible);
  EXPECT_FALSE(dlg.Ctl(D::kInsertFields).visible);
  EXPECT_EQ(dlg.Ctl(D::kModeGroup).text, "Select a database field");
  EXPECT_TRUE(dlg.Ctl(D::kInsertFields).enabled);
  EXPECT_EQ(dlg.FieldRows(), (std::vector<std::string>{"Lot", "Qty", "Name"}));
  EXPECT_EQ(dlg.SelectedRow(), 1);  // the stored name, letter case ignored

  // Row 2 differs from row 1, which was shown, so saving writes the choice instead of putting back
  // the stored connection. The reference then replaces the old text.
  dlg.SelectRow(2);
  dlg.SaveToObject();
  EXPECT_EQ(object.connection.fieldTextInUse, 1);
  EXPECT_EQ(object.connection.fieldName, "Name");
  EXPECT_EQ(object.connection.fieldText, "[[Name]]");
}

// The record has text but no field name, so it opens as combined text with row 0 selected.
TEST_F(DatabaseFieldDialog, CombinedTextKeepsTheTypedText) {
  object.connection.connectionString = FileSource(path);
  object.connection.tableName = "Beta";
  object.connection.fieldTextInUse = 1;
  object.connection.fieldText = "LOT-[[Lot]]";
  Open();
  EXPECT_TRUE(dlg.Ctl(D::kCombinedText).checked);
  EXPECT_FALSE(dlg.Ctl(D::kFieldList).visible);
  EXPECT_TRUE(dlg.Ctl(D::kFieldText).visible);
  EXPECT_EQ(dlg.Ctl(D::kModeGroup).text, "Enter text and insert database fields to form barcode data");
  EXPECT_EQ(dlg.FieldText().GetText(), "LOT-[[Lot]]");
  // Loading the edit stands for typing. Without a changed text the save would put the stored
  // record back, and the field name would stay empty.
  dlg.FieldText().LoadWindowState("LOT-[[Lot]]/[[Qty]]", 0, 0);
  dlg.SaveToObject();
  EXPECT_EQ(object.connection.fieldText, "LOT-[[Lot]]/[[Qty]]");
  EXPECT_EQ(object.connection.fieldName, "Lot");  // row 0: no stored name matched

  dlg.OnSingleField();
  EXPECT_TRUE(dlg.Ctl(D::kFieldList).visible);
  EXPECT_FALSE(dlg.Ctl(D::kFieldText).visible);
  // Switching back shows the general heading, not the barcode one seen on opening, and asks for
  // the focus. The second request returns 0 because the first one cleared it.
  dlg.OnCombinedText();
  EXPECT_EQ(dlg.Ctl(D::kModeGroup).text, "Enter text and insert database fields");
  EXPECT_EQ(dlg.TakeFocusRequest(), D::kFieldText);
  EXPECT_EQ(dlg.TakeFocusRequest(), 0);
}

// Opening writes the table it picked into the connection. Beta is expected, not the later system
// table or the view.
TEST_F(DatabaseFieldDialog, WithNoTableChosenTheLastTableOfTheSchemaIsListed) {
  object.connection.connectionString = FileSource(path);
  Open();
  EXPECT_EQ(object.connection.tableName, "Beta");
  EXPECT_EQ(dlg.FieldRows(), (std::vector<std::string>{"Lot", "Qty", "Name"}));
  EXPECT_EQ(dlg.SelectedRow(), 0);
}

// The reference to Other has no value while the dialog is open, yet the query must still yield its
// columns. They come in the order of the SELECT, Name before Qty, which is the reverse of their
// order in the table.
TEST_F(DatabaseFieldDialog, QueriesWithLabelVariablesAreOpenedBlanked) {
  object.connection.connectionString = FileSource(path);
  object.connection.recordSource = 1;
  object.connection.sqlText = "SELECT Name, Qty FROM Beta WHERE Lot = '[[Other]]'";
  object.databaseOption = 1;
  Open();
  EXPECT_EQ(dlg.FieldRows(), (std::vector<std::string>{"Name", "Qty"}));
}

// A name left from an earlier source must not be offered for a table that cannot be opened, so it
// has to go from both the rows and the record.
TEST_F(DatabaseFieldDialog, ATableThatDoesNotOpenLeavesNoFields) {
  object.connection.connectionString = FileSource(path);
  object.connection.tableName = "Missing";
  object.connection.fieldNames = {"Stale"};
  Open();
  EXPECT_TRUE(dlg.FieldRows().empty());
  EXPECT_TRUE(object.connection.fieldNames.empty());
}

// Runs the whole path from an object without a source: the wizard supplies one, the rows are
// refilled, and the field dialog opens unasked and inserts its choice into the text.
TEST_F(DatabaseFieldDialog, FinishRefillsAndTheChosenFieldLandsAtTheCaretUndoably) {
  object.connection.fieldTextInUse = 1;
  object.connection.fieldText = "Lot  end";
  Open();
  EXPECT_FALSE(dlg.Ctl(D::kInsertFields).enabled);
  // Stands for the wizard by writing the source into the object's connection, as a finished run
  // would. No view was given to the dialog, so none arrives here.
  dlg.m_runWizard = [&](CLabelObject& o, const std::string& caption, int32_t, const FieldNameSource* view) {
    EXPECT_EQ(caption, "Database Properties");
    EXPECT_EQ(view, nullptr);
    o.connection.connectionString = FileSource(path);
    o.connection.tableName = "Beta";
    return true;
  };
  std::vector<std::string> offered;
  CScopedDialogRunner<SelectFieldsDlg> select([&](SelectFieldsDlg& s) {
    s.OnInitDialog();
    offered = s.Grid().rows;
    // Row 1 is Qty, the second column of Beta.
    s.Grid().selectedRow = 1;
    return s.OnOK();
  });
  // The caret sits after four characters, between the two spaces. The seven characters of [[Qty]]
  // go in there, so the caret ends at 4 + 7 = 11.
  dlg.FieldText().LoadWindowState("Lot  end", 4, 4);
  dlg.OnDatabaseSettings();
  EXPECT_EQ(dlg.FieldRows(), (std::vector<std::string>{"Lot", "Qty", "Name"}));
  EXPECT_EQ(offered, dlg.FieldRows());
  EXPECT_TRUE(dlg.Ctl(D::kInsertFields).enabled);
  EXPECT_EQ(dlg.FieldText().GetText(), "Lot [[Qty]] end");
  EXPECT_EQ(dlg.FieldText().GetSelStart(), 11);
  EXPECT_EQ(dlg.TakeFocusRequest(), D::kFieldText);
  ASSERT_TRUE(dlg.FieldText().CanUndo());
  dlg.FieldText().Undo();
  EXPECT_EQ(dlg.FieldText().GetText(), "Lot  end");
}

TEST_F(DatabaseFieldDialog, ACancelledWizardRestoresTheRecordAndOpensNothing) {
  object.connection.connectionString = FileSource(path);
  object.connection.tableName = "Beta";
  Open();
  // Taken after Open, because opening refreshes the connection; cancelling brings back the state
  // just before the wizard, not the one before the dialog.
  CConnectionRecord before = object.connection;
  dlg.m_runWizard = [&](CLabelObject& o, const std::string&, int32_t, const FieldNameSource*) {
    o.connection.connectionString = "elsewhere";
    o.connection.fieldNames = {"X"};
    o.connection.recordSource = 1;
    return false;
  };
  bool selectOpened = false;
  // The assignment also serves as the answer, so the dialog would count as accepted if it were
  // ever opened.
  CScopedDialogRunner<SelectFieldsDlg> select([&](SelectFieldsDlg&) { return selectOpened = true; });
  dlg.OnDatabaseSettings();
  EXPECT_EQ(object.connection, before);
  EXPECT_FALSE(selectOpened);
}

// Even when the field dialog is closed with OK, no rows means no name to insert. The text stays as
// it was and gains no undo step.
TEST_F(DatabaseFieldDialog, SelectFieldsOnASourceWithoutFieldsInsertsNothing) {
  object.connection.connectionString = FileSource(path);
  object.connection.fieldTextInUse = 1;
  object.connection.fieldText = "abc";
  object.connection.tableName = "Missing";
  Open();
  std::string header;
  CScopedDialogRunner<SelectFieldsDlg> select([&](SelectFieldsDlg& s) {
    s.OnInitDialog();
    header = s.Grid().header;
    EXPECT_TRUE(s.Grid().rows.empty());
    return s.OnOK();
  });
  dlg.OnInsertFields();
  EXPECT_EQ(header, "FieldName");
  EXPECT_EQ(dlg.FieldText().GetText(), "abc");
  EXPECT_FALSE(dlg.FieldText().CanUndo());
}

// The flag is 1 and the field name is empty, so the dialog opens in combined mode, which is what
// brings up the image path heading.
TEST_F(DatabaseFieldDialog, ImageModeHidesTheFunctionAndSpeaksOfTheImagePath) {
  object.kind = kindImage;
  object.connection.fieldTextInUse = 1;
  Open(D::kImagePath);
  for (int32_t id : {D::kApply, D::kFunctionGroup, D::kFunctionText}) EXPECT_FALSE(dlg.Ctl(id).visible) << id;
  EXPECT_EQ(dlg.Ctl(D::kSingleField).text, "Obtain image path from a single field");
  EXPECT_EQ(dlg.Ctl(D::kCombinedText).text, "Obtain image path by combining text with database fields");
  EXPECT_EQ(dlg.Ctl(D::kModeGroup).text, "Enter text and insert database fields to form image path");
  EXPECT_EQ(dlg.Ctl(D::kFunctionLabel).text, "Image Path");

  // A second dialog on the same object shows that the mode passed to SetObject decides what is
  // hidden, not the object's kind, which is still an image.
  CDatabaseDlg barcode;
  barcode.SetObject(&object, D::kBarcodeData, 0);
  barcode.OnInitDialog();
  for (int32_t id : {D::kApply, D::kFunctionGroup, D::kFunctionText}) EXPECT_TRUE(barcode.Ctl(id).visible) << id;
}

// The chosen name is taken from the dialog's first row at run time, so the test does not depend on
// what the list for symbology 20 holds.
TEST_F(DatabaseFieldDialog, TheSpecialCharacterGoesInAsAToken) {
  object.symbology = 20;
  object.connection.fieldTextInUse = 1;
  object.connection.fieldText = "AB";
  Open();
  int32_t offeredSymbology = -1;
  std::string chosen;
  {
    CScopedDialogRunner<CInsertSpecialCharDlg> special([&](CInsertSpecialCharDlg& s) {
      offeredSymbology = s.m_symbology;
      s.OnInitDialog();
      s.m_selectedRow = 0;
      s.OnOK();
      chosen = s.m_chosenName;
      return true;
    });
    // With the caret after A, the token must land between the two letters.
    dlg.FieldText().LoadWindowState("AB", 1, 1);
    dlg.OnSpecialChar();
  }
  EXPECT_EQ(offeredSymbology, 20);
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(dlg.FieldText().GetText(), "A[[" + chosen + "]]B");
  EXPECT_EQ(dlg.TakeFocusRequest(), D::kFieldText);

  // Nothing chosen from the list, or cancelled: nothing inserted.
  for (bool ok : {true, false}) {
    // OnOK runs in both rounds with no row selected. With true the missing choice alone must
    // prevent the insertion; with false the dialog also counts as cancelled.
    CScopedDialogRunner<CInsertSpecialCharDlg> special([&](CInsertSpecialCharDlg& s) {
      s.OnInitDialog();
      s.m_selectedRow = -1;
      s.OnOK();
      return ok;
    });
    dlg.FieldText().LoadWindowState("AB", 1, 1);
    dlg.OnSpecialChar();
    EXPECT_EQ(dlg.FieldText().GetText(), "AB");
  }
}

// The object starts with function 7 to show that the dialog is preset from it. The second case
// then finds function 1, left by the first, and resets it to 0, which empties the description
// while the count 5 and pad text x are still stored.
TEST_F(DatabaseFieldDialog, ApplyStoresTheFunctionAndItsDescription) {
  object.dbOption1 = 7;
  object.dbOption2 = 3;
  object.dbOption3 = 2;
  object.dbText1 = "*";
  Open();
  struct Case {
    int32_t function, count, start;
    const char* pad;
    const char* description;
  };
  const Case cases[] = {
      {1, 8, 0, "0", "Leftpad(BarcodeData,8,\"0\")"},
      {0, 5, 0, "x", ""},
  };
  for (const Case& c : cases) {
    int32_t presetFunction = -1;
    CScopedDialogRunner<CApplyFunctionDlg> apply([&](CApplyFunctionDlg& a) {
      presetFunction = a.m_function;
      a.m_function = c.function;
      a.m_count = c.count;
      a.m_start = c.start;
      a.m_padText = c.pad;
      return true;
    });
    // Read before OnApply, which overwrites it with the case's function.
    int32_t before = object.dbOption1;
    dlg.OnApply();
    EXPECT_EQ(presetFunction, before);
    EXPECT_EQ(object.dbOption1, c.function);
    EXPECT_EQ(object.dbOption2, c.count);
    EXPECT_EQ(object.dbText1, c.pad);
    EXPECT_EQ(object.dbText2, c.description);
    EXPECT_EQ(dlg.Ctl(D::kFunctionText).text, c.description);
  }
  EXPECT_EQ(object.dbOption1, 0);
  // A cancelled Apply changes nothing.
  object.dbText2 = "kept";
  // The handler changes the dialog's function to 4 and then cancels, so a value copied before the
  // answer is checked would show up in the object.
  CScopedDialogRunner<CApplyFunctionDlg> cancel([](CApplyFunctionDlg& a) {
    a.m_function = 4;
    return false;
  });
  dlg.OnApply();
  EXPECT_EQ(object.dbOption1, 0);
  EXPECT_EQ(object.dbText2, "kept");
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// A symbol bound to a column of a text file with a header line, as the set-up saves it: its sheet opens with the
// file's fields in the single-field list and the bound one chosen.
TEST(DatabaseFieldDialogTextFile, TheSingleFieldListShowsTheFieldsOfABoundLabel) {
  TempFolder folder;
  {
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the dialog reads them.
    std::ofstream(folder / "products.csv") << "Code,Name\n4006381333931,Pencil HB\n";
    std::ofstream(folder / "schema.ini") << "[products.csv]\r\nColNameHeader=TRUE\r\nFormat=CSVDelimited\r\n";
  }
  CLabelObject object;
  object.kind = kindBarcode;
  object.dataSource = sourceDatabase;
  // For a text source the connection names the folder, and the file becomes the table, with its
  // dot written as a number sign: products.csv is products#csv.
  object.connection.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() + ";Extended Properties=\"text;HDR=Yes;\"";
  object.connection.tableName = "products#csv";
  object.connection.fieldName = "Code";
  // The flag is 1, so only the match between this text and the field name makes the dialog open in
  // single mode.
  object.connection.fieldText = "[[Code]]";
  object.connection.fieldTextInUse = 1;
  CDatabaseDlg dlg;
  dlg.SetObject(&object, D::kBarcodeData, 0);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.FieldRows(), (std::vector<std::string>{"Code", "Name"}));
  EXPECT_EQ(dlg.SelectedRow(), 0);
  EXPECT_TRUE(dlg.Ctl(D::kSingleField).checked) << "a single field's reference opens as the single field";
  EXPECT_TRUE(dlg.Ctl(D::kFieldList).visible);
}

}  // namespace
}  // namespace zt
