#include "platform/core/reexecute.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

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
    if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own) continue;
    const int flags = fcntl(static_cast<int>(fd), F_GETFD);
    if (flags >= 0) fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
  }
  closedir(folder);
}

}  // namespace

std::string OwnExecutablePath() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  std::string path(buffer.data(), static_cast<size_t>(n));
  // An executable replaced while it ran (an update): its path now names the new one.
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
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
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  MarkDescriptorsCloseOnExec();
  ExecvHandingOverStops(path.c_str(), argv.data());
  const std::string why = path + ": " + std::strerror(errno);
  for (const auto& entry : environment) unsetenv(entry.first.c_str());
  return why;
}

}  // namespace zt
