/*
 * Follows the stock catalogue from its source text to the queries that list it. The first tests
 * read the text in memory, checking our own data and then lines that each break a check. The next
 * runs the build tool as a separate process, on good and on broken input. The last two copy the
 * built database into a temporary program folder, where one reads it through the stock commands
 * and the other looks at when a copy is replaced. Paths to the source tree, the tool and the built
 * database come in as macros from the build.
 */
#include "stock/stock_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "stock/stock_commands.h"
#include "stock/stock_conversion.h"
#include "stock/stock_files.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::Column;
using testing::SqlRows;

// A file that cannot be opened gives an empty text and no error here; the tests notice it by the
// stocks they then miss.
std::string CatalogueText() {
  std::ifstream in(std::string(ZENTAGRA_SOURCE_DIR) + "/stock/catalogue/common_stocks.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const char* kGood =
    "Letter Sheets | Paper | Good | in | 8.5 x 11 | 3 x 10 | 0.1875, 0.5 | 0.125, 0 | R | 2.625 x 1 | 0.0625";

TEST(StockCatalogueTest, OurDataPassesEveryCheck) {
  std::vector<std::string> errors;
  std::vector<CatalogueStock> stocks = ReadStockCatalogue(CatalogueText(), errors);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_GE(stocks.size(), 30u);
  for (const std::string& family : StockCatalogueFamilies()) {
    // A family without a stock would be an empty entry in the list, so each one needs at least
    // one.
    EXPECT_TRUE(std::any_of(stocks.begin(), stocks.end(), [&](const CatalogueStock& s) { return s.family == family; }))
        << family;
  }
  for (const CatalogueStock& s : stocks) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(CLabelStockTemplate::ExceedsPage(s.sheet, s.sheet.PaperWidth, s.sheet.PaperHeight), 0);
  }
}

// Every user of a template (preview, design view, printing) turns a landscape one before using its sizes: what
// it then uses must be the page and labels the line states, a wide roll included.
TEST(StockCatalogueTest, EveryStockIsUsedAtTheSizesItsLineStates) {
  std::vector<std::string> errors;
  std::vector<CatalogueStock> stocks = ReadStockCatalogue(CatalogueText(), errors);
  ASSERT_TRUE(errors.empty());
  std::map<std::string, std::pair<double, double>> stated;  // page width and height in inches, by name
  std::istringstream lines(CatalogueText());
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, '|');) f.push_back(field);
    // Needs the empty test before line[0], and five fields before f[3] and f[4] are read below.
    if (line.empty() || line[0] == '#' || f.size() < 5) continue;
    // Both units are compared in inches, as the sheet holds them: 210 mm becomes about 8.2677.
    const double scale = f[3].find("mm") != std::string::npos ? 1 / 25.4 : 1.0;
    double w = 0, h = 0;
    ASSERT_EQ(std::sscanf(f[4].c_str(), " %lf x %lf", &w, &h), 2) << line;
    std::string name = f[2];
    // The fields keep the spaces around "|", so " Good " has to become "Good" before it can match
    // a stock's name.
    name = name.substr(name.find_first_not_of(' '));
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    stated[name] = {w * scale, h * scale};
  }
  // Makes sure the wide roll is in the data; without it the loop could pass with that case
  // untried.
  ASSERT_TRUE(stated.count("Roll 4 x 2 in"));
  for (const CatalogueStock& s : stocks) {
    SCOPED_TRACE(s.name);
    // Turned on a copy, since SwapOrientation changes the template and the stocks are const.
    CLabelStockTemplate used = s.sheet;
    if (used.PaperOrientation == 'L') used.SwapOrientation();
    // Asked before the lookups below, because operator[] would add a 0 x 0 entry for a missing
    // name and hide the cause.
    ASSERT_TRUE(stated.count(s.name));
    EXPECT_NEAR(used.PaperWidth, stated[s.name].first, 1e-4);
    EXPECT_NEAR(used.PaperHeight, stated[s.name].second, 1e-4);
  }
}

