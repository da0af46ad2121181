// The rounding of the rulers' scale and of snapping: to the nearest integer, exact halves toward zero.
#pragma once

#include <cstdint>

namespace zt {

int32_t RoundToNearestInt(double value);

}  // namespace zt
