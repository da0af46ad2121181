#include "platform/printing/print_temporaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/core/unfinished_writes.h"

namespace zt {
namespace {

std::string SixLetters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> pick(0, 61);
  std::string six;
  for (int i = 0; i < 6; ++i) six += kLetters[pick(random)];
  return six;
}

}  // namespace

int CreatePrintTemporary(const std::string& target, std::string& path) {
  const std::filesystem::path where(target);
  const std::string folder = where.parent_path().empty() ? std::string(".") : where.parent_path().string();
  const std::string stem = (where.parent_path() / ("." + where.filename().string() + ".")).string();
  // A file without a name, locked, then listed under the name it takes; where the file system makes no such
  // file, a named one, listed as soon as it exists.
  const int unnamed = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    LockUnfinishedWrite(unnamed, false);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    for (int tries = 0; tries < 100; ++tries) {
      path = stem + SixLetters();
      ListUnfinishedWrite(path);
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return unnamed;
      const bool taken = errno == EEXIST;
      UnlistUnfinishedWrite(path);
      if (!taken) break;  // no /proc, say: the named way below
    }
    close(unnamed);
  }
  path = stem + "XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  LockUnfinishedWrite(fd, false);
  ListUnfinishedWrite(path);
  return fd;
}

}  // namespace zt
