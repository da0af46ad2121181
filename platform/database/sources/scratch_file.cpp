/*
 * Keeps bytes in an unnamed temporary file through explicit offsets: m_size, not the descriptor's
 * own position, decides where Append writes, and Read takes its offset from the caller. When
 * another process has written through the descriptor, TakeWritten has to run before the next
 * Append, which would otherwise write over those bytes.
 */
#include "platform/database/sources/scratch_file.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/database/ado_errors.h"

namespace zt {

ScratchFile::ScratchFile(const char* forWhat) : m_for(forWhat) {
  const char* folder = g_get_tmp_dir();
  m_fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (m_fd < 0) {
    // a file system without unnamed files: one that is gone as soon as it is made
    std::string name = std::string(folder) + "/zentagra-scratch-XXXXXX";
    // mkostemp writes the chosen name over the X's, so the string must be mutable, and unlink then
    // gets the real name.
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd >= 0) ::unlink(name.c_str());
  }
  if (m_fd < 0) Fail();
}

ScratchFile::~ScratchFile() {
  if (m_fd >= 0) ::close(m_fd);
}

void ScratchFile::Fail() const {
  throw CComError(kHrFail, "No temporary file can be kept for " + m_for + ": " + std::strerror(errno) + ".");
}

void ScratchFile::Append(const char* bytes, size_t size) {
  while (size > 0) {
    // One call may take only part of the bytes, so the loop advances by what was taken.
    const ssize_t wrote = ::pwrite(m_fd, bytes, size, static_cast<off_t>(m_size));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) Fail();
    bytes += wrote, size -= static_cast<size_t>(wrote), m_size += static_cast<uint64_t>(wrote);
  }
}

void ScratchFile::TakeWritten() {
  struct stat st;
  if (::fstat(m_fd, &st) != 0) Fail();
  m_size = static_cast<uint64_t>(st.st_size);
}

void ScratchFile::Read(uint64_t offset, size_t size, char* out) const {
  while (size > 0) {
    const ssize_t got = ::pread(m_fd, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // pread leaves errno alone at the end of the file, and Fail reports errno.
    if (got == 0) errno = EIO;  // shorter than what was appended
    if (got <= 0) Fail();
    out += got, size -= static_cast<size_t>(got), offset += static_cast<uint64_t>(got);
  }
}

}  // namespace zt
