// How the user's locale writes dates and times, as the date and time edits need it: the order of day and month,
// the two separators, the clock and the AM/PM symbols.
#pragma once

#include <string>

namespace zt {

struct DateTimeLocale {
  bool dayBeforeMonth = false;
  char dateSeparator = '/';
  char timeSeparator = ':';
  bool twentyFourHour = false;
  // ASCII, as the time edit takes them; both fall back to "AM" and "PM" when either is empty, not ASCII or they
  // differ in length.
  std::string am = "AM";
  std::string pm = "PM";
};

// The LC_TIME settings of the named locale ("" = the one the environment selects); the defaults above when the
// locale cannot be loaded.
DateTimeLocale ReadDateTimeLocale(const char* localeName);

// The environment's locale, read on first use.
const DateTimeLocale& UserDateTimeLocale();

}  // namespace zt
