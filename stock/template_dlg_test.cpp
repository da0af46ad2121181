/*
 * Runs the stock picker without a window, against stock databases in a temporary folder. Each test
 * first sets up the stock files and then a Picker, which binds fake controls to the dialog, sets
 * selections in them and calls the handler a window would call. Scoped runners stand in for the
 * Customize, Search and Pre-Made dialogs, and a callback for the thermal wizard, each filling in
 * the results a user would have produced. The checks then read the fake lists and texts, the
 * dialog's public fields and in places the user database itself.
 */
#include "stock/template_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/program_folder.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "stock/customize_dlg.h"
#include "stock/search_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_dialog_controls_testing.h"
#include "stock/stock_files.h"
#include "stock/stock_test_files.h"

namespace zt {
namespace {

using testing::FakeDialogControls;
using Id = CTemplateDlg;

// Swaps the fixture's starting catalogue for the one PrepareStockFiles sets up from
// ZENTAGRA_STOCK_CATALOGUE. The holder is closed first so that the file is not in use when it is
// removed.
struct BuiltCatalogue : testing::StockFiles {
  BuiltCatalogue() {
    holder.Close();
    std::filesystem::remove(catalogue);
    EXPECT_TRUE(PrepareStockFiles(m_temp.path(), ZENTAGRA_STOCK_CATALOGUE));
  }
  // ASSERT_EQ needs a function that returns void and leaves only this helper on failure, not the
  // test. The tests that call it make the catalogue active again before they open the dialog.
  void AddUserStock(const std::string& name, CLabelStockTemplate stock = testing::LetterThirtyUp()) {
    ASSERT_EQ(StoreTemplateAsStock(name, stock), StoreStockResult::stored);
  }
};

// The order is that of the text, not of the numbers: "10-up" comes before "2-up", and "8-up"
// before "80-up" because a hyphen sorts before a digit. The first entry is therefore the stock
// loaded on opening.
const std::vector<std::string> kLetterFamilyStocks = {
    "Letter 10-up 4 x 2 in",           "Letter 14-up 4 x 1.33 in",
    "Letter 2-up 8.5 x 5.5 in",        "Letter 20-up 4 x 1 in",
    "Letter 30-up 2.625 x 1 in",       "Letter 6-up 4 x 3.33 in",
    "Letter 6-up name badge 4 x 3 in", "Letter 8-up name badge 3.375 x 2.33 in",
    "Letter 80-up 1.75 x 0.5 in",      "Letter full sheet 8.5 x 11 in"};

// The dialog as its window opens it: controls bound, then initialised.
struct Picker {
  // The printer list is fixed here so that results do not depend on the printers of the machine.
  // The splash callback holds this, so a Picker must not be copied or moved.
  explicit Picker(int32_t family = 0, int32_t unit = 0, std::vector<std::string> printers = {"Office"}) {
    dlg.m_FamilyIndex = family;
    dlg.m_Unit = unit;
    dlg.m_listPrinters = [printers] { return printers; };
    dlg.m_hideSplash = [this] { ++splashHidden; };
  }
  // Kept apart from the constructor so that a test can preset indices, the printer name or the
  // application's printer before OnInitDialog reads them.
  void Open() {
    dlg.SetControls(&controls);
    dlg.OnInitDialog();
  }
  std::vector<std::string>& Items(int32_t id) { return controls[id].items; }
  int32_t Selection(int32_t id) { return controls[id].selection; }
  std::string SelectedText(int32_t id) { return controls.GetItemText(id, Selection(id)); }
  // Setting the fake's selection sends no notice, so the matching handler is called by hand. A
  // text that is not in the list fails and returns before any handler runs.
  void Choose(int32_t id, const std::string& text) {
    const auto& items = Items(id);
    const auto it = std::find(items.begin(), items.end(), text);
    ASSERT_NE(it, items.end()) << text;
    controls[id].selection = int32_t(it - items.begin());
    if (id == Id::kFamilies) dlg.OnItemchangedFamilyList();
    if (id == Id::kManufacturers) dlg.OnSelchangeManufacturer();
    if (id == Id::kStocks) dlg.OnSelchangeStock();
    if (id == Id::kUnits) dlg.OnSelchangeUnits();
  }

