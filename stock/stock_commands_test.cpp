/*
 * Runs the stock commands against database files and compares what they return with rows read back
 * through plain SQL. Each command case gets fresh files holding the small catalogue, and the
 * search cases share one filled set. A command works on whichever database the holder has
 * selected, so a case that writes switches to the user database first, while one that only reads
 * can use the catalogue that is selected at the start. A query gives its rows only after Run, and
 * the helpers keep that order.
 */
#include "stock/stock_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::Column;
using testing::SqlRows;
using testing::StockFiles;

std::vector<std::string> Names(const CStockRecordArray& stocks) {
  std::vector<std::string> out;
  for (const CStockRecord& s : stocks) out.push_back(s.GetStockName());
  return out;
}

// Sets enough distinct values that a column stored in the wrong place shows up when the row is
// read back. StockID is left unset, because these tests find stocks by name.
CStockRecord Named(const std::string& name) {
  CStockRecord r;
  r.SetStockName(name);
  r.SetPaperOrientation("L");
  r.SetPaperType("S");
  r.SetPaperWidth(8.5);
  r.SetPaperHeight(11);
  r.SetNumberOfColumns(2);
  r.SetNumberOfRows(5);
  r.SetColumnSpacing(0.25);
  r.SetPaperAlignment("C");
  r.SetBackgroundColor(0x00FF8000);
  r.SetHasBackground(1);
  r.SetComments("note");
  return r;
}

// Takes a temporary command by rvalue reference, so a derived command is passed without being
// sliced. The result is 1 when the statement ran and 0 when the database refused it; it is not a
// count of changed rows.
int32_t Write(CStockQuery&& command) {
  command.Run();
  return command.GetExecuteResult();
}

// Mode 3 looks a stock up by the name in the key record. The query holds a pointer to that local
// key, so it has to run before this function returns; the array goes back by value and outlives
// both.
CStockRecordArray StockOf(const std::string& name) {
  CStockRecord key;
  key.SetStockName(name);
  CStockListQuery query(3, &key);
  query.Run();
  return query.GetStocks();
}

// A small catalogue: two families, stocks offered by two materials.
void FillCatalogue(StockFiles& f) {
  f.AddCatalogueStock("Letter Sheets", 1, "Paper", "Letter 30-up 2.625 x 1 in", 2.625, 1, 10, 3);
  f.AddCatalogueStock("Letter Sheets", 1, "Film", "Letter 10-up 4 x 2 in", 4, 2, 5, 2);
  // The family numbers 1 and 4 leave a gap on purpose of the check below: a listing that returned
  // positions instead of stored numbers would give 2 here, not 4.
  f.AddCatalogueStock("Thermal Rolls (inch)", 4, "Direct Thermal", "Roll 4 x 6 in", 4, 6, 1, 1);
  f.AddCatalogueStock("Thermal Rolls (inch)", 4, "Direct Thermal", "Roll 2 x 1 in", 2, 1, 1, 1);
  // a stock offered twice, by two materials
  SqlRows(
      f.catalogue,
      "INSERT INTO Manufacturer SELECT 'Thermal Transfer', 4, StockID FROM Stock WHERE StockName = 'Roll 4 x 6 in'");
}

// The name appears in the failure trace, and the check receives files that already hold the
// catalogue.
struct CommandCase {
  const char* name;
  std::function<void(StockFiles&)> check;
};

