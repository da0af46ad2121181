/*
 * Checks the stock search at three levels: the criteria built from given controls, the hits those
 * criteria find in a real catalogue, and the dialog driven through fake controls. The catalogue
 * tests create their stock files first, because the queries and OnInitDialog read from the
 * database those files provide. The dialog tests set texts and selections on the fake, call a
 * handler, and then look at the fake's items, texts and end code and at the dialog's public
 * members.
 */
#include "stock/search_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "stock/stock_commands.h"
#include "stock/stock_dialog_controls_testing.h"
#include "stock/stock_files.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::FakeDialogControls;
using Id = CSearchDlg;

// A program folder holding the catalogue as the build wrote it and an empty user file.
struct BuiltCatalogue : testing::StockFiles {
  BuiltCatalogue() {
    // The fixture's own catalogue is closed before its file is removed, so that the built one can
    // take its place. EXPECT is used since ASSERT contains a return with a value and cannot stand
    // in a constructor.
    holder.Close();
    std::filesystem::remove(catalogue);
    EXPECT_TRUE(PrepareStockFiles(m_temp.path(), ZENTAGRA_STOCK_CATALOGUE));
  }
};

std::vector<CStockSearchRecord> Search(const StockSearchControls& controls) {
  const CStockSearchRecord criteria = BuildStockSearchCriteria(controls);
  CStockSearchQuery query(&criteria);
  query.Run();
  // The hits are copied out, because the query that holds them ends with this function.
  return {query.GetResults().begin(), query.GetResults().end()};
}

// A set drops both order and repeats, so a stock listed once for each of its materials counts as
// one name.
std::set<std::string> Names(const std::vector<CStockSearchRecord>& hits) {
  std::set<std::string> names;
  for (const CStockSearchRecord& hit : hits) names.insert(hit.GetStockName());
  return names;
}

// Each case gives the controls and the six criteria expected from them; the fields that are the
// same in every case are checked in the loop. The name is printed on failure to tell which case
// broke.
TEST(StockSearchCriteria, PatternsAndSizesAsTheControlsGiveThem) {
  struct Case {
    const char* name;
    StockSearchControls controls;
    std::string stock, maker, width, height, rows, columns;
  };
  // The defaults have the product box ticked and no text, as when Search is pressed right after
  // opening.
  StockSearchControls none;
  StockSearchControls materialOnly;
  // The spaces around the material check that texts are trimmed before the pattern is made.
  materialOnly.byMaterial = true, materialOnly.material = " Film ";
  StockSearchControls a5, a5star, percentA5, inner;
  a5.product = "A5", a5star.product = "A5*", percentA5.product = "%A5", inner.product = "*A*5";
  StockSearchControls mm, mm2, cm, inches, tiny;
  // The product box is cleared in the size cases, so the stock criterion is "%" and only the size
  // narrows the search.
  mm.byProduct = false, mm.byWidth = true, mm.width = "63.5", mm.unit = 1;
  mm2 = mm, mm2.width = "66.675", mm2.byHeight = true, mm2.height = "25.4";
  cm.byProduct = false, cm.byWidth = true, cm.width = "6.35", cm.unit = 2;
  inches.byProduct = false, inches.byWidth = true, inches.width = " 2.5 ";
  // 0.05 mm is 0.00197 inches, which checks that a small value is converted and rounded to "0.002"
  // instead of being passed on as typed.
  tiny = mm, tiny.width = "0.05";
  StockSearchControls counts;
  // A ticked count box without text has to behave like a clear one and give "%".
  counts.byProduct = false, counts.byRows = true, counts.rows = "10", counts.byColumns = true, counts.columns = "";
  StockSearchControls untickedTexts;
  untickedTexts.byProduct = false, untickedTexts.product = "x", untickedTexts.material = "y";
  untickedTexts.width = "2", untickedTexts.rows = "3";
  const std::vector<Case> cases = {
      {"Search at once", none, "", "%", "%", "%", "%", "%"},
      {"material ticked, product empty", materialOnly, "%", "%Film%", "%", "%", "%", "%"},
      {"A5", a5, "%A5%", "%", "%", "%", "%", "%"},
      {"A5*", a5star, "%A5%", "%", "%", "%", "%", "%"},
      {"%A5", percentA5, "%A5%", "%", "%", "%", "%", "%"},
      {"a '*' inside stays", inner, "%A*5%", "%", "%", "%", "%", "%"},
      {"63.5 mm", mm, "%", "%", "2.500", "%", "%", "%"},
      {"66.675 x 25.4 mm", mm2, "%", "%", "2.625", "1.000", "%", "%"},
      {"6.35 cm", cm, "%", "%", "2.500", "%", "%", "%"},
      {"inches as typed", inches, "%", "%", "2.5", "%", "%", "%"},
      {"a tiny metric width is converted too", tiny, "%", "%", "0.002", "%", "%", "%"},
      {"rows, empty columns", counts, "%", "%", "%", "%", "10", "%"},
      {"texts of clear boxes", untickedTexts, "%", "%", "%", "%", "%", "%"},
  };
  for (const Case& c : cases) {
    const CStockSearchRecord r = BuildStockSearchCriteria(c.controls);
    EXPECT_EQ(r.GetStockName(), c.stock) << c.name;
    EXPECT_EQ(r.GetManufacturerName(), c.maker) << c.name;
    EXPECT_EQ(r.GetWidthText(), c.width) << c.name;
    EXPECT_EQ(r.GetHeightText(), c.height) << c.name;
    EXPECT_EQ(r.GetRowsText(), c.rows) << c.name;
    EXPECT_EQ(r.GetColumnsText(), c.columns) << c.name;
    EXPECT_EQ(r.GetAnyText(), "%") << c.name;
    EXPECT_EQ(r.GetTemplateFilter(), "") << c.name;
    EXPECT_EQ(r.GetSortOrder(), "MANUFACTURER") << c.name;
  }
  StockSearchControls family;
  // The family filter needs both a ticked box and an entry other than kAllGroups; the two changes
  // below take away one of these at a time.
  family.byFamily = true, family.family = "A4 Sheets", family.sortByMaterial = false;
  EXPECT_EQ(BuildStockSearchCriteria(family).GetTemplateFilter(), "A4 Sheets");
  EXPECT_EQ(BuildStockSearchCriteria(family).GetSortOrder(), "PRODUCT");
  family.family = CSearchDlg::kAllGroups;
  EXPECT_EQ(BuildStockSearchCriteria(family).GetTemplateFilter(), "");
  family.family = "A4 Sheets", family.byFamily = false;
  EXPECT_EQ(BuildStockSearchCriteria(family).GetTemplateFilter(), "");
}

