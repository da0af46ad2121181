/*
 * Reads the time from the system clock, or from a fixed moment guarded by a mutex, and passes each
 * value handed out to NoteOutsideReading so that it can be compared with a later reading.
 */
#include "platform/core/local_clock.h"

#include <ctime>
#include <mutex>

#include "platform/core/outside_reads.h"

namespace zt {
namespace {

std::mutex g_clockMutex;
std::optional<std::chrono::local_seconds> g_fixedTime;

std::chrono::local_seconds LocalTimeNow() {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (g_fixedTime) return *g_fixedTime;
  }
  using namespace std::chrono;
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
  const local_days day{year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} /
                       static_cast<unsigned>(tm.tm_mday)};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

}  // namespace

std::chrono::local_seconds CurrentLocalTime() {
  const std::chrono::local_seconds now = LocalTimeNow();
  NoteOutsideReading({OutsideReading::Of::localTime, {}, LocalTimeText(now)});
  return now;
}

int32_t CurrentUtcYear() {
  // Copied under the lock, so that the calendar arithmetic and the note run without holding it.
  std::optional<std::chrono::local_seconds> fixed;
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    fixed = g_fixedTime;
  }
  // A fixed local time is read as if it were universal time, so its year comes out without a zone
  // shift.
  const std::chrono::year_month_day today{
      fixed ? std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(fixed->time_since_epoch()))
            : std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const auto year = static_cast<int32_t>(today.year());
  NoteOutsideReading({OutsideReading::Of::utcYear, {}, std::to_string(year)});
  return year;
}

void SetLocalClock(std::optional<std::chrono::local_seconds> fixed) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_fixedTime = fixed;
}

}  // namespace zt
