// The toolbar button images: 16 x 16 PNGs with alpha, drawn by tools/make_toolbar_images at build time.
#pragma once

#include <cstdint>
#include <span>

namespace zt {

// The PNG bytes of the command's button image; empty when the command has none. Bar images are found the same
// way by their resource number: 195 to 197 the Font Bar's style buttons, 13101 to 13114 the Tool Box's tree images
// (its strip 131, positions 1 to 14).
std::span<const uint8_t> ToolbarImagePng(uint32_t command);
inline constexpr uint32_t kToolboxImageBase = 13100;
inline constexpr uint32_t kBoldIcon = 195, kItalicIcon = 196, kUnderlineIcon = 197;
// The text page's toolbar: alignment, bullets and the special-character picker; the MICR and CMC7 symbols.
inline constexpr uint32_t kAlignLeftIcon = 199, kAlignCentreIcon = 200, kAlignRightIcon = 201, kBulletIcon = 202,
                          kSymbolIcon = 206;
inline constexpr uint32_t kMicrSymbolIcons[] = {1583, 1584, 1585, 1586};
inline constexpr uint32_t kCmc7SymbolIcons[] = {372, 373, 374, 375, 376};

}  // namespace zt
