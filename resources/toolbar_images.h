// The toolbar button images: 16 x 16 PNGs with alpha, drawn by tools/make_toolbar_images at build time.
#pragma once

#include <cstdint>
#include <span>

namespace zt {

// The PNG bytes of the command's button image; empty when the command has none.
std::span<const uint8_t> ToolbarImagePng(uint32_t command);

}  // namespace zt
