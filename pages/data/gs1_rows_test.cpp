// The GS1 rows of the Data page edited through scripted builders, and the rows drawn and read by zxing-cpp.
#include "pages/data/gs1_rows.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/gs1/custom_ai_dialog.h"
#include "pages/gs1/rss14_expanded_dialog.h"
#include "pages/gs1/select_ai_dialog.h"
#include "pages/gs1/ucc_ean_dialog.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/print_check_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

using namespace zt;

namespace {

// One step of a builder run. `ai` has to equal a list record's code exactly, otherwise no row is
// picked. Empty texts are still typed, which clears the matching box.
struct Element {
  std::string ai, digit, data, second;
};
// nullopt: the user cancels.
using Script = std::deque<std::optional<Element>>;

// Plays one builder run: picks the AI in the list, types the boxes, presses OK.
bool PlayBuilder(CUCCEANDlg& builder, Script& script, int* opened = nullptr, const CLabelObject* watched = nullptr,
                 int32_t* rowsWhenOpened = nullptr) {
  // Counted before anything is decided, so cancelled and unscripted runs count as opened too.
  if (opened) ++*opened;
  // Taken before the builder does anything, so a test can tell whether the object already had its
  // new row when the dialog opened.
  if (watched && rowsWhenOpened) *rowsWhenOpened = watched->rowCount;
  // A script that has run out acts like a cancel, so an unexpected extra run changes nothing but
  // the count.
  if (script.empty()) return false;
  std::optional<Element> step = script.front();
  script.pop_front();
  if (!step) return false;
  builder.OnInitDialog();
  for (int row = 0; row < builder.ListRowCount(); ++row)
    if (builder.ListRecord(row).code == step->ai) builder.OnItemChangedAIList(row);
  // The boxes are filled after the AI is picked, so whatever the selection puts into them cannot
  // replace the scripted texts.
  builder.DigitBox().SetText(step->digit);
  builder.SecondBox().SetText(step->second);
  builder.SetDataText(step->data);
  return builder.OnOK();
}

// Only counts the calls. SaveToObject writes nothing, so changes seen in the object come from the
// editor and the dialogs, not from page controls.
struct FakePage : IGs1RowsPage {
  int saves = 0, checks = 0, repaints = 0;
  void SaveToObject() override { ++saves; }
  void UpdateCheckDigit() override { ++checks; }
  void RepaintPage() override { ++repaints; }
};

// The Data page's rows as the editor sees them, with the builders and the custom AI dialog scripted.
class Gs1RowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAITable();
    object.kind = kindBarcode;
    object.data = "12345678901234567";  // the block of a new GS1 object: (00) 12345678901234567 5
    Symbology(kSymGS1_128);
    grid.SetColumnCount(4);
    // Row 0 is the header and row 1 the single block, so grid row r from 2 on stands for the
    // object's row r - 2.
    grid.SetRowCount(2);
    editor.Attach(&object, &grid, &page);
  }

  // Sets the field and the copy together, so they still agree when a test switches to DataBar
  // Expanded after SetUp has chosen GS1-128.
  void Symbology(int32_t symbology) {
    object.symbology = static_cast<uint32_t>(symbology);
    SetSymbologyCopy(object, symbology);
  }

  // All six arrays grow along with rowCount, because a row is shown only if every array reaches
  // it. The grid is not touched, so a test calls FillGrid afterwards. A `custom` of 1 appears as
  // "C" in grid column 3.
  void AddRow(const std::string& ai, const std::string& data, int32_t custom = 0) {
    object.rowAi.push_back(ai);
    object.rowAiSuffix.push_back("");
    object.rowData1.push_back(data);
    object.rowData2.push_back("");
    object.rowData3.push_back("");
    object.rowFlags.push_back(custom);
    ++object.rowCount;
  }

  // Skips the header: element 0 is the block and element i is the object's row i - 1.
  std::vector<std::string> GridColumn(int column) const {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.GetRowCount(); ++row) texts.push_back(grid.GetItemText(row, column));
    return texts;
  }

  void Select(int row) { editor.SetSelectedRows({row}); }

  // Declared before the editor, which keeps pointers to the object, grid and page. Members are
  // destroyed in reverse order, so the editor goes first.
  CLabelObject object;
  CBarcodeDataGrid grid;
  FakePage page;
  CGs1RowsEditor editor;
  CRecordingMessages messages;
  ScopedUserMessages scopedMessages{messages};
  Script script;
  int builderRuns = 0;
  // Stays -1 until a builder opens, which keeps "never opened" apart from "opened with no rows".
  int32_t rowsWhenOpened = -1;
  // The runners capture `this` and use the script and counters, so they stand after them and are
  // destroyed before them. Both builders share one script and one counter.
  CScopedDialogRunner<CUCCEANDlg> ucc{
      [this](CUCCEANDlg& b) { return PlayBuilder(b, script, &builderRuns, &object, &rowsWhenOpened); }};
  CScopedDialogRunner<CRSS14ExpandedDlg> expanded{
      [this](CRSS14ExpandedDlg& b) { return PlayBuilder(b, script, &builderRuns, &object, &rowsWhenOpened); }};
  std::deque<std::optional<std::pair<std::string, std::string>>> customScript;
  // Unlike the builder script, a cancel entry is not popped here: it stays at the front and
  // cancels later runs as well.
  CScopedDialogRunner<CCustomAIDlg> custom{[this](CCustomAIDlg& d) {
    if (customScript.empty() || !customScript.front()) return false;
    d.OnInitDialog();
    d.AIEdit().SetText(customScript.front()->first);
    d.DataEdit().SetText(customScript.front()->second);
    customScript.pop_front();
    d.OnOK();
    return true;
  }};
};

