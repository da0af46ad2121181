/*
 * Drives CBarcodeDataGrid without a window: two fakes take the places of the page and the toolkit
 * grid and record what the model asks of them. Each test builds a Grid with four columns and one
 * fixed row, sends events such as OnEditCell and OnComboSelection, and then checks cells, row
 * count and recorded calls. The edit has to come before the selection, because the selection
 * carries just a text and applies to the cell that OnEditCell remembered.
 */
#include "pages/data/barcode_data_grid.h"

#include <gtest/gtest.h>

namespace {

struct FakeOwner : IBarcodeDataGridOwner {
  int truncations = 0;
  std::vector<std::pair<int, int>> edits;
  int EditAIRow(int row, int column) override {
    edits.push_back({row, column});
    // 0 means OK, so the tests follow the path after a confirmed edit.
    return 0;
  }
  void TruncateAIRows() override { ++truncations; }
};

struct FakeHost : IBarcodeDataGridHost {
  bool scrollBar = false;
  int repaints = 0;
  GridRect moved;
  bool wasMoved = false;
  void Repaint() override { ++repaints; }
  bool HasVerticalScrollBar() const override { return scrollBar; }
  int ScrollBarWidth() const override { return 16; }
  void MoveWindow(int x, int y, int width, int height) override {
    // GridRect is a plain holder here: right takes the width and bottom the height.
    moved = {x, y, width, height};
    wasMoved = true;
  }
};

struct Grid {
  // Owner and host stand before the grid, so the raw pointers it gets outlive it.
  FakeOwner owner;
  FakeHost host;
  CBarcodeDataGrid grid;
  explicit Grid(int rows) {
    grid.SetOwnerPage(&owner);
    grid.SetHost(&host);
    grid.SetColumnCount(4);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
  }
};

TEST(BarcodeDataGrid, EndOnRowTwoOfFiveCutsTheGridAndTheObjectRows) {
  Grid g(5);
  EXPECT_TRUE(g.grid.OnEditCell(2, 1));
  EXPECT_EQ(g.grid.OnComboSelection("END"), 0);
  // Rows 0 to 2 remain; the edited row is the last one kept.
  EXPECT_EQ(g.grid.GetRowCount(), 3);
  EXPECT_EQ(g.owner.truncations, 1);
  // On the last row there is nothing to cut.
  g.grid.OnEditCell(2, 1);
  g.grid.OnComboSelection("END");
  EXPECT_EQ(g.grid.GetRowCount(), 3);
  EXPECT_EQ(g.owner.truncations, 1);
}

TEST(BarcodeDataGrid, AValueOnTheLastRowAppendsARow) {
  struct Case {
    int editedRow;
    std::string text;
    int rows;
  };
  // With four rows the last index is 3: a value there appends a fifth, an empty text or a row
  // above it leaves four.
  for (const Case& c : {Case{3, "10", 5}, Case{2, "10", 4}, Case{3, "", 4}, Case{1, "21", 4}}) {
    Grid g(4);
    g.grid.OnEditCell(c.editedRow, 1);
    g.grid.OnComboSelection(c.text);
    EXPECT_EQ(g.grid.GetRowCount(), c.rows) << c.editedRow << " " << c.text;
    EXPECT_EQ(g.grid.GetRowHeight(g.grid.GetRowCount() - 1), 22);
    EXPECT_EQ(g.owner.truncations, 0);
  }
}

TEST(BarcodeDataGrid, ScrollBarWidensTheRecordedRectangle) {
  Grid g(3);
  g.grid.FitToScrollBar();
  EXPECT_FALSE(g.host.wasMoved);  // nothing recorded yet
  g.grid.SetRecordedRect({10, 20, 397, 180});
  g.grid.FitToScrollBar();
  // Both edges are inclusive: 397 - 10 + 1 = 388, and 180 - 20 + 1 = 161.
  EXPECT_EQ(g.host.moved.right, 388);  // width
  EXPECT_EQ(g.host.moved.bottom, 161);
  g.host.scrollBar = true;
  g.grid.FitToScrollBar();
  EXPECT_EQ(g.host.moved.left, 10);
  EXPECT_EQ(g.host.moved.top, 20);
  // 388 plus the bar's 16, counted from the recorded rectangle.
  EXPECT_EQ(g.host.moved.right, 404);
  EXPECT_EQ(g.host.moved.bottom, 161);
}

TEST(BarcodeDataGrid, ClickResetsColumnZeroOfTheDataRows) {
  Grid g(4);
  for (int row = 0; row < 4; ++row) {
    g.grid.GetCell(row, 0)->image = 2;
    g.grid.SetCellType(row, 0, CBarcodeDataGrid::CellType::button);
  }
  g.grid.OnLButtonDownDone();
  EXPECT_EQ(g.grid.GetCell(0, 0)->image, 2);  // the header row keeps its cell
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(g.grid.GetCell(row, 0)->image, -1);
    EXPECT_EQ(g.grid.GetCell(row, 0)->type, CBarcodeDataGrid::CellType::plain);
  }
  // One repaint covers all three reset rows.
  EXPECT_EQ(g.host.repaints, 1);
}

TEST(BarcodeDataGrid, EditingSkipsColumnZeroAndReadOnlyCells) {
  Grid g(3);
  g.grid.SetItemState(1, 2, CBarcodeDataGrid::kReadOnly);
  EXPECT_FALSE(g.grid.OnEditCell(1, 0));
  EXPECT_FALSE(g.grid.OnEditCell(1, 2));
  // The refused read-only cell is still remembered as the edited one.
  EXPECT_EQ(g.grid.EditedRow(), 1);
  EXPECT_EQ(g.grid.EditedColumn(), 2);
  EXPECT_TRUE(g.grid.OnEditCell(2, 2));
  g.grid.SetCellType(2, 2, CBarcodeDataGrid::CellType::combo);
  g.grid.OnEndEditCell(2, 2, "LOT");
  EXPECT_EQ(g.grid.GetItemText(2, 2), "LOT");
  EXPECT_EQ(g.grid.GetCell(2, 2)->type, CBarcodeDataGrid::CellType::plain);
}

TEST(BarcodeDataGrid, ButtonCellOpensTheRowEditor) {
  Grid g(3);
  EXPECT_EQ(g.grid.OnButtonCellClick(2, 3), 0);
  EXPECT_EQ(g.owner.edits, (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(g.host.repaints, 1);
}

}  // namespace
