/*
 * Checks the creation of a database by making real files in a temporary folder and looking at what
 * is left on disk. The first test reads the new table back through the database layer and compares
 * its fields with the grid rows that defined them. The others cover a grid without fields and
 * failures during creation. Each test records user messages in a scope of its own, so that it can
 * check what was shown.
 */
#include "database/access_database_creation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/user_messages.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using Grid = std::vector<std::vector<std::string>>;
const std::vector<std::string> kHeader = {"Name", "Type", "Size"};

// One grid row as the user would fill it in, and the field expected when the table is read back.
struct FieldCase {
  std::vector<std::string> row;
  const char* name;  // as read back
  int16_t type;
  int32_t definedSize;  // 0: not checked (fixed-size types)
};

// Besides the listed type names, the cases cover the size rules: 300 is cut to 255, unusable sizes
// become 200, "File Path" ignores its 12 for 255, and an unlisted type keeps 5000.
TEST(CreateAccessDatabase, EveryTypeReadsBackAsItsAdoType) {
  const FieldCase cases[] = {
      {{"b", "Bit", ""}, "b", adInteger, 0},
      {{"by", "Byte", ""}, "by", adUnsignedTinyInt, 0},
      {{"s", "Short", ""}, "s", adInteger, 0},
      {{"l", "Long", ""}, "l", adInteger, 0},
      {{"c", "Currency", ""}, "c", adCurrency, 0},
      {{"si", "Single", ""}, "si", adSingle, 0},
      {{"d", "Double", ""}, "d", adDouble, 0},
      {{"dt", "DateTime", ""}, "dt", adDate, 0},
      {{"t", "Text", "40"}, "t", adVarWChar, 40},
      {{"t300", "Text", "300"}, "t300", adVarWChar, 255},
      {{"t0", "Text", "0"}, "t0", adVarWChar, 200},
      {{"tabc", "Text", "abc"}, "tabc", adVarWChar, 200},
      {{"tbig", "Text", "100000"}, "tbig", adVarWChar, 200},
      {{"m", "Memo", "10"}, "m", adLongVarWChar, 0},
      {{"ch", "Char", "3"}, "ch", adVarWChar, 3},
      {{"f", "Float", ""}, "f", adDouble, 0},
      {{"i", "Integer", ""}, "i", adInteger, 0},
      {{"lc", "LongChar", ""}, "lc", adLongVarWChar, 0},
      {{"da", "Date", ""}, "da", adDate, 0},
      {{"p", "File Path", "12"}, "p", adVarWChar, 255},
      {{"n", "Numeric", "30"}, "n", adWChar, 30},
      {{"nbig", "numeric", "5000"}, "nbig", adWChar, 5000},
      {{"", "Text", "8"}, "Field_23", adVarWChar, 8},
  };
  // The header must come first because row 0 is not read as a field. Case index i thus lands in
  // grid row i + 1, which is why the nameless last case, the 23rd, expects "Field_23".
  Grid grid{kHeader};
  for (const auto& c : cases) grid.push_back(c.row);
  zt::testing::TempFolder folder;
  std::string path = folder / "database.mdb";
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ASSERT_TRUE(CreateAccessDatabase(path, "Table1", grid, "No Fields Defined.", "Note"));
  EXPECT_TRUE(messages.shown.empty());
  // Despite the .mdb name, the file made is an SQLite database.
  EXPECT_TRUE(IsSqliteFile(path));

  CAdoDatabase db;
  ASSERT_TRUE(db.Open("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";Uid=;Pwd=;"));
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.Open("Table1", 2));
  // The loop pairs fields with cases by position, so a differing count has to stop the test first.
  ASSERT_EQ(rs.GetFieldCount(), static_cast<long>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    CAdoFieldInfo info;
    ASSERT_TRUE(rs.GetFieldInfoByIndex(static_cast<int>(i), &info));
    EXPECT_EQ(info.name, cases[i].name);
    EXPECT_EQ(info.type, cases[i].type) << cases[i].name;
    if (cases[i].definedSize) {
      EXPECT_EQ(info.definedSize, cases[i].definedSize) << cases[i].name;
    }
  }
}

TEST(CreateAccessDatabase, NoFieldsShowsTheMessageAndMakesNoFile) {
  zt::testing::TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  EXPECT_FALSE(CreateAccessDatabase(folder / "a.mdb", "Table1", Grid{kHeader}, "No Fields Defined.", "Note"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "No Fields Defined.");
  EXPECT_EQ(messages.shown[0].title, "Note");
  EXPECT_FALSE(std::filesystem::exists(folder / "a.mdb"));
}

// Covers three failures: field names that differ only in case, an empty table name, and a path
// already taken. The first two must leave no file, the third must leave the old one.
TEST(CreateAccessDatabase, AFailureLeavesNoHalfMadeFileAndAnExistingFileAlone) {
  zt::testing::TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  // the same name twice cannot make a table
  EXPECT_FALSE(CreateAccessDatabase(folder / "dup.mdb", "Table1", Grid{kHeader, {"A", "Text", "5"}, {"a", "Long", ""}},
                                    "No Fields Defined.", "Note"));
  EXPECT_FALSE(std::filesystem::exists(folder / "dup.mdb"));
  EXPECT_FALSE(CreateAccessDatabase(folder / "noname.mdb", "", Grid{kHeader, {"A", "Text", "5"}}, "x", "y"));
  EXPECT_FALSE(std::filesystem::exists(folder / "noname.mdb"));
  std::string existing = folder / "existing.mdb";
  { std::ofstream(existing) << "keep"; }
  // The grid is valid here, so the existing file is the only reason to fail.
  EXPECT_FALSE(CreateAccessDatabase(existing, "Table1", Grid{kHeader, {"A", "Text", "5"}}, "x", "y"));
  std::ifstream in(existing);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep");
  // The caller's message is meant for a grid without fields; these failures are told by the return
  // value alone.
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zt
