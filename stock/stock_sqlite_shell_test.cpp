// The files checked by the sqlite3 shell, as a user would: clean integrity and foreign keys, and the
// statements typed by hand give the rows the commands give, in the same order.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "stock/stock_commands.h"
#include "stock/stock_conversion.h"
#include "stock/stock_files.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

// Runs the statements through the sqlite3 program and returns its output line by line; no output
// gives an empty vector. The SQL sits inside double quotes for the command shell, so it may
// contain single-quoted texts but no double quotes, dollar signs or backquotes. Error output is
// merged in, so a failing statement shows up in the compared lines.
std::vector<std::string> Shell(const std::string& file, const std::string& sql) {
  std::string command = "sqlite3 -batch -noheader '" + file + "' \"" + sql + "\" 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"popen failed"};
  char buffer[4096];
  // All output is read before pclose, which waits for the program to end and yields its exit
  // status.
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return lines;
}

TEST(StockSqliteShellTest, CatalogueAndUserFileAfterStores) {
  testing::StockFiles f;
  // The helper has just created an empty catalogue. It is removed so that the prepare step has to
  // supply one, as the family and search checks below need rows.
  std::filesystem::remove(f.catalogue);
  ASSERT_TRUE(PrepareStockFiles(f.m_temp.path(), ZENTAGRA_STOCK_CATALOGUE));
  f.holder.SetActiveDatabase(CStockDatabase::kUser);
  StoreStockOptions keepUser;
  // Keeps the user file active after each store, so the next store, the deletion and the list all
  // work on it.
  keepUser.selectAfterwards = CStockDatabase::kUser;
  CLabelStockTemplate t;
  t.regionCount = 3;
  // The names carry an apostrophe, a percent sign and mixed case, to show that they are taken
  // literally and sorted the same way by both sides.
  for (const char* name : {"b user stock", "A user's stock", "c 100% user stock"})
    ASSERT_EQ(StoreTemplateAsStock(name, t, keepUser), StoreStockResult::stored);
  t.regionCount = 1;
  // Differs from a stored name only in case, so it replaces that stock: the list below holds just
  // the new spelling.
  ASSERT_EQ(StoreTemplateAsStock("A USER'S STOCK", t, keepUser), StoreStockResult::stored);
  CStockRecord gone;
  gone.SetStockName("b user stock");
  CDeleteStockQuery remove(&gone);
  remove.Run();
  ASSERT_EQ(remove.GetExecuteResult(), 1);

  for (const std::string& file : {f.catalogue, f.user}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Shell(file, "PRAGMA integrity_check;"), std::vector<std::string>{"ok"});
    // The check prints one row per broken reference, so no output means none.
    EXPECT_EQ(Shell(file, "PRAGMA foreign_keys = ON; PRAGMA foreign_key_check;"), std::vector<std::string>{});
  }
  // the user file: every stock in name order, and the Shape rows of one stock in index order
  CStockListQuery users(2);
  users.Run();
  std::vector<std::string> names;
  for (const CStockRecord& s : users.GetStocks()) names.push_back(s.GetStockName());
  EXPECT_EQ(names, (std::vector<std::string>{"A USER'S STOCK", "c 100% user stock"}));
  EXPECT_EQ(Shell(f.user, "SELECT Stock.StockName FROM Stock ORDER BY Stock.StockName;"), names);
  CStockRecord key;
  key.SetStockName("c 100% user stock");
  CShapeQuery shapes(&key);
  shapes.Run();
  std::vector<std::string> indexes;
  for (const CShapeRecord& s : shapes.GetShapes()) indexes.push_back(std::to_string(s.GetShapeIndex()));
  // Three regions plus the label's own shape give four rows.
  EXPECT_EQ(indexes, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Shell(f.user,
                  "SELECT Shape.ShapeIndex FROM Stock INNER JOIN Shape ON Stock.StockID = Shape.StockID "
                  "WHERE Stock.StockName = 'c 100% user stock' ORDER BY ShapeIndex;"),
            indexes);
  // Four shapes of the remaining 'c' stock plus two of the replaced one, which now has a single
  // region. Rows left behind by the deletion or the replacement would raise the count.
  EXPECT_EQ(Shell(f.user, "SELECT COUNT(*) FROM Shape;"), std::vector<std::string>{"6"});

  // the catalogue: the stocks of a family, and the search with every criterion '%' by material
  f.holder.SetActiveDatabase(CStockDatabase::kCatalogue);
  CTemplateRecord family;
  family.SetTemplateName("Thermal Rolls (inch)");
  CStockListQuery ofFamily(1, &family);
  ofFamily.Run();
  std::vector<std::string> familyNames;
  for (const CStockRecord& s : ofFamily.GetStocks()) familyNames.push_back(s.GetStockName());
  // Without this, two empty results would agree and the comparison would prove nothing.
  ASSERT_FALSE(familyNames.empty());
  // DISTINCT is needed because the join yields one row per Manufacturer entry, and a stock may
  // have several within a family.
  EXPECT_EQ(Shell(f.catalogue,
                  "SELECT DISTINCT Stock.StockName FROM Stock INNER JOIN (Template INNER JOIN Manufacturer ON "
                  "Template.TemplateID = Manufacturer.TemplateID) ON Stock.StockID = Manufacturer.StockID "
                  "WHERE Template.TemplateName = 'Thermal Rolls (inch)' ORDER BY Stock.StockName;"),
            familyNames);
  CStockSearchRecord criteria;
  criteria.SetManufacturerName("%");
  criteria.SetStockName("%");
  criteria.SetRowsText("%");
  criteria.SetColumnsText("%");
  criteria.SetWidthText("Any");
  criteria.SetHeightText("Any");
  criteria.SetAnyText("Any");
  criteria.SetSortOrder("MANUFACTURER");
  CStockSearchQuery search(&criteria);
  search.Run();
  std::vector<std::string> found;
  // The fields are joined with '|', the column separator the sqlite3 program prints by default, so
  // both sides compare as plain lines.
  for (const CStockSearchRecord& r : search.GetResults())
    found.push_back(r.GetManufacturerName() + "|" + r.GetTemplateName() + "|" + r.GetStockName());
  // Restricting to shape 1 keeps a stock with regions from appearing once per region.
  EXPECT_EQ(Shell(f.catalogue,
                  "SELECT Manufacturer.ManufacturerName, Template.TemplateName, Stock.StockName FROM (Shape INNER "
                  "JOIN (Stock INNER JOIN (Template INNER JOIN Manufacturer ON Template.TemplateID = "
                  "Manufacturer.TemplateID) ON Stock.StockID = Manufacturer.StockID) ON Shape.StockID = "
                  "Stock.StockID) WHERE Shape.ShapeIndex = 1 ORDER BY Manufacturer.ManufacturerName, "
                  "Template.TemplateName, Stock.StockName;"),
            found);
  // None of the commands above may have reported anything to the user.
  EXPECT_TRUE(f.m_recorded.shown.empty());
}

}  // namespace
}  // namespace zt
