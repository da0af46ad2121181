/*
 * Checks how a FoxPro database container, opened as an ADO data source, offers, names and reads
 * its tables. Helpers write small .dbf and .dbc files into a temporary folder, the tests reach
 * them through a connection string, and table lists, column names, record text or refusal messages
 * are compared. One fixture uses a flat container written with shapelib, the other a container
 * with parent links, path properties and long field names. The last test works without a fixture
 * on containers it spoils itself.
 */
#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>

#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/foxpro_files_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::string ContainerSource(const std::string& path) {
  return "Provider=VFPOLEDB.1;Data Source=" + path + ";ID=;Password=";
}

// Returns void because the ASSERT macros return from the function they stand in: a failure ends
// this helper, while the test or SetUp that called it runs on.
void WriteTable(const std::string& folder, const std::string& file, const std::vector<std::pair<const char*, int>>& rows) {
  // shapelib names the file itself: it is renamed to the spelling the test wants
  std::string made = folder + "/made_by_shapelib";
  DBFHandle h = DBFCreate(made.c_str());
  ASSERT_NE(h, nullptr);
  ASSERT_GE(DBFAddField(h, "CODE", FTString, 8, 0), 0);
  ASSERT_GE(DBFAddField(h, "QTY", FTInteger, 5, 0), 0);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    ASSERT_TRUE(DBFWriteStringAttribute(h, r, 0, rows[static_cast<size_t>(r)].first));
    ASSERT_TRUE(DBFWriteIntegerAttribute(h, r, 1, rows[static_cast<size_t>(r)].second));
  }
  // Closing writes out the header and the last record, so the rename has to wait for it.
  DBFClose(h);
  std::filesystem::rename(made + ".dbf", folder + "/" + file);
}

// One object of a flat container; its id is not given here but follows from its place in the
// vector, counted from 1.
struct ContainerRow {
  const char* type;
  const char* name;
  bool deleted = false;
};

// A container laid out as FoxPro keeps one: an object id, its parent, its type and name, and its properties.
void WriteContainer(const std::string& path, const std::vector<ContainerRow>& rows, bool withNames = true) {
  // Made in the target's own folder, so that the rename stays within one file system and can
  // replace a container already at that path.
  std::string made = std::filesystem::path(path).parent_path().string() + "/container_by_shapelib";
  DBFHandle h = DBFCreate(made.c_str());
  ASSERT_NE(h, nullptr);
  ASSERT_GE(DBFAddNativeFieldType(h, "OBJECTID", 'I', 4, 0), 0);
  ASSERT_GE(DBFAddNativeFieldType(h, "PARENTID", 'I', 4, 0), 0);
  ASSERT_GE(DBFAddNativeFieldType(h, "OBJECTTYPE", 'C', 10, 0), 0);
  // Without names the column is still there but called OBJNAME, so a reader that looks for
  // OBJECTNAME finds none.
  ASSERT_GE(DBFAddNativeFieldType(h, withNames ? "OBJECTNAME" : "OBJNAME", 'C', 128, 0), 0);
  ASSERT_GE(DBFAddNativeFieldType(h, "PROPERTY", 'M', 4, 0), 0);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // Row 0 becomes object 1, row 1 object 2; only the first byte varies, which keeps the ids
    // distinct up to 255 rows. The parent is object 1 for every row, fields included.
    char id[4] = {static_cast<char>(r + 1), 0, 0, 0}, parent[4] = {1, 0, 0, 0}, none[4] = {};
    ASSERT_TRUE(DBFWriteAttributeDirectly(h, r, 0, id));
    ASSERT_TRUE(DBFWriteAttributeDirectly(h, r, 1, parent));
    ASSERT_TRUE(DBFWriteStringAttribute(h, r, 2, rows[static_cast<size_t>(r)].type));
    ASSERT_TRUE(DBFWriteStringAttribute(h, r, 3, rows[static_cast<size_t>(r)].name));
    ASSERT_TRUE(DBFWriteAttributeDirectly(h, r, 4, none));
    // A deleted row keeps its type and name and only gets the deletion flag, so a reader that
    // overlooked the flag would still offer its table.
    if (rows[static_cast<size_t>(r)].deleted) {
      ASSERT_TRUE(DBFMarkRecordDeleted(h, r, 1));
    }
  }
  DBFClose(h);
  std::filesystem::rename(made + ".dbf", path);
}

