#include "platform/core/unfinished_writes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <string_view>
#include <vector>

namespace zt {
namespace {

constexpr std::string_view kSideSuffix = ".saving";

std::mutex g_mutex;
std::string g_list;

// The list's lines, read under the caller's lock; a list beyond any real use is read no further.
std::vector<std::string> ReadLines(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0 &&
                  text.size() < (1u << 20);)
    text.append(buffer, static_cast<size_t>(n));
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start) lines.emplace_back(text, start, end - start);
  return lines;
}

// The new lines over the old, then the old tail cut off: a kill in between leaves whole lines of the old list
// after the new ones, which name files of the list's form or nothing.
void WriteLines(int fd, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
  if (ftruncate(fd, static_cast<off_t>(text.size())) != 0) return;
}

// Runs change on the list's lines with the list locked against the program's other processes.
template <typename Change>
void EditList(Change change) {
  std::lock_guard<std::mutex> guard(g_mutex);
  if (g_list.empty()) return;
  const int fd = open(g_list.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX) == 0) {
    std::vector<std::string> lines = ReadLines(fd);
    if (change(lines)) WriteLines(fd, lines);
  }
  close(fd);
}

// The list names files by whole paths: a later start runs from another folder.
std::string WholePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char here[4096];
  return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

// True when the file's writer is gone: nobody holds the lock its writer takes.
bool Abandoned(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool free = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LockUnfinishedWrite(fd, false);
  close(fd);
  return free;
}

}  // namespace

bool LockUnfinishedWrite(int fd, bool wait) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  while (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
    if (!wait || errno != EINTR) return false;
  return true;
}

void KeepUnfinishedWritesIn(const std::string& listPath) {
  std::lock_guard<std::mutex> guard(g_mutex);
  g_list = listPath;
}

void ListUnfinishedWrite(const std::string& path) {
  const std::string whole = WholePath(path);
  EditList([&](std::vector<std::string>& lines) {
    lines.push_back(whole);
    return true;
  });
}

void UnlistUnfinishedWrite(const std::string& path) {
  const std::string whole = WholePath(path);
  EditList([&](std::vector<std::string>& lines) {
    // One line: a side file a later save took again is listed once for each.
    const auto line = std::find(lines.rbegin(), lines.rend(), whole);
    if (line == lines.rend()) return false;
    lines.erase(std::next(line).base());
    return true;
  });
}

bool IsHiddenTemporaryName(const std::string& name) {
  // "." + target + "." + six characters of mkstemp.
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return false;
  for (size_t i = name.size() - 6; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool IsUnfinishedWriteName(const std::string& name) {
  return (name.size() > kSideSuffix.size() && name.ends_with(kSideSuffix)) || IsHiddenTemporaryName(name);
}

int RemoveAbandonedWrites() {
  int removed = 0;
  EditList([&](std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& path : lines) {
      const size_t slash = path.rfind('/');
      // Only a file of a form this program gives its unfinished files: the list is plain text in the user's folder.
      if (path.empty() || path[0] != '/' || !IsUnfinishedWriteName(path.substr(slash + 1))) continue;
      struct stat st {};
      if (lstat(path.c_str(), &st) != 0) continue;
      if (Abandoned(path)) {
        if (unlink(path.c_str()) == 0) ++removed;
      } else if (std::find(kept.begin(), kept.end(), path) == kept.end()) {
        kept.push_back(path);
      }
    }
    lines = std::move(kept);
    return true;
  });
  return removed;
}

}  // namespace zt
