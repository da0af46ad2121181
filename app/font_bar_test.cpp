/*
 * Checks the font bar, the property bar and the tool tips without a window. The fixture gives the
 * font bar a sink that records its calls; a test sets values or fires a control event, then
 * compares the lists, the values read back and the recorded calls. The property bar tests build
 * their own objects, and the last test keeps the default sinks to run with no view at all.
 */
#include "app/font_bar.h"

#include <gtest/gtest.h>

#include "app/prop_bar.h"
#include "print/native/thermal_printer_tables.h"
#include "view/bar_sync.h"

namespace zt {
namespace {

// One call of the sink. The defaulted comparison lets whole vectors be compared, so an extra or
// missing call fails as well as a wrong one.
struct Call {
  int32_t kind, fontList;
  bool operator==(const Call&) const = default;
};

// The bars with a recording stand-in for the design view, as no label window is open.
struct FontBarFixture : ::testing::Test {
  // Sink and observer are in place before InitItems, so its change notices land in changed, while
  // calls stays empty because filling the items does not use the sink.
  FontBarFixture() {
    bar.SetSink([this](int32_t kind, int32_t fontList) { calls.push_back({kind, fontList}); });
    bar.SetChangeObserver([this](int32_t kind) { changed.push_back(kind); });
    bar.InitItems(&fonts);
  }
  // Unsorted and in mixed case: plain byte order would put "arial black" last, so the expected
  // list shows that sorting ignores case.
  std::vector<std::string> fonts{"Verdana", "arial black", "Arial", "DejaVu Sans", "Courier New"};
  CFontBar bar;
  std::vector<Call> calls;
  std::vector<int32_t> changed;
};

TEST_F(FontBarFixture, InitialItemsAreSortedFacesArialAndSizeFourteenWithButtonsDisabled) {
  EXPECT_EQ(bar.FaceList().items,
            (std::vector<std::string>{"Arial", "arial black", "Courier New", "DejaVu Sans", "Verdana"}));
  EXPECT_EQ(bar.FaceList().Shown(), "Arial");
  EXPECT_FALSE(bar.PrinterFaceList().shown);
  ASSERT_EQ(bar.SizeList().items.size(), 93u);
  EXPECT_EQ(bar.SizeList().items.front(), "4");
  EXPECT_EQ(bar.SizeList().items.back(), "96");
  EXPECT_EQ(bar.SizeList().Shown(), "14");
  for (int32_t kind : {barBold, barItalic, barUnderline}) {
    EXPECT_FALSE(bar.IsButtonEnabled(kind));
    int32_t value = -1;
    std::string text;
    bar.GetItemValue(kind, value, text);
    // The stored 0 reads back inverted: 1 means a click would turn the button on.
    EXPECT_EQ(value, 1);
  }
}

TEST_F(FontBarFixture, ATypedSizeOutsideFourToNinetySixOrNotANumberChangesNothing) {
  // "3" and "97" miss the range by one; the other four are read as 0 and fall below 4.
  for (const char* typed : {"3", "97", "", "abc", "12x", "-5"}) {
    SCOPED_TRACE(typed);
    bar.OnSizeFocusLost(typed);
    EXPECT_EQ(bar.SizeList().Shown(), "14");
  }
  EXPECT_TRUE(calls.empty());
  bar.OnSizeFocusLost(" 22 ");
  EXPECT_EQ(bar.SizeList().Shown(), "22");
  EXPECT_EQ(calls, (std::vector<Call>{{barSize, 0}}));
}

TEST_F(FontBarFixture, TypedSizesAgainstAResidentListPickTheFirstNotSmallerElseTheLast) {
  CThermalPrinterTables tables;
  for (double size : {10.0, 12.0, 18.0}) tables.AddResidentFontEntry(1, 1, "Printer Sans", size, -1.0);
  bar.SetThermalTables([&tables] { return &tables; });
  EXPECT_EQ(bar.FillResidentSizes("Printer Sans", 1), 3);
  EXPECT_EQ(bar.SizeList().items, (std::vector<std::string>{"10", "12", "18"}));
  struct Case {
    const char* typed;
    const char* chosen;
  } cases[] = {{"13", "18"}, {"40", "18"}, {"10", "10"}, {"11", "12"}, {"4", "10"}};
  // With 10, 12 and 18 listed, 13 passes over 10 and 12 and takes 18; 40 finds nothing large
  // enough and keeps the last; 4 takes 10, the first entry. The entry chosen by the case before
  // plays no part.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    bar.OnSizeFocusLost(c.typed);
    EXPECT_EQ(bar.SizeList().Shown(), c.chosen);
    int32_t value = -1;
    std::string text;
    bar.GetItemValue(barSize, value, text);
    EXPECT_EQ(std::to_string(value), c.chosen);
  }
  // A face the printer lacks, an empty face and class 0 give the standard list back.
  EXPECT_EQ(bar.FillResidentSizes("Other", 1), 0);
  EXPECT_EQ(bar.SizeList().items.size(), 93u);
  // The resident list is put back before the next case, so that 93 entries show a real change and
  // not a list left over.
  bar.FillResidentSizes("Printer Sans", 1);
  EXPECT_EQ(bar.FillResidentSizes("", 1), 0);
  EXPECT_EQ(bar.SizeList().items.size(), 93u);
  bar.FillResidentSizes("Printer Sans", 1);
  EXPECT_EQ(bar.FillResidentSizes("Printer Sans", 0), 0);
  EXPECT_EQ(bar.SizeList().items.size(), 93u);
}

TEST_F(FontBarFixture, StyleButtonsReadBackTheValueAClickAsksFor) {
  for (int32_t kind : {barBold, barItalic, barUnderline}) {
    SCOPED_TRACE(kind);
    bar.EnableItem(kind, true);
    int32_t value = 0;
    std::string text;
    bar.SetItemValue(kind, 1, "");
    EXPECT_TRUE(bar.IsButtonShownSet(kind));
    bar.GetItemValue(kind, value, text);
    EXPECT_EQ(value, 0);
    bar.SetItemValue(kind, -1, "");  // mixed selection: shown unset
    EXPECT_FALSE(bar.IsButtonShownSet(kind));
    bar.GetItemValue(kind, value, text);
    EXPECT_EQ(value, 1);
    // A click passes the kind on; the stored state is the view's to change.
    calls.clear();
    bar.OnStyleButton(kind);
    EXPECT_EQ(calls, (std::vector<Call>{{kind, 0}}));
    // The recording sink changes no state, so the value is still 1 after the click.
    bar.GetItemValue(kind, value, text);
    EXPECT_EQ(value, 1);
    // Disabled, a set button is shown unset.
    bar.SetItemValue(kind, 1, "");
    bar.EnableItem(kind, false);
    // The stored state is still 1; the button shows unset because it is disabled.
    EXPECT_FALSE(bar.IsButtonShownSet(kind));
  }
}

TEST_F(FontBarFixture, FaceValuesSwapTheListsAndAnUnknownFaceClearsTheSelection) {
  const std::vector<std::string> printerFonts{"Printer Mono", "Printer Sans"};
  bar.SetPrinterFonts(&printerFonts);
  EXPECT_EQ(bar.SetPrinterFonts(nullptr), 0);
  EXPECT_EQ(bar.PrinterFaceList().items, printerFonts);

  bar.SetItemValue(barFace, 1, "Printer Sans");
  EXPECT_TRUE(bar.PrinterFaceList().shown);
  EXPECT_FALSE(bar.FaceList().shown);
  EXPECT_EQ(bar.PrinterFaceList().selection, 1);
  // 1 on entry asks for the printer list; with another value the screen list would be read.
  int32_t value = 1;
  std::string text;
  bar.GetItemValue(barFace, value, text);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(text, "Printer Sans");

  bar.SetItemValue(barFace, -1, "Verdana");
  EXPECT_FALSE(bar.PrinterFaceList().shown);
  EXPECT_TRUE(bar.FaceList().shown);
  EXPECT_EQ(bar.FaceList().Shown(), "Verdana");

  bar.SetItemValue(barFace, -1, "No Such Face");
  EXPECT_EQ(bar.FaceList().selection, -1);
  EXPECT_EQ(bar.FaceList().text, "No Such Face");
  // value still holds 1 from the read above, which would ask for the printer list again.
  value = -1;
  bar.GetItemValue(barFace, value, text);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(text, "");

  // An empty name is not searched for, yet the printer list still comes forward, with nothing
  // selected.
  bar.SetItemValue(barFace, 1, "");
  EXPECT_TRUE(bar.PrinterFaceList().shown);
  EXPECT_EQ(bar.PrinterFaceList().Shown(), "");

  bar.OnFaceSelected(true, 0);
  bar.OnFaceSelected(false, 2);
  // The sink is told which list was used, not the position: 1 for the printer faces, 0 for the
  // screen faces.
  EXPECT_EQ(calls, (std::vector<Call>{{barFace, 1}, {barFace, 0}}));
}

TEST_F(FontBarFixture, SizeValuesSelectTheirEntryOrShowTheNumber) {
  bar.SetItemValue(barSize, 24, "");
  // The standard list starts at 4, so 24 is at 24 - 4 = 20.
  EXPECT_EQ(bar.SizeList().selection, 20);
  bar.SetItemValue(barSize, 120, "");
  EXPECT_EQ(bar.SizeList().selection, -1);
  EXPECT_EQ(bar.SizeList().text, "120");
  int32_t value = 0;
  std::string text;
  bar.GetItemValue(barSize, value, text);
  // 120 is shown as text without a selection, and reading back goes by the selection.
  EXPECT_EQ(value, -1);
  bar.SetItemValue(barSize, -1, "");
  EXPECT_EQ(bar.SizeList().Shown(), "");
  EXPECT_FALSE(bar.IsUpdating());
}

TEST_F(FontBarFixture, IsUpdatingOnlyWhileAValueIsSet) {
  bool seen = false;
  // Replaces the fixture's observer. It runs inside SetItemValue before the flag is lowered, so
  // seen catches the state in the middle of the change.
  bar.SetChangeObserver([&](int32_t) { seen = bar.IsUpdating(); });
  bar.SetItemValue(barBold, 1, "");
  EXPECT_TRUE(seen);
  EXPECT_FALSE(bar.IsUpdating());
}

TEST(PropBar, TheSixListsHoldThePartsEntries) {
  CPropBar prop;
  prop.InitItems();
  CFontBar font;
  // Null adds no faces but still fills the sizes, which are what this test checks on the font bar.
  font.InitItems(nullptr);
  struct Case {
    int32_t kind;
    size_t count;
    const char* first;
    const char* last;
    int32_t selection;
  } cases[] = {
      {barBorderStyle, 6, "No Border", "Dash Dot Dot", 0},
      {barBorderWidth, 15, "Hairline", "20 pt", 0},
      {barFill, 56, "No Fill", "Total", 0},
      {barRotation, 37, "0", "360", 0},
      {barZoom, 12, "FitWidth", "400%", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const BarList* list = prop.List(c.kind);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), c.count);
    EXPECT_EQ(list->items.front(), c.first);
    EXPECT_EQ(list->items.back(), c.last);
    EXPECT_EQ(list->selection, c.selection);
  }
  EXPECT_EQ(prop.List(barFill)->items[2], "Horizontal");
  EXPECT_EQ(prop.List(barFill)->items[54], "SolidDiamond");
  EXPECT_EQ(prop.List(barZoom)->items[7], "200%");
  EXPECT_EQ(prop.List(barBorderWidth)->items[2], "0.75 pt");
  // 37 entries from 0 to 360 fit steps of ten: position 9 is 90 and position 36 is 360.
  EXPECT_EQ(prop.List(barRotation)->items[9], "90");
  ASSERT_EQ(font.SizeList().items.size(), 93u);
  EXPECT_EQ(font.SizeList().items[10], "14");
  EXPECT_EQ(prop.List(barFace), nullptr);
}