// Lists the table names in the order the schema rowset gives them. A failure comes back as a
// one-entry list such as "<not opened>", so the caller's comparison fails and shows which step
// went wrong.
std::vector<std::string> TablesOf(const std::string& connect) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  if (!db.Open(connect)) return {"<not opened>"};
  CAdoRecordset rs(&db);
  if (!rs.OpenSchema(adSchemaTables)) return {"<no schema>"};
  std::vector<std::string> tables;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string name;
    rs.GetFieldText("TABLE_NAME", name);
    tables.push_back(name);
  }
  return tables;
}

// Sets each reason for leaving a table out beside two good ones: "missing" has a row but no file,
// "stray" has a file but a deleted row, and "cheap" is a view. "MORE" differs from more.dbf in
// case, so its file is found only by a search that ignores case.
class DbcContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTable(folder.path(), "items.dbf", {{"A1", 4}, {"B2", 7}, {"C3", 0}});
    WriteTable(folder.path(), "more.dbf", {{"B2", 100}, {"C3", 300}});
    WriteTable(folder.path(), "stray.dbf", {{"Z9", 9}});
    WriteContainer(container, {{"Database", "Database"},
                               {"Table", "items"},
                               {"Field", "code"},
                               {"Table", "MORE"},
                               {"View", "cheap"},
                               {"Table", "missing"},
                               {"Table", "stray", true}});
  }
  zt::testing::TempFolder folder;
  // Built from the folder, so it must stay declared after it: members are initialised in the order
  // of declaration.
  std::string container = folder / "sales.dbc";
};

TEST_F(DbcContainer, OffersTheTablesItNamesThatLieBesideIt) {
  // The names keep the container's spelling and row order, hence "MORE" and not the file's "more".
  EXPECT_EQ(TablesOf(ContainerSource(container)), (std::vector<std::string>{"items", "MORE"}));
  auto read = zt::testing::ReadSource(ContainerSource(container), "items");
  ASSERT_TRUE(read.opened) << read.message;
  // The container's "code" field hangs under object 1, the database, and not under items, which is
  // object 2; the columns therefore keep the names of the file.
  EXPECT_EQ(read.names, (std::vector<std::string>{"CODE", "QTY"}));
  EXPECT_EQ(read.records, "A1|4\nB2|7\nC3|0\n");
}

TEST_F(DbcContainer, AnswersStatementsOverItsTables) {
  auto read = zt::testing::ReadSource(ContainerSource(container),
                                      "SELECT i.CODE, m.QTY FROM items i JOIN more m ON m.CODE = i.CODE "
                                      "WHERE i.QTY > ? ORDER BY m.QTY DESC",
                                      1, {"0"});
  // A1 has no partner in more, and C3 has one but its quantity 0 fails the test QTY > 0. That
  // leaves B2 with the 100 of the joined table.
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "B2|100\n");
}

// Each name fails for a different reason: a deleted row, no file, a view, and the database object
// itself. The refusal must also carry a message.
TEST_F(DbcContainer, TablesItDoesNotNameAreNotItsOwn) {
  for (const char* table : {"stray", "missing", "cheap", "Database"}) {
    auto read = zt::testing::ReadSource(ContainerSource(container), table);
    EXPECT_FALSE(read.opened) << table;
    EXPECT_FALSE(read.message.empty()) << table;
  }
}

// Tables of a container as FoxPro writes them: long field names under each table, and tables whose files are
// named apart from them.
class FoxProContainer : public ::testing::Test {
 protected:
  using Object = zt::testing::ContainerObject;
  static constexpr uint8_t kPath = zt::testing::kContainerPathProperty;
  static constexpr uint8_t kComment = zt::testing::kContainerCommentProperty;

