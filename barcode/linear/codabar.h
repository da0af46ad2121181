// Codabar (id 1): start and stop letters A to D carried in the data itself, no check character.
#pragma once

#include <string>
#include <string_view>

namespace zt::codabar {

// The middle is cut so that start, middle and stop fit 255 characters and the stop letter survives.
inline constexpr int kMaxMiddle = 253;

bool IsStartStop(char c);
bool IsMiddle(char c);
// Eight-letter n/w pattern of a Codabar character, empty for any other.
std::string_view Pattern(char c);

// Lenient validation: empty data gives `fallback`; else `data` itself is upper-cased (callers rely on it) and
// the result is start letter + at least two valid middle characters + stop letter, "A" standing in for a
// missing start or stop.
std::string Validate(std::string& data, std::string_view fallback);

// Splits data whose first and last characters are start/stop letters; false (and nothing set) otherwise.
bool SplitStartStop(std::string_view data, char& start, std::string& middle, char& stop);

}  // namespace zt::codabar
