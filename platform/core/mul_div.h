// The window system's integer arithmetic, which page and view geometry are specified in.
#pragma once

#include <cstdint>

namespace zt {

// a x b / c rounded half away from zero, -1 when c is 0 or the result overflows.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// v cut toward zero like the geometry's integer casts; 0 when v is not finite or leaves the int32 range, so a
// degenerate scale cannot turn into undefined behaviour.
int32_t TruncateToInt32(double v);

// v cut toward zero and held at the int32 limits (0 when not finite): for text metrics, where a huge value must stay
// huge.
int32_t TruncateClampedToInt32(double v);

}  // namespace zt
