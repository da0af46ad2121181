/*
 * Runs the barcode Dimension page without a window: each test fills a label object, opens the page
 * on it, changes controls and calls the page's handlers as the sheet would, then compares the
 * controls with what reached the object. Handlers such as the ratio and density ones write to the
 * object at once, OnOK writes position and size, and CommitSymbolOptions copies the lists of
 * stacked and matrix symbols. A theme running through the tests is that a value which was merely
 * shown must leave the stored one alone. Lengths are stored in twips, 1440 to the inch.
 */
#include "pages/barcode/barcode_dimension_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "barcode/symbology_table.h"
#include "pages/barcode/barcode_colour_page.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {
namespace {

// The tabs read as the pages' plain names, with the letter that Alt reaches them by.
TEST(BarcodeSheetTabsTest, DimensionAndColourTabsCarryThePlainNames) {
  // The caption is there as soon as the page is constructed, so the tab text needs neither an
  // object nor an opened page.
  EXPECT_EQ(CBarcodeDimensionPS().Caption(), "&Dimension");
  EXPECT_EQ(CBarcodeColorPS().Caption(), "&Color");
}

// Common ground for the page tests: a filled symbology table, a way to turn an object into a
// barcode, and the opening sequence. The density tests build on it and add printer tables.
class BarcodeDimensionPageTest : public ::testing::Test {
 protected:
  // Runs before each test, as gtest builds a new fixture every time, so the table is filled before
  // a page looks up a symbology.
  void SetUp() override { FillSymbologyTable(ProgramSymbologyTable()); }
  static void Barcode(CLabelObject& o, int32_t symbology) {
    // The symbology is kept in two places, the field and the copy set by SetSymbologyCopy, and
    // both must agree. Other fields are left to the test, which lets one test switch an object's
    // symbology halfway and keep its stored options.
    o.kind = kindBarcode;
    o.symbology = uint32_t(symbology);
    SetSymbologyCopy(o, symbology);
  }
  // Opened as the sheet opens a page: initialised on its first showing, then activated.
  static void Open(CBarcodeDimensionPS& page, CLabelObject& o, int32_t unit = 0) {
    // The object goes in first because initialising reads it. An ASSERT that fails here leaves
    // this helper but not the calling test, so later failures in the same test may just follow
    // from this one.
    page.SetObject(&o, unit);
    ASSERT_TRUE(page.OnInitDialog());
    ASSERT_TRUE(page.OnSetActive());
  }
};

// Walks one table of symbologies through a fresh object and page each, checking which controls are
// visible, enabled and selected right after opening.
TEST_F(BarcodeDimensionPageTest, ControlsFollowTheSymbology) {
  // Bits for the groups of extra controls, tested with & below; a symbology with none of them has
  // 0.
  enum Extra { kPdf = 1, kMicro = 2, kShape = 4 };
  // One row: the object's symbology and sizing on the left, the expected state of the page on the
  // right. The first sizing text also decides the label, as "Auto" goes with "Size" and "Stretch
  // To Fit" with "Bar Width". A null columnsLabel leaves that text unchecked.
  struct Case {
    int32_t symbology;
    int32_t circular;
    uint32_t autoSize;
    const char* first;
    bool sizingEnabled;
    bool ratioVisible, ratioEnabled;
    int ratioCount, ratioSelection;
    bool widthEnabled, heightEnabled;
    int extra;
    const char* columnsLabel;
  };
  // Rows that differ in a single input show a rule. With autoSize 0, Code 39 loses its width box
  // but keeps its height, while PDF417 loses both. Interleaved 2 of 5 with circular 1 and autoSize
  // 0 still shows the stretching entry, with the sizing list disabled.
  const Case cases[] = {
      {kSymPDF417, 0, 1, "Auto", true, false, false, 11, 10, true, true, kPdf, "Data Columns"},
      {kSymPDF417, 0, 0, "Auto", true, false, false, 11, 10, false, false, kPdf, "Data Columns"},
      {kSymMicroPDF417, 0, 1, "Auto", true, false, false, 11, 10, true, true, kMicro, "Columns / Rows"},
      {kSymMicroPDF417, 0, 0, "Auto", true, false, false, 11, 10, false, false, kMicro, "Columns / Rows"},
      {kSymDataMatrix, 0, 1, "Auto", true, false, false, 11, 10, true, false, kShape, nullptr},
      {kSymQRCode, 0, 1, "Stretch To Fit", true, true, false, 11, 10, true, false, 0, nullptr},
      {kSymMicroQR, 0, 1, "Stretch To Fit", true, true, false, 11, 10, true, false, 0, nullptr},
      {kSymDataBarTruncated, 0, 1, "Stretch To Fit", true, true, false, 11, 10, true, false, 0, nullptr},
      {kSymDataBarStacked, 0, 1, "Stretch To Fit", true, true, false, 11, 10, true, false, 0, nullptr},
      {kSymDataBarStackedOmni, 0, 1, "Stretch To Fit", true, true, false, 11, 10, true, false, 0, nullptr},
      {kSymPostnet, 0, 1, "Stretch To Fit", false, true, false, 11, 0, false, false, 0, nullptr},
      {kSymAusPost, 0, 1, "Stretch To Fit", false, true, false, 11, 0, false, false, 0, nullptr},
      {kSymRoyalMail, 0, 1, "Stretch To Fit", false, true, false, 11, 0, false, false, 0, nullptr},
      {kSymUSPSOneCode, 0, 1, "Stretch To Fit", false, true, false, 11, 0, false, false, 0, nullptr},
      {kSymCodabar, 0, 1, "Stretch To Fit", true, true, true, 11, 10, true, true, 0, nullptr},
      {kSymCode39ASCII, 0, 1, "Stretch To Fit", true, true, true, 11, 10, true, true, 0, nullptr},
      {kSymI2OF5, 0, 1, "Stretch To Fit", true, true, true, 11, 10, true, true, 0, nullptr},
      {kSymI2OF5, 1, 0, "Stretch To Fit", false, true, true, 11, 10, true, true, 0, nullptr},
      {kSymCode39, 0, 1, "Stretch To Fit", true, true, true, 11, 10, true, true, 0, nullptr},
      {kSymCode39, 0, 0, "Stretch To Fit", true, true, true, 11, 10, false, true, 0, nullptr},
      {kSymS2OF5, 0, 1, "Stretch To Fit", true, true, true, 2, 1, true, true, 0, nullptr},
      {kSymMSI, 0, 1, "Stretch To Fit", true, true, false, 11, 0, true, true, 0, nullptr},
      {kSymCode128, 0, 1, "Stretch To Fit", true, true, false, 11, 10, true, true, 0, nullptr},
      {kSymEAN13, 0, 0, "Stretch To Fit", true, true, false, 11, 10, false, true, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "symbology " << c.symbology << " autoSize " << c.autoSize);
    CLabelObject o;
    Barcode(o, c.symbology);
    o.circular = c.circular;
    o.autoSize = c.autoSize;
    // Gives each row the same ratio, so the selections can be compared: 3.0 is entry 10 of the
    // eleven-entry lists and entry 1 of the two-entry list. The postal codes and MSI show entry 0
    // in spite of it.
    o.ratio = 3.0;
    CBarcodeDimensionPS page;
    Open(page, o);
    EXPECT_EQ(page.sizing.items.at(0), c.first);
    EXPECT_EQ(page.sizing.items.at(1), "Fixed");
    EXPECT_EQ(page.sizing.enabled, c.sizingEnabled);
    // A circular barcode never counts as fixed here, whatever its autoSize says, so it shows
    // sizing entry 0 and hides the bar width.
    const bool fixed = c.autoSize == 0 && !c.circular;
    EXPECT_EQ(page.sizing.selection, fixed ? 1 : 0);
    EXPECT_EQ(page.barWidth.visible, fixed);
    EXPECT_EQ(page.barWidthLabel.text, std::string(c.first) == "Auto" ? "Size" : "Bar Width");
    EXPECT_EQ(page.ratio.visible, c.ratioVisible);
    if (c.ratioVisible) {
      EXPECT_EQ(page.ratio.enabled, c.ratioEnabled);
      ASSERT_EQ(int(page.ratio.items.size()), c.ratioCount);
      EXPECT_EQ(page.ratio.selection, c.ratioSelection);
    }
    EXPECT_EQ(page.width.enabled, c.widthEnabled);
    EXPECT_EQ(page.height.enabled, c.heightEnabled);
    EXPECT_EQ(page.rowHeight.visible, (c.extra & kPdf) != 0);
    EXPECT_EQ(page.columns.visible, (c.extra & kPdf) != 0);
    EXPECT_EQ(page.microSize.visible, (c.extra & kMicro) != 0);
    EXPECT_EQ(page.microRowHeight.visible, (c.extra & kMicro) != 0);
    // PDF417 and MicroPDF417 have separate row height lists but share this label, so either bit
    // makes it visible.
    EXPECT_EQ(page.rowHeightLabel.visible, (c.extra & (kPdf | kMicro)) != 0);
    EXPECT_EQ(page.shape.visible, (c.extra & kShape) != 0);
    if (c.columnsLabel) {
      EXPECT_EQ(page.columnsLabel.text, c.columnsLabel);
    }
    EXPECT_FALSE(page.rotation.visible);
    EXPECT_FALSE(page.density.visible);
    // The page counts as modified as soon as it is open, before the user has touched a control.
    EXPECT_TRUE(page.IsModified());
    // What the symbology fixes is shown; the object keeps what it stored.
    EXPECT_EQ(o.autoSize, c.autoSize);
  }
}

TEST_F(BarcodeDimensionPageTest, RatioListTextsAndSelectionsByKind) {
  CLabelObject o;
  Barcode(o, kSymCode39);
  // The entries run from 2.0 in steps of 0.1, so 2.44 is shown as the nearest one, 2.4 : 1, which
  // is entry 4.
  o.ratio = 2.44;
  CBarcodeDimensionPS page;
  Open(page, o);
  EXPECT_EQ(page.ratio.items.front(), "2.0 : 1");
  EXPECT_EQ(page.ratio.items.back(), "3.0 : 1");
  EXPECT_EQ(page.ratio.selection, 4);
  // A ratio outside 2.0 to 3.0 selects nothing; it is not pulled to the nearest end of the list.
  for (double outside : {1.9, 3.2}) {
    CLabelObject p;
    Barcode(p, kSymCode39);
    p.ratio = outside;
    CBarcodeDimensionPS other;
    Open(other, p);
    EXPECT_EQ(other.ratio.selection, -1) << outside;
  }
  // Code 128 does not let the user choose the ratio, and its list has two decimals where Code 39
  // has one.
  CLabelObject q;
  Barcode(q, kSymCode128);
  CBarcodeDimensionPS fixedKind;
  Open(fixedKind, q);
  EXPECT_EQ(fixedKind.ratio.items.front(), "2.00 : 1");
  EXPECT_EQ(fixedKind.ratio.items.back(), "3.00 : 1");
}

TEST_F(BarcodeDimensionPageTest, ChosenRatiosReopenEqualAndRepeatedOkKeepsThem) {
  // These entries stand for 2.2, 2.6 and 2.7, which have no exact binary form. Looking up the
  // entry by cutting off decimals could land one too low on reopening, and repeated OKs could let
  // the value drift.
  for (int entry : {2, 6, 7}) {
    CLabelObject o;
    Barcode(o, kSymCode39);
    CBarcodeDimensionPS page;
    Open(page, o);
    page.ratio.Select(entry);
    page.OnSelChangeRatio();
    page.OnOK();
    const double stored = o.ratio;
    page.OnOK();
    // Compared exactly on purpose: a second OK must store the same bits, not just a close value.
    EXPECT_EQ(o.ratio, stored);
    CBarcodeDimensionPS again;
    Open(again, o);
    EXPECT_EQ(again.ratio.selection, entry);
    EXPECT_EQ(again.ratio.items[entry], page.ratio.items[entry]);
  }
}

TEST_F(BarcodeDimensionPageTest, WholeRatioKindShowsTheWholePartAndKeepsTheStoredRatioUntilChosen) {
  // The list has just 2 and 3, and the whole part of the stored ratio picks between them: 2.5
  // gives 2, entry 0; 3.9 gives 3, entry 1; 1.5 gives 1, which the list lacks, so nothing is
  // selected.
  struct Case {
    double stored;
    int selection;
  } cases[] = {{2.5, 0}, {3.0, 1}, {3.9, 1}, {1.5, -1}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymS2OF5);
    o.ratio = c.stored;
    CBarcodeDimensionPS page;
    Open(page, o);
    EXPECT_EQ(page.ratio.selection, c.selection) << c.stored;
    page.OnOK();
    EXPECT_EQ(o.ratio, c.stored) << "a ratio only shown stays as stored";
    page.ratio.Select(0);
    page.OnSelChangeRatio();
    // No OnOK comes between the handler and this check, so the handler itself stores the ratio.
    EXPECT_EQ(o.ratio, 2.0);
    page.ratio.Select(1);
    page.OnSelChangeRatio();
    EXPECT_EQ(o.ratio, 3.0);
  }
}

