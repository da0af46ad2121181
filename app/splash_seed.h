// The splash bitmap the program comes with, and its copy "Splash.Bmp" in the program folder.
#pragma once

#include <string>

namespace zt {

// The bitmap the build drew while it exists, else the one in the installed data.
std::string InstalledSplashBitmap();

// Gives the program folder (native path) its "Splash.Bmp" when it has none; one already there is kept, as a
// user may put a bitmap of their own. False when the copy could not be made (start-up then shows none).
bool PrepareSplashBitmap(const std::string& programFolder, const std::string& installed);

}  // namespace zt
