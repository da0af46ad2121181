// The thermal printer label wizard's pages: papers and sources of a real label-printer queue on a private
// CUPS server, the page rules on printers of our own making, and the name check against a real user database.
#include "stock/thermal_wizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include "model/units.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/paper_table.h"
#include "stock/stock_conversion.h"
#include "stock/stock_test_files.h"
#include "testsupport/private_cups.h"

namespace zt {
namespace {

// Runs a shell command and returns what it printed. The exit status is not reported, and a pipe
// that fails to open gives an empty text, so callers must check the text itself.
std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// One private server for the suite, with a queue of the DYMO label printer driver that CUPS ships.
class ThermalWizardTest : public ::testing::Test {
 protected:
  // Records failures in s_error instead of asserting, and SetUp turns them into a failure of each
  // test. A null s_cups means only that CUPS is not installed, which skips the tests.
  static void SetUpTestSuite() {
    if (!testing::PrivateCups::Installed()) return;
    s_cups = new testing::PrivateCups;
    if (!s_cups->Start("pdffile")) {
      s_error = s_cups->Error();
      return;
    }
    // The label printer model as the server lists it.
    const std::string models = Output("lpinfo -h " + s_cups->Server() + " -m 2>/dev/null");
    const size_t at = models.find("dymo.ppd");
    if (at == std::string::npos) {
      s_error = "no DYMO label printer among the server's models";
      return;
    }
    // Goes back to the start of the line holding the match. On the first line rfind gives npos,
    // and adding one wraps to 0, the start of the text.
    const size_t start = models.rfind('\n', at) + 1;
    // The model name is the line's first word: "x/dymo.ppd Some Label Printer" gives "x/dymo.ppd".
    s_model = models.substr(start, models.find(' ', start) - start);
    // After -p, the option -E enables the queue and lets it accept jobs. The device URI is what
    // the printer page is later expected to show as the port.
    const std::string add = "lpadmin -h " + s_cups->Server() + " -p Dymo_Roll -E -v socket://127.0.0.1:9 -m " +
                            s_model + " >/dev/null 2>&1";
    if (std::system(add.c_str()) != 0) s_error = "lpadmin failed";
  }
  static void TearDownTestSuite() {
    delete s_cups;
    // Cleared so that another suite built on this fixture starts from null and creates its own
    // server or skips.
    s_cups = nullptr;
  }
  void SetUp() override {
    // Tested before s_error, which stays empty when CUPS is absent. A failed assertion here also
    // keeps the test body from running.
    if (!s_cups) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(s_error.empty()) << s_error;
    // Has to come before a test creates a printer page, since the page's printer list is built
    // along with it.
    testing::PrivateCups::PointProcessAt(s_cups->Server());
  }

