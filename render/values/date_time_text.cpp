/*
 * Turns the current local time into the text of a date or time object. GetDateText and GetTimeText
 * choose a formatter, shift the clock reading by the object's offset options and pass the result
 * on to be formatted. The formatter returns pieces marked as literal or not, and FillToken then
 * writes the week or seconds number into the literal ones. The week is worked out from the shifted
 * date, not from today. Nothing is kept here between calls, but each call overwrites the format
 * and time held by the formatter it uses.
 */
#include "render/values/date_time_text.h"

#include <algorithm>
#include <chrono>

#include "model/label_object.h"
#include "platform/core/local_clock.h"
#include "platform/core/text.h"

namespace zt {
namespace {

using namespace std::chrono;

// Offsets above this many units count as this many; the same bound below zero keeps a stored negative
// amount from running the date out of range.
constexpr int32_t kMaxOffset = 1200;
// Applied to year offsets after kMaxOffset, so a stored 5000 becomes 1200 and then 90.
constexpr int32_t kMaxYearOffset = 90;

// The limit must not be negative, since std::clamp needs its lower bound to be no greater than its
// upper one.
int32_t ClampOffset(int32_t n, int32_t limit) { return std::clamp(n, -limit, limit); }

// Works on a copy of the pieces and fills at most one token. The doubled letter is looked for
// through all the pieces before the single one is tried, so "w/ww" with week 1 gives "w/01" and
// the earlier "w" stays.
std::string FillToken(const std::vector<DateTimePiece>& pieces, char letter, int32_t value) {
  const std::string twice(2, letter);
  std::vector<DateTimePiece> out = pieces;
  auto replaceFirst = [&](std::string_view token, const std::string& with) {
    for (DateTimePiece& piece : out) {
      // Text that is not literal, such as a day name, is passed over, so the "S" of "Sat" is not
      // taken for a seconds token.
      if (!piece.literal) continue;
      const size_t at = piece.text.find(token);
      if (at == std::string::npos) continue;
      piece.text.replace(at, token.size(), with);
      return true;
    }
    return false;
  };
  // The width of 2 is a minimum: 3 gives "03", but 123 is written in full. With neither token
  // present the text comes back unchanged.
  if (!replaceFirst(twice, Format("%02d", value))) replaceFirst(std::string(1, letter), Format("%d", value));
  std::string text;
  for (const DateTimePiece& piece : out) text += piece.text;
  return text;
}

// Weeks begin on Sunday; the days before the year's first Sunday are week 0.
int32_t SundayWeekOfYear(int32_t y, int32_t m, int32_t d) {
  const local_days date{year{y} / static_cast<unsigned>(m) / static_cast<unsigned>(d)};
  const local_days january1{year{y} / January / 1};
  // Counts from 1 for Sunday to 7 for Saturday, as the next formula expects.
  const int32_t weekdayOfJanuary1 = static_cast<int32_t>(weekday{january1}.c_encoding()) + 1;  // 1 Sunday
  // Day of the month of the first Sunday. In 2026 January 1 is a Thursday, 5, so (8 - 5) % 7 + 1 =
  // 4; a Sunday, 1, gives 1.
  const int32_t firstSunday = (8 - weekdayOfJanuary1) % 7 + 1;
  const int32_t dayOfYear = static_cast<int32_t>((date - january1).count()) + 1;
  // With the first Sunday on day 4, day 3 gives 6 / 7 = 0 and day 4 gives 7 / 7 = 1.
  return (dayOfYear + 7 - firstSunday) / 7;
}

}  // namespace

// Only the upper end is limited: a day below 1 passes through, and so does any day when the month
// is outside 1 to 12.
int32_t ClampDayToMonth(int32_t year, int32_t month, int32_t day) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return day >= 32 ? 31 : day;
    case 4:
    case 6:
    case 9:
    case 11:
      return day > 30 ? 30 : day;
    case 2: {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      const int32_t last = leap ? 29 : 28;
      return day > last ? last : day;
    }
    default:
      return day;
  }
}

std::string ReplaceWeekToken(std::string_view text, int32_t week) {
  // The whole text becomes one literal piece, so each character in it can be part of a token.
  return FillToken({{std::string(text), true}}, 'w', week);
}

std::string ReplaceSecondsToken(std::string_view text, int32_t seconds) {
  return FillToken({{std::string(text), true}}, 'S', seconds);
}

std::string ReplaceWeekToken(const std::vector<DateTimePiece>& pieces, int32_t week) {
  return FillToken(pieces, 'w', week);
}

std::string ReplaceSecondsToken(const std::vector<DateTimePiece>& pieces, int32_t seconds) {
  return FillToken(pieces, 'S', seconds);
}

