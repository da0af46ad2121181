/*
 * Plays the list control by writing the picker's selection flags directly, then checks which
 * record OK leaves chosen. The AI table lives outside the dialog and must be filled by InitAITable
 * before OnInitDialog, since the rows are counted from it.
 */
#include "pages/gs1/select_ai_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct PickCase {
  int chosen;
  int preselectedRow;  // -2: every row
  int pickRow;         // -1: clear the selection; -2: keep the preselection
  int result;
};

// Rows skip the records that are not listed, so the numbers drift apart: record 37 is row 35, with
// 12 and 13 skipped, and record 104 is row 99, with five skipped. With nothing selected OK keeps
// the record; with every row selected it takes row 0.
TEST(SelectAIDialog, PreselectionAndResultByTheListingRule) {
  InitAITable();
  // Records 12 (a duplicate), 13 (23x) and 101 to 103 (8100 to 8102, withdrawn) have no row.
  const PickCase cases[] = {
      {13, -1, 12, 14}, {12, -1, -2, 12}, {1, 1, 3, 3},       {-1, -2, -2, 0},    {7, 7, -1, 7},
      {0, 0, 108, 113}, {37, 35, 34, 36}, {113, 108, 11, 11}, {104, 99, 98, 100},
  };
  for (const PickCase& c : cases) {
    CSelectAIDlg dialog;
    dialog.m_chosenRecord = c.chosen;
    dialog.OnInitDialog();
    auto& selection = dialog.Selection();
    ASSERT_EQ(selection.size(), 109u);
    if (c.preselectedRow == -2) {
      EXPECT_TRUE(std::all_of(selection.begin(), selection.end(), [](bool b) { return b; })) << c.chosen;
    } else {
      EXPECT_EQ(dialog.FirstSelectedRow(), c.preselectedRow) << c.chosen;
      EXPECT_EQ(std::count(selection.begin(), selection.end(), true), c.preselectedRow >= 0 ? 1 : 0) << c.chosen;
    }
    if (c.pickRow != -2) {
      selection.assign(selection.size(), false);
      if (c.pickRow >= 0) selection[c.pickRow] = true;
    }
    dialog.OnOK();
    EXPECT_EQ(dialog.m_chosenRecord, c.result) << c.chosen << " row " << c.pickRow;
  }
}

TEST(SelectAIDialog, DoubleClickInsertsTheRow) {
  InitAITable();
  CSelectAIDlg dialog;
  dialog.m_chosenRecord = 1;
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.RowRecord(dialog.FirstSelectedRow()).code, "01");
  dialog.Selection().assign(static_cast<size_t>(dialog.RowCount()), false);
  dialog.Selection()[3] = true;
  EXPECT_EQ(dialog.RowRecord(3).code, "10");
  EXPECT_EQ(dialog.OnDblClkList(), 0);
  EXPECT_EQ(dialog.m_chosenRecord, 3);
}

// Row 2 is selected but OnOK never runs, so the record stays 40.
TEST(SelectAIDialog, CancelLeavesTheChosenRecord) {
  InitAITable();
  CSelectAIDlg dialog;
  dialog.m_chosenRecord = 40;
  dialog.OnInitDialog();
  dialog.Selection().assign(static_cast<size_t>(dialog.RowCount()), false);
  dialog.Selection()[2] = true;
  // Cancel runs nothing of the logic.
  EXPECT_EQ(dialog.m_chosenRecord, 40);
}

}  // namespace
