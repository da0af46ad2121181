#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/apply_function_dlg.h"
#include "model/field_name_source.h"
#include "model/label_object.h"
#include "pages/fields/child_date_dlg.h"
#include "pages/fields/child_linked_field_dlg.h"
#include "pages/fields/child_pick_list.h"
#include "pages/fields/child_serial_dlg.h"
#include "pages/fields/child_time_dlg.h"
#include "platform/core/local_clock.h"
#include "platform/framework/dialog_runner.h"
#include "ui/controls/masked_edit.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/pages/fields/child_date_panel.h"
#include "ui/pages/fields/child_linked_field_panel.h"
#include "ui/pages/fields/child_pick_list_panel.h"
#include "ui/pages/fields/child_serial_panel.h"
#include "ui/pages/fields/child_time_panel.h"

namespace zt {
namespace {

using testing::WaitFor;

// A page stand-in: a dialog with a placeholder and a default button, as the property sheet has.
struct TestPage {
  // The small panel with id 1201 is the placeholder the tests pass to CreateAtPlaceholder. The
  // default OK button is there to catch an Enter that leaks out of a child panel.
  TestPage() {
    dialog = new wxDialog(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(760, 460));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxPanel(dialog, 1201, wxDefaultPosition, wxSize(20, 20)), 1, wxALL, 4);
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    ok->SetDefault();
    sizer->Add(ok, 0, wxALL, 4);
    dialog->SetSizer(sizer);
    // Counts button events that travel up to the dialog. The handler doesn't skip the event, so
    // the dialog's own OK handling doesn't run and the page stays open to be checked.
    dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++pressed; });
  }
  void Show() {
    dialog->Layout();
    dialog->Show();
    EXPECT_TRUE(testing::ShownAndActive(dialog));
  }
  // Top-level windows are released with Destroy, not delete, because wxWidgets defers the deletion
  // until pending events are handled.
  ~TestPage() { dialog->Destroy(); }
  wxDialog* dialog;
  int pressed = 0;
};

// Null when the runtime can't be opened, so callers must check before creating a window. The image
// handlers are registered only once a runtime exists.
std::unique_ptr<CWxRuntime> OpenRuntime() {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  if (runtime) wxInitAllImageHandlers();
  return runtime;
}

void ClickAt(wxPoint screen, bool twice = false) { EXPECT_TRUE(testing::ClickAtPoint(screen, twice)); }

// A key to the window with the focus; back once that window has handled it.
void Key(int key) {
  wxWindow* focus = wxWindow::FindFocus();
  ASSERT_NE(focus, nullptr) << "no focus for the key";
  EXPECT_TRUE(testing::PressKey(focus, key));
}

// The middle of the window in screen coordinates: a 100 by 30 button at (10, 20) is clicked at
// (60, 35).
void Click(wxWindow* window) { ClickAt(window->GetScreenRect().GetLeftTop() + window->GetSize() / 2); }

// The "up" arrow of a spin button: the upper half of a vertical one, the right half ("+") of one the toolkit lays
// out across.
void ClickSpinUp(wxSpinButton* spin) {
  // Aims at the middle of the "up" half. An arrow pair 40 wide and 20 high is clicked 30 across
  // and 10 down; one 16 wide and 24 high is clicked 8 across and 6 down.
  const wxRect r = spin->GetScreenRect();
  if (r.width > r.height)
    ClickAt(wxPoint(r.x + r.width * 3 / 4, r.y + r.height / 2));
  else
    ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 4));
}

// Clicks 20 pixels in from the row's left edge, halfway down. GetItemRect answers in client
// coordinates, hence the conversion to the screen. A failed ASSERT leaves only this helper, not
// the calling test.
void ClickRow(wxListCtrl* list, int row, bool twice = false) {
  wxRect rect;
  ASSERT_TRUE(list->GetItemRect(row, rect));
  ClickAt(list->ClientToScreen(rect.GetPosition() + wxSize(20, rect.height / 2)), twice);
}