std::chrono::local_seconds OffsetDate(std::chrono::local_seconds now, int32_t mode, int32_t amount, int32_t unit) {
  if (mode != 1 && mode != 2) return now;
  // Rounding down, not toward zero, gives the right day for times before 1970 as well.
  const year_month_day today{floor<days>(now)};
  int32_t y = static_cast<int32_t>(today.year());
  int32_t m = static_cast<int32_t>(static_cast<unsigned>(today.month()));
  int32_t d = static_cast<int32_t>(static_cast<unsigned>(today.day()));
  // The amount is limited before the sign is applied, so negating even the smallest int32_t cannot
  // overflow. A negative amount reverses the direction of the mode.
  const int32_t n = (mode == 1 ? 1 : -1) * ClampOffset(amount, kMaxOffset);
  switch (unit) {
    case 0:
      return now + days{n};
    case 1: {
      // Whole months, counted from year 0 so that the sum never needs more than floor division.
      const int32_t total = y * 12 + (m - 1) + n;
      // Division rounded down, so the month stays in 1 to 12. January 2024 minus one month is
      // 24287, giving year 2023 and month 24287 - 24276 + 1 = 12.
      y = total >= 0 ? total / 12 : -((11 - total) / 12);
      m = total - y * 12 + 1;
      break;
    }
    case 2:
      y += ClampOffset(n, kMaxYearOffset);
      break;
    default:
      return now;
  }
  // Must come after the month and year are final: January 31 plus one month is February 31 until
  // this makes it 28 or 29.
  d = ClampDayToMonth(y, m, d);
  return local_days{year{y} / static_cast<unsigned>(m) / static_cast<unsigned>(d)};
}

// The result may fall on another day; only an unknown mode or unit leaves the time as it was.
std::chrono::local_seconds OffsetTime(std::chrono::local_seconds now, int32_t mode, int32_t amount, int32_t unit) {
  if (mode != 1 && mode != 2) return now;
  const int32_t n = (mode == 1 ? 1 : -1) * ClampOffset(amount, kMaxOffset);
  if (unit == 0) now += seconds{n};
  if (unit == 1) now += minutes{n};
  if (unit == 2) now += hours{n};
  return now;
}

int32_t WeekOfYear(std::chrono::local_seconds date) {
  const year_month_day shown{floor<days>(date)};
  return SundayWeekOfYear(static_cast<int32_t>(shown.year()),
                          static_cast<int32_t>(static_cast<unsigned>(shown.month())),
                          static_cast<int32_t>(static_cast<unsigned>(shown.day())));
}

std::string FormatDateText(DateTimeFormatter& formatter, const std::string& picture, std::chrono::local_seconds date,
                           int32_t letterCase) {
  formatter.SetFormat(picture);
  formatter.SetTime(date);
  // The week goes in before the case is changed. Upper-casing first would turn "ww" into "WW",
  // which is no longer a token, and lower-casing first would make a literal "WW" into one.
  std::string text = ReplaceWeekToken(formatter.FormatPieces(), WeekOfYear(date));
  if (letterCase == 1) text = MakeUpper(text);
  if (letterCase == 2) text = MakeLower(text);
  return text;
}

std::string FormatTimeText(DateTimeFormatter& formatter, const std::string& picture, std::chrono::local_seconds time,
                           int32_t upperCase) {
  formatter.SetFormat(picture);
  formatter.SetTime(time);
  std::vector<DateTimePiece> pieces = formatter.FormatPieces();
  // Upper case first, so that an "s" written in the format's literal text becomes a seconds token.
  if (upperCase != 0)
    for (DateTimePiece& piece : pieces) piece.text = MakeUpper(piece.text);
  // Subtracting the start of the day leaves the time since midnight, whose seconds part is 0 to
  // 59.
  const hh_mm_ss<seconds> hms{time - floor<days>(time)};
  return ReplaceSecondsToken(pieces, static_cast<int32_t>(hms.seconds().count()));
}

std::string GetDateText(const CLabelObject& object, DateTimeFormatter* formatter) {
  // A formatter passed in wins over the object's own; with neither, the fixed text is returned
  // before the clock is read.
  if (!formatter) formatter = object.dateTimeFormatter.get();
  if (!formatter) return kNoDateTimeText;
  // dateOption1..4: offset (1 plus, 2 minus), amount, unit (0 days, 1 months, 2 years), letter case.
  const local_seconds date = OffsetDate(CurrentLocalTime(), object.dateOption1, object.dateOption2, object.dateOption3);
  return FormatDateText(*formatter, object.dateFormat, date, object.dateOption4);
}

std::string GetTimeText(const CLabelObject& object, DateTimeFormatter* formatter) {
  if (!formatter) formatter = object.dateTimeFormatter.get();
  if (!formatter) return kNoDateTimeText;
  // timeOption1..4: offset (1 plus, 2 minus), amount, unit (0 seconds, 1 minutes, 2 hours), upper case.
  const local_seconds time = OffsetTime(CurrentLocalTime(), object.timeOption1, object.timeOption2, object.timeOption3);
  return FormatTimeText(*formatter, object.timeFormat, time, object.timeOption4);
}

}  // namespace zt
