// The colour buttons work with colour references (red in the low byte); objects hold ARGB. A colour written
// back is opaque.
#pragma once

#include <cstdint>

#include "platform/graphics/color.h"

namespace zt {

inline uint32_t ColourRefOf(Color colour) { return colour.ToColorRef(); }
inline Color OpaqueColourOf(uint32_t colourRef) { return Color::FromColorRef(colourRef); }

}  // namespace zt