TEST_F(BarcodeDimensionPageTest, TypedValuesShowAgainWhileTheyAgreeWithTheTwips) {
  CLabelObject o;
  Barcode(o, kSymCode128);
  CBarcodeDimensionPS page;
  Open(page, o);
  page.left.SetText("0.3333");
  page.top.SetText("0.25");
  page.width.SetText("2");
  page.height.SetText("0.25");
  page.OnOK();
  // 0.3333 x 1440 is 479.952, and the fraction is cut off rather than rounded. From 479 twips
  // alone the page would show 0.3326 on reopening, which is why the typed value is kept beside it
  // in enteredLeft.
  EXPECT_EQ(o.left, 479);
  EXPECT_DOUBLE_EQ(o.enteredLeft, 0.3333);
  // The typed top is the whole part of -(0.25 + 0.25); the top and height typed as shown stay as stored.
  EXPECT_EQ(o.enteredTop, 0.0);
  EXPECT_EQ(o.top, -360);
  EXPECT_EQ(o.width, 2880);
  // The default height is negative, and the box shows its size without the sign: 360 / 1440 is
  // 0.25. Typing that same 0.25 must not turn the stored -360 into 360.
  EXPECT_EQ(o.height, -360);
  EXPECT_EQ(RotationChangedFlag(o), 1);

  CBarcodeDimensionPS again;
  Open(again, o);
  EXPECT_EQ(again.left.Text(), "0.3333");
  EXPECT_DOUBLE_EQ(again.top.GetDouble(), 0.25);
  EXPECT_DOUBLE_EQ(again.width.GetDouble(), 2.0);
  EXPECT_DOUBLE_EQ(again.height.GetDouble(), 0.25);
}

