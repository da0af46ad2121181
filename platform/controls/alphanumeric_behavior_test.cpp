/*
 * Plays typing, pasting and key events against a CFormatEdit with the behaviour on it, and checks
 * the text, the selection and the beeps that result. The first test runs a table of sessions, each
 * on a fresh edit and host. The second changes the settings of an edit that already holds text.
 */
#include "platform/controls/alphanumeric_behavior.h"

#include <gtest/gtest.h>

#include "platform/controls/edit_session_testing.h"

namespace zt {
namespace {

using namespace testing;

// The characters that may not appear in file and field names.
const std::string kNameFilter = "%'*\"+?><:\\";

TEST(AlphanumericBehavior, FilterAndLength) {
  struct Session {
    const char* name;
    int maxLength;
    std::string text;
    int start, end;
    std::vector<EditEvent> events;
    std::string wantText;
    // A paste leaves the caret where it was: "defg" pasted at 3 is expected to end at 3, although
    // the text grew to five letters. Typing moves it on by one per letter.
    int wantStart, wantEnd;
    // The first session expects 10 because each of the ten characters in kNameFilter is refused
    // with its own beep. The same characters inside a pasted text are dropped without one.
    int wantBeeps;
  } sessions[] = {
      {"filter characters typed", 0, "ab", 1, 1, Type(kNameFilter), "ab", 1, 1, 10},
      {"filter characters pasted", 0, "", 0, 0, One(PasteText("a%b'c*d\"e+f?g>h<i:j\\k")), "abcdefghijk", 0, 0, 0},
      {"other characters typed", 0, "ab", 2, 2, Type("c d-e"), "abc d-e", 7, 7, 0},
      {"full: overwrite at the caret", 5, "abcde", 2, 2, Type("x"), "abxde", 3, 3, 0},
      {"full: nothing at the end", 5, "abcde", 5, 5, Type("x"), "abcde", 5, 5, 0},
      {"full: only the first selected character", 5, "abcde", 1, 4, Type("x"), "axcde", 2, 2, 0},
      {"full: backspace still deletes", 5, "abcde", 5, 5, One(Backspace()), "abcd", 4, 4, 0},
      {"not full: inserted", 5, "abc", 1, 1, Type("x"), "axbc", 2, 2, 0},
      {"pasted text cut to the length", 5, "abc", 3, 3, One(PasteText("defg")), "abcde", 3, 3, 0},
      {"cut first, then filtered", 4, "", 0, 0, One(SetTextTo("a*bcde")), "abc", 0, 0, 0},
      {"delete is the usual one", 5, "abcde", 1, 1, One(Key(VK_DELETE)), "acde", 1, 1, 0},
      // Positions and lengths count letters, whatever their bytes.
      {"letters beyond Windows-1252 typed", 0, "ab", 1, 1, Type("\u0141\u00F3\u4E2D\U0001F600"),
       "a\u0141\u00F3\u4E2D\U0001F600b", 5, 5, 0},
      {"full: a letter of several bytes overwritten", 3, "a\u4E2Dc", 1, 1, Type("x"), "axc", 2, 2, 0},
      {"full: overwritten by one", 3, "abc", 1, 1, Type("\U0001F600"), "a\U0001F600c", 2, 2, 0},
      {"pasted letters cut to the length", 3, "", 0, 0, One(PasteText("\u0141\u00F3d\u017A")), "\u0141\u00F3d", 0, 0, 0},
      {"backspace takes a whole letter", 0, "a\U0001F600", 2, 2, One(Backspace()), "a", 1, 1, 0},
  };
  for (const auto& s : sessions) {
    CFormatEdit edit;
    CAlphanumericBehavior behavior(&edit, s.maxLength, kNameFilter);
    FakeEditHost host;
    edit.Attach(&host);
    Play(edit, s.text, s.start, s.end, s.events);
    EXPECT_EQ(edit.GetText(), s.wantText) << s.name;
    EXPECT_EQ(edit.GetSelStart(), s.wantStart) << s.name;
    EXPECT_EQ(edit.GetSelEnd(), s.wantEnd) << s.name;
    EXPECT_EQ(host.beeps, s.wantBeeps) << s.name;
  }
}

TEST(AlphanumericBehavior, SettingsReformatAtOnce) {
  CFormatEdit edit;
  CAlphanumericBehavior behavior(&edit, 0, "");
  FakeEditHost host;
  edit.Attach(&host);
  edit.SetText("a-b-c-d");
  // Hyphens count towards the limit while no filter is set, so the seven characters are cut to
  // "a-b-c".
  behavior.SetMaxLength(5);
  EXPECT_EQ(behavior.GetMaxLength(), 5);
  EXPECT_EQ(edit.GetText(), "a-b-c");
  // The filter works on the text already cut, so the lost d does not come back when the hyphens
  // go.
  behavior.SetCharacterFilter("-");
  EXPECT_EQ(behavior.GetCharacterFilter(), "-");
  EXPECT_EQ(edit.GetText(), "abc");
}

}  // namespace
}  // namespace zt
