/*
 * Checks the tables against the built-in rows and known lookups, and the rounding and dot helpers
 * on their own. The fixture builds all three tables afresh for each of its tests, so a test may
 * free or rebuild them without disturbing the next. Small helpers reduce a lookup to labels, sizes
 * or a character count that can be compared directly. Expected figures are written out as numbers,
 * so a change to the built-in data has to be matched here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "print/native/thermal_printer_tables.h"
#include "platform/graphics/logfont.h"

namespace zt {
namespace {

class ThermalTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables.BuildResidentBarcodeTable();
    tables.BuildResidentFontTable();
    tables.BuildPrinterCommandTable();
  }
  // Copies the labels out of the entries, so the result does not depend on the table staying
  // alive. Table order is kept, and some tests index into it.
  std::vector<std::string> SizeLabels(int32_t printerClass, int32_t symbology) {
    std::vector<const ResidentBarcodeEntry*> entries;
    tables.GetResidentBarcodeEntries(printerClass, symbology, &entries);
    std::vector<std::string> labels;
    for (const auto* e : entries) labels.push_back(e->sizeLabel);
    return labels;
  }
  std::vector<int32_t> FontSizes(int32_t printerClass, const std::string& name) {
    std::vector<const ResidentFontEntry*> entries;
    tables.GetResidentFontEntries(printerClass, name, &entries);
    std::vector<int32_t> sizes;
    for (const auto* e : entries) sizes.push_back(e->size);
    return sizes;
  }
  // Wraps the face name in a LogFont, since that is the only part of the font the fit uses; the
  // size is passed separately.
  int Fit(int32_t printerClass, const std::string& text, int32_t twips, const std::string& face, int32_t size) {
    LogFont font;
    font.SetFaceName(face);
    return tables.GetResidentFontParams(printerClass, text, twips, font, size);
  }
  CThermalPrinterTables tables;
};

TEST_F(ThermalTablesTest, TablesHoldEveryEntryAndAreFreedAtExit) {
  EXPECT_EQ(tables.ResidentBarcodeCount(), 343u);
  EXPECT_EQ(tables.ResidentFontCount(), 138u);
  // Three classes with five commands and three with four: 15 + 12 = 27.
  EXPECT_EQ(tables.PrinterCommandCount(), 27u);
  // Indexed by printer class, with slot 0 unused. Rows of a class above 4 would need a larger
  // array.
  int perClass[5] = {};
  // Counts the source rows, not the built table. The four counts add up to the total above: 3 x 88
  // + 79 = 343.
  for (const ResidentBarcodeRow& row : ResidentBarcodeRows()) ++perClass[row.printerClass];
  EXPECT_EQ(perClass[1], 88);
  EXPECT_EQ(perClass[2], 88);
  EXPECT_EQ(perClass[3], 88);
  EXPECT_EQ(perClass[4], 79);
  // Building again replaces rather than doubles.
  tables.BuildResidentBarcodeTable();
  EXPECT_EQ(tables.ResidentBarcodeCount(), 343u);
  tables.FreeResidentBarcodeTable();
  tables.FreeResidentFontTable();
  tables.FreePrinterCommandTable();
  // The sum of three unsigned counts is 0 only if each of them is 0.
  EXPECT_EQ(tables.ResidentBarcodeCount() + tables.ResidentFontCount() + tables.PrinterCommandCount(), 0u);
}

TEST_F(ThermalTablesTest, BarcodeLookupsHoldOnTheKnownCases) {
  EXPECT_EQ(SizeLabels(1, 0), (std::vector<std::string>{"76%", "114%"}));
  // The stored text follows from the dots: 2 dots at 203 per inch are 9.85 mils, which one decimal
  // shows as 9.9.
  EXPECT_DOUBLE_EQ(tables.GetResidentBarcodeValue(1, 20, "6.3"), 9.9);
  // An unknown label, class 0 and a negative symbology all end in the same 0.0.
  EXPECT_DOUBLE_EQ(tables.GetResidentBarcodeValue(1, 20, "6.4"), 0.0);
  EXPECT_DOUBLE_EQ(tables.GetResidentBarcodeValue(0, 20, "6.3"), 0.0);
  EXPECT_DOUBLE_EQ(tables.GetResidentBarcodeValue(1, -1, "6.3"), 0.0);
  EXPECT_EQ(tables.GetResidentBarcodeRatio(1, 19, "8.8"), "1:2.3");
  // This symbology has no ratio, so the empty text here comes from the data; two lines below it
  // comes from the refused empty label.
  EXPECT_EQ(tables.GetResidentBarcodeRatio(1, 2, "4.4"), "");
  EXPECT_EQ(tables.GetResidentBarcodeRatio(1, 11, "4.4"), "1:1");
  EXPECT_EQ(tables.GetResidentBarcodeRatio(1, 20, ""), "");
  EXPECT_EQ(SizeLabels(1, 7).size(), 9u);
  EXPECT_TRUE(SizeLabels(4, 7).empty());
  EXPECT_EQ(SizeLabels(1, 7)[1], "Width 9.8 mils, Aspect Ratio 1:2.0");
  EXPECT_EQ(SizeLabels(1, 7)[4], "Width 14.8 mils, Aspect Ratio 1:2.0");

  const ResidentBarcodeEntry* ean2 = tables.FindResidentBarcodeEntry(2, 0, "77%");
  // Stops the test on a missing entry, since the next lines would otherwise read through a null
  // pointer.
  ASSERT_NE(ean2, nullptr);
  EXPECT_EQ(ean2->printerCode, 2);
  EXPECT_EQ(ean2->dots, 3);
  // Spelled "10" and not "10.0", which is why the row check below makes an exception for it.
  EXPECT_EQ(ean2->mils, "10");
  EXPECT_EQ(ean2->ratio, "1:2.0");
  const ResidentBarcodeEntry* ean3 = tables.FindResidentBarcodeEntry(3, 0, "120%");
  ASSERT_NE(ean3, nullptr);
  EXPECT_EQ(ean3->printerCode, 4);
  EXPECT_EQ(ean3->dots, 3);
  // 3 dots at 192 per inch are 15.625 mils, shown as 15.6.
  EXPECT_EQ(ean3->mils, "15.6");
  EXPECT_EQ(tables.FindResidentBarcodeEntry(2, 7, "Width 10.0 mils, Aspect Ratio 1:2.0")->dots, 3);
  EXPECT_NE(tables.FindResidentBarcodeEntry(3, 7, "Width 10.4 mils, Aspect Ratio 1:3.0"), nullptr);
  EXPECT_EQ(tables.FindResidentBarcodeEntry(1, 0, ""), nullptr);

  // A bad class or symbology or no array leaves the caller's array alone.
  std::vector<const ResidentBarcodeEntry*> untouched{nullptr};
  tables.GetResidentBarcodeEntries(0, 0, &untouched);
  tables.GetResidentBarcodeEntries(1, -1, &untouched);
  EXPECT_EQ(untouched.size(), 1u);
  EXPECT_EQ(tables.GetResidentBarcodeEntries(1, 0, nullptr), 0);
}

// Walks every built-in row, so one wrong figure is caught even if no lookup test names it.
TEST_F(ThermalTablesTest, BarcodeRowsKeepTheirInvariants) {
  const std::set<int32_t> eanFamily{0, 8, 9, 10, 12, 17};
  const std::set<int32_t> ratioSelectable{1, 16, 19, 20};
  for (const ResidentBarcodeRow& row : ResidentBarcodeRows()) {
    // Adds class, symbology and label to a failure message; without it a failing row could not be
    // told from the others.
    SCOPED_TRACE(std::to_string(row.printerClass) + "/" + std::to_string(row.symbology) + "/" + row.sizeLabel);
    EXPECT_EQ(row.ratioSelectable, ratioSelectable.count(row.symbology) ? 1 : 0);
    // Class 4 shares the sizes of class 1.
    if (row.printerClass == 4) {
      EXPECT_NE(tables.FindResidentBarcodeEntry(1, row.symbology, row.sizeLabel), nullptr);
      // Class 4 rows skip the checks below, whose resolution choice covers only classes 1 to 3 and
      // would treat class 4 as 192.
      continue;
    }
    // The mils text is the dots at the class's resolution, except the figures given for PDF417 (9.8) and
    // class 2's EAN/UPC ("10").
    int dpi = row.printerClass == 1 ? 203 : row.printerClass == 2 ? 300 : 192;
    char mils[16];
    std::snprintf(mils, sizeof mils, "%.1f", row.dots * 1000.0 / dpi);
    // Both exceptions are tied to one dot count, so other rows of the same symbologies are still
    // checked. For class 1, 2 dots would compute to "9.9" where the row says 9.8.
    bool given = (row.printerClass == 1 && row.symbology == 7 && row.dots == 2) ||
                 (row.printerClass == 2 && eanFamily.count(row.symbology) && row.dots == 3);
    if (!given) {
      EXPECT_EQ(std::string(row.mils), mils);
    }
    // Every class offers the same printer codes per symbology.
    if (row.printerClass != 1) {
      bool found = false;
      // Compares the printer code within one symbology only, as the same code may appear under
      // several.
      for (const ResidentBarcodeRow& one : ResidentBarcodeRows())
        found |= one.printerClass == 1 && one.symbology == row.symbology && one.printerCode == row.printerCode;
      EXPECT_TRUE(found);
    }
  }
}

TEST_F(ThermalTablesTest, FontSizesFollowTheMagnifications) {
  struct Case {
    int32_t printerClass;
    const char* name;
    std::vector<int32_t> sizes;
  };
  // Sizes must be listed in table order, since the vectors are compared element by element. An
  // empty list means that the class has no font of that exact name.
  const Case cases[] = {
      {1, "Standard", {11, 19, 27, 36, 44}},
      {1, "CG Triumvirate (7 pt.)", {6, 12, 17, 23, 29, 35, 40}},
      {1, "CG Triumvirate (9 pt.)", {7, 14, 21, 28, 35, 42, 49}},
      {1, "CG Triumvirate (11 pt.)", {7, 14, 21, 28, 35, 42, 49}},
      {1, "CG Triumvirate (15 pt.)", {7, 14, 21, 28, 35, 42, 49}},
      {2, "CG Triumvirate", {5, 10, 14, 19, 24, 29, 34}},
      {2, "CG Triumvirate (7 pt.)", {6, 13, 19, 26, 32, 39, 45}},
      {2, "CG Triumvirate (9 pt.)", {8, 15, 23, 31, 38, 46, 54}},
      {2, "CG Triumvirate (11 pt.)", {8, 17, 25, 34, 42, 50, 59}},
      {2, "CG Triumvirate (15 pt.)", {13, 25, 38, 51, 64, 76, 89}},
      {3, "Bold", {18, 36, 54, 72, 90}},
      {4, "Standard", {11, 19, 27, 36, 44}},
      {4, "Bold", {}},
      {1, "standard", {}},  // names are case-sensitive
  };
  for (const Case& c : cases) EXPECT_EQ(FontSizes(c.printerClass, c.name), c.sizes) << c.name;
  std::vector<const ResidentFontEntry*> entries;
  tables.GetResidentFontEntries(1, "CG Triumvirate (7 pt.)", &entries);
  // The -1.0 marks a missing direct size, so these sizes come from the scaled height: 56 x 0.72 =
  // 40.32, listed as 40.
  EXPECT_DOUBLE_EQ(entries[0]->directSize, -1.0);
  EXPECT_DOUBLE_EQ(entries[6]->scaledHeight, 56.0);
  tables.GetResidentFontEntries(1, "Standard", &entries);
  // The reverse case: Standard has a direct size and leaves the scaled height at -1.0.
  EXPECT_DOUBLE_EQ(entries[0]->scaledHeight, -1.0);
}

TEST_F(ThermalTablesTest, ResidentTextIsCutToWhatFits) {
  EXPECT_EQ(Fit(1, "ABCDEFGHIJ", 1440, "Standard", 11), 10);
  // One inch is 203 dots. Fourteen characters take 14 x 14 + 3 = 199 dots, and a fifteenth would
  // make it 213.
  EXPECT_EQ(Fit(1, "ABCDEFGHIJKLMNOPQRST", 1440, "Standard", 11), 14);
  // The limit is 20 dots: one character takes 17, two would take 31.
  EXPECT_EQ(Fit(1, "ABCDEFGHIJ", 144, "Standard", 11), 1);
  EXPECT_EQ(Fit(1, "ABCDEFGHIJ", 1440, "Standard", 12), -1);  // no magnification has size 12
  EXPECT_EQ(Fit(1, "", 1440, "Standard", 11), -1);
  // Class 4 lists Standard at size 11, but the fit knows no resolution for it.
  EXPECT_EQ(Fit(4, "ABC", 1440, "Standard", 11), -1);
  EXPECT_EQ(Fit(1, "ABC", 1440, "CG Triumvirate (7 pt.)", 6), -1);  // no font code under that name
  EXPECT_EQ(Fit(2, "ABCDEFGHIJ", 1440, "Reduced", 4), 10);  // 300 dpi: 10 x 10 + 2 = 102 <= 300
  EXPECT_EQ(Fit(3, "ABCDEFGHIJ", 10, "Standard", 11), 10);  // 192 dpi: no cell width, all fits
  // A width narrower than one gap leaves no character rather than counting below zero.
  EXPECT_EQ(Fit(1, "ABC", 0, "Standard", 11), 0);
}

TEST_F(ThermalTablesTest, PrinterCommandsPerClass) {
  EXPECT_EQ(tables.GetPrinterCommandText(2, "Reset Printer"), "^PR");
  // Class 4 has no entry of that name, so the text is empty although the name is valid for classes
  // 1 to 3.
  EXPECT_EQ(tables.GetPrinterCommandText(4, "Reset Printer"), "");
  // Two adjacent literals, because F would otherwise be taken as part of the hex escape.
  EXPECT_EQ(tables.GetPrinterCommandText(5, "FormFeed"), "\x02" "F");
  EXPECT_EQ(tables.GetPrinterCommandText(6, "Print Configuration and Dot Pattern Label"), "\x02" "Z");
  EXPECT_EQ(tables.GetPrinterCommandText(1, ""), "");
  EXPECT_EQ(tables.GetPrinterCommandText(0, "FormFeed"), "");
  std::vector<const PrinterCommandEntry*> commands;
  tables.GetPrinterCommands(1, &commands);
  // The count has to hold before the entries are indexed, so a mismatch ends the test here.
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0]->name, "FormFeed");
  EXPECT_EQ(commands[4]->name, "Custom Command");
  EXPECT_EQ(commands[4]->command, "");
  tables.GetPrinterCommands(4, &commands);
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[1]->name, "Print Dot Pattern Test Label");
}

// A plain test without the fixture, since these functions work from their arguments alone.
TEST(ThermalHelpersTest, RoundingCodesAndCells) {
  // Exact halves go toward zero on both sides, while anything beyond a half moves away from it.
  EXPECT_EQ(RoundHalfTowardZero(2.5), 2);
  EXPECT_EQ(RoundHalfTowardZero(2.51), 3);
  EXPECT_EQ(RoundHalfTowardZero(-2.5), -2);
  EXPECT_EQ(RoundHalfTowardZero(-2.6), -3);
  EXPECT_EQ(RoundHalfTowardZero(0.4), 0);
  EXPECT_EQ(GetResidentFontCode(1, "EFF Swiss Bold"), 50);
  EXPECT_EQ(GetResidentFontCode(3, "CG Triumvirate 15"), 18);
  EXPECT_EQ(GetResidentFontCode(4, "Standard"), -1);
  EXPECT_EQ(GetResidentFontCode(1, "CG Triumvirate (7 pt.)"), -1);
  EXPECT_EQ(GetResidentFontCellDots(203, 3), 24);
  EXPECT_EQ(GetResidentFontGapDots(203, 2), 1);
  EXPECT_EQ(GetResidentFontCellDots(300, 4), 19);
  // Code 50 has no column of its own and shares the last one with the other codes above 4.
  EXPECT_EQ(GetResidentFontGapDots(300, 50), 5);
  // An unknown code and an unsupported resolution both give 0.
  EXPECT_EQ(GetResidentFontCellDots(300, 7), 0);
  EXPECT_EQ(GetResidentFontCellDots(192, 1), 0);
  // Works out at 87 dots: the cell grows with magnification and count, but the gap is added once
  // and unscaled.
  EXPECT_EQ(GetResidentTextWidthDots(203, 1, 2, 3), 14 * 2 * 3 + 3);
}

}  // namespace
}  // namespace zt
