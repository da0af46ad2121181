// The GS1 rows of a GS1-128 object on its Properties sheet in the design view: the grid's rows edited in
// place. A double-click on the single block's row opens the real GS1-128 builder, where AI 01 and its digits
// are typed by real keys; Enter on a further row runs a scripted builder. OK, and the object holds the element
// strings and reads back as them when drawn. The single-row AI entry stands behind the grid (its controls
// exist, hidden). Leaves "gs1_rows_builder_01.png", "gs1_rows_grid.png" and "gs1_rows_grid_edited.png".
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/propdlg.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/symbology_default_flags.h"
#include "pages/data/gs1_rows.h"
#include "pages/gs1/ai_table.h"
#include "pages/gs1/ucc_ean_dialog.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/framework/dialog_runner.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/print_check_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "ui/controls/masked_edit.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/pages/gs1/ucc_ean_dialog.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Draws the object into a fresh bitmap and decodes the barcode from its pixels, so a test compares
// what a scanner would read and not only the object's fields. CheckForPrint must pass first, as it
// also places the object.
testing::Decoded ReadRender(CLabelObject& object) {
  // 1800 by 1200 pixels at 300 dpi make 6 by 4 inches, 8640 by 5760 twips. The object of
  // AddGs1_128 ends at 300 + 4000 = 4300 across, so it fits with a blank margin.
  Bitmap bitmap(1800, 1200, 300, 300);
  {
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    g.SetTwipsWorld(0, true);
    // Drawn as a print draws it: checked, and so placed, first.
    EXPECT_EQ(testing::CheckForPrint(object, g, 1), std::nullopt);
    object.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
  }
  return testing::Decode(testing::ToGrey(bitmap), "Code128");
}

// A row past the end gives an empty string, so a step can ask for a row that a refill has not
// brought back yet and simply find no match. The list itself must not be null.
std::string Cell(wxListCtrl* list, long item, int column) {
  return item < list->GetItemCount() ? list->GetItemText(item, column).utf8_string() : std::string();
}

class Gs1RowsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillSymbologyTable(ProgramSymbologyTable());
    InitAITable();
    InstallObjectSheets();
  }
  // Adds a GS1-128 object with a single block: AI 00, 17 data digits and, held apart in aiData1,
  // the check digit 5. The grid shows the two joined, as 123456789012345675. The canvas's document
  // takes ownership, and the returned reference is the object the test looks at later.
  CLabelObject& AddGs1_128(testing::DesignCanvas& f) {
    auto made = std::make_unique<CLabelObject>();
    made->kind = kindBarcode;
    made->symbology = kSymGS1_128;
    made->aiCode = "00";
    made->data = "12345678901234567";
    made->aiData1 = "5";
    // Negative values run down the page: the top lies 300 below the origin and the height reaches
    // 1000 further down.
    made->left = 300, made->top = -300;
    made->width = 4000, made->height = -1000;
    return f.Add(std::move(made));
  }
  // The sheet's first step: once the Data tab shows, `act` runs on it.
  static testing::ModalStep OnSheet(std::function<bool(wxDialog&)> act) {
    // The counter is shared because the step is a copyable function, and its copies must go on
    // with one count. Calls for another dialog fail on the title first and are not counted. From
    // the fifth call on, `act` runs at each call until it returns true.
    auto seen = std::make_shared<int>(0);
    return [seen, act](wxDialog& d) {
      if (d.GetTitle() != "Barcode Properties" || ++*seen < 5) return false;
      return act(d);
    };
  }
  static wxListCtrl* Grid(wxDialog& d) { return dynamic_cast<wxListCtrl*>(d.FindWindowByName("GS1 Rows")); }

  testing::WindowTestToolkit toolkit;
  testing::ModalWatchdog watchdog;
};

