// A calendar date with a time of day, as the date and time edits compare and hand out values: invalid unless the
// parts form a real Gregorian date between the years 100 and 9999 and a time of day.
#pragma once

#include <chrono>
#include <cstdint>

namespace zt {

struct DateTimeValue {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool valid = true;

  static DateTimeValue Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // The time of day on the day the time edits keep their values on (1899-12-30).
  static DateTimeValue TimeOfDay(int hour, int minute, int second) { return Make(1899, 12, 30, hour, minute, second); }
  static DateTimeValue FromLocal(std::chrono::local_seconds time);
  std::chrono::local_seconds ToLocal() const;
  // Orders valid values; compare only values that are valid.
  int64_t Key() const;

  friend bool operator==(const DateTimeValue& a, const DateTimeValue& b) {
    return a.valid == b.valid && a.Key() == b.Key();
  }
};

inline bool operator<(const DateTimeValue& a, const DateTimeValue& b) { return a.Key() < b.Key(); }
inline bool operator<=(const DateTimeValue& a, const DateTimeValue& b) { return a.Key() <= b.Key(); }

int DaysInMonth(int month, int year);
bool IsLeapYear(int year);

// Now, from the program's local clock (platform/core/local_clock.h), which tests fix.
DateTimeValue CurrentDateTime();

}  // namespace zt
