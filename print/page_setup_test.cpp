// Page Setup's sheet in the dialog's unit: what it shows, the unit switched inside it, the corner fields of an
// ellipse, the sheet handed back in inches, and the thermal printer wizard's sheet taken in and kept as a user
// stock in a real user stock file.
#include "print/page_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "stock/stock_conversion.h"
#include "stock/stock_dialog_controls_testing.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::FakeDialogControls;
using Id = CPageSetupDlg;

// A roll of 4 x 6 inch ellipses, as a finished wizard leaves it.
CLabelStockTemplate Roll() {
  CLabelStockTemplate s = testing::LetterThirtyUp();
  s.PaperWidth = 4.0f, s.PaperHeight = 6.0f;
  // One label fills the sheet, so the rows box reads "1" once a finished wizard has handed this
  // stock over.
  s.NumberOfColumns = s.NumberOfRows = 1;
  s.LeftMarginSpacing = s.TopMarginSpacing = s.ColumnSpacing = 0.0f;
  s.ShapeType = 'E';
  s.ShapeWidth = 4.0f, s.ShapeHeight = 6.0f;
  s.thermalPrinterTemplate = 1;
  return s;
}

// A dialog opened over fake controls. The unit, the stock and the controls are all set before
// OnInitDialog, so the first fill of the boxes already works with them.
struct Opened {
  explicit Opened(const CLabelStockTemplate& stock, int32_t unit = 0, const std::string& comments = "") {
    dlg.m_Unit = unit;
    dlg.SetTemplate(stock, "", 0, comments);
    dlg.SetControls(&controls);
    EXPECT_TRUE(dlg.OnInitDialog());
  }
  // Types into a box and lets the dialog see the change, as the window does.
  void Type(int32_t id, const std::string& text) {
    controls[id].text = text;
    dlg.OnLabelChanged();
  }
  // Only moves the selection; no handler runs. The test calls the matching one itself, because
  // label, unit and shape changes each have their own.
  void Choose(int32_t id, int32_t index) { controls[id].selection = index; }
  // Declared before dlg and so destroyed after it: the dialog holds a pointer to these controls.
  FakeDialogControls controls;
  CPageSetupDlg dlg;
};

TEST(PageSetup, ShowsTheSheetInTheDialogsUnitAndReturnsInches) {
  struct Case {
    int32_t unit;
    std::string pageWidth, labelWidth;
  };
  // Units are 0 for inches, 1 for millimetres and 2 for centimetres. The label width of 2.625 in
  // is 66.675 mm or 6.6675 cm, which three decimals show as 6.668.
  for (const Case& c : {Case{1, "215.900", "66.675"}, Case{2, "21.590", "6.668"}, Case{0, "8.500", "2.625"}}) {
    SCOPED_TRACE(c.unit);
    Opened o(testing::LetterThirtyUp(), c.unit, "Address labels");
    EXPECT_EQ(o.controls[Id::kPageWidth].text, c.pageWidth);
    EXPECT_EQ(o.controls[Id::kLabelWidth].text, c.labelWidth);
    EXPECT_EQ(o.controls[Id::kColumns].text, "3");
    EXPECT_EQ(o.controls[Id::kComments].text, "Address labels");
    EXPECT_FALSE(o.controls[Id::kComments].enabled);
    EXPECT_EQ(o.controls[Id::kUnits].selection, c.unit);
    // The whole sheet is edited: its page group shows; the stock dialog's name, copy and add choice do not.
    for (int32_t id : {Id::kPageWidth, Id::kPageHeight, Id::kLeftMargin, Id::kTopMargin, Id::kColumns, Id::kRows,
                       Id::kColumnGap, Id::kRowGap})
      EXPECT_TRUE(o.controls[id].shown) << id;
    for (int32_t id : {Id::kProductName, Id::kCopyDataFrom, Id::kAddChoice}) EXPECT_FALSE(o.controls[id].shown) << id;
    ASSERT_TRUE(o.dlg.OnOkClicked());
    EXPECT_EQ(o.controls.ended, IDOK);
    EXPECT_NEAR(o.dlg.m_ResultTemplate.PaperWidth, 8.5, 1e-4);
    // The tolerance is tighter than the rounding of the box: 6.668 cm read back would be 2.6252
    // in, off by about 0.0002. An untouched field therefore has to keep its exact value instead of
    // being read again from its text. The margin below is checked in the same way.
    EXPECT_NEAR(o.dlg.m_ResultTemplate.ShapeWidth, 2.625, 1e-5);
    EXPECT_NEAR(o.dlg.m_ResultTemplate.LeftMarginSpacing, 0.1875, 1e-6);
    EXPECT_EQ(o.dlg.m_ResultTemplate.NumberOfRows, 10);
    EXPECT_EQ(o.dlg.m_ResultTemplate.NumberOfColumns, 3);
  }
}