TEST(StockCatalogueTest, FixturesThatBreakACheckAreRefused) {
  struct Case {
    const char* line;
    // A piece of the expected message, so the rest of its wording may change.
    const char* why;
  };
  // Some numbers: "Too wide" needs 4 x 2.625 + 3 x 0.125 = 10.875 in of 8.5. "Just off" leaves
  // 0.511 in below against 0.489 above, so its margin is 0.011 from the centred 0.5, just past the
  // 0.01 allowed. "Negative" is off centre too, yet the message has to name the negative value.
  // "Round corner" has 0.6 against half of a 1 in height. "GOOD" differs from the first line's
  // name only in case, which still counts as the same name.
  const Case cases[] = {
      {"Letter Sheets | Paper | Too wide | in | 8.5 x 11 | 4 x 10 | 0.1875, 0.5 | 0.125, 0 | R | 2.625 x 1 | 0.0625",
       "do not fit the page"},
      {"Letter Sheets | Paper | Off centre | in | 8.5 x 11 | 3 x 10 | 0.1, 0.5 | 0.125, 0 | R | 2.625 x 1 | 0.0625",
       "not centred"},
      {"Letter Sheets | Paper | Just off | in | 8.5 x 11 | 3 x 10 | 0.1875, 0.489 | 0.125, 0 | R | 2.625 x 1 | 0",
       "not centred"},
      {"Letter Sheets | Paper | Negative | in | 8.5 x 11 | 3 x 10 | 0.3125, 0.5 | -0.125, 0 | R | 2.625 x 1 | 0",
       "negative"},
      {"Letter Sheets | Paper | Round corner | in | 8.5 x 11 | 3 x 10 | 0.1875, 0.5 | 0.125, 0 | R | 2.625 x 1 | 0.6",
       "half the label"},
      {"Letter Sheets | Paper | GOOD | in | 8.5 x 11 | 3 x 10 | 0.1875, 0.5 | 0.125, 0 | R | 2.625 x 1 | 0.0625",
       "used twice"},
      {"Letter Sheets |  | No material | in | 8.5 x 11 | 1 x 1 | 0, 0 | 0, 0 | R | 8.5 x 11 | 0", "no material"},
      {"Sheets of Maker X | Paper | Family | in | 8.5 x 11 | 1 x 1 | 0, 0 | 0, 0 | R | 8.5 x 11 | 0", "unknown family"},
      {"Letter Sheets | Paper | Feet | ft | 8.5 x 11 | 1 x 1 | 0, 0 | 0, 0 | R | 8.5 x 11 | 0", "unit"},
      {"Letter Sheets | Paper | Hole | in | 8.5 x 11 | 1 x 1 | 0, 0 | 0, 0 | E | 8.5 x 11 | 0 | 9", "cut-out"},
      {"Letter Sheets | Paper | Short line", "fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> errors;
    std::vector<CatalogueStock> stocks = ReadStockCatalogue(std::string(kGood) + "\n" + c.line + "\n", errors);
    // One broken line gives one error, even when it breaks two checks; the assert also guards
    // errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 2: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    EXPECT_EQ(stocks.size(), 1u);
  }
}

// Returns the wait status from pclose, not the plain exit code: 0 means the tool exited with 0,
// and other endings give something else. Output is appended to messages, with stderr merged in by
// the shell. The paths stand in single quotes, so they may hold spaces but no single quote.
int RunTool(const std::string& input, const std::string& output, std::string& messages) {
  std::string command = std::string("'") + ZENTAGRA_STOCK_CATALOGUE_TOOL + "' '" + input + "' '" + output + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) messages += buffer;
  return pclose(pipe);
}

TEST(StockCatalogueTest, TheToolWritesOurDataAndRefusesABrokenFixture) {
  testing::TempFolder temp;
  std::string messages;
  const std::string ours = std::string(ZENTAGRA_SOURCE_DIR) + "/stock/catalogue/common_stocks.txt";
  EXPECT_EQ(RunTool(ours, temp / "ours.sqlite", messages), 0) << messages;
  EXPECT_TRUE(VerifyStockCatalogueFile(temp / "ours.sqlite").empty());
  const std::string fixture = temp / "broken.txt";
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before the tool opens it. The second line needs 4 x 2.625 = 10.5 in of an 8.5 in page.
  std::ofstream(fixture)
      << kGood << "\n"
      << "Letter Sheets | Paper | Wide | in | 8.5 x 11 | 4 x 10 | 0, 0.5 | 0, 0 | R | 2.625 x 1 | 0\n";
  messages.clear();
  EXPECT_NE(RunTool(fixture, temp / "broken.sqlite", messages), 0);
  EXPECT_NE(messages.find("line 2: the labels do not fit the page"), std::string::npos) << messages;
  // A refused text must leave no database behind that a later step could take for a good one.
  EXPECT_FALSE(std::filesystem::exists(temp / "broken.sqlite"));
}