// Takes the real path from mouse to object: double-click, builder window, typed digits, OK in both
// dialogs. The steps store what they see in locals, which are compared once the sheet has closed.
TEST_F(Gs1RowsWindowTest, DoubleClickOnTheBlockRowOpensTheBuilderWhereAI01IsTyped) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {640, 600}, .zoom = 150});
  CLabelObject& object = AddGs1_128(f);
  const std::string digits = "0950110153000";
  bool entryHidden = false, gridShown = false;
  std::string blockBefore, blockAfter, checkInBuilder;
  testing::ModalScript script({
      OnSheet([&](wxDialog& d) {
        d.Move(0, 0);
        EXPECT_TRUE(testing::ShownAndActive(&d));
        wxListCtrl* grid = Grid(d);
        gridShown = grid && grid->IsShownOnScreen() && grid->GetItemCount() == 1;
        if (!gridShown) return true;
        // Read before the double-click, since the edit overwrites the row.
        blockBefore = Cell(grid, 0, 1) + Cell(grid, 0, 2);
        wxWindow* ai = d.FindWindowByName("AI");
        wxWindow* browse = d.FindWindowByName("Browse AI");
        // IsShown asks for each control's own flag, so this proves that the entry hid them and not
        // merely that a parent is hidden.
        entryHidden = ai && browse && !ai->IsShown() && !browse->IsShown();
        wxRect item;
        grid->GetItemRect(0, item);
        wxUIActionSimulator sim;
        // The simulator wants screen coordinates. The point lies 60 pixels into the row and
        // halfway down it, so the double-click activates item 0, which is grid row 1.
        sim.MouseMove(grid->ClientToScreen(wxPoint(item.x + 60, item.y + item.height / 2)));
        sim.MouseDblClick();
        return true;
      }),
      // The builder opens when the double click arrives, which a busy machine delays: wait for it, then let it paint.
      [&, seen = std::make_shared<int>(0)](wxDialog& d) {
        auto* builder = dynamic_cast<CUCCEANWindow*>(&d);
        if (!builder || ++*seen < 10) return false;
        wxListCtrl* list = builder->AIList();
        // Sets the state of each row, not just the wanted one, so that a row selected when the
        // builder opened is deselected and 01 alone remains.
        for (long row = 0; row < list->GetItemCount(); ++row)
          list->SetItemState(row, Cell(list, row, 0) == "01" ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        return true;
      },
      [&](wxDialog& d) {
        auto* builder = dynamic_cast<CUCCEANWindow*>(&d);
        // Typing waits until the selection has reached the AI box; digits sent sooner could still
        // go to the former AI.
        if (!builder || builder->AIBox()->GetValue() != "01") return false;
        EXPECT_TRUE(testing::ShownAndActive(builder));
        EXPECT_TRUE(testing::FocusOn(builder->DataBox()));
        // Ctrl+A selects the data already in the box, so the typed digits replace it instead of
        // being added to it.
        EXPECT_TRUE(testing::PressKey(builder->DataBox(), 'a', wxMOD_CONTROL));
        wxUIActionSimulator sim;
        sim.Text(digits.c_str());
        return true;
      },
      [&](wxDialog& d) {
        auto* builder = dynamic_cast<CUCCEANWindow*>(&d);
        // Simulated keys arrive one by one; the step holds back until all 13 digits are in.
        if (!builder || builder->DataBox()->GetValue().utf8_string() != digits) return false;
        // The check digit of 0950110153000: weights 3 and 1 alternating from the right give 47,
        // and 3 more make 50.
        EXPECT_TRUE(testing::WaitFor("the check digit of the typed data",
                                     [&] { return builder->CheckCaption()->GetLabel() == "3"; }));
        checkInBuilder = builder->CheckCaption()->GetLabel().utf8_string();
        testing::WindowImage(d, "gs1_rows_builder_01.png");
        testing::Press(d, wxID_OK);
        return true;
      },
      OnSheet([&](wxDialog& d) {
        wxListCtrl* grid = Grid(d);
        // The builder's OK changes the grid only after its call returns, so the step repeats until
        // the block row shows the new AI.
        if (!grid || Cell(grid, 0, 1) != "(01)") return false;
        EXPECT_TRUE(testing::WaitFor("the block row's data", [&] { return !Cell(grid, 0, 2).empty(); }));
        blockAfter = Cell(grid, 0, 1) + Cell(grid, 0, 2);
        testing::WindowImage(d, "gs1_rows_grid.png");
        testing::Press(d, wxID_OK);
        return true;
      }),
  });
  // Returns only when the sheet closes. The script's steps run inside this call, so the locals
  // they capture are settled afterwards.
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  // Without a visible grid the first step stops before reading anything, and the comparisons below
  // would test empty strings.
  ASSERT_TRUE(gridShown);
  EXPECT_TRUE(entryHidden);
  EXPECT_EQ(blockBefore, "(00)123456789012345675");
  EXPECT_EQ(checkInBuilder, "3");
  EXPECT_EQ(blockAfter, "(01)09501101530003");
  EXPECT_EQ(object.aiCode, "01");
  EXPECT_EQ(object.data, digits);
  // The object keeps the check digit apart from the data, though grid and barcode show them as one
  // number.
  EXPECT_EQ(object.aiData1, "3");
  const testing::Decoded drawn = ReadRender(object);
  ASSERT_TRUE(drawn.ok) << drawn.error;
  // "]C1" is the identifier of a Code 128 symbol with FNC1 in first place, which marks it as
  // GS1-128; plain Code 128 would give "]C0".
  EXPECT_EQ(drawn.symbologyId, "]C1");
  EXPECT_EQ(drawn.text, "0109501101530003");
  f.doc.SetModifiedFlag(false);
}

