/*
 * Checks the stored item data, the redraw hook and the paint result for empty, plain and selected
 * bold items, under system colours set for the test.
 */
#include "platform/controls/colour_combo_box.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ColourComboBoxTest, ItemsPaintByIndexSelectionAndBoldFlag) {
  SystemColours system;
  system.highlight = 0x0000AA;
  system.highlightText = 0xFFFFFE;
  SetSystemColours(system);
  CColourComboBox box;
  int redraws = 0;
  box.SetRedraw([&] { ++redraws; });
  box.SetItemBold(1, true);
  box.SetItemIcon(2, 131);
  // One redraw from each setter, the icon's included.
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(box.Item(2).iconId, 131);
  const ControlRect item{0, 10, 100, 30};

  EXPECT_FALSE(box.PaintItem(3, -1, false, item, 0xFFFFFF, 0).has_value()) << "an empty selection draws nothing";
  EXPECT_FALSE(box.PaintItem(0, 0, false, item, 0xFFFFFF, 0).has_value()) << "an empty box draws nothing";

  auto plain = box.PaintItem(3, 0, false, item, 0xEEEEEE, 0x111111);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->background, 0xEEEEEEu);
  EXPECT_EQ(plain->text, 0x111111u);
  EXPECT_FALSE(plain->bold);
  EXPECT_EQ(plain->textRect, (ControlRect{2, 10, 99, 30}));

  // Selection replaces both context colours with the highlight pair, while the bold flag comes
  // from the entry set for index 1.
  auto bold = box.PaintItem(3, 1, true, item, 0xEEEEEE, 0x111111);
  ASSERT_TRUE(bold.has_value());
  EXPECT_EQ(bold->background, 0x0000AAu);
  EXPECT_EQ(bold->text, 0xFFFFFEu);
  EXPECT_TRUE(bold->bold);
  // The colours outlive the box, so the defaults are put back.
  SetSystemColours({});
}

}  // namespace
}  // namespace zt
