// The fonts this machine offers change while the program runs when a font is installed or removed: fontconfig's
// configuration files or font folders change (a package installed, fc-cache run). Fontconfig and the font maps
// keep what they read at start until told, so the program looks, and where something changed loads fontconfig
// again: the fonts' generation then grows, and what was laid out or drawn with the old fonts is made again.
#pragma once

#include <cstdint>

using PangoFontMap = struct _PangoFontMap;

namespace zt {

// Looks at fontconfig's configuration files and font folders (a stat of each); when one changed since the last
// look, fontconfig is loaded again. The generation, which grows at each change. The first look takes what is
// there as it is.
uint64_t LookForFontChanges();

// The generation as the last look found it.
uint64_t MachineFontsGeneration();

// A font map of the program caught up with the generation before it lays out text: a map made before the change
// otherwise goes on offering the fonts of the start.
void KeepFontMapCurrent(PangoFontMap* map);

}  // namespace zt