TEST_F(BarcodeDimensionPageTest, AMoveUnderThreeTwipsKeepsThePosition) {
  // From a stored 720, 0.5013 in comes to 721.87 twips, less than three away, so the position
  // stays. 0.503 in comes to 724.32, four away once cut to 724, so it is written.
  struct Case {
    const char* leftText;
    int32_t left;
  } cases[] = {{"0.5013", 720}, {"0.5", 720}, {"0.503", 724}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymCode128);
    o.left = 720;
    o.top = -1440;
    o.width = 2880;
    o.height = 720;
    CBarcodeDimensionPS page;
    Open(page, o);
    EXPECT_EQ(page.left.Text(), "0.5");
    page.left.SetText(c.leftText);
    page.OnOK();
    EXPECT_EQ(o.left, c.left) << c.leftText;
    EXPECT_EQ(o.top, -1440);
    EXPECT_EQ(o.width, 2880);
    EXPECT_EQ(o.height, 720);
  }
}

TEST_F(BarcodeDimensionPageTest, PostnetHeightIsTheStandardsInTheUnit) {
  // One height in three units: 0.125 in is 3.175 mm or 0.3175 cm. The stored 500 twips would read
  // about 0.3472 in, so the text cannot have come from the object.
  struct Case {
    int32_t unit;
    const char* text;
  } cases[] = {{0, "0.125"}, {1, "3.175"}, {2, "0.3175"}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymPostnet);
    o.height = 500;
    CBarcodeDimensionPS page;
    Open(page, o, c.unit);
    EXPECT_EQ(page.height.Text(), c.text);
    EXPECT_FALSE(page.height.enabled);
    page.OnOK();
    EXPECT_EQ(o.height, 500) << "the standard's height is shown; the stored one stays";
    EXPECT_EQ(RotationChangedFlag(o), 0);
  }
}

