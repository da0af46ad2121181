/*
 * Checks the date and time texts against a clock that each test sets itself. Tables of cases go
 * through GetDateText and GetTimeText, covering the offsets, limits, letter case and tokens
 * together. Two further tests walk through whole ranges of days and compare the week number with
 * strftime and the date arithmetic with <chrono>. The last tests call the day limit and the token
 * functions directly, without clock or formatter.
 */
#include "render/values/date_time_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "model/label_object.h"
#include "platform/core/local_clock.h"

namespace zt {
namespace {

using namespace std::chrono;

// A local date with an optional time of day, so that a table row can give {2024, 1, 31} for
// midnight or add hours, minutes and seconds.
struct Moment {
  int y;
  unsigned mo, d;
  int h = 0, mi = 0, s = 0;
  local_seconds Time() const { return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s}; }
};

// Sets the C locale for time, whose English day and month names the expected texts use, and clears
// the test's clock afterwards so that it does not carry over into the next test.
class DateTimeTextTest : public ::testing::Test {
 protected:
  void SetUp() override { std::setlocale(LC_TIME, "C"); }
  void TearDown() override { SetLocalClock(std::nullopt); }
};

// The four numbers go into dateOption1 to dateOption4 in this order.
struct DateCase {
  const char* name;
  Moment now;
  const char* format;
  int32_t offset, amount, unit, letterCase;
  const char* expected;
};

TEST_F(DateTimeTextTest, DatesWithOffsetsWeeksAndCase) {
  // Some rows rest on a limit. 5000 days count as 1200: 1096 days lead from January 1, 2024 to
  // January 1, 2027, and the other 104 to April 15. 5000 months count as 1200, a hundred years,
  // and February 29 becomes 28 because 2100 is no leap year. The week row moves December 25 by 10
  // days to January 4, 2026, the first Sunday, so both its year and its week belong to the moved
  // date.
  const DateCase cases[] = {
      {"PlusMonthIntoLeapFebruary", {2024, 1, 31}, "M/d/yyyy", 1, 1, 1, 0, "2/29/2024"},
      {"PlusMonthIntoFebruary", {2025, 1, 31}, "M/d/yyyy", 1, 1, 1, 0, "2/28/2025"},
      {"MinusMonthFromMarch31Leap", {2024, 3, 31}, "M/d/yyyy", 2, 1, 1, 0, "2/29/2024"},
      {"MinusMonthFromMarch31", {2025, 3, 31}, "M/d/yyyy", 2, 1, 1, 0, "2/28/2025"},
      {"MinusMonthIntoLastYear", {2024, 1, 15}, "M/d/yyyy", 2, 1, 1, 0, "12/15/2023"},
      {"PlusThirteenMonths", {2024, 11, 15}, "M/d/yyyy", 1, 13, 1, 0, "12/15/2025"},
      {"PlusMonthIntoThirtyDays", {2024, 5, 31}, "M/d/yyyy", 1, 1, 1, 0, "6/30/2024"},
      {"MonthsCappedAt1200", {2000, 2, 29}, "M/d/yyyy", 1, 5000, 1, 0, "2/28/2100"},
      {"HundredYearsCountAsNinety", {2024, 2, 29}, "M/d/yyyy", 1, 100, 2, 0, "2/28/2114"},
      {"PlusMonthInto2100", {2100, 1, 31}, "M/d/yyyy", 1, 1, 1, 0, "2/28/2100"},
      {"MinusYearsInto2100", {2104, 2, 29}, "M/d/yyyy", 2, 4, 2, 0, "2/28/2100"},
      {"MinusYearsIntoLeap2000", {2004, 2, 29}, "M/d/yyyy", 2, 4, 2, 0, "2/29/2000"},
      {"MinusYears", {2024, 6, 15}, "M/d/yyyy", 2, 100, 2, 0, "6/15/1934"},
      {"DaysCappedAt1200", {2024, 1, 1}, "M/d/yyyy", 1, 5000, 0, 0, "4/15/2027"},
      {"MinusDaysCappedAt1200", {2024, 1, 1}, "M/d/yyyy", 2, 5000, 0, 0, "9/18/2020"},
      {"DaysKeepTheTime", {2024, 12, 31, 23, 30}, "M/d/yyyy HH:mm", 1, 1, 0, 0, "1/1/2025 23:30"},
      {"MonthsGoToMidnight", {2024, 12, 31, 23, 30}, "M/d/yyyy HH:mm", 1, 2, 1, 0, "2/28/2025 00:00"},
      {"YearsGoToMidnight", {2024, 12, 31, 23, 30}, "M/d/yyyy HH:mm", 2, 1, 2, 0, "12/31/2023 00:00"},
      {"TodayIgnoresTheAmount", {2024, 3, 9, 8}, "M/d/yy", 0, 7, 1, 0, "3/9/24"},
      {"UnknownOffsetIgnored", {2024, 3, 9}, "M/d/yy", 3, 7, 0, 0, "3/9/24"},
      {"UnknownUnitIgnored", {2024, 3, 9, 8}, "M/d/yy HH", 1, 7, 3, 0, "3/9/24 08"},
      {"NegativeAmountMovesBack", {2024, 3, 31}, "M/d/yyyy", 1, -1, 1, 0, "2/29/2024"},
      {"WeekZeroBeforeFirstSunday", {2026, 1, 1}, "ww", 0, 0, 0, 0, "00"},
      {"WeekOneFromFirstSunday", {2026, 1, 4}, "ww", 0, 0, 0, 0, "01"},
      {"SingleW", {2026, 1, 4}, "w", 0, 0, 0, 0, "1"},
      {"FirstDoubleWWins", {2026, 1, 4}, "w/ww", 0, 0, 0, 0, "w/01"},
      {"WeekOfTheOffsetDate", {2025, 12, 25}, "yyyy ww", 1, 10, 0, 0, "2026 01"},
      {"UpperCase", {2026, 1, 1}, "dddd, MMMM d", 0, 0, 0, 1, "THURSDAY, JANUARY 1"},
      {"LowerCase", {2026, 1, 1}, "dddd, MMM d", 0, 0, 0, 2, "thursday, jan 1"},
      {"LowerCaseAfterTheWeek", {2026, 1, 4}, "'WW' ww", 0, 0, 0, 2, "ww 01"},
      {"UpperCaseHidesNoToken", {2026, 1, 4}, "'wk' ww", 0, 0, 0, 1, "WK 01"},
  };
  for (const DateCase& c : cases) {
    // The clock has to be set before GetDateText, which reads it on each call.
    SetLocalClock(c.now.Time());
    // A new object for each row keeps the options of one case out of the next.
    CLabelObject object;
    object.dateFormat = c.format;
    object.dateOption1 = c.offset;
    object.dateOption2 = c.amount;
    object.dateOption3 = c.unit;
    object.dateOption4 = c.letterCase;
    DateTimeFormatter formatter;
    EXPECT_EQ(GetDateText(object, &formatter), c.expected) << c.name;
  }
}

// The four numbers go into timeOption1 to timeOption4 in this order.
struct TimeCase {
  const char* name;
  Moment now;
  const char* format;
  int32_t offset, amount, unit, upper;
  const char* expected;
};

TEST_F(DateTimeTextTest, TimesWithOffsetsSecondsAndCase) {
  // The limit of 1200 applies in the chosen unit: 1200 seconds are 20 minutes, so 14:00:00 becomes
  // 14:20:00, while 1200 hours are exactly 50 days and leave 14:00 as it was. In "HH:mm 's'" the
  // quoted letter becomes a seconds token only when upper case is asked for, giving "14:05 7" and
  // otherwise "14:05 s".
  const TimeCase cases[] = {
      {"Default", {2026, 1, 3, 14, 5, 7}, "h:mm tt", 0, 0, 0, 0, "2:05 PM"},
      {"PlusMinutesOverMidnight", {2026, 1, 3, 23, 0, 0}, "HH:mm", 1, 90, 1, 0, "00:30"},
      {"MinusHours", {2026, 1, 3, 1, 15, 0}, "H:mm", 2, 2, 2, 0, "23:15"},
      {"PlusSeconds", {2026, 1, 3, 14, 5, 50}, "HH:mm:ss", 1, 30, 0, 0, "14:06:20"},
      {"SecondsCappedAt1200", {2026, 1, 3, 14, 0, 0}, "HH:mm:ss", 1, 5000, 0, 0, "14:20:00"},
      {"HoursCappedAt1200", {2026, 1, 3, 14, 0, 0}, "HH:mm", 2, 5000, 2, 0, "14:00"},
      {"UnknownUnitIgnored", {2026, 1, 3, 14, 0, 0}, "HH:mm", 1, 5, 3, 0, "14:00"},
      {"SecondsTokenTwoDigits", {2026, 1, 3, 14, 5, 7}, "HH:mm:SS", 0, 0, 0, 0, "14:05:07"},
      {"SecondsTokenOneDigit", {2026, 1, 3, 14, 5, 7}, "HH:mm:S", 0, 0, 0, 0, "14:05:7"},
      {"SecondsTokenAfterOffset", {2026, 1, 3, 14, 5, 55}, "HH:mm:SS", 1, 10, 0, 0, "14:06:05"},
      {"UpperCaseBeforeSeconds", {2026, 1, 3, 14, 5, 7}, "HH:mm 's'", 0, 0, 0, 1, "14:05 7"},
      {"LowerLiteralWithoutUpperCase", {2026, 1, 3, 14, 5, 7}, "HH:mm 's'", 0, 0, 0, 0, "14:05 s"},
      {"UpperCaseAmPm", {2026, 1, 3, 9, 5, 7}, "h:mm tt", 0, 0, 0, 1, "9:05 AM"},
      {"DayNameKeepsItsS", {2026, 1, 3, 14, 5, 7}, "ddd HH:mm:S", 0, 0, 0, 0, "Sat 14:05:7"},
      {"UpperDayNameKeepsItsS", {2026, 1, 4, 14, 5, 7}, "dddd HH:mm:SS", 0, 0, 0, 1, "SUNDAY 14:05:07"},
  };
  for (const TimeCase& c : cases) {
    SetLocalClock(c.now.Time());
    CLabelObject object;
    object.timeFormat = c.format;
    object.timeOption1 = c.offset;
    object.timeOption2 = c.amount;
    object.timeOption3 = c.unit;
    object.timeOption4 = c.upper;
    DateTimeFormatter formatter;
    EXPECT_EQ(GetTimeText(object, &formatter), c.expected) << c.name;
  }
}

// The fixed text appears although the clock is set, so it depends on the missing formatter alone.
TEST_F(DateTimeTextTest, WithoutAFormatterBothGiveTheFixedText) {
  SetLocalClock(Moment{2026, 1, 3, 14, 5, 7}.Time());
  CLabelObject object;
  EXPECT_EQ(GetDateText(object, nullptr), "01/01/2000");
  EXPECT_EQ(GetTimeText(object, nullptr), "01/01/2000");
  // Once a job has given the object its formatter, that one is used.
  object.dateTimeFormatter = std::make_unique<DateTimeFormatter>();
  // No format has been assigned to the object, so these lines also pin the texts a newly made
  // object gives.
  EXPECT_EQ(GetDateText(object, nullptr), "1/3/26");
  EXPECT_EQ(GetTimeText(object, nullptr), "2:05 PM");
}

// The week agrees with the C library's Sunday-based week number on every day of several years.
TEST_F(DateTimeTextTest, WeekAgreesWithStrftimeU) {
  CLabelObject object;
  object.dateFormat = "ww";
  DateTimeFormatter formatter;
  // These eleven years include a January 1 on each day of the week, and so each possible place of
  // the first Sunday, as well as the leap years 2020, 2024 and 2028.
  for (local_days day = local_days{year{2019} / 1 / 1}; day <= local_days{year{2029} / 12 / 31}; day += days{1}) {
    // Noon instead of midnight, so the week has to come from the day and not be disturbed by the
    // time of day.
    SetLocalClock(day + hours{12});
    const year_month_day ymd{day};
    std::tm tm{};
    // The tm fields have their own origins: years from 1900, and months, weekdays and days of the
    // year from 0.
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // strftime takes "%U" from the weekday and day of the year as given and does not work them out
    // from the date, so both have to be filled in.
    tm.tm_wday = static_cast<int>(weekday{day}.c_encoding());
    tm.tm_yday = static_cast<int>((day - local_days{ymd.year() / January / 1}).count());
    char buf[8];
    // strftime returns the number of characters written, which serves as the length of the string.
    const std::string expected(buf, std::strftime(buf, sizeof buf, "%U", &tm));
    // An assertion that ends the test, so one wrong rule does not report a failure for thousands
    // of days.
    ASSERT_EQ(GetDateText(object, &formatter), expected) << static_cast<int>(ymd.year()) << " day " << tm.tm_yday;
  }
}

// Month and year offsets agree with <chrono>'s calendar arithmetic with the day brought into the month, and
// day offsets with adding days.
TEST_F(DateTimeTextTest, DateArithmeticAgreesWithChrono) {
  CLabelObject object;
  object.dateFormat = "yyyy-MM-dd";
  DateTimeFormatter formatter;
  auto text = [](year_month_day d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return std::string(buf);
  };
  // Adding months or years in <chrono> keeps the day number even when the month is too short.
  // January 31 plus one month is an invalid February 31, which ok() detects and the month's last
  // day replaces.
  auto clamp = [](year_month_day d) { return d.ok() ? d : year_month_day{d.year() / d.month() / last}; };
  for (local_days day = local_days{year{2023} / 1 / 1}; day <= local_days{year{2025} / 12 / 31}; day += days{1}) {
    SetLocalClock(day + hours{9});
    const year_month_day ymd{day};
    // These are the offset modes, 1 to add and 2 to subtract; the signed amount for <chrono> is
    // derived from them below.
    for (int32_t sign : {1, 2}) {
      object.dateOption1 = sign;
      // Goes up to 1200 and no further: above that the object's amount is limited and <chrono>'s
      // is not, so the two would differ. The year amounts below stop at 90 for the same reason.
      for (int32_t n : {1, 2, 5, 11, 12, 13, 25, 100, 1200}) {
        object.dateOption2 = n;
        object.dateOption3 = 1;
        const months delta{sign == 1 ? n : -n};
        ASSERT_EQ(GetDateText(object, &formatter), text(clamp(ymd + delta))) << text(ymd) << " months " << n;
        // The same amount is used again as days; the month check must come first, while the unit
        // is still 1.
        object.dateOption3 = 0;
        const days dayDelta{sign == 1 ? n : -n};
        ASSERT_EQ(GetDateText(object, &formatter), text(year_month_day{day + dayDelta})) << text(ymd);
      }
      for (int32_t n : {1, 3, 4, 50, 90}) {
        object.dateOption2 = n;
        object.dateOption3 = 2;
        const years delta{sign == 1 ? n : -n};
        ASSERT_EQ(GetDateText(object, &formatter), text(clamp(ymd + delta))) << text(ymd) << " years " << n;
      }
    }
  }
}

// Covers the century rule, with 1900 and 2100 not leap and 2000 leap, and months 13 and 0, for
// which the day comes back unchanged.
TEST(DateTimeTokens, ClampDayToMonth) {
  struct Case {
    int32_t year, month, day, expected;
  };
  const Case cases[] = {
      {2025, 1, 31, 31}, {2025, 1, 32, 31}, {2025, 12, 40, 31}, {2025, 4, 31, 30}, {2025, 11, 30, 30},
      {2025, 2, 29, 28}, {2024, 2, 29, 29}, {2024, 2, 30, 29}, {2025, 2, 28, 28}, {2100, 2, 29, 28},
      {2000, 2, 29, 29}, {1900, 2, 31, 28}, {2025, 13, 40, 40}, {2025, 0, 35, 35}, {2025, 6, 15, 15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampDayToMonth(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

// Each text goes through both functions, so a row also shows that one function leaves the other's
// token alone. "www" becomes "05w" because only the first pair is replaced, and in "Week w of 52"
// the capital W does not match.
TEST(DateTimeTokens, ReplaceWeekAndSecondsTokens) {
  struct Case {
    const char* text;
    int32_t value;
    const char* week;
    const char* seconds;
  };
  const Case cases[] = {
      {"ww", 3, "03", "ww"},
      {"w", 3, "3", "w"},
      {"SS", 3, "SS", "03"},
      {"S", 3, "S", "3"},
      {"w ww", 42, "w 42", "w ww"},
      {"S SS S", 7, "S SS S", "S 07 S"},
      {"www", 5, "05w", "www"},
      {"Week w of 52", 9, "Week 9 of 52", "Week w of 52"},
      {"none", 1, "none", "none"},
      {"", 1, "", ""},
      {"SS", 123, "SS", "123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceWeekToken(c.text, c.value), c.week) << c.text;
    EXPECT_EQ(ReplaceSecondsToken(c.text, c.value), c.seconds) << c.text;
  }
}

}  // namespace
}  // namespace zt
