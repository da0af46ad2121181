/*
 * Checks the copy dialog twice over: alone against fake controls, and through the button of
 * CCustomizeDlg that opens it. The fixture stores two user stocks, "Shaped" and "Wide", in test
 * database files, and the tests select by name, call the handlers and compare captions and
 * records. For the button, a Picker replaces the window and answers OK or cancel. Throughout, the
 * active database is watched: the user's while the dialog is open, the catalogue afterwards.
 */
#include "stock/data_from_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/dialog_runner.h"
#include "stock/customize_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_dialog_controls_testing.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::FakeDialogControls;

// The paper stays 8.5 by 11 whatever the orientation letter, so only the orientation caption
// depends on it.
CLabelStockTemplate Stock(char orientation, float labelWidth, float labelHeight) {
  CLabelStockTemplate s;
  s.PaperOrientation = orientation;
  s.PaperType = 'S';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = 2, s.NumberOfRows = 5;
  s.LeftMarginSpacing = 0.25f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.PaperAlignment = 'L';
  s.ShapeType = 'R';
  s.ShapeWidth = labelWidth, s.ShapeHeight = labelHeight;
  s.CornerWidth = s.CornerHeight = 0.0625f;
  s.regionCount = 0;
  return s;
}

// A user stock with a region, a cut-out, an image background and comments of its own.
CLabelStockTemplate Shaped() {
  CLabelStockTemplate s = Stock('P', 4.0f, 2.0f);
  // Slot 0 is a rectangular region at 0.5 and slot 1 an elliptical cut-out at 1.5, so swapped or
  // dropped slots show up in the checks.
  for (int i = 0; i < 2; ++i) {
    s.RegionShapeType[i] = i ? 'E' : 'R';
    s.RegionShiftX[i] = 0.5f + i, s.RegionShiftY[i] = 0.25f;
    s.RegionShapeWidth[i] = 1.5f, s.RegionShapeHeight[i] = 1.0f;
    s.RegionCornerWidth[i] = s.RegionCornerHeight[i] = 0.0f;
    s.RegionOperation[i] = i ? 'D' : 'O';
  }
  s.regionCount = 2;
  s.HasBackground = 2;
  s.BackgroundColor = 0x123456;
  s.SetBackgroundImageText("/pictures/paper.png");
  s.SetCommentsText("stock comments");
  return s;
}

// files is a member, so its databases exist before SetUp stores the stocks, and each test starts
// from its own pair.
class DataFromTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StoreTemplateAsStock("Shaped", Shaped()), StoreStockResult::stored);
    ASSERT_EQ(StoreTemplateAsStock("Wide", Stock('L', 2.0f, 4.0f)), StoreStockResult::stored);
  }
  testing::StockFiles files;
};

// Gives -1 for a missing name, which as a selection means nothing is selected, so a misspelt stock
// cannot pass as another one.
int32_t IndexOf(FakeDialogControls& c, const std::string& name) {
  const auto& items = c[CDataFromDlg::kStockList].items;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == name) return int32_t(i);
  return -1;
}

TEST_F(DataFromTest, DescribesTheSelectedStockInTheUnit) {
  struct Case {
    std::string stock;
    int32_t unit;
    std::string page, label, orientation;
  };
  // Stored inches become the unit's numbers with two decimals: 8.5 * 25.4 = 215.90 mm for unit 1,
  // and 11 * 2.54 = 27.94 cm for unit 2. "Wide" also covers the landscape caption.
  const std::vector<Case> cases = {
      {"Shaped", 1, "Page Size : 215.90 x 279.40  mm", "Label Size : 101.60 x 50.80  mm",
       "Page Orientation : PORTRAIT"},
      {"Shaped", 0, "Page Size : 8.50 x 11.00  Inches", "Label Size : 4.00 x 2.00  Inches",
       "Page Orientation : PORTRAIT"},
      {"Wide", 2, "Page Size : 21.59 x 27.94  cm", "Label Size : 5.08 x 10.16  cm", "Page Orientation : LANDSCAPE"},
  };
  for (const Case& c : cases) {
    FakeDialogControls controls;
    CDataFromDlg dlg;
    dlg.m_Unit = c.unit;
    dlg.SetControls(&controls);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kUser);
    EXPECT_EQ(controls[CDataFromDlg::kStockList].items, (std::vector<std::string>{"Shaped", "Wide"}));
    EXPECT_TRUE(controls[CDataFromDlg::kOk].enabled);
    controls[CDataFromDlg::kStockList].selection = IndexOf(controls, c.stock);
    dlg.OnStockListItemChanged();
    EXPECT_EQ(controls[CDataFromDlg::kPageSize].text, c.page) << c.stock << c.unit;
    EXPECT_EQ(controls[CDataFromDlg::kLabelSize].text, c.label) << c.stock << c.unit;
    EXPECT_EQ(controls[CDataFromDlg::kOrientation].text, c.orientation) << c.stock << c.unit;
    dlg.OnDestroy();
    EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
  }
}

