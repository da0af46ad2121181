// Pixel sizes of exported images: to the nearest integer, exact halves away from zero.
#pragma once

#include <cstdint>

namespace zt {

int32_t RoundToInt(double value);

}  // namespace zt
