/*
 * Checks how a selection text such as "3-5,8" becomes a list of record positions, and how such a
 * list becomes text again. The selection tests give a dialog object a source, table and text, then
 * either open, build and close step by step or let SelectWithoutWindow do it all. No window is
 * shown, and the recorded messages must stay empty.
 */
#include "database/select_records.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/user_messages.h"

namespace zt {
namespace {

// One table of ten rows in a private folder. The scope member is declared after messages, so it is
// destroyed before the object it refers to.
class TenRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zt-sel-XXXXXX";
    folder = mkdtemp(pattern);
    std::string path = folder + "/ten.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE items (n INTEGER);";
    // Row i holds n = i, which lets the filter test below tell positions from values.
    for (int i = 1; i <= 10; ++i) sql += "INSERT INTO items VALUES (" + std::to_string(i) + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    connect = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";Uid=;Pwd=;";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string folder, connect;
  CConnectionRecord record;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

TEST_F(TenRecords, SelectionTexts) {
  struct Case {
    const char* text;
    std::vector<int32_t> list;
    int partial;
  };
  // The expected lists begin with a 0 that is no record, so real positions start at index 1. Ends
  // beyond the table are clamped (12 gives 10, 0 gives 1), reversed ends are swapped, and a text
  // without numbers falls back to record 1.
  const Case cases[] = {
      {"3-5,8", {0, 3, 4, 5, 8}, 1},  {"5-", {0, 5, 6, 7, 8, 9, 10}, 1}, {"-3", {0, 1, 2, 3}, 1},
      {"9-3", {0, 3, 4, 5, 6, 7, 8, 9}, 1}, {"12", {0, 10}, 1},          {"0", {0, 1}, 1},
      {",", {0, 1}, 1},               {",5", {0, 1, 5}, 1},             {"5,,7,", {0, 5, 7}, 1},
      {"-", {0, 1}, 1},               {"---", {0, 1}, 1},               {"3-5-7", {0, 3, 4, 5}, 1},
      {"1,1,1-1", {0, 1}, 1},         {"1-10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
  };
  for (const Case& c : cases) {
    CSelectRecordsDlg dlg;
    dlg.SetSource(&record, connect, "items", c.text, nullptr, 0);
    dlg.OpenAndSelectRecords();
    dlg.BuildSelectedRecordList();
    dlg.CloseDatabase();
    EXPECT_EQ(dlg.m_selectedRecords, c.list) << c.text;
    EXPECT_EQ(dlg.m_partialSelection, c.partial) << c.text;
    // Only 1-10 names the whole table; its text is then replaced by "All", though the list still
    // holds the ten positions.
    if (!c.partial) {
      EXPECT_EQ(dlg.m_selectionText, "All");
    }
  }
  // Repeats are already dropped while parsing, which needs no open source.
  CSelectRecordsDlg once;
  once.ParseSelection("1,1,1-1");
  EXPECT_EQ(once.m_rangeStarts.size(), 1u);
  for (const char* all : {"All", ""}) {
    CSelectRecordsDlg dlg;
    dlg.SetSource(&record, connect, "items", all, nullptr, 0);
    // BuildSelectedRecordList is not called here: opening alone must leave the list empty and the
    // selection not partial.
    dlg.OpenAndSelectRecords();
    EXPECT_TRUE(dlg.m_selectedRecords.empty());
    EXPECT_EQ(dlg.m_partialSelection, 0);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// The leading 0 is skipped, so {0} gives no text. Neighbours join into a range only when they rise
// by one: 3,3 stays as it is.
TEST_F(TenRecords, FormatRecordRanges) {
  EXPECT_EQ(CSelectRecordsDlg::FormatRecordRanges({0, 1, 2, 3, 5, 7, 8, 9}), "1-3,5,7-9");
  EXPECT_EQ(CSelectRecordsDlg::FormatRecordRanges({0, 7}), "7");
  EXPECT_EQ(CSelectRecordsDlg::FormatRecordRanges({0}), "");
  EXPECT_EQ(CSelectRecordsDlg::FormatRecordRanges({0, 3, 3}), "3,3");
}

TEST_F(TenRecords, WithoutWindow) {
  std::string error;
  CSelectRecordsDlg dlg;
  dlg.SetSource(&record, connect, "items", "3-5,8", nullptr, 0);
  ASSERT_TRUE(dlg.SelectWithoutWindow(error)) << error;
  EXPECT_EQ(dlg.m_selectedRecords, (std::vector<int32_t>{0, 3, 4, 5, 8}));

  FilterSortSettings filter;
  filter.useCustom = 1;
  filter.statement = "SELECT * FROM items WHERE n > 6 ORDER BY n";
  RecordSelectionView view;
  view.settings = &filter;
  CSelectRecordsDlg filtered;
  filtered.SetSource(&record, connect, "items", "2-", &view, 1);
  ASSERT_TRUE(filtered.SelectWithoutWindow(error)) << error;
  // The filter leaves n = 7, 8, 9 and 10, which are positions 1 to 4. "2-" therefore gives 2, 3,
  // 4: positions in the filtered result, not values of n.
  EXPECT_EQ(filtered.m_selectedRecords, (std::vector<int32_t>{0, 2, 3, 4}));
  EXPECT_EQ(filtered.m_partialSelection, 1);

  CSelectRecordsDlg letters;
  letters.SetSource(&record, connect, "items", "1-x", nullptr, 0);
  EXPECT_FALSE(letters.SelectWithoutWindow(error));
  EXPECT_NE(error.find("1-x"), std::string::npos);

  // Holds back the layer's own report of the failed open, so the failure arrives only as the
  // return value.
  QuietDatabaseErrors quiet;
  CSelectRecordsDlg missing;
  missing.SetSource(&record, "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + folder + "/none.db;", "items", "2",
                    nullptr, 0);
  EXPECT_FALSE(missing.SelectWithoutWindow(error));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zt
