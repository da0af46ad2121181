// The connection dialog's tree, Add through the set-up wizard on a real two-table SQLite file, and Remove.
#include "view/database_connect_dlg.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "database/database_wizard.h"
#include "database/field_tree_recorder_testing.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

// Stands in for the dialog's tree control and keeps the items in a recorder, so a test can compare
// the whole tree as text. It also notes which items were expanded and which one was last brought
// into view.
class RecordingConnectionTree : public IConnectionTree {
 public:
  Item AddChild(Item parent, const std::string& text, int32_t image, int32_t data) override {
    return items.AddChild(parent, text, image, data);
  }
  // The noted handles point at items that are cleared here, so they have to go too. After a
  // refill, expanded holds just what the latest fill opened.
  void DeleteAllItems() override {
    items.items.clear();
    expanded.clear();
    visible = nullptr;
  }
  void Expand(Item item) override { expanded.insert(item); }
  void EnsureVisible(Item item) override { visible = item; }
  // Gives the first match in stored order, or null when no item has the text. The pointer is good
  // only until the tree is next filled, so look the item up again after each change.
  const testing::RecordedTreeItem* Find(const std::string& text) const {
    for (const auto& item : items.items)
      if (item.text == text) return &item;
    return nullptr;
  }
  std::string Listing() const { return items.Listing(); }
  testing::FieldTreeRecorder items;
  std::set<Item> expanded;
  Item visible = nullptr;
};

// Builds a link in memory without opening the file. The last two lists run in parallel: entry i of
// fieldTables names the table that field i belongs to.
std::unique_ptr<CDatabaseLink> Link(const std::string& file, std::vector<std::string> tables,
                                    std::vector<std::string> fields = {}, std::vector<std::string> fieldTables = {}) {
  auto link = std::make_unique<CDatabaseLink>();
  link->record.kind = connectionAccess;
  link->record.filePath = file;
  link->tableList = std::move(tables);
  link->record.fieldNames = std::move(fields);
  link->fieldTableList = std::move(fieldTables);
  return link;
}

// Connects the dialog to the recording tree and the fixture's view, which has to happen before
// OnInitDialog. The dialog is declared after both, so it is destroyed while they still exist.
struct ConnectFixture {
  ConnectFixture() {
    dialog.SetTree(&tree);
    dialog.SetView(&f.view);
  }
  testing::DesignViewFixture f;
  RecordingConnectionTree tree;
  CDatabaseConnectDlg dialog;
  CRecordingMessages messages;
};

// OnInitDialog returns true here, but false in the next test, where a view is set.
TEST(DatabaseConnectDialog, WithoutViewTheTreeStaysEmptyAndAddDoesNothing) {
  RecordingConnectionTree tree;
  CDatabaseConnectDlg dialog;
  dialog.SetTree(&tree);
  EXPECT_TRUE(dialog.OnInitDialog());
  EXPECT_TRUE(tree.items.items.empty());
  EXPECT_FALSE(dialog.RemoveEnabled());
  dialog.OnAdd();
  dialog.OnRemove(true, 0, true);
  EXPECT_TRUE(tree.items.items.empty());
  EXPECT_EQ(dialog.m_modified, 0);
}

TEST(DatabaseConnectDialog, NoLinksShowsTheExpandedRootOnly) {
  ConnectFixture x;
  EXPECT_FALSE(x.dialog.OnInitDialog());
  // A listing line holds the text, the image and the data number, so the root carries -1, which
  // can't be mistaken for a link index.
  EXPECT_EQ(x.tree.Listing(), "Database 1 -1\n");
  EXPECT_EQ(x.tree.expanded, std::set<IFieldTreeBuilder::Item>{x.dialog.Root()});
}

TEST(DatabaseConnectDialog, LinksShowTheirTablesAndFieldsWithTheLinkIndex) {
  ConnectFixture x;
  auto& links = x.f.view.State().links;
  links.push_back(Link("C:\\Data\\a.mdb", {"T"}, {"x", "y"}, {"T", "T"}));
  // The field p has no matching table name, so it appears under neither U nor V in the listing
  // below.
  links.push_back(Link("/data/b.mdb", {"U", "V"}, {"p"}, {}));
  x.dialog.OnInitDialog();
  EXPECT_EQ(x.tree.Listing(),
            "Database 1 -1\n"
            "  a.mdb 1 0\n"
            "    T 1 0\n"
            "      x 7 0\n"
            "      y 7 1\n"
            "  b.mdb 1 1\n"
            "    U 1 0\n"
            "    V 1 0\n");
  EXPECT_EQ(x.tree.expanded.size(), 1u) << "no link is opened at the start";
}