// The limit of 6 counts the block, so five further rows fill it and the grid has 7 rows with its
// header.
TEST_F(Gs1RowsTest, SixRowsRefuseMoreRows) {
  for (int i = 0; i < 5; ++i) AddRow("10", "LOT" + std::to_string(i));
  editor.FillGrid();
  ASSERT_EQ(grid.GetRowCount(), 7);
  Select(3);
  editor.OnRowAdd();
  editor.OnAddCustomAI();
  editor.OnRowDuplicate();
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, "You cannot enter more than 6 rows of data.");
  EXPECT_EQ(messages.shown[1].text, "You cannot enter more than 6 rows of data.");
  EXPECT_EQ(messages.shown[2].text, "You cannot have more than 6 rows of data.");
  for (const auto& m : messages.shown) {
    EXPECT_EQ(m.title, "Note");
    EXPECT_EQ(m.style, MB_OK | MB_ICONEXCLAMATION);
  }
  // The limit is tested before the builder opens, so nobody fills in a dialog only to be refused.
  EXPECT_EQ(builderRuns, 0);
  EXPECT_EQ(object.rowCount, 5);
  EXPECT_EQ(grid.GetRowCount(), 7);
}

// Two different refusals. With the block alone there is just one data row. After InsertRow the
// grid has three rows but rowCount is still 0, so no object row could take the block's place.
TEST_F(Gs1RowsTest, RemoveMessages) {
  editor.FillGrid();
  Select(1);
  editor.OnRowRemove();
  // A grid row the object has no row for: the block cannot go.
  grid.InsertRow("");
  editor.OnRowRemove();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "The UCCEAN barcode needs at least 1 row of data");
  EXPECT_EQ(messages.shown[1].text, "The first row of data cannot be removed");
  EXPECT_EQ(object.aiCode, "00");
  EXPECT_EQ(grid.GetRowCount(), 3);
}

