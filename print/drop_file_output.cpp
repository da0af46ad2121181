/*
 * Turns a drop file's output name into a path in the output folder, making the folder on the way;
 * path is set only on success.
 */
#include "print/drop_file_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/core/program_folder.h"
#include "platform/core/settings.h"

namespace zt {

bool DropFileOutputPath(const std::string& name, std::string* path, std::string* error) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    *error = "The output file \"" + name + "\" of a drop file must be a plain file name.";
    return false;
  }
  std::string folder = GetProfileString("Printing", "OutputFolder", "");
  folder = folder.empty() ? ProgramFolder() + "/output" : ToNativePath(folder);
  // Makes only the last level, so a missing parent is an error. EEXIST is fine here but may also
  // mean a plain file, hence the stat below, which accepts a link to a folder.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = "The output folder " + folder + " cannot be made: " + std::strerror(errno) + ".";
    return false;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = "The output folder " + folder + " is not a folder.";
    return false;
  }
  *path = folder + "/" + name;
  return true;
}

}  // namespace zt
