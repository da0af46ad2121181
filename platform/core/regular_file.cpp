/*
 * Opens, reads and syncs files so that a path naming something else is turned down instead of
 * blocking the program. The opening functions share one pattern: open without blocking, then judge
 * the open descriptor by its type and file system. Whole-file reading goes through OpenAndState
 * and reports a RegularFileError, which DescribeReadError turns into words with the help of
 * DescribeFileKind.
 */
#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <string>

namespace zt {

// Ten bytes read with size 4 give pieces of 4, 4 and 2; the short read sets the stream's fail
// state, so the next call returns false at once.
bool ReadPiece(std::istream& in, size_t size, Bytes& piece) {
  piece.clear();
  if (!in) return false;
  piece.resize(size);
  in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(size));
  piece.resize(static_cast<size_t>(in.gcount()));
  return !piece.empty();
}

namespace {

// Files under /proc and /sys can pass S_ISREG, so only the file system's magic number tells them
// apart. When fstatfs fails, the answer is false.
bool OnKernelFileSystem(int fd) {
  struct statfs fs {};
  return ::fstatfs(fd, &fs) == 0 && (fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC);
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
  // With O_NONBLOCK, opening a FIFO for writing that has no reader fails at once with ENXIO, the
  // same errno as set below for other kinds.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || OnKernelFileSystem(fd)) {
    ::close(fd);
    // Set after close, which may itself change errno.
    errno = ENXIO;
    return -1;
  }
  // O_NONBLOCK served only the opening; it stays on when the caller's flags asked for it.
  if ((flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string DescribeReadError(RegularFileError error, uint64_t maxBytes, const std::string& path) {
  switch (error) {
    case RegularFileError::notFound: return "it does not exist";
    case RegularFileError::accessDenied: return "it may not be read";
    case RegularFileError::notAFile: {
      // what it is, so that a FIFO named like a file is not taken for a missing or damaged one
      const std::string kind = path.empty() ? std::string() : DescribeFileKind(path);
      return kind.empty() ? "it is no regular file" : "it is " + kind + ", not a regular file";
    }
    case RegularFileError::tooLarge:
      // A cap of 16777216 bytes shifts down to "16 MB", while one of 1000 reads "1000 bytes".
      return maxBytes >= (1u << 20) ? "it is larger than " + std::to_string(maxBytes >> 20) + " MB"
                                    : "it is larger than " + std::to_string(maxBytes) + " bytes";
    case RegularFileError::none:
    case RegularFileError::readFailed: break;
  }
  return "reading it failed";
}

std::string DescribeFileKind(const std::string& path) {
  struct stat st {};
  // Asks by path without opening, so a FIFO cannot stall it; a symbolic link is followed to its
  // target.
  if (::stat(path.c_str(), &st) != 0) return {};
  if (S_ISFIFO(st.st_mode)) return "a FIFO (named pipe)";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISCHR(st.st_mode)) return "a character device";
  if (S_ISBLK(st.st_mode)) return "a block device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  struct statfs fs {};
  if (::statfs(path.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC)
    return "a file of the kernel's /proc file system";
  if (::statfs(path.c_str(), &fs) == 0 && fs.f_type == SYSFS_MAGIC) return "a file of the kernel's /sys file system";
  return {};
}

namespace {

// Opens the path without waiting on a FIFO or taking a terminal, and states what it opened: the type is checked
// on the descriptor itself, so the file cannot change between check and read. fd is -1 unless it is a regular file.
RegularFileError OpenAndState(const std::string& path, int& fd, struct stat& st) {
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // ENOTDIR means that a part of the path before the last is no folder, so nothing can exist
    // there.
    if (error == ENOENT || error == ENOTDIR) return RegularFileError::notFound;
    if (error == EACCES || error == EPERM) return RegularFileError::accessDenied;
    return RegularFileError::readFailed;
  }
  // The order matters: st holds a type only once fstat has succeeded.
  const RegularFileError verdict = ::fstat(fd, &st) != 0                         ? RegularFileError::readFailed
                                   : !S_ISREG(st.st_mode) || OnKernelFileSystem(fd) ? RegularFileError::notAFile
                                                                                    : RegularFileError::none;
  if (verdict != RegularFileError::none) {
    ::close(fd);
    fd = -1;
  }
  return verdict;
}

}  // namespace

RegularFileError CheckRegularFile(const std::string& path) {
  int fd = -1;
  struct stat st {};
  const RegularFileError verdict = OpenAndState(path, fd, st);
  if (fd >= 0) ::close(fd);
  return verdict;
}

RegularFileError ReadRegularFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  int fd = -1;
  struct stat st {};
  if (const RegularFileError verdict = OpenAndState(path, fd, st); verdict != RegularFileError::none) return verdict;
  // Closes the descriptor on each return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Checked before the buffer is sized, so maxBytes also bounds the memory taken; a file of
  // exactly maxBytes passes.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return RegularFileError::tooLarge;
  // Bytes appended while it is read are not part of it.
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // A signal that arrives before any byte was read is no error; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return RegularFileError::readFailed;
    }
    // The file became shorter after fstat; the resize below then cuts the buffer to the bytes that
    // came, and the result still counts as success.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return RegularFileError::none;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Kept in a variable so that close runs even when fsync fails; success needs both.
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace zt
