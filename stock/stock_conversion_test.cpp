/*
 * Checks the mapping between stock rows and the template in both directions, and the rounding and
 * unit helpers. The load tests build rows in memory and need no database. The store tests write
 * through StoreTemplateAsStock and then inspect the user file with plain SQL, so a mistake shared
 * by storing and loading cannot hide itself. Loading reads the selected database, so tests that
 * store and then load ask for the user database to stay selected.
 */
#include "stock/stock_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/label_file.h"
#include "stock/stock_commands.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::Column;
using testing::SqlRows;
using testing::StockFiles;

// The shift grows with the index, so a test can tell which row ended up in which slot. Index 1
// gets a type and operation different from the others, which keeps the outline apart from the
// regions.
CShapeRecord ShapeRow(int32_t index, double width = 1.5) {
  CShapeRecord s;
  // The mapping does not look at StockID, so this number has no bearing on the results.
  s.SetStockID(7);
  s.SetShapeIndex(index);
  s.SetShapeType(index == 1 ? "R" : "E");
  s.SetShiftX(0.1 * index);
  s.SetShiftY(0.05);
  s.SetShapeWidth(width);
  s.SetShapeHeight(0.75);
  s.SetCornerWidth(0.0625);
  s.SetCornerHeight(0.0625);
  s.SetOperation(index == 1 ? "N" : "D");
  return s;
}

CStockRecordArray OneStock() {
  CStockRecordArray stocks;
  CStockRecord r;
  r.SetStockName("Roll 4 x 6 in");
  // A whole word, to show that only its first letter reaches the template.
  r.SetPaperOrientation("Landscape");
  r.SetPaperType("T");
  r.SetPaperWidth(4.25);
  r.SetPaperHeight(6.125);
  r.SetNumberOfColumns(1);
  r.SetNumberOfRows(1);
  r.SetColumnSpacing(0.125);
  r.SetRowSpacing(0.25);
  r.SetPaperAlignment("C");
  r.SetHasBackground(2);
  r.SetBackgroundColor(0x00123456);
  r.SetBackgroundImage(std::string(300, 'i'));
  // One letter more than the record holds, the smallest text that must be cut.
  r.SetComments(std::string(256, 'c'));
  stocks.Add(r);
  return stocks;
}

struct LoadCase {
  const char* name;
  std::vector<int32_t> indexes;  // Shape rows in the order the query gives them
  int32_t regionCount;
  // May name slots at or beyond regionCount, since a row after a gap still fills its slot.
  std::vector<int32_t> filledSlots;
};

