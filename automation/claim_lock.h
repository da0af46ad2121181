// The lock by which servers sharing a folder claim work in it (a drop file, a mail): an open-file-description
// lock held by the server working on the claim, so a claim whose lock is free is no live server's.
#pragma once

#include <string>

namespace zt {

// It goes with the open file, not the process: the server's other opens of the file leave it alone, a killed
// server's goes with it, and NFS carries it to the other machines.
class ClaimLock {
 public:
  ClaimLock() = default;
  ClaimLock(const ClaimLock&) = delete;
  ClaimLock& operator=(const ClaimLock&) = delete;
  ~ClaimLock() { Close(); }
  void Adopt(int fd) {
    Close();
    m_fd = fd;
  }
  int Fd() const { return m_fd; }
  // The open file, and with it the lock, go to the caller.
  int Release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void Close();
  // False when another open file holds it: a live server works on the claim. A file this server may not write
  // gets a shared lock, which still keeps out every server that may.
  bool Lock();
  // Whether the open file is still the one path names (a claim put away and made anew is another).
  bool Names(const std::string& path) const;

 private:
  int m_fd = -1;
};

// Opened for writing where it may be (an exclusive lock needs it), else for reading; never follows a link, never
// waits. extraFlags may add O_CREAT | O_EXCL.
int OpenForLock(const std::string& path, int extraFlags = 0);

}  // namespace zt