  CTemplateDlg dlg;
  FakeDialogControls controls;
  int splashHidden = 0;
};

TEST(TemplateDlg, OpensOnTheCataloguesFamilyWithItsFirstStock) {
  struct Case {
    int32_t familyIndex;
    std::string family;
    int32_t indexAfter;
  };
  // Index 4 is the last valid one of five families; 5 is just past the end and 99 far beyond, and
  // both must fall back to the first family.
  for (const Case& c : {Case{0, "Letter Sheets", 0}, Case{1, "A4 Sheets", 1}, Case{4, "Thermal Rolls (metric)", 4},
                        Case{5, "Letter Sheets", 0}, Case{99, "Letter Sheets", 0}}) {
    BuiltCatalogue f;
    Picker p(c.familyIndex);
    // Values other than 0, so that the zeros checked below prove that opening resets both.
    p.dlg.m_ManufacturerIndex = 2, p.dlg.m_StockIndex = 3;
    p.Open();
    EXPECT_EQ(p.Items(Id::kFamilies).size(), 5u) << "no user stock, no \"User Defined\"";
    EXPECT_EQ(p.SelectedText(Id::kFamilies), c.family) << c.familyIndex;
    EXPECT_EQ(p.dlg.m_FamilyIndex, c.indexAfter) << c.familyIndex;
    EXPECT_EQ(p.dlg.m_ManufacturerIndex, 0);
    EXPECT_EQ(p.dlg.m_StockIndex, 0);
    EXPECT_EQ(p.Items(Id::kManufacturers).front(), "All Products");
    EXPECT_EQ(p.Selection(Id::kManufacturers), 0);
    EXPECT_EQ(p.Selection(Id::kStocks), 0);
    EXPECT_EQ(p.dlg.m_Initialising, 0);
    // Exactly one call, made while the dialog opens.
    EXPECT_EQ(p.splashHidden, 1);
    EXPECT_NE(p.dlg.m_CatalogueConnection, nullptr);
    EXPECT_NE(p.dlg.m_UserConnection, nullptr);
    EXPECT_EQ(f.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
    // The first stock is read and drawn.
    CLabelStockTemplate expected;
    // Reads the same stock by name through the free function, which works here because the dialog
    // has left the catalogue active.
    LoadStockIntoTemplate(p.SelectedText(Id::kStocks), expected);
    EXPECT_EQ(p.dlg.m_Template, expected) << c.family;
    EXPECT_GE(p.controls.redraws, 1);
  }
  BuiltCatalogue f;
  Picker p;
  p.Open();
  EXPECT_EQ(p.Items(Id::kManufacturers), (std::vector<std::string>{"All Products", "Film", "Paper"}));
  EXPECT_EQ(p.Items(Id::kStocks), kLetterFamilyStocks);
  // Ten labels in 2 columns and 5 rows, as the first stock's name "Letter 10-up 4 x 2 in"
  // promises.
  EXPECT_EQ(p.dlg.m_Template.NumberOfColumns, 2);
  EXPECT_EQ(p.dlg.m_Template.NumberOfRows, 5);
  EXPECT_EQ(p.controls[Id::kLabelSize].text, "4.00 in X 2.00 in ");
  EXPECT_EQ(p.controls[Id::kPageSize].text, "8.50 in X 11.00 in ");
  EXPECT_EQ(p.Items(Id::kUnits), (std::vector<std::string>{"Inches", "Millimeters", "Centimeters"}));
  EXPECT_EQ(p.dlg.FamilyItemData(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(p.dlg.ManufacturerItemData().front(), CTemplateDlg::kAllProductsData);
  EXPECT_EQ(p.dlg.StockItemData().size(), kLetterFamilyStocks.size());
}

TEST(TemplateDlg, MaterialsListAllProductsFirstAndOnlyTheirStocks) {
  testing::StockFiles f;
  // A small catalogue written by hand. The third and fourth last numbers are the label's width and
  // height, which differ between stocks so that a check on one of them shows which stock was
  // loaded.
  f.AddCatalogueStock("Sheets", 1, "Standard Templates", "Plain sheet", 2, 1, 5, 2);
  f.AddCatalogueStock("Sheets", 1, "Maker B", "B stock", 2, 1, 5, 2);
  f.AddCatalogueStock("Sheets", 1, "Maker A", "A stock", 3, 1, 5, 2);
  f.AddCatalogueStock("Rolls", 2, "Maker A", "A roll", 4, 6, 1, 1);
  Picker p;
  p.Open();
  EXPECT_EQ(p.Items(Id::kFamilies), (std::vector<std::string>{"Sheets", "Rolls"}));
  // "Standard Templates" has no row here, yet its "Plain sheet" is among the stocks of All
  // Products.
  EXPECT_EQ(p.Items(Id::kManufacturers), (std::vector<std::string>{"All Products", "Maker A", "Maker B"}));
  EXPECT_EQ(p.Items(Id::kStocks), (std::vector<std::string>{"A stock", "B stock", "Plain sheet"}));
  p.Choose(Id::kManufacturers, "Maker A");
  EXPECT_EQ(p.Items(Id::kStocks), (std::vector<std::string>{"A stock"}));
  // Row 1, as All Products holds row 0. The width of 3 belongs to "A stock".
  EXPECT_EQ(p.dlg.m_ManufacturerIndex, 1);
  EXPECT_FLOAT_EQ(p.dlg.m_Template.ShapeWidth, 3.0f);
  // Comes from row 1, "Maker A". The new family starts at All Products again, and the height of 6
  // shows that "A roll" was loaded without a further choice.
  p.Choose(Id::kFamilies, "Rolls");
  EXPECT_EQ(p.dlg.m_FamilyIndex, 1);
  EXPECT_EQ(p.Items(Id::kManufacturers), (std::vector<std::string>{"All Products", "Maker A"}));
  EXPECT_EQ(p.Items(Id::kStocks), (std::vector<std::string>{"A roll"}));
  EXPECT_FLOAT_EQ(p.dlg.m_Template.ShapeHeight, 6.0f);
  EXPECT_EQ(p.controls[Id::kComments].text, "from the catalogue");
}

TEST(TemplateDlg, UserDefinedListsTheUserStocksAndDisablesMaterials) {
  BuiltCatalogue f;
  CLabelStockTemplate badge = testing::LetterThirtyUp();
  badge.ShapeWidth = 3.0f, badge.ShapeHeight = 1.0f, badge.NumberOfColumns = 1, badge.NumberOfRows = 1;
  // Stored in reverse order of name, so the sorted list expected below cannot be just the order of
  // storing.
  f.AddUserStock("b my roll", badge);
  f.AddUserStock("a my sheet");
  f.holder.SetActiveDatabase(CStockDatabase::kCatalogue);
  Picker p(0, 1);
  p.Open();
  ASSERT_EQ(p.Items(Id::kFamilies).size(), 6u);
  EXPECT_EQ(p.Items(Id::kFamilies).back(), "User Defined");
  EXPECT_EQ(p.dlg.FamilyItemData().back(), 0);
  p.Choose(Id::kFamilies, "User Defined");
  EXPECT_FALSE(p.controls[Id::kManufacturers].enabled);
  EXPECT_EQ(p.Items(Id::kStocks), (std::vector<std::string>{"a my sheet", "b my roll"}));
  // Only a choice by the user leaves the index alone; after a save the dialog sets it to the "User
  // Defined" row.
  EXPECT_EQ(p.dlg.m_FamilyIndex, 0) << "the family index stays that of the catalogue's family";
  EXPECT_EQ(f.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
  p.Choose(Id::kStocks, "b my roll");
  // Stored inches shown in millimetres: 3 x 25.4 = 76.20 and 1 x 25.4 = 25.40. The page is 8.5 x
  // 25.4 = 215.90 by 11 x 25.4 = 279.40.
  EXPECT_EQ(p.controls[Id::kLabelSize].text, "76.20 mm X 25.40 mm ");
  EXPECT_EQ(p.controls[Id::kPageSize].text, "215.90 mm X 279.40 mm ");
  p.Choose(Id::kUnits, "Centimeters");
  EXPECT_EQ(p.dlg.m_Unit, 2);
  EXPECT_EQ(p.controls[Id::kLabelSize].text, "7.62 cm X 2.54 cm ");
  // Going back to a catalogue family has to enable the materials that "User Defined" disabled.
  p.Choose(Id::kFamilies, "A4 Sheets");
  EXPECT_TRUE(p.controls[Id::kManufacturers].enabled);
  EXPECT_EQ(p.dlg.m_FamilyIndex, 1);
}

TEST(TemplateDlg, CreateHandsBackThePrinterAndMarksTheStock) {
  BuiltCatalogue f;
  struct Case {
    std::vector<std::string> printers;
    std::string preset;
    std::string defaultPrinter;
    std::string selected;
    std::string handedBack;
  };
  // The rows go from no printer at all, through a preset that wins over the default regardless of
  // case, to a default found by its beginning and finally to the first printer. With no printers
  // the preset "Office" is dropped and an empty name comes back. In the last row an empty default
  // must not match "Label room", which is where the search would begin.
  const std::vector<Case> cases = {
      {{}, "", "", "Default Printer", ""},
      {{}, "Office", "Office", "Default Printer", ""},
      {{"Office", "Thermal-2", "Thermal-1"}, "thermal-1", "Office", "Thermal-1", "Thermal-1"},
      // The default's name as the beginning of a name, looked for from the second printer, the first last.
      {{"Thermal", "Office", "Thermal-Backroom"}, "", "thermal", "Thermal-Backroom", "Thermal-Backroom"},
      {{"Thermal", "Office", "Label room"}, "", "Thermal", "Thermal", "Thermal"},
      {{"Office", "Thermal-2", "Thermal-1"}, "Absent", "Thermal", "Thermal-2", "Thermal-2"},
      {{"Office", "Label room"}, "", "Thermal", "Office", "Office"},
      {{"Office", "Label room"}, "", "", "Office", "Office"},
  };
  for (const Case& c : cases) {
    Picker p(0, 0, c.printers);
    p.dlg.m_PrinterName = c.preset;
    const std::string defaultPrinter = c.defaultPrinter;
    // The string is captured by value, so the callback does not depend on the loop's case.
    p.dlg.m_application.defaultDevMode = [defaultPrinter] {
      PrinterSettings settings;
      settings.deviceName = defaultPrinter;
      return settings;
    };
    p.Open();
    EXPECT_EQ(p.SelectedText(Id::kPrinters), c.selected) << c.preset << "/" << c.defaultPrinter;
    // Hands back the text of the selected row, so "thermal-1" returns in the list's spelling
    // "Thermal-1", and the placeholder row returns as an empty name.
    p.dlg.OnOK();
    EXPECT_EQ(p.controls.ended, IDOK);
    EXPECT_EQ(p.dlg.m_PrinterName, c.handedBack);
    EXPECT_EQ(p.dlg.m_Template.thermalPrinterTemplate, 1);
  }
}

TEST(TemplateDlg, ACustomizedStockIsStoredAndSelectedUnderUserDefined) {
  BuiltCatalogue f;
  Picker p;
  p.Open();
  ASSERT_EQ(p.Items(Id::kFamilies).size(), 5u);
  std::string handedName;
  CLabelStockTemplate handed;
  int32_t answer = IDOK;
  // Runs in place of the Customize window. The result is converted from the dialog's unit to
  // inches, the unit m_Template is kept in. The fields are filled even when the answer is Cancel,
  // so that case proves the caller ignores them. The answer is captured by reference, which lets
  // one runner serve both rounds.
  CScopedDialogRunner<CCustomizeDlg> customize([&](CCustomizeDlg& dlg) {
    handedName = dlg.m_InitialProductName;
    handed = ConvertStockTemplateUnits(dlg.m_SourceTemplate, dlg.m_Unit, 0);
    dlg.m_ResultTemplate = ConvertStockTemplateUnits(dlg.m_SourceTemplate, dlg.m_Unit, 0);
    dlg.m_ResultTemplate.ShapeWidth = 3.5f;
    dlg.m_Unit = 1;
    dlg.m_BackgroundChanged = 1;
    dlg.m_AddToUserTemplates = 1;
    dlg.m_ProductName = "My 3.5 in";
    dlg.m_ProductComments = "for the shelves";
    return answer == IDOK;
  });
  answer = IDCANCEL;
  p.dlg.OnCustomize();
  EXPECT_EQ(p.Items(Id::kFamilies).size(), 5u) << "Cancel changes nothing";
  EXPECT_EQ(p.dlg.m_BackgroundChanged, 0);

  answer = IDOK;
  p.dlg.OnCustomize();
  EXPECT_EQ(handedName, "Letter 10-up 4 x 2 in");
  EXPECT_FLOAT_EQ(handed.ShapeWidth, 4.0f);
  EXPECT_EQ(p.Items(Id::kFamilies).back(), "User Defined");
  EXPECT_EQ(p.SelectedText(Id::kFamilies), "User Defined");
  // The new row follows the five catalogue families at 0 to 4.
  EXPECT_EQ(p.dlg.m_FamilyIndex, 5);
  EXPECT_EQ(p.SelectedText(Id::kStocks), "My 3.5 in");
  // The request to select by name has been used up, so a later visit to the family will not repeat
  // it.
  EXPECT_EQ(p.dlg.m_StockToSelect, "NoMatch");
  EXPECT_EQ(p.dlg.m_SelectStockByName, 0);
  EXPECT_EQ(p.dlg.m_Unit, 1);
  EXPECT_EQ(p.Selection(Id::kUnits), 1);
  EXPECT_EQ(p.dlg.m_BackgroundChanged, 1);
  EXPECT_FLOAT_EQ(p.dlg.m_Template.ShapeWidth, 3.5f);
  EXPECT_EQ(p.controls[Id::kComments].text, "for the shelves");
  // The unit came back as millimetres: 3.5 x 25.4 = 88.90, and the untouched height gives 2 x 25.4
  // = 50.80.
  EXPECT_EQ(p.controls[Id::kLabelSize].text, "88.90 mm X 50.80 mm ");
  // Looks in the user database itself, as the text on the dialog alone would not show that the
  // comments were stored.
  EXPECT_EQ(testing::SqlRows(f.user, "SELECT Comments FROM Stock WHERE StockName = 'My 3.5 in'"),
            (std::vector<std::vector<std::string>>{{"for the shelves"}}));
  EXPECT_EQ(f.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);

  // A second save finds "User Defined" and selects its stock among the others.
  p.Choose(Id::kFamilies, "Letter Sheets");
  p.dlg.OnCustomize();  // stores "My 3.5 in" again, replacing it
  EXPECT_EQ(std::count(p.Items(Id::kFamilies).begin(), p.Items(Id::kFamilies).end(), "User Defined"), 1);
  EXPECT_EQ(p.SelectedText(Id::kStocks), "My 3.5 in");
  // One row after two saves under the same name, so the second replaced the first.
  EXPECT_EQ(testing::SqlRows(f.user, "SELECT COUNT(*) FROM Stock"), (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST(TemplateDlg, TheWizardsStockIsShownStoredAndItsPrinterChosen) {
  BuiltCatalogue f;
  // Makes "User Defined" present from the start, so the save below has to find that row and not
  // add another.
  f.AddUserStock("Older");
  f.holder.SetActiveDatabase(CStockDatabase::kCatalogue);
  Picker p(0, 0, {"Office", "Thermal-1"});
  p.Open();
  ASSERT_EQ(p.Items(Id::kFamilies).back(), "User Defined");
  CLabelStockTemplate roll;
  roll.PaperWidth = roll.ShapeWidth = 4.0f, roll.PaperHeight = roll.ShapeHeight = 3.0f;
  roll.NumberOfColumns = roll.NumberOfRows = 1;
  roll.thermalPrinterTemplate = 1;
  int32_t unitHanded = -1;
  bool save = false;
  // Stands in for the wizard and hands back a printer name in another case than the list has. The
  // save flag is read by reference, so the second run stores the stock while the first only shows
  // it.
  p.dlg.m_runWizard = [&](int32_t unit, ThermalWizardResult* result) {
    unitHanded = unit;
    result->stock = roll;
    result->saveTemplate = save ? 1 : 0;
    result->templateName = "Roll 4 x 3 of mine";
    result->printerName = "thermal-1";
    return true;
  };
  p.dlg.OnThermalPrinterWizard();
  EXPECT_EQ(unitHanded, 0);
  EXPECT_EQ(p.dlg.m_Template, roll);
  EXPECT_EQ(p.controls[Id::kLabelSize].text, "4.00 in X 3.00 in ");
  EXPECT_EQ(p.dlg.m_PrinterName, "thermal-1");
  EXPECT_EQ(p.SelectedText(Id::kPrinters), "Thermal-1");
  EXPECT_EQ(p.Items(Id::kStocks), kLetterFamilyStocks) << "not saved: the lists stay";

  save = true;
  p.dlg.OnThermalPrinterWizard();
  EXPECT_EQ(p.Items(Id::kFamilies).size(), 6u) << "\"User Defined\" was there already";
  EXPECT_EQ(p.SelectedText(Id::kFamilies), "User Defined");
  EXPECT_EQ(p.Items(Id::kStocks), (std::vector<std::string>{"Older", "Roll 4 x 3 of mine"}));
  // The second row, which shows that the stock was selected by name; without the name the list
  // would start at "Older".
  EXPECT_EQ(p.SelectedText(Id::kStocks), "Roll 4 x 3 of mine");
  EXPECT_FLOAT_EQ(p.dlg.m_Template.ShapeHeight, 3.0f);
  p.dlg.OnOK();
  // The wizard left "thermal-1" in the field, and Create replaces it with the text of the selected
  // row.
  EXPECT_EQ(p.dlg.m_PrinterName, "Thermal-1");
}

TEST(TemplateDlg, ASearchResultSelectsFamilyMaterialAndStockAsFarAsTheyMatch) {
  BuiltCatalogue f;
  struct Case {
    std::string maker, product, family;
    std::string familyAfter, makerAfter, stockAfter;
  };
  // Each row stops the search at another point. The first matches throughout, though maker and
  // product differ in case. The second has no such product and stays on the maker's first stock.
  // The third has no such maker, so the product is not looked for although it exists. In the
  // fourth the family differs in case, which is enough to leave the lists as they were.
  const std::vector<Case> cases = {
      {"thermal transfer", "ROLL 4 X 3 IN", "Thermal Rolls (inch)", "Thermal Rolls (inch)", "Thermal Transfer",
       "Roll 4 x 3 in"},
      {"Film", "No such stock", "A4 Sheets", "A4 Sheets", "Film", "A4 14-up 99.1 x 38.1 mm"},
      {"No maker", "Roll 4 x 3 in", "Thermal Rolls (inch)", "Thermal Rolls (inch)", "All Products", "Roll 1.5 x 1 in"},
      {"Film", "A4 8-up 99.1 x 67.7 mm", "a4 sheets", "Letter Sheets", "All Products", "Letter 10-up 4 x 2 in"},
  };
  for (const Case& c : cases) {
    Picker p;
    p.dlg.m_Unit = 2;
    p.Open();
    int32_t unitHanded = -1;
    // Reports success in each case, so what differs is only how far the names can be found in the
    // lists.
    CScopedDialogRunner<CSearchDlg> search([&](CSearchDlg& dlg) {
      unitHanded = dlg.m_Unit;
      dlg.m_ResultManufacturer = c.maker, dlg.m_ResultProduct = c.product, dlg.m_ResultFamily = c.family;
      return true;
    });
    p.dlg.OnSearch();
    EXPECT_EQ(unitHanded, 2);
    EXPECT_EQ(p.SelectedText(Id::kFamilies), c.familyAfter) << c.product;
    EXPECT_EQ(p.SelectedText(Id::kManufacturers), c.makerAfter) << c.product;
    EXPECT_EQ(p.SelectedText(Id::kStocks), c.stockAfter) << c.product;
    CLabelStockTemplate expected;
    LoadStockIntoTemplate(c.stockAfter, expected);
    // Wherever the search stops, the loaded template must be that of the stock shown as selected.
    EXPECT_EQ(p.dlg.m_Template, expected) << c.product;
  }
}

TEST(TemplateDlg, PreMadeOpensTheChosenLabelAndEndsCancelled) {
  BuiltCatalogue f;
  const std::string folder = ProgramFolderPath("\\premade\\");
  std::filesystem::create_directories(folder);
  const std::string label = folder + "/Shipping.lbx";
  // Without options copy_file throws if the target exists, so the folder must not hold this label
  // beforehand.
  std::filesystem::copy_file(std::string(ZENTAGRA_TESTDATA_DIR) + "/label_file/empty_5_5.lbx", label);
  Picker p;
  p.Open();
  std::vector<std::string> opened;
  // Replaces the call to the application, so the test needs no application object and can see
  // which path was passed.
  p.dlg.m_openDocument = [&](const std::string& path) { opened.push_back(path); };
  std::string offeredFolder, offeredFilter;
  bool choose = false;
  CScopedDialogRunner<CPreMadeOpenDialog> chooser([&](CPreMadeOpenDialog& dlg) {
    offeredFolder = dlg.folder, offeredFilter = dlg.filter;
    // The path is set even when the chooser is cancelled, which shows that the answer is what
    // counts and not a path left in the struct.
    dlg.path = label;
    return choose;
  });
  p.dlg.OnPreMade();
  // Still 0, so EndDialog was not called and the picker stays open for another choice.
  EXPECT_EQ(p.controls.ended, 0) << "the chooser was cancelled";
  EXPECT_TRUE(opened.empty());
  // Compared as paths, so a difference such as a doubled separator does not matter.
  EXPECT_EQ(std::filesystem::path(offeredFolder), std::filesystem::path(folder));
  EXPECT_EQ(offeredFilter, "Zentagra Document (*.lbx)|*.lbx|");
  choose = true;
  p.dlg.OnPreMade();
  EXPECT_EQ(opened, std::vector<std::string>{label});
  // Opening a ready-made label ends the picker as cancelled, although the chooser itself was
  // confirmed.
  EXPECT_EQ(p.controls.ended, IDCANCEL);
}

}  // namespace
}  // namespace zt
