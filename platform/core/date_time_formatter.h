// Dates and times written in the format pictures of a date-time picker ("M/d/yy", "h:mm tt", "dddd, MMMM dd").
// Knows nothing of labels: it stands in for the picker control that label objects format their values with.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zt {

// One stretch of formatted text: a field (number or name) that a code produced, or characters taken over from
// the format as they stand (quoted or not).
struct DateTimePiece {
  std::string text;
  bool literal = false;

  bool operator==(const DateTimePiece&) const = default;
};

// Codes: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh H HH, m mm, s ss, t tt; text in single quotes is kept
// ('' is one quote). A longer run of one code letter is read as the longest codes that fill it ("yyy" is
// "yy" then "y"). Every other character passes unchanged, so callers can fill their own letters such as w or
// S afterwards. Month and day names and the AM/PM texts come from the process's LC_TIME.
class DateTimeFormatter {
 public:
  void SetFormat(std::string format) { m_format = std::move(format); }
  const std::string& GetFormat() const { return m_format; }
  void SetTime(std::chrono::local_seconds time) { m_time = time; }
  std::chrono::local_seconds GetTime() const { return m_time; }

  // The text in pieces; neighbouring literal characters share one piece.
  std::vector<DateTimePiece> FormatPieces() const;
  // The text as the picker shows it.
  std::string GetText() const;

 private:
  std::string m_format;
  std::chrono::local_seconds m_time{};
};

}  // namespace zt
