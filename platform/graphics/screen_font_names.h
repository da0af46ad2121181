// The face names of the installed outline fonts (TrueType and OpenType), one per family, in the order that
// fontconfig lists them; enumerated once per process and shared by everyone who lists fonts.
#pragma once

#include <string>
#include <vector>

namespace zt {

const std::vector<std::string>& ScreenFontNames();

// The names of the process's one font enumeration (what ScreenFontNames keeps).
std::vector<std::string> EnumerateScreenFontNames();

}  // namespace zt
