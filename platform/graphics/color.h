// Colours as ARGB, and the stored form 0x00BBGGRR of label files.
#pragma once

#include <cstdint>

namespace zt {

struct Color {
  uint32_t argb = 0xFF000000;  // alpha in the top byte

  constexpr Color() = default;
  constexpr explicit Color(uint32_t argbValue) : argb(argbValue) {}
  constexpr Color(uint8_t r, uint8_t g, uint8_t b) : argb(0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b) {}
  constexpr Color(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
      : argb((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b) {}

  // The stored colour reference 0x00BBGGRR; the top byte is ignored and the colour is fully opaque.
  static constexpr Color FromColorRef(uint32_t bgr) {
    return Color(uint8_t(bgr & 0xFF), uint8_t((bgr >> 8) & 0xFF), uint8_t((bgr >> 16) & 0xFF));
  }
  constexpr uint32_t ToColorRef() const { return (uint32_t(GetB()) << 16) | (uint32_t(GetG()) << 8) | GetR(); }

  constexpr uint8_t GetA() const { return uint8_t(argb >> 24); }
  constexpr uint8_t GetR() const { return uint8_t(argb >> 16); }
  constexpr uint8_t GetG() const { return uint8_t(argb >> 8); }
  constexpr uint8_t GetB() const { return uint8_t(argb); }
  constexpr uint32_t GetValue() const { return argb; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Black() { return Color(0, 0, 0); }
  static constexpr Color White() { return Color(255, 255, 255); }
  static constexpr Color Transparent() { return Color(0u); }
};

}  // namespace zt
