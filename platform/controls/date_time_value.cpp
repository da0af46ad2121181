/*
 * Checks calendar parts and converts them to and from the standard library's local time. Values
 * from separate parts and from the clock both pass through Make, so one set of range checks
 * decides whether they are valid.
 */
#include "platform/controls/date_time_value.h"

#include "platform/core/local_clock.h"

namespace zt {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

DateTimeValue DateTimeValue::Make(int year, int month, int day, int hour, int minute, int second) {
  // Parts that fail the checks are still stored; only the flag tells them apart.
  DateTimeValue v{year, month, day, hour, minute, second, true};
  v.valid = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year) &&
            hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
  return v;
}

DateTimeValue DateTimeValue::FromLocal(std::chrono::local_seconds time) {
  using namespace std::chrono;
  // Rounds down, so a time before 1970 stays on its own day with a non-negative time of day.
  const local_days day = floor<std::chrono::days>(time);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{time - day};
  return Make(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), int(clock.hours().count()),
              int(clock.minutes().count()), int(clock.seconds().count()));
}

std::chrono::local_seconds DateTimeValue::ToLocal() const {
  using namespace std::chrono;
  const local_days date{std::chrono::year{year} / std::chrono::month{unsigned(month)} / unsigned(day)};
  return date + hours{hour} + minutes{minute} + seconds{second};
}

int64_t DateTimeValue::Key() const {
  // The factors 16 and 32 exceed any month and day, so order is kept: 31 January gives 1*32+31 =
  // 63, 1 February 65. Differences between keys are not seconds.
  return ((((int64_t(year) * 16 + month) * 32 + day) * 24 + hour) * 60 + minute) * 60 + second;
}

DateTimeValue CurrentDateTime() { return DateTimeValue::FromLocal(CurrentLocalTime()); }

}  // namespace zt