TEST_F(DataFromTest, NothingSelectedKeepsOkOff) {
  FakeDialogControls controls;
  CDataFromDlg dlg;
  dlg.SetControls(&controls);
  dlg.OnInitDialog();
  // Opening had selected the first stock and turned OK on, so both the button and the captions
  // have to be taken back here.
  controls[CDataFromDlg::kStockList].selection = -1;
  dlg.OnStockListItemChanged();
  EXPECT_FALSE(controls[CDataFromDlg::kOk].enabled);
  EXPECT_EQ(controls[CDataFromDlg::kPageSize].text, "Page Size : ");
  EXPECT_FALSE(dlg.OnOK());
  // A refused OK must not have asked the window to close either.
  EXPECT_EQ(controls.ended, 0);
}

TEST(DataFromEmpty, EmptyUserDatabase) {
  testing::StockFiles files;
  FakeDialogControls controls;
  {
    // The inner scope destroys the dialog without OnDestroy, leaving the switch back to the
    // destructor. The controls live outside it and outlast the dialog.
    CDataFromDlg dlg;
    dlg.SetControls(&controls);
    dlg.OnInitDialog();
    EXPECT_TRUE(controls[CDataFromDlg::kStockList].items.empty());
    EXPECT_FALSE(controls[CDataFromDlg::kOk].enabled);
    EXPECT_EQ(controls[CDataFromDlg::kOrientation].text, "Page Orientation : PORTRAIT");
    EXPECT_FALSE(dlg.OnOK());
  }
  // The dialog going away without its window's close still gives the catalogue back.
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
}

// The Customize Template dialog's Copy Data From button with a window that picks a stock and answers.
struct Picker {
  std::string stock;
  bool ok;
  int32_t activeDuringRun = -1;
  int32_t unitSeen = -1;
  // Plays the user's part while the dialog is open. The database and unit are noted here because
  // the database has been switched back by the time the test can look. The controls end with this
  // call, which works because neither OnDestroy nor the destructor uses m_controls.
  bool operator()(CDataFromDlg& dlg) {
    FakeDialogControls controls;
    dlg.SetControls(&controls);
    dlg.OnInitDialog();
    activeDuringRun = GetCurrentStockDatabase()->GetActiveDatabase();
    unitSeen = dlg.m_Unit;
    controls[CDataFromDlg::kStockList].selection = IndexOf(controls, stock);
    dlg.OnStockListItemChanged();
    // On a cancel OnOK is not called, so m_Result never receives the stock that was loaded.
    return ok && dlg.OnOK();
  }
};

