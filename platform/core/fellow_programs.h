// Zentagra is three programs: the launcher users start (zentagra), the program that runs everything without a
// window (zentagra-job) and the designer (zentagra-designer). Each finds another by its name beside itself, where a
// build tree holds them, else in the install's libexec folder relative to its own, so that a prefix moved as a
// whole still finds them. In fixed buffers and the C library alone: the launcher links nothing more.
#pragma once

#include <cstddef>

namespace zt {

// Their names, as the build makes them (CMakeLists.txt).
inline constexpr char kJobProgram[] = "zentagra-job";
inline constexpr char kDesignerProgram[] = "zentagra-designer";

// The path of the running executable, into path (size bytes); false when the system does not tell it or it does
// not fit.
bool ReadOwnExecutablePath(char* path, std::size_t size);

// Where the program `name` is for the program at `self` (an absolute path), into path (size bytes): beside it
// where that is a file, else in libexecFromBin, a folder relative to self's (the install's libexec folder relative
// to its bin folder). False when it does not fit.
bool FellowProgramPath(const char* self, const char* name, const char* libexecFromBin, char* path, std::size_t size);

}  // namespace zt
