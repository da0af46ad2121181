#include "app/splash_seed.h"

#include <unistd.h>

#include <filesystem>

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
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::path(programFolder) / kSplashFileName;
  if (fs::exists(target, ec)) return true;
  // Copied beside it and renamed over it, so that a failed copy never leaves half a bitmap.
  const fs::path partial = fs::path(programFolder) / (std::string(kSplashFileName) + ".new");
  if (!fs::copy_file(installed, partial, fs::copy_options::overwrite_existing, ec)) return false;
  fs::rename(partial, target, ec);
  if (!ec) return true;
  fs::remove(partial, ec);
  return false;
}

}  // namespace zt
