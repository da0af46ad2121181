// Code 93 symbol patterns by value: 0..46 the characters and four shifts, 47 start/stop, 48 stop with termination bar.
#pragma once

#include <array>
#include <cstddef>

namespace zt {

inline constexpr std::size_t kCode93PatternCount = 49;
inline constexpr int kCode93StartStop = 47;
inline constexpr int kCode93Stop = 48;
// Modules: "b" bar, "s" space.
extern const std::array<const char*, kCode93PatternCount> kCode93Patterns;

}  // namespace zt
