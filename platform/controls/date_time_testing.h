// Fixed locales and a fixed clock for the date and time edits' tests.
#pragma once

#include <chrono>

#include "platform/controls/date_time_locale.h"
#include "platform/core/local_clock.h"

namespace zt::testing {

inline DateTimeLocale MonthFirstTwelveHour() { return DateTimeLocale{}; }

inline DateTimeLocale DayFirstTwentyFourHour() {
  DateTimeLocale locale;
  locale.dayBeforeMonth = true;
  locale.dateSeparator = '.';
  locale.twentyFourHour = true;
  return locale;
}

// Fixes the local clock at 2026-12-14 15:45:10 for the life of the object.
struct FixedClock {
  FixedClock() {
    using namespace std::chrono;
    SetLocalClock(local_days{year{2026} / December / 14} + hours{15} + minutes{45} + seconds{10});
  }
  ~FixedClock() { SetLocalClock(std::nullopt); }
};

}  // namespace zt::testing