// The block cannot simply vanish: row 0 moves into it and the rows behind move down by one, so
// rowCount goes from 2 to 1.
TEST_F(Gs1RowsTest, RemovingTheBlockPromotesRowZeroWithItsFlag) {
  AddRow("91", "FREE", 1);
  AddRow("10", "LOT7");
  editor.FillGrid();
  EXPECT_EQ(GridColumn(3), (std::vector<std::string>{"", "C", ""}));
  Select(1);
  editor.OnRowRemove();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(object.aiCode, "91");
  EXPECT_EQ(object.data, "FREE");
  // rowMode is to the block what rowFlags is to a further row, so the custom mark has to move
  // across with the AI and data.
  EXPECT_EQ(object.rowMode, 1);
  EXPECT_EQ(object.rowCount, 1);
  EXPECT_EQ(object.rowAi, (std::vector<std::string>{"10"}));
  EXPECT_EQ(object.rowFlags, (std::vector<int32_t>{0}));
  EXPECT_EQ(GridColumn(2), (std::vector<std::string>{"FREE", "LOT7"}));
  EXPECT_EQ(page.repaints, 1);
}

TEST_F(Gs1RowsTest, UpOnRowTwoSwapsWithTheBlockAndDownOnTheLastRowDoesNothing) {
  AddRow("10", "LOT7");
  AddRow("91", "FREE", 1);
  editor.FillGrid();
  Select(2);
  editor.OnRowUp();
  EXPECT_EQ(object.aiCode, "10");
  EXPECT_EQ(object.data, "LOT7");
  EXPECT_EQ(object.rowAi[0], "00");
  EXPECT_EQ(object.rowData1[0], "12345678901234567");
  // In the block the check digit of (00) is worked out from the data, while a further row stores
  // it in rowData3. For 12345678901234567 the weights 3 and 1 from the right give 3 * 41 + 32 =
  // 155, and 5 brings that to 160. The grid shows both parts joined.
  EXPECT_EQ(object.rowData3[0], "5");
  EXPECT_EQ(GridColumn(1), (std::vector<std::string>{"(10)", "(00)", "(91)"}));
  EXPECT_EQ(GridColumn(2), (std::vector<std::string>{"LOT7", "123456789012345675", "FREE"}));
  // The selection follows the moved row from 2 to 1, so pressing the button again acts on the same
  // data.
  EXPECT_EQ(editor.SelectedRows(), std::vector<int>{1});

  // With two further rows, grid row 3 is the last one. There is nothing below to swap with, so
  // rows and selection stay as they are.
  Select(3);
  editor.OnRowDown();
  EXPECT_EQ(object.rowAi, (std::vector<std::string>{"00", "91"}));
  EXPECT_EQ(GridColumn(1), (std::vector<std::string>{"(10)", "(00)", "(91)"}));
  EXPECT_EQ(editor.SelectedRows(), std::vector<int>{3});

  // Grid rows 2 and 3 are object rows 0 and 1. Their flags are swapped too, otherwise the "C"
  // would stay behind on the wrong AI.
  Select(2);
  editor.OnRowDown();
  EXPECT_EQ(object.rowAi, (std::vector<std::string>{"91", "00"}));
  EXPECT_EQ(object.rowFlags, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(GridColumn(3), (std::vector<std::string>{"", "C", ""}));
  EXPECT_EQ(editor.SelectedRows(), std::vector<int>{3});
}

// The two edit commands are not symmetric: the builder refuses a custom row, while the custom
// dialog accepts a builder row and turns it into a custom one.
TEST_F(Gs1RowsTest, EditOnACustomRowAndEditCustomOnABuilderRow) {
  AddRow("10", "LOT7");
  editor.FillGrid();
  customScript.push_back(std::make_pair("91", "FREE"));
  editor.OnAddCustomAI();
  ASSERT_EQ(object.rowCount, 2);
  EXPECT_EQ(GridColumn(3), (std::vector<std::string>{"", "", "C"}));

  Select(3);
  editor.OnRowEdit();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "This is a custom AI field. Please use the \"Edit Custom AI\" button.");
  EXPECT_EQ(builderRuns, 0);

  customScript.push_back(std::make_pair("92", "OTHER"));
  Select(2);
  editor.OnEditCustomAI();
  EXPECT_EQ(object.rowAi[0], "92");
  EXPECT_EQ(object.rowData1[0], "OTHER");
  EXPECT_EQ(object.rowFlags[0], 1);
  EXPECT_EQ(GridColumn(1), (std::vector<std::string>{"(00)", "(92)", "(91)"}));
  EXPECT_EQ(GridColumn(3), (std::vector<std::string>{"", "C", "C"}));
  // One check digit update for the added row and one for the edited row; the refused edit adds
  // none.
  EXPECT_EQ(page.checks, 2);
}

