/*
 * Pins the builders' geometry in pixels against one made-up template, then checks that the two
 * dialogs place their controls from it. The expected values are written as sums of the template's
 * widths and the gaps, so a changed spacing shows which term is off.
 */
#include "pages/gs1/builder_layout.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "pages/gs1/rss14_expanded_dialog.h"
#include "pages/gs1/ucc_ean_dialog.h"

namespace {

BuilderTemplate Template() {
  BuilderTemplate t;
  // The row starts at this left edge, 12, and not at the AI box's own 50.
  t.prefixCaption = {12, 150, 30, 14};
  t.aiBox = {50, 130, 40, 21};
  t.pickerButton = {92, 130, 20, 21};
  t.digitBox = {0, 130, 18, 21};
  t.dataBox = {0, 130, 200, 21};
  t.secondBox = {0, 130, 120, 21};
  t.checkCaption = {0, 130, 24, 21};
  t.firstCaption = {0, 156, 30, 14};
  t.insertButton = {0, 190, 90, 23};
  t.firstLegendLabel = {20, 0, 40, 14};
  t.firstLegendText = {70, 0, 400, 14};
  return t;
}

TEST(BuilderLayout, BoxesInARowFifteenPixelsApart) {
  // An empty size means that no data edit is recorded, so the template's data box keeps its 200 by
  // 21.
  BuilderPlacement p = PlaceBuilderControls(Template(), {true, true, true}, {});
  EXPECT_EQ(p.aiBox, (PixelRect{12, 130, 40, 21}));
  // The 20 is the picker button's width, followed by the gap of 15.
  EXPECT_EQ(p.digitBox, (PixelRect{12 + 40 + 20 + 15, 130, 18, 21}));
  EXPECT_EQ(p.dataBox.x, p.digitBox.x + 18 + 15);
  EXPECT_EQ(p.dataBox.width, 200);
  EXPECT_EQ(p.secondBox.x, p.dataBox.x + 200 + 15);
  EXPECT_EQ(p.checkCaption.x, p.secondBox.x + 120 + 15);
  EXPECT_EQ(p.dataCaption, (PixelRect{p.dataBox.x, 156, 200, 14}));
}

TEST(BuilderLayout, DataBoxIsHalfTheRecordedDataEdit) {
  // Only the width is halved; the height of 24 is taken whole.
  BuilderPlacement p = PlaceBuilderControls(Template(), {false, false, false}, {330, 24});
  EXPECT_EQ(p.dataBox, (PixelRect{12 + 40 + 20 + 15, 130, 165, 24}));
}

TEST(BuilderLayout, LegendLinesTenApartTwentyMoreAfterTheDigitLegend) {
  BuilderPlacement p = PlaceBuilderControls(Template(), {true, true, true}, {});
  EXPECT_EQ(p.description.label, (PixelRect{20, 190, 40, 14}));
  EXPECT_EQ(p.description.text.x, 70);
  ASSERT_EQ(p.legends.size(), 4u);
  // 24 is the line height of 14 plus the gap of 10.
  EXPECT_EQ(p.legends[0].label.y, 190 + 24);
  // The extra 20 is added once, after the digit legend, and so shifts every later line by the same
  // amount.
  EXPECT_EQ(p.legends[1].label.y, 190 + 48 + 20);
  EXPECT_EQ(p.legends[2].label.y, 190 + 72 + 20);
  EXPECT_EQ(p.legends[3].text, (PixelRect{70, 190 + 96 + 20, 400, 14}));
  BuilderPlacement plain = PlaceBuilderControls(Template(), {false, false, false}, {});
  ASSERT_EQ(plain.legends.size(), 1u);
  EXPECT_EQ(plain.legends[0].label.y, 190 + 24);
}

TEST(BuilderLayout, DataBarAIBoxFiveWiderFromTheFirstLayout) {
  zt::CLabelObject a, b;
  a.aiCode = b.aiCode = "10";
  CUCCEANDlg gs1;
  CRSS14ExpandedDlg expanded;
  gs1.SetTemplate(Template());
  expanded.SetTemplate(Template());
  gs1.SetObject(&a);
  expanded.SetObject(&b);
  gs1.OnInitDialog();
  expanded.OnInitDialog();
  EXPECT_EQ(gs1.Placement().aiBox.width, 40);
  EXPECT_EQ(expanded.Placement().aiBox.width, 45);
  EXPECT_EQ(expanded.Placement().dataBox.x, gs1.Placement().dataBox.x + 5);
  // Picking another AI must leave the width at 45; the extra 5 may not add up from one layout to
  // the next.
  expanded.OnItemChangedAIList(3);
  EXPECT_EQ(expanded.Placement().aiBox.width, 45);
}

}  // namespace
