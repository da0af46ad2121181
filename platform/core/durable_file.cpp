#include "platform/core/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core/regular_file.h"
#include "platform/core/unfinished_writes.h"

namespace zt {
namespace {

// pwrite from offset when given, write otherwise; EINTR is tried again, a short write goes on.
bool WriteWhole(int fd, std::string_view bytes, bool fromStart) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = fromStart ? pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done))
                                : write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The process's umask, read without setting it (setting it, even back, races with other threads' files).
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  return 022;
}

// A file system that cannot sync (some network and FUSE ones) says so with EINVAL: what it holds is as safe as
// it can make it.
bool Synced(int result) { return result == 0 || errno == EINVAL; }

}  // namespace

bool WriteSynced(int fd, std::string_view bytes) { return WriteWhole(fd, bytes, false) && fsync(fd) == 0; }

bool RewriteSynced(int fd, std::string_view bytes) {
  return WriteWhole(fd, bytes, true) && fsync(fd) == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         fsync(fd) == 0;
}

bool TruncateSynced(int fd, off_t size) { return ftruncate(fd, size) == 0 && fsync(fd) == 0; }

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string SaveFileOf(const std::string& path) { return path + ".saving"; }

int OpenLockedSaveFile(const std::string& temp) {
  for (int tries = 0; tries < 100; ++tries) {
    // Made private: its mode is set once it is this save's.
    const int fd = OpenRegularFile(temp, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A link or a pipe left at its name is taken away once.
    if (fd < 0 && (errno == ENXIO || errno == ELOOP) && tries == 0 && RemoveStaleSideFile(temp)) continue;
    if (fd < 0) return -1;
    // Another save of the same target waits for this one; a clean-up never takes a locked file.
    if (!LockUnfinishedWrite(fd, true)) {
      const int why = errno;
      close(fd);
      errno = why;
      return -1;
    }
    // A clean-up, or the save this one waited for, may have taken the name away between the open and the lock:
    // then this file is no longer the side file, and the open starts again.
    struct stat opened {}, named {};
    if (fstat(fd, &opened) == 0 && lstat(temp.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      if (ftruncate(fd, 0) == 0) return fd;
      const int why = errno;
      close(fd);
      errno = why;
      return -1;
    }
    close(fd);
  }
  errno = EAGAIN;
  return -1;
}

bool RemoveStaleSaveFile(const std::string& path) { return RemoveStaleSideFile(SaveFileOf(path)); }

bool RemoveStaleSideFile(const std::string& temp) {
  struct stat named {};
  if (lstat(temp.c_str(), &named) != 0) return false;
  // What is no regular file at a side file's name (a link, a pipe) is nobody's save: no save makes one.
  bool removed = !S_ISREG(named.st_mode) && unlink(temp.c_str()) == 0;
  if (S_ISREG(named.st_mode)) {
    const int fd = open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    // Only a file nobody is writing: a save in progress holds its lock.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && LockUnfinishedWrite(fd, false) &&
        lstat(temp.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
      removed = unlink(temp.c_str()) == 0;
    close(fd);
  }
  if (removed) UnlistUnfinishedWrite(temp);
  return removed;
}

bool FileReplacement::Begin(const std::string& path, const ReplaceOptions& options) {
  Abandon();
  m_path = path;
  m_temp = options.temp.empty() ? SaveFileOf(path) : options.temp;
  m_noReplace = options.noReplace;
  struct stat target {};
  mode_t mode = 0600;
  if (!options.ownerOnly)
    mode = stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) ? target.st_mode & 07777
                                                                       : options.mode & ~CurrentUmask();
  // Listed before it exists, so that a kill right after it is made leaves nothing the next start does not know;
  // a side file of a name of the caller's own is the caller's to sweep.
  m_listed = IsUnfinishedWriteName(m_temp.substr(m_temp.rfind('/') + 1));
  if (m_listed) ListUnfinishedWrite(m_temp);
  m_fd = OpenLockedSaveFile(m_temp);
  if (m_fd < 0 || fchmod(m_fd, mode) != 0) {
    const int why = errno;
    if (m_fd >= 0) {
      close(m_fd);
      unlink(m_temp.c_str());
    }
    m_fd = -1;
    if (m_listed) UnlistUnfinishedWrite(m_temp);
    errno = why;
    return false;
  }
  return true;
}

void FileReplacement::Adopt(int fd, const std::string& temp, const std::string& path) {
  Abandon();
  m_fd = fd;
  m_temp = temp;
  m_path = path;
  m_noReplace = false;
  m_listed = IsUnfinishedWriteName(m_temp.substr(m_temp.rfind('/') + 1));
}

bool FileReplacement::Write(std::string_view bytes) {
  if (m_fd < 0) {
    errno = EBADF;
    return false;
  }
  return WriteWhole(m_fd, bytes, false);
}

bool FileReplacement::Commit() {
  if (m_fd < 0) {
    errno = EBADF;
    return false;
  }
  const int fd = m_fd;
  m_fd = -1;
  int why = Synced(fsync(fd)) ? 0 : errno;
  // A second descriptor keeps the open file, and with it the lock, until the file has its name: no other save
  // or clean-up takes the side file between its close and its rename.
  const int lockFd = dup(fd);
  if (close(fd) != 0 && why == 0) why = errno;
  if (why == 0 && (m_noReplace ? renameat2(AT_FDCWD, m_temp.c_str(), AT_FDCWD, m_path.c_str(), RENAME_NOREPLACE)
                                : rename(m_temp.c_str(), m_path.c_str())) != 0)
    why = errno;
  if (why != 0) unlink(m_temp.c_str());
  if (why == 0 && !Synced(SyncFolder(FolderOfPath(m_path)) ? 0 : -1)) why = errno;
  if (m_listed) UnlistUnfinishedWrite(m_temp);
  if (lockFd >= 0) close(lockFd);
  errno = why;
  return why == 0;
}

void FileReplacement::Abandon() {
  if (m_fd < 0) return;
  // The caller may still read why the write failed.
  const int why = errno;
  unlink(m_temp.c_str());
  close(m_fd);
  m_fd = -1;
  if (m_listed) UnlistUnfinishedWrite(m_temp);
  errno = why;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, const ReplaceOptions& options) {
  FileReplacement replacement;
  return replacement.Begin(path, options) && replacement.Write(bytes) && replacement.Commit();
}

bool CopyFileDurably(const std::string& source, const std::string& target, const ReplaceOptions& options) {
  const int in = OpenRegularFile(source, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  FileReplacement replacement;
  bool ok = replacement.Begin(target, options);
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = replacement.Write({buffer, static_cast<size_t>(n)});
  }
  const int why = errno;
  close(in);
  errno = why;
  return ok && replacement.Commit();
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode, const std::string& temp) {
  ReplaceOptions options;
  options.mode = mode;
  options.ownerOnly = (mode & 077) == 0;
  options.temp = temp.empty() ? path + ".tmp" : temp;
  return ReplaceFileDurably(path, bytes, options);
}

}  // namespace zt
