/*
 * Exercises the catalog classes first with no connection at all, then on a real SQLite file in a
 * temporary folder. The second test builds a table through one catalog and goes on through
 * another, which reads the same file over the shared connection.
 */
#include "platform/database/adox_catalog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_errors.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The key differs in case from the "Data Source" that the catalog looks up, and is still found.
std::string Jet(const std::string& path) { return "Provider=Microsoft.JET.OLEDB.4.0;Data source = " + path + ";"; }

TEST(AdoxCatalog, WithoutAConnectionNothingIsDone) {
  CAdoxCatalog catalog;
  EXPECT_EQ(catalog.GetViewCount(), -1);
  // A position below 0 opens nothing and leaves a new, unnamed table.
  CAdoxTable table(catalog, -1);
  std::string name = "unchanged";
  table.GetName(name);
  EXPECT_EQ(name, "");
  // a column is still taken by the unnamed table after a failed Create
  EXPECT_FALSE(table.Create(""));
  EXPECT_TRUE(table.AddField("a", adInteger, 0));
  EXPECT_FALSE(catalog.AddTable(table));
  EXPECT_FALSE(catalog.DeleteTable("x"));
  EXPECT_THROW(catalog.GetTableName(0, name), CComError);
}

TEST(AdoxCatalog, TablesViewsAndIndexes) {
  zt::testing::TempFolder folder;
  std::string path = folder / "c.mdb";
  CAdoxCatalog catalog;
  ASSERT_TRUE(catalog.CreateDatabase(Jet(path)));
  EXPECT_FALSE(CAdoxCatalog().CreateDatabase(Jet(path)));  // it exists now
  EXPECT_TRUE(IsSqliteFile(path));
  CAdoxTable table(catalog);
  ASSERT_TRUE(table.Create("T"));
  EXPECT_TRUE(table.AddField("id", adInteger, 0));
  EXPECT_TRUE(table.AddField("name", adVarWChar, 20));
  // Gathered columns are compared without case, so "ID" repeats "id".
  EXPECT_FALSE(table.AddField("ID", adInteger, 0));
  ASSERT_TRUE(catalog.AddTable(table));
  EXPECT_EQ(catalog.GetViewCount(), 0);

  CAdoxCatalog other;
  ASSERT_TRUE(other.Open(Jet(path)));
  std::string name;
  other.GetTableName(0, name);
  EXPECT_EQ(name, "T");
  CAdoxTable opened(other, 0);
  opened.GetName(name);
  EXPECT_EQ(name, "T");
  // This table was opened from the file, so the column is added there at once, with no AddTable.
  EXPECT_TRUE(opened.AddField("extra", adDouble, 0));
  CAdoxIndex index;
  ASSERT_TRUE(index.Create("by_id"));
  ASSERT_TRUE(index.AddField("id", adInteger, 0));
  index.SetPrimaryKey(true);
  EXPECT_TRUE(opened.AddIndex(index));
  CAdoxView view(other);
  ASSERT_TRUE(view.Create("V", "SELECT id FROM T"));
  EXPECT_EQ(other.GetViewCount(), 1);
  std::string command;
  view.GetCommand(command);
  EXPECT_EQ(command, "SELECT id FROM T");
  EXPECT_TRUE(other.DeleteView(0));
  EXPECT_EQ(other.GetViewCount(), 0);

  // what database files lack
  CAdoxUser user(other);
  EXPECT_FALSE(user.Create("u"));
  EXPECT_FALSE(other.AddUser(user, "p"));
  EXPECT_FALSE(other.DeleteUser("u"));
  EXPECT_FALSE(other.DeleteGroup(0));
  EXPECT_FALSE(other.DeleteProcedure("p"));
  EXPECT_FALSE(CAdoxProcedure(other).Create("p", "SELECT 1"));
  EXPECT_THROW(other.GetUserName(0, name), CComError);

  // The lower-case name drops T, the only table, so position 0 is out of range afterwards.
  EXPECT_TRUE(other.DeleteTable("t"));
  EXPECT_THROW(other.GetTableName(0, name), CComError);
  // Catalog destructors leave the shared connection open, so it is closed here, before the folder
  // goes.
  EXPECT_TRUE(other.Close());
}

}  // namespace
}  // namespace zt
