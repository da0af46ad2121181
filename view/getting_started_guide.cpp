#include "view/getting_started_guide.h"

#include <unistd.h>

#include "platform/core/program_folder.h"

namespace zt {

std::string InstalledGettingStartedGuide() {
#ifdef ZENTAGRA_BUILT_GUIDE
  if (access(ZENTAGRA_BUILT_GUIDE, R_OK) == 0) return ZENTAGRA_BUILT_GUIDE;
#endif
  return ReadOnlyDataFolder() + "/" + kGettingStartedFileName;
}

std::string ProgramFolderGettingStartedGuide() {
  const std::string folder = ProgramFolder();
  // A copy that cannot be made leaves the opener to say that the file is missing.
  SeedProgramFile(folder, kGettingStartedFileName, InstalledGettingStartedGuide());
  return folder + "/" + kGettingStartedFileName;
}

}  // namespace zt