TEST(PageSetup, TypedValuesFollowAnotherUnitAndReachTheResult) {
  Opened o(testing::LetterThirtyUp());
  o.Type(Id::kPageHeight, "5");
  o.Type(Id::kRows, "4");
  o.Choose(Id::kOrientation, 1);
  // Choose runs no handler, so the new orientation is reported here, before the unit changes.
  o.dlg.OnLabelChanged();
  // The unit is switched after the edits, so the typed 5 in has to be converted, not the height
  // the dialog was opened with: 5 x 25.4 = 127.000 mm.
  o.Choose(Id::kUnits, 1);
  o.dlg.OnUnitsChanged();
  EXPECT_EQ(o.controls[Id::kPageHeight].text, "127.000");
  EXPECT_EQ(o.dlg.m_Unit, 1);
  ASSERT_TRUE(o.dlg.OnOkClicked());
  EXPECT_NEAR(o.dlg.m_ResultTemplate.PaperHeight, 5.0, 1e-4);
  EXPECT_EQ(o.dlg.m_ResultTemplate.NumberOfRows, 4);
  EXPECT_EQ(o.dlg.m_ResultTemplate.PaperOrientation, 'L');
  // OK returns the sheet in inches but leaves the chosen unit in m_Unit.
  EXPECT_EQ(o.dlg.m_Unit, 1);
}

TEST(PageSetup, AnEllipseDisablesTheCornersAndBadValuesAreRefused) {
  CLabelStockTemplate ellipse = testing::LetterThirtyUp();
  ellipse.ShapeType = 'E';
  Opened o(ellipse);
  // Selection 1 is the ellipse and 0 the rectangle, whose corner boxes can be edited.
  EXPECT_EQ(o.controls[Id::kShape].selection, 1);
  EXPECT_FALSE(o.controls[Id::kCornerWidth].enabled);
  EXPECT_FALSE(o.controls[Id::kCornerHeight].enabled);
  o.Choose(Id::kShape, 0);
  o.dlg.OnShapeChanged();
  EXPECT_TRUE(o.controls[Id::kCornerWidth].enabled);

  // Takes the dialog's messages for the rest of the test, so they can be counted below.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  for (auto [id, text] : std::vector<std::pair<int32_t, std::string>>{
           {Id::kPageWidth, "0"}, {Id::kLabelHeight, "abc"}, {Id::kColumns, "0"}}) {
    // Each bad value gets a fresh dialog, so a refusal can only come from that value.
    Opened bad(testing::LetterThirtyUp());
    bad.Type(id, text);
    EXPECT_FALSE(bad.dlg.OnOkClicked()) << id;
    // ended stays 0 while the dialog is still open; an accepted OK sets it to IDOK.
    EXPECT_EQ(bad.controls.ended, 0) << id;
    // The refused value must not have reached the source sheet, which still equals the stock it
    // was opened with.
    EXPECT_EQ(bad.dlg.m_SourceTemplate, ConvertStockTemplateUnits(testing::LetterThirtyUp(), 0, 0)) << id;
  }
  // One message for each refused value.
  EXPECT_EQ(messages.shown.size(), 3u);
}

