// The Tool Box's database fields as the view fills them, over real SQLite files, and File > Setup Database
// Connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "database/field_tree_recorder_testing.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "view/database_connect_dlg.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

// Makes a link of the Access kind over a file that is really SQLite. Its field lists start empty,
// so any names found later came from a refresh or from the test itself.
std::unique_ptr<CDatabaseLink> Link(const std::string& file, std::vector<std::string> tables) {
  auto link = std::make_unique<CDatabaseLink>();
  link->record.kind = connectionAccess;
  link->record.filePath = file;
  link->record.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file;
  link->tableList = std::move(tables);
  return link;
}

struct FieldsFixture {
  FieldsFixture() {
    testing::ExecSql(parts, "CREATE TABLE Parts (Id INTEGER, Name TEXT); CREATE TABLE Stock (Bin TEXT, Qty INTEGER);");
  }
  testing::TempFolder folder;
  // Declared after folder because members are built in order and this path needs the folder.
  std::string parts = folder / "parts.mdb";
  testing::DesignViewFixture f;
  CRecordingMessages messages;
};

TEST(LabelViewDatabaseFields, NothingWithoutTreeParentOrLinks) {
  FieldsFixture x;
  testing::FieldTreeRecorder tree;
  // Only the address matters: it serves as the handle of the parent item.
  int group = 0;
  EXPECT_EQ(x.f.view.FillDatabaseFieldTree(&tree, &group, 1), 0);
  EXPECT_TRUE(tree.items.empty()) << "a view without links leaves the group empty";
  x.f.view.State().links.push_back(Link(x.parts, {"Parts"}));
  EXPECT_EQ(x.f.view.FillDatabaseFieldTree(nullptr, &group, 1), 0);
  EXPECT_EQ(x.f.view.FillDatabaseFieldTree(&tree, nullptr, 1), 0);
  EXPECT_TRUE(tree.items.empty());
  // Refresh was asked for in both calls, so empty names prove that the checks come before any
  // reading.
  EXPECT_TRUE(x.f.view.State().links[0]->record.fieldNames.empty()) << "nothing was read either";
  CLabelView withoutLabel;
  EXPECT_EQ(withoutLabel.FillDatabaseFieldTree(&tree, &group, 1), 0);
  EXPECT_TRUE(tree.items.empty());
}

TEST(LabelViewDatabaseFields, RefreshReadsEveryLinkAndTwiceEqualsOnce) {
  FieldsFixture x;
  auto& links = x.f.view.State().links;
  links.push_back(Link(x.parts, {"Stock", "Parts"}));
  // An empty slot must be skipped without an item, yet still count in the numbering of the links
  // behind it.
  links.push_back(nullptr);
  links.push_back(Link(x.folder / "gone/none.mdb", {"Parts"}));
  // Old lists on a link that cannot open, to show that a refresh clears them.
  links[2]->record.fieldNames = {"kept"};
  links[2]->fieldTableList = {"Parts"};
  links.push_back(Link(x.parts, {"Parts"}));
  // The last number on a field's line is the link's slot times 65536 plus the field's place in
  // that link. Places run on across tables, so Id under Parts is 2 after the two fields of Stock.
  // The last link sits in slot 3, so its Id is 3 * 65536 = 196608.
  const std::string expected =
      "parts.mdb 1 -1\n"
      "  Stock 1 0\n"
      "    Bin 7 0\n"
      "    Qty 7 1\n"
      "  Parts 1 0\n"
      "    Id 7 2\n"
      "    Name 7 3\n"
      "none.mdb 1 -1\n"
      "  Parts 1 0\n"
      "parts.mdb 1 -1\n"
      "  Parts 1 0\n"
      "    Id 7 196608\n"
      "    Name 7 196609\n";
  int group = 0;
  testing::FieldTreeRecorder once;
  x.f.view.FillDatabaseFieldTree(&once, &group, 1);
  EXPECT_EQ(once.Listing(), expected);
  for (const auto& item : once.items) {
    if (item.depth == 0) {
      EXPECT_EQ(item.parentItem, static_cast<const void*>(&group));
    }
  }
  EXPECT_TRUE(links[2]->record.fieldNames.empty()) << "a link that does not open keeps empty lists";
  EXPECT_TRUE(links[2]->fieldTableList.empty());
  EXPECT_TRUE(x.messages.shown.empty()) << "and says nothing";

  // A second refresh has to replace the stored lists; if it appended to them, each field would
  // appear twice.
  testing::FieldTreeRecorder twice;
  x.f.view.FillDatabaseFieldTree(&twice, &group, 1);
  EXPECT_EQ(twice.Listing(), expected);
}

TEST(LabelViewDatabaseFields, WithoutRefreshTheStoredListsShow) {
  FieldsFixture x;
  auto link = Link(x.parts, {"Parts"});
  // The table has no such column, so seeing this name proves that the file was not read.
  link->record.fieldNames = {"Stored"};
  link->fieldTableList = {"Parts"};
  x.f.view.State().links.push_back(std::move(link));
  testing::FieldTreeRecorder tree;
  int group = 0;
  x.f.view.FillDatabaseFieldTree(&tree, &group, 0);
  EXPECT_EQ(tree.Listing(), "parts.mdb 1 -1\n  Parts 1 0\n    Stored 7 0\n");
}

TEST(LabelViewDatabaseFields, SetupCommandRefreshesTheToolBoxOnlyWhenLinksChanged) {
  for (bool change : {false, true}) {
    FieldsFixture x;
    x.f.view.State().links.push_back(Link(x.parts, {"Parts"}));
    int runs = 0;
    // While the runner lives, DoModal calls this function in place of showing a window.
    CScopedDialogRunner<CDatabaseConnectDlg> runner([&](CDatabaseConnectDlg& dialog) {
      ++runs;
      EXPECT_EQ(dialog.m_view, &x.f.view);
      dialog.OnInitDialog();
      // Removing the only link marks the dialog as modified, which is what the view tests before
      // it updates the toolbox.
      if (change) dialog.OnRemove(true, 0, true);
      return true;
    });
    CCmdUI ui(ID_FILE_SETUP_DATABASE_CONNECTION);
    // Starts off disabled, so the check below shows that the view itself enabled the command.
    ui.m_bEnabled = false;
    EXPECT_TRUE(x.f.view.OnCmdMsg(ID_FILE_SETUP_DATABASE_CONNECTION, &ui));
    EXPECT_TRUE(ui.m_bEnabled);
    // Without a CCmdUI the command really runs. The call above only updated its state, so the
    // dialog is counted once.
    EXPECT_TRUE(x.f.view.OnCmdMsg(ID_FILE_SETUP_DATABASE_CONNECTION, nullptr));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(x.f.view.State().links.size(), change ? 0u : 1u);
    if (change) {
      ASSERT_EQ(x.f.environment.toolboxDatabaseUpdates.size(), 1u);
      EXPECT_EQ(x.f.environment.toolboxDatabaseUpdates[0].first, &x.f.view);
      EXPECT_EQ(x.f.environment.toolboxDatabaseUpdates[0].second, 1);
    } else {
      EXPECT_TRUE(x.f.environment.toolboxDatabaseUpdates.empty());
    }
  }
}

}  // namespace
}  // namespace zt