TEST(StockConversionTest, LoadCases) {
  // For 1, 2, 17 the count starts at 2, but 17 fills no slot, so slot 1 is empty and the count
  // ends at 1. With eighteen rows it starts at 17, is limited to 15, and the indexes 17 and 18 are
  // skipped.
  const LoadCase cases[] = {
      {"rows 1, 2, 3 give two regions", {1, 2, 3}, 2, {0, 1}},
      {"rows 1, 2, 4 stop the count at the empty slot", {1, 2, 4}, 1, {0, 2}},
      {"index 0 after the outline is skipped but counted", {1, 0, 2}, 1, {0}},
      {"index 17 is skipped but counted", {1, 2, 17}, 1, {0}},
      {"the first row is the outline whatever its index", {0, 1, 2}, 1, {0}},
      {"more than sixteen rows keep fifteen regions",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       15,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"an outline alone has no region", {1}, 0, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CShapeRecordArray shapes;
    for (int32_t i : c.indexes) shapes.Add(ShapeRow(i));
    CLabelStockTemplate t;
    ApplyStockRowsToTemplate(OneStock(), shapes, t);
    EXPECT_EQ(t.regionCount, c.regionCount);
    // The outline keeps the index of its row as read, so the case that starts with 0 expects 0 and
    // not 1.
    EXPECT_EQ(t.ShapeIndex, c.indexes[0]);
    EXPECT_FLOAT_EQ(t.ShiftX, static_cast<float>(0.1 * c.indexes[0]));
    std::vector<int32_t> filled;
    // Goes through all the slots rather than stopping at regionCount; otherwise slot 2 of the 1,
    // 2, 4 case would go unnoticed.
    for (int slot = 0; slot < CLabelStockTemplate::kMaxRegions; ++slot)
      if (t.RegionFromStock[slot]) filled.push_back(slot);
    EXPECT_EQ(filled, c.filledSlots);
    for (int32_t slot : c.filledSlots) {
      EXPECT_EQ(t.RegionShapeIndex[slot], slot + 2);
      EXPECT_EQ(t.RegionShapeType[slot], 'E');
      EXPECT_EQ(t.RegionOperation[slot], 'D');
      EXPECT_FLOAT_EQ(t.RegionShiftX[slot], static_cast<float>(0.1 * (slot + 2)));
    }
  }
}

TEST(StockConversionTest, StockColumnsBecomeTemplateFields) {
  CShapeRecordArray shapes;
  shapes.Add(ShapeRow(1, 4.0));
  CLabelStockTemplate t;
  // No Stock or Shape column feeds this field, so only the reset can bring it back to 0.
  t.thermalPrinterTemplate = 3;
  ApplyStockRowsToTemplate(OneStock(), shapes, t);
  EXPECT_EQ(t.PaperOrientation, 'L');
  EXPECT_EQ(t.PaperType, 'T');
  EXPECT_EQ(t.PaperAlignment, 'C');
  EXPECT_FLOAT_EQ(t.PaperWidth, 4.25f);
  EXPECT_FLOAT_EQ(t.PaperHeight, 6.125f);
  EXPECT_FLOAT_EQ(t.ColumnSpacing, 0.125f);
  EXPECT_FLOAT_EQ(t.RowSpacing, 0.25f);
  EXPECT_EQ(t.HasBackground, 2);
  EXPECT_EQ(t.BackgroundColor, 0x00123456u);
  EXPECT_FLOAT_EQ(t.ShapeWidth, 4.0f);
  EXPECT_EQ(t.thermalPrinterTemplate, 0);  // reset first
  // longer texts are cut to the 255 letters the record holds
  EXPECT_EQ(t.GetBackgroundImageText().size(), 255u);
  EXPECT_EQ(t.GetCommentsText().size(), 255u);
}

// Two rows do not say which stock is meant, and no row says nothing, so both leave the width at 9.
// The empty shape array ends the mapping early, so the regions are not touched either.
TEST(StockConversionTest, NoSingleStockRowKeepsTheStockFields) {
  CStockRecordArray two = OneStock();
  two.Add(two[0]);
  CLabelStockTemplate t;
  t.PaperWidth = 9.0f;
  ApplyStockRowsToTemplate(two, CShapeRecordArray(), t);
  EXPECT_FLOAT_EQ(t.PaperWidth, 9.0f);
  ApplyStockRowsToTemplate(CStockRecordArray(), CShapeRecordArray(), t);
  EXPECT_FLOAT_EQ(t.PaperWidth, 9.0f);
}

// Builds a template whose slot i carries the given index and the width 0.5 + 0.25 * i, which gives
// 0.5, 0.75, 1.0 for three regions. The list must not be longer than the number of region slots,
// since it is written without a check.
CLabelStockTemplate TemplateWithRegions(std::vector<int32_t> indexes) {
  CLabelStockTemplate t;
  t.PaperOrientation = 'P';
  // Deliberately not 1, so the tests can see that storing numbers the outline itself.
  t.ShapeIndex = 6;
  t.ShapeWidth = 2.625f;
  t.ShapeHeight = 1.0f;
  t.regionCount = static_cast<int32_t>(indexes.size());
  for (size_t i = 0; i < indexes.size(); ++i) {
    t.RegionShapeIndex[i] = indexes[i];
    t.RegionShapeType[i] = 'E';
    t.RegionShapeWidth[i] = 0.5f + 0.25f * static_cast<float>(i);
    t.RegionOperation[i] = 'O';
  }
  t.SetCommentsText("template comment");
  return t;
}

// The name is pasted into the statement, so it must not contain a single quote. Letter case does
// not matter: "Mine" also finds a stock stored as "MINE".
std::vector<std::string> ShapeIndexesOf(const std::string& file, const std::string& name) {
  return Column(SqlRows(file, "SELECT ShapeIndex FROM Shape JOIN Stock USING (StockID) WHERE StockName = '" + name +
                                  "' ORDER BY ShapeIndex"));
}

// Each check starts with empty databases, as this table is run without filling the catalogue.
struct StoreCase {
  const char* name;
  std::function<void(StockFiles&)> check;
};

const StoreCase kStoreCases[] = {
    {"regions numbered 2, 5, 9 are stored as rows 2, 3, 4 after the outline row 1",
     [](StockFiles& f) {
       EXPECT_EQ(StoreTemplateAsStock("Mine", TemplateWithRegions({2, 5, 9})), StoreStockResult::stored);
       EXPECT_EQ(ShapeIndexesOf(f.user, "Mine"), (std::vector<std::string>{"1", "2", "3", "4"}));
       // Shape 4 is slot 2, whose width is 0.5 + 0.25 * 2 = 1.0. This ties the new number to the
       // right region, not just to the right count.
       EXPECT_EQ(SqlRows(f.user, "SELECT ShapeWidth, Operation FROM Shape WHERE ShapeIndex = 4")[0],
                 (std::vector<std::string>{"1.0", "O"}));
       EXPECT_EQ(SqlRows(f.user, "SELECT Comments FROM Stock")[0][0], "template comment");
       // The default options write to the user database and then select the catalogue.
       EXPECT_EQ(f.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
     }},
    {"a region count of 0 writes the Stock row and one Shape row",
     [](StockFiles& f) {
       EXPECT_EQ(StoreTemplateAsStock("Plain", TemplateWithRegions({})), StoreStockResult::stored);
       EXPECT_EQ(ShapeIndexesOf(f.user, "Plain"), std::vector<std::string>{"1"});
     }},
    {"replacing keeps the StockID and writes the shapes anew; a name already used is replaced",
     [](StockFiles& f) {
       ASSERT_EQ(StoreTemplateAsStock("Mine", TemplateWithRegions({2, 3, 4})), StoreStockResult::stored);
       // Remembered before the second store: other rows refer to a stock by this number, so
       // replacing must not hand out a new one.
       std::string id = SqlRows(f.user, "SELECT StockID FROM Stock")[0][0];
       CLabelStockTemplate changed = TemplateWithRegions({2});
       changed.PaperWidth = 4.0f;
       ASSERT_EQ(StoreTemplateAsStock("MINE", changed), StoreStockResult::stored);
       // One row with the old StockID but the new spelling and width, so the name itself is
       // rewritten along with the other columns.
       EXPECT_EQ(SqlRows(f.user, "SELECT StockID, StockName, PaperWidth FROM Stock"),
                 (std::vector<std::vector<std::string>>{{id, "MINE", "4.0"}}));
       // The first store left four shapes; only two may remain, so the old shapes 3 and 4 were
       // removed.
       EXPECT_EQ(ShapeIndexesOf(f.user, "Mine"), (std::vector<std::string>{"1", "2"}));
     }},
    {"a failure after the Stock row changes nothing",
     [](StockFiles& f) {
       ASSERT_EQ(StoreTemplateAsStock("Kept", TemplateWithRegions({2})), StoreStockResult::stored);
       // Lets shapes 1 and 2 in and fails on shape 3. By then the Stock row has been written and
       // the old shapes deleted, so only a rollback can restore them.
       SqlRows(f.user,
               "CREATE TRIGGER refuse AFTER INSERT ON Shape WHEN NEW.ShapeIndex = 3 "
               "BEGIN SELECT RAISE(ABORT, 'injected'); END");
       auto before = SqlRows(f.user, "SELECT * FROM Stock NATURAL JOIN Shape ORDER BY ShapeIndex");
       // Two regions are the fewest that reach shape 3 and set off the trigger.
       CLabelStockTemplate changed = TemplateWithRegions({2, 3});
       changed.PaperWidth = 1.0f;
       EXPECT_EQ(StoreTemplateAsStock("Kept", changed), StoreStockResult::failed);
       // An unused name takes the insert path, so its new Stock row has to vanish as well; the
       // count of 1 below confirms it.
       EXPECT_EQ(StoreTemplateAsStock("New one", changed), StoreStockResult::failed);
       EXPECT_EQ(SqlRows(f.user, "SELECT * FROM Stock NATURAL JOIN Shape ORDER BY ShapeIndex"), before);
       EXPECT_EQ(SqlRows(f.user, "SELECT COUNT(*) FROM Stock")[0][0], "1");
       EXPECT_EQ(f.m_recorded.shown.size(), 2u);  // the database layer's own error, once per store
       EXPECT_EQ(f.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
     }},
    {"an empty name stores nothing and shows nothing",
     [](StockFiles& f) {
       // The empty name is turned away before the transaction starts, so there is no database
       // error to show.
       EXPECT_EQ(StoreTemplateAsStock("", TemplateWithRegions({2})), StoreStockResult::emptyName);
       EXPECT_EQ(SqlRows(f.user, "SELECT COUNT(*) FROM Stock")[0][0], "0");
       EXPECT_TRUE(f.m_recorded.shown.empty());
     }},
    {"a store into the catalogue fails: it is read-only",
     [](StockFiles& f) {
       StoreStockOptions options;
       options.database = CStockDatabase::kCatalogue;
       EXPECT_EQ(StoreTemplateAsStock("Mine", TemplateWithRegions({}), options), StoreStockResult::failed);
       EXPECT_EQ(SqlRows(f.catalogue, "SELECT COUNT(*) FROM Stock")[0][0], "0");
     }},
    {"the caller's comments and selection, a quoted name, and a round trip through the database",
     [](StockFiles& f) {
       StoreStockOptions options;
       options.commentsFromTemplate = false;
       // Differs from the "template comment" that the helper sets, so reading it back proves which
       // of the two texts was stored.
       options.comments = "typed in the dialog, \u0141\u00F3d\u017A";
       // Needed for the load below, which reads from whatever database is selected.
       options.selectAfterwards = CStockDatabase::kUser;
       CLabelStockTemplate t = TemplateWithRegions({2, 3});
       t.PaperOrientation = 'L';
       t.BackgroundColor = 0x00ABCDEF;
       t.SetBackgroundImageText("/home/\u0142ukasz/caf\u00E9.png");
       ASSERT_EQ(StoreTemplateAsStock("Bob's 100% best", t, options), StoreStockResult::stored);
       EXPECT_EQ(f.holder.GetActiveDatabase(), CStockDatabase::kUser);
       CLabelStockTemplate back;
       LoadStockIntoTemplate("Bob's 100% best", back);
       EXPECT_EQ(back.PaperOrientation, 'L');
       EXPECT_EQ(back.BackgroundColor, 0x00ABCDEFu);
       // The database holds text: letters beyond ASCII come back as themselves.
       EXPECT_EQ(back.GetCommentsText(), "typed in the dialog, \u0141\u00F3d\u017A");
       EXPECT_EQ(back.GetBackgroundImageText(), "/home/\u0142ukasz/caf\u00E9.png");
       // Read past the conversion code as well, to show that the file itself holds the text and
       // not some encoding that loading would undo.
       EXPECT_EQ(SqlRows(f.user, "SELECT BackgroundImage FROM Stock")[0][0], "/home/\u0142ukasz/caf\u00E9.png");
       EXPECT_EQ(back.regionCount, 2);
       // The template went in with ShapeIndex 6 and comes back with 1, the number storing gives
       // the outline.
       EXPECT_EQ(back.ShapeIndex, 1);
       EXPECT_FLOAT_EQ(back.RegionShapeWidth[1], 0.75f);
       EXPECT_EQ(SqlRows(f.user, "PRAGMA integrity_check")[0][0], "ok");
       // An empty result means no row points to a parent that does not exist, such as a shape
       // without its stock.
       EXPECT_TRUE(SqlRows(f.user, "PRAGMA foreign_key_check").empty());
     }},
};

TEST(StockConversionTest, StoreCases) {
  for (const StoreCase& c : kStoreCases) {
    SCOPED_TRACE(c.name);
    // Fresh files for each case; several cases count the rows of the whole Stock table and would
    // fail on leftovers.
    StockFiles files;
    c.check(files);
  }
}

TEST(StockConversionTest, LoadOverAStockWithMoreRegionsLeavesNoneOfThemInUse) {
  StockFiles f;
  f.holder.SetActiveDatabase(CStockDatabase::kUser);
  // Without this the first store would select the catalogue, and the loads below would not find
  // the stocks.
  StoreStockOptions keepUser;
  keepUser.selectAfterwards = CStockDatabase::kUser;
  ASSERT_EQ(StoreTemplateAsStock("Many", TemplateWithRegions({2, 3, 4, 5}), keepUser), StoreStockResult::stored);
  ASSERT_EQ(StoreTemplateAsStock("Few", TemplateWithRegions({2}), keepUser), StoreStockResult::stored);
  CLabelStockTemplate t;
  LoadStockIntoTemplate("Many", t);
  ASSERT_EQ(t.regionCount, 4);
  // Loads into the same template on purpose: the marks left by the four regions of "Many" must be
  // cleared, or the slots from 1 on would still look filled.
  LoadStockIntoTemplate("Few", t);
  EXPECT_EQ(t.regionCount, 1);
  for (int slot = 1; slot < CLabelStockTemplate::kMaxRegions; ++slot) EXPECT_EQ(t.RegionFromStock[slot], 0) << slot;
  // an unknown name keeps what the template held
  LoadStockIntoTemplate("Nothing", t);
  // The count left by "Few" is still there, because a name with no rows changes nothing.
  EXPECT_EQ(t.regionCount, 1);
}

TEST(StockConversionTest, RoundToThousandths) {
  // 2.6664 has 0.4 of a thousandth left over and is cut to 2.666, while 0.0126 has 0.6 left and
  // goes up to 0.013. The negative values only move toward zero.
  const std::pair<double, double> cases[] = {{0.0125, 0.013},   {2.6664, 2.666}, {1.2345, 1.235}, {-2.6666, -2.666},
                                             {-0.0125, -0.012}, {2.625, 2.625},  {0.0126, 0.013}, {0.0, 0.0}};
  for (auto [x, expected] : cases) EXPECT_DOUBLE_EQ(RoundToThousandths(x), expected) << x;
}

TEST(StockConversionTest, ConvertStockTemplateUnitsChangesExactlyTheLengths) {
  CLabelStockTemplate source = TemplateWithRegions({2, 3});
  // Set to nonzero values, since a zero shift would look the same whether it was converted or not.
  source.ShiftX = 0.5f;
  source.ShiftY = 0.25f;
  // Fills the slots past the count too, so that a conversion running over unused slots would be
  // noticed.
  for (int i = 0; i < CLabelStockTemplate::kMaxRegions; ++i) {
    source.RegionShiftX[i] = 0.1f;
    source.RegionShiftY[i] = 0.2f;
    source.RegionCornerWidth[i] = source.RegionCornerHeight[i] = 0.05f;
  }
  // Going from unit 0 to unit 1 multiplies by 25.4, and unit 2 is one tenth of unit 1: inches,
  // millimetres and centimetres.
  CLabelStockTemplate mm = ConvertStockTemplateUnits(source, 0, 1);
  CLabelStockTemplate expected = source;
  // Multiplies as a double and narrows once, the same steps as the code under test, so the results
  // can be compared exactly.
  auto scaled = [](float v) { return static_cast<float>(static_cast<double>(v) * 25.4); };
  for (float* v : {&expected.PaperWidth, &expected.PaperHeight, &expected.ShapeWidth, &expected.ShapeHeight,
                   &expected.LeftMarginSpacing, &expected.TopMarginSpacing, &expected.CornerWidth,
                   &expected.CornerHeight, &expected.ColumnSpacing, &expected.RowSpacing})
    *v = scaled(*v);
  for (int i = 0; i < 2; ++i) {
    for (float* v : {&expected.RegionShapeWidth[i], &expected.RegionShapeHeight[i], &expected.RegionShiftX[i],
                     &expected.RegionShiftY[i], &expected.RegionCornerWidth[i], &expected.RegionCornerHeight[i]})
      *v = scaled(*v);
  }
  // Compares whole records, so a field that was converted by mistake fails the test as surely as
  // one that was missed.
  EXPECT_TRUE(mm == expected);
  EXPECT_FLOAT_EQ(mm.ShiftX, 0.5f);
  EXPECT_FLOAT_EQ(mm.RegionShiftX[2], 0.1f);  // slot not in use
  // Equal units must give back the very same values, with no rounding from a needless
  // multiplication.
  EXPECT_TRUE(ConvertStockTemplateUnits(source, 2, 2) == source);
  CLabelStockTemplate cm = ConvertStockTemplateUnits(mm, 1, 2);
  // The lengths were narrowed to float twice on the way, so this allows a small difference instead
  // of asking for equality.
  EXPECT_NEAR(cm.PaperWidth, source.PaperWidth * 2.54f, 1e-4);
}

// With two regions in use, 'X' becomes 'D' and 'N' becomes 'O'. Slot 2 lies past the count and
// keeps its 'A'.
TEST(StockConversionTest, UpgradedOperationsOnlyInTheRegionsInUse) {
  CLabelStockTemplate t = TemplateWithRegions({2, 3});
  t.RegionOperation[0] = 'X';
  t.RegionOperation[1] = 'N';
  t.RegionOperation[2] = 'A';
  // The result is 0 even though two operations change, so it is not the number of changes.
  EXPECT_EQ(UpgradeRegionOperations(t), 0);
  EXPECT_EQ(std::string({t.RegionOperation[0], t.RegionOperation[1], t.RegionOperation[2]}), "DOA");
}

}  // namespace
}  // namespace zt