const CommandCase kCommandCases[] = {
    {"names with a quote and a percent sign are values, not SQL",
     [](StockFiles& f) {
       f.holder.SetActiveDatabase(CStockDatabase::kUser);
       CStockRecord quoted = Named("O'Neil 50% labels");
       // Differs from the first name only by an X where that one has a percent sign. Were the name
       // used as a LIKE pattern, a lookup of the first would find both rows.
       CStockRecord lookalike = Named("O'Neil 50X labels");
       ASSERT_EQ(Write(CInsertStockQuery(&quoted)), 1);
       ASSERT_EQ(Write(CInsertStockQuery(&lookalike)), 1);
       // The different letter case must still find the row, and the size of 1 shows that the
       // percent sign matched only itself.
       CStockRecordArray found = StockOf("o'neil 50% LABELS");
       ASSERT_EQ(found.GetSize(), 1);
       EXPECT_EQ(found[0].GetStockName(), "O'Neil 50% labels");
       EXPECT_EQ(found[0].GetPaperOrientation(), "L");
       EXPECT_DOUBLE_EQ(found[0].GetPaperWidth(), 8.5);
       EXPECT_DOUBLE_EQ(found[0].GetColumnSpacing(), 0.25);
       EXPECT_EQ(found[0].GetBackgroundColor(), 0x00FF8000);
       EXPECT_EQ(found[0].GetComments(), "note");
       // The quote and the semicolons would end the statement early if the comment were pasted
       // into the SQL text; it has to come back letter for letter.
       quoted.SetComments("it's changed; DROP TABLE Stock; --");
       EXPECT_EQ(Write(CUpdateStockQuery(&quoted)), 1);
       EXPECT_EQ(StockOf("O'Neil 50% labels")[0].GetComments(), "it's changed; DROP TABLE Stock; --");
       EXPECT_EQ(Write(CDeleteStockQuery(&quoted)), 1);
       // Only the lookalike is left, so the delete also compared the whole name and did not treat
       // the percent sign as a wildcard.
       EXPECT_EQ(Column(SqlRows(f.user, "SELECT StockName FROM Stock")), std::vector<std::string>{"O'Neil 50X labels"});
     }},
    {"a name already used is refused a second row",
     [](StockFiles& f) {
       f.holder.SetActiveDatabase(CStockDatabase::kUser);
       CStockRecord first = Named("Same");
       CStockRecord second = Named("SAME");
       ASSERT_EQ(Write(CInsertStockQuery(&first)), 1);
       QuietDatabaseErrors quiet;
       // The second name differs from the first only in letter case, which is enough for the
       // insert to be refused with 0.
       EXPECT_EQ(Write(CInsertStockQuery(&second)), 0);
       EXPECT_EQ(SqlRows(f.user, "SELECT COUNT(*) FROM Stock")[0][0], "1");
     }},
    {"no match gives empty arrays while writes still succeed",
     [](StockFiles& f) {
       f.holder.SetActiveDatabase(CStockDatabase::kUser);
       CStockRecord nothing = Named("Nothing");
       EXPECT_TRUE(StockOf("Nothing").IsEmpty());
       CShapeQuery shapes(&nothing);
       shapes.Run();
       EXPECT_TRUE(shapes.GetShapes().IsEmpty());
       // An update or delete that touches no row still reports 1. A caller that must know whether
       // a stock exists has to look it up first, as WriteStock does.
       EXPECT_EQ(Write(CUpdateStockQuery(&nothing)), 1);
       EXPECT_EQ(Write(CDeleteShapesQuery(&nothing)), 1);
       EXPECT_EQ(Write(CDeleteStockQuery(&nothing)), 1);
       f.holder.SetActiveDatabase(CStockDatabase::kCatalogue);
       CManufacturerQuery makers(2, "No Such Family");
       makers.Run();
       EXPECT_TRUE(makers.GetManufacturers().IsEmpty());
       // Finding nothing is not an error, so no message may have been shown by the steps above.
       EXPECT_TRUE(f.m_recorded.shown.empty());
     }},
    {"a null Comments column reads as an empty text and the row is kept",
     [](StockFiles& f) {
       SqlRows(f.catalogue, "UPDATE Stock SET Comments = NULL, BackgroundImage = NULL");
       CStockListQuery all(2);
       all.Run();
       // Mode 2 lists the whole Stock table. There are four rows, not five, because the second
       // offer of the 4 x 6 roll added a Manufacturer row and no Stock row.
       ASSERT_EQ(all.GetStocks().GetSize(), 4);
       for (const CStockRecord& s : all.GetStocks()) {
         EXPECT_EQ(s.GetComments(), "");
         EXPECT_EQ(s.GetBackgroundImage(), "");
       }
       EXPECT_EQ(Names(all.GetStocks()), (std::vector<std::string>{"Letter 10-up 4 x 2 in", "Letter 30-up 2.625 x 1 in",
                                                                   "Roll 2 x 1 in", "Roll 4 x 6 in"}));
     }},
    {"family, maker and shape listings keep their statements' order",
     [](StockFiles& f) {
       // Shape 3 goes in before shape 2, so the order 1, 2, 3 expected below cannot come from the
       // order of insertion. Row 1 is already there from the catalogue.
       SqlRows(f.catalogue,
               "INSERT INTO Shape SELECT StockID, 3, 'E', 0.5, 0.5, 1, 1, 0, 0, 'D' FROM Stock WHERE StockName = 'Roll "
               "4 x 6 in';"
               "INSERT INTO Shape SELECT StockID, 2, 'R', 0.25, 0.25, 2, 2, 0, 0, 'O' FROM Stock WHERE StockName = "
               "'Roll 4 x 6 in'");
       CStockRecord roll;
       roll.SetStockName("ROLL 4 x 6 IN");
       CShapeQuery shapes(&roll);
       shapes.Run();
       ASSERT_EQ(shapes.GetShapes().GetSize(), 3);
       for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(shapes.GetShapes()[i].GetShapeIndex(), i + 1);
       EXPECT_EQ(shapes.GetShapes()[1].GetOperation(), "O");
       EXPECT_DOUBLE_EQ(shapes.GetShapes()[2].GetShiftX(), 0.5);
       EXPECT_EQ(shapes.GetShapes()[2].GetStockID(), StockOf("Roll 4 x 6 in")[0].GetStockID());
       // Mode 0 lists the families, each once although each holds two stocks.
       CTemplateQuery families(0);
       families.Run();
       ASSERT_EQ(families.GetTemplates().GetSize(), 2);
       EXPECT_EQ(families.GetTemplates()[1].GetTemplateID(), 4);
       EXPECT_EQ(families.GetTemplates()[1].GetTemplateName(), "Thermal Rolls (inch)");
       CManufacturerQuery makers(2, "thermal rolls (INCH)");
       makers.Run();
       ASSERT_EQ(makers.GetManufacturers().GetSize(), 2);
       EXPECT_EQ(makers.GetManufacturers()[0].GetManufacturerName(), "Direct Thermal");
       EXPECT_EQ(makers.GetManufacturers()[1].GetManufacturerName(), "Thermal Transfer");
       // Mode 0 narrows by family and material together, while mode 1 further down takes a family
       // record alone. Both give the same two rolls here, since Direct Thermal offers both.
       CStockListQuery ofMaker(0, "Thermal Rolls (inch)", "Direct Thermal");
       ofMaker.Run();
       EXPECT_EQ(Names(ofMaker.GetStocks()), (std::vector<std::string>{"Roll 2 x 1 in", "Roll 4 x 6 in"}));
       CTemplateRecord family;
       family.SetTemplateName("Thermal Rolls (inch)");
       CStockListQuery ofFamily(1, &family);
       ofFamily.Run();
       EXPECT_EQ(Names(ofFamily.GetStocks()), (std::vector<std::string>{"Roll 2 x 1 in", "Roll 4 x 6 in"}));
       EXPECT_NE(ofFamily.GetStocks()[0].GetStockID(), 0);
       // Mode 1 goes the other way, from a stock and a material to the families that hold them.
       CTemplateQuery familiesOf(1, "Roll 4 x 6 in", "Thermal Transfer");
       familiesOf.Run();
       ASSERT_EQ(familiesOf.GetTemplates().GetSize(), 1);
       EXPECT_EQ(familiesOf.GetTemplates()[0].GetTemplateName(), "Thermal Rolls (inch)");
     }},
    {"an unknown mode runs nothing and gives an empty array",
     [](StockFiles&) {
       CStockListQuery list(7);
       list.Run();
       EXPECT_TRUE(list.GetStocks().IsEmpty());
       // The empty statement text shows that the unknown mode built no SQL at all, rather than a
       // query that happened to match nothing.
       EXPECT_TRUE(list.GetStatementText().empty());
       CTemplateQuery families(5);
       families.Run();
       EXPECT_TRUE(families.GetTemplates().IsEmpty());
       EXPECT_TRUE(families.GetStatementText().empty());
       // Indexing an empty array throws, so callers test IsEmpty before they take element 0.
       EXPECT_THROW(list.GetStocks()[0], std::invalid_argument);
     }},
};

