/*
 * Turns a text into a colour value and back. Parse picks one of three notations by the characters
 * it finds: a comma means decimal red, green and blue, a '#' means hexadecimal, and anything else
 * is looked up as a name. The result lands in m_color with red in the lowest byte, and GetName and
 * GetHexText read it from there. Hexadecimal or named text that cannot be read gives 0, which is
 * also the value of black.
 */
#include "platform/controls/named_color.h"

#include <cstdio>
#include <cstdlib>

namespace zt {
namespace {

struct NamedEntry {
  uint32_t color;
  const char* name;
};

// Searched from the top in both directions, so order matters where two names share a colour: Aqua
// stands before Cyan and Fuchsia before Magenta, and GetName returns the earlier one, while
// parsing accepts both. A new entry with an existing colour has to go below the old one if GetName
// is to keep its answer. Apart from case the spelling must match: "LightGrey" is found with an e,
// "DarkGray" with an a.
const NamedEntry kNamedColors[] = {
    {RgbColor(0xF0, 0xF8, 0xFF), "AliceBlue"},
    {RgbColor(0xFA, 0xEB, 0xD7), "AntiqueWhite"},
    {RgbColor(0x00, 0xFF, 0xFF), "Aqua"},
    {RgbColor(0x7F, 0xFF, 0xD4), "Aquamarine"},
    {RgbColor(0xF0, 0xFF, 0xFF), "Azure"},
    {RgbColor(0xF5, 0xF5, 0xDC), "Beige"},
    {RgbColor(0xFF, 0xE4, 0xC4), "Bisque"},
    {RgbColor(0x00, 0x00, 0x00), "Black"},
    {RgbColor(0xFF, 0xFF, 0xCD), "BlanchedAlmond"},
    {RgbColor(0x00, 0x00, 0xFF), "Blue"},
    {RgbColor(0x8A, 0x2B, 0xE2), "BlueViolet"},
    {RgbColor(0xA5, 0x2A, 0x2A), "Brown"},
    {RgbColor(0xDE, 0xB8, 0x87), "Burlywood"},
    {RgbColor(0x5F, 0x9E, 0xA0), "CadetBlue"},
    {RgbColor(0x7F, 0xFF, 0x00), "Chartreuse"},
    {RgbColor(0xD2, 0x69, 0x1E), "Chocolate"},
    {RgbColor(0xFF, 0x7F, 0x50), "Coral"},
    {RgbColor(0x64, 0x95, 0xED), "CornflowerBlue"},
    {RgbColor(0xFF, 0xF8, 0xDC), "Cornsilk"},
    {RgbColor(0xDC, 0x14, 0x3C), "Crimson"},
    {RgbColor(0x00, 0xFF, 0xFF), "Cyan"},
    {RgbColor(0x00, 0x00, 0x8B), "DarkBlue"},
    {RgbColor(0x00, 0x8B, 0x8B), "DarkCyan"},
    {RgbColor(0xB8, 0x86, 0x0B), "DarkGoldenRod"},
    {RgbColor(0xA9, 0xA9, 0xA9), "DarkGray"},
    {RgbColor(0x00, 0x64, 0x00), "DarkGreen"},
    {RgbColor(0xBD, 0xB7, 0x6B), "DarkKhaki"},
    {RgbColor(0x8B, 0x00, 0x8B), "DarkMagenta"},
    {RgbColor(0x55, 0x6B, 0x2F), "DarkOliveGreen"},
    {RgbColor(0xFF, 0x8C, 0x00), "DarkOrange"},
    {RgbColor(0x99, 0x32, 0xCC), "DarkOrchid"},
    {RgbColor(0x8B, 0x00, 0x00), "DarkRed"},
    {RgbColor(0xE9, 0x96, 0x7A), "DarkSalmon"},
    {RgbColor(0x8F, 0xBC, 0x8F), "DarkSeaGreen"},
    {RgbColor(0x48, 0x3D, 0x8B), "DarkSlateBlue"},
    {RgbColor(0x2F, 0x4F, 0x4F), "DarkSlateGray"},
    {RgbColor(0x00, 0xCE, 0xD1), "DarkTurquoise"},
    {RgbColor(0x94, 0x00, 0xD3), "DarkViolet"},
    {RgbColor(0xFF, 0x14, 0x93), "DeepPink"},
    {RgbColor(0x00, 0xBF, 0xFF), "DeepSkyBlue"},
    {RgbColor(0x69, 0x69, 0x69), "DimGray"},
    {RgbColor(0x1E, 0x90, 0xFF), "DodgerBlue"},
    {RgbColor(0xB2, 0x22, 0x22), "FireBrick"},
    {RgbColor(0xFF, 0xFA, 0xF0), "FloralWhite"},
    {RgbColor(0x22, 0x8B, 0x22), "ForestGreen"},
    {RgbColor(0xFF, 0x00, 0xFF), "Fuchsia"},
    {RgbColor(0xDC, 0xDC, 0xDC), "Gainsboro"},
    {RgbColor(0xF8, 0xF8, 0xFF), "GhostWhite"},
    {RgbColor(0xFF, 0xD7, 0x00), "Gold"},
    {RgbColor(0xDA, 0xA5, 0x20), "GoldenRod"},
    {RgbColor(0x7F, 0x7F, 0x7F), "Gray"},
    {RgbColor(0x00, 0x80, 0x00), "Green"},
    {RgbColor(0xAD, 0xFF, 0x2F), "GreenYellow"},
    {RgbColor(0xF0, 0xFF, 0xF0), "HoneyDew"},
    {RgbColor(0xFF, 0x69, 0xB4), "HotPink"},
    {RgbColor(0xCD, 0x5C, 0x5C), "IndianRed"},
    {RgbColor(0x4B, 0x00, 0x82), "Indigo"},
    {RgbColor(0xFF, 0xFF, 0xF0), "Ivory"},
    {RgbColor(0xF0, 0xE6, 0x8C), "Khaki"},
    {RgbColor(0xE6, 0xE6, 0xFA), "Lavender"},
    {RgbColor(0xFF, 0xF0, 0xF5), "LavenderBlush"},
    {RgbColor(0x7C, 0xFC, 0x00), "Lawngreen"},
    {RgbColor(0xFF, 0xFA, 0xCD), "LemonChiffon"},
    {RgbColor(0xAD, 0xD8, 0xE6), "LightBlue"},
    {RgbColor(0xF0, 0x80, 0x80), "LightCoral"},
    {RgbColor(0xE0, 0xFF, 0xFF), "LightCyan"},
    {RgbColor(0xFA, 0xFA, 0xD2), "LightGoldenRodYellow"},
    {RgbColor(0x90, 0xEE, 0x90), "LightGreen"},
    {RgbColor(0xD3, 0xD3, 0xD3), "LightGrey"},
    {RgbColor(0xFF, 0xB6, 0xC1), "LightPink"},
    {RgbColor(0xFF, 0xA0, 0x7A), "LightSalmon"},
    {RgbColor(0x20, 0xB2, 0xAA), "LightSeaGreen"},
    {RgbColor(0x87, 0xCE, 0xFA), "LightSkyBlue"},
    {RgbColor(0x77, 0x88, 0x99), "LightSlateGray"},
    {RgbColor(0xB0, 0xC4, 0xDE), "LightSteelBlue"},
    {RgbColor(0xFF, 0xFF, 0xE0), "LightYellow"},
    {RgbColor(0x00, 0xFF, 0x00), "Lime"},
    {RgbColor(0x32, 0xCD, 0x32), "LimeGreen"},
    {RgbColor(0xFA, 0xF0, 0xE6), "Linen"},
    {RgbColor(0xFF, 0x00, 0xFF), "Magenta"},
    {RgbColor(0x80, 0x00, 0x00), "Maroon"},
    {RgbColor(0x66, 0xCD, 0xAA), "MediumAquamarine"},
    {RgbColor(0x00, 0x00, 0xCD), "MediumBlue"},
    {RgbColor(0xBA, 0x55, 0xD3), "MediumOrchid"},
    {RgbColor(0x93, 0x70, 0xDB), "MediumPurple"},
    {RgbColor(0x3C, 0xB3, 0x71), "MediumSeaGreen"},
    {RgbColor(0x7B, 0x68, 0xEE), "MediumSlateBlue"},
    {RgbColor(0x00, 0xFA, 0x9A), "MediumSpringGreen"},
    {RgbColor(0x48, 0xD1, 0xCC), "MediumTurquoise"},
    {RgbColor(0xC7, 0x15, 0x85), "MediumVioletRed"},
    {RgbColor(0x19, 0x19, 0x70), "MidnightBlue"},
    {RgbColor(0xF5, 0xFF, 0xFA), "MintCream"},
    {RgbColor(0xFF, 0xE4, 0xE1), "MistyRose"},
    {RgbColor(0xFF, 0xE4, 0xB5), "Moccasin"},
    {RgbColor(0xFF, 0xDE, 0xAD), "NavajoWhite"},
    {RgbColor(0x00, 0x00, 0x80), "Navy"},
    {RgbColor(0xFD, 0xF5, 0xE6), "OldLace"},
    {RgbColor(0x80, 0x80, 0x00), "Olive"},
    {RgbColor(0x6B, 0x8E, 0x23), "OliveDrab"},
    {RgbColor(0xFF, 0xA5, 0x00), "Orange"},
    {RgbColor(0xFF, 0x45, 0x00), "OrangeRed"},
    {RgbColor(0xDA, 0x70, 0xD6), "Orchid"},
    {RgbColor(0xEE, 0xE8, 0xAA), "PaleGoldenRod"},
    {RgbColor(0x98, 0xFB, 0x98), "PaleGreen"},
    {RgbColor(0xAF, 0xEE, 0xEE), "PaleTurquoise"},
    {RgbColor(0xDB, 0x70, 0x93), "PaleVioletRed"},
    {RgbColor(0xFF, 0xEF, 0xD5), "PapayaWhip"},
    {RgbColor(0xFF, 0xDA, 0xB9), "PeachPuff"},
    {RgbColor(0xCD, 0x85, 0x3F), "Peru"},
    {RgbColor(0xFF, 0xC0, 0xCB), "Pink"},
    {RgbColor(0xDD, 0xA0, 0xDD), "Plum"},
    {RgbColor(0xB0, 0xE0, 0xE6), "PowderBlue"},
    {RgbColor(0x80, 0x00, 0x80), "Purple"},
    {RgbColor(0xFF, 0x00, 0x00), "Red"},
    {RgbColor(0xBC, 0x8F, 0x8F), "RosyBrown"},
    {RgbColor(0x41, 0x69, 0xE1), "RoyalBlue"},
    {RgbColor(0x8B, 0x45, 0x13), "SaddleBrown"},
    {RgbColor(0xFA, 0x80, 0x72), "Salmon"},
    {RgbColor(0xF4, 0xA4, 0x60), "SandyBrown"},
    {RgbColor(0x2E, 0x8B, 0x57), "SeaGreen"},
    {RgbColor(0xFF, 0xF5, 0xEE), "SeaShell"},
    {RgbColor(0xA0, 0x52, 0x2D), "Sienna"},
    {RgbColor(0xC0, 0xC0, 0xC0), "Silver"},
    {RgbColor(0x87, 0xCE, 0xEB), "SkyBlue"},
    {RgbColor(0x6A, 0x5A, 0xCD), "SlateBlue"},
    {RgbColor(0x70, 0x80, 0x90), "SlateGray"},
    {RgbColor(0xFF, 0xFA, 0xFA), "Snow"},
    {RgbColor(0x00, 0xFF, 0x7F), "SpringGreen"},
    {RgbColor(0x46, 0x82, 0xB4), "SteelBlue"},
    {RgbColor(0xD2, 0xB4, 0x8C), "Tan"},
    {RgbColor(0x00, 0x80, 0x80), "Teal"},
    {RgbColor(0xD8, 0xBF, 0xD8), "Thistle"},
    {RgbColor(0xFF, 0x63, 0x47), "Tomato"},
    {RgbColor(0x40, 0xE0, 0xD0), "Turquoise"},
    {RgbColor(0xEE, 0x82, 0xEE), "Violet"},
    {RgbColor(0xF5, 0xDE, 0xB3), "Wheat"},
    {RgbColor(0xFF, 0xFF, 0xFF), "White"},
    {RgbColor(0xF5, 0xF5, 0xF5), "WhiteSmoke"},
    {RgbColor(0xFF, 0xFF, 0x00), "Yellow"},
    {RgbColor(0x8B, 0xCD, 0x32), "YellowGreen"},
};

// The value 0 to 15 of one hexadecimal digit in either case, or -1 for any other character, which
// makes ParseHex give up. 'b' gives 1 + 10 = 11.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Ignores case for ASCII letters and compares all other bytes exactly, whatever the locale.
bool EqualNoCase(std::string_view a, std::string_view b) {
  // Different lengths settle it at once and keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Lower-case ASCII letters lie 32 above their capitals: 'r' is 114 and 'R' is 82.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The comma is tested first, so a text with both a comma and a '#' is read as decimal numbers.
// Spaces around a name are not removed: " Red" matches no entry and gives 0.
void CNamedColor::Parse(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma != std::string_view::npos) {
    // atoi needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    const size_t second = copy.find(',', comma + 1);
    // atoi stops at the first character that cannot belong to the number, here the comma. For
    // "255,128,0" the commas are at 3 and 7, so the reads start at 0, 4 and 8. A part without a
    // number counts as 0.
    const unsigned red = static_cast<unsigned>(std::atoi(copy.c_str()));
    const unsigned green = static_cast<unsigned>(std::atoi(copy.c_str() + comma + 1));
    // With a single comma there is no third number: "10,20" gets blue 0.
    const unsigned blue =
        second == std::string::npos ? 0u : static_cast<unsigned>(std::atoi(copy.c_str() + second + 1));
    m_color = RgbColor(red, green, blue);
  } else if (text.find('#') != std::string_view::npos) {
    ParseHex(text);
  } else {
    ParseName(text);
  }
}

void CNamedColor::ParseHex(std::string_view text) {
  // Set first so that the early returns below leave black and not the previous colour.
  m_color = 0;
  // Only "#RRGGBB": a "#" elsewhere in seven characters is no colour.
  if (text.size() != 7 || text[0] != '#') return;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    // The digit pairs start at 1, 3 and 5, behind the '#'. In "#FF8000" they give 15 * 16 + 15 =
    // 255, 8 * 16 + 0 = 128 and 0.
    const int high = HexValue(text[static_cast<size_t>(1 + 2 * i)]);
    const int low = HexValue(text[static_cast<size_t>(2 + 2 * i)]);
    // One bad digit rejects the whole text; the colour is written once all three parts are known.
    if (high < 0 || low < 0) return;
    parts[i] = high * 16 + low;
  }
  m_color = RgbColor(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]), static_cast<unsigned>(parts[2]));
}

void CNamedColor::ParseName(std::string_view text) {
  m_color = 0;
  for (const NamedEntry& entry : kNamedColors) {
    if (EqualNoCase(text, entry.name)) {
      m_color = entry.color;
      return;
    }
  }
}

// Needs an exact match on the whole value: #FFFFFE, one step from white, gives "not defined". That
// text is no table entry, so parsing it again yields 0 and not the colour it came from.
std::string CNamedColor::GetName() const {
  for (const NamedEntry& entry : kNamedColors)
    if (entry.color == m_color) return entry.name;
  return "not defined";
}

std::string CNamedColor::GetHexText() const {
  // The '#', six digits and the closing zero fill the eight bytes.
  char buffer[8];
  // Red comes from the lowest byte. The masks keep each number to two digits, so the text fits
  // whatever m_color holds.
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", m_color & 0xFF, (m_color >> 8) & 0xFF, (m_color >> 16) & 0xFF);
  return buffer;
}

}  // namespace zt