  // Static because gtest makes a new fixture object for each test while the server lasts for the
  // suite.
  static testing::PrivateCups* s_cups;
  static std::string s_error, s_model;
};
testing::PrivateCups* ThermalWizardTest::s_cups = nullptr;
std::string ThermalWizardTest::s_error, ThermalWizardTest::s_model;

struct AppPrinter {
  // Only the beginning of the queue name "Dymo_Roll", so finding the default printer depends on
  // the prefix search.
  std::string current = "Dymo";
  std::vector<std::string> selected;
  // The callbacks capture this object, so it must outlive the hooks and every page using them.
  WizardApplicationPrinter Hooks() {
    WizardApplicationPrinter hooks;
    hooks.defaultPrinterName = [this] { return current; };
    hooks.defaultDevMode = [] { return PrinterSettings(); };
    hooks.selectPrinter = [this](int32_t index, CPrinterList* list) {
      // Keeps the name rather than the index, which shows both that the callback ran and that
      // index and list belong together.
      selected.push_back(list->GetPrinterName(index));
    };
    return hooks;
  }
};

// The values of one attribute in ipptool's verbose listing ("name (type) = a,b,c").
std::vector<std::string> Attribute(const std::string& listing, const std::string& name) {
  std::vector<std::string> values;
  // The space in front and the " (" behind keep the search from stopping at a longer attribute
  // name that merely contains this one.
  const size_t at = listing.find(" " + name + " (");
  if (at == std::string::npos) return values;
  const size_t start = listing.find(" = ", at) + 3;
  const std::string line = listing.substr(start, listing.find('\n', start) - start);
  size_t from = 0;
  // For "a,bc" the first round stores "a" and moves to 2; the second finds no comma, stores "bc"
  // and ends. Using <= lets a trailing comma yield a last empty value, and an empty line yields
  // one empty value.
  while (from <= line.size()) {
    const size_t comma = line.find(',', from);
    values.push_back(line.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return values;
}

// Returns -1 for a missing entry, so callers check for at least 0.
int32_t Index(const std::vector<std::string>& items, const std::string& wanted) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == wanted) return int32_t(i);
  return -1;
}

TEST_F(ThermalWizardTest, ThePrinterPageListsTheQueuesMediaAndSources) {
  AppPrinter app;
  PrinterSettings devMode;
  CLabelStockTemplate stock;
  CThermalWizPrinterPS page;
  page.m_DevMode = &devMode;
  page.m_Template = &stock;
  WizardApplicationPrinter hooks = app.Hooks();
  page.m_application = &hooks;
  page.OnInitDialog();
  // Must stop the test here, because -1 would be used as an index on the next line.
  ASSERT_GE(page.m_printerSelection, 0);
  EXPECT_EQ(page.m_printerEntries[size_t(page.m_printerSelection)], "Dymo_Roll");
  EXPECT_EQ(page.m_port, "socket://127.0.0.1:9");

  // What the server itself says the queue offers.
  const std::string attributes =
      Output("ipptool -tv ipp://" + s_cups->Server() + "/printers/Dymo_Roll get-printer-attributes.test 2>/dev/null");
  // The expected values come from ipptool, independent of the page's own query. If the tool gives
  // nothing, the list is empty and the assertion below prints the listing.
  const std::vector<std::string> media = Attribute(attributes, "media-supported");
  const std::vector<std::string> sources = Attribute(attributes, "media-source-supported");
  ASSERT_FALSE(media.empty()) << attributes;
  ASSERT_EQ(page.m_paperEntries.size(), media.size());
  EXPECT_EQ(page.m_PaperSizes.size(), media.size());
  std::vector<std::string> offered;
  for (const MediaChoice& paper : page.m_PaperSizes) {
    offered.push_back(paper.pwgName);
    EXPECT_FALSE(paper.name.empty());
    EXPECT_LE(paper.name.size(), 64u);
    EXPECT_EQ(paper.code, StandardPaperCodeOfPwgName(paper.pwgName));
    EXPECT_GT(paper.width, 0);
  }
  // Both lists are sorted because only the set of papers is compared, not their order.
  std::sort(offered.begin(), offered.end());
  std::vector<std::string> expectedMedia = media;
  std::sort(expectedMedia.begin(), expectedMedia.end());
  EXPECT_EQ(offered, expectedMedia);
  // The DYMO driver's two rolls.
  ASSERT_EQ(sources.size(), 2u) << attributes;
  ASSERT_EQ(page.m_sourceEntries.size(), 2u);
  // The page shows at most the first 24 characters of a source name.
  for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(page.m_sourceEntries[i], sources[i].substr(0, 24));
  EXPECT_EQ(page.m_sourceSelection, 0);
  EXPECT_TRUE(page.m_landscapeEnabled);
  // Names the server has no text for say the size.
  const int32_t small = Index(offered, "custom_2.25x4in_2.25x4in");
  ASSERT_GE(small, 0);
  // The search above ran on the sorted copy, so its index says nothing about m_PaperSizes. The
  // paper is therefore looked up again by its PWG name.
  bool named = false;
  for (const MediaChoice& paper : page.m_PaperSizes)
    if (paper.pwgName == "custom_2.25x4in_2.25x4in") named = paper.name == "2.25 x 4 in";
  EXPECT_TRUE(named);
  // The first paper within 1 and 8.6 by 1 and 11.2 inches.
  ASSERT_GE(page.m_paperSelection, 0);
  // Each paper ahead of the chosen one must break a limit. The chosen one is not tested itself,
  // since entry 0 is also the fallback when none fits.
  for (int32_t i = 0; i < page.m_paperSelection; ++i) {
    const double w = page.m_PaperSizes[size_t(i)].width / 254.0, l = page.m_PaperSizes[size_t(i)].length / 254.0;
    EXPECT_FALSE(1.0 < w && w < 8.6 && 1.0 < l && l < 11.2) << i;
  }

  // Leaving the page: the settings and template take the paper, and the queue becomes the application's printer.
  page.OnKillActive();
  const MediaChoice& chosen = page.m_PaperSizes[size_t(page.m_paperSelection)];
  // Compares the whole list, so a second call of the callback would fail too.
  EXPECT_EQ(app.selected, std::vector<std::string>{"Dymo_Roll"});
  EXPECT_EQ(page.m_PrinterName, "Dymo_Roll");
  EXPECT_EQ(devMode.deviceName, "Dymo_Roll");
  EXPECT_EQ(devMode.paperSize, chosen.code);
  EXPECT_EQ(devMode.paperWidth, chosen.width);
  EXPECT_EQ(devMode.paperLength, chosen.length);
  EXPECT_EQ(devMode.orientation, PrinterSettings::kPortrait);
  EXPECT_FLOAT_EQ(stock.PaperWidth, float(chosen.width / 254.0));
  // The label height equals the paper length because leaving the page resets the template to one
  // label over the whole paper.
  EXPECT_FLOAT_EQ(stock.ShapeHeight, float(chosen.length / 254.0));
  EXPECT_EQ(stock.NumberOfColumns, 1);
  EXPECT_EQ(stock.thermalPrinterTemplate, 1);
}

TEST_F(ThermalWizardTest, NoMatchingPrinterLeavesEverythingAlone) {
  AppPrinter app;
  // No queue name begins with this text, so the prefix search ends at -1 and the paper lists are
  // never filled.
  app.current = "Failed";
  PrinterSettings devMode;
  CLabelStockTemplate stock;
  const CLabelStockTemplate before = stock;
  CThermalWizPrinterPS page;
  page.m_DevMode = &devMode;
  page.m_Template = &stock;
  WizardApplicationPrinter hooks = app.Hooks();
  page.m_application = &hooks;
  page.OnInitDialog();
  EXPECT_EQ(page.m_printerSelection, -1);
  EXPECT_EQ(page.m_location, "Error");
  EXPECT_EQ(page.m_port, "Error");
  EXPECT_TRUE(page.m_paperEntries.empty());
  page.OnKillActive();
  EXPECT_TRUE(app.selected.empty());
  EXPECT_EQ(devMode.paperWidth, 0);
  CLabelStockTemplate expected = before;
  // The thermal mark is the one template field set without a printer or paper. Comparing whole
  // templates shows that no other field moved.
  expected.thermalPrinterTemplate = 1;
  EXPECT_EQ(stock, expected);
}

MediaChoice Paper(double widthInches, double lengthInches) {
  MediaChoice paper;
  // Rounds to the nearest tenth of a millimetre, which can cross a limit: 11.2 inches is 2844.8
  // and becomes 2845, just above 11.2, while 8.6 inches is 2184.4 and becomes 2184, just below
  // 8.6.
  paper.width = int32_t(widthInches * 254.0 + 0.5);
  paper.length = int32_t(lengthInches * 254.0 + 0.5);
  paper.name = std::to_string(paper.width) + "x" + std::to_string(paper.length);
  return paper;
}

// Sizes as drivers give them, in whole tenths of a millimetre: 8.6 inches lies between 2184 and 2185.
MediaChoice Tenths(int32_t width, int32_t length) {
  MediaChoice paper;
  paper.width = width;
  paper.length = length;
  return paper;
}

struct PaperCase {
  // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
  const char* what;
  std::vector<MediaChoice> papers;
  // The expected m_paperSelection, counted from 0.
  int32_t selected;
};

// Derives from the CUPS fixture, so these cases are skipped without CUPS although their papers are
// made up.
class PaperPreselectionTest : public ThermalWizardTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PaperPreselectionTest, TheFirstPaperWithinTheLabelSizesIsChosen) {
  CThermalWizPrinterPS page;
  page.m_queryMedia = [](const std::string&, PrinterMediaChoices* out) {
    out->papers = GetParam().papers;
    out->landscape = true;
    return true;
  };
  // Called directly, without OnInitDialog: filling the lists needs neither settings nor a template
  // nor an application printer.
  page.FillPaperLists("any", "");
  EXPECT_EQ(page.m_paperSelection, GetParam().selected);
  EXPECT_EQ(page.m_paperEntries.size(), GetParam().papers.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaperPreselectionTest,
    ::testing::Values(PaperCase{"WidthOf8Point6Excluded", {Tenths(2185, 1270), Tenths(2184, 1270)}, 1},
                      PaperCase{"NoneGivesTheFirst", {Paper(12, 12), Paper(0.5, 0.5), Paper(4, 11.2)}, 0},
                      PaperCase{
                          "LimitsAreStrict", {Paper(1.0, 3), Paper(3, 1.0), Tenths(508, 2845), Tenths(508, 2844)}, 3},
                      PaperCase{"FirstOfSeveral", {Paper(9, 3), Paper(2, 1.5), Paper(4, 6)}, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ThermalWizardTest, APrinterWithoutLandscapeDisablesAndClearsIt) {
  CThermalWizPrinterPS page;
  bool landscape = true;
  // Captures by reference, so changing the local variable changes the printer's next answer.
  page.m_queryMedia = [&](const std::string&, PrinterMediaChoices* out) {
    out->papers = {Paper(4, 6)};
    out->landscape = landscape;
    return true;
  };
  page.FillPaperLists("any", "");
  EXPECT_TRUE(page.m_landscapeEnabled);
  // Landscape has to be on before the second query, or its clearing would not show.
  page.OnLandscape();
  landscape = false;
  page.FillPaperLists("any", "");
  EXPECT_FALSE(page.m_landscapeEnabled);
  EXPECT_FALSE(page.m_landscape);
  EXPECT_TRUE(page.m_portrait);
  // A printer without papers keeps the previous lists.
  page.m_queryMedia = [](const std::string&, PrinterMediaChoices* out) {
    out->papers.clear();
    return true;
  };
  // The query succeeds, yet the empty paper list alone makes FillPaperLists return before it
  // touches the entries, so the 4 by 6 paper stays listed.
  page.FillPaperLists("other", "");
  EXPECT_EQ(page.m_paperEntries.size(), 1u);
}

// The label page over a 4 by 6 inch paper, entered in the given unit.
struct LabelCase {
  const char* what;
  // 0 for inches, 1 for millimetres, 2 for centimetres.
  int32_t unit;
  double width;  // typed, in the unit
  int32_t columns;
  // The width after LimitSize has held it between 0.1 and the paper width.
  double keptWidth;
  int32_t columnsMax;  // 0: not checked
  double leftMargin;
};

// Needs no CUPS fixture, because the label page reads only the settings and the template.
class LabelPageTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelPageTest, SizeRulesAndCentring) {
  const LabelCase& c = GetParam();
  PrinterSettings devMode;
  // 1016 and 1524 tenths of a millimetre are 4 and 6 inches. The template is set to match, as the
  // printer page would leave it.
  devMode.paperWidth = 1016;
  devMode.paperLength = 1524;
  CLabelStockTemplate stock;
  stock.PaperWidth = stock.ShapeWidth = 4.0f;
  stock.PaperHeight = stock.ShapeHeight = 6.0f;
  stock.NumberOfColumns = stock.NumberOfRows = 1;
  CThermalLabelPS page;
  page.m_DevMode = &devMode;
  page.m_Template = &stock;
  page.m_Unit = c.unit;
  page.OnInitDialog();
  page.OnSetActive();
  EXPECT_EQ(page.m_columnsMax, 1);
  EXPECT_NEAR(page.m_labelWidth, ConvertUnitValue(0, c.unit, 4.0), 1e-4);
  // Written as the window would do it, and after OnSetActive, which fills the edits itself. The
  // handler then applies the limits.
  page.m_labelWidth = c.width;
  page.OnKillFocusLabelWidth();
  EXPECT_NEAR(page.m_labelWidth, c.keptWidth, 1e-6);
  // For 0.1 mm on 101.6 mm the quotient lies at about 1016, where truncation may come out one
  // lower; that case passes 0.
  if (c.columnsMax) {
    EXPECT_EQ(page.m_columnsMax, c.columnsMax);
  }
  page.OnChangeColumns(c.columns);
  EXPECT_EQ(page.m_columns, std::min(c.columns, page.m_columnsMax));
  // The page is still active, so the template's margin and width are in the case's unit, not in
  // inches.
  EXPECT_NEAR(stock.LeftMarginSpacing, c.leftMargin, 1e-4);
  EXPECT_FLOAT_EQ(stock.ShapeWidth, float(c.keptWidth));
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelPageTest,
                         ::testing::Values(LabelCase{"TwoOf1906InchNotCentred", 0, 1.906, 2, 1.906, 2, 0.0},
                                           LabelCase{"TwoOf1Point5InchCentred", 0, 1.5, 2, 1.5, 2, 0.5},
                                           LabelCase{"ThreeAskedTwoFit", 0, 1.5, 3, 1.5, 2, 0.5},
                                           LabelCase{"WiderThanThePaper", 0, 5.0, 1, 4.0, 1, 0.0},
                                           LabelCase{"BelowTheMinimum", 0, 0.05, 1, 0.1, 40, 1.95},
                                           LabelCase{"ZeroBecomesTheMinimum", 0, 0.0, 1, 0.1, 40, 1.95},
                                           LabelCase{"MinimumInMillimetres", 1, 0.05, 1, 0.1, 0, 50.75},
                                           LabelCase{"ThresholdInMillimetresNotCentred", 1, 50.725, 2, 50.725, 2, 0.0},
                                           LabelCase{"ThresholdInMillimetresCentred", 1, 50.65, 2, 50.65, 2, 0.15},
                                           LabelCase{"WiderThanThePaperInMillimetres", 1, 120.0, 1, 101.6, 1, 0.0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LabelPageTexts, MarginTextsInEachUnit) {
  PrinterSettings devMode;
  devMode.paperWidth = 1016;
  devMode.paperLength = 1524;
  for (int32_t unit : {0, 1, 2}) {
    CLabelStockTemplate stock;
    stock.NumberOfColumns = stock.NumberOfRows = 1;
    CThermalLabelPS page;
    page.m_DevMode = &devMode;
    page.m_Template = &stock;
    page.m_Unit = unit;
    page.OnInitDialog();
    page.OnSetActive();
    // A label 2 inches wide on the 4 inch paper leaves 2 inches, so the left margin is 1 inch,
    // 25.4 mm or 2.54 cm.
    page.m_labelWidth = ConvertUnitValue(0, unit, 2.0);
    page.OnKillFocusLabelWidth();
    // The left margin has a single space before "cm", while the page width below has two.
    const char* left[] = {"   1.000  Inches", "  25.400  mm", "   2.540 cm"};
    const char* width[] = {"   4.000  Inches", " 101.600  mm", "  10.160  cm"};
    const char* names[] = {"Inches", "mm", "cm"};
    EXPECT_EQ(page.m_leftMarginText, left[unit]);
    EXPECT_EQ(page.m_pageWidthText, width[unit]);
    EXPECT_EQ(page.m_unitName, names[unit]);
  }
}

TEST_F(ThermalWizardTest, BackThenNextResetsToOneLabelOnTheWholePaper) {
  AppPrinter app;
  WizardApplicationPrinter hooks = app.Hooks();
  PrinterSettings devMode;
  CLabelStockTemplate stock;
  CThermalWizPrinterPS printer;
  printer.m_DevMode = &devMode;
  printer.m_Template = &stock;
  printer.m_application = &hooks;
  // Only the papers are made up. The printer itself comes from the private server's list, which
  // OnInitDialog searches.
  printer.m_queryMedia = [](const std::string&, PrinterMediaChoices* out) {
    out->papers = {Paper(4, 6)};
    out->landscape = true;
    return true;
  };
  CThermalLabelPS label;
  label.m_DevMode = &devMode;
  label.m_Template = &stock;
  label.m_Unit = 1;
  printer.OnInitDialog();
  printer.OnKillActive();
  label.OnInitDialog();
  label.OnSetActive();
  // In millimetres: 101.6 / 40 is 2.54, so two columns are allowed and the request below is kept.
  label.m_labelWidth = 40;
  label.OnKillFocusLabelWidth();
  label.OnChangeColumns(2);
  label.OnKillActive();
  EXPECT_EQ(stock.NumberOfColumns, 2);
  // Leaving the page has converted the template back, so 40 mm reads as about 1.575 inches.
  EXPECT_NEAR(stock.ShapeWidth, 40 / 25.4, 1e-4);
  // Back to the printer page and Next again.
  printer.OnKillActive();
  // Leaving the printer page rewrote the template as one label on the full paper. OnInitDialog is
  // not called again, so the column count and width expected below can come only from the
  // template.
  label.OnSetActive();
  EXPECT_EQ(stock.NumberOfColumns, 1);
  EXPECT_EQ(label.m_columns, 1);
  EXPECT_NEAR(label.m_labelWidth, 101.6, 1e-3);
  EXPECT_NEAR(stock.LeftMarginSpacing, 0.0, 1e-6);
}

struct NameCase {
  int32_t unit;
  const char* expected;
};

class ProposedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedNameTest, NameOfPrinterAndLabelSizeOnce) {
  PrinterSettings devMode;
  // The proposed name takes the device name from the settings, not from the printer page.
  devMode.deviceName = "P";
  CLabelStockTemplate stock;
  stock.ShapeWidth = 4.0f;
  stock.ShapeHeight = 6.0f;
  CThermalSavePS page;
  page.m_DevMode = &devMode;
  page.m_Template = &stock;
  page.m_Unit = GetParam().unit;
  page.OnInitDialog();
  EXPECT_EQ(page.m_nameText, GetParam().expected);
  EXPECT_FALSE(page.m_saveChecked);
  // A changed label size followed by a second call must leave the first proposal standing.
  stock.ShapeWidth = 1.0f;
  page.OnInitDialog();
  EXPECT_EQ(page.m_nameText, GetParam().expected);
}

// The strings decide the precision: 4 inches is 101.6 mm and prints as 102 without decimals, 6
// inches is 152.4 and prints as 152. Padding to a fixed width explains the extra spaces.
INSTANTIATE_TEST_SUITE_P(Units, ProposedNameTest,
                         ::testing::Values(NameCase{0, "P - Label ( 4.00 in x  6.00 in )"},
                                           NameCase{1, "P - Label (  102 mm x   152 mm )"},
                                           NameCase{2, "P - Label (10.16 cm x 15.24 cm )"}));

struct FinishCase {
  const char* what;
  bool save;
  std::string name;
  // Replies to the message boxes in the order they appear; empty where no question is expected.
  std::deque<int> answers;
  bool finishes;
  std::vector<std::string> messages;
  int32_t overwrite;
};

class SavePageFinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(SavePageFinishTest, NameChecksAgainstTheUserDatabase) {
  const FinishCase& c = GetParam();
  // Supplies the user database that the name check reads. Its recorder also answers the message
  // boxes and keeps what was shown.
  testing::StockFiles files;
  testing::SqlRows(files.user,
                   "INSERT INTO Stock (StockName, PaperOrientation, PaperType, PaperWidth, PaperHeight, "
                   "NumberOfColumns, NumberOfRows, LeftMarginSpacing, TopMarginSpacing, RowSpacing, ColumnSpacing, "
                   "PaperAlignment, HasBackground, BackgroundColor, BackgroundImage, Comments) VALUES ('Roll A', 'P', "
                   "'P', 4, 6, 1, 1, 0, 0, 0, 0, 'L', 0, 16777215, '', '')");
  files.m_recorded.answers = c.answers;
  CThermalSavePS page;
  page.m_saveChecked = c.save;
  // Set by hand because OnInitDialog is not called; finishing needs neither settings nor a
  // template.
  page.m_nameText = c.name;
  EXPECT_EQ(page.OnWizardFinish(), c.finishes);
  std::vector<std::string> shown;
  // Joining text and title lets one string check both; the expected constants below use the same
  // form.
  for (const auto& m : files.m_recorded.shown) shown.push_back(m.text + " / " + m.title);
  EXPECT_EQ(shown, c.messages);
  // Follows the check box even when the wizard may not finish.
  EXPECT_EQ(page.m_SaveTemplate, c.save ? 1 : 0);
  EXPECT_EQ(page.m_Overwrite, c.overwrite);
  // The name check switches to the user database, so this shows that it switches back.
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
}

// Must match the wording in OnWizardFinish exactly.
const std::string kEmpty = "Template Name Cannot Be Empty / Save Template";
const std::string kExists =
    "Another template with the same name already exists. Do you wish to Overwrite ? / Overwrite";

// Three blanks are trimmed to nothing and stop before any search. " Roll A " is trimmed too and
// meets the inserted row: No keeps the page with overwrite 0, Yes finishes with 1. "Roll B" raises
// no question, and with saving off even an empty name passes.
INSTANTIATE_TEST_SUITE_P(Cases, SavePageFinishTest,
                         ::testing::Values(FinishCase{"EmptyName", true, "   ", {}, false, {kEmpty}, 0},
                                           FinishCase{"ExistingNameNo", true, " Roll A ", {IDNO}, false, {kExists}, 0},
                                           FinishCase{"ExistingNameYes", true, "Roll A", {IDYES}, true, {kExists}, 1},
                                           FinishCase{"NewName", true, "Roll B", {}, true, {}, 0},
                                           FinishCase{"SavingCleared", false, "", {}, true, {}, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ThermalWizardTest, TheCallingSequenceHandsBackTheFinishedStock) {
  AppPrinter app;
  WizardApplicationPrinter hooks = app.Hooks();
  // Plays the window's part, calling the handlers in the order a user going forward would cause.
  // What it returns decides whether the wizard counts as finished.
  CScopedDialogRunner<CThermalWizSheet> runner([](CThermalWizSheet& sheet) {
    EXPECT_EQ(sheet.m_caption, "Thermal Printer Label Wizard");
    sheet.m_printerPage->OnInitDialog();
    sheet.m_printerPage->OnKillActive();
    sheet.m_labelPage->OnInitDialog();
    sheet.m_labelPage->OnSetActive();
    // A paper that passed the preselection is wider than 1 inch, so at least two labels of this
    // width fit, whichever paper the driver lists first.
    sheet.m_labelPage->m_labelWidth = 0.5;
    sheet.m_labelPage->OnKillFocusLabelWidth();
    sheet.m_labelPage->OnChangeColumns(2);
    // Has to run before the save page opens, which reads the template as inches.
    sheet.m_labelPage->OnKillActive();
    sheet.m_savePage->OnInitDialog();
    sheet.m_savePage->m_saveChecked = true;
    return sheet.m_savePage->OnWizardFinish();
  });
  testing::StockFiles files;
  ThermalWizardResult result;
  ASSERT_TRUE(RunThermalPrinterWizard(0, hooks, &result));
  EXPECT_EQ(result.printerName, "Dymo_Roll");
  EXPECT_EQ(result.saveTemplate, 1);
  // Searching backwards from position 0 tests whether the name starts with this text. The rest
  // depends on the chosen paper and is left open.
  EXPECT_EQ(result.templateName.rfind("Dymo_Roll - Label (", 0), 0u) << result.templateName;
  EXPECT_EQ(result.stock.NumberOfColumns, 2);
  EXPECT_FLOAT_EQ(result.stock.ShapeWidth, 0.5f);
  EXPECT_EQ(result.stock.thermalPrinterTemplate, 1);
}

// Uses a server of its own, because the suite's server has a queue and this test needs none.
TEST(ThermalWizardNoPrinter, NoPrinterShowsTheNoteAndRunsNothing) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP();
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  // Removes the queues the private server comes with, so that the printer list is empty.
  for (const char* queue : {"pdffile", "raw9100"})
    ASSERT_EQ(std::system(("lpadmin -h " + cups.Server() + " -x " + queue).c_str()), 0);
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  bool ran = false;
  // Would record the run and report a finished wizard, so a sheet opened by mistake fails both
  // expectations below.
  CScopedDialogRunner<CThermalWizSheet> runner([&](CThermalWizSheet&) { return ran = true; });
  // Empty callbacks and a null result are enough, because the function returns before it uses
  // either.
  WizardApplicationPrinter hooks;
  EXPECT_FALSE(RunThermalPrinterWizard(0, hooks, nullptr));
  EXPECT_FALSE(ran);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "No Printer Detected !");
  EXPECT_EQ(messages.shown[0].title, "Note");
}

}  // namespace
}  // namespace zt
