/*
 * Plays typed sessions and direct calls into a date-time behaviour on a CFormatEdit, with a fake
 * host recording the messages. A table covers typing and keys in the combined, date-only,
 * time-only and read-only settings; the other tests cover the range, switching modes, and values
 * read back from the text. The locale is passed in and the clock is fixed in each test, so neither
 * the environment nor the time of the run changes the expected literals.
 */
#include "platform/controls/date_time_behavior.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/date_time_testing.h"
#include "platform/controls/edit_session_testing.h"

namespace zt {
namespace {

using namespace testing;
using F = CDateTimeEditBase::Flags;

// Members are built in declaration order, so edit exists before behavior is built on its address.
// The host is attached in the constructor body, when all three exist.
struct DateTimeControl {
  explicit DateTimeControl(const DateTimeLocale& locale = MonthFirstTwelveHour()) : behavior(&edit, locale) {
    edit.Attach(&host);
  }
  CFormatEdit edit;
  CDateTimeBehavior behavior;
  FakeEditHost host;
};

void DateOnlyMode(CDateTimeBehavior& b) { b.ModifyFlags(F::DateOnly, 0); }
void TimeOnlyMode(CDateTimeBehavior& b) { b.ModifyFlags(F::TimeOnly, 0); }
// Sets both bits at once; IsTimeOnly is false whenever DateOnly is set, so the control must act as
// a date alone.
void BothModes(CDateTimeBehavior& b) { b.ModifyFlags(F::DateOnly | F::TimeOnly, 0); }
void ReadOnly(CDateTimeBehavior& b) { b.Control()->SetReadOnly(true); }

TEST(DateTimeBehavior, TypingAndKeys) {
  struct Session {
    const char* name;
    // Runs before the text is loaded; null leaves the behaviour as constructed.
    std::function<void(CDateTimeBehavior&)> settings;
    std::string text;
    // Selection before the events, in characters. In "12/31/2011 09:30 AM" position 10 is the
    // space and 11 the first hour digit; the up key at 10 still raises the year, while at 11 it
    // raises the hour.
    int start, end;
    std::vector<EditEvent> events;
    std::string wantText;
    int wantStart, wantEnd;
  } sessions[] = {
      {"space and zero supplied", nullptr, "", 0, 0, Type("12312011930"), "12/31/2011 09:30 AM", 16, 16},
      {"typed space", nullptr, "12/31/2011", 10, 10, Type(" 1"), "12/31/2011 1", 12, 12},
      {"p inside the date", nullptr, "12/31/2011 09:30 AM", 3, 3, Type("p"), "12/31/2011 09:30 PM", 3, 3},
      {"a on the space", nullptr, "12/31/2011 09:30 PM", 10, 10, Type("a"), "12/31/2011 09:30 AM", 10, 10},
      {"up on the year", nullptr, "12/31/2011 09:30 AM", 10, 10, One(Key(VK_UP)), "12/31/2012 09:30 AM", 10, 10},
      {"up on the hour", nullptr, "12/31/2011 09:30 AM", 11, 11, One(Key(VK_UP)), "12/31/2011 10:30 AM", 11, 11},
      {"down on the month", nullptr, "12/31/2011 09:30 AM", 1, 1, One(Key(VK_DOWN)), "11/30/2011 09:30 AM", 1, 1},
      {"delete in the time ignored", nullptr, "12/31/2011 09:30 AM", 14, 14, One(Key(VK_DELETE)), "12/31/2011 09:30 AM",
       14, 14},
      {"delete at the end", nullptr, "12/31/2011 09:30 AM", 18, 18, One(Key(VK_DELETE)), "12/31/2011 09:30 A", 18, 18},
      {"backspace at the end", nullptr, "12/31/2011 09:30 AM", 19, 19, One(Backspace()), "12/31/2011 09:30 A", 18, 18},
      {"space gives now", nullptr, "", 0, 0, One(SetTextTo(" ")), "12/14/2026 03:45 PM", 0, 0},
      {"date alone", DateOnlyMode, "", 0, 0, Type("123120119"), "12/31/2011", 10, 10},
      {"time alone from position 0", TimeOnlyMode, "", 0, 0, Type("930"), "09:30 AM", 5, 5},
      {"date wins over time", BothModes, "", 0, 0, Type("1231"), "12/31", 5, 5},
      {"read-only", ReadOnly, "12/31/2011 09:30 AM", 11, 11, Events({Type("p1"), One(Key(VK_UP))}),
       "12/31/2011 09:30 AM", 11, 11},
  };
  // The session that sets a single space expects the fixed 15:45 as "03:45 PM".
  FixedClock clock;
  for (const Session& s : sessions) {
    // A fresh control for each session, so that flags and the read-only state do not carry over to
    // the next.
    DateTimeControl c;
    if (s.settings) s.settings(c.behavior);
    Play(c.edit, s.text, s.start, s.end, s.events);
    EXPECT_EQ(c.edit.GetText(), s.wantText) << s.name;
    EXPECT_EQ(c.edit.GetSelStart(), s.wantStart) << s.name;
    EXPECT_EQ(c.edit.GetSelEnd(), s.wantEnd) << s.name;
  }
}

TEST(DateTimeBehavior, TimeLimitsBindOnTheFirstAndLastDay) {
  FixedClock clock;
  DateTimeControl c;
  c.behavior.SetRange(DateTimeValue::Make(2011, 1, 1, 8, 0, 0), DateTimeValue::Make(2011, 12, 31, 17, 0, 0), true);
  // One minute before the 08:00 limit on the first day: the text stays as set, and only the
  // validity check reports it.
  c.edit.SetText("01/01/2011 07:59 AM");
  EXPECT_EQ(c.edit.GetText(), "01/01/2011 07:59 AM");
  EXPECT_FALSE(c.behavior.IsValid());
  // The same 07:59 is valid here, because 30 June is neither the first nor the last day.
  c.edit.SetText("06/30/2011 07:59 AM");
  EXPECT_TRUE(c.behavior.IsValid());
  // 17:01, one minute past the limit of the last day.
  c.edit.SetText("12/31/2011 05:01 PM");
  EXPECT_FALSE(c.behavior.IsValid());
  c.behavior.ShowErrorMessage();
  // Stops the test when no message came, as the next line reads the first element.
  ASSERT_EQ(c.host.messages.size(), 1u);
  EXPECT_EQ(c.host.messages[0], "Please specify a date and time between 01/01/2011 08:00 AM and 12/31/2011 05:00 PM.");
  DateTimeValue low, high;
  c.behavior.GetRange(&low, &high);
  EXPECT_EQ(low, DateTimeValue::Make(2011, 1, 1, 8, 0, 0));
  EXPECT_EQ(high, DateTimeValue::Make(2011, 12, 31, 17, 0, 0));
}

TEST(DateTimeBehavior, ModesValuesAndMessages) {
  FixedClock clock;
  DateTimeControl c;
  // Called before any range is set, so the first message shows the default limits; it is compared
  // at the end of the test.
  c.behavior.ShowErrorMessage();
  c.behavior.SetDateTime(2011, 12, 31, 21, 5, 30);
  EXPECT_EQ(c.edit.GetText(), "12/31/2011 09:05 PM");
  DateTimeValue value;
  c.behavior.GetDateTime(value);
  // The value is read from the text, which shows no seconds, so the 30 passed in comes back as 0
  // and the next step shows ":00".
  EXPECT_EQ(value, DateTimeValue::Make(2011, 12, 31, 21, 5, 0));
  c.behavior.ShowSeconds(true);
  EXPECT_EQ(c.edit.GetText(), "12/31/2011 09:05:00 PM");
  // Puts in a text that ends after the hour, which GetDateTime must report as invalid.
  c.edit.LoadWindowState("12/31/2011 09", 13, 13);
  c.behavior.GetDateTime(value);
  EXPECT_FALSE(value.valid);

  c.behavior.ModifyFlags(F::DateOnly, 0);
  c.behavior.SetDateTime(2011, 12, 31, 21, 5, 30);
  EXPECT_EQ(c.edit.GetText(), "12/31/2011");
  c.behavior.ShowErrorMessage();
  // DateOnly has to go in the same call, since it would win over TimeOnly if it stayed set.
  c.behavior.ModifyFlags(F::TimeOnly, F::DateOnly);
  c.behavior.SetDateTime(2011, 12, 31, 21, 5, 30);
  // Seconds show because ShowSeconds(true) from earlier is still in force; the third message has
  // them for the same reason, while the first was made before that call.
  EXPECT_EQ(c.edit.GetText(), "09:05:30 PM");
  c.behavior.ShowErrorMessage();
  ASSERT_EQ(c.host.messages.size(), 3u);
  EXPECT_EQ(c.host.messages[0], "Please specify a date and time between 01/01/1900 12:00 AM and 12/31/9998 11:59 PM.");
  EXPECT_EQ(c.host.messages[1], "Please specify a date between 01/01/1900 and 12/31/9998.");
  EXPECT_EQ(c.host.messages[2], "Please specify a time between 12:00:00 AM and 11:59:59 PM.");

  // With the time separator equal to the date's, the year is still read from the date.
  DateTimeControl same;
  // The second argument picks the separator: false is the time's.
  same.behavior.SetSeparator('/', false);
  same.behavior.SetDateTime(2011, 12, 31, 9, 5, 0);
  EXPECT_EQ(same.edit.GetText(), "12/31/2011 09/05 AM");
  EXPECT_EQ(same.behavior.GetYear(), 2011);
  EXPECT_TRUE(same.behavior.IsValid());
}

}  // namespace
}  // namespace zt
