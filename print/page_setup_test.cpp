// Page Setup's sheet in the dialog's unit: what it shows, the unit switched inside it, the corner fields of an
// ellipse, and the sheet handed back in inches.
#include "print/page_setup.h"

#include <gtest/gtest.h>

#include "platform/core/user_messages.h"

namespace zt {
namespace {

CLabelStockTemplate Letter() {
  CLabelStockTemplate s;
  s.PaperOrientation = 'P';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = 3, s.NumberOfRows = 10;
  s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R';
  s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
  s.CornerWidth = s.CornerHeight = 0.0625f;
  return s;
}

TEST(PageSetup, ShowsTheSheetInTheDialogsUnitAndReturnsInches) {
  struct Case {
    int32_t unit;
    std::string pageWidth, labelWidth;
  };
  for (const Case& c : {Case{1, "215.900", "66.675"}, Case{2, "21.590", "6.668"}, Case{0, "8.500", "2.625"}}) {
    SCOPED_TRACE(c.unit);
    CPageSetupDlg dlg;
    dlg.m_unit = c.unit;
    dlg.SetTemplate(Letter(), "Address labels");
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.Ctl(CPageSetupDlg::kPageWidth).text, c.pageWidth);
    EXPECT_EQ(dlg.Ctl(CPageSetupDlg::kLabelWidth).text, c.labelWidth);
    EXPECT_EQ(dlg.Ctl(CPageSetupDlg::kColumns).text, "3");
    EXPECT_EQ(dlg.Ctl(CPageSetupDlg::kComments).text, "Address labels");
    EXPECT_FALSE(dlg.Ctl(CPageSetupDlg::kComments).enabled);
    EXPECT_EQ(dlg.Choice(CPageSetupDlg::kUnits), c.unit);
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_NEAR(dlg.m_result.PaperWidth, 8.5, 1e-4);
    EXPECT_NEAR(dlg.m_result.ShapeWidth, 2.625, 1e-5);
    EXPECT_EQ(dlg.m_result.NumberOfRows, 10);
  }
}

TEST(PageSetup, TypedValuesFollowAnotherUnitAndReachTheResult) {
  CPageSetupDlg dlg;
  dlg.m_unit = 0;
  dlg.SetTemplate(Letter(), "");
  dlg.OnInitDialog();
  dlg.Ctl(CPageSetupDlg::kPageHeight).text = "5";
  dlg.Ctl(CPageSetupDlg::kRows).text = "4";
  dlg.Choice(CPageSetupDlg::kOrientation) = 1;
  dlg.OnUnitChanged(1);
  EXPECT_EQ(dlg.Ctl(CPageSetupDlg::kPageHeight).text, "127.000");
  EXPECT_EQ(dlg.m_unit, 1);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_NEAR(dlg.m_result.PaperHeight, 5.0, 1e-4);
  EXPECT_EQ(dlg.m_result.NumberOfRows, 4);
  EXPECT_EQ(dlg.m_result.PaperOrientation, 'L');
}

TEST(PageSetup, AnEllipseDisablesTheCornersAndBadValuesAreRefused) {
  CPageSetupDlg dlg;
  CLabelStockTemplate ellipse = Letter();
  ellipse.ShapeType = 'E';
  dlg.SetTemplate(ellipse, "");
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Choice(CPageSetupDlg::kShape), 1);
  EXPECT_FALSE(dlg.Ctl(CPageSetupDlg::kCornerWidth).enabled);
  EXPECT_FALSE(dlg.Ctl(CPageSetupDlg::kCornerHeight).enabled);
  dlg.Choice(CPageSetupDlg::kShape) = 0;
  dlg.OnShapeChanged();
  EXPECT_TRUE(dlg.Ctl(CPageSetupDlg::kCornerWidth).enabled);

  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  for (auto [id, text] : std::vector<std::pair<int32_t, std::string>>{
           {CPageSetupDlg::kPageWidth, "0"}, {CPageSetupDlg::kLabelHeight, "abc"}, {CPageSetupDlg::kColumns, "0"}}) {
    CPageSetupDlg bad;
    bad.SetTemplate(Letter(), "");
    bad.OnInitDialog();
    bad.Ctl(id).text = text;
    EXPECT_FALSE(bad.OnOK()) << id;
    EXPECT_EQ(bad.m_result, bad.m_working) << id;
  }
  EXPECT_EQ(messages.shown.size(), 3u);
}

}  // namespace
}  // namespace zt
