#include "platform/printing/print_temporaries.h"

#include <fcntl.h>
#include <sys/stat.h>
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
  const std::string stem = (where.parent_path() / ("." + where.filename().string() + ".")).string();
  for (int tries = 0; tries < 100; ++tries) {
    path = stem + SixLetters();
    // Listed before it is made, and locked before it counts as made: a clean-up of a start beside it that takes
    // it in between takes its name away, and it is made again under another.
    ListUnfinishedWrite(path);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int why = errno;
      UnlistUnfinishedWrite(path);
      if (why == EEXIST) continue;
      errno = why;
      return -1;
    }
    struct stat opened {}, named {};
    if (LockUnfinishedWrite(fd, false) && fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
      return fd;
    close(fd);
    UnlistUnfinishedWrite(path);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace zt
