#include "platform/printing/print_job_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/durable_file.h"
#include "platform/core/unfinished_writes.h"
#include "platform/printing/print_temporaries.h"

namespace zt {

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// The path a chain of symbolic links ends at (the last name need not exist); the path itself when it is no link.
// False when the chain loops or a link cannot be read.
bool FollowLinks(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size()) return false;
    link.resize(size_t(n));
    if (link.front() != '/') {
      const size_t slash = path.rfind('/');
      if (slash != std::string::npos) link = path.substr(0, slash + 1) + link;
    }
    path = link;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

PageDocument::Kind DocumentKindForFile(const std::string& path, PageDocument::Kind otherwise) {
  if (EndsWithNoCase(path, ".ps")) return PageDocument::Kind::PostScript;
  if (EndsWithNoCase(path, ".pdf")) return PageDocument::Kind::Pdf;
  return otherwise;
}

FileJobStream::FileJobStream(std::string targetPath, PageDocument::Kind kind, bool followPath)
    : m_target(std::move(targetPath)), m_kind(kind), m_followPath(followPath) {}

FileJobStream::~FileJobStream() { Cancel(); }

int32_t FileJobStream::Begin(const std::string&, std::string* error) {
  if (m_fd >= 0) return -1;
  const std::filesystem::path target(m_target);
  if (target.filename().empty()) {
    if (error) *error = "Cannot print to " + m_target + ": not a file name";
    return -1;
  }
  // A link is followed, so that the rename replaces what it points to and the link itself stays.
  std::string written = m_target;
  if (m_followPath && !FollowLinks(written)) {
    if (error) *error = "Cannot print to " + m_target + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (m_followPath && ::stat(written.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      if (error) *error = "Cannot print to " + m_target + ": it is a folder";
      return -1;
    }
    // A device or FIFO takes the document as it is written: renaming a file over it would replace the node.
    // Opening never waits for a FIFO's reader: one with none is refused.
    m_fd = ::open(written.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
      if (error)
        *error = "Cannot print to " + m_target + ": " +
                 (errno == ENXIO && S_ISFIFO(st.st_mode) ? std::string("no program reads the FIFO")
                                                         : std::string(std::strerror(errno)));
      return -1;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_inPlace = true;
    return 1;
  }
  // Beside the target, so that the final rename stays on one file system and replaces the target at once; locked
  // while it is written, so that a later start tells a file whose writer was killed by the lock being free.
  m_fd = CreatePrintTemporary(written, m_temporary);
  m_renameOnto = written;
  if (m_fd < 0) {
    if (error) *error = "Cannot create " + m_target + ": " + std::strerror(errno);
    m_temporary.clear();
    return -1;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(m_fd, 0666 & ~mask);
  return 1;
}

bool FileJobStream::Write(const uint8_t* data, size_t size, std::string* error) {
  if (m_fd < 0) return false;
  while (size > 0) {
    const ssize_t n = ::write(m_fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error) *error = "Cannot write " + m_target + ": " + std::strerror(errno);
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool FileJobStream::Finish(std::string* error) {
  if (m_fd < 0) return false;
  const int fd = m_fd;
  m_fd = -1;
  if (m_inPlace) {
    if (::close(fd) == 0) return true;
    if (error) *error = "Cannot write " + m_target + ": " + std::strerror(errno);
    return false;
  }
  // Synced, closed, renamed onto the target and its folder synced, as every replaced file is (durable_file.h).
  FileReplacement replacement;
  replacement.Adopt(fd, m_temporary, m_renameOnto);
  m_temporary.clear();
  if (replacement.Commit()) return true;
  if (error) *error = "Cannot write " + m_target + ": " + std::strerror(errno);
  return false;
}

void FileJobStream::Cancel() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  Drop();
}

void FileJobStream::Drop() {
  if (m_temporary.empty()) return;
  std::remove(m_temporary.c_str());
  UnlistUnfinishedWrite(m_temporary);
  m_temporary.clear();
}

}  // namespace zt
