// The GS1 builders, the AI picker and the custom AI dialog run through the dialog runner under a display and
// take typed keys. Leaves screenshots gs1_128_builder.png, databar_builder.png, select_ai.png and custom_ai.png
// in the working folder.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "ui/controls/alphanumeric_edit.h"
#include "ui/controls/masked_edit.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/pages/gs1/custom_ai_dialog.h"
#include "ui/pages/gs1/select_ai_dialog.h"
#include "ui/pages/gs1/ucc_ean_dialog.h"
#include "ui/framework/screenshot_testing.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::ModalStep;
using testing::Press;

std::string Text(wxTextCtrl* control) { return control->GetValue().utf8_string(); }


// Clears the other rows first, since a list without the single selection style would keep them
// selected beside the new one.
void SelectRow(wxListCtrl* list, long row) {
  for (long item = 0; item < list->GetItemCount(); ++item) list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
  list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// A step on the window of type W once `ready` holds.
template <class W>
ModalStep On(std::function<bool(W&)> ready, std::function<void(W&)> act) {
  // False means "not yet", and the step is tried again on a later tick. The cast keeps the action
  // away from a dialog of another type that happens to be shown.
  return [=](wxDialog& shown) {
    auto* window = dynamic_cast<W*>(&shown);
    if (!window || !ready(*window)) return false;
    act(*window);
    return true;
  };
}

template <class W>
bool Always(W&) {
  return true;
}

// Waits some timer ticks so that the window has been drawn, then takes the screenshot and presses OK.
ModalStep ShootAndPress(const char* name) {
  // The counter is shared because the step is copied into the script, and a lambda that is not
  // mutable can change it only through a pointer. Starting from 15, the first 14 calls return
  // false and the 15th takes the picture.
  auto ticks = std::make_shared<int>(15);
  return [=](wxDialog& shown) {
    if (--*ticks > 0) return false;
    EXPECT_TRUE(testing::WindowImage(shown, name).IsOk());
    Press(shown, wxID_OK);
    return true;
  };
}

// Runs each dialog modally while a ModalScript plays the user. Tests prepare the logic, queue the
// steps, call RunDialog, which returns when the dialog closes, and only then check the stored
// results. The script has to be created before RunDialog, because that call blocks.
class Gs1DialogsTest : public ::testing::Test {
 protected:
  // One runtime for the suite: the toolkit's renderer keeps the list header it drew first, which a second
  // application instance in the same process may not reuse.
  static void SetUpTestSuite() {
    const char* argv[] = {"zentagra"};
    // The static pointer takes ownership, and TearDownTestSuite deletes it. It stays null when no
    // display can be opened, which SetUp reports for each test.
    runtime = CWxRuntime::Open(1, argv).release();
  }
  static void TearDownTestSuite() {
    delete runtime;
    runtime = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    // From here to TearDown, messages for the user are recorded in messages.shown, where the tests
    // count and read them.
    scoped = std::make_unique<ScopedUserMessages>(messages);
  }
  // Also runs when the assertion in SetUp failed; scoped is then still null and the reset does
  // nothing.
  void TearDown() override { scoped.reset(); }
  // Types the keys into the control as key events of the toolkit. Other window tests share the display, so the
  // keys do not go through the display's keyboard and focus, which another test's window could take.
  template <class W>
  std::vector<ModalStep> TypeInto(std::function<wxTextCtrl*(W&)> control, const char* keys, std::string shown) {
    // Gives two steps: one sends the keys, the next waits until the box reads as expected. The two
    // strings differ where the control refuses keys, and the script does not get past the second
    // step while the text is wrong.
    return {On<W>(Always<W>,
                  [control, keys](W& w) {
                    wxTextCtrl* edit = control(w);
                    edit->SetFocus();
                    for (const char* key = keys; *key; ++key) {
                      wxKeyEvent event(wxEVT_CHAR);
                      // The cast keeps a character above 127 from becoming a negative key code.
                      event.m_keyCode = static_cast<unsigned char>(*key);
                      event.m_uniChar = static_cast<unsigned char>(*key);
                      // Handlers that ask the event for its control would get null without this.
                      event.SetEventObject(edit);
                      edit->GetEventHandler()->ProcessEvent(event);
                    }
                  }),
            On<W>([control, shown](W& w) { return Text(control(w)) == shown; }, [](W&) {})};
  }
  static std::deque<ModalStep> Steps(std::vector<std::vector<ModalStep>> groups) {
    std::deque<ModalStep> steps;
    for (auto& group : groups) steps.insert(steps.end(), group.begin(), group.end());
    return steps;
  }

  static inline CWxRuntime* runtime = nullptr;
  CRecordingMessages messages;
  std::unique_ptr<ScopedUserMessages> scoped;
};

// Types data under AI 00, where the letter in "12a3" is refused, then moves to AI 11 in the list
// and checks that the digits are kept and stored under the new code.
TEST_F(Gs1DialogsTest, Gs1_128BuilderTakesTypedDataAndAnotherAI) {
  CLabelObject object;
  object.aiCode = "00";
  object.data = "";
  object.aiData1 = "";
  CUCCEANDlg logic;
  logic.SetObject(&object);
  auto data = [](CUCCEANWindow& w) -> wxTextCtrl* { return w.DataBox(); };
  ModalScript script(Steps({
      TypeInto<CUCCEANWindow>(data, "12a3", "123"),
      {On<CUCCEANWindow>(Always<CUCCEANWindow>,
                         [](CUCCEANWindow& w) {
                           // The check digit weights 123 from the right by 3, 1, 3: 3*3 + 2*1 +
                           // 1*3 = 14, and 6 more makes a multiple of ten.
                           EXPECT_EQ(w.CheckCaption()->GetLabel(), "6");
                           // The following step waits for the AI box to read 11, which shows that
                           // the selection reached the logic.
                           SelectRow(w.AIList(), 4);
                         }),
       On<CUCCEANWindow>([](CUCCEANWindow& w) { return Text(w.AIBox()) == "11"; },
                         [](CUCCEANWindow& w) { EXPECT_FALSE(w.CheckCaption()->IsShown()); }),
       ShootAndPress("gs1_128_builder.png")},
  }));
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(object.aiCode, "11");
  // AI 11 takes a six-digit date, so 123 is filled with zeros on the left.
  EXPECT_EQ(object.data, "000123");
  EXPECT_EQ(object.aiData1, "");
}

// Offers 032768, one above the limit of 2^15 - 1, and presses OK. The next step waits for the
// message while the window is still open, then enters 032767, the highest value accepted.
TEST_F(Gs1DialogsTest, DataBarBuilderRefusesAnOutOfRangeWeight) {
  CLabelObject object;
  object.aiCode = "3103";
  object.data = "";
  CRSS14ExpandedDlg logic;
  logic.SetObject(&object);
  auto data = [](CUCCEANWindow& w) -> wxTextCtrl* { return w.DataBox(); };
  ModalScript script(Steps({
      TypeInto<CUCCEANWindow>(data, "032768", "032768"),
      {On<CUCCEANWindow>(Always<CUCCEANWindow>,
                         [](CUCCEANWindow& w) {
                           EXPECT_EQ(w.GetTitle(), "GS1 DataBar 14 Expanded ");
                           Press(w, wxID_OK);
                         }),
       On<CUCCEANWindow>([this](CUCCEANWindow&) { return messages.shown.size() == 1; },
                         [](CUCCEANWindow& w) { w.DataBox()->SetValue("032767"); }),
       ShootAndPress("databar_builder.png")},
  }));
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  // Exactly one message means that the second OK raised none. The assertion stops the test before
  // shown[0] could be read from an empty list.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please enter a value between 0 to 32767");
  EXPECT_EQ(object.data, "032767");
}

// Typing lets four digits through; the length is checked on OK. 2765 is refused as 3 + 1 digits,
// while 276528 passes as the two codes 276 and 528.
TEST_F(Gs1DialogsTest, Gs1_128BuilderTakesCountryCodesInThrees) {
  CLabelObject object;
  object.aiCode = "425";
  object.data = "";
  CUCCEANDlg logic;
  logic.SetObject(&object);
  auto data = [](CUCCEANWindow& w) -> wxTextCtrl* { return w.DataBox(); };
  // Keeps no state of its own, so the same step can stand in the script twice, for the refused and
  // the accepted press.
  auto ok = On<CUCCEANWindow>(Always<CUCCEANWindow>, [](CUCCEANWindow& w) { Press(w, wxID_OK); });
  ModalScript script(Steps({
      TypeInto<CUCCEANWindow>(data, "2765", "2765"),
      {ok, On<CUCCEANWindow>([this](CUCCEANWindow&) { return messages.shown.size() == 1; },
                             [](CUCCEANWindow& w) { w.DataBox()->SetValue("276528"); }),
       ok},
  }));
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "(425) takes 3, 6, 9, 12 or 15 digits, 3 for each country: \"2765\" has 4");
  EXPECT_EQ(object.aiCode, "425");
  EXPECT_EQ(object.data, "276528");
}

