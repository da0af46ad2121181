// The texts of Date and Time objects: the current date or time, moved by the object's offset, in its format.
#pragma once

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

// The object's date or time now, offset and formatted; `formatter` null uses the object's own formatter.
std::string GetDateText(const CLabelObject& object, DateTimeFormatter* formatter);
std::string GetTimeText(const CLabelObject& object, DateTimeFormatter* formatter);

}  // namespace zt