// The texts of one column from top to bottom, so that a test can compare order and content in one
// step.
std::vector<std::string> Column(wxListCtrl* list, int column) {
  std::vector<std::string> texts;
  for (long i = 0; i < list->GetItemCount(); ++i) texts.push_back(list->GetItemText(i, column).ToStdString());
  return texts;
}

// Holds the local clock at one moment for the length of a scope. The destructor clears it even
// when an ASSERT leaves the test early, so the fixed time can't carry over into the next test.
class FixedClock {
 public:
  explicit FixedClock(std::chrono::local_seconds t) { SetLocalClock(t); }
  ~FixedClock() { SetLocalClock(std::nullopt); }
};

std::chrono::local_seconds At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  using namespace std::chrono;
  return local_days{year{y} / m / d} + hours{hh} + minutes{mm} + seconds{ss};
}

// Covers a counter in the lower-case hexadecimal base: the typed letter is converted, the sample
// follows at once, and Enter and Escape don't reach the page.
TEST(ChildSerialPanel, TypedLetterFollowsTheBaseAndEnterStaysInside) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelObject object;
  object.counterBase = 2;  // Hexadecimal (Lower Case)
  object.counterStartText = "";
  object.prefix = "N-";
  CChildSerialDlg logic;
  logic.SetObject(&object);
  TestPage page;
  auto* panel = new CChildSerialPanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  EXPECT_EQ(panel->BaseList()->GetStringSelection(), "Hexadecimal (Lower Case)");
  ASSERT_TRUE(testing::FocusOn(panel->StartBox()));
  // A capital is typed on purpose: the box has to turn it into "a". The sample is then the prefix
  // "N-" followed by the start value filled with zeros to five places, "0000a".
  EXPECT_TRUE(testing::TypeKeys(panel->StartBox(), "A"));
  EXPECT_EQ(panel->StartBox()->GetValue(), "a");
  EXPECT_EQ(panel->SampleBox()->GetValue(), "N-0000a");
  // Both keys go to the focused start box. A leaked Enter would press the default button and raise
  // the count, and a leaked Escape could close the dialog.
  Key(WXK_RETURN);
  Key(WXK_ESCAPE);
  EXPECT_EQ(page.pressed, 0);
  EXPECT_TRUE(page.dialog->IsShown());
  testing::WindowImage(*page.dialog, "child_serial_panel.png");
  // ToLogic moves the widgets' state into the logic and SaveToObject moves it on to the object;
  // the object's field is checked only after both.
  panel->ToLogic();
  logic.SaveToObject();
  EXPECT_EQ(object.counterStartText, "a");
}

// A child's panel over the page stand-in's placeholder, shown.
template <class Panel, class Logic>
Panel* ShowPanel(TestPage& page, Logic& logic) {
  auto* panel = new Panel(logic);
  // EXPECT and not ASSERT, because a googletest ASSERT can't be used in a function that returns a
  // value. The panel keeps a reference to the logic, so callers declare the logic before the page.
  EXPECT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  return panel;
}

