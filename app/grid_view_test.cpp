/*
 * Checks the grid against a filled symbology table: its rows, a second fill, and the drag text
 * inside and outside its range.
 */
#include "app/grid_view.h"

#include <gtest/gtest.h>

#include "barcode/symbology_table.h"

namespace zt {
namespace {

TEST(GridViewTest, RowsAreTheKeyNamesUnderTheHeadingAndDragAsShapes) {
  SymbologyTable table;
  FillSymbologyTable(table);
  CGridView view;
  view.OnInitialUpdate(table);
  ASSERT_EQ(view.Rows().size(), size_t(table.count) + 1);
  EXPECT_EQ(view.Rows()[0], "Barcode");
  for (int32_t id = 0; id < table.count; ++id) EXPECT_EQ(view.Rows()[size_t(id) + 1], table.Find(id)->keyName);
  view.OnInitialUpdate(table);
  EXPECT_EQ(view.Rows().size(), size_t(table.count) + 1) << "filled once";

  const int32_t ean13 = table.IdOfKeyName("EAN13");
  ASSERT_GE(ean13, 0);
  // The heading takes row 0, so a symbology's row is its id plus 1.
  EXPECT_EQ(view.DragText(ean13 + 1), "Shape:EAN13;");
  EXPECT_EQ(view.DragText(0), "") << "the heading drags nothing";
  // The row count is the first index past the last row.
  EXPECT_EQ(view.DragText(int(view.Rows().size())), "");
  EXPECT_EQ(view.DragText(-1), "");
}

}  // namespace
}  // namespace zt
