#include "platform/core/local_clock.h"

#include <ctime>
#include <mutex>

namespace zt {
namespace {

std::mutex g_clockMutex;
std::optional<std::chrono::local_seconds> g_fixedTime;

}  // namespace

std::chrono::local_seconds CurrentLocalTime() {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (g_fixedTime) return *g_fixedTime;
  }
  using namespace std::chrono;
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  const local_days day{year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} /
                       static_cast<unsigned>(tm.tm_mday)};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

void SetLocalClock(std::optional<std::chrono::local_seconds> fixed) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_fixedTime = fixed;
}

}  // namespace zt
