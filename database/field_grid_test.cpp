/*
 * Tests the grid in its filter and sort set-ups with a fake host that records the editor starts
 * and a fake owner that counts rebuilds. The fixture gives each test a filter grid with one empty
 * condition row and seven fields. The cases cover the entries offered by column and field type,
 * the rows added or removed by combining picks, and the refusal of edits while the grid is
 * disabled.
 */
#include "database/field_grid.h"

#include <gtest/gtest.h>

#include "database/filter_dialog.h"

namespace zt {
namespace {

struct FakeHost : IGridHost {
  void Redraw() override { ++redraws; }
  void StartEditor(int32_t row, int32_t column, const std::vector<std::string>& entries) override {
    // Lets a test see whether an editor was started at all, apart from what it offered.
    started.push_back({row, column});
    offered = entries;
  }
  int redraws = 0;
  std::vector<std::pair<int32_t, int32_t>> started;
  std::vector<std::string> offered;
};

struct CountingOwner : IGridOwner {
  int BuildSql() override { return ++builds; }
  int builds = 0;
};

class FilterGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpFilterGrid(grid);
    grid.SetFieldSource(&names, &types, &owner);
    grid.SetHost(&host);
  }
  std::vector<std::string> names{"Ok", "Qty", "Price", "Made", "Note", "Stamp", "Two Words"};
  // Parallel to the names: "Qty" has type 3, "Note" 203, "Stamp" 135.
  std::vector<int32_t> types{11, 3, 6, 7, 203, 135, 20};
  CMyGridCtrl grid;
  FakeHost host;
  CountingOwner owner;
};

TEST_F(FilterGrid, OffersTheEntriesOfTheColumnAndTheFieldsType) {
  const std::vector<std::string> text{"Starts With",         "Contains",         "Matches",        "Ends With",
                                      "Does Not Start With", "Does Not Contain", "Does Not Match", "Does Not End With"};
  const std::vector<std::string> numeric{">", "<", ">=", "<=", "=", "<>"};
  const std::vector<std::string> date{"Before", "After", "On", "Not Before", "Not After", "Not On"};
  struct Case {
    std::string field;
    int32_t column;
    std::vector<std::string> entries;
  };
  // Besides one field per type class, the rows fix the name lookup: outer blanks are ignored, but
  // a different case or a doubled inner blank makes the field unknown, which gives the text
  // operators. "Stamp" gets them too, although "Made" gets the date operators.
  const Case cases[] = {
      {"Ok", 2, {"=", "<>"}},
      {"Ok", 3, {"True", "False"}},
      {"Price", 2, numeric},
      {"Qty", 3, {}},
      {"Made", 2, date},
      {"Note", 2, text},
      {"Stamp", 2, text},
      {"", 2, text},
      {" Qty ", 2, numeric},
      {"qty", 2, text},
      {"Two  Words", 2, text},
      {"Two Words", 2, numeric},
      {"Ok", 0, {"", "(", "((", "(((", "((((", "((((("}},
      {"Ok", 4, {"", ")", "))", ")))", "))))", ")))))"}},
      {"Ok", 5, {"OR", "AND", "END"}},
      {"Ok", 1, names},
  };
  for (const Case& c : cases) {
    grid.SetText(1, 1, c.field);
    ASSERT_TRUE(grid.OnEditCell(1, c.column));
    EXPECT_EQ(host.offered, c.entries) << "'" << c.field << "' column " << c.column;
  }
}

TEST_F(FilterGrid, CombinePicksAddAndRemoveRows) {
  struct Case {
    int32_t rows;  // condition rows before the pick
    int32_t row;
    std::string pick;
    int32_t after;
  };
  // Row numbers count from 1 below the header. {3, 2, "AND", 3} shows that a pick above the last
  // row adds nothing, {5, 2, "END", 2} that END cuts off rows 3 to 5.
  const Case cases[] = {{1, 1, "AND", 2}, {1, 1, "OR", 2},  {3, 2, "AND", 3},
                        {5, 2, "END", 2}, {5, 5, "END", 5}, {1, 1, "", 1}};
  for (const Case& c : cases) {
    // The header counts as a row, hence the added 1 here and the subtracted 1 in the check.
    grid.SetRowCount(c.rows + 1);
    ASSERT_TRUE(grid.OnEditCell(c.row, 5));
    grid.OnListPick(c.pick);
    EXPECT_EQ(grid.RowCount() - 1, c.after) << c.pick << " in row " << c.row;
  }
  // This grid has neither host nor owner, so the test also covers picks without them. Its
  // combining column is 2 instead of 5.
  CMyGridCtrl sorter;
  SetUpSortGrid(sorter);
  ASSERT_TRUE(sorter.OnEditCell(1, 2));
  sorter.OnListPick("AND");
  EXPECT_EQ(sorter.RowCount(), 3);
  ASSERT_TRUE(sorter.OnEditCell(1, 2));
  sorter.OnListPick("END");
  EXPECT_EQ(sorter.RowCount(), 2);
}

TEST_F(FilterGrid, EndOfEditStoresRebuildsAndGreyedGridRefuses) {
  ASSERT_TRUE(grid.OnEditCell(1, 1));
  grid.OnEndEditCell(1, 1, "Qty");
  EXPECT_EQ(grid.Text(1, 1), "Qty");
  EXPECT_EQ(owner.builds, 1);
  int32_t type = 0;
  EXPECT_TRUE(grid.FindFieldType(1, type));
  EXPECT_EQ(type, 3);
  // Row 1 now holds "Qty", so starting an edit in another column of the row still captures type 3.
  ASSERT_TRUE(grid.OnEditCell(1, 2));
  EXPECT_EQ(grid.TypeAtEditStart(), 3);

  EXPECT_FALSE(grid.OnEditCell(0, 1));  // header
  grid.SetGridEnabled(false);
  EXPECT_EQ(grid.At(0, 0).textColor, CMyGridCtrl::kGrey);
  EXPECT_EQ(grid.At(1, 3).textColor, CMyGridCtrl::kGrey);
  host.started.clear();
  EXPECT_FALSE(grid.OnEditCell(1, 3));
  EXPECT_TRUE(host.started.empty());
  // Ending an edit on a read-only cell must not change its text.
  grid.OnEndEditCell(1, 1, "Note");
  EXPECT_EQ(grid.Text(1, 1), "Qty");
  // Adds a row while the grid is disabled; it must be born read-only and become editable with the
  // rest later.
  grid.SetRowCount(3);
  EXPECT_FALSE(grid.OnEditCell(2, 0));
  grid.SetGridEnabled(true);
  EXPECT_EQ(grid.At(2, 0).textColor, CMyGridCtrl::kBlack);
  EXPECT_TRUE(grid.OnEditCell(2, 0));
  EXPECT_TRUE(grid.At(0, 0).readOnly);
}

}  // namespace
}  // namespace zt