TEST_F(DataFromTest, CopyDataFromFillsBothRecordsAndKeepsTheBoxes) {
  Picker picker{"Shaped", true};
  // The runner holds the picker by reference, so what it noted can be read after the button
  // returns.
  CScopedDialogRunner<CDataFromDlg> runner([&](CDataFromDlg& d) { return picker(d); });
  FakeDialogControls controls;
  CCustomizeDlg dlg;
  // Millimetres make the conversion visible: the stock arrives in inches and its 4.0 width has to
  // show as 101.600.
  dlg.m_Unit = 1;
  dlg.m_ManagerMode = 1;
  dlg.SetTemplate(Stock('P', 3.0f, 1.0f), "My name", 0, "my comments");
  dlg.SetControls(&controls);
  dlg.OnInitDialog();
  // Set away from 0 so that the 0 expected after the copy proves a reset.
  controls[CCustomizeDlg::kAddChoice].selection = 1;
  dlg.OnCopyDataFrom();

  EXPECT_EQ(picker.activeDuringRun, CStockDatabase::kUser);
  EXPECT_EQ(picker.unitSeen, 1);
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
  EXPECT_EQ(controls[CCustomizeDlg::kProductName].text, "My name");
  EXPECT_EQ(controls[CCustomizeDlg::kComments].text, "my comments");
  EXPECT_EQ(controls[CCustomizeDlg::kLabelWidth].text, "101.600");
  EXPECT_EQ(controls[CCustomizeDlg::kAddChoice].selection, 0);
  EXPECT_EQ(controls[CCustomizeDlg::kRegionList].items, (std::vector<std::string>{"Region 1", "Cutout Shape 2"}));
  EXPECT_EQ(controls[CCustomizeDlg::kBackgroundKind].selection, 2);
  EXPECT_EQ(controls[CCustomizeDlg::kImagePath].text, "/pictures/paper.png");
  EXPECT_EQ(controls[CCustomizeDlg::kColour].colour, 0x123456u);
  // Both records must take the whole stock, slots and background included. The slot width is 1.5 *
  // 25.4 = 38.1 here.
  for (const CLabelStockTemplate* r : {&dlg.m_SourceTemplate, &dlg.m_ResultTemplate}) {
    EXPECT_EQ(r->regionCount, 2);
    EXPECT_NEAR(r->RegionShapeWidth[1], 38.1, 1e-3);  // millimetres, as the dialog shows them
    EXPECT_EQ(r->RegionOperation[1], 'D');
    EXPECT_EQ(r->RegionShapeType[1], 'E');
    EXPECT_EQ(r->HasBackground, 2);
    EXPECT_EQ(r->GetBackgroundImageText(), "/pictures/paper.png");
    EXPECT_EQ(r->GetCommentsText(), "stock comments");
  }
  // OK turns the record back into inches: the label is 4.0 wide again and the second slot sits at
  // 0.5 + 1 = 1.5.
  ASSERT_TRUE(dlg.OnOkClicked());
  EXPECT_NEAR(dlg.m_ResultTemplate.ShapeWidth, 4.0, 1e-5);
  EXPECT_NEAR(dlg.m_ResultTemplate.RegionShiftX[1], 1.5, 1e-5);
  EXPECT_EQ(dlg.m_ResultTemplate.BackgroundColor, 0x123456u);
  EXPECT_EQ(dlg.m_ProductName, "My name");
}

TEST_F(DataFromTest, CancelLeavesTheDialogAsItWas) {
  // "Wide" is really loaded in the inner dialog before the cancel, so the test shows that loading
  // alone passes nothing on.
  Picker picker{"Wide", false};
  CScopedDialogRunner<CDataFromDlg> runner([&](CDataFromDlg& d) { return picker(d); });
  FakeDialogControls controls;
  CCustomizeDlg dlg;
  dlg.SetTemplate(Stock('P', 3.0f, 1.0f), "My name", 0, "");
  dlg.SetControls(&controls);
  dlg.OnInitDialog();
  const CLabelStockTemplate before = dlg.m_ResultTemplate;
  dlg.OnCopyDataFrom();
  EXPECT_EQ(picker.activeDuringRun, CStockDatabase::kUser);
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
  EXPECT_EQ(dlg.m_ResultTemplate, before);
  EXPECT_EQ(controls[CCustomizeDlg::kLabelWidth].text, "3.000");
}

TEST_F(DataFromTest, OpensOnTheFirstStock) {
  FakeDialogControls controls;
  CDataFromDlg dlg;
  dlg.SetControls(&controls);
  dlg.OnInitDialog();
  // No list handler is called: OnInitDialog itself must load the first stock, "Shaped" with its
  // two slots.
  ASSERT_EQ(controls[CDataFromDlg::kStockList].selection, 0);
  EXPECT_EQ(dlg.m_Template.regionCount, 2);
  EXPECT_EQ(dlg.m_Template.NumberOfColumns, 2);
  EXPECT_EQ(dlg.m_Template.PaperOrientation, 'P');
}

}  // namespace
}  // namespace zt
