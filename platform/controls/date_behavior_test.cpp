/*
 * Exercises the date field through a fake host and a fixed clock set to 14 December 2026. The
 * typing tests are tables: each row starts from a text and a selection, plays events and compares
 * the text and selection left behind. Separate tests cover the range message, the flags that act
 * on loss of focus, and the calls a program makes directly. Expected results that contain today's
 * date depend on the FixedClock being alive while the row runs.
 */
#include "platform/controls/date_behavior.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/date_time_testing.h"
#include "platform/controls/edit_session_testing.h"

namespace zt {
namespace {

using namespace testing;

// The edit is declared before the behavior because the behavior takes its address while being
// constructed. The host is attached in the body, when all three members exist.
struct DateControl {
  explicit DateControl(const DateTimeLocale& locale = MonthFirstTwelveHour()) : behavior(&edit, locale) {
    edit.Attach(&host);
  }
  CFormatEdit edit;
  CDateBehavior behavior;
  FakeEditHost host;
};

// One row of a typing table. The settings function may be null; otherwise it runs before the
// starting text is played in, so a range or read-only state is already in force.
struct Session {
  const char* name;
  std::function<void(CDateBehavior&)> settings;
  std::string text;
  int start, end;
  std::vector<EditEvent> events;
  std::string wantText;
  int wantStart, wantEnd;
};

// Each row gets a new control, so no text, range or flag carries over. Beeps and messages are
// expected to be absent in each row: a refused key leaves the text alone in silence.
void RunSessions(const std::vector<Session>& sessions, const DateTimeLocale& locale) {
  FixedClock clock;
  for (const Session& s : sessions) {
    DateControl c(locale);
    if (s.settings) s.settings(c.behavior);
    Play(c.edit, s.text, s.start, s.end, s.events);
    EXPECT_EQ(c.edit.GetText(), s.wantText) << s.name;
    EXPECT_EQ(c.edit.GetSelStart(), s.wantStart) << s.name;
    EXPECT_EQ(c.edit.GetSelEnd(), s.wantEnd) << s.name;
    EXPECT_EQ(c.host.beeps, 0) << s.name;
    EXPECT_TRUE(c.host.messages.empty()) << s.name;
  }
}

// Lies within one year on purpose of the digit rules: the month limits 3 and 6 then apply even
// while no year has been typed.
void SpringRange(CDateBehavior& b) { b.SetRange(DateTimeValue::Make(2011, 3, 15), DateTimeValue::Make(2011, 6, 30)); }
void ReadOnly(CDateBehavior& b) { b.Control()->SetReadOnly(true); }

// Rows with SpringRange show the correction of whole texts. 02/10/2011 has its month raised to 3
// and its day to 15, the first day allowed in March. A blank first stands for 12/14/2026; the year
// drops to 2011 and the month to 6, while day 14 is fine in June, which gives 06/14/2011.
TEST(DateBehavior, TypingMonthFirst) {
  // In "separators supplied" only digits are sent. At column 2 the 3 first causes a slash and is
  // then posted again to land at column 3; the 2 at column 5 does the same for the year.
  RunSessions(
      {
          {"separators supplied", nullptr, "", 0, 0, Type("12312011"), "12/31/2011", 10, 10},
          {"a lone month digit gets its zero", nullptr, "", 0, 0, Type("7"), "07", 2, 2},
          {"one month digit then the separator", nullptr, "", 0, 0, Type("1/"), "01/", 3, 3},
          {"one day digit then the separator", nullptr, "12/5", 4, 4, Type("/"), "12/05/", 6, 6},
          {"no thirteenth month", nullptr, "1", 1, 1, Type("3"), "1", 1, 1},
          {"no month 00", nullptr, "0", 1, 1, Type("0"), "0", 1, 1},
          {"no 31 April", nullptr, "04/3", 4, 4, Type("1"), "04/3", 4, 4},
          {"29 February while the year is open", nullptr, "02/2", 4, 4, Type("9"), "02/29", 5, 5},
          {"a new month clips the day and selects it", nullptr, "01/31/2011", 1, 1, Type("4"), "04/30/2011", 3, 5},
          {"new year clips 29 February", nullptr, "02/29/2012", 9, 9, Type("1"), "02/28/2011", 10, 10},
          {"a low year digit resets the rest", nullptr, "12/31/2011", 6, 6, Type("1"), "12/31/1900", 7, 10},
          {"a high year digit keeps the rest", nullptr, "12/31/1999", 6, 6, Type("2"), "12/31/2999", 7, 7},
          {"no year below 1900", nullptr, "12/31/1", 7, 7, Type("8"), "12/31/1", 7, 7},
          {"nothing behind the year", nullptr, "12/31/2011", 10, 10, Type("5"), "12/31/2011", 10, 10},
          {"letters ignored", nullptr, "12/3", 4, 4, Type("x"), "12/3", 4, 4},
          {"backspace inside moves left", nullptr, "12/31/2011", 3, 3, One(Backspace()), "12/31/2011", 2, 2},
          {"backspace at the end deletes", nullptr, "12/31/2011", 10, 10, One(Backspace()), "12/31/201", 9, 9},
          {"delete inside ignored", nullptr, "12/31/2011", 3, 3, One(Key(VK_DELETE)), "12/31/2011", 3, 3},
          {"delete of the last character", nullptr, "12/31/2011", 9, 9, One(Key(VK_DELETE)), "12/31/201", 9, 9},
          {"up on the month", nullptr, "11/30/2011", 0, 0, One(Key(VK_UP)), "12/30/2011", 0, 0},
          {"up at month 12", nullptr, "12/31/2011", 1, 1, One(Key(VK_UP)), "12/31/2011", 1, 1},
          {"down at month 01", nullptr, "01/15/2011", 0, 0, One(Key(VK_DOWN)), "01/15/2011", 0, 0},
          {"up at the month's last day", nullptr, "02/28/2011", 3, 3, One(Key(VK_UP)), "02/28/2011", 3, 3},
          {"up on the day", nullptr, "02/27/2011", 4, 4, One(Key(VK_UP)), "02/28/2011", 4, 4},
          {"up on the year clips the day", nullptr, "02/29/2012", 8, 8, One(Key(VK_UP)), "02/28/2013", 8, 8},
          {"up at year 9998", nullptr, "12/31/9998", 7, 7, One(Key(VK_UP)), "12/31/9998", 7, 7},
          {"down at year 1900", nullptr, "01/01/1900", 10, 10, One(Key(VK_DOWN)), "01/01/1900", 10, 10},
          {"range: set date forced in", SpringRange, "", 0, 0, One(SetTextTo("02/10/2011")), "03/15/2011", 0, 0},
          {"range: first month digit", SpringRange, "", 0, 0, Type("1"), "", 0, 0},
          {"range: earliest month", SpringRange, "", 0, 0, Type("03"), "03", 2, 2},
          {"range: no day before the 15th in March", SpringRange, "03/", 3, 3, Type("0"), "03/", 3, 3},
          {"space gives today", nullptr, "", 0, 0, One(SetTextTo(" ")), "12/14/2026", 0, 0},
          {"space gives today forced into the range", SpringRange, "", 0, 0, One(SetTextTo(" ")), "06/14/2011", 0, 0},
          {"read-only ignores typing", ReadOnly, "12/31/2011", 0, 0, Type("0"), "12/31/2011", 0, 0},
          {"read-only ignores keys", ReadOnly, "11/30/2011", 0, 0, One(Key(VK_UP)), "11/30/2011", 0, 0},
          {"read-only ignores delete", ReadOnly, "11/30/2011", 9, 9, One(Key(VK_DELETE)), "11/30/2011", 9, 9},
      },
      MonthFirstTwelveHour());
}

// The same rules with the day in column 0 and the month in column 3. In 30.04.2011 a 1 at column 1
// would make 31 April; the highest second digit after the 3 is 0, so it is refused. Raising March
// to April turns day 31 into 30.
TEST(DateBehavior, TypingDayFirst) {
  RunSessions(
      {
          {"full stops supplied", nullptr, "", 0, 0, Type("31122011"), "31.12.2011", 10, 10},
          {"no 31 April", nullptr, "30.04.2011", 1, 1, Type("1"), "30.04.2011", 1, 1},
          {"day up", nullptr, "30.04.2011", 0, 0, One(Key(VK_UP)), "30.04.2011", 0, 0},
          {"month up clips the day", nullptr, "31.03.2011", 3, 3, One(Key(VK_UP)), "30.04.2011", 3, 3},
      },
      DayFirstTwentyFourHour());
}

// The message writes both limits in the control's own field order and separator, here for the
// default range.
TEST(DateBehavior, RangeMessages) {
  FixedClock clock;
  DateControl monthFirst;
  monthFirst.behavior.ShowErrorMessage();
  DateControl dayFirst(DayFirstTwentyFourHour());
  dayFirst.behavior.ShowErrorMessage();
  ASSERT_EQ(monthFirst.host.messages.size(), 1u);
  EXPECT_EQ(monthFirst.host.messages[0], "Please specify a date between 01/01/1900 and 12/31/9998.");
  EXPECT_EQ(monthFirst.host.styles[0], 0x30u);
  ASSERT_EQ(dayFirst.host.messages.size(), 1u);
  EXPECT_EQ(dayFirst.host.messages[0], "Please specify a date between 01.01.1900 and 31.12.9998.");
}

// Each row sets its flags on a new control, loads a text and takes the focus away once. A message
// for an empty text appears only when the focus bit is set with it. "02/3" is fixed to 02/01/2026:
// its day is incomplete and becomes 1, and its missing year is taken from the clock.
TEST(DateBehavior, LossOfFocus) {
  using F = CDateTimeEditBase::Flags;
  struct Case {
    const char* name;
    unsigned flags;
    std::string text;
    std::string wantText;
    // Expected counts after the single loss of focus; focusBacks counts how often the focus was
    // returned to the control.
    int beeps, messages, focusBacks;
  } cases[] = {
      {"no bits: nothing", 0, "12/3", "12/3", 0, 0, 0},
      {"valid text: nothing", 0xFF, "12/31/2011", "12/31/2011", 0, 0, 0},
      {"empty: beep", F::KillFocusBeepIfEmpty, "", "", 1, 0, 0},
      {"empty: fix to today", F::KillFocusFixIfEmpty, "", "12/14/2026", 0, 0, 0},
      {"empty: message only with focus", F::KillFocusMessageIfEmpty, "", "", 0, 0, 0},
      {"empty: message and focus", F::KillFocusMessageIfEmpty | F::KillFocusFocusIfEmpty, "", "", 0, 1, 1},
      {"invalid: beep", F::KillFocusBeepIfInvalid, "12/3", "12/3", 1, 0, 0},
      {"invalid: fix", F::KillFocusFixIfInvalid, "02/3", "02/01/2026", 0, 0, 0},
      {"invalid: focus", F::KillFocusFocusIfInvalid, "12/3", "12/3", 0, 0, 1},
      {"invalid: message and focus", F::KillFocusMessageIfInvalid | F::KillFocusFocusIfInvalid, "12/3", "12/3", 0, 1,
       1},
      {"invalid bits leave an empty text alone", F::KillFocusBeepIfInvalid | F::KillFocusFixIfInvalid, "", "", 0, 0, 0},
  };
  FixedClock clock;
  for (const Case& c : cases) {
    DateControl control;
    control.behavior.ModifyFlags(c.flags, 0);
    Play(control.edit, c.text, 0, 0, One(LoseFocus()));
    EXPECT_EQ(control.edit.GetText(), c.wantText) << c.name;
    EXPECT_EQ(control.host.beeps, c.beeps) << c.name;
    EXPECT_EQ(static_cast<int>(control.host.messages.size()), c.messages) << c.name;
    EXPECT_EQ(control.host.focusBacks, c.focusBacks) << c.name;
  }
}

// Runs as one sequence on one control, so each step starts from the text and range left by the
// step before it. Moving a block changes what the later ones expect.
TEST(DateBehavior, ValuesAndChecks) {
  FixedClock clock;
  DateControl c;
  c.behavior.SetDate(2011, 12, 31);
  EXPECT_EQ(c.edit.GetText(), "12/31/2011");
  DateTimeValue value;
  c.behavior.GetDate(value);
  EXPECT_EQ(value, DateTimeValue::Make(2011, 12, 31));
  EXPECT_TRUE(c.behavior.CheckIfValid(true));

  // An incomplete text is needed here, and loading it this way leaves "12/3" uncorrected, as the
  // failing checks below confirm.
  c.edit.LoadWindowState("12/3", 4, 4);
  c.behavior.GetDate(value);
  EXPECT_FALSE(value.valid);
  // An arbitrary value that has to survive the failed call, which shows that the output is written
  // only on success.
  std::chrono::local_seconds kept{std::chrono::seconds{12345}};
  EXPECT_FALSE(c.behavior.GetDate(kept));
  EXPECT_EQ(kept.time_since_epoch().count(), 12345);
  // With false the check only reports; with true it also shows one message and returns the focus
  // once.
  EXPECT_FALSE(c.behavior.CheckIfValid(false));
  EXPECT_TRUE(c.host.messages.empty());
  EXPECT_FALSE(c.behavior.CheckIfValid(true));
  EXPECT_EQ(c.host.messages.size(), 1u);
  EXPECT_EQ(c.host.focusBacks, 1);
  // A disabled control passes the check even though its text is still incomplete.
  c.edit.EnableWindow(false);
  EXPECT_TRUE(c.behavior.CheckIfValid(true));

  c.edit.EnableWindow(true);
  c.edit.LoadWindowState("12/31/2011", 0, 0);
  ASSERT_TRUE(c.behavior.GetDate(kept));
  using namespace std::chrono;
  EXPECT_EQ(kept, local_days{year{2011} / December / 31});

  c.behavior.SetDateToToday();
  EXPECT_EQ(c.edit.GetText(), "12/14/2026");
  // Settings reformat the text at once: read day first, 12/14 has no month 14.
  c.behavior.ShowDayBeforeMonth(true);
  EXPECT_EQ(c.edit.GetText(), "12/12/2026");
  c.behavior.SetSeparator('-');
  EXPECT_EQ(c.edit.GetText(), "12-12-2026");
  // A minimum later than midnight excludes its own day; whole days keep it.
  const DateTimeValue day = DateTimeValue::Make(2026, 12, 14);
  // The text 12-12-2026 has its day raised to 14, but midnight of that day is before 08:00. The
  // day therefore moves to the highest one of December, which gives 31-12-2026.
  c.behavior.SetRange(DateTimeValue::Make(2026, 12, 14, 8, 0, 0), DateTimeValue::Make(2027, 1, 1));
  EXPECT_FALSE(c.behavior.IsWithinRange(day, true));
  EXPECT_EQ(c.edit.GetText(), "31-12-2026");
  // The same limits as whole days lose the 08:00, so the 14th at midnight is inside, and GetRange
  // below returns the stripped values.
  c.behavior.SetRange(DateTimeValue::Make(2026, 12, 14, 8, 0, 0), DateTimeValue::Make(2027, 1, 1), true);
  EXPECT_TRUE(c.behavior.IsWithinRange(day, true));
  DateTimeValue low, high;
  c.behavior.GetRange(&low, &high);
  EXPECT_EQ(low, DateTimeValue::Make(2026, 12, 14));
  EXPECT_EQ(high, DateTimeValue::Make(2027, 1, 1));
}

}  // namespace
}  // namespace zt
