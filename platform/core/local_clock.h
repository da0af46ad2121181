// The local wall-clock time that printed dates and times come from. Tests fix it to a known moment.
#pragma once

#include <chrono>
#include <optional>

namespace zt {

// The current local date and time, to the second.
std::chrono::local_seconds CurrentLocalTime();

// Fixes the clock at a local time; nullopt goes back to the system clock.
void SetLocalClock(std::optional<std::chrono::local_seconds> fixed);

}  // namespace zt