// The seven characters of "Lot-7/b" stay, the blank is dropped, and 13 of the 16 digits fit: 7 +
// 13 = 20.
TEST_F(Gs1DialogsTest, DataBarBuilderTakesALotNumberByKeys) {
  CLabelObject object;
  object.aiCode = "10";
  object.data = "";
  CRSS14ExpandedDlg logic;
  logic.SetObject(&object);
  auto data = [](CUCCEANWindow& w) -> wxTextCtrl* { return w.DataBox(); };
  ModalScript script(Steps({
      // GS1 gives the lot number 20 characters of its set: no blank, no more.
      TypeInto<CUCCEANWindow>(data, "Lot-7/b 1234567890123456", "Lot-7/b1234567890123"),
      {On<CUCCEANWindow>(Always<CUCCEANWindow>, [](CUCCEANWindow& w) { Press(w, wxID_OK); })},
  }));
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(object.aiCode, "10");
  EXPECT_EQ(object.data, "Lot-7/b1234567890123");
}

TEST_F(Gs1DialogsTest, PickerInsertsTheSelectedRow) {
  // Fills the identifier table that the rows are taken from, so it has to run before the dialog
  // opens.
  InitAITable();
  CSelectAIDlg logic;
  logic.m_chosenRecord = 14;  // AI 240: the withdrawn 23x before it is not offered
  ModalScript script({
      On<CSelectAIWindow>([](CSelectAIWindow& w) { return w.List()->GetItemCount() == 109; },
                          [](CSelectAIWindow& w) {
                            // Record 14 stands in row 12 because two records before it are left
                            // out. Row and record numbers must not be mixed.
                            EXPECT_EQ(w.List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 12);
                            SelectRow(w.List(), 3);
                          }),
      ShootAndPress("select_ai.png"),
  });
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  // Row 3 lies before the records left out, so here both numbers agree.
  EXPECT_EQ(logic.m_chosenRecord, 3);
}

// Both kinds of bracket are dropped from "(7003]%*", while the percent sign and the asterisk stay.
TEST_F(Gs1DialogsTest, CustomAIKeepsBracketsOutOfTypedText) {
  CCustomAIDlg logic;
  logic.m_aiText = "";
  logic.m_dataText = "X";
  logic.m_dataBarExpanded = 1;
  auto ai = [](CCustomAIWindow& w) -> wxTextCtrl* { return w.AIEdit(); };
  // The window is constructed with the title "Custom AI for UCC/EAN", so reading "Custom AI" shows
  // that the logic's title replaced it.
  ModalScript script(Steps({
      TypeInto<CCustomAIWindow>(ai, "(7003]%*", "7003%*"),
      {On<CCustomAIWindow>(Always<CCustomAIWindow>, [](CCustomAIWindow& w) { EXPECT_EQ(w.GetTitle(), "Custom AI"); }),
       ShootAndPress("custom_ai.png")},
  }));
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(logic.m_aiText, "7003%*");
  // Nothing was typed into the data box, so its text must come back from the window unchanged.
  EXPECT_EQ(logic.m_dataText, "X");
}

}  // namespace
}  // namespace zt
