// The desktop's colours from the toolkit into the controls' core (platform/controls/system_colours.h), and
// colour values between the two forms.
#pragma once

#include <wx/colour.h>

#include <cstdint>

namespace zt {

// Reads the theme's colours into CurrentSystemColours().
void ReadSystemColours();

inline wxColour ColourToWx(uint32_t colorRef) {
  return wxColour(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}
inline uint32_t ColourFromWx(const wxColour& c) {
  return uint32_t(c.Red()) | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()) << 16;
}

}  // namespace zt
