/*
 * Uses one file name for both ends of the copy, so the bitmap looked up in the installed data and
 * the one put into the program folder match.
 */
#include "app/splash_seed.h"

#include "platform/core/program_folder.h"

namespace zt {
namespace {
constexpr const char* kSplashFileName = "Splash.Bmp";
}  // namespace

std::string InstalledSplashBitmap() {
#ifdef ZENTAGRA_BUILT_SPLASH
  return InstalledDataFile(kSplashFileName, ZENTAGRA_BUILT_SPLASH);
#else
  return InstalledDataFile(kSplashFileName, nullptr);
#endif
}

bool PrepareSplashBitmap(const std::string& programFolder, const std::string& installed) {
  return SeedProgramFile(programFolder, kSplashFileName, installed);
}

}  // namespace zt
