/*
 * Copies the names out of the shared font list, in its order, and keeps one such copy for the
 * whole process.
 */
#include "platform/graphics/screen_font_names.h"

#include "platform/graphics/screen_fonts.h"

namespace zt {

std::vector<std::string> EnumerateScreenFontNames() {
  std::vector<std::string> names;
  for (const ScreenFont& font : ScreenFonts()) names.push_back(font.name);
  return names;
}

const std::vector<std::string>& ScreenFontNames() {
  static const std::vector<std::string> names = EnumerateScreenFontNames();
  return names;
}

}  // namespace zt