// What another writer stored beyond what the boxes let a user type (a maximum wider than the digits, a pad text of
// two letters, a prefix of twelve, an offset beyond the spins) is shown whole and kept by a save that touched
// nothing.
TEST(ChildPanels, WhatAnotherWriterStoredBeyondTheBoxesIsShownAndKept) {
  std::unique_ptr<CWxRuntime> runtime = OpenRuntime();
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  {
    // Each block has its own object, logic and page under the one runtime, so the serial case
    // can't affect the date case.
    CLabelObject object;
    // One digit allows 9 at most, while the stored maximum has five digits. It must neither be cut
    // when shown nor when saved.
    object.counterWidth = 1;
    object.counterStartText = "7";
    object.rolloverMaximumText = "99999";
    object.padMode = 3;
    object.padText = "ab";
    CChildSerialDlg logic;
    logic.SetObject(&object);
    TestPage page;
    auto* panel = ShowPanel<CChildSerialPanel>(page, logic);
    EXPECT_EQ(panel->MaximumBox()->GetValue(), "99999");
    EXPECT_EQ(panel->CustomPadBox()->GetValue(), "ab");
    panel->ToLogic();
    // The save here also reports on the range, and 7 up to 99999 has to count as valid although
    // the width is 1.
    EXPECT_EQ(logic.SaveAndCheckRange(), CChildSerialDlg::kRangeValid);
    EXPECT_EQ(object.rolloverMaximumText, "99999");
    EXPECT_EQ(object.padText, "ab");
  }
  {
    CLabelObject object;
    object.dateFormat = "MMM-yyyy";
    object.dateOption1 = 1;  // Today Plus
    object.dateOption2 = 1500;
    // The letter-case buttons have indexes 0 to 2, so no button stands for 3. The value must still
    // come back unchanged.
    object.dateOption4 = 3;
    object.prefix = "Best before ";
    CChildDateDlg logic;
    logic.SetObject(&object);
    TestPage page;
    auto* panel = ShowPanel<CChildDatePanel>(page, logic);
    EXPECT_EQ(panel->PrefixBox()->GetValue(), "Best before ");
    panel->ToLogic();
    logic.SaveToObject();
    EXPECT_EQ(object.prefix, "Best before ");
    EXPECT_EQ(object.dateOption2, 1500);
    EXPECT_EQ(object.dateOption4, 3);
  }
}

// Covers the rule that one offset unit is in use at a time: raising the days clears the months,
// and the saved unit changes with it.
TEST(ChildDatePanel, ADaysSpinClickZeroesMonthsAndTheSavedUnitFollows) {
  std::unique_ptr<CWxRuntime> runtime = OpenRuntime();
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  // A fixed date makes the expected previews constant: 10 May 2026 plus 3 months is 10 August
  // 2026.
  FixedClock clock(At(2026, 5, 10, 10, 20, 7));
  CLabelObject object;
  object.dateFormat = "dd/MM/yyyy";
  object.dateOption1 = 1;  // Today Plus
  // The offset is stored as an amount in dateOption2 and a unit in dateOption3, where 0 means days
  // and 1 months.
  object.dateOption2 = 3;
  object.dateOption3 = 1;  // months
  object.prefix = "D:";
  CChildDateDlg logic;
  logic.SetObject(&object);
  TestPage page;
  auto* panel = new CChildDatePanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  // Rows top down: Years, Months, Days.
  EXPECT_EQ(panel->BoxOfRow(1)->GetValue(), "3");
  EXPECT_EQ(panel->PreviewLine()->GetLabelText(), "D:10/08/2026");
  // The pattern of the object is found in the list at index 3. The list entry shows the fixed date
  // itself, 10/05/2026, without the offset that the preview adds.
  EXPECT_EQ(panel->FormatList()->GetSelection(), 3);
  EXPECT_EQ(panel->FormatList()->GetString(3), "10/05/2026");
  EXPECT_FALSE(panel->PatternBox()->IsEnabled());
  EXPECT_TRUE(panel->CaseButton(0)->GetValue());
  // The panel replaces a placeholder of only 20 by 20 pixels, so this checks that the layout made
  // enough room for the last line.
  EXPECT_TRUE(page.dialog->GetScreenRect().Contains(panel->PreviewLine()->GetScreenRect()));
  EXPECT_GE(panel->PreviewLine()->GetSize().y, panel->PreviewLine()->GetBestSize().y) << "the preview shows whole";
  testing::WindowImage(*page.dialog, "child_date_panel_months.png");

  // Days go from 0 to 1 and months from 3 to 0, which turns the preview into 10 May plus one day,
  // 11/05/2026.
  ClickSpinUp(panel->SpinOfRow(2));
  EXPECT_EQ(panel->BoxOfRow(1)->GetValue(), "0");
  EXPECT_EQ(panel->BoxOfRow(2)->GetValue(), "1");
  // The spin button keeps a value separate from its text box. If it stayed at 3, the next click on
  // it would continue from 3.
  EXPECT_EQ(panel->SpinOfRow(1)->GetValue(), 0);
  EXPECT_EQ(panel->PreviewLine()->GetLabelText(), "D:11/05/2026");
  Click(panel->CaseButton(1));
  // Checked before any ToLogic or SaveToObject of this test, so the click alone must have written
  // the value.
  EXPECT_EQ(object.dateOption4, 1) << "the letter case reaches the object at once";
  // The pattern box is disabled and can't take the focus, so its parent is asked instead. The
  // focus may arrive later, and Key needs a focused window, hence the wait.
  panel->PatternBox()->GetParent()->SetFocus();
  ASSERT_TRUE(WaitFor("the focus in the pattern's row", [&] { return wxWindow::FindFocus() != nullptr; }));
  Key(WXK_RETURN);
  EXPECT_EQ(page.pressed, 0);
  EXPECT_TRUE(page.dialog->IsShown());
  testing::WindowImage(*page.dialog, "child_date_panel_days.png");

  panel->ToLogic();
  logic.SaveToObject();
  // The object still means "today plus", now with 1 day in place of 3 months, and the pattern is
  // unchanged.
  EXPECT_EQ(object.dateOption1, 1);
  EXPECT_EQ(object.dateOption2, 1);
  EXPECT_EQ(object.dateOption3, 0) << "days";
  EXPECT_EQ(object.dateFormat, "dd/MM/yyyy");
}

