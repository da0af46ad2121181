// The window system's MulDiv, which page and view geometry are specified in.
#pragma once

#include <cstdint>

namespace zt {

// a x b / c rounded half away from zero, -1 when c is 0 or the result overflows.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace zt