  void SetUp() override {
    // The folder must exist before VENDORS.DBF is written into it.
    std::filesystem::create_directory(folder / "Data");
    // The file's field names stop at ten characters, so contact_type is CONTACT_TY here and the
    // full name can come only from the container.
    zt::testing::WriteFoxProTable(folder / "contacts.dbf",
                                  {{"NAME", 'C', 20}, {"CONTACT_TY", 'C', 10}, {"SPOUSES_IN", 'C', 30}},
                                  {{"Ann", "Friend", "Hiking"}, {"Bob", "Client", "Golf"}}, "office.dbc");
    zt::testing::WriteFoxProTable(folder / "expense categories.dbf", {{"CATEGORY", 'C', 20}, {"AMOUNT", 'Y', 8, 4}},
                                  {{"Travel", "18.00"}, {"Meals", "-2.5"}}, "office.dbc");
    zt::testing::WriteFoxProTable(folder / "Data/VENDORS.DBF", {{"VENDOR_NAM", 'C', 20}}, {{"Acme"}},
                                  "..\\office.dbc");
    zt::testing::WriteFoxProTable(folder / "old_orders.dbf", {{"ORDER_NUMB", 'I', 4}, {"CUSTOMER_I", 'I', 4}},
                                  {{"7", "70"}}, "office.dbc");
    // A field belongs to the table whose id is its parent: 3 to 5 hang under 2, the contacts. The
    // path of contacts follows a comment property, that of vendors differs from the disk in case
    // and separator, and that of old_orders leads to a folder that does not exist here while the
    // file lies beside the container. Field 11 is deleted and must not count as a second vendor
    // column.
    zt::testing::WriteFoxProContainer(
        container, {{1, 1, "Database", "Database", {}},
                    {2, 1, "Table", "contacts", {{kComment, "People"}, {kPath, "contacts.dbf"}}},
                    {3, 2, "Field", "name", {}},
                    {4, 2, "Field", "contact_type", {}},
                    {5, 2, "Field", "spouses_interests", {}},
                    {6, 1, "Table", "expense_categories", {{kPath, "expense categories.dbf"}}},
                    {7, 6, "Field", "category", {}},
                    {8, 6, "Field", "amount", {}},
                    {9, 1, "Table", "vendors", {{kPath, "data\\vendors.dbf"}}},
                    {10, 9, "Field", "vendor_name_long", {}},
                    {11, 9, "Field", "vendor_dropped", {}, true},
                    // a table whose container names only some of its fields
                    {12, 1, "Table", "old_orders", {{kPath, "C:\\Where\\It\\Was\\old_orders.dbf"}}},
                    {13, 12, "Field", "order_number", {}},
                    {14, 1, "View", "cheap", {}}});
  }
  zt::testing::TempFolder folder;
  std::string container = folder / "office.dbc";
};

TEST_F(FoxProContainer, OffersEveryTableUnderItsNameFromTheFileItsRowGives) {
  EXPECT_EQ(TablesOf(ContainerSource(container)),
            (std::vector<std::string>{"contacts", "expense_categories", "vendors", "old_orders"}));
  // Currency values are shown in ten-thousandths: 18.00 reads as cy:180000 and -2.5 as cy:-25000.
  // VENDORS is asked for in another case than the container's, and CUSTOMER_I keeps the file's
  // name because the container names only the first field of old_orders.
  struct Case {
    const char* table;
    std::vector<std::string> names;
    const char* records;
  } cases[] = {
      {"contacts", {"name", "contact_type", "spouses_interests"}, "Ann|Friend|Hiking\nBob|Client|Golf\n"},
      {"expense_categories", {"category", "amount"}, "Travel|cy:180000\nMeals|cy:-25000\n"},
      {"VENDORS", {"vendor_name_long"}, "Acme\n"},
      {"old_orders", {"order_number", "CUSTOMER_I"}, "7|70\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    auto read = zt::testing::ReadSource(ContainerSource(container), c.table);
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.names, c.names);
    EXPECT_EQ(read.records, c.records);
  }
  // Statements name the long names too.
  auto read = zt::testing::ReadSource(ContainerSource(container),
                                      "SELECT c.name, c.spouses_interests FROM contacts c WHERE c.contact_type = ?", 1,
                                      {"Client"});
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "Bob|Golf\n");
}

// The container's row stays and only the file goes, so the list has to be checked against the
// disk; the other tables are still offered.
TEST_F(FoxProContainer, ATableWhoseFileIsGoneIsNotOffered) {
  std::filesystem::remove(folder / "expense categories.dbf");
  EXPECT_EQ(TablesOf(ContainerSource(container)), (std::vector<std::string>{"contacts", "vendors", "old_orders"}));
  auto read = zt::testing::ReadSource(ContainerSource(container), "expense_categories");
  EXPECT_FALSE(read.opened);
  EXPECT_FALSE(read.message.empty());
}

TEST(DbcContainerFile, ADamagedContainerIsRefusedWithItsReason) {
  zt::testing::TempFolder folder;
  std::string path = folder / "bad.dbc";
  WriteContainer(path, {{"Table", "items"}}, false);
  auto read = zt::testing::ReadSource(ContainerSource(path), "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("OBJECTTYPE and OBJECTNAME"), std::string::npos) << read.message;

  WriteContainer(path, {{"Table", "items"}, {"Table", "more"}});
  // A row takes 1 + 4 + 4 + 10 + 128 + 4 = 151 bytes, so cutting 100 spoils the second row and
  // leaves the first whole, while the header still counts two.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);
  read = zt::testing::ReadSource(ContainerSource(path), "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("ends before its last row"), std::string::npos) << read.message;
}

}  // namespace
}  // namespace zt