TEST(DatabaseConnectDialog, ClicksEnableRemoveOnConnectionItemsOnly) {
  ConnectFixture x;
  // A click that misses every item keeps the previous state, whatever its connection flag says:
  // the second step stays enabled and the fourth stays disabled.
  const struct {
    bool hit, connection, enabled;
  } steps[] = {
      {true, true, true}, {false, false, true}, {true, false, false}, {false, true, false}, {true, true, true},
  };
  EXPECT_FALSE(x.dialog.RemoveEnabled());
  for (const auto& s : steps) {
    x.dialog.OnTreeClick(s.hit, s.connection);
    EXPECT_EQ(x.dialog.RemoveEnabled(), s.enabled) << s.hit << s.connection;
  }
}

TEST(DatabaseConnectDialog, RemoveTwiceDeletesTheLinksItShows) {
  ConnectFixture x;
  auto& links = x.f.view.State().links;
  for (const char* name : {"a.mdb", "b.mdb", "c.mdb"}) links.push_back(Link(name, {"T"}));
  x.dialog.OnInitDialog();
  // The root, a table item (data 0) and a field-sized number name no link.
  x.dialog.OnRemove(true, -1, false);
  // Number 0 is also the index of a.mdb, so only the false connection flag keeps that link from
  // being removed.
  x.dialog.OnRemove(true, 0, false);
  x.dialog.OnRemove(true, 3, true);
  x.dialog.OnRemove(false, 0, true);
  EXPECT_EQ(links.size(), 3u);
  EXPECT_EQ(x.dialog.m_modified, 0);

  // Removing index 1 moves c.mdb from index 2 to 1. The second removal must therefore read its
  // number from the refilled tree, as the old 2 would be past the end.
  x.dialog.OnRemove(true, x.tree.Find("b.mdb")->data, true);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(x.tree.Find("c.mdb")->data, 1) << "the tree was filled again";
  x.dialog.OnRemove(true, x.tree.Find("c.mdb")->data, true);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->record.filePath, "a.mdb");
  EXPECT_EQ(x.tree.Listing(), "Database 1 -1\n  a.mdb 1 0\n    T 1 0\n");
  // Two removals still give 1: the member is a flag, not a count.
  EXPECT_EQ(x.dialog.m_modified, 1);
}

// Answers the set-up wizard as a user would: the file on the first page, Next, two tables, Finish.
struct WizardAnswer {
  std::string file;
  bool finish = true;
  // Shows that the wizard really ran, and ran once; otherwise a test could pass without the dialog
  // ever opening it.
  int runs = 0;
  bool operator()(CPropertySheet& sheet) {
    ++runs;
    EXPECT_TRUE(sheet.IsWizard());
    EXPECT_EQ(sheet.Caption(), "Database Properties");
    sheet.Open();
    auto* settings = dynamic_cast<CDatabaseSettingsSheetPage*>(&sheet.Pages().Page(0));
    auto* records = dynamic_cast<CDatabaseRecordsSheetPage*>(&sheet.Pages().Page(1));
    // ASSERT_TRUE needs a function returning void, so a failed cast is reported here and the next
    // line leaves before a null page is used.
    EXPECT_TRUE(settings && records);
    if (!settings || !records) return false;
    // The test writes the list selection directly, so it also calls the change handler itself.
    settings->Logic().Sel(kIdcDsSourceKind) = DatabaseSettingsPS::ListIndexFromKind(connectionAccess);
    settings->Logic().OnKindChanged();
    settings->Logic().Ctl(kIdcDsFileName).text = file;
    sheet.PressButton(kSheetWizardNext);
    EXPECT_EQ(sheet.Pages().ActiveIndex(), 1);
    // Marks every table on offer, because OnAdd takes over the marked entries.
    for (auto& entry : records->Logic().Available()) entry.selected = true;
    records->Logic().OnAdd();
    // Both endings come after the same filled-in pages, so a cancelled run differs from a finished
    // one only in this button.
    sheet.PressButton(finish ? kSheetWizardFinish : kSheetCancel);
    return sheet.IsEnded();
  }
};

