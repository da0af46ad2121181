#include "platform/core/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/regular_file.h"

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

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

bool WriteSynced(int fd, std::string_view bytes) { return WriteWhole(fd, bytes, false) && fsync(fd) == 0; }

bool RewriteSynced(int fd, std::string_view bytes) {
  return ftruncate(fd, 0) == 0 && WriteWhole(fd, bytes, true) && fsync(fd) == 0;
}

bool TruncateSynced(int fd, off_t size) { return ftruncate(fd, size) == 0 && fsync(fd) == 0; }

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode, const std::string& temp) {
  const std::string staged = temp.empty() ? path + ".tmp" : temp;
  const int fd = OpenRegularFile(staged, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = WriteSynced(fd, bytes);
  int why = errno;
  // close reports what an NFS server refused only now.
  if (close(fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && rename(staged.c_str(), path.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    unlink(staged.c_str());
    errno = why;
    return false;
  }
  return SyncFolder(FolderOf(path));
}

}  // namespace zt
