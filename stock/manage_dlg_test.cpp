// The Manage User Database dialog on a real user SQLite file, driven through its logic with controls as plain
// values; the Customize Template dialog and the file choosers are answered by scoped runners.
#include "stock/manage_dlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/framework/dialog_runner.h"
#include "stock/customize_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_dialog_controls_testing.h"
#include "stock/stock_test_files.h"
#include "stock/template_file.h"

namespace zt {
namespace {

using testing::FakeDialogControls;
using testing::SqlRows;
using testing::StockFiles;

// Fields not set here keep the template's defaults, and the expected descriptions depend on them:
// a page of 8.50 x 11.00 inches and a label 1.00 inch high.
CLabelStockTemplate Stock(char orientation, float labelWidth, const char* comment = "") {
  CLabelStockTemplate t;
  t.PaperOrientation = orientation;
  t.ShapeWidth = labelWidth;
  t.SetCommentsText(comment);
  return t;
}

// Stores straight into the user database, past the dialog, so the tests call it before Open, which
// fills the list. A failed ASSERT leaves only this helper; the test itself runs on.
void AddUserStock(const std::string& name, const CLabelStockTemplate& t) {
  StoreStockOptions options;
  options.database = CStockDatabase::kUser;
  ASSERT_EQ(StoreTemplateAsStock(name, t, options), StoreStockResult::stored);
}

// One test's database files, controls and dialog. The dialog is declared last so that it is
// destroyed first, while the controls and files it uses still exist.
struct Manager {
  StockFiles files;
  FakeDialogControls controls;
  std::unique_ptr<CManageDlg> dlg;

