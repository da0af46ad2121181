// The print preview bar's button pictures: strips of four 23 x 22 images (normal, pressed, focused, disabled)
// for a mapped-bitmap button, drawn by tools/make_toolbar_images at build time, by their bitmap number.
#pragma once

#include <cstdint>
#include <span>

namespace zt {

inline constexpr uint32_t kPreviewOnePageStrip = 211, kPreviewTwoPagesStrip = 212, kPreviewZoomInStrip = 213,
                          kPreviewZoomOutStrip = 214, kPreviewPrevStrip = 215, kPreviewNextStrip = 216,
                          kPreviewPrintStrip = 217;

// The strip's PNG bytes; empty for a number without one.
std::span<const uint8_t> ButtonStripPng(uint32_t bitmap);

}  // namespace zt
