// The local wall-clock time that printed dates and times come from. Tests fix it to a known moment.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zt {

// The current local date and time, to the second.
std::chrono::local_seconds CurrentLocalTime();

// This year by the system clock's universal time, or the fixed clock's year.
int32_t CurrentUtcYear();

// Fixes the clock at a local time; nullopt goes back to the system clock.
void SetLocalClock(std::optional<std::chrono::local_seconds> fixed);

}  // namespace zt