TEST_F(BarcodeDimensionPageTest, WriteBackByRotationCase) {
  // Turned back to 0: the unrotated size scaled by what the last layout grew by.
  {
    CLabelObject o;
    Barcode(o, kSymCode128);
    o.rotation = 90;
    // The last layout was 400 by 2000 and the object is now 600 by 3000, so it grew 1.5 times both
    // ways. Turning back applies that to the unrotated 2000 by 400 and gives 3000 by 600.
    o.left = 1440, o.top = -4320, o.width = 600, o.height = 3000;
    o.unrotatedWidth = 2000, o.unrotatedHeight = 400;
    o.rotationLayoutValue = 400, o.referenceHeight = 2000;
    CBarcodeDimensionPS page;
    Open(page, o);
    // Opening copies the object's rotation into rotationChoice, so a test must set a new choice
    // after Open or it would be overwritten.
    EXPECT_EQ(o.rotationChoice, 90);
    EXPECT_FALSE(page.width.enabled);
    o.rotationChoice = 0;  // the rotation page turned it back
    page.OnOK();
    EXPECT_EQ(o.unrotatedWidth, 3000);
    EXPECT_EQ(o.unrotatedHeight, 600);
    EXPECT_EQ(o.width, 3000);
    EXPECT_EQ(o.height, 600);
    // The new size also becomes the layout size. Otherwise the next turn would apply the same
    // growth of 1.5 again.
    EXPECT_EQ(o.rotationLayoutValue, 3000);
    EXPECT_EQ(o.referenceHeight, 600);
    EXPECT_EQ(o.rotation, 0);
    EXPECT_EQ(o.rotationChoice, 0);
    // The open page is brought up to date as well: 3000 / 1440 shows as 2.0833. A second OK then
    // starts from the new size and not from the rotated one.
    EXPECT_EQ(page.width.Text(), "2.0833");
    EXPECT_NEAR(page.height.GetDouble(), 600 / 1440.0, 1e-4);
    EXPECT_FALSE(page.top.enabled);
    EXPECT_EQ(RotationChangedFlag(o), 0);
    // From now on the top box is no longer written.
    EXPECT_NEAR(o.top, -4320, 1);
    page.top.SetText("0.1");
    page.OnOK();
    EXPECT_NEAR(o.top, -4320, 1);
  }
  // Last layout unknown: the unrotated size is taken as it is.
  {
    CLabelObject o;
    Barcode(o, kSymCode128);
    o.rotation = 90;
    o.unrotatedWidth = 2000, o.unrotatedHeight = 400;
    // With zeros there is no earlier size to measure growth against, so the factor is left out and
    // 2000 by 400 becomes the size.
    o.rotationLayoutValue = 0, o.referenceHeight = 0;
    CBarcodeDimensionPS page;
    Open(page, o);
    o.rotationChoice = 0;
    page.OnOK();
    EXPECT_EQ(o.width, 2000);
    EXPECT_EQ(o.height, 400);
  }
  // A rotation asked for on an upright object: pending, with the typed height kept unrotated.
  for (uint32_t autoSize : {1u, 0u}) {
    // Run for both sizings, as a fixed bar width must not stop the request for a new layout. The
    // typed 0.75 in is 1080 twips and goes to both height and unrotatedHeight, so the later turn
    // starts from what the user typed.
    CLabelObject o;
    Barcode(o, kSymCode128);
    o.autoSize = autoSize;
    CBarcodeDimensionPS page;
    Open(page, o);
    page.height.SetText("0.75");
    o.rotationChoice = 90;
    page.OnOK();
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.unrotatedHeight, 1080);
    EXPECT_EQ(RotationChangedFlag(o), 1);
  }
  // Fixed and unrotated: the boxes are the size, no re-layout asked.
  {
    CLabelObject o;
    Barcode(o, kSymCode128);
    o.autoSize = 0;
    // Set beforehand so that the 0 expected at the end shows OnOK clearing the flag, not a flag
    // that was never set.
    RotationChangedFlag(o) = 1;
    CBarcodeDimensionPS page;
    Open(page, o);
    page.width.SetText("1.5");
    page.height.SetText("0.5");
    page.barWidth.SetText("0.02");
    page.OnOK();
    EXPECT_EQ(o.width, 2160);
    EXPECT_EQ(o.height, 720);
    EXPECT_DOUBLE_EQ(o.moduleWidth, 0.02);
    EXPECT_EQ(o.autoSize, 0u);
    EXPECT_EQ(RotationChangedFlag(o), 0);
  }
}

