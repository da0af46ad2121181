#include "app/splash_seed.h"

#include <unistd.h>

#include "platform/core/program_folder.h"

namespace zt {
namespace {
constexpr const char* kSplashFileName = "Splash.Bmp";
}  // namespace

std::string InstalledSplashBitmap() {
#ifdef ZENTAGRA_BUILT_SPLASH
  if (access(ZENTAGRA_BUILT_SPLASH, R_OK) == 0) return ZENTAGRA_BUILT_SPLASH;
#endif
  return ReadOnlyDataFolder() + "/" + kSplashFileName;
}

bool PrepareSplashBitmap(const std::string& programFolder, const std::string& installed) {
  return SeedProgramFile(programFolder, kSplashFileName, installed);
}

}  // namespace zt
