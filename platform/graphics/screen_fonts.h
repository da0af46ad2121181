// The installed outline fonts (TrueType and OpenType) as a font list offers them: one entry per family, sorted
// by family name whatever its case as the system's font chooser sorts them, with the character-set and
// pitch-and-family bytes a LOGFONT carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct ScreenFont {
  std::string name;     // UTF-8
  uint8_t charset = 0;  // 2 for a symbol font, else 0
  uint8_t pitchAndFamily = 0;
};

// One enumeration, not cached.
std::vector<ScreenFont> EnumerateScreenFonts();

// The process's one enumeration, made at the first call: every label window and the main window's lists share
// it, so opening a label does not list the installed fonts again.
const std::vector<ScreenFont>& ScreenFonts();

}  // namespace zt