TEST(StockSearchCriteria, FindTheBuiltCataloguesStocks) {
  BuiltCatalogue f;
  StockSearchControls none;
  EXPECT_TRUE(Search(none).empty()) << "Search at once lists nothing";

  StockSearchControls thermal;
  // The material is typed in lower case and still has to find "Thermal Transfer", since LIKE in
  // SQLite ignores the case of ASCII letters.
  thermal.byMaterial = true, thermal.material = "thermal transfer";
  const auto transfer = Names(Search(thermal));
  EXPECT_EQ(transfer.count("Roll 4 x 6 in"), 1u);
  EXPECT_EQ(transfer.count("Roll 1.5 x 1 in"), 0u) << "direct thermal only";
  EXPECT_EQ(transfer.count("Letter 30-up 2.625 x 1 in"), 0u);

  struct Size {
    const char* typed;
    int32_t unit;
    std::set<std::string> expected;
  };
  const std::set<std::string> twoAndAHalf = {"Letter 12-up round 2.5 in", "A4 21-up 63.5 x 38.1 mm"};
  const std::set<std::string> twoFiveEights = {"Letter 30-up 2.625 x 1 in"};
  // The same width is given in mm, cm and inches and must find the same stocks: 63.5 mm and 6.35
  // cm are both 2.5 inches. The last entry, 2.63, has to find the 2.625 stock as well, so the
  // match is not plain equality.
  for (const Size& s : {Size{"63.5", 1, twoAndAHalf}, Size{"6.35", 2, twoAndAHalf}, Size{"2.5", 0, twoAndAHalf},
                        Size{"66.675", 1, twoFiveEights}, Size{"6.6675", 2, twoFiveEights},
                        Size{"2.625", 0, twoFiveEights}, Size{"2.63", 0, twoFiveEights}}) {
    StockSearchControls width;
    width.byProduct = false, width.byWidth = true, width.width = s.typed, width.unit = s.unit;
    EXPECT_EQ(Names(Search(width)), s.expected) << s.typed << " unit " << s.unit;
  }

  // One family, in both orders.
  StockSearchControls a4;
  a4.byProduct = false, a4.byFamily = true, a4.family = "A4 Sheets";
  const auto byMaker = Search(a4);
  a4.sortByMaterial = false;
  const auto byProduct = Search(a4);
  ASSERT_EQ(byMaker.size(), byProduct.size());
  // This stops the test when there are too few hits, so front() and back() below are not called on
  // an empty vector.
  ASSERT_GE(byMaker.size(), 8u);
  for (const auto& hit : byMaker) EXPECT_EQ(hit.GetTemplateName(), "A4 Sheets");
  // Film sorts before Paper, so the first and last hits show the order by material.
  EXPECT_EQ(byMaker.front().GetManufacturerName(), "Film");
  EXPECT_EQ(byMaker.back().GetManufacturerName(), "Paper");
  for (size_t i = 1; i < byProduct.size(); ++i)
    EXPECT_LE(byProduct[i - 1].GetStockName(), byProduct[i].GetStockName()) << i;
  // Changing the order must not change which stocks are found.
  EXPECT_EQ(Names(byMaker), Names(byProduct));
}