TEST(DatabaseConnectDialog, AddThroughTheWizardAppendsAnExpandedLink) {
  ConnectFixture x;
  testing::TempFolder folder;
  // The file is a SQLite database although its name ends in .mdb and the wizard is given
  // connectionAccess.
  const std::string path = folder / "stock.mdb";
  testing::ExecSql(path, "CREATE TABLE Parts (Id INTEGER, Name TEXT); CREATE TABLE Stock (Bin TEXT);");
  // With a link already at index 0, the new one gets index 1, which makes the link's share of the
  // field numbers below visible.
  x.f.view.State().links.push_back(Link("old.mdb", {"T"}));
  x.dialog.OnInitDialog();
  const bool undoBefore = x.f.view.CanUndo();
  WizardAnswer answer{path};
  // The lambda captures answer by reference, so the run count ends up in the object that the test
  // checks afterwards.
  CScopedDialogRunner<CPropertySheet> runner([&](CPropertySheet& sheet) { return answer(sheet); });
  x.dialog.OnAdd();
  ASSERT_EQ(answer.runs, 1);
  auto& links = x.f.view.State().links;
  ASSERT_EQ(links.size(), 2u) << (x.messages.shown.empty() ? "" : x.messages.shown[0].text);
  EXPECT_EQ(links[1]->tableList, (std::vector<std::string>{"Parts", "Stock"}));
  EXPECT_EQ(links[1]->record.fieldNames, (std::vector<std::string>{"Id", "Name", "Bin"}));
  EXPECT_EQ(links[1]->fieldTableList, (std::vector<std::string>{"Parts", "Parts", "Stock"}));
  EXPECT_EQ(x.dialog.m_modified, 1);
  // Field data is the link index times 65536 plus the field's position in the link's whole field
  // list. Bin is the third field of link 1, so it has 65536 + 2 = 65538; numbering does not
  // restart with each table.
  EXPECT_EQ(x.tree.Listing(),
            "Database 1 -1\n"
            "  old.mdb 1 0\n"
            "    T 1 0\n"
            "  stock.mdb 1 1\n"
            "    Parts 1 0\n"
            "      Id 7 65536\n"
            "      Name 7 65537\n"
            "    Stock 1 0\n"
            "      Bin 7 65538\n");
  const auto* added = x.tree.Find("stock.mdb");
  // The set stores non-const handles while Find returns a const pointer, hence the cast for the
  // lookup.
  EXPECT_TRUE(x.tree.expanded.count(const_cast<testing::RecordedTreeItem*>(added)));
  EXPECT_EQ(x.tree.visible, added);
  EXPECT_TRUE(x.f.view.State().objects.empty()) << "the wizard's object never reaches the label";
  EXPECT_EQ(x.f.view.CanUndo(), undoBefore);
}

// The wizard is filled in completely, with its table added, before Cancel is pressed, so this
// shows that finished page entries alone do not reach the view's links.
TEST(DatabaseConnectDialog, CancelledWizardKeepsTheLinks) {
  ConnectFixture x;
  testing::TempFolder folder;
  const std::string path = folder / "stock.mdb";
  testing::ExecSql(path, "CREATE TABLE Parts (Id INTEGER);");
  x.f.view.State().links.push_back(Link("old.mdb", {"T"}));
  x.dialog.OnInitDialog();
  const std::string before = x.tree.Listing();
  WizardAnswer answer{path, false};
  CScopedDialogRunner<CPropertySheet> runner([&](CPropertySheet& sheet) { return answer(sheet); });
  x.dialog.OnAdd();
  EXPECT_EQ(answer.runs, 1);
  EXPECT_EQ(x.f.view.State().links.size(), 1u);
  EXPECT_EQ(x.tree.Listing(), before);
  EXPECT_EQ(x.dialog.m_modified, 0);
}

}  // namespace
}  // namespace zt