// Opening fills the controls, so before that they hold nothing from the object, and writing them
// back would replace its values with the controls' defaults. Both OnOK and CommitSymbolOptions
// must therefore do nothing on an uninitialised page, however often they are called.
TEST_F(BarcodeDimensionPageTest, APageNeverShownWritesNothing) {
  CLabelObject o;
  Barcode(o, kSymPDF417);
  o.left = 111, o.top = -222, o.width = 333, o.height = 444, o.ratio = 2.7, o.autoSize = 0;
  o.dataColumns = 4, o.rowHeight = 3;
  const std::unique_ptr<CLabelObject> before = o.Clone();
  CBarcodeDimensionPS page;
  // A different unit is passed in, so that enteredUnit would show a write.
  page.SetObject(&o, 1);
  page.OnOK();
  page.OnOK();
  page.CommitSymbolOptions();
  EXPECT_EQ(o.left, before->left);
  EXPECT_EQ(o.top, before->top);
  EXPECT_EQ(o.width, before->width);
  EXPECT_EQ(o.height, before->height);
  EXPECT_EQ(o.ratio, before->ratio);
  EXPECT_EQ(o.autoSize, before->autoSize);
  EXPECT_EQ(o.enteredUnit, before->enteredUnit);
  EXPECT_EQ(o.dataColumns, 4);
  EXPECT_EQ(o.rowHeight, 3);
  EXPECT_EQ(RotationChangedFlag(o), RotationChangedFlag(*before));
}