struct SearchDialog {
  explicit SearchDialog(int32_t unit = 0) {
    // The unit is set before OnInitDialog, which writes the unit captions from it.
    dlg.m_Unit = unit;
    dlg.SetControls(&controls);
    dlg.OnInitDialog();
  }
  CSearchDlg dlg;
  FakeDialogControls controls;
};

// The product box is the one expected to be ticked at opening, with the sort set to material.
TEST(SearchDlg, OpensWithLabelSizeTickedTheFamiliesAndTheUnit) {
  BuiltCatalogue f;
  SearchDialog d(1);
  EXPECT_EQ(d.controls[Id::kByProduct].selection, 1);
  for (int32_t id : {Id::kByMaterial, Id::kByFamily, Id::kByWidth, Id::kByHeight, Id::kByRows, Id::kByColumns})
    EXPECT_EQ(d.controls[id].selection, 0) << id;
  // The families are expected in the order of StockCatalogueFamilies, after the entry for all of
  // them.
  EXPECT_EQ(d.controls[Id::kFamilies].items,
            (std::vector<std::string>{"All Groups", "Letter Sheets", "A4 Sheets", "Round and Special",
                                      "Thermal Rolls (inch)", "Thermal Rolls (metric)"}));
  EXPECT_EQ(d.controls[Id::kFamilies].selection, 0);
  EXPECT_EQ(d.controls[Id::kWidthUnit].text, "mm");
  EXPECT_EQ(d.controls[Id::kHeightUnit].text, "mm");
  EXPECT_EQ(d.controls[Id::kSortByMaterial].selection, 1);
  EXPECT_EQ(d.controls[Id::kSortBySize].selection, 0);
  EXPECT_NE(d.dlg.m_Connection, nullptr);
  d.dlg.OnSortBySize();
  EXPECT_EQ(d.controls[Id::kSortByMaterial].selection, 0);
  EXPECT_EQ(d.controls[Id::kSortBySize].selection, 1);
}

TEST(SearchDlg, AHitIsListedSelectedAndDescribed) {
  BuiltCatalogue f;
  SearchDialog d(1);
  d.controls[Id::kProduct].text = "30-up";
  d.dlg.OnSearch();
  // One stock sold in two materials gives two rows, with its name repeated in the product list.
  EXPECT_EQ(d.controls[Id::kList].items, (std::vector<std::string>{"Film", "Paper"}));
  EXPECT_EQ(d.controls[Id::kListProducts].items,
            (std::vector<std::string>{"Letter 30-up 2.625 x 1 in", "Letter 30-up 2.625 x 1 in"}));
  EXPECT_EQ(d.controls[Id::kList].selection, 0);
  EXPECT_EQ(d.controls.focus, Id::kList);
  EXPECT_EQ(d.dlg.m_Template.NumberOfRows, 10);
  EXPECT_FLOAT_EQ(d.dlg.m_Template.ShapeWidth, 2.625f);
  // The page is 8.5 x 11 inches, shown here in the dialog's unit.
  EXPECT_EQ(d.controls[Id::kPageInfo].text, "Page : 215.90 x 279.40  mm");
  // The label is 2.625 inches wide, which is 66.675 mm and prints as 66.67 with two decimals.
  EXPECT_EQ(d.controls[Id::kLabelInfo].text, "Label : 66.67 x 25.40  mm");
  EXPECT_EQ(d.controls[Id::kRowsInfo].text, "Rows : 10");
  EXPECT_EQ(d.controls[Id::kColumnsInfo].text, "Columns : 3");
  EXPECT_TRUE(d.dlg.HasPreview());

  // A search without hits empties the list; the preview is cleared.
  d.controls[Id::kProduct].text = "no such stock";
  d.dlg.OnSearch();
  EXPECT_TRUE(d.controls[Id::kList].items.empty());
  EXPECT_FALSE(d.dlg.HasPreview());
}

