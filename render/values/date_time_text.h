// The texts of Date and Time objects: the current date or time, moved by the object's offset, in its format.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time_formatter.h"

namespace zt {

class CLabelObject;

// What a job prints before it has given the object a formatter, for dates and times alike.
inline constexpr const char* kNoDateTimeText = "01/01/2000";

// The day, brought into the month when the month is shorter (Gregorian leap years).
int32_t ClampDayToMonth(int32_t year, int32_t month, int32_t day);

// The first "ww" becomes the week with at least two digits; without one, the first "w" becomes the plain
// number. ReplaceSecondsToken does the same with "SS" and "S".
std::string ReplaceWeekToken(std::string_view text, int32_t week);
std::string ReplaceSecondsToken(std::string_view text, int32_t seconds);
// The same on formatted pieces: only characters that stood in the format count, never a month or day name;
// returns the whole text.
std::string ReplaceWeekToken(const std::vector<DateTimePiece>& pieces, int32_t week);
std::string ReplaceSecondsToken(const std::vector<DateTimePiece>& pieces, int32_t seconds);

// A date moved by an offset: mode 1 adds, 2 subtracts (else unchanged); unit 0 days (time of day kept), 1 months,
// 2 years (both land at midnight, the day brought into the month). Amounts count at most 1200, years 90.
std::chrono::local_seconds OffsetDate(std::chrono::local_seconds now, int32_t mode, int32_t amount, int32_t unit);
// A time moved as a date is, in seconds, minutes or hours.
std::chrono::local_seconds OffsetTime(std::chrono::local_seconds now, int32_t mode, int32_t amount, int32_t unit);
// Weeks begin on Sunday; the days before the year's first Sunday are week 0.
int32_t WeekOfYear(std::chrono::local_seconds date);
// The date in the picture with its week token filled; letter case 1 upper, 2 lower.
std::string FormatDateText(DateTimeFormatter& formatter, const std::string& picture, std::chrono::local_seconds date,
                           int32_t letterCase);
// The time in the picture, upper-cased when asked, with its seconds token filled.
std::string FormatTimeText(DateTimeFormatter& formatter, const std::string& picture, std::chrono::local_seconds time,
                           int32_t upperCase);

// The object's date or time now, offset and formatted; `formatter` null uses the object's own formatter.
std::string GetDateText(const CLabelObject& object, DateTimeFormatter* formatter);
std::string GetTimeText(const CLabelObject& object, DateTimeFormatter* formatter);

}  // namespace zt
