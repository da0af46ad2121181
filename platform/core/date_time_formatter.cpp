/*
 * Formats a local time by walking the format picture once from left to right. The time is first
 * split into calendar and clock values, from which numbers are printed directly, while names come
 * from the C library through a filled tm. Each step of the walk takes a quoted stretch, one code
 * or one ordinary character and appends it to the list of pieces. The plain text is those pieces
 * joined, so both outputs always agree.
 */
#include "platform/core/date_time_formatter.h"

#include <langinfo.h>

#include <cstring>
#include <ctime>

#include "platform/core/text.h"

namespace zt {
namespace {

// Names as the C library writes them for LC_TIME, in the locale's code set.
std::string LocaleName(const char* conversion, const std::tm& tm) {
  char buf[256];
  // strftime returns 0 when the result is empty, as AM/PM is in some locales, and the name is then
  // an empty text.
  const size_t n = std::strftime(buf, sizeof buf, conversion, &tm);
  return LocaleText(std::string_view(buf, n), nl_langinfo(CODESET));
}

// How many letters of a run the next code takes, or 0 when the letter is no code. The caller reads
// the rest of the run as further codes: five d's give 4 and then 1, three y's give 2 and then 1.
int LongestCode(char letter, int run) {
  switch (letter) {
    case 'd':
    case 'M':
      return run >= 4 ? 4 : run;
    case 'y':
      return run >= 4 ? 4 : run >= 2 ? 2 : 1;
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 't':
      return run >= 2 ? 2 : 1;
    default:
      return 0;
  }
}

}  // namespace

std::vector<DateTimePiece> DateTimeFormatter::FormatPieces() const {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day from going negative for moments before
  // 1970.
  const local_days day = floor<days>(m_time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{m_time - day};
  const int yearValue = static_cast<int>(ymd.year());
  const int monthValue = static_cast<int>(static_cast<unsigned>(ymd.month()));
  const int dayValue = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const int hourValue = static_cast<int>(hms.hours().count());
  const int minuteValue = static_cast<int>(hms.minutes().count());
  const int secondValue = static_cast<int>(hms.seconds().count());
  // Hours 0 and 12 both show as 12; 14 shows as 2.
  const int hour12 = hourValue % 12 == 0 ? 12 : hourValue % 12;

  // Only the name conversions read this, so the day of the year and the daylight saving flag stay
  // zero. Years count from 1900 and months from 0.
  std::tm tm{};
  tm.tm_year = yearValue - 1900;
  tm.tm_mon = monthValue - 1;
  tm.tm_mday = dayValue;
  tm.tm_hour = hourValue;
  tm.tm_min = minuteValue;
  tm.tm_sec = secondValue;
  // Both encodings count from Sunday as 0.
  tm.tm_wday = static_cast<int>(weekday{day}.c_encoding());

  std::vector<DateTimePiece> pieces;
  auto literal = [&](std::string_view text) {
    if (text.empty()) return;
    if (!pieces.empty() && pieces.back().literal)
      pieces.back().text += text;
    else
      pieces.push_back({std::string(text), true});
  };
  // A field always gets a piece of its own, even next to another field: "yyy" in 2026 gives "26"
  // and "6".
  auto field = [&](std::string text) { pieces.push_back({std::move(text), false}); };

  const std::string& f = m_format;
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '\'') {
      if (i + 1 < f.size() && f[i + 1] == '\'') {
        literal("'");
        i += 2;
        continue;
      }
      // Quoted text up to the closing quote, or to the end when there is none.
      std::string text;
      ++i;
      while (i < f.size()) {
        if (f[i] == '\'') {
          // A doubled quote inside quoted text stands for one quote and does not end it, so
          // 'it''s' gives it's.
          if (i + 1 < f.size() && f[i + 1] == '\'') {
            text.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text.push_back(f[i++]);
      }
      literal(text);
      continue;
    }
    int run = 0;
    while (i + static_cast<size_t>(run) < f.size() && f[i + static_cast<size_t>(run)] == c) ++run;
    const int length = LongestCode(c, run);
    if (length == 0) {
      // One byte at a time is enough even for a multibyte UTF-8 character, since literal joins its
      // bytes again in one piece.
      literal(std::string_view(&f[i], 1));
      ++i;
      continue;
    }
    i += static_cast<size_t>(length);
    switch (c) {
      case 'd':
        if (length == 1) field(Format("%d", dayValue));
        else if (length == 2) field(Format("%02d", dayValue));
        else field(LocaleName(length == 3 ? "%a" : "%A", tm));
        break;
      case 'M':
        if (length == 1) field(Format("%d", monthValue));
        else if (length == 2) field(Format("%02d", monthValue));
        else field(LocaleName(length == 3 ? "%b" : "%B", tm));
        break;
      case 'y':
        // The remainder of a negative year is negative; adding 10 and reducing again gives a digit
        // from 0 to 9. The two-digit form does the same with 100.
        if (length == 1) field(Format("%d", (yearValue % 10 + 10) % 10));
        else if (length == 2) field(Format("%02d", (yearValue % 100 + 100) % 100));
        else field(Format("%04d", yearValue));
        break;
      case 'h':
        field(Format(length == 1 ? "%d" : "%02d", hour12));
        break;
      case 'H':
        field(Format(length == 1 ? "%d" : "%02d", hourValue));
        break;
      case 'm':
        field(Format(length == 1 ? "%d" : "%02d", minuteValue));
        break;
      case 's':
        field(Format(length == 1 ? "%d" : "%02d", secondValue));
        break;
      case 't': {
        std::string ampm = LocaleName("%p", tm);
        field(length == 1 ? ampm.substr(0, 1) : ampm);
        break;
      }
    }
  }
  return pieces;
}

std::string DateTimeFormatter::GetText() const {
  std::string text;
  for (const DateTimePiece& piece : FormatPieces()) text += piece.text;
  return text;
}

}  // namespace zt
