/*
 * Splits a mask into shell patterns and tests names against them, and lists a folder's regular
 * files by the same test.
 */
#include "platform/watch/file_mask.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <memory>

namespace zt {
namespace {

std::string TrimBlanks(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool MatchesFileMask(const std::string& name, const std::string& mask) {
  size_t start = 0;
  // For "a;b" the pieces start at 0 and 2, and the next start, 4, lies past the size of 3 and ends
  // the loop.
  while (start <= mask.size()) {
    size_t end = mask.find(';', start);
    if (end == std::string::npos) end = mask.size();
    const std::string pattern = TrimBlanks(mask.substr(start, end - start));
    // Empty pieces are skipped, so "" and ";;" match nothing. FNM_PERIOD keeps "*" from matching a
    // leading dot, which hides names like ".hidden.dft".
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> paths;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return paths;
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || !MatchesFileMask(name, mask)) continue;
    struct stat st {};
    const std::string path = prefix + name;
    // An entry that vanished since it was read fails lstat and is left out.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) paths.push_back(path);
  }
  return paths;
}

}  // namespace zt
