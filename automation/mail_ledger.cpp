#include "automation/mail_ledger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"

namespace zt {

namespace {

constexpr const char* kTempPrefix = ".~EmailMsg";
constexpr const char* kTempSuffix = ".part";

class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) close(m_fd);
  }
  int get() const { return m_fd; }
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return close(fd) == 0;
  }

 private:
  int m_fd;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Servers sharing the folder write one ledger: each change is made under a lock of the file beside it (the
// ledger itself is replaced by a rewrite), held a moment, gone with a killed server.
class LedgerLock {
 public:
  explicit LedgerLock(const std::string& ledger)
      : m_fd(OpenRegularFile(ledger + ".lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (m_fd.get() < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (fcntl(m_fd.get(), F_OFD_SETLKW, &lock) != 0)
      if (errno != EINTR) return;
    m_locked = true;
  }
  bool Locked() const { return m_locked; }

 private:
  Fd m_fd;
  bool m_locked = false;
};

std::string LineText(const MailLedgerLine& line) { return line.mailbox + "\t" + line.uid + "\t" + line.temp + "\n"; }

// The mailbox's line in text (without its newline), or false.
bool ParseLine(std::string_view text, const std::string& mailbox, MailLedgerLine* line) {
  const size_t t1 = text.find('\t'), t2 = t1 == std::string_view::npos ? t1 : text.find('\t', t1 + 1);
  if (t2 == std::string_view::npos || (!mailbox.empty() && text.substr(0, t1) != mailbox)) return false;
  line->mailbox.assign(text.substr(0, t1));
  line->uid.assign(text.substr(t1 + 1, t2 - t1 - 1));
  line->temp.assign(text.substr(t2 + 1));
  if (!IsSavedMessageTemp(line->temp)) line->temp.clear();
  return true;
}

}  // namespace

bool IsSavedMessageTemp(const std::string& name) {
  const size_t head = std::strlen(kTempPrefix), tail = std::strlen(kTempSuffix);
  if (name.size() <= head + tail || !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
  return std::all_of(name.begin() + head, name.end() - tail, [](char c) { return c >= '0' && c <= '9'; });
}

bool ForEachMailLedgerLine(const std::string& path, const std::string& mailbox,
                           const std::function<void(const MailLedgerLine&)>& each) {
  // A pipe of its name never holds up the server.
  Fd fd(OpenRegularFile(path, O_RDONLY | O_NOFOLLOW));
  if (fd.get() < 0) return errno == ENOENT;
  char buffer[65536];
  std::string pending;  // the start of a line that the buffer cut
  bool overlong = false;
  MailLedgerLine line;
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // At the end, a line without its newline was cut short by a kill: no entry.
    if (n == 0) return true;
    std::string_view chunk(buffer, static_cast<size_t>(n));
    for (size_t end; (end = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(end + 1)) {
      std::string_view text = chunk.substr(0, end);
      if (!pending.empty()) {
        pending.append(text);
        text = pending;
      }
      if (!overlong && text.size() <= kMaxMailLedgerLine && ParseLine(text, mailbox, &line)) each(line);
      pending.clear();
      overlong = false;
    }
    if (overlong || pending.size() + chunk.size() > kMaxMailLedgerLine) {
      pending.clear();
      overlong = true;
    } else {
      pending.append(chunk);
    }
  }
}

bool AppendMailLedgerLine(const std::string& path, const MailLedgerLine& line) {
  const LedgerLock lock(path);
  if (!lock.Locked()) return false;
  Fd fd(OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return false;
  struct stat before {};
  if (fstat(fd.get(), &before) != 0) return false;
  // A line cut short that could not be cut off ends here, so that it spoils no whole line.
  char last = '\n';
  if (before.st_size > 0 && pread(fd.get(), &last, 1, before.st_size - 1) != 1) return false;
  const bool ok = WriteSynced(fd.get(), (last == '\n' ? "" : "\n") + LineText(line));
  if (!ok) {
    const int why = errno;
    TruncateSynced(fd.get(), before.st_size);
    errno = why;
    return false;
  }
  // A ledger just made is found after a power cut only once its folder is synced.
  return fd.Close() && ok && SyncFolder(FolderOf(path));
}

bool RewriteMailLedger(const std::string& path, const std::string& mailbox,
                       const std::function<bool(const MailLedgerLine&)>& keep) {
  const LedgerLock lock(path);
  if (!lock.Locked()) return false;
  // Only the lines of messages the server still has are kept: the text is as large as the mailbox's listing.
  std::string text;
  bool any = false;
  if (!ForEachMailLedgerLine(path, mailbox, [&](const MailLedgerLine& line) {
        if (!keep(line)) return;
        any = true;
        text += LineText(line);
      }))
    return false;
  if (!any) return (unlink(path.c_str()) == 0 || errno == ENOENT) && SyncFolder(FolderOf(path));
  return ReplaceFileDurably(path, text);
}

}  // namespace zt
