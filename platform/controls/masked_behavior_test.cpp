/*
 * Plays keys, pastes and whole texts into an edit control with a mask and compares the text, the
 * selection and the reports that come out. MaskedControl ties together the edit, the behaviour
 * under test and a fake host, with '#' for digits and 'A' for letters stored in upper case. The
 * table rows run on a fresh control each, so they do not depend on one another; separate checks
 * cover dropped text, the first click and a changed mask.
 */
#include "platform/controls/masked_behavior.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/controls/edit_session_testing.h"

namespace zt {
namespace {

using namespace testing;

// Takes and returns int to match CMaskSymbol::ValidationFunction; the plain range tests keep it
// independent of the locale.
int IsDigit(int c) { return c >= '0' && c <= '9'; }
int IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The conversion for 'A'. It runs after IsLetter has accepted the character, so 'a' becomes 'A'
// and 'A' stays.
int ToUpper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

struct MaskedControl {
  MaskedControl(const std::string& mask, bool insertMode) : behavior(&edit, mask) {
    behavior.GetSymbols().emplace_back('#', IsDigit);
    behavior.GetSymbols().emplace_back('A', IsLetter, ToUpper);
    behavior.m_insertMode = insertMode;
    edit.Attach(&host);
  }
  // edit comes before behavior because the behaviour is constructed with its address, and members
  // are built in this order.
  CFormatEdit edit;
  CMaskedBehavior behavior;
  FakeEditHost host;
};

TEST(MaskedBehavior, TypingFollowsTheMask) {
  // One session: the text and selection before, the events, then the text and selection expected
  // after. For example, typing 5 into "12/34" at caret 2 steps over the '/' and replaces the 3,
  // giving "12/54" with the caret at 4. In insert mode a key shifts what follows instead: 9 in
  // front of "1234" gives "91234".
  struct Session {
    const char* name;
    const char* mask;
    bool insertMode;
    std::string text;
    int start, end;
    std::vector<EditEvent> events;
    std::string wantText;
    int wantStart, wantEnd;
  } sessions[] = {
      {"literal supplied", "##/##", false, "", 0, 0, Type("123"), "12/3", 4, 4},
      {"literal typed over itself", "##/##", false, "12/3", 2, 2, Type("/"), "12/3", 3, 3},
      {"literals filled in before the next symbol", "##--##", false, "12", 2, 2, Type("3"), "12--3", 5, 5},
      {"literal overwritten in the middle", "##/##", false, "12/34", 2, 2, Type("5"), "12/54", 4, 4},
      {"character that fits nothing", "##/##", false, "12", 2, 2, Type("x:"), "12", 2, 2},
      {"digits overwrite", "##/##", false, "12/34", 0, 0, Type("9"), "92/34", 1, 1},
      {"nothing behind the mask", "##/##", false, "12/34", 5, 5, Type("5"), "12/34", 5, 5},
      {"backspace inside moves left", "##/##", false, "12/34", 2, 2, One(Backspace()), "12/34", 1, 1},
      {"backspace at the end deletes", "##/##", false, "12/34", 5, 5, One(Backspace()), "12/3", 4, 4},
      {"delete inside is ignored", "##/##", false, "12/34", 1, 1, One(Key(VK_DELETE)), "12/34", 1, 1},
      {"delete of the last character", "##/##", false, "12/34", 4, 4, One(Key(VK_DELETE)), "12/3", 4, 4},
      {"delete up to the end", "##/##", false, "12/34", 2, 5, One(Key(VK_DELETE)), "12", 2, 2},
      {"other keys as usual", "##/##", false, "12/34", 2, 2, One(Key(VK_HOME)), "12/34", 0, 0},
      {"upper-case symbol", "AA##", false, "", 0, 0, Type("ab1"), "AB1", 3, 3},
      {"insert mode: a sixth digit", "#####", true, "12345", 5, 5, Type("6"), "12345", 5, 5},
      {"insert mode: a digit over a selection", "#####", true, "12345", 1, 3, Type("9"), "1945", 2, 2},
      {"insert mode: inserted in front", "#####", true, "1234", 0, 0, Type("9"), "91234", 1, 1},
      {"insert mode: backspace anywhere", "#####", true, "12345", 2, 2, One(Backspace()), "1345", 1, 1},
      {"insert mode: delete anywhere", "#####", true, "12345", 1, 1, One(Key(VK_DELETE)), "1345", 1, 1},
      {"insert mode: no literal typed", "##-##", true, "12", 2, 2, Type("-"), "12", 2, 2},
      {"pasted text cut at the first misfit", "#####", false, "", 0, 0, One(PasteText("12a34")), "12", 0, 0},
      {"set text cut at the first misfit", "##/##", false, "", 0, 0, One(SetTextTo("12-34")), "12", 0, 0},
      {"empty mask takes anything", "", false, "ab", 2, 2, Type("c!"), "abc!", 4, 4},
  };
  for (const auto& s : sessions) {
    MaskedControl c(s.mask, s.insertMode);
    Play(c.edit, s.text, s.start, s.end, s.events);
    EXPECT_EQ(c.edit.GetText(), s.wantText) << s.name;
    EXPECT_EQ(c.edit.GetSelStart(), s.wantStart) << s.name;
    EXPECT_EQ(c.edit.GetSelEnd(), s.wantEnd) << s.name;
    // Refusing a character must stay silent as well; none of the sessions expects a beep.
    EXPECT_EQ(c.host.beeps, 0) << s.name;
  }
}

// An owner that asks for it learns of each letter its mask cannot take, named, whether it was typed, pasted or
// came into the window as it was (a drop): Persian digits in a digits-only mask vanish no longer without a word.
TEST(MaskedBehavior, ALetterTheMaskCannotTakeIsNamed) {
  const std::string persian = "\u06F1\u06F2\u06F3";  // Extended Arabic-Indic digits one, two, three
  // The cases differ in how a letter arrives. When seven digits are pasted into six places, the
  // seventh counts as cut and not as refused, so nothing is said.
  struct Case {
    const char* name;
    std::vector<EditEvent> events;
    std::string wantText;
    std::string told;  // empty: nothing is said
  } cases[] = {
      {"Persian digits pasted", One(PasteText("12" + persian)), "12",
       "The data cannot take \"\u06F1\" (U+06F1) here: it was left out."},
      {"a Persian digit typed", Type("1\u06F1"), "1", "The data cannot take \"\u06F1\" (U+06F1) here: it was left out."},
      {"a Latin letter typed", Type("1x"), "1", "The data cannot take \"x\" (U+0078) here: it was left out."},
      {"digits pasted", One(PasteText("1234")), "1234", ""},
      {"digits typed", Type("1234"), "1234", ""},
      {"more digits pasted than the mask holds", One(PasteText("1234567")), "123456", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MaskedControl control("######", false);
    std::vector<std::string> told;
    control.behavior.tellRefusedLetter = [&](const std::string& sentence) { told.push_back(sentence); };
    Play(control.edit, "", 0, 0, c.events);
    EXPECT_EQ(control.edit.GetText(), c.wantText);
    if (c.told.empty()) {
      EXPECT_TRUE(told.empty()) << told.front();
    } else {
      // Three Persian digits pasted after "12" still give one sentence, for the first of them.
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0], c.told);
    }
  }
  // A drop: the window holds the text as it came, and the control corrects it.
  MaskedControl dropped("######", false);
  std::vector<std::string> told;
  dropped.behavior.tellRefusedLetter = [&](const std::string& sentence) { told.push_back(sentence); };
  // Four characters but seven bytes, since each Persian digit takes two in UTF-8; the caret
  // position 4 counts characters.
  dropped.edit.LoadWindowState("9" + persian, 4, 4);
  dropped.edit.TextArrived();
  EXPECT_EQ(dropped.edit.GetText(), "9");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The data cannot take \"\u06F1\" (U+06F1) here: it was left out.");
  // Unasked, the mask leaves such a letter out as before.
  MaskedControl quiet("######", false);
  Play(quiet.edit, "", 0, 0, One(PasteText(persian)));
  EXPECT_EQ(quiet.edit.GetText(), "");
}