// Exactly one of the two edit buttons is enabled for a row. Row 1 goes by rowMode and grid row r
// from 2 on by rowFlags[r - 2]; the other six buttons stay enabled.
TEST_F(Gs1RowsTest, RowButtonsFollowTheCustomFlag) {
  AddRow("91", "FREE", 1);
  AddRow("10", "LOT7");
  editor.FillGrid();
  struct Case {
    int row;
    bool edit, editCustom;
  } cases[] = {{1, true, false}, {2, false, true}, {3, true, false}};
  for (const Case& c : cases) {
    editor.OnGridNotify(-100, c.row);
    EXPECT_EQ(editor.Buttons().edit, c.edit) << c.row;
    EXPECT_EQ(editor.Buttons().editCustom, c.editCustom) << c.row;
    EXPECT_TRUE(editor.Buttons().add && editor.Buttons().remove && editor.Buttons().up && editor.Buttons().down &&
                editor.Buttons().duplicate && editor.Buttons().addCustom);
  }
  // The grid is not filled again, so its cell still lacks the "C": the buttons follow the object's
  // flag, not the shown text.
  object.rowMode = 1;
  editor.OnGridNotify(-100, 1);
  EXPECT_FALSE(editor.Buttons().edit);
  EXPECT_TRUE(editor.Buttons().editCustom);
  // Other notifications and the header leave the buttons.
  editor.OnGridNotify(-101, 3);
  editor.OnGridNotify(-100, 0);
  EXPECT_FALSE(editor.Buttons().edit);
}

// The builder finds 2 rows, so the new row is appended before it opens. Cancel has to take that
// row back out of the count and the arrays.
TEST_F(Gs1RowsTest, CancelledAddLeavesNothing) {
  AddRow("10", "LOT7");
  editor.FillGrid();
  script.push_back(std::nullopt);
  editor.OnRowAdd();
  EXPECT_EQ(builderRuns, 1);
  EXPECT_EQ(rowsWhenOpened, 2);
  EXPECT_EQ(object.rowCount, 1);
  EXPECT_EQ(object.rowAi.size(), 1u);
  EXPECT_EQ(object.rowFlags.size(), 1u);
  EXPECT_EQ(grid.GetRowCount(), 3);
  customScript.push_back(std::nullopt);
  editor.OnAddCustomAI();
  EXPECT_EQ(object.rowCount, 1);
  EXPECT_EQ(grid.GetRowCount(), 3);
}

// Grid row 4 stands for object row 2, and the object has only rows 0 and 1. One empty row is
// appended so that the editor has a place to write to; hence 3 rows when the builder opens.
TEST_F(Gs1RowsTest, GridRowFourAppendsOneRowBeforeTheBuilderOpens) {
  AddRow("10", "LOT7");
  AddRow("10", "LOT8");
  editor.FillGrid();
  ASSERT_EQ(grid.InsertRow(""), 4);
  script.push_back(Element{"21", "", "SN42", ""});
  EXPECT_EQ(grid.OnButtonCellClick(4, 0), 0);
  EXPECT_EQ(rowsWhenOpened, 3);
  ASSERT_EQ(object.rowCount, 3);
  EXPECT_EQ(object.rowAi, (std::vector<std::string>{"10", "10", "21"}));
  EXPECT_EQ(object.rowData1[2], "SN42");
  EXPECT_EQ(object.rowFlags[2], 0);
  EXPECT_EQ(grid.GetItemText(4, 1), "(21)");
  EXPECT_EQ(grid.GetItemText(4, 2), "SN42");
  EXPECT_EQ(page.saves, 1);
  EXPECT_EQ(page.checks, 1);
}