TEST_F(BarcodeDimensionPageTest, CommitSymbolOptionsCopiesTheListsOfTheSymbology) {
  struct Case {
    int32_t symbology;
  } cases[] = {{kSymPDF417}, {kSymDataMatrix}, {kSymMicroPDF417}, {kSymCode128}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, c.symbology);
    CBarcodeDimensionPS page;
    Open(page, o);
    // Entries are selected in all five lists, hidden ones included, and only those belonging to
    // the symbology may reach the object. For the others the checks expect the object's defaults,
    // such as 2 data columns.
    page.columns.Select(5);
    page.rowHeight.Select(4);
    page.shape.Select(1);
    page.microSize.Select(33);
    page.microRowHeight.Select(3);
    page.CommitSymbolOptions();
    EXPECT_EQ(o.dataColumns, c.symbology == kSymPDF417 ? 5 : 2);
    EXPECT_EQ(o.rowHeight, c.symbology == kSymPDF417 ? 4 : 0);
    EXPECT_EQ(o.dataMatrixShape, c.symbology == kSymDataMatrix ? 1 : 0);
    EXPECT_EQ(o.microPdfSize, c.symbology == kSymMicroPDF417 ? 33 : 0);
    EXPECT_EQ(o.microPdfOption, c.symbology == kSymMicroPDF417 ? 3 : 0);
  }
}

TEST_F(BarcodeDimensionPageTest, MicroPdfSizesComeFromTheEncodersTable) {
  // The page is never opened here: its constructor already fills these lists. The sizes read
  // columns x rows and are grouped by columns, with two columns starting at entry 6, three at 13
  // and four at 23. The stored microPdfSize is an index into this order, so reordering the list
  // would change what saved labels mean.
  CBarcodeDimensionPS page;
  ASSERT_EQ(page.microSize.items.size(), 34u);
  EXPECT_EQ(page.microSize.items[0], "1 x 11");
  EXPECT_EQ(page.microSize.items[5], "1 x 28");
  EXPECT_EQ(page.microSize.items[6], "2 x 8");
  EXPECT_EQ(page.microSize.items[13], "3 x 6");
  EXPECT_EQ(page.microSize.items[23], "4 x 4");
  EXPECT_EQ(page.microSize.items[33], "4 x 44");
  EXPECT_EQ(page.rowHeight.items.front(), "1x");
  EXPECT_EQ(page.rowHeight.items.back(), "10x");
  EXPECT_EQ(page.columns.items.size(), 31u);
  EXPECT_EQ(page.microRowHeight.items.back(), "5x");
}

TEST_F(BarcodeDimensionPageTest, StoredIndicesTheListsLackSelectNothingAndStay) {
  CLabelObject o;
  Barcode(o, kSymPDF417);
  // Each value lies outside its list, such as 34 for the 34 MicroPDF417 sizes, whose last index is
  // 33. They show as -1, and that -1 must not be written back over them.
  o.dataColumns = 77, o.rowHeight = -3, o.microPdfSize = 34, o.microPdfOption = 9, o.dataMatrixShape = 5;
  CBarcodeDimensionPS page;
  Open(page, o);
  EXPECT_EQ(page.columns.selection, -1);
  EXPECT_EQ(page.rowHeight.selection, -1);
  EXPECT_EQ(page.microSize.selection, -1);
  EXPECT_EQ(page.microRowHeight.selection, -1);
  EXPECT_EQ(page.shape.selection, -1);
  page.CommitSymbolOptions();
  page.OnOK();
  EXPECT_EQ(o.dataColumns, 77);
  EXPECT_EQ(o.rowHeight, -3);
  EXPECT_EQ(o.dataMatrixShape, 5);
  // The first page wrote as PDF417, which leaves the MicroPDF417 fields alone in any case.
  // Switching the symbology sends the same object through the other branch.
  Barcode(o, kSymMicroPDF417);
  CBarcodeDimensionPS micro;
  Open(micro, o);
  micro.CommitSymbolOptions();
  micro.OnOK();
  EXPECT_EQ(o.microPdfSize, 34);
  EXPECT_EQ(o.microPdfOption, 9);
}