  // The unit and the controls have to be in place before OnInitDialog, which already fills the
  // list and writes the description in that unit.
  void Open(int32_t unit = 0) {
    dlg = std::make_unique<CManageDlg>();
    dlg->m_Unit = unit;
    dlg->SetControls(&controls);
    dlg->OnInitDialog();
  }
  std::vector<std::string> Names() { return controls[CManageDlg::kList].items; }
  std::string Selected() {
    const int32_t i = controls[CManageDlg::kList].selection;
    // A selection past the end of the list makes at() throw, which fails the test instead of
    // reading a wrong name.
    return i < 0 ? "(none)" : Names().at(size_t(i));
  }
  // Sets the selection as a click would and then calls the handler that the window would call.
  // With no match the old selection stays and the handler still runs; with equal names the last
  // one wins.
  void Select(const std::string& name) {
    for (size_t i = 0; i < Names().size(); ++i)
      if (Names()[i] == name) controls[CManageDlg::kList].selection = int32_t(i);
    dlg->OnListItemChanged();
  }
  // Takes Edit as the measure and expects Delete, Duplicate and Save to agree with it, since all
  // four need a selected stock. Add and Load are left out because they work without one.
  bool ButtonsEnabled() {
    const bool on = controls[CManageDlg::kEdit].enabled;
    for (int32_t id : {CManageDlg::kDelete, CManageDlg::kDuplicate, CManageDlg::kSaveTemplateFile})
      EXPECT_EQ(controls[id].enabled, on) << id;
    return on;
  }
  // The order is fixed, and tests index into it: 0 is the page size, 1 the label size, 2 the
  // orientation.
  std::vector<std::string> Description() {
    return {controls[CManageDlg::kPageSize].text, controls[CManageDlg::kLabelSize].text,
            controls[CManageDlg::kPageOrientation].text};
  }
  // Rows come in StockID order, not in the order the list shows. A test that wants several fields
  // joins them with || into one column.
  std::vector<std::string> UserRows(const std::string& columns = "StockName") {
    return testing::Column(SqlRows(files.user, "SELECT " + columns + " FROM Stock ORDER BY StockID"));
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : files.m_recorded.shown) out.push_back(m.text + " / " + m.title);
    return out;
  }
};

// Plays the user in the Customize Template dialog: looks at what it was handed, then presses OK with a result.
struct CustomizeAnswer {
  // Must be set before the dialog runs, as calling an empty function throws. What it returns is
  // the dialog's outcome: true for OK, false for Cancel.
  std::function<bool(CCustomizeDlg&)> play;
  int runs = 0;
  // The runner answers for as long as this object lives. It captures this, so the object has to
  // stay where it was made and not be copied or moved.
  CScopedDialogRunner<CCustomizeDlg> runner{[this](CCustomizeDlg& dlg) {
    ++runs;
    return play(dlg);
  }};
};

// With no stock the two sizes stay blank after their captions, but the orientation always has a
// value; a freshly opened dialog says PORTRAIT. Opening selects the user database and OnDestroy
// goes back to the catalogue.
TEST(ManageDlgTest, AnEmptyDatabaseShowsBareDescriptionsAndNoPreview) {
  Manager m;
  m.Open();
  EXPECT_TRUE(m.Names().empty());
  EXPECT_FALSE(m.ButtonsEnabled());
  EXPECT_EQ(m.Description(),
            (std::vector<std::string>{"Page Size : ", "Label Size : ", "Page Orientation : PORTRAIT"}));
  EXPECT_FALSE(m.dlg->HasPreview());
  EXPECT_EQ(m.files.holder.GetActiveDatabase(), CStockDatabase::kUser);
  m.dlg->OnDestroy();
  EXPECT_EQ(m.files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
}

TEST(ManageDlgTest, OpeningListsTheUserStocksAndDescribesTheFirst) {
  Manager m;
  AddUserStock("Beta", Stock('P', 2.0f, "second"));
  AddUserStock("Alpha", Stock('L', 1.5f, "first"));
  m.Open();
  ASSERT_EQ(m.Names().size(), 2u);
  EXPECT_EQ(m.controls[CManageDlg::kListComments].items.size(), 2u);
  // Compares with whatever name comes first, so this test does not depend on how the list is
  // sorted.
  EXPECT_EQ(m.Selected(), m.Names()[0]);
  EXPECT_TRUE(m.ButtonsEnabled());
  EXPECT_TRUE(m.dlg->HasPreview());
  m.Select("Alpha");
  EXPECT_EQ(m.Description(),
            (std::vector<std::string>{"Page Size : 8.50 x 11.00  Inches", "Label Size : 1.50 x 1.00  Inches",
                                      "Page Orientation : LANDSCAPE"}));
}

TEST(ManageDlgTest, AddStoresTheNewStockAndSelectsIt) {
  Manager m;
  m.Open();
  CustomizeAnswer customize;
  customize.play = [](CCustomizeDlg& dlg) {
    EXPECT_EQ(dlg.m_InitialProductName, "New Product");
    EXPECT_EQ(dlg.m_CheckExistingName, 1);
    EXPECT_EQ(dlg.m_ManagerMode, 1);
    EXPECT_EQ(dlg.m_ShowImagePathNote, 1);
    // A new product starts from a single column of 3 x 2 inch labels, not from the selected stock;
    // here there is none to select.
    EXPECT_FLOAT_EQ(dlg.m_SourceTemplate.ShapeWidth, 3.0f);
    EXPECT_FLOAT_EQ(dlg.m_SourceTemplate.ShapeHeight, 2.0f);
    EXPECT_EQ(dlg.m_SourceTemplate.NumberOfColumns, 1);
    dlg.m_ProductName = "Shelf";
    dlg.m_ProductComments = "shelf edge";
    // The dialog's result is a separate template from its source, so an answer that changes
    // nothing still has to copy it over.
    dlg.m_ResultTemplate = dlg.m_SourceTemplate;
    return true;
  };
  m.dlg->OnAdd();
  EXPECT_EQ(customize.runs, 1);
  EXPECT_EQ(m.Names(), std::vector<std::string>{"Shelf"});
  EXPECT_EQ(m.Selected(), "Shelf");
  EXPECT_TRUE(m.ButtonsEnabled());
  // Joins name, comment and paper type to check in one row that all three reached the database.
  EXPECT_EQ(m.UserRows("StockName || '|' || Comments || '|' || PaperType"),
            std::vector<std::string>{"Shelf|shelf edge|P"});
  EXPECT_EQ(m.Description()[1], "Label Size : 3.00 x 2.00  Inches");
}

// Edit keeps the name read-only and turns the existing-name check off, because the stock being
// edited would always be found under its own name.
TEST(ManageDlgTest, EditRewritesTheSameStockWithoutAskingAndMillimetresComeBack) {
  Manager m;
  AddUserStock("Roll", Stock('P', 2.0f));
  m.Open();
  CustomizeAnswer customize;
  customize.play = [](CCustomizeDlg& dlg) {
    EXPECT_EQ(dlg.m_ReadOnlyName, 1);
    EXPECT_EQ(dlg.m_ManagerMode, 1);
    EXPECT_EQ(dlg.m_CheckExistingName, 0);
    dlg.m_ProductName = dlg.m_InitialProductName;
    dlg.m_ResultTemplate = dlg.m_SourceTemplate;
    dlg.m_ResultTemplate.ShapeWidth = 2.5f;
    dlg.m_Unit = 1;
    return true;
  };
  // Kept to show that the edit rewrites the row in place: a delete followed by an insert could
  // give the stock a new StockID.
  const std::vector<std::string> ids = m.UserRows("StockID");
  m.dlg->OnEdit();
  EXPECT_TRUE(m.files.m_recorded.shown.empty());
  EXPECT_EQ(m.UserRows("StockID"), ids);
  // The width is stored in inches, 2.5, even though the dialog came back set to millimetres; the
  // unit only changes what is shown.
  EXPECT_EQ(testing::Column(SqlRows(m.files.user, "SELECT ShapeWidth FROM Shape WHERE ShapeIndex = 1")),
            std::vector<std::string>{"2.5"});
  EXPECT_EQ(m.dlg->m_Unit, 1);
  // The unit chosen in the Customize dialog is taken over after OK: 8.5 x 25.4 = 215.90 and 11 x
  // 25.4 = 279.40, and for the label 2.5 x 25.4 = 63.50.
  EXPECT_EQ(m.Description()[0], "Page Size : 215.90 x 279.40  mm");
  EXPECT_EQ(m.Description()[1], "Label Size : 63.50 x 25.40  mm");
}

TEST(ManageDlgTest, CancelledCustomizeChangesNothing) {
  Manager m;
  AddUserStock("Roll", Stock('P', 2.0f));
  m.Open(0);
  CustomizeAnswer customize;
  customize.play = [](CCustomizeDlg& dlg) {
    // A unit changed before Cancel must not reach the manager, so m_Unit is still 0 afterwards.
    dlg.m_Unit = 2;
    return false;
  };
  m.dlg->OnDuplicate();
  m.dlg->OnAdd();
  EXPECT_EQ(customize.runs, 2);
  EXPECT_EQ(m.dlg->m_Unit, 0);
  EXPECT_EQ(m.UserRows(), std::vector<std::string>{"Roll"});
}

// Duplicate under the stock's own name, through the Customize dialog's own OK.
struct DuplicateCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* what;
  int answer;
  bool closes;
};

class ManageDuplicateTest : public ::testing::TestWithParam<DuplicateCase> {};

// Here the real OnOkClicked asks the question, not the manager. Yes closes the dialog and the
// width becomes 1.25; No leaves it open, the play returns false as a cancel, and 2.0 stays.
TEST_P(ManageDuplicateTest, TheSameNameAsksAndYesRewrites) {
  Manager m;
  AddUserStock("Roll", Stock('P', 2.0f));
  m.Open();
  m.files.m_recorded.answers = {GetParam().answer};
  bool okClosed = false;
  FakeDialogControls customizeControls;
  CustomizeAnswer customize;
  customize.play = [&](CCustomizeDlg& dlg) {
    EXPECT_EQ(dlg.m_CheckExistingName, 1);
    dlg.SetControls(&customizeControls);
    dlg.OnInitDialog();
    customizeControls[CCustomizeDlg::kLabelWidth].text = "1.250";
    dlg.OnLabelChanged();
    okClosed = dlg.OnOkClicked();
    return okClosed;  // a No keeps the dialog open; the user then cancels
  };
  m.dlg->OnDuplicate();
  EXPECT_EQ(okClosed, GetParam().closes);
  ASSERT_FALSE(m.files.m_recorded.shown.empty());
  // The mask keeps only the button set, so the icon and default-button flags do not matter to the
  // comparison.
  EXPECT_EQ(m.files.m_recorded.shown[0].style & MB_TYPEMASK, MB_YESNO);
  // One row in both cases: a duplicate under its own name replaces the stock and never adds a
  // second one.
  EXPECT_EQ(m.UserRows(), std::vector<std::string>{"Roll"});
  EXPECT_EQ(testing::Column(SqlRows(m.files.user, "SELECT ShapeWidth FROM Shape WHERE ShapeIndex = 1")),
            std::vector<std::string>{GetParam().closes ? "1.25" : "2.0"});
}

INSTANTIATE_TEST_SUITE_P(Answers, ManageDuplicateTest,
                         ::testing::Values(DuplicateCase{"Yes", IDYES, true}, DuplicateCase{"No", IDNO, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The orientation is left over from the last stock shown, so an emptied list reads LANDSCAPE here,
// where a dialog opened on an empty database reads PORTRAIT.
TEST(ManageDlgTest, DeletingTheLastLandscapeStockLeavesLandscapeInTheDescription) {
  Manager m;
  AddUserStock("Wide", Stock('L', 2.0f));
  m.Open();
  // One answer for each OnDelete, used in order: the No must leave the row, the Yes removes it.
  m.files.m_recorded.answers = {IDNO, IDYES};
  m.dlg->OnDelete();
  EXPECT_EQ(m.UserRows(), std::vector<std::string>{"Wide"});
  m.dlg->OnDelete();
  EXPECT_EQ(m.Messages(), (std::vector<std::string>{"Delete the selected template ? / Delete Template",
                                                    "Delete the selected template ? / Delete Template"}));
  EXPECT_TRUE(m.UserRows().empty());
  // Deleting a stock has to take its Shape rows along, or they would be left without an owner.
  EXPECT_TRUE(SqlRows(m.files.user, "SELECT * FROM Shape").empty());
  EXPECT_TRUE(m.Names().empty());
  EXPECT_FALSE(m.ButtonsEnabled());
  EXPECT_FALSE(m.dlg->HasPreview());
  EXPECT_EQ(m.Description(),
            (std::vector<std::string>{"Page Size : ", "Label Size : ", "Page Orientation : LANDSCAPE"}));
}

// Answers the template file choosers with a path and keeps what they were handed.
struct FileChooser {
  std::string path;
  std::vector<CTemplateFileDialog> seen;
  bool ok = true;
  CScopedDialogRunner<CTemplateFileDialog> runner{[this](CTemplateFileDialog& dlg) {
    // The copy is taken before the path is filled in, so seen holds the request just as the
    // manager made it.
    seen.push_back(dlg);
    dlg.path = path;
    return ok;
  }};
};

// A stock called "New Product" goes out as "New", both in the proposed file name and inside the
// file. Loading it therefore adds a second stock beside the original instead of asking to
// overwrite it.
TEST(ManageDlgTest, NewProductSavesAsNewAndLoadsBackAsNew) {
  Manager m;
  AddUserStock("New Product", Stock('L', 1.75f, "to share"));
  m.Open();
  FileChooser chooser;
  // The chosen path decides where the file is written, not the proposed "New.pdt". Save and both
  // loads share it.
  chooser.path = m.files.m_temp / "chosen.pdt";
  m.dlg->OnSaveTemplateFile();
  ASSERT_EQ(chooser.seen.size(), 1u);
  EXPECT_TRUE(chooser.seen[0].save);
  EXPECT_EQ(chooser.seen[0].fileName, "New.pdt");
  EXPECT_EQ(chooser.seen[0].defaultExtension, "pdt");
  EXPECT_EQ(chooser.seen[0].filter, "Product Template (*.pdt)|*.pdt|");
  EXPECT_TRUE(m.files.m_recorded.shown.empty());
  CLabelStockTemplate inFile;
  std::string name;
  ASSERT_EQ(ReadTemplateFile(chooser.path, inFile, name), 0);
  EXPECT_EQ(name, "New");
  EXPECT_EQ(inFile.PaperOrientation, 'L');

  // Loading creates "New", then overwrites it when asked again.
  m.dlg->OnLoadTemplateFile();
  EXPECT_FALSE(chooser.seen[1].save);
  EXPECT_EQ(chooser.seen[1].fileName, "");
  EXPECT_EQ(m.UserRows(), (std::vector<std::string>{"New Product", "New"}));
  EXPECT_EQ(m.Selected(), "New");
  // Now "New" exists, so this load asks first. Yes rewrites it, and the row count stays at two.
  m.files.m_recorded.answers = {IDYES};
  m.dlg->OnLoadTemplateFile();
  EXPECT_EQ(m.UserRows(), (std::vector<std::string>{"New Product", "New"}));
  EXPECT_EQ(m.Messages(), (std::vector<std::string>{
                              "The item [New] is successfully loaded into the database / Load Product Template",
                              "This product already exists in the user defined templates. Overwrite ? / Overwrite",
                              "The item [New] is successfully loaded into the database / Load Product Template"}));
  // The comment travels inside the file, so the loaded stock has the same one as the original.
  EXPECT_EQ(m.UserRows("Comments"), (std::vector<std::string>{"to share", "to share"}));
}

// The file differs from the stock in orientation, width and comment, so even a partial write would
// show when both tables are compared whole. Only the question appears, with no success message
// after it.
TEST(ManageDlgTest, ALoadAnsweredNoChangesNothing) {
  Manager m;
  AddUserStock("Roll", Stock('P', 2.0f, "mine"));
  const std::string path = m.files.m_temp / "other.pdt";
  ASSERT_EQ(WriteTemplateFile(path, Stock('L', 3.0f, "theirs"), "Roll"), 0);
  m.Open();
  const auto before = SqlRows(m.files.user, "SELECT * FROM Stock");
  const auto shapesBefore = SqlRows(m.files.user, "SELECT * FROM Shape");
  FileChooser chooser;
  chooser.path = path;
  m.files.m_recorded.answers = {IDNO};
  m.dlg->OnLoadTemplateFile();
  EXPECT_EQ(SqlRows(m.files.user, "SELECT * FROM Stock"), before);
  EXPECT_EQ(SqlRows(m.files.user, "SELECT * FROM Shape"), shapesBefore);
  EXPECT_EQ(m.Messages(), std::vector<std::string>{
                              "This product already exists in the user defined templates. Overwrite ? / Overwrite"});
}

TEST(ManageDlgTest, NamesDifferingOnlyInCaseSelectTheFirst) {
  Manager m;
  AddUserStock("Alpha", Stock('P', 2.0f));
  AddUserStock("Roll", Stock('L', 2.0f));
  m.Open();
  ASSERT_EQ(m.Names(), (std::vector<std::string>{"Alpha", "Roll"}));
  // The match ignores case, and selecting by name also refreshes the description.
  m.dlg->SelectStockByName("rOLL");
  EXPECT_EQ(m.Selected(), "Roll");
  EXPECT_EQ(m.Description()[2], "Page Orientation : LANDSCAPE");
  // An unknown name falls back to the first item instead of leaving nothing selected.
  m.dlg->SelectStockByName("no such");
  EXPECT_EQ(m.controls[CManageDlg::kList].selection, 0);
  // The database keeps names unique whatever their case; a list that shows two such names selects the first.
  m.controls[CManageDlg::kList].items = {"x", "roll", "ROLL"};
  // Neither item has the exact spelling; the first match from the top, index 1, is taken.
  m.dlg->SelectStockByName("Roll");
  EXPECT_EQ(m.controls[CManageDlg::kList].selection, 1);
}

TEST(ManageDlgTest, SaveWithoutSelectionDoesNothing) {
  Manager m;
  AddUserStock("Roll", Stock('P', 2.0f));
  m.Open();
  // -1 means no selection. Save and Delete must then return before any chooser or question
  // appears.
  m.controls[CManageDlg::kList].selection = -1;
  m.dlg->OnListItemChanged();
  EXPECT_FALSE(m.ButtonsEnabled());
  FileChooser chooser;
  m.dlg->OnSaveTemplateFile();
  m.dlg->OnDelete();
  EXPECT_TRUE(chooser.seen.empty());
  EXPECT_TRUE(m.files.m_recorded.shown.empty());
}

}  // namespace
}  // namespace zt
