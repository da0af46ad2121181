/*
 * Compares the formatter with the C library's own output, then pins the cases strftime has no
 * counterpart for. Both sides start from the same local time, and the reference helper fills its
 * own tm from it, so a wrong field in the formatter shows as a difference. Fixed expectations
 * cover quoting, letters that are no codes, runs longer than a code, and the split into pieces.
 */
#include "platform/core/date_time_formatter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>
#include <vector>

namespace zt {
namespace {

using namespace std::chrono;

local_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// The reference text: the same moment, converted by strftime alone.
std::string Strftime(const char* conversion, local_seconds t) {
  const local_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{t - day};
  std::tm tm{};
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(hms.hours().count());
  tm.tm_min = static_cast<int>(hms.minutes().count());
  tm.tm_sec = static_cast<int>(hms.seconds().count());
  tm.tm_wday = static_cast<int>(weekday{day}.c_encoding());
  tm.tm_yday = static_cast<int>((day - local_days{ymd.year() / January / 1}).count());
  char buf[256];
  return std::string(buf, std::strftime(buf, sizeof buf, conversion, &tm));
}

class DateTimeFormatterTest : public ::testing::Test {
 protected:
  // Names and AM/PM follow the process's LC_TIME, so it is set to "C" to make the fixed English
  // texts below hold on every machine.
  void SetUp() override { std::setlocale(LC_TIME, "C"); }

  std::string Run(const std::string& format, local_seconds t) {
    DateTimeFormatter f;
    f.SetFormat(format);
    f.SetTime(t);
    return f.GetText();
  }
};

// Every code against the C library's conversion of the same field, over moments that cover every month,
// every weekday, midnight, noon and the hours either side of them.
TEST_F(DateTimeFormatterTest, CodesAgreeWithStrftime) {
  struct Code {
    const char* format;
    const char* conversion;
  };
  // The "-" flag is a glibc extension that drops the padding, which matches the one-letter codes.
  const Code codes[] = {
      {"d", "%-d"},     {"dd", "%d"},     {"ddd", "%a"},   {"dddd", "%A"}, {"M", "%-m"},  {"MM", "%m"},
      {"MMM", "%b"},    {"MMMM", "%B"},   {"yy", "%y"},    {"yyyy", "%Y"}, {"h", "%-I"},  {"hh", "%I"},
      {"H", "%-H"},     {"HH", "%H"},     {"m", "%-M"},    {"mm", "%M"},   {"s", "%-S"},  {"ss", "%S"},
      {"tt", "%p"},
      {"dddd, MMMM dd, yyyy 'at' h:mm:ss tt", "%A, %B %d, %Y at %-I:%M:%S %p"},
      {"ddd d MMM yy HH:mm", "%a %-d %b %y %H:%M"},
  };
  std::vector<local_seconds> moments;
  // Month m falls on day 3 + m at hour 2m - 1, so the hours run through the odd ones from 1 to 23.
  // Minute 7 and second 9 tell padded codes from unpadded ones.
  for (unsigned m = 1; m <= 12; ++m) moments.push_back(At(2024, m, 3 + m, static_cast<int>(m * 2 - 1), 7, 9));
  // Seven days in a row cover every weekday, at hours 11 to 17, which cross noon.
  for (unsigned d = 1; d <= 7; ++d) moments.push_back(At(2026, 1, d, static_cast<int>(d + 10), 59, 0));
  // Midnight on a leap day, in a year whose last two digits are 00.
  moments.push_back(At(2000, 2, 29, 0, 0, 0));
  moments.push_back(At(1999, 12, 31, 12, 0, 5));
  moments.push_back(At(2099, 10, 15, 23, 30, 59));
  for (local_seconds t : moments) {
    for (const Code& c : codes) EXPECT_EQ(Run(c.format, t), Strftime(c.conversion, t)) << c.format;
    // One-letter forms of the year and of AM/PM.
    EXPECT_EQ(Run("y", t), Strftime("%Y", t).substr(3)) << Strftime("%F", t);
    // In the "C" locale the texts are AM and PM, so the short form is A or P.
    EXPECT_EQ(Run("t", t), Strftime("%p", t).substr(0, 1)) << Strftime("%T", t);
  }
}

TEST_F(DateTimeFormatterTest, LiteralsAndOtherLetters) {
  const local_seconds t = At(2026, 1, 3, 14, 5, 7);  // a Saturday
  struct Case {
    const char* format;
    const char* text;
  };
  // The long runs show the split into codes: at 14:05 "hhh" is "02" then "2", and "MMMMMM" is
  // "January" then "01".
  const Case cases[] = {
      {"w ww S SS", "w ww S SS"},
      {"'ww' 'SS'", "ww SS"},
      {"'d M y h s t'", "d M y h s t"},
      {"'it''s' d", "it's 3"},
      {"''", "'"},
      {"'open ended", "open ended"},
      {"HH'h'mm", "14h05"},
      {"yyy", "266"},
      {"ddddd", "Saturday3"},
      {"MMMMMM", "January01"},
      {"hhh", "022"},
      {"tt t", "PM P"},
      {"[Week] x-z/Q", "[Week] x-z/Q"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.format, t), c.text) << c.format;
}

TEST_F(DateTimeFormatterTest, PiecesKeepNamesApartFromLiterals) {
  DateTimeFormatter f;
  f.SetTime(At(2026, 1, 3, 14, 5, 7));
  f.SetFormat("ddd HH:mm:S 'ww'");
  // The unquoted ":S " and the quoted "ww" end up in one literal piece: quoting leaves no trace in
  // the result, and only a field starts a new piece between literals.
  const std::vector<DateTimePiece> expected = {
      {"Sat", false}, {" ", true}, {"14", false}, {":", true}, {"05", false}, {":S ww", true}};
  EXPECT_EQ(f.FormatPieces(), expected);
}

}  // namespace
}  // namespace zt