// Shown rows are the least of the count, the shortest array and 5, and never below 0. A count of 9
// with a 3-element array shows 3, thus 5 grid rows; a count of -4 shows none, thus 2.
TEST_F(Gs1RowsTest, RowsBeyondTheArraysOrAboveFiveShowTheFirstFiveThatExist) {
  for (int i = 0; i < 7; ++i) AddRow("10", "L" + std::to_string(i));
  struct Case {
    int32_t count;
    size_t arrays;
    int gridRows;
  } cases[] = {{7, 7, 7}, {9, 3, 5}, {-4, 7, 2}, {2, 7, 4}};
  for (const Case& c : cases) {
    object.rowCount = c.count;
    object.rowData2.resize(c.arrays);
    editor.FillGrid();
    EXPECT_EQ(grid.GetRowCount(), c.gridRows) << c.count;
    EXPECT_EQ(ShownUccEanRowCount(object), c.gridRows - 2);
    object.rowData2.resize(7);
  }
  // A command keeps the count equal to the arrays.
  object.rowCount = 9;
  // Four rows are usable now. Duplicating cuts the longer arrays to 4 and then appends the copy of
  // row 0, so every array ends at 5 with "L0" last.
  object.rowData2.resize(4);
  editor.FillGrid();
  Select(2);
  editor.OnRowDuplicate();
  EXPECT_EQ(object.rowCount, 5);
  for (const auto* list : {&object.rowAi, &object.rowAiSuffix, &object.rowData1, &object.rowData2, &object.rowData3})
    EXPECT_EQ(list->size(), 5u);
  EXPECT_EQ(object.rowFlags.size(), 5u);
  EXPECT_EQ(object.rowData1.back(), "L0");
  EXPECT_EQ(grid.GetRowCount(), 7);
}

// Three grid rows are the header, the block and one further row, so only 3 - 2 = 1 object row is
// kept.
TEST_F(Gs1RowsTest, TruncateDropsTheRowsTheGridNoLongerShows) {
  AddRow("10", "A");
  AddRow("10", "B");
  AddRow("10", "C");
  editor.FillGrid();
  grid.SetRowCount(3);
  editor.TruncateAIRows();
  EXPECT_EQ(object.rowCount, 1);
  EXPECT_EQ(object.rowData1, std::vector<std::string>{"A"});
  EXPECT_EQ(object.rowFlags.size(), 1u);
  EXPECT_EQ(page.checks, 1);
}

// Draws the object as a label draws it and reads it back.
zt::testing::Decoded DrawAndRead(CLabelObject& o, const char* format) {
  constexpr int kDpi = 300;
  // In twips, 1440 to the inch: 6 by 1 inches, set 0.25 inch in from both edges, which fits the
  // bitmap of 9 by 1.5 inches.
  o.left = 360, o.top = -360, o.width = 8640, o.height = -1440;
  o.hrShowText = 0;
  o.dataSource = sourceUserInput;
  Bitmap bitmap(9 * kDpi, kDpi + kDpi / 2, kDpi, kDpi);
  {
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    g.SetTwipsWorld(0, true);
    // Printed as every print road prints it: checked on the page first.
    EXPECT_EQ(zt::testing::CheckForPrint(o, g, 1), std::nullopt);
    o.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
  }
  return zt::testing::Decode(zt::testing::ToGrey(bitmap), format);
}

