// A colour from its text: decimal red, green and blue separated by commas, "#" with six hexadecimal digits, or
// one of the 140 colour names (any letter case). Anything else is black.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

class CNamedColor {
 public:
  CNamedColor() = default;
  // 0x00BBGGRR.
  explicit CNamedColor(uint32_t color) : m_color(color) {}
  explicit CNamedColor(std::string_view text) { Parse(text); }
  virtual ~CNamedColor() = default;

  uint32_t GetColor() const { return m_color; }
  void SetColor(uint32_t color) { m_color = color; }
  void Parse(std::string_view text);
  void ParseHex(std::string_view text);
  void ParseName(std::string_view text);
  // The first name the table gives the colour, else "not defined".
  std::string GetName() const;
  std::string GetHexText() const;

 private:
  uint32_t m_color = 0;
};

inline constexpr uint32_t RgbColor(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

}  // namespace zt
