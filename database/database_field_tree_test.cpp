/*
 * Checks that a link's fields appear under the right tables and that refreshing reads them again
 * from a real SQLite file. The tree tests build a link by hand, pass it to AddLinkItems and
 * compare the recorder's listing, where a line holds an item's text, image and data, indented by
 * depth. The refresh tests start from stale lists, so that leftovers would show in the result.
 */
#include "database/database_field_tree.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "database/field_tree_recorder_testing.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The fields of the two tables are interleaved, yet an item's data keeps the field's index in the
// whole list. With link index 2, Name at index 2 carries 2 * 65536 + 2 = 131074, although it is
// the second field under Parts.
TEST(DatabaseFieldTreeTest, LinkItemsListTablesWithTheirOwnFields) {
  CDatabaseLink link;
  link.record.kind = connectionAccess;
  link.record.filePath = "C:\\Data\\parts.mdb";
  link.tableList = {"Parts", "Stock"};
  link.record.fieldNames = {"Id", "Qty", "Name", "Bin"};
  link.fieldTableList = {"Parts", "Stock", "Parts", "Stock"};
  testing::FieldTreeRecorder tree;
  int root = 0;
  IFieldTreeBuilder::Item connection = AddLinkItems(tree, &root, link, 2, -1);
  EXPECT_EQ(connection, &tree.items.front());
  EXPECT_EQ(tree.items.front().parentItem, static_cast<const void*>(&root));
  EXPECT_EQ(tree.Listing(),
            "parts.mdb 1 -1\n"
            "  Parts 1 0\n"
            "    Id 7 131072\n"
            "    Name 7 131074\n"
            "  Stock 1 0\n"
            "    Qty 7 131073\n"
            "    Bin 7 131075\n");
}

TEST(DatabaseFieldTreeTest, FieldsWithoutTheirTablesAreLeftOut) {
  const struct {
    std::vector<std::string> fieldTables;
    const char* listing;
  } cases[] = {
      {{}, "Database (Excel) 1 5\n  A 1 0\n  B 1 0\n"},
      // Fewer tables of fields than tables: the lists are not kept together, no field is placed.
      {{"A"}, "Database (Excel) 1 5\n  A 1 0\n  B 1 0\n"},
      {{"A", "B"}, "Database (Excel) 1 5\n  A 1 0\n    x 7 65536\n  B 1 0\n    y 7 65537\n"},
      {{"A", "B", "B"}, "Database (Excel) 1 5\n  A 1 0\n    x 7 65536\n  B 1 0\n    y 7 65537\n    z 7 65538\n"},
      {{"A", "C", "B"}, "Database (Excel) 1 5\n  A 1 0\n    x 7 65536\n  B 1 0\n    z 7 65538\n"},
  };
  // Link index 1 makes the field data start at 65536. In the last case y belongs to C, which is
  // not among the link's tables, so it is dropped while z keeps its own index: 65536 + 2 = 65538.
  for (const auto& c : cases) {
    CDatabaseLink link;
    link.record.kind = connectionExcel;
    link.tableList = {"A", "B"};
    link.record.fieldNames = {"x", "y", "z"};
    link.fieldTableList = c.fieldTables;
    testing::FieldTreeRecorder tree;
    int root = 0;
    AddLinkItems(tree, &root, link, 1, 5);
    EXPECT_EQ(tree.Listing(), c.listing);
  }
}

TEST(DatabaseFieldTreeTest, RefreshReadsTheFieldsOfEveryTableThatOpens) {
  testing::TempFolder folder;
  const std::string path = folder / "parts.mdb";
  testing::ExecSql(path, "CREATE TABLE Parts (Id INTEGER, Name TEXT); CREATE TABLE Stock (Bin TEXT, Qty INTEGER, At TEXT);");
  CDatabaseLink link;
  link.record.kind = connectionAccess;
  link.record.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
  // Gone does not exist in the file, so the refresh must pass over it and still read Parts. The
  // expected fields follow the order of this list, not the order in which the tables were created.
  link.tableList = {"Stock", "Gone", "Parts"};
  link.record.fieldNames = {"old"};
  link.fieldTableList = {"Stock"};
  g_quietDatabaseErrors = 0;
  RefreshLinkFields(link);
  EXPECT_EQ(link.record.fieldNames, (std::vector<std::string>{"Bin", "Qty", "At", "Id", "Name"}));
  EXPECT_EQ(link.fieldTableList, (std::vector<std::string>{"Stock", "Stock", "Stock", "Parts", "Parts"}));
  EXPECT_EQ(g_quietDatabaseErrors, 0) << "the quiet flag is back";

  // The copy starts with filled lists, so a refresh that added to them instead of emptying them
  // would give ten names, not five.
  CDatabaseLink again = link;
  RefreshLinkFields(again);
  EXPECT_EQ(again.record.fieldNames, link.record.fieldNames) << "a second refresh gives the same lists";
  EXPECT_EQ(again.fieldTableList, link.fieldTableList);
}

TEST(DatabaseFieldTreeTest, ASourceThatDoesNotOpenLeavesEmptyListsQuietly) {
  testing::TempFolder folder;
  CDatabaseLink link;
  link.record.kind = connectionAccess;
  link.record.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (folder / "missing/x.mdb");
  link.tableList = {"Parts"};
  link.record.fieldNames = {"Id"};
  link.fieldTableList = {"Parts"};
  CRecordingMessages messages;
  // Cleared first, so that a nonzero code afterwards can come only from this refresh.
  g_lastDatabaseErrorCode = 0;
  RefreshLinkFields(link);
  EXPECT_TRUE(link.record.fieldNames.empty());
  EXPECT_TRUE(link.fieldTableList.empty());
  EXPECT_NE(g_lastDatabaseErrorCode, 0) << "the failure was kept quietly";
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zt