TEST(PropBar, ValuesSelectPositionsAndChoicesGoToTheView) {
  CPropBar prop;
  prop.InitItems();
  std::vector<Call> calls;
  prop.SetSink([&](int32_t kind, int32_t fontList) { calls.push_back({kind, fontList}); });
  // Here the value is a position in the list: 55 is the last of the 56 fills.
  prop.SetItemValue(barFill, 55, "");
  int32_t value = 0;
  std::string text = "x";
  prop.GetItemValue(barFill, value, text);
  EXPECT_EQ(value, 55);
  EXPECT_EQ(text, "");
  prop.SetItemValue(barFill, -1, "");
  prop.GetItemValue(barFill, value, text);
  EXPECT_EQ(value, -1);
  prop.EnableItem(barRotation, false);
  EXPECT_FALSE(prop.List(barRotation)->enabled);
  // Position 7 is "200%". The sink gets the kind and 0 but not the position, so a receiver has to
  // read that back from the bar.
  prop.OnSelected(barZoom, 7);
  prop.OnSelected(barRotation, 9);
  EXPECT_EQ(calls, (std::vector<Call>{{barZoom, 0}, {barRotation, 0}}));
  EXPECT_EQ(prop.List(barZoom)->Shown(), "200%");
}

TEST(BarToolTips, EachControlHasItsTipAndOthersNone) {
  struct Case {
    uint32_t id;
    const char* tip;
  } cases[] = {{kFaceListId, "Font"},
               {kSizeListId, "Font Size"},
               {kBoldButtonId, "Bold"},
               {kItalicButtonId, "Italic"},
               {kUnderlineButtonId, "Underline"},
               {kStyleListId, "Border/Line Style"},
               {kWidthListId, "Border/Line Thickness"},
               {kFillListId, "Fill Style"},
               {kRotationListId, "Rotation Angle"},
               {kZoomListId, "Zoom"},
               {kPrinterFaceListId, ""},
               {1165, ""}};
  // The last two ids, the printer face list and 1165, have no row in the tool tip table and give
  // an empty string.
  for (const Case& c : cases) EXPECT_EQ(BarToolTip(c.id), c.tip) << c.id;
}

TEST(FontBarWithoutView, ChangesWithNoLabelWindowDoNothing) {
  // The default sink looks for the active design view; there is no main frame here.
  CFontBar font;
  font.InitItems(nullptr);
  // The size is selected before the sink is called, so 20 stays shown though no view takes it.
  font.OnSizeFocusLost("20");
  font.OnStyleButton(barBold);
  CPropBar prop;
  prop.InitItems();
  prop.OnSelected(barZoom, 3);
  EXPECT_EQ(font.SizeList().Shown(), "20");
}

}  // namespace
}  // namespace zt
