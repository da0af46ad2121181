// Include masks of watched folders: one or more shell patterns separated by ";", tested on a file's name only.
#pragma once

#include <string>
#include <vector>

namespace zt {

// True when name matches one of the mask's patterns (blanks around each pattern are ignored).
bool MatchesFileMask(const std::string& name, const std::string& mask);

// The full paths of the regular files (links are not followed) directly in folder whose names match the mask,
// in the order the file system lists them. Empty when the folder cannot be read.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& mask);

}  // namespace zt