TEST(StockCommandsTest, CommandCases) {
  for (const CommandCase& c : kCommandCases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so rows written by one case cannot affect the next.
    StockFiles files;
    FillCatalogue(files);
    c.check(files);
  }
}

// The criteria are texts, as a user would type them. A percent sign matches anything, and a width
// or height equal to the "Any" word sets no limit.
struct SearchCase {
  const char* name;
  std::string sort, family, maker, stock, rows, columns, width, height;
  std::vector<std::string> stocks;  // found rows, in order
  // Runs parallel to stocks: entry i is the material of found row i, so a stock offered by two
  // materials appears twice.
  std::vector<std::string> makers;
};

TEST(StockCommandsTest, SearchCases) {
  // The catalogue has five offers of four stocks, hence five rows when nothing narrows the search.
  // Sizes are compared after rounding to hundredths: a typed 2.63 finds the width 2.625, and 6.004
  // finds 6. With the empty sort text, the family given does not narrow the list, and the Letter
  // stocks are found too.
  const SearchCase cases[] = {
      {"everything by product",
       "PRODUCT",
       "",
       "%",
       "%",
       "%",
       "%",
       "Any",
       "Any",
       {"Letter 10-up 4 x 2 in", "Letter 30-up 2.625 x 1 in", "Roll 2 x 1 in", "Roll 4 x 6 in", "Roll 4 x 6 in"},
       {"Film", "Paper", "Direct Thermal", "Direct Thermal", "Thermal Transfer"}},
      {"everything by material",
       "MANUFACTURER",
       "",
       "%",
       "%",
       "%",
       "%",
       "Any",
       "Any",
       {"Roll 2 x 1 in", "Roll 4 x 6 in", "Letter 10-up 4 x 2 in", "Letter 30-up 2.625 x 1 in", "Roll 4 x 6 in"},
       {"Direct Thermal", "Direct Thermal", "Film", "Paper", "Thermal Transfer"}},
      {"any other order sorts by family",
       "",
       "Thermal Rolls (inch)",
       "%",
       "%",
       "%",
       "%",
       "Any",
       "Any",
       {"Letter 10-up 4 x 2 in", "Letter 30-up 2.625 x 1 in", "Roll 2 x 1 in", "Roll 4 x 6 in", "Roll 4 x 6 in"},
       {"Film", "Paper", "Direct Thermal", "Direct Thermal", "Thermal Transfer"}},
      {"a family and a width rounded to hundredths",
       "PRODUCT",
       "Letter%",
       "%",
       "%",
       "%",
       "%",
       "2.63",
       "Any",
       {"Letter 30-up 2.625 x 1 in"},
       {"Paper"}},
      {"a typed name with a wildcard and a quote",
       "PRODUCT",
       "",
       "%",
       "Roll _ x 6%",
       "1",
       "%",
       "4",
       "6.004",
       {"Roll 4 x 6 in", "Roll 4 x 6 in"},
       {"Direct Thermal", "Thermal Transfer"}},
      {"a quote in the search text matches nothing and breaks nothing",
       "PRODUCT",
       "",
       "%' OR '1'='1",
       "%",
       "%",
       "%",
       "Any",
       "Any",
       {},
       {}},
  };
  // One set of files is enough for this table, because a search only reads.
  StockFiles files;
  FillCatalogue(files);
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStockSearchRecord criteria;
    criteria.SetSortOrder(c.sort);
    criteria.SetTemplateFilter(c.family);
    criteria.SetManufacturerName(c.maker);
    criteria.SetStockName(c.stock);
    criteria.SetRowsText(c.rows);
    criteria.SetColumnsText(c.columns);
    criteria.SetWidthText(c.width);
    criteria.SetHeightText(c.height);
    // Must be the same word as in the width and height columns of the table, or those texts would
    // be taken as sizes.
    criteria.SetAnyText("Any");
    CStockSearchQuery search(&criteria);
    search.Run();
    std::vector<std::string> stocks, makers;
    for (const CStockSearchRecord& r : search.GetResults()) {
      stocks.push_back(r.GetStockName());
      makers.push_back(r.GetManufacturerName());
      EXPECT_EQ(r.GetShapeIndex(), 1);
    }
    EXPECT_EQ(stocks, c.stocks);
    EXPECT_EQ(makers, c.makers);
  }
  // Checked after the whole table, so it also covers the text with quotes: that search has to run
  // without a database error, not merely return no rows.
  EXPECT_TRUE(files.m_recorded.shown.empty());
}

}  // namespace
}  // namespace zt
