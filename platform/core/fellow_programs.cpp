#include "platform/core/fellow_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace zt {

namespace {

// Puts the size bytes of text after path (length bytes long) as its last part; false when that does not fit.
bool Append(char* path, std::size_t& length, std::size_t capacity, const char* text, std::size_t size) {
  const bool slash = length > 0 && path[length - 1] != '/';
  if (length + slash + size + 1 > capacity) return false;
  if (slash) path[length++] = '/';
  std::memcpy(path + length, text, size);
  length += size;
  path[length] = '\0';
  return true;
}

// The folder of the file at path: the text up to its last "/", which stays where it is the root.
std::size_t FolderLength(const char* path, std::size_t length) {
  while (length > 0 && path[length - 1] != '/') --length;
  return length > 1 ? length - 1 : length;
}

}  // namespace

bool ReadOwnExecutablePath(char* path, std::size_t size) {
  if (size == 0) return false;
  const ssize_t n = ::readlink("/proc/self/exe", path, size - 1);
  if (n <= 0 || static_cast<std::size_t>(n) >= size - 1) return false;
  std::size_t length = static_cast<std::size_t>(n);
  // An executable replaced while it ran (an update): its path now names the new one.
  constexpr char kDeleted[] = " (deleted)";
  constexpr std::size_t kDeletedLength = sizeof kDeleted - 1;
  if (length > kDeletedLength && std::memcmp(path + length - kDeletedLength, kDeleted, kDeletedLength) == 0)
    length -= kDeletedLength;
  path[length] = '\0';
  return true;
}

bool FellowProgramPath(const char* self, const char* name, const char* libexecFromBin, char* path, std::size_t size) {
  const std::size_t selfLength = std::strlen(self);
  const std::size_t folder = FolderLength(self, selfLength);
  if (folder + 1 > size) return false;
  std::memcpy(path, self, folder);
  path[folder] = '\0';
  std::size_t length = folder;
  if (!Append(path, length, size, name, std::strlen(name))) return false;
  struct stat beside {};
  if (::stat(path, &beside) == 0 && S_ISREG(beside.st_mode)) return true;
  // The install's folder, its ".." taken off the folder's end.
  length = folder;
  path[length] = '\0';
  for (const char* part = libexecFromBin; *part != '\0';) {
    const char* end = std::strchr(part, '/');
    const std::size_t partLength = end ? static_cast<std::size_t>(end - part) : std::strlen(part);
    if (partLength == 2 && part[0] == '.' && part[1] == '.') {
      length = FolderLength(path, length);
      path[length] = '\0';
    } else if (partLength > 0 && !(partLength == 1 && part[0] == '.')) {
      if (!Append(path, length, size, part, partLength)) return false;
    }
    part += partLength + (end ? 1 : 0);
  }
  return Append(path, length, size, name, std::strlen(name));
}

}  // namespace zt
