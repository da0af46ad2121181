// The Getting Started guide the program comes with ("Getting Started.pdf"), and its copy in the program folder
// that Help > Getting Started opens.
#pragma once

#include <string>

namespace zt {

inline constexpr const char* kGettingStartedFileName = "Getting Started.pdf";

// The guide the build set while it exists, else the one in the installed data.
std::string InstalledGettingStartedGuide();

// The guide's path in the program folder, copied there first when the folder has none.
std::string ProgramFolderGettingStartedGuide();

}  // namespace zt