TEST(MaskedBehavior, FirstClickInInsertModeSelectsAll) {
  MaskedControl insert("#####", true);
  insert.edit.LoadWindowState("12345", 2, 2);
  // The argument says whether the control already has the focus. Without it, the click selects all
  // five characters and calls FocusBack on the host.
  EXPECT_TRUE(insert.edit.LeftButtonDown(false));
  EXPECT_EQ(insert.edit.GetSelStart(), 0);
  EXPECT_EQ(insert.edit.GetSelEnd(), 5);
  EXPECT_EQ(insert.host.focusBacks, 1);
  EXPECT_FALSE(insert.edit.LeftButtonDown(true));  // once focused, clicks place the caret as usual

  MaskedControl overwrite("#####", false);
  overwrite.edit.LoadWindowState("12345", 2, 2);
  // Overwrite mode leaves the click to the usual handling, so the caret stays at 2.
  EXPECT_FALSE(overwrite.edit.LeftButtonDown(false));
  EXPECT_EQ(overwrite.edit.GetSelStart(), 2);
}

TEST(MaskedBehavior, MaskChangesReformatAtOnce) {
  MaskedControl c("##/##", false);
  c.edit.SetText("12/34");
  // The '/' belongs to the text but is no digit, so it is left out here.
  EXPECT_EQ(c.behavior.GetNumericText(), "1234");
  c.behavior.SetMask("##/##");
  EXPECT_EQ(c.edit.GetText(), "12/34");
  // Two mask places keep the first two characters, and the text is cut at once without waiting for
  // another key.
  c.behavior.SetMask("##");
  EXPECT_EQ(c.behavior.GetMask(), "##");
  EXPECT_EQ(c.edit.GetText(), "12");
}

}  // namespace
}  // namespace zt
