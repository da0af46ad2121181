/*
 * Opens a claim's file, locks it without waiting and checks that a path still leads to it.
 */
#include "automation/claim_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zt {

void ClaimLock::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

bool ClaimLock::Lock() {
  // Zeroed start and length cover the whole file, and open-file-description locks require l_pid to
  // be 0.
  struct flock lock {};
  lock.l_type = (fcntl(m_fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
}

bool ClaimLock::Names(const std::string& path) const {
  struct stat open {}, named {};
  return fstat(m_fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_ino == named.st_ino &&
         open.st_dev == named.st_dev;
}

int OpenForLock(const std::string& path, int extraFlags) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags;
  const int fd = open(path.c_str(), O_RDWR | flags, 0600);
  // Only a refused permission is tried again read-only; a link (ELOOP) gives -1 at once.
  if (fd >= 0 || errno != EACCES) return fd;
  return open(path.c_str(), O_RDONLY | flags, 0600);
}

}  // namespace zt
