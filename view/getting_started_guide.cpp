#include "view/getting_started_guide.h"

#include "platform/core/program_folder.h"

namespace zt {

std::string InstalledGettingStartedGuide() {
#ifdef ZENTAGRA_BUILT_GUIDE
  return InstalledDataFile(kGettingStartedFileName, ZENTAGRA_BUILT_GUIDE);
#else
  return InstalledDataFile(kGettingStartedFileName, nullptr);
#endif
}

std::string ProgramFolderGettingStartedGuide() {
  const std::string folder = ProgramFolder();
  // A copy that cannot be made leaves the opener to say that the file is missing.
  SeedProgramFile(folder, kGettingStartedFileName, InstalledGettingStartedGuide());
  return folder + "/" + kGettingStartedFileName;
}

}  // namespace zt
