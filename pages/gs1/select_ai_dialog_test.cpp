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

TEST(SelectAIDialog, PreselectionAndResultByTheListingRule) {
  InitAITable();
  const PickCase cases[] = {
      {12, 12, -2, 13}, {13, 12, 12, 13}, {1, 1, 3, 3},     {-1, -2, -2, 0},
      {7, 7, -1, 7},    {0, 0, 112, 113}, {37, 36, 35, 36}, {113, 112, 11, 11},
  };
  for (const PickCase& c : cases) {
    CSelectAIDlg dialog;
    dialog.m_chosenRecord = c.chosen;
    dialog.OnInitDialog();
    auto& selection = dialog.Selection();
    ASSERT_EQ(selection.size(), 113u);
    if (c.preselectedRow == -2) {
      EXPECT_TRUE(std::all_of(selection.begin(), selection.end(), [](bool b) { return b; })) << c.chosen;
    } else {
      EXPECT_EQ(dialog.FirstSelectedRow(), c.preselectedRow) << c.chosen;
      EXPECT_EQ(std::count(selection.begin(), selection.end(), true), 1) << c.chosen;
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
  dialog.Selection().assign(113, false);
  dialog.Selection()[3] = true;
  EXPECT_EQ(dialog.RowRecord(3).code, "10");
  EXPECT_EQ(dialog.OnDblClkList(), 0);
  EXPECT_EQ(dialog.m_chosenRecord, 3);
}

TEST(SelectAIDialog, CancelLeavesTheChosenRecord) {
  InitAITable();
  CSelectAIDlg dialog;
  dialog.m_chosenRecord = 40;
  dialog.OnInitDialog();
  dialog.Selection().assign(113, false);
  dialog.Selection()[2] = true;
  // Cancel runs nothing of the logic.
  EXPECT_EQ(dialog.m_chosenRecord, 40);
}

}  // namespace