TEST_F(Gs1RowsTest, ThreeGs1_128RowsFromTheBuilderDecode) {
  editor.FillGrid();
  // The runs take the elements in order: the first replaces the block through Edit, the next two
  // each fill an added row. (01) gets 13 digits, and the builder appends the check digit 3.
  script = {Element{"01", "", "0950110153000", ""}, Element{"10", "", "LOT7", ""}, Element{"21", "", "SN42", ""}};
  Select(1);
  editor.OnRowEdit();
  editor.OnRowAdd();
  editor.OnRowAdd();
  ASSERT_EQ(builderRuns, 3);
  EXPECT_EQ(GridColumn(1), (std::vector<std::string>{"(01)", "(10)", "(21)"}));
  EXPECT_EQ(GridColumn(2), (std::vector<std::string>{"09501101530003", "LOT7", "SN42"}));
  const zt::testing::Decoded decoded = DrawAndRead(object, "Code128");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  // The identifier a reader reports for GS1-128; plain Code 128 data would give "]C0".
  EXPECT_EQ(decoded.symbologyId, "]C1");
  // \x1D is the separator that FNC1 is read as; it ends "LOT7", whose length is not fixed. The
  // literal is split after it because a hex escape would swallow the digits that follow.
  EXPECT_EQ(decoded.text,
            "0109501101530003\x1D"
            "10LOT7\x1D"
            "21SN42");
}

TEST_F(Gs1RowsTest, TwoDataBarExpandedRowsFromTheBuilderDecode) {
  // Switched after Attach, so the editor has to go by the object's symbology when the command
  // runs.
  Symbology(kSymDataBarExpanded);
  editor.FillGrid();
  // The fourth digit belongs to the picked code here, so the digit box stays empty. It gives the
  // decimal places: 001750 under 3103 means 1.750 kg.
  script = {Element{"01", "", "9001234567890", ""}, Element{"3103", "", "001750", ""}};
  Select(1);
  editor.OnRowEdit();
  editor.OnRowAdd();
  ASSERT_EQ(builderRuns, 2);
  EXPECT_EQ(GridColumn(1), (std::vector<std::string>{"(01)", "(3103)"}));
  const zt::testing::Decoded decoded = DrawAndRead(object, "DataBarExpanded");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text, "(01)90012345678908(3103)001750");
}

// No grid or editor takes part, so the limit of five has to hold in drawing as well. Rows 6 and 7,
// with (90) and (91), are left out.
TEST_F(Gs1RowsTest, ADataBarExpandedFileWithSevenRowsDrawsTheFirstFive) {
  Symbology(kSymDataBarExpanded);
  object.aiCode = "10";
  object.aiData1.clear();
  object.data = "A";
  // Each row its own identifier: one identifier twice is no GS1 data, and draws nothing.
  const char* identifiers[] = {"21", "240", "250", "30", "37", "90", "91"};
  for (int i = 1; i <= 7; ++i) AddRow(identifiers[i - 1], std::to_string(i));
  const zt::testing::Decoded decoded = DrawAndRead(object, "DataBarExpanded");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text, "(10)A(21)1(240)2(250)3(30)4(37)5");
}

