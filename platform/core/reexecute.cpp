/*
 * Restarts the program in place by replacing the process image through exec. ReexecuteSelf looks
 * up the running executable's path and hands it to Reexecute, which sets the variables, builds
 * argv, marks descriptors and then execs. Control comes back only on failure, as a text giving the
 * reason.
 */
#include "platform/core/reexecute.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/fellow_programs.h"
#include "platform/core/stop_signals.h"

namespace zt {
namespace {

// Close-on-exec for every descriptor above standard error, so that nothing the old program held (sockets,
// watches, the display connection) outlives it.
void MarkDescriptorsCloseOnExec() {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return;
  const int own = dirfd(folder);
  while (dirent* entry = readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // The entries "." and ".." hold no digits, so they drop out here. The folder's own descriptor
    // is left to closedir.
    if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own) continue;
    const int flags = fcntl(static_cast<int>(fd), F_GETFD);
    if (flags >= 0) fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
  }
  closedir(folder);
}

}  // namespace

std::string OwnExecutablePath() {
  char path[PATH_MAX];
  return ReadOwnExecutablePath(path, sizeof path) ? path : std::string();
}

std::string ReexecuteSelf(const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
  const std::string path = OwnExecutablePath();
  if (path.empty()) return "the program's own path is unknown";
  return Reexecute(path, arguments, environment);
}

std::string Reexecute(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  for (const auto& [name, value] : environment)
    if (setenv(name.c_str(), value.c_str(), 1) != 0) return std::string("setenv: ") + std::strerror(errno);
  std::vector<char*> argv;
  // The pointers borrow from arguments, whose first element becomes the new program's argv[0];
  // path is not put in.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Marking instead of closing keeps the descriptors usable should the exec fail.
  MarkDescriptorsCloseOnExec();
  ExecvHandingOverStops(path.c_str(), argv.data());
  // The text is built before unsetenv runs, as that could change errno.
  const std::string why = path + ": " + std::strerror(errno);
  for (const auto& entry : environment) unsetenv(entry.first.c_str());
  return why;
}

}  // namespace zt