// The catalogue as the build wrote it, seeded into a program folder and read through the commands.
TEST(StockCatalogueTest, BuiltCatalogueIsListedByFamilyAndSearch) {
  const std::string built = ZENTAGRA_STOCK_CATALOGUE;
  ASSERT_TRUE(std::filesystem::exists(built));
  EXPECT_TRUE(VerifyStockCatalogueFile(built).empty());
  testing::TempFolder temp;
  ASSERT_TRUE(PrepareStockFiles(temp.path(), built));
  testing::ScopedEnv home("ZENTAGRA_HOME", temp.path().c_str());
  // Catches messages meant for the user, so a database error during the queries shows up in the
  // check near the end.
  CRecordingMessages recorded;
  ScopedUserMessages messages(recorded);
  CStockDatabase holder;
  // Has to come before the first Run, as a query takes its connection from the current holder.
  SetCurrentStockDatabase(&holder);

  CStockListQuery all(2);
  all.Run();
  const int32_t count = all.GetStocks().GetSize();
  ASSERT_GE(count, 30);
  CTemplateQuery families(0);
  families.Run();
  ASSERT_EQ(families.GetTemplates().GetSize(), 5);
  std::set<std::string> byFamily;
  for (int32_t i = 0; i < families.GetTemplates().GetSize(); ++i) {
    // Holds because mode 0 sorts by TemplateID, and the ids follow the order of
    // StockCatalogueFamilies.
    EXPECT_EQ(families.GetTemplates()[i].GetTemplateName(), StockCatalogueFamilies()[i]);
    CStockListQuery ofFamily(1, &families.GetTemplates()[i]);
    ofFamily.Run();
    EXPECT_FALSE(ofFamily.GetStocks().IsEmpty());
    for (const CStockRecord& s : ofFamily.GetStocks()) byFamily.insert(s.GetStockName());
  }
  // Equal only when each stock is reached through some family and no two share a name; a stock in
  // two families counts once.
  EXPECT_EQ(static_cast<int32_t>(byFamily.size()), count);
  CStockSearchRecord criteria;
  for (auto set : {&CStockSearchRecord::SetManufacturerName, &CStockSearchRecord::SetStockName,
                   &CStockSearchRecord::SetRowsText, &CStockSearchRecord::SetColumnsText})
    (criteria.*set)("%");
  // The same word as SetAnyText below, which switches the size conditions off.
  criteria.SetWidthText("Any");
  criteria.SetHeightText("Any");
  criteria.SetAnyText("Any");
  criteria.SetSortOrder("PRODUCT");
  CStockSearchQuery search(&criteria);
  search.Run();
  std::set<std::string> found;
  for (const CStockSearchRecord& r : search.GetResults()) found.insert(r.GetStockName());
  // Compared as sets, since the search gives a row for each manufacturer row of a stock.
  EXPECT_EQ(found, byFamily);

  CLabelStockTemplate disc;
  LoadStockIntoTemplate("Letter 2-up disc 4.625 in", disc);
  EXPECT_EQ(disc.ShapeType, 'E');
  ASSERT_EQ(disc.regionCount, 1);
  EXPECT_EQ(disc.RegionOperation[0], 'D');
  // Equal space on both sides means the cut-out is centred: a 1.5 in hole in a 4.625 in disc would
  // be shifted by 1.5625.
  EXPECT_FLOAT_EQ(disc.RegionShiftX[0] * 2 + disc.RegionShapeWidth[0], disc.ShapeWidth);
  CLabelStockTemplate a4;
  LoadStockIntoTemplate("A4 21-up 63.5 x 38.1 mm", a4);
  // 63.5 / 25.4 = 2.5 and 38.1 / 25.4 = 1.5.
  EXPECT_FLOAT_EQ(a4.ShapeWidth, 2.5f);
  EXPECT_FLOAT_EQ(a4.ShapeHeight, 1.5f);
  EXPECT_TRUE(recorded.shown.empty());
  holder.Close();
  // Done before holder leaves scope, or the current database would point at a dead object.
  SetCurrentStockDatabase(nullptr);
}

TEST(StockCatalogueTest, SeedingReplacesOnlyAnOlderCatalogueAndKeepsUserStocks) {
  testing::TempFolder temp;
  const std::string built = ZENTAGRA_STOCK_CATALOGUE;
  const std::string seeded = temp / kCatalogueFileName;
  ASSERT_TRUE(PrepareStockFiles(temp.path(), built));
  EXPECT_EQ(ReadStockFileVersion(seeded), kStockSchemaVersion);
  EXPECT_EQ(std::filesystem::status(temp / kUserStockFileName).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  SqlRows(temp / kUserStockFileName, "INSERT INTO Stock (StockName) VALUES ('mine')");
  // same version: kept as it is
  SqlRows(seeded, "DELETE FROM Manufacturer WHERE StockID = 1");
  // The rows just deleted serve as a mark: they stay missing if the file was left alone and return
  // if it was replaced.
  ASSERT_TRUE(PrepareStockFiles(temp.path(), built));
  EXPECT_EQ(SqlRows(seeded, "SELECT COUNT(*) FROM Manufacturer WHERE StockID = 1")[0][0], "0");
  // older: replaced by the installed one
  SqlRows(seeded, "PRAGMA user_version = 0");
  ASSERT_TRUE(PrepareStockFiles(temp.path(), built));
  EXPECT_EQ(SqlRows(seeded, "SELECT COUNT(*) FROM Manufacturer WHERE StockID = 1")[0][0] != "0", true);
  EXPECT_EQ(Column(SqlRows(temp / kUserStockFileName, "SELECT StockName FROM Stock")),
            std::vector<std::string>{"mine"});
}

}  // namespace
}  // namespace zt
