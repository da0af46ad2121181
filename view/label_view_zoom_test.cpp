/*
 * Drives a design view through its menu commands, without a window, and checks the zoom, units and
 * coordinates that result. Each test builds its own fixture, and most apply the default label
 * stock first, because the zoom steps and the centring depend on the label's size. A command sent
 * with a null pointer is carried out; the same call with a command UI object asks for its check
 * mark.
 */
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "view/bar_sync.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Starts from a fresh query object, so the mark reflects the view's present state; asking does not
// carry the command out.
bool Checked(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  view.OnCmdMsg(id, &ui);
  return ui.m_nCheck == 1;
}

TEST(DesignViewZoom, ANewViewFitsTheWidthUntilAStockIsApplied) {
  DesignViewFixture f;
  f.view.RecalcLayout();
  EXPECT_EQ(f.view.State().zoomMode, zoomFitWidth);
  EXPECT_TRUE(Checked(f.view, ID_VIEW_FITWIDTH));
  // The default stock is 2.625 x 1 in: 3780 x 1440 twips, opening at 150 %.
  EXPECT_EQ(f.view.ApplyLabelStock(), 1);
  EXPECT_EQ(f.view.State().pageSize, (LabelPoint{3780, 1440}));
  EXPECT_EQ(f.view.State().printableSize, (LabelPoint{3780, 1440}));
  EXPECT_EQ(f.view.State().zoomMode, zoomFixed);
  EXPECT_EQ(f.view.State().zoomPercent, 150);
  EXPECT_GE(f.host.invalidations, 1);
  // A landscape stock opens turned, the view's own stock unchanged.
  f.view.State().stock.PaperOrientation = 'L';
  // The shape stays 2.625 x 1 in, so only the derived page size swaps its sides, from 3780 x 1440
  // to 1440 x 3780.
  f.view.ApplyLabelStock();
  EXPECT_EQ(f.view.State().pageSize, (LabelPoint{1440, 3780}));
  EXPECT_EQ(f.view.State().stock.ShapeWidth, 2.625f);
}

TEST(DesignViewZoom, ZoomInLandsOnTheFitWidthStepAndChecksFitWidth) {
  DesignViewFixture f;  // 960 x 720 pixels at 96 dpi: the fit-width step of 3780 twips is 354
  f.view.ApplyLabelStock();
  f.view.OnCmdMsg(ID_VIEW_ZOOM350, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 350);
  EXPECT_FALSE(Checked(f.view, ID_VIEW_FITWIDTH));
  f.view.OnCmdMsg(ID_VIEW_ZOOMIN, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 354);
  // Landing on the fit-width step is not choosing it: the mode stays fixed, yet the menu is
  // checked because the percentage matches.
  EXPECT_EQ(f.view.State().zoomMode, zoomFixed);
  EXPECT_TRUE(Checked(f.view, ID_VIEW_FITWIDTH));
  EXPECT_FALSE(Checked(f.view, ID_VIEW_FITHEIGHT));
  f.view.OnCmdMsg(ID_VIEW_ZOOMIN, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 400);
  EXPECT_FALSE(Checked(f.view, ID_VIEW_FITWIDTH));
  f.view.OnCmdMsg(ID_VIEW_ZOOMOUT, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 354);
  f.view.OnCmdMsg(ID_VIEW_FITHEIGHT, nullptr);
  EXPECT_EQ(f.view.State().zoomMode, zoomFitHeight);
  EXPECT_TRUE(Checked(f.view, ID_VIEW_FITHEIGHT));
  f.view.OnCmdMsg(ID_VIEW_ZOOM25, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 25);
  EXPECT_EQ(f.view.State().zoomMenuChoice, zoomFixed);
}

// Zoom In and Out from a fitting zoom go to the step beyond it, and the zoom box leaves the fit's name.
TEST(DesignViewZoom, ZoomInFromFitWidthLeavesFitWidth) {
  DesignViewFixture f;  // the fit-width step of the 3780-twip label is 354
  f.view.ApplyLabelStock();
  f.view.OnCmdMsg(ID_VIEW_FITWIDTH, nullptr);
  ASSERT_EQ(GetZoomChoice(f.view.State()), 0);
  f.view.OnCmdMsg(ID_VIEW_ZOOMIN, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 400);
  EXPECT_EQ(f.view.State().zoomMenuChoice, zoomFixed);
  EXPECT_FALSE(Checked(f.view, ID_VIEW_FITWIDTH));
  EXPECT_NE(GetZoomChoice(f.view.State()), 0);
  // Fits again before zooming out, so that the step starts at 354 and gives 350; from the 400
  // reached above it would give 354.
  f.view.OnCmdMsg(ID_VIEW_FITWIDTH, nullptr);
  f.view.OnCmdMsg(ID_VIEW_ZOOMOUT, nullptr);
  EXPECT_EQ(f.view.State().zoomPercent, 350);
  EXPECT_NE(GetZoomChoice(f.view.State()), 0);
}

TEST(DesignViewZoom, MillimetresSetTheGridStepAndTellTheRulers) {
  DesignViewFixture f;
  f.view.State().gridSizeChoice = 0;
  // Clears what the fixture's set-up may have counted, so that exactly one redraw belongs to the
  // unit command.
  f.host.invalidations = 0;
  f.view.OnCmdMsg(ID_VIEW_UNITS_MILLIMETERS, nullptr);
  EXPECT_EQ(f.view.State().measureUnit, 1);
  // Choice 0 in millimetres is a 2 mm step: 2 x 1440 / 25.4 = 113.386 twips.
  EXPECT_NEAR(f.view.State().gridStep, 113.385, 0.001);
  EXPECT_EQ(f.environment.rulerUnit, 1);
  EXPECT_EQ(f.environment.programUnit, 1);
  EXPECT_EQ(f.host.invalidations, 1);
  EXPECT_TRUE(Checked(f.view, ID_VIEW_UNITS_MILLIMETERS));
  EXPECT_FALSE(Checked(f.view, ID_VIEW_UNITS_INCHES));
  // Setting the choice alone does not recompute the step; the unit command that follows does,
  // giving half an inch, 720 twips.
  f.view.State().gridSizeChoice = 2;
  f.view.OnCmdMsg(ID_VIEW_UNITS_INCHES, nullptr);
  EXPECT_DOUBLE_EQ(f.view.State().gridStep, 720.0);
  EXPECT_EQ(f.environment.rulerUnit, 0);
}

TEST(DesignViewZoom, ClientPointsBecomeLabelTwips) {
  DesignViewFixture f;
  f.view.ApplyLabelStock();
  // At 100 % and 96 dpi a pixel is 1440 / 96 = 15 twips, so 252 x 96 pixels span the whole label;
  // y is negative because label coordinates fall below the upper edge.
  f.view.OnCmdMsg(ID_VIEW_ZOOM100, nullptr);
  // Centred: (14400 - 3780) / 2 = 5310 twips from the left, (10800 - 1440) / 2 = 4680 from the top.
  EXPECT_EQ(f.view.ClientToLabel(354, 312), (LabelPoint{0, 0}));
  EXPECT_EQ(f.view.ClientToLabel(354 + 252, 312 + 96), (LabelPoint{3780, -1440}));
}

}  // namespace
}  // namespace zt