// Covers the keyboard way in and a row below the block. The builder is answered by a function, so
// the test is about the row being handed over and written back, not about the builder's window.
TEST_F(Gs1RowsWindowTest, EnterOnAFurtherRowEditsItThroughTheBuilder) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {640, 600}, .zoom = 150});
  CLabelObject& object = AddGs1_128(f);
  // The row arrays run in parallel: entry 0 of each belongs to the same row, and rowCount must
  // agree with their length.
  object.rowAi = {"10"};
  object.rowAiSuffix = {""};
  object.rowData1 = {"LOT1"};
  object.rowData2 = {""};
  object.rowData3 = {""};
  object.rowFlags = {0};
  object.rowCount = 1;

  // The builder as a user would answer it: AI 21, serial SN42, OK.
  int builderRuns = 0;
  std::string openedOn;
  CScopedDialogRunner<CUCCEANDlg> builder([&](CUCCEANDlg& b) {
    ++builderRuns;
    b.OnInitDialog();
    // Read after OnInitDialog and before another AI is picked, so it holds what the row handed to
    // the builder.
    openedOn = b.DataBox().GetText();
    for (int row = 0; row < b.ListRowCount(); ++row)
      if (b.ListRecord(row).code == "21") b.OnItemChangedAIList(row);
    b.SetDataText("SN42");
    return b.OnOK();
  });
  bool removeEnabled = false;
  std::string rowAfter;
  testing::ModalScript script({
      OnSheet([&](wxDialog& d) {
        d.Move(0, 0);
        EXPECT_TRUE(testing::ShownAndActive(&d));
        wxListCtrl* grid = Grid(d);
        if (!grid || grid->GetItemCount() != 2) {
          // Cancels the sheet on a wrong row count; otherwise ShowObjectProperties would go on
          // waiting for later steps.
          ADD_FAILURE() << "grid rows: " << (grid ? grid->GetItemCount() : -1);
          testing::Press(d, wxID_CANCEL);
          return true;
        }
        EXPECT_TRUE(testing::FocusOn(grid));
        // Item 1 is the further row, grid row 2, as item 0 is the block. Selecting it also fires
        // the list's selected event, which settles the row buttons.
        grid->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EXPECT_TRUE(testing::WaitFor("Remove offered for the selected row",
                                     [&] { return d.FindWindowByName("Remove")->IsEnabled(); }));
        removeEnabled = d.FindWindowByName("Remove")->IsEnabled();
        wxUIActionSimulator sim;
        // The key goes to whichever window has the focus, hence the focus check above. The list
        // must take it before the sheet's default button does.
        sim.Char(WXK_RETURN);
        return true;
      }),
      OnSheet([&](wxDialog& d) {
        wxListCtrl* grid = Grid(d);
        if (!grid || Cell(grid, 1, 1) != "(21)") return false;
        EXPECT_TRUE(testing::WaitFor("the edited row's data", [&] { return !Cell(grid, 1, 2).empty(); }));
        rowAfter = Cell(grid, 1, 1) + Cell(grid, 1, 2);
        // The edit refilled the list, so the selection is there only because it was put back from
        // the editor's selected row.
        EXPECT_EQ(grid->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
        testing::WindowImage(d, "gs1_rows_grid_edited.png");
        testing::Press(d, wxID_OK);
        return true;
      }),
  });
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(removeEnabled);
  EXPECT_EQ(builderRuns, 1);
  EXPECT_EQ(openedOn, "LOT1");
  EXPECT_EQ(rowAfter, "(21)SN42");
  ASSERT_EQ(object.rowCount, 1);
  EXPECT_EQ(object.rowAi[0], "21");
  EXPECT_EQ(object.rowData1[0], "SN42");
  // The block must stay untouched when a further row is edited.
  EXPECT_EQ(object.aiCode, "00");
  const testing::Decoded drawn = ReadRender(object);
  ASSERT_TRUE(drawn.ok) << drawn.error;
  // The block comes first, then the separator 0x1D and the row. The literal is split because
  // "\x1D21" would be read as one long hex escape.
  EXPECT_EQ(drawn.text,
            "00123456789012345675\x1D"
            "21SN42");
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
