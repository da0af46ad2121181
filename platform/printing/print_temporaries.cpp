#include "platform/printing/print_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <random>
#include <string_view>
#include <vector>

namespace zt {
namespace {

std::mutex g_mutex;
std::string g_list;

// The list's lines, read under the caller's lock; a list beyond any real use is read no further.
std::vector<std::string> ReadLines(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0 && text.size() < (1u << 20);) text.append(buffer, n);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start) lines.emplace_back(text, start, end - start);
  return lines;
}

void WriteLines(int fd, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (ftruncate(fd, 0) != 0) return;
  if (pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
}

// Runs change on the list's lines with the list locked against the program's other processes.
template <typename Change>
void EditList(Change change) {
  std::lock_guard<std::mutex> guard(g_mutex);
  if (g_list.empty()) return;
  const int fd = open(g_list.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX) == 0) {
    std::vector<std::string> lines = ReadLines(fd);
    if (change(lines)) WriteLines(fd, lines);
  }
  close(fd);
}

// True when the file's writer is gone: nobody holds the lock its writer takes.
bool Abandoned(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  const bool free = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fcntl(fd, F_OFD_SETLK, &lock) == 0;
  close(fd);
  return free;
}

// Takes the lock a writer holds while it writes.
bool LockForWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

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
    LockForWriting(unnamed);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    for (int tries = 0; tries < 100; ++tries) {
      path = stem + SixLetters();
      ListPrintTemporary(path);
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return unnamed;
      const bool taken = errno == EEXIST;
      UnlistPrintTemporary(path);
      if (!taken) break;  // no /proc, say: the named way below
    }
    close(unnamed);
  }
  path = stem + "XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  LockForWriting(fd);
  ListPrintTemporary(path);
  return fd;
}

void KeepPrintTemporariesIn(const std::string& listPath) {
  std::lock_guard<std::mutex> guard(g_mutex);
  g_list = listPath;
}

void ListPrintTemporary(const std::string& path) {
  EditList([&](std::vector<std::string>& lines) {
    lines.push_back(path);
    return true;
  });
}

void UnlistPrintTemporary(const std::string& path) {
  EditList([&](std::vector<std::string>& lines) {
    const size_t before = lines.size();
    std::erase(lines, path);
    return lines.size() != before;
  });
}

bool IsPrintTemporaryName(const std::string& name) {
  // "." + target + "." + six characters of mkstemp.
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return false;
  for (size_t i = name.size() - 6; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

int RemoveAbandonedPrintTemporaries() {
  int removed = 0;
  EditList([&](std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& path : lines) {
      const size_t slash = path.rfind('/');
      // Only a file of the form this program gives its temporaries: the list is plain text in the user's folder.
      if (path.empty() || path[0] != '/' || !IsPrintTemporaryName(path.substr(slash + 1))) continue;
      struct stat st {};
      if (lstat(path.c_str(), &st) != 0) continue;
      if (Abandoned(path)) {
        if (unlink(path.c_str()) == 0) ++removed;
      } else {
        kept.push_back(path);
      }
    }
    lines = std::move(kept);
    return true;
  });
  return removed;
}

}  // namespace zt