TEST(SearchDlg, OkSearchesFirstThenHandsBackTheHit) {
  BuiltCatalogue f;
  SearchDialog d;
  d.controls[Id::kProduct].text = "Roll 4 x 6";
  d.dlg.OnBnClickedOk();
  EXPECT_EQ(d.controls.ended, 0) << "OK with an empty list searches and stays";
  ASSERT_EQ(d.controls[Id::kList].items.size(), 2u);
  EXPECT_EQ(d.controls[Id::kList].items[0], "Direct Thermal");
  // Setting the fake's selection calls no handler, so the test sends the change itself.
  d.controls[Id::kList].selection = 1;
  d.dlg.OnItemChangedStockList();
  d.dlg.OnDblclkStockList(false);
  EXPECT_EQ(d.controls.ended, 0) << "a double click beside the rows";
  // This goes through OnBnClickedOk, this time with a filled list, so the results are stored and
  // the dialog ends.
  d.dlg.OnDblclkStockList(true);
  EXPECT_EQ(d.controls.ended, IDOK);
  EXPECT_EQ(d.dlg.m_ResultManufacturer, "Thermal Transfer");
  EXPECT_EQ(d.dlg.m_ResultProduct, "Roll 4 x 6 in");
  EXPECT_EQ(d.dlg.m_ResultFamily, "Thermal Rolls (inch)");
  EXPECT_EQ(d.dlg.m_SelectedRow, 1);
}

TEST(SearchDlg, TheFirstFamilyAlphabeticallyAndNoSelectionEndsWithoutResults) {
  testing::StockFiles f;
  f.AddCatalogueStock("Zeta", 1, "Maker", "Shared", 2, 1, 5, 2);
  f.AddCatalogueStock("Alpha", 2, "Maker", "Other", 2, 1, 5, 2);
  // This adds a second family to the stock: "Shared" is now in Zeta, number 1, and in Alpha,
  // number 2. Getting Alpha back shows that the name decides and not the number.
  testing::SqlRows(f.catalogue,
                   "INSERT INTO Manufacturer SELECT 'Maker', 2, StockID FROM Stock WHERE StockName = 'Shared'");
  SearchDialog d;
  d.controls[Id::kProduct].text = "Shared";
  d.dlg.OnSearch();
  ASSERT_FALSE(d.controls[Id::kList].items.empty());
  d.dlg.OnBnClickedOk();
  EXPECT_EQ(d.controls.ended, IDOK);
  EXPECT_EQ(d.dlg.m_ResultFamily, "Alpha");

  SearchDialog none;
  none.controls[Id::kProduct].text = "Shared";
  none.dlg.OnSearch();
  // With hits listed but no row selected, OK ends the dialog and the result members stay as
  // constructed.
  none.controls[Id::kList].selection = -1;
  none.dlg.OnBnClickedOk();
  EXPECT_EQ(none.controls.ended, IDOK);
  EXPECT_EQ(none.dlg.m_ResultFamily, "");
  EXPECT_EQ(none.dlg.m_ResultProduct, "");
}

TEST(SearchDlg, PreviewFrameIsTheGroupShrunk) {
  // 360 / 18 is 20 and 180 / 18 is 10; the top margin is 2.2 times the latter.
  EXPECT_EQ(CSearchDlg::PreviewFrame(LabelRect{0, 0, 360, 180}), (LabelRect{20, 22, 340, 170}));
  // Both sides are 17, so the whole-number division gives margins of 0 and the frame equals the
  // group.
  EXPECT_EQ(CSearchDlg::PreviewFrame(LabelRect{10, 20, 27, 37}), (LabelRect{10, 20, 27, 37}));
}

}  // namespace
}  // namespace zt