TEST_F(BarcodeDimensionPageTest, PendingDefaultRatioFlagIsCleared) {
  CLabelObject o;
  Barcode(o, kSymCode39);
  // All the flags are set, so the checks can tell clearing the ratio flag from clearing the lot.
  // Opening the page is enough; no OK is needed.
  SetSymbologyDefaultFlags(o, 1, 1, 1, 1);
  CBarcodeDimensionPS page;
  Open(page, o);
  EXPECT_EQ(GetSymbologyDefaultFlag(o, defaultRatio), 0);
  EXPECT_EQ(GetSymbologyDefaultFlag(o, defaultHumanReadable), 1);
  EXPECT_EQ(GetSymbologyDefaultFlag(o, defaultData), 1);
}

// Adds resident densities for printer family 2, for Code 39 and PDF417 only, so that a symbology
// without any can be tested too.
class ResidentDensityTest : public BarcodeDimensionPageTest {
 protected:
  void SetUp() override {
    BarcodeDimensionPageTest::SetUp();
    // The size text is in thousandths of an inch, so "6.7" becomes a bar width of 0.0067 in. The
    // ratio text may be written "1:2.5" or "3.0", or be empty.
    tables.AddResidentBarcodeEntry(2, 1, kSymCode39, 2, "6.7", "Narrow", "1:2.5", 1);
    tables.AddResidentBarcodeEntry(2, 2, kSymCode39, 3, "10.0", "Wide", "", 1);
    tables.AddResidentBarcodeEntry(2, 3, kSymCode39, 0, "0.001", "Tiny", "1:2.0", 1);
    tables.AddResidentBarcodeEntry(2, 1, kSymPDF417, 2, "6.7", "P3", "3.0", 0);
    tables.AddResidentBarcodeEntry(2, 2, kSymPDF417, 2, "6.7", "P2", "2.0", 0);
    tables.AddResidentBarcodeEntry(2, 3, kSymPDF417, 2, "6.7", "P1", "1.0", 0);
    tables.AddResidentBarcodeEntry(2, 4, kSymPDF417, 2, "6.7", "P9", "9.0", 0);
  }
  // Family and tables are set before Open, because the density list is filled while the page
  // opens.
  void OpenNative(CBarcodeDimensionPS& page, CLabelObject& o, int32_t unit = 0) {
    page.m_printerNative = 1;
    page.m_printerFamily = 2;
    page.SetThermalTables(&tables);
    Open(page, o, unit);
  }
  // The page keeps just a pointer to the tables. As a member of the fixture they outlive the
  // pages, which are locals of the test bodies.
  CThermalPrinterTables tables;
};

TEST_F(ResidentDensityTest, StoredDensityIsShownWithThePrintersBarWidthAndRatio) {
  CLabelObject o;
  Barcode(o, kSymCode39);
  // The stored density counts only when densityIndex equals the printer's family; the entry itself
  // is found by its text, and case does not matter, as "narrow" finds "Narrow".
  o.densityIndex = 2;
  o.hrFormatText = "narrow";
  CBarcodeDimensionPS page;
  OpenNative(page, o);
  EXPECT_TRUE(page.density.visible);
  EXPECT_TRUE(page.density.enabled);
  ASSERT_EQ(page.density.items, (std::vector<std::string>{"Use Bar Width And Ratio", "Narrow", "Wide", "Tiny"}));
  EXPECT_EQ(page.density.selection, 1);
  EXPECT_DOUBLE_EQ(page.barWidth.GetDouble(), 0.0067);
  EXPECT_TRUE(page.barWidth.visible);
  EXPECT_FALSE(page.barWidth.enabled);
  EXPECT_EQ(page.sizing.selection, 1);
  EXPECT_FALSE(page.sizing.enabled);
  EXPECT_FALSE(page.ratio.enabled);
  EXPECT_FALSE(page.width.enabled);
  EXPECT_EQ(page.ratio.selection, 5);

  // Another entry through the handler; then back to bar width and ratio.
  page.density.Select(3);
  page.OnSelChangeDensity();
  EXPECT_EQ(o.hrFormatText, "Tiny");
  // By the same division 0.001 would give 0.000001 in, but the box is expected to show 0.00001.
  // The ratio "1:2.0" selects entry 0.
  EXPECT_EQ(page.barWidth.Text(), "0.00001");
  EXPECT_EQ(page.ratio.selection, 0);
  page.density.Select(2);
  page.OnSelChangeDensity();
  // "Wide" has no ratio text, and the list ends on its last entry, 3.0 : 1.
  EXPECT_EQ(page.ratio.selection, 10);
  page.density.Select(0);
  page.OnSelChangeDensity();
  EXPECT_TRUE(o.hrFormatText.empty());
  EXPECT_TRUE(page.barWidth.enabled);
  EXPECT_TRUE(page.sizing.enabled);
  EXPECT_TRUE(page.ratio.enabled);
  EXPECT_TRUE(page.rotation.enabled);
  page.density.Select(2);
  page.OnSelChangeDensity();
  page.OnOK();
  // OK stores the density as family and text, together with the size it implies: fixed sizing and
  // 10.0 / 1000 = 0.01 in.
  EXPECT_EQ(o.densityIndex, 2);
  EXPECT_EQ(o.hrFormatText, "Wide");
  EXPECT_EQ(o.autoSize, 0u);
  EXPECT_DOUBLE_EQ(o.moduleWidth, 0.01);
}