TEST(PageSetup, ThermalWizardSheetReplacesTheDialogsAndIsKeptWhenAsked) {
  struct Case {
    std::string name;
    bool finished;
    int32_t save;
    int32_t unit;
    std::string pageWidth;  // shown after the wizard
    bool cornersEnabled;
    size_t userStocks;
  };
  // The roll's width of 4 in is 10.160 in centimetres. The cancelled case asks for saving too, yet
  // expects no stock and the old width of 215.900 mm.
  const std::vector<Case> cases = {
      {"finished and saved, in cm", true, 1, 2, "10.160", false, 1},
      {"finished without saving", true, 0, 0, "4.000", false, 0},
      {"cancelled", false, 1, 1, "215.900", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New files for every case, so stocks saved by an earlier one are not counted.
    testing::StockFiles files;
    Opened o(testing::LetterThirtyUp(), c.unit);
    o.Type(Id::kRows, "7");  // lost to a finished wizard
    int32_t wizardUnit = -1;
    // Replaces the wizard's window: it notes the unit it is given and fills in the result as a
    // user would.
    o.dlg.m_runWizard = [&](int32_t unit, ThermalWizardResult* result) {
      wizardUnit = unit;
      // A cancelled wizard leaves the result untouched, so neither the roll nor the request to
      // save reaches the dialog.
      if (!c.finished) return false;
      result->stock = Roll();
      result->saveTemplate = c.save;
      result->templateName = "Shipping 4x6";
      result->printerName = "Thermal-1";
      return true;
    };
    o.dlg.OnThermalPrinterWizard();
    EXPECT_EQ(wizardUnit, c.unit);
    EXPECT_EQ(o.controls[Id::kPageWidth].text, c.pageWidth);
    EXPECT_EQ(o.controls[Id::kShape].selection, c.finished ? 1 : 0);
    EXPECT_EQ(o.controls[Id::kCornerWidth].enabled, c.cornersEnabled);
    EXPECT_EQ(o.controls[Id::kCornerHeight].enabled, c.cornersEnabled);
    // A finished wizard replaces the typed 7 with the roll's single row; a cancelled one leaves
    // the edit standing.
    EXPECT_EQ(o.controls[Id::kRows].text, c.finished ? "1" : "7");
    EXPECT_EQ(o.controls[Id::kAddChoice].selection, 0);
    EXPECT_EQ(o.dlg.m_PrinterName, c.finished ? "Thermal-1" : "");

    const auto stocks = testing::SqlRows(files.user, "SELECT StockName, PaperWidth, PaperHeight FROM Stock");
    ASSERT_EQ(stocks.size(), c.userStocks);
    if (c.userStocks) {
      // Stored in inches whatever the dialog's unit.
      EXPECT_EQ(stocks[0][0], "Shipping 4x6");
      EXPECT_NEAR(std::stod(stocks[0][1]), 4.0, 1e-6);
      EXPECT_NEAR(std::stod(stocks[0][2]), 6.0, 1e-6);
      EXPECT_EQ(testing::Column(testing::SqlRows(files.user, "SELECT ShapeType FROM Shape WHERE ShapeIndex = 1")),
                std::vector<std::string>{"E"});
    }
    // Saving to the user file must leave the catalogue as the active database.
    EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);

    ASSERT_TRUE(o.dlg.OnOkClicked());
    const CLabelStockTemplate& r = o.dlg.m_ResultTemplate;
    EXPECT_NEAR(r.PaperWidth, c.finished ? 4.0 : 8.5, 1e-4);
    // The 7 rows typed before a cancelled wizard still reach the result.
    EXPECT_EQ(r.NumberOfRows, c.finished ? 1 : 7);
    EXPECT_EQ(r.ShapeType, c.finished ? 'E' : 'R');
    // Cancelling Page Setup afterwards keeps the saved stock: nothing of the dialog's end touches the file.
    EXPECT_EQ(testing::SqlRows(files.user, "SELECT StockName FROM Stock").size(), c.userStocks);
  }
}

TEST(PageSetup, SaveAsUserStockStoresInchesAndReplacesByName) {
  testing::StockFiles files;
  // An empty name is refused and must not leave a row behind.
  EXPECT_FALSE(CPageSetupDlg::SaveTemplateToUserDatabase("", testing::LetterThirtyUp()));
  EXPECT_TRUE(testing::SqlRows(files.user, "SELECT * FROM Stock").empty());

  ASSERT_TRUE(CPageSetupDlg::SaveTemplateToUserDatabase("Office", testing::LetterThirtyUp()));
  CLabelStockTemplate wider = testing::LetterThirtyUp();
  wider.PaperWidth = 9.0f;
  // A region gives the second version one more shape than the first, so the shape rows show which
  // version is stored.
  wider.regionCount = 1;
  wider.RegionShapeType[0] = 'R', wider.RegionOperation[0] = 'O';
  wider.RegionShapeWidth[0] = 1.0f, wider.RegionShapeHeight[0] = 0.5f;
  ASSERT_TRUE(CPageSetupDlg::SaveTemplateToUserDatabase("Office", wider));
  const auto stocks = testing::SqlRows(files.user, "SELECT StockName, PaperWidth, NumberOfColumns FROM Stock");
  // Two saves under one name leave a single stock, and the width of 9 shows that it is the later
  // one.
  ASSERT_EQ(stocks.size(), 1u);
  EXPECT_EQ(stocks[0][0], "Office");
  EXPECT_NEAR(std::stod(stocks[0][1]), 9.0, 1e-6);
  EXPECT_EQ(stocks[0][2], "3");
  // Index 1 is the label's own shape and index 2 the region. A leftover row of the first save
  // would show up here as an extra index.
  EXPECT_EQ(testing::Column(testing::SqlRows(files.user, "SELECT ShapeIndex FROM Shape ORDER BY ShapeIndex")),
            (std::vector<std::string>{"1", "2"}));
  // As after the wizard, saving directly leaves the catalogue active.
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
}

}  // namespace
}  // namespace zt
