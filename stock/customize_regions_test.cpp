/*
 * Exercises the slot side of the template dialog: creating, listing, editing, reshaping and
 * deleting the regions and cut-outs of one label. Label and AddSlot build a stock in memory, and
 * Opened runs a CCustomizeDlg on it against fake controls. A test puts a value or a selection into
 * a control, calls the matching handler by hand, then reads both the controls and
 * m_ResultTemplate. Checking both sides shows that the list, the boxes and the record stay in
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stock/customize_dlg.h"
#include "stock/stock_dialog_controls_testing.h"

namespace zt {
namespace {

using testing::FakeDialogControls;
using Id = CCustomizeDlg;

// The sheet is exactly as large as its single label and has no margins, so expected positions
// follow from the label size alone, 4 by 2 unless the caller says otherwise.
CLabelStockTemplate Label(float width = 4.0f, float height = 2.0f) {
  CLabelStockTemplate s;
  s.PaperOrientation = 'P';
  s.PaperWidth = width, s.PaperHeight = height;
  s.NumberOfColumns = s.NumberOfRows = 1;
  s.LeftMarginSpacing = s.TopMarginSpacing = s.ColumnSpacing = s.RowSpacing = 0.0f;
  s.ShapeType = 'R';
  s.ShapeWidth = width, s.ShapeHeight = height;
  s.CornerWidth = s.CornerHeight = 0.0f;
  s.regionCount = 0;
  return s;
}

// Appends a slot at the current count, so slots are numbered from 0 in call order. Every slot
// starts at offset 0.25, 0.25; ellipses get zero corners and other shapes 0.125.
void AddSlot(CLabelStockTemplate& s, char op, char shape = 'R', float w = 1.0f, float h = 0.5f) {
  const int i = s.regionCount++;
  s.RegionShapeType[i] = shape;
  s.RegionShiftX[i] = 0.25f, s.RegionShiftY[i] = 0.25f;
  s.RegionShapeWidth[i] = w, s.RegionShapeHeight[i] = h;
  s.RegionCornerWidth[i] = s.RegionCornerHeight[i] = shape == 'E' ? 0.0f : 0.125f;
  s.RegionOperation[i] = op;
}

// Opens the dialog in the order it needs: the template first, then the controls, then
// OnInitDialog, which fills the controls from the template. The controls are declared before dlg,
// so they are destroyed after the dialog that points at them.
struct Opened {
  explicit Opened(const CLabelStockTemplate& stock) {
    dlg.SetTemplate(stock, "Product", 0, "");
    dlg.SetControls(&controls);
    dlg.OnInitDialog();
  }
  std::vector<std::string> Items() { return controls[Id::kRegionList].items; }
  FakeDialogControls controls;
  CCustomizeDlg dlg;
};

TEST(CustomizeRegions, EmptyLabelShowsNoSlotControls) {
  Opened o(Label());
  EXPECT_TRUE(o.Items().empty());
  for (int32_t id :
       {Id::kRegionShape, Id::kRegionLeft, Id::kRegionTop, Id::kRegionWidth, Id::kRegionHeight, Id::kRegionCornerWidth,
        Id::kRegionCornerHeight, Id::kRegionKind, Id::kDeleteRegion, Id::kAutoCenter})
    EXPECT_FALSE(o.controls[id].enabled) << id;
  EXPECT_TRUE(o.controls[Id::kCreateRegion].enabled);
  EXPECT_TRUE(o.controls[Id::kCreateCutout].enabled);
  // Handlers without a slot change nothing.
  const CLabelStockTemplate before = o.dlg.m_ResultTemplate;
  o.dlg.OnDeleteRegion();
  o.dlg.OnAutoCenter();
  // The box gets a valid number, so an unchanged record shows that the missing slot stopped the
  // edit, not the text.
  o.controls[Id::kRegionLeft].text = "1";
  o.dlg.OnRegionFieldChange(Id::kRegionLeft);
  o.dlg.OnRegionShapeChanged();
  EXPECT_EQ(o.dlg.m_ResultTemplate, before);
}

struct CreateCase {
  std::string name;
  std::function<void(CCustomizeDlg&)> create;
  float width, height;
  char operation;
  std::string item;
};

TEST(CustomizeRegions, CreateRegionAndCutout) {
  // On the 4 by 2 label a new region takes half of each side, 2.0 by 1.0, and a new cut-out a
  // fifth, 0.8 by 0.4.
  const std::vector<CreateCase> cases = {
      {"region", [](CCustomizeDlg& d) { d.OnCreateRegion(); }, 2.0f, 1.0f, 'O', "Region 1"},
      {"cut-out", [](CCustomizeDlg& d) { d.OnCreateCutout(); }, 0.8f, 0.4f, 'D', "Cutout Shape 1"},
  };
  for (const CreateCase& c : cases) {
    Opened o(Label());
    // Counted after opening, so redraws made by OnInitDialog cannot satisfy the check at the end
    // of the loop.
    const int redraws = o.controls.redraws;
    c.create(o.dlg);
    const CLabelStockTemplate& r = o.dlg.m_ResultTemplate;
    ASSERT_EQ(r.regionCount, 1) << c.name;
    EXPECT_NEAR(r.RegionShapeWidth[0], c.width, 1e-6) << c.name;
    EXPECT_NEAR(r.RegionShapeHeight[0], c.height, 1e-6) << c.name;
    EXPECT_EQ(r.RegionOperation[0], c.operation) << c.name;
    EXPECT_EQ(r.RegionShapeType[0], 'R') << c.name;
    EXPECT_GE(r.RegionShiftX[0], 0.0f) << c.name;
    // The exact offset is left open; only the slot's fit across the label is checked. A region
    // must start left of 4.0 * 0.5 = 2.0 and a cut-out left of 4.0 * 0.8 = 3.2, which with widths
    // 2.0 and 0.8 keeps the right edge inside 4.0.
    EXPECT_LT(r.RegionShiftX[0], 4.0f * (c.operation == 'O' ? 0.5f : 0.8f)) << c.name;
    EXPECT_EQ(o.Items(), std::vector<std::string>{c.item}) << c.name;
    EXPECT_EQ(o.controls[Id::kRegionList].selection, 0) << c.name;
    EXPECT_EQ(o.dlg.m_CurrentRegion, 0) << c.name;
    EXPECT_EQ(o.dlg.m_NextShapeNumber, 2) << c.name;
    EXPECT_EQ(o.controls[Id::kRegionWidth].text, c.operation == 'O' ? "2.000" : "0.800") << c.name;
    EXPECT_EQ(o.controls[Id::kRegionKind].selection, c.operation == 'D' ? 1 : 0) << c.name;
    for (int32_t id : {Id::kRegionShape, Id::kRegionLeft, Id::kRegionCornerWidth, Id::kDeleteRegion, Id::kAutoCenter})
      EXPECT_TRUE(o.controls[id].enabled) << c.name << " " << id;
    EXPECT_GT(o.controls.redraws, redraws) << c.name;
  }
}

TEST(CustomizeRegions, FifteenSlotsIsTheLimit) {
  CLabelStockTemplate s = Label();
  // Even indexes become cut-outs and odd ones regions, eight and seven, so the limit is seen to
  // count both kinds together.
  for (int i = 0; i < 15; ++i) AddSlot(s, i % 2 ? 'O' : 'D');
  Opened o(s);
  EXPECT_EQ(o.Items().size(), 15u);
  const CLabelStockTemplate before = o.dlg.m_ResultTemplate;
  o.dlg.OnCreateRegion();
  o.dlg.OnCreateCutout();
  EXPECT_EQ(o.dlg.m_ResultTemplate, before);
  EXPECT_EQ(o.Items().size(), 15u);
}

TEST(CustomizeRegions, AutoCenterAndEdits) {
  CLabelStockTemplate s = Label();
  AddSlot(s, 'O');
  Opened o(s);
  o.dlg.OnAutoCenter();
  // Centring halves the space left over: (4.0 - 1.0) / 2 = 1.5 across and (2.0 - 0.5) / 2 = 0.75
  // down.
  EXPECT_FLOAT_EQ(o.dlg.m_ResultTemplate.RegionShiftX[0], 1.5f);
  EXPECT_FLOAT_EQ(o.dlg.m_ResultTemplate.RegionShiftY[0], 0.75f);
  EXPECT_EQ(o.controls[Id::kRegionLeft].text, "1.500");
  EXPECT_EQ(o.controls[Id::kRegionTop].text, "0.750");
  // Pairs a box with the record field it must write, so that an edit landing in a neighbouring
  // field fails.
  struct Edit {
    int32_t id;
    std::string text;
    std::function<float(const CLabelStockTemplate&)> field;
  };
  const std::vector<Edit> edits = {
      {Id::kRegionLeft, "-0.5", [](const CLabelStockTemplate& t) { return t.RegionShiftX[0]; }},
      {Id::kRegionTop, "0.125", [](const CLabelStockTemplate& t) { return t.RegionShiftY[0]; }},
      {Id::kRegionWidth, "2.5", [](const CLabelStockTemplate& t) { return t.RegionShapeWidth[0]; }},
      {Id::kRegionHeight, "1.25", [](const CLabelStockTemplate& t) { return t.RegionShapeHeight[0]; }},
      {Id::kRegionCornerWidth, "0.2", [](const CLabelStockTemplate& t) { return t.RegionCornerWidth[0]; }},
      {Id::kRegionCornerHeight, "0.3", [](const CLabelStockTemplate& t) { return t.RegionCornerHeight[0]; }},
  };
  // The edits pile up on the same slot, each checked right after its own handler. The left offset
  // of -0.5 has to be taken as typed, so a slot may begin outside the label.
  for (const Edit& e : edits) {
    o.controls[e.id].text = e.text;
    o.dlg.OnRegionFieldChange(e.id);
    EXPECT_FLOAT_EQ(e.field(o.dlg.m_ResultTemplate), std::stof(e.text)) << e.id;
  }
}

TEST(CustomizeRegions, ShapeChanges) {
  CLabelStockTemplate s = Label();
  AddSlot(s, 'O', 'E');
  Opened o(s);
  EXPECT_EQ(o.controls[Id::kRegionShape].selection, 1);
  EXPECT_FALSE(o.controls[Id::kRegionCornerWidth].enabled);
  // AddSlot gave the ellipse zero corners, so a real value is put in first; otherwise the reset to
  // zero checked below would pass without any reset. The handler accepts it although the box is
  // disabled.
  o.controls[Id::kRegionCornerWidth].text = "0.4";
  o.dlg.OnRegionFieldChange(Id::kRegionCornerWidth);
  ASSERT_FLOAT_EQ(o.dlg.m_ResultTemplate.RegionCornerWidth[0], 0.4f);
  o.controls[Id::kRegionShape].selection = 0;
  // Going from ellipse to rectangle clears both corner sizes in the record, rewrites the box and
  // enables it.
  o.dlg.OnRegionShapeChanged();
  EXPECT_EQ(o.dlg.m_ResultTemplate.RegionShapeType[0], 'R');
  EXPECT_EQ(o.dlg.m_ResultTemplate.RegionCornerWidth[0], 0.0f);
  EXPECT_EQ(o.dlg.m_ResultTemplate.RegionCornerHeight[0], 0.0f);
  EXPECT_EQ(o.controls[Id::kRegionCornerWidth].text, "0.000");
  EXPECT_TRUE(o.controls[Id::kRegionCornerWidth].enabled);
  o.controls[Id::kRegionCornerHeight].text = "0.2";
  o.dlg.OnRegionFieldChange(Id::kRegionCornerHeight);
  // The way back differs: turning a rectangle into an ellipse only disables the corner boxes and
  // leaves the 0.2 in the record.
  o.controls[Id::kRegionShape].selection = 1;
  o.dlg.OnRegionShapeChanged();
  EXPECT_EQ(o.dlg.m_ResultTemplate.RegionShapeType[0], 'E');
  EXPECT_FALSE(o.controls[Id::kRegionCornerHeight].enabled);
  EXPECT_FLOAT_EQ(o.dlg.m_ResultTemplate.RegionCornerHeight[0], 0.2f);  // kept
}

// One deletion: the slots by operation letter, the list index to delete, then the expected items,
// selection (-1 for none) and m_NextShapeNumber.
struct DeleteCase {
  std::string name;
  std::vector<char> operations;
  int32_t select;
  std::vector<std::string> items;
  int32_t selected;
  int32_t next;
};

TEST(CustomizeRegions, Delete) {
  // Items that remain keep the number they were listed with. Deleting slot 0 of D, O, D leaves
  // "Region 2" and "Cutout Shape 3" with the counter at 4, and the selection falls on the item
  // that moved up to index 0.
  const std::vector<DeleteCase> cases = {
      {"the only slot", {'O'}, 0, {}, -1, 1},
      {"the last of three", {'O', 'D', 'D'}, 2, {"Region 1", "Cutout Shape 2"}, 1, 3},
      {"the first of three", {'D', 'O', 'D'}, 0, {"Region 2", "Cutout Shape 3"}, 0, 4},
      {"two regions, the second", {'O', 'O'}, 1, {"Region 1"}, 0, 1},
  };
  for (const DeleteCase& c : cases) {
    CLabelStockTemplate s = Label();
    for (char op : c.operations) AddSlot(s, op);
    Opened o(s);
    o.controls[Id::kRegionList].selection = c.select;
    o.dlg.OnRegionSelChanged();
    o.dlg.OnDeleteRegion();
    EXPECT_EQ(o.Items(), c.items) << c.name;
    EXPECT_EQ(o.dlg.m_ResultTemplate.regionCount, int32_t(c.items.size())) << c.name;
    EXPECT_EQ(o.controls[Id::kRegionList].selection, c.selected) << c.name;
    EXPECT_EQ(o.dlg.m_NextShapeNumber, c.next) << c.name;
    // The slot controls follow whether a slot is left, while creating stays possible even with an
    // empty list.
    const bool any = !c.items.empty();
    EXPECT_EQ(o.controls[Id::kRegionShape].enabled, any) << c.name;
    EXPECT_EQ(o.controls[Id::kRegionWidth].enabled, any) << c.name;
    EXPECT_EQ(o.controls[Id::kDeleteRegion].enabled, any) << c.name;
    EXPECT_TRUE(o.controls[Id::kCreateRegion].enabled) << c.name;
  }
  // After the two regions lost their second, the next region is named with 1 again.
  CLabelStockTemplate s = Label();
  AddSlot(s, 'O'), AddSlot(s, 'O');
  Opened o(s);
  // OnRegionSelChanged is left out on purpose here: the deletion has to go by the list's own
  // selection. Had slot 0 been removed instead, the item left would read "Region 2".
  o.controls[Id::kRegionList].selection = 1;
  o.dlg.OnDeleteRegion();
  o.dlg.OnCreateRegion();
  EXPECT_EQ(o.Items(), (std::vector<std::string>{"Region 1", "Region 1"}));
}

TEST(CustomizeRegions, OlderLettersAreListedUpgradedAndKeptInTheResult) {
  CLabelStockTemplate s = Label();
  // In the list 'A' and 'N' count as regions and 'X' as a cut-out, numbered in one common
  // sequence.
  AddSlot(s, 'A'), AddSlot(s, 'X'), AddSlot(s, 'N');
  Opened o(s);
  EXPECT_EQ(o.Items(), (std::vector<std::string>{"Region 1", "Cutout Shape 2", "Region 3"}));
  EXPECT_EQ(o.controls[Id::kRegionKind].selection, 0);
  o.controls[Id::kRegionList].selection = 1;
  o.dlg.OnRegionSelChanged();
  EXPECT_EQ(o.controls[Id::kRegionKind].selection, 0);  // 'X' is not "D" in the result: shown as a region
  o.dlg.OnCreateCutout();
  ASSERT_TRUE(o.dlg.OnOkClicked());
  const CLabelStockTemplate& r = o.dlg.m_ResultTemplate;
  ASSERT_EQ(r.regionCount, 4);
  // The three old letters come out of OK as they went in, and only the new cut-out carries 'D'.
  // The length is given because the letters are an array, not a terminated string.
  EXPECT_EQ(std::string(r.RegionOperation.data(), 4), "AXND");
}

}  // namespace
}  // namespace zt
