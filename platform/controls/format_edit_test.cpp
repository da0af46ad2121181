/*
 * Checks the shared edit handlers together with the numeric, alphanumeric and masked behaviours,
 * using a fake window as host. A Maker builds the behaviour for a Control, the test attaches the
 * host, and events or direct calls then change the text. The cases compare text, selection and
 * clipboard, and further tests cover flags, undo, the read-only state, saved selections and
 * colours.
 */
#include "platform/controls/format_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/controls/alphanumeric_behavior.h"
#include "platform/controls/edit_selection.h"
#include "platform/controls/edit_session_testing.h"
#include "platform/controls/masked_behavior.h"
#include "platform/controls/numeric_behavior.h"

namespace zt {
namespace {

using namespace testing;

int IsDigit(int c) { return c >= '0' && c <= '9'; }

// One control of the family with its behaviour, attached to a fake window.
struct Control {
  // Declared before the behaviour, which is built with a pointer to it. Members are destroyed in
  // reverse order, so the edit outlives the behaviour.
  CFormatEdit edit;
  std::unique_ptr<CEditBehavior> behavior;
  FakeEditHost host;
};

using Maker = std::function<void(Control&)>;

Maker Numeric(int whole, int decimals, int group = 0) {
  return [=](Control& c) {
    auto numeric = std::make_unique<CNumericBehavior>(&c.edit, whole, decimals);
    numeric->SetDigitsInGroup(group);
    // Moving the unique_ptr leaves the behaviour at its address, so the pointer that its
    // constructor registered with the edit stays valid.
    c.behavior = std::move(numeric);
  };
}
Maker Alphanumeric(int maxLength, std::string filter) {
  return [=](Control& c) { c.behavior = std::make_unique<CAlphanumericBehavior>(&c.edit, maxLength, filter); };
}
Maker Masked(std::string mask) {
  return [=](Control& c) {
    auto masked = std::make_unique<CMaskedBehavior>(&c.edit, mask);
    // The mask needs this symbol to accept digits. It is added before the host is attached,
    // because attaching validates the text for the first time.
    masked->GetSymbols().emplace_back('#', IsDigit);
    c.behavior = std::move(masked);
  };
}

// One table row: the state to start from, the events to play and the state expected afterwards.
// wantCopies tells a cut that copied nothing from one that copied an empty text.
struct Session {
  const char* name;
  Maker make;
  std::string text;
  int start, end;
  std::vector<EditEvent> events;
  std::string wantText;
  int wantStart, wantEnd;
  std::string wantClipboard;
  int wantCopies;
};

TEST(FormatEdit, SharedHandlersKeepTheTextValid) {
  // The rows show which handlers validate. Cutting 1 to 2 from "1,234" leaves "1234" without
  // regrouping, while clearing 2 to 3 in "1,234,567" removes the '2' and regroups to "134,567"
  // with the caret at 1. An accepted paste leaves the caret behind the new text, but a rejected
  // one restores the old selection.
  const Session sessions[] = {
      {"cut with nothing selected", Alphanumeric(0, ""), "abc", 1, 1, One(CutSelection()), "abc", 1, 1, "", 0},
      {"cut copies and removes the selection", Alphanumeric(0, ""), "abcd", 1, 3, One(CutSelection()), "ad", 1, 1, "bc",
       1},
      {"cut does not validate again", Numeric(9, 0, 3), "1,234", 1, 2, One(CutSelection()), "1234", 1, 1, ",", 1},
      {"clear without a selection", Numeric(9, 0, 3), "1,234", 2, 2, One(ClearSelection()), "1,234", 2, 2, "", 0},
      {"clear is delete", Numeric(9, 0, 3), "1,234,567", 2, 3, One(ClearSelection()), "134,567", 1, 1, "", 0},
      {"delete the same", Numeric(9, 0, 3), "1,234,567", 2, 3, One(Key(VK_DELETE)), "134,567", 1, 1, "", 0},
      {"clear in a masked edit ignores a middle part", Masked("#####"), "12345", 1, 3, One(ClearSelection()), "12345",
       1, 3, "", 0},
      {"clear in a masked edit up to the end", Masked("#####"), "12345", 3, 5, One(ClearSelection()), "123", 3, 3, "",
       0},
      {"rejected paste keeps the valid part and the selection", Numeric(9, 0), "12", 2, 2, One(PasteText("3a4.5")),
       "1234", 2, 2, "", 0},
      {"rejected paste into a mask", Masked("#####"), "", 0, 0, One(PasteText("12a34")), "12", 0, 0, "", 0},
      {"accepted paste moves the caret", Numeric(9, 2), "1", 1, 1, One(PasteText("2.5")), "12.5", 4, 4, "", 0},
      {"paste takes the first line", Alphanumeric(0, ""), "", 0, 0, One(PasteText("ab\ncd")), "ab", 2, 2, "", 0},
      {"set text shows the valid form", Numeric(9, 2), "", 0, 0, One(SetTextTo("abc12.345")), "12.34", 0, 0, "", 0},
      {"set text through a filter", Alphanumeric(4, "*"), "", 0, 0, One(SetTextTo("a*bcde")), "abc", 0, 0, "", 0},
  };
  for (const Session& s : sessions) {
    Control c;
    s.make(c);
    // Attached only after the behaviour exists, so that the validation in Attach already goes
    // through it.
    c.edit.Attach(&c.host);
    Play(c.edit, s.text, s.start, s.end, s.events);
    EXPECT_EQ(c.edit.GetText(), s.wantText) << s.name;
    EXPECT_EQ(c.edit.GetSelStart(), s.wantStart) << s.name;
    EXPECT_EQ(c.edit.GetSelEnd(), s.wantEnd) << s.name;
    EXPECT_EQ(c.host.clipboard, s.wantClipboard) << s.name;
    EXPECT_EQ(c.host.copies, s.wantCopies) << s.name;
  }
}

TEST(FormatEdit, ModifyFlagsReportsWhetherAnythingChanged) {
  Control c;
  auto numeric = std::make_unique<CNumericBehavior>(&c.edit, 9, 4);
  // Taken before the move below, since the unique_ptr numeric is null afterwards while the object
  // lives on in c.behavior.
  CNumericBehavior& behavior = *numeric;
  c.behavior = std::move(numeric);
  c.edit.Attach(&c.host);
  behavior.SetDouble(5);
  ASSERT_EQ(c.edit.GetText(), "5");
  // Snapshot of the host's notifications: a call that changes no flag must not redraw, so the
  // count has to stay the same.
  int changes = c.host.changes;
  EXPECT_FALSE(behavior.ModifyFlags(0, CNumericBehavior::PadDecimalsAlways));
  EXPECT_FALSE(behavior.ModifyFlags(0, 0));
  EXPECT_EQ(c.host.changes, changes);
  EXPECT_TRUE(behavior.ModifyFlags(CNumericBehavior::PadDecimalsAlways, 0));
  EXPECT_EQ(c.edit.GetText(), "5.0000");  // the new flag reformats at once
  // The flag is already set, so adding it again must report no change.
  EXPECT_FALSE(behavior.ModifyFlags(CNumericBehavior::PadDecimalsAlways, 0));
  EXPECT_EQ(behavior.GetFlags(), unsigned(CNumericBehavior::PadDecimalsAlways));
}

TEST(FormatEdit, SettingsWaitForTheWindow) {
  Control c;
  auto alpha = std::make_unique<CAlphanumericBehavior>(&c.edit, 0, "");
  CAlphanumericBehavior& behavior = *alpha;
  c.behavior = std::move(alpha);
  // Loads the text unchecked, as a window would hand it over. The colons must survive the filter
  // call because Redraw returns early without a host, and Attach then removes them.
  c.edit.LoadWindowState("a:b:c", 0, 0);
  behavior.SetCharacterFilter(":");
  EXPECT_EQ(c.edit.GetText(), "a:b:c");  // no window yet
  c.edit.Attach(&c.host);
  EXPECT_EQ(c.edit.GetText(), "abc");
}

TEST(FormatEdit, TypedTextCanBeUndoneButASetTextCannot) {
  Control c;
  Alphanumeric(0, "")(c);
  c.edit.Attach(&c.host);
  c.edit.SetText("ab");
  EXPECT_FALSE(c.edit.CanUndo());
  // SetText left the caret at 0, so it is moved to the end for the typed 'c' to be appended.
  c.edit.SetSel(2, 2);
  c.edit.Char('c');
  ASSERT_EQ(c.edit.GetText(), "abc");
  c.edit.Undo();
  EXPECT_EQ(c.edit.GetText(), "ab");
  // The undo step holds the selection from before the typing, hence position 2.
  EXPECT_EQ(c.edit.GetSelStart(), 2);
  c.edit.Undo();  // undoing the undo
  EXPECT_EQ(c.edit.GetText(), "abc");
}

TEST(FormatEdit, ReadOnlyIgnoresTypingInEveryBehaviour) {
  for (const Maker& make : {Numeric(9, 2), Alphanumeric(0, ""), Masked("###")}) {
    Control c;
    make(c);
    c.edit.Attach(&c.host);
    // DefaultChar, DefaultPaste and the Delete key check this flag, but ReplaceSel does not, so a
    // behaviour that calls it directly must check for itself.
    c.edit.SetReadOnly(true);
    Play(c.edit, "12", 2, 2, Events({Type("3"), {Backspace()}}));
    EXPECT_EQ(c.edit.GetText(), "12");
  }
}

TEST(FormatEdit, SavedSelectionIsRestoredUnlessCancelled) {
  Control c;
  Alphanumeric(0, "")(c);
  c.edit.Attach(&c.host);
  c.edit.LoadWindowState("abcdef", 2, 4);
  {
    CEditSelection saved(&c.edit);
    EXPECT_EQ(saved.GetStart(), 2);
    c.edit.SetText("abcdefg");
    // The saved range 2 to 4 becomes 3 to 5. SetText has put the caret at 0, and the destructor at
    // the end of this block applies the shifted range.
    saved += 1;
  }
  EXPECT_EQ(c.edit.GetSelStart(), 3);
  EXPECT_EQ(c.edit.GetSelEnd(), 5);
  {
    CEditSelection saved(&c.edit, 0, 1);
    // Without the cancel, leaving the block would select 0 to 1. The start staying at 3 shows that
    // the destructor did nothing.
    saved.Cancel();
  }
  EXPECT_EQ(c.edit.GetSelStart(), 3);
}

TEST(FormatEdit, ColoursAreStandardUntilSet) {
  Control c;
  Alphanumeric(0, "")(c);
  c.edit.Attach(&c.host);
  EXPECT_FALSE(c.edit.HasOwnColors());
  c.edit.SetBackgroundColor(0x00FFFF);
  EXPECT_TRUE(c.edit.HasOwnColors());
  EXPECT_EQ(c.edit.GetBackgroundColor(), 0x00FFFFu);
  c.edit.SetTextColor(0x0000FF);
  EXPECT_EQ(c.edit.GetTextColor(), 0x0000FFu);
  // One notification for each of the two setters; the getters in between send none.
  EXPECT_EQ(c.host.colorChanges, 2);
  Control plain;
  Alphanumeric(0, "")(plain);
  plain.edit.Attach(&plain.host);
  EXPECT_EQ(plain.edit.GetTextColor(), 0u);  // the window's own, remembered from now on
  // Reading the colour was enough to mark it as the control's own.
  EXPECT_TRUE(plain.edit.HasOwnColors());
}

}  // namespace
}  // namespace zt