TEST(SingleAIEntry, LegendsMasksAndShownBoxes) {
  InitAITable();
  struct Case {
    std::string ai;
    std::string dataMask, digitCaption, secondMask;
    bool digitEnabled, checkShown;
  } cases[] = {
      {"00", std::string(17, '#'), "", "", false, true},   {"10", std::string(20, '?'), "", "", false, false},
      {"310n", std::string(6, '#'), "n", "", true, false}, {"23x", "", "L", "", false, false},
      {"ZZ", std::string(17, '#'), "", "", false, true},  // not in the table: the first record
  };
  for (const Case& c : cases) {
    // A new cache for each case, so a record found for one AI cannot answer for the next; "ZZ" has
    // to reach the first record by itself.
    AILookupCache cache{"00", 0};
    const SingleAIEntry entry = DescribeSingleAIEntry(c.ai, cache);
    EXPECT_EQ(entry.digitCaption, c.digitCaption) << c.ai;
    EXPECT_EQ(entry.digitShown, !c.digitCaption.empty()) << c.ai;
    EXPECT_EQ(entry.digitEnabled, c.digitEnabled) << c.ai;
    EXPECT_EQ(entry.checkShown, c.checkShown) << c.ai;
    if (c.ai != "23x") {
      EXPECT_EQ(entry.dataMask, c.dataMask) << c.ai;
    }
    EXPECT_EQ(entry.aiLegend.rfind("Application Identifier : ", 0), 0u) << c.ai;
  }
  // One cache now serves different AIs in turn, so a changed AI has to be looked up again.
  AILookupCache cache{"00", 0};
  EXPECT_EQ(DescribeSingleAIEntry("23x", cache).digitLegend, "Automatically Calculated Length Indicator");
  EXPECT_EQ(DescribeSingleAIEntry("310n", cache).digitLegend, "Decimal Point Position(n) (1 Digit)");
  EXPECT_EQ(DescribeSingleAIEntry("10", cache).dataLegend,
            "Application Data [ Character Set : Numbers 0 to 9, Alphabets A to Z, a to z ]");
  EXPECT_EQ(DescribeSingleAIEntry("00", cache).dataLegend, "Application Data [ Character Set : Numbers 0 to 9 ]");
  EXPECT_EQ(AICheckDigitText("0950110153000"), "3");
  // Five characters have their middle at index 2. "1234" becomes "01234" and gives 2 as well. At
  // 21 characters the middle index is 10, which is no single digit, and the result is -1.
  EXPECT_EQ(LengthIndicatorText("12345"), "2");
  EXPECT_EQ(LengthIndicatorText("1234"), "2");
  EXPECT_EQ(LengthIndicatorText(std::string(21, '1')), "-1");
}

TEST(BrowseAI, PickingZeroZeroCutsTheDataAndRefreshesTheCheckDigit) {
  InitAITable();
  int picked = -1;
  // Neither a record nor the -1 for "no record", so an unchanged value would show that the picker
  // never ran.
  int preselected = -2;
  CScopedDialogRunner<CSelectAIDlg> picker([&](CSelectAIDlg& d) {
    preselected = d.m_chosenRecord;
    if (picked < 0) return false;
    d.m_chosenRecord = picked;
    return true;
  });
  AILookupCache cache{"00", 0};
  AIEntryTexts entry{"10", "", "0950110153000123456789", "XY", ""};
  EXPECT_FALSE(BrowseAI(entry, cache));
  EXPECT_EQ(entry.ai, "10");
  EXPECT_EQ(entry.data, "0950110153000123456789");

  picked = 0;  // "00"
  ASSERT_TRUE(BrowseAI(entry, cache));
  EXPECT_GE(preselected, 0);
  EXPECT_EQ(entry.ai, "00");
  // The 22 characters are cut to the 17 that (00) takes, and the check digit is worked out from
  // the cut data.
  EXPECT_EQ(entry.data, "09501101530001234");
  EXPECT_EQ(entry.second, "");
  EXPECT_EQ(entry.digit, "1");
  EXPECT_EQ(entry.check, AICheckDigitText("09501101530001234"));

  // Choosing the record that is already set keeps the second part; the earlier change from "10" to
  // "00" emptied it.
  entry.second = "KEEP";
  ASSERT_TRUE(BrowseAI(entry, cache));
  EXPECT_EQ(preselected, 0);
  EXPECT_EQ(entry.second, "KEEP");

  entry.ai = "ZZ";  // absent from the table: the picker opens on no record
  picked = -1;
  EXPECT_FALSE(BrowseAI(entry, cache));
  EXPECT_EQ(preselected, -1);
}

}  // namespace
