/*
 * Drives a time edit control with simulated keys, focus changes and direct setter calls, then
 * checks the text and selection and the beeps, messages and focus returns of its host. The tests
 * of typing and arrow keys are tables, run by RunSessions with a new control for each row. The
 * other tests work on a control directly, since they look at return values, messages and changes
 * made one after another. A FixedClock is set up before the controls, so that a field filled with
 * the present time reads 15:45. The locale passed to the control decides between the twelve-hour
 * and the 24-hour form.
 */
#include "platform/controls/time_behavior.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/date_time_testing.h"
#include "platform/controls/edit_session_testing.h"

namespace zt {
namespace {

using namespace testing;

// The order of the members matters: behavior takes the address of edit, so edit comes first, and
// host is the last to be built, so it is attached only in the constructor's body.
struct TimeControl {
  explicit TimeControl(const DateTimeLocale& locale = MonthFirstTwelveHour()) : behavior(&edit, locale) {
    edit.Attach(&host);
  }
  CFormatEdit edit;
  CTimeBehavior behavior;
  FakeEditHost host;
};

// One row of a table: the text and selection before the events, and the text and selection wanted
// after them. The name is printed when a check fails, as all rows share the same check lines.
struct Session {
  const char* name;
  // May be null, which leaves the behavior as constructed. Otherwise it runs before the starting
  // text is loaded.
  std::function<void(CTimeBehavior&)> settings;
  std::string text;
  int start, end;
  std::vector<EditEvent> events;
  std::string wantText;
  int wantStart, wantEnd;
};

void RunSessions(const std::vector<Session>& sessions, const DateTimeLocale& locale) {
  FixedClock clock;
  for (const Session& s : sessions) {
    // A new control for each row keeps settings such as read-only, and the count of beeps, from
    // reaching the next row.
    TimeControl c(locale);
    if (s.settings) s.settings(c.behavior);
    Play(c.edit, s.text, s.start, s.end, s.events);
    EXPECT_EQ(c.edit.GetText(), s.wantText) << s.name;
    EXPECT_EQ(c.edit.GetSelStart(), s.wantStart) << s.name;
    EXPECT_EQ(c.edit.GetSelEnd(), s.wantEnd) << s.name;
    // This holds for rows with refused input too: a digit or key that has no effect must also be
    // silent.
    EXPECT_EQ(c.host.beeps, 0) << s.name;
  }
}

void Seconds(CTimeBehavior& b) { b.ShowSeconds(true); }
void ReadOnly(CTimeBehavior& b) { b.Control()->SetReadOnly(true); }

// A first digit that cannot begin an hour gets its zero, so 9 becomes 09, while 3 after 1 is
// refused because there is no hour 13. Arrow keys follow the order of the day, not the number: up
// from 11 AM gives 12 PM, up from 12 AM gives 01 AM, and 11 PM and 12 AM are the ends where the
// hour stays. With the caret in the symbol, the arrows change only AM or PM.
TEST(TimeBehavior, TwelveHourClock) {
  RunSessions(
      {
          {"zero, separator and symbol supplied", nullptr, "", 0, 0, Type("930"), "09:30 AM", 5, 5},
          {"p then switches to PM", nullptr, "", 0, 0, Type("930p"), "09:30 PM", 7, 7},
          {"a then moves over the symbol", nullptr, "09:30 PM", 6, 6, Type("a"), "09:30 AM", 7, 7},
          {"after 1 no 3", nullptr, "1", 1, 1, Type("3"), "1", 1, 1},
          {"after 0 no 0", nullptr, "0", 1, 1, Type("0"), "0", 1, 1},
          {"one digit then the separator", nullptr, "7", 1, 1, Type(":"), "07:", 3, 3},
          {"no minute 60", nullptr, "10:", 3, 3, Type("6"), "10:", 3, 3},
          {"up 11 AM", nullptr, "11:15 AM", 0, 0, One(Key(VK_UP)), "12:15 PM", 0, 0},
          {"up 11 PM", nullptr, "11:15 PM", 0, 0, One(Key(VK_UP)), "11:15 PM", 0, 0},
          {"up 12 AM", nullptr, "12:15 AM", 1, 1, One(Key(VK_UP)), "01:15 AM", 1, 1},
          {"up 12 PM", nullptr, "12:15 PM", 1, 1, One(Key(VK_UP)), "01:15 PM", 1, 1},
          {"down 12 PM", nullptr, "12:15 PM", 0, 0, One(Key(VK_DOWN)), "11:15 AM", 0, 0},
          {"down 12 AM", nullptr, "12:15 AM", 0, 0, One(Key(VK_DOWN)), "12:15 AM", 0, 0},
          {"down 01 PM", nullptr, "01:15 PM", 2, 2, One(Key(VK_DOWN)), "12:15 PM", 2, 2},
          {"down 01 AM", nullptr, "01:15 AM", 2, 2, One(Key(VK_DOWN)), "12:15 AM", 2, 2},
          {"up in the symbol", nullptr, "10:30 AM", 6, 6, One(Key(VK_UP)), "10:30 PM", 6, 6},
          {"down in the symbol", nullptr, "10:30 PM", 7, 7, One(Key(VK_DOWN)), "10:30 AM", 7, 7},
          {"minute up", nullptr, "10:30 AM", 4, 4, One(Key(VK_UP)), "10:31 AM", 4, 4},
          {"minute up stops at 59", nullptr, "10:59 AM", 3, 3, One(Key(VK_UP)), "10:59 AM", 3, 3},
          {"minute down stops at 00", nullptr, "10:00 AM", 3, 3, One(Key(VK_DOWN)), "10:00 AM", 3, 3},
          {"delete inside ignored", nullptr, "10:30 AM", 3, 3, One(Key(VK_DELETE)), "10:30 AM", 3, 3},
          {"delete at the end", nullptr, "10:30 AM", 6, 8, One(Key(VK_DELETE)), "10:30 ", 6, 6},
          {"seconds typed", Seconds, "", 0, 0, Type("93015"), "09:30:15 AM", 8, 8},
          {"second up", Seconds, "09:30:15 AM", 6, 6, One(Key(VK_UP)), "09:30:16 AM", 6, 6},
          {"no second 60", Seconds, "09:30:", 6, 6, Type("6"), "09:30:", 6, 6},
          {"space gives now", nullptr, "", 0, 0, One(SetTextTo(" ")), "03:45 PM", 0, 0},
          {"read-only ignores typing", ReadOnly, "10:30 AM", 0, 0, Type("p0"), "10:30 AM", 0, 0},
          {"read-only ignores keys", ReadOnly, "10:30 AM", 0, 0, One(Key(VK_UP)), "10:30 AM", 0, 0},
      },
      MonthFirstTwelveHour());
}

// Hours run from 00 to 23 here, so 4 after 2 is refused and 00 is accepted, which the twelve-hour
// table refuses. With no symbol in the text, typing p changes nothing.
TEST(TimeBehavior, TwentyFourHourClock) {
  RunSessions(
      {
          {"2 then 4 refused", nullptr, "", 0, 0, Type("24"), "2", 1, 1},
          {"7 gets its zero", nullptr, "", 0, 0, Type("7"), "07", 2, 2},
          {"typed time", nullptr, "", 0, 0, Type("2359"), "23:59", 5, 5},
          {"00 allowed", nullptr, "", 0, 0, Type("0000"), "00:00", 5, 5},
          {"up stops at 23", nullptr, "23:00", 0, 0, One(Key(VK_UP)), "23:00", 0, 0},
          {"down stops at 00", nullptr, "00:00", 0, 0, One(Key(VK_DOWN)), "00:00", 0, 0},
          {"up from 12", nullptr, "12:00", 0, 0, One(Key(VK_UP)), "13:00", 0, 0},
          {"letters ignored", nullptr, "12:0", 4, 4, Type("p"), "12:0", 4, 4},
          {"space gives now", nullptr, "", 0, 0, One(SetTextTo(" ")), "15:45", 0, 0},
      },
      DayFirstTwentyFourHour());
}

TEST(TimeBehavior, RangeAndLossOfFocus) {
  FixedClock clock;
  using F = CDateTimeEditBase::Flags;
  {
    TimeControl c(DayFirstTwentyFourHour());
    // The upper bound has seconds that the control does not show. 17:31 is therefore brought back
    // to 17:30, the bound without its 45 seconds, and 07:15 is raised to 08:00.
    c.behavior.SetRange(DateTimeValue::TimeOfDay(8, 0, 0), DateTimeValue::TimeOfDay(17, 30, 45));
    c.behavior.ModifyFlags(F::KillFocusFixIfInvalid, 0);
    Play(c.edit, "17:31", 5, 5, One(LoseFocus()));
    EXPECT_EQ(c.edit.GetText(), "17:30");
    Play(c.edit, "07:15", 5, 5, One(LoseFocus()));
    EXPECT_EQ(c.edit.GetText(), "08:00");
    // Empty text is a case apart from invalid text: with only the flag for invalid text set, it
    // stays empty.
    Play(c.edit, "", 0, 0, One(LoseFocus()));
    EXPECT_EQ(c.edit.GetText(), "");
  }
  {
    TimeControl c(DayFirstTwentyFourHour());
    c.behavior.SetRange(DateTimeValue::TimeOfDay(8, 0, 0), DateTimeValue::TimeOfDay(17, 30, 45));
    // Both flags act on the same loss of focus: the field is filled from the fixed clock, whose
    // 15:45 lies within the range, and the host beeps once.
    c.behavior.ModifyFlags(F::KillFocusFixIfEmpty | F::KillFocusBeepIfEmpty, 0);
    Play(c.edit, "", 0, 0, One(LoseFocus()));
    EXPECT_EQ(c.edit.GetText(), "15:45");
    EXPECT_EQ(c.host.beeps, 1);
  }
  {
    TimeControl c;
    c.behavior.SetRange(DateTimeValue::TimeOfDay(8, 0, 0), DateTimeValue::TimeOfDay(13, 0, 0));
    // The two texts differ only in the symbol: 12:30 PM is half past noon and within 08:00 to
    // 13:00, while 12:30 AM is half past midnight and before it.
    c.edit.LoadWindowState("12:30 PM", 0, 0);
    EXPECT_TRUE(c.behavior.IsValid());
    c.edit.LoadWindowState("12:30 AM", 0, 0);
    EXPECT_FALSE(c.behavior.IsValid());
    c.behavior.ModifyFlags(F::KillFocusFocusIfInvalid | F::KillFocusMessageIfInvalid, 0);
    c.edit.KillFocus();
    // Asserted rather than expected, because the next line reads the first message.
    ASSERT_EQ(c.host.messages.size(), 1u);
    EXPECT_EQ(c.host.messages[0], "Please specify a time between 08:00 AM and 01:00 PM.");
    EXPECT_EQ(c.host.focusBacks, 1);
  }
}

TEST(TimeBehavior, MessagesAndSettings) {
  FixedClock clock;
  TimeControl c;
  // No range has been set, so the message names the whole day. Showing seconds moves its printed
  // end from 11:59 PM to 11:59:59 PM.
  c.behavior.ShowErrorMessage();
  c.behavior.ShowSeconds(true);
  c.behavior.ShowErrorMessage();
  ASSERT_EQ(c.host.messages.size(), 2u);
  EXPECT_EQ(c.host.messages[0], "Please specify a time between 12:00 AM and 11:59 PM.");
  EXPECT_EQ(c.host.messages[1], "Please specify a time between 12:00:00 AM and 11:59:59 PM.");

  TimeControl d;
  d.behavior.SetTime(22, 30, 0);
  EXPECT_EQ(d.edit.GetText(), "10:30 PM");
  // Changing the format rewrites the text already in the control and keeps its time: 10:30 PM
  // becomes 10:30:00 PM, then 22:30:00.
  d.behavior.ShowSeconds(true);
  EXPECT_EQ(d.edit.GetText(), "10:30:00 PM");
  d.behavior.Show24HourFormat(true);
  EXPECT_EQ(d.edit.GetText(), "22:30:00");
  DateTimeValue value;
  d.behavior.GetTime(value);
  EXPECT_EQ(value, DateTimeValue::TimeOfDay(22, 30, 0));
  // Starts at 99 seconds so that the result must come from the call. The time is counted from the
  // epoch's midnight, so 22:30 gives 22 hours and 30 minutes with no date added.
  std::chrono::local_seconds kept{std::chrono::seconds{99}};
  ASSERT_TRUE(d.behavior.GetTime(kept));
  EXPECT_EQ(kept.time_since_epoch(), std::chrono::hours{22} + std::chrono::minutes{30});

  // A minute of one digit makes the whole time invalid, yet the parts are still read one by one:
  // the hour is 22 and the unfinished minute is -1.
  d.edit.LoadWindowState("22:3", 4, 4);
  d.behavior.GetTime(value);
  EXPECT_FALSE(value.valid);
  // Set to 99 again to show that a failed GetTime leaves the caller's value as it was.
  kept = std::chrono::local_seconds{std::chrono::seconds{99}};
  EXPECT_FALSE(d.behavior.GetTime(kept));
  EXPECT_EQ(kept.time_since_epoch().count(), 99);
  EXPECT_EQ(d.behavior.GetHour(), 22);
  EXPECT_EQ(d.behavior.GetMinute(), -1);

  TimeControl e;
  e.behavior.SetAMPMSymbols("vm", "nm");
  e.behavior.SetTime(9, 5, 0);
  EXPECT_EQ(e.edit.GetText(), "09:05 vm");
}

}  // namespace
}  // namespace zt