TEST_F(ResidentDensityTest, DensityFallsBackWhenItsTextIsGone) {
  // Four ways to find no match: a text the tables lack, another family, the text of entry 0
  // itself, and family 0. Each shows entry 0 and leaves the other controls usable.
  struct Case {
    int32_t family;
    const char* text;
  } cases[] = {{2, "Gone"}, {3, "Narrow"}, {2, "Use Bar Width And Ratio"}, {0, "Narrow"}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymCode39);
    o.densityIndex = c.family;
    o.hrFormatText = c.text;
    CBarcodeDimensionPS page;
    OpenNative(page, o);
    EXPECT_EQ(page.density.selection, 0) << c.text;
    EXPECT_TRUE(page.density.enabled);
    EXPECT_TRUE(page.sizing.enabled);
    page.OnOK();
    EXPECT_EQ(o.hrFormatText, c.text) << "a density only shown stays as stored";
    // Entry 0 is already selected, so it is the handler call, not a changed selection, that marks
    // the choice as the user's and clears the stored text.
    page.density.Select(0);
    page.OnSelChangeDensity();
    page.OnOK();
    EXPECT_TRUE(o.hrFormatText.empty()) << "chosen: the bar width and ratio";
  }
  // Nothing resident for the symbology: the list stays off.
  CLabelObject o;
  // The family has no Code 128 rows, so not even the "Use Bar Width And Ratio" entry is added.
  Barcode(o, kSymCode128);
  CBarcodeDimensionPS page;
  OpenNative(page, o);
  EXPECT_FALSE(page.density.enabled);
  EXPECT_TRUE(page.density.items.empty());
}

TEST_F(ResidentDensityTest, Pdf417RatioTextsPickTheRowHeight) {
  // For PDF417 the ratio text picks a row height: "3.0" gives entry 2, "3x", and "1.0" gives entry
  // 0, "1x". "9.0" has no match, which leaves nothing selected on opening but falls back to entry
  // 1, "2x", when the user chooses it.
  struct Case {
    const char* entry;
    int opened, chosen;
  } cases[] = {{"P3", 2, 2}, {"P2", 1, 1}, {"P1", 0, 0}, {"P9", -1, 1}};
  for (const Case& c : cases) {
    CLabelObject o;
    Barcode(o, kSymPDF417);
    o.rowHeight = 6;
    o.densityIndex = 2;
    o.hrFormatText = c.entry;
    CBarcodeDimensionPS page;
    OpenNative(page, o);
    EXPECT_EQ(page.rowHeight.selection, c.opened) << c.entry;
    EXPECT_FALSE(page.rowHeight.enabled);
    page.density.Select(0);
    page.OnSelChangeDensity();
    // Moves the list to an entry none of the cases expects, so the result must come from the
    // density handler and not be left over from opening.
    page.rowHeight.Select(6);
    int index = 0;
    for (size_t i = 0; i < page.density.items.size(); ++i)
      if (page.density.items[i] == c.entry) index = int(i);
    page.density.Select(index);
    page.OnSelChangeDensity();
    EXPECT_EQ(page.rowHeight.selection, c.chosen) << c.entry;
  }
}

}  // namespace
}  // namespace zt