// Covers an offset that crosses midnight and the same one-unit rule for hours and minutes.
TEST(ChildTimePanel, AMinutesSpinClickPassesMidnightAndKeepsTheUpperCaseFlag) {
  std::unique_ptr<CWxRuntime> runtime = OpenRuntime();
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  // Chosen close to midnight: 23:00:07 plus 89 minutes is one hour to 00:00:07 and another 29
  // minutes to 00:29:07.
  FixedClock clock(At(2026, 3, 9, 23, 0, 7));
  CLabelObject object;
  object.timeFormat = "HH:mm:SS";
  object.timeOption1 = 1;  // Current Time Plus
  object.timeOption2 = 89;
  object.timeOption3 = 1;  // minutes
  object.timeOption4 = 1;
  CChildTimeDlg logic;
  logic.SetObject(&object);
  TestPage page;
  auto* panel = new CChildTimePanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  // Rows top down: Hours, Minutes, Seconds.
  EXPECT_EQ(panel->BoxOfRow(1)->GetValue(), "89");
  EXPECT_EQ(panel->PreviewLine()->GetLabelText(), "00:29:07");
  EXPECT_GE(panel->PreviewLine()->GetSize().y, panel->PreviewLine()->GetBestSize().y) << "the preview shows whole";
  EXPECT_EQ(panel->FormatList()->GetSelection(), 9);
  EXPECT_EQ(panel->FormatList()->GetString(9), "23:00:30");
  // One more minute gives 90 and a preview of 00:30:07, still past midnight.
  ClickSpinUp(panel->SpinOfRow(1));
  EXPECT_EQ(panel->BoxOfRow(1)->GetValue(), "90");
  EXPECT_EQ(panel->PreviewLine()->GetLabelText(), "00:30:07");
  testing::WindowImage(*page.dialog, "child_time_panel.png");
  // Raising the hours from 0 to 1 clears the 90 minutes, so the preview is 23:00:07 plus one hour,
  // 00:00:07.
  ClickSpinUp(panel->SpinOfRow(0));
  EXPECT_EQ(panel->BoxOfRow(0)->GetValue(), "1");
  EXPECT_EQ(panel->BoxOfRow(1)->GetValue(), "0");
  EXPECT_EQ(panel->PreviewLine()->GetLabelText(), "00:00:07");

  panel->ToLogic();
  logic.SaveToObject();
  // Saved as 1 with unit 2, where the object started as 89 with unit 1. The last option was not
  // touched in the panel and has to survive the save.
  EXPECT_EQ(object.timeOption2, 1);
  EXPECT_EQ(object.timeOption3, 2) << "hours";
  EXPECT_EQ(object.timeOption4, 1);
}

