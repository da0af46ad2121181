#include "platform/printing/print_job_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

}  // namespace

PageDocument::Kind DocumentKindForFile(const std::string& path, PageDocument::Kind otherwise) {
  if (EndsWithNoCase(path, ".ps")) return PageDocument::Kind::PostScript;
  if (EndsWithNoCase(path, ".pdf")) return PageDocument::Kind::Pdf;
  return otherwise;
}

FileJobStream::FileJobStream(std::string targetPath, PageDocument::Kind kind)
    : m_target(std::move(targetPath)), m_kind(kind) {}

FileJobStream::~FileJobStream() { Cancel(); }

int32_t FileJobStream::Begin(const std::string&, std::string* error) {
  if (m_fd >= 0) return -1;
  const std::filesystem::path target(m_target);
  if (target.filename().empty()) {
    if (error) *error = "Cannot print to " + m_target + ": not a file name";
    return -1;
  }
  // Beside the target, so that the final rename stays on one file system and replaces the target at once; locked
  // while it is written, so that a later start tells a file whose writer was killed by the lock being free.
  m_fd = CreatePrintTemporary(m_target, m_temporary);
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
  // A second descriptor keeps the open file, and so its lock, until the file is the target; closing the first
  // still reports a failed write.
  const int lockFd = dup(fd);
  if (::close(fd) != 0 || std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    if (error) *error = "Cannot write " + m_target + ": " + std::strerror(errno);
    if (lockFd >= 0) ::close(lockFd);
    Drop();
    return false;
  }
  UnlistPrintTemporary(m_temporary);
  m_temporary.clear();
  if (lockFd >= 0) ::close(lockFd);
  return true;
}

void FileJobStream::Cancel() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  Drop();
}

void FileJobStream::Drop() {
  if (m_temporary.empty()) return;
  std::remove(m_temporary.c_str());
  UnlistPrintTemporary(m_temporary);
  m_temporary.clear();
}

}  // namespace zt