// Supplies three fixed field names, so the test needs no data source. It ignores the object it is
// asked about and returns 0.
class FakeFieldNames : public FieldNameSource {
 public:
  int32_t GetFieldNames(const CLabelObject*, std::vector<std::string>* names) const override {
    *names = {"Name", "Code", "Price"};
    return 0;
  }
};

// Walks through add, move, apply function and custom separator, then checks that the saved lists
// stay parallel.
TEST(ChildLinkedFieldPanel, RowsAreAddedMovedGivenAFunctionAndSaved) {
  std::unique_ptr<CWxRuntime> runtime = OpenRuntime();
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CLabelObject object;
  FakeFieldNames names;
  CChildLinkedFieldDialog logic;
  logic.SetObject(&object, nullptr, &names);
  // Stands in for the user in the function dialog: it fills in function 7 with argument 3 and
  // returns true. The replacement lasts as long as this variable, which therefore has to outlive
  // the click on Apply Function.
  CScopedDialogRunner<CApplyFunctionDlg> applyFunction([](CApplyFunctionDlg& dlg) {
    dlg.SetFunction(7, 3, "", 0);  // Left(...,3)
    return true;
  });
  TestPage page;
  auto* panel = new CChildLinkedFieldPanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  EXPECT_EQ(panel->AvailableFields()->GetCount(), 3u);
  wxButton* apply = panel->ButtonOf(CChildLinkedFieldPanel::kApplyFunction);
  EXPECT_GE(apply->GetSize().y, apply->GetBestSize().y) << "every button shows whole";
  EXPECT_TRUE(panel->SeparatorButton(0)->GetValue());
  EXPECT_FALSE(panel->CustomSeparator()->IsEnabled());

  // The first available field, "Name", is added. The second add puts "Price" before the selected
  // row.
  Click(panel->ButtonOf(CChildLinkedFieldPanel::kAdd));
  // A selection set from code sends no event. The panel still uses it, because a click on Add
  // first copies the widgets into the logic.
  panel->AvailableFields()->SetSelection(2);
  Click(panel->ButtonOf(CChildLinkedFieldPanel::kAdd));
  EXPECT_EQ(Column(panel->List(), 4), (std::vector<std::string>{"Price", "Name"})) << "added before the selection";
  // "Price" was just added and is the selected row, so Down moves it below "Name".
  Click(panel->ButtonOf(CChildLinkedFieldPanel::kDown));
  EXPECT_EQ(Column(panel->List(), 4), (std::vector<std::string>{"Name", "Price"}));
  // Selecting a row has no handler in the panel either; the next button click reads it from the
  // list.
  ClickRow(panel->List(), 0);
  EXPECT_EQ(panel->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
  Click(panel->ButtonOf(CChildLinkedFieldPanel::kApplyFunction));
  // Column 0 shows the field with its function applied, column 1 the function code and column 4
  // the plain field name. A row without a function has an empty code.
  EXPECT_EQ(Column(panel->List(), 0), (std::vector<std::string>{"Left(Name,3)", "Price"}));
  EXPECT_EQ(Column(panel->List(), 1), (std::vector<std::string>{"7", ""}));
  Click(panel->SeparatorButton(3));
  EXPECT_TRUE(panel->CustomSeparator()->IsEnabled());
  ASSERT_TRUE(testing::FocusOn(panel->CustomSeparator()));
  // Typing here triggers no handler. The text reaches the logic with the ToLogic call below, so
  // the save depends on that call.
  EXPECT_TRUE(testing::TypeKeys(panel->CustomSeparator(), "; "));
  Key(WXK_RETURN);
  EXPECT_EQ(page.pressed, 0);
  testing::WindowImage(*page.dialog, "child_linked_field_panel.png");

  panel->ToLogic();
  logic.SaveToObject();
  // Entry i of the three lists describes the same row: "Name" has code 7 and argument 3, and
  // "Price" has 0 in both.
  EXPECT_EQ(object.fieldList, (std::vector<std::string>{"Name", "Price"}));
  EXPECT_EQ(object.functionCodes, (std::vector<int32_t>{7, 0}));
  EXPECT_EQ(object.functionArgs, (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(object.separator, "; ");
}

// Records the samples the logic sends, in order, so a test can look at the latest one.
class FakePickListOwner : public PickListOwner {
 public:
  void SetPickListSample(const std::string& text) override { samples.push_back(text); }
  std::vector<std::string> samples;
};

// Covers typing a whole list without the mouse: Enter finishes an item and opens the next row for
// editing.
TEST(ChildPickListPanel, ADoubleClickEditsAndItemsAreTypedOneAfterAnother) {
  std::unique_ptr<CWxRuntime> runtime = OpenRuntime();
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CLabelObject object;
  FakePickListOwner owner;
  CChildPickList logic;
  logic.SetObject(&owner, &object);
  TestPage page;
  auto* panel = new CChildPickListPanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  // An object without items starts with just the placeholder row, and nothing is selected, so
  // there is nothing to remove.
  EXPECT_EQ(Column(panel->List(), 0), (std::vector<std::string>{CChildPickList::kPlaceholder}));
  EXPECT_EQ(panel->SelectionLine()->GetLabelText(), "Selected Item : <None>");
  EXPECT_FALSE(panel->RemoveButton()->IsEnabled());

  ClickRow(panel->List(), 0, true);
  // The editor may open some time after the double click, so the test waits for it before typing.
  EXPECT_TRUE(WaitFor("the row edited", [&] { return panel->List()->GetEditControl() != nullptr; }));
  ASSERT_NE(panel->List()->GetEditControl(), nullptr) << "a double click edits the row";
  // The simulator sends keys to whatever has the focus, so every round first makes sure that the
  // row editor is open.
  wxUIActionSimulator sim;
  int row = 0;
  for (const char* item : {"alpha", "beta", "gamma"}) {
    ASSERT_NE(panel->List()->GetEditControl(), nullptr) << "before " << item;
    sim.Text(item);
    sim.Char(WXK_RETURN);
    // All three conditions are needed, as the panel does part of this work in later events. After
    // "alpha" in row 0 there must be at least two rows, row 0 must hold the text, and an editor
    // must be open again.
    EXPECT_TRUE(WaitFor(std::string("\"") + item + "\" entered and the next row edited", [&] {
      return panel->List()->GetItemCount() > row + 1 && panel->List()->GetItemText(row) == item &&
             panel->List()->GetEditControl() != nullptr;
    }));
    ++row;
  }
  ASSERT_NE(panel->List()->GetEditControl(), nullptr) << "the next placeholder is being edited";
  // Escape ends the editing of the fourth row only. Its placeholder text stays, and the dialog
  // must remain open.
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(WaitFor("Escape to end the editing", [&] { return panel->List()->GetEditControl() == nullptr; }));
  EXPECT_EQ(panel->List()->GetEditControl(), nullptr);
  EXPECT_EQ(Column(panel->List(), 0),
            (std::vector<std::string>{"alpha", "beta", "gamma", CChildPickList::kPlaceholder}));
  EXPECT_EQ(page.pressed, 0);
  EXPECT_TRUE(page.dialog->IsShown());

  // Selecting "beta" updates the line under the list, sends the item to the owner as the sample
  // and enables removal.
  ClickRow(panel->List(), 1);
  EXPECT_EQ(panel->SelectionLine()->GetLabelText(), "Selected Item : beta");
  ASSERT_FALSE(owner.samples.empty());
  EXPECT_EQ(owner.samples.back(), "beta");
  EXPECT_TRUE(panel->RemoveButton()->IsEnabled());
  testing::WindowImage(*page.dialog, "child_pick_list_panel.png");

  panel->ToLogic();
  logic.SaveToObject();
  // The placeholder row is left out of the saved items.
  EXPECT_EQ(object.fieldList, (std::vector<std::string>{"alpha", "beta", "gamma"}));
  EXPECT_EQ(object.tokenOption2, 1);
  EXPECT_EQ(object.tokenOption3, 3);
}

}  // namespace
}  // namespace zt
