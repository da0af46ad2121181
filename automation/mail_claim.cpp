/*
 * Keeps one small file per mail, whose lock says who works on the mail and whose single line says
 * what became of it. TakeClaim makes or opens the file and locks it; Read and Write then go
 * through the locked descriptor, so they belong between a take and Release. The ".held" marks need
 * only the path, which stays after the lock is let go. SweepMailClaims turns file names back into
 * uids to find claims whose mail is gone. TakeClaim and the sweep each check after locking that
 * the path still names the locked file.
 */
#include "automation/mail_claim.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"

namespace zt {
namespace {

constexpr const char* kClaimFolder = ".~EmailClaims";
constexpr size_t kMaxRecordBytes = 4096;
constexpr size_t kMaxUidLength = 70;

constexpr const char* kSaved = "saved";
constexpr const char* kLeft = "left";

std::string_view NextField(std::string_view* text) {
  const size_t tab = text->find('\t');
  const std::string_view field = text->substr(0, tab);
  // Without a tab the rest is the field and text ends up empty, so fields missing at the end read
  // as ""; "12\tfilter" gives "12" and leaves "filter".
  text->remove_prefix(tab == std::string_view::npos ? text->size() : tab + 1);
  return field;
}

// A subject keeps its letters; a tab or line break would end its field.
std::string FieldText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The uid a claim's name gives, or "".
std::string UidOfName(std::string_view name, std::string_view head) {
  if (!name.starts_with(head)) return {};
  const std::string_view hex = name.substr(head.size());
  // Two digits stand for each character, so at most 140 of them. The name of a ".held" mark has
  // five characters more than its claim's, an odd count, and is turned down here; the sweep thus
  // never takes a mark for a claim.
  if (hex.empty() || hex.size() % 2 || hex.size() > 2 * kMaxUidLength) return {};
  std::string uid;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    uid += static_cast<char>(high * 16 + low);
  }
  return uid;
}

bool Before(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

}  // namespace

MailClaimRecord ParseMailClaimRecord(std::string_view text) {
  MailClaimRecord record;
  const size_t end = text.find('\n');
  // A record without its line end was cut short.
  if (end == std::string_view::npos || end > kMaxRecordBytes) return record;
  text = text.substr(0, end);
  const std::string_view state = NextField(&text);
  if (state == kSaved) {
    record.state = MailClaimRecord::State::saved;
    return record;
  }
  if (state != kLeft) return record;
  const std::string_view size = NextField(&text);
  uint64_t n = 0;
  // Nineteen digits are at most 9999999999999999999, which still fits in 64 bits, so the sum below
  // cannot overflow.
  if (size.empty() || size.size() > 19) return record;
  for (char c : size) {
    if (c < '0' || c > '9') return record;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  const std::string_view why = NextField(&text);
  if (why != kMailNotMatching && why != kMailTooLarge && why != kMailUnprintable) return record;
  // Set only after the size and the reason have passed, so a line that fails a check still reads
  // as working.
  record.state = MailClaimRecord::State::left;
  record.size = n;
  record.why = why;
  record.subject = NextField(&text);
  record.basis = text;
  return record;
}

std::string MailClaimRecordText(const MailClaimRecord& record) {
  switch (record.state) {
    case MailClaimRecord::State::saved:
      return std::string(kSaved) + "\n";
    case MailClaimRecord::State::left: {
      // Cut at a whole letter so that the record stays within what a reader takes.
      std::string subject = FieldText(record.subject);
      if (subject.size() > kMaxRecordBytes / 2) {
        // subject[cut] is the first byte dropped; if it continues a letter, the cut moves back to
        // that letter's first byte. A two-byte letter at 2047 and 2048 gives cut 2047 and goes
        // whole.
        size_t cut = kMaxRecordBytes / 2;
        while (cut > 0 && (static_cast<unsigned char>(subject[cut]) & 0xC0) == 0x80) --cut;
        subject.resize(cut);
      }
      return std::string(kLeft) + "\t" + std::to_string(record.size) + "\t" + FieldText(record.why) + "\t" +
             subject + (record.basis.empty() ? std::string() : "\t" + FieldText(record.basis)) + "\n";
    }
    case MailClaimRecord::State::working:
      break;
  }
  return {};
}

// Hex keeps characters such as "/" out of the file name: "a/b" becomes "612f62".
std::string MailClaimName(const std::string& mailboxDigest, const std::string& uid) {
  if (uid.empty() || uid.size() > kMaxUidLength) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = mailboxDigest + ".";
  for (unsigned char c : uid) {
    if (c <= 0x20 || c >= 0x7F) return {};
    name += kHex[c >> 4];
    name += kHex[c & 15];
  }
  return name;
}

std::string MailClaimFolder(const std::string& folderPrefix) { return folderPrefix + kClaimFolder + "/"; }

MailClaim::Take MailClaim::TakeClaim(const std::string& folderPrefix, const std::string& mailboxDigest,
                                     const std::string& uid) {
  m_lock.Close();
  m_error = EINVAL;
  const std::string name = MailClaimName(mailboxDigest, uid);
  if (name.empty()) return Take::failed;
  const std::string claims = MailClaimFolder(folderPrefix);
  struct stat folder {};
  if (mkdir(claims.c_str(), 0777) == 0) {
    if (!SyncFolder(folderPrefix)) {
      m_error = errno;
      return Take::failed;
    }
  } else if (errno != EEXIST) {
    m_error = errno;
    return Take::failed;
  } else if (lstat(claims.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    // A link there would lead the claims elsewhere.
    m_error = ENOTDIR;
    return Take::failed;
  }
  m_path = claims + name;
  // A claim swept or put away between the open and the lock is tried again under its name.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // O_EXCL lets one server create the file, so m_fresh is true for that one; the others get
    // EEXIST and open what is there. ENOENT then means it was removed between the two opens, and
    // the next attempt may create it.
    int fd = OpenForLock(m_path, O_CREAT | O_EXCL);
    m_fresh = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = OpenForLock(m_path);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      m_error = errno;
      return Take::failed;
    }
    m_lock.Adopt(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      m_lock.Close();
      m_error = ENXIO;
      return Take::failed;
    }
    if (!m_lock.Lock()) {
      m_lock.Close();
      return Take::another;
    }
    // A lock on a file already unlinked would guard nothing, since another server could create and
    // lock a new one under the same name.
    if (m_lock.Names(m_path)) {
      // A new claim's name must survive a power cut before its mail is fetched.
      if (m_fresh && !SyncFolder(claims)) {
        m_error = errno;
        m_lock.Close();
        return Take::failed;
      }
      return Take::taken;
    }
    m_lock.Close();
  }
  return Take::another;
}

MailClaimRecord MailClaim::Read() const {
  // A line of 4096 bytes and its line end take 4097, so the longest record accepted fits.
  char buffer[kMaxRecordBytes + 2];
  size_t have = 0;
  for (;;) {
    const ssize_t n = pread(m_lock.Fd(), buffer + have, sizeof buffer - have, static_cast<off_t>(have));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<size_t>(n);
    if (have == sizeof buffer) break;
  }
  return ParseMailClaimRecord(std::string_view(buffer, have));
}

bool MailClaim::Write(const MailClaimRecord& record) {
  const std::string text = MailClaimRecordText(record);
  const int fd = m_lock.Fd();
  return fd >= 0 && RewriteSynced(fd, text);
}

namespace {

std::string HeldMarkOf(const std::string& claim) { return claim + ".held"; }

}  // namespace

bool MailClaim::MarkHeld() {
  if (m_path.empty()) return true;
  const int fd = open(HeldMarkOf(m_path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // Only an existing mark gives false, and O_EXCL ensures that of several servers marking at once
  // one creates it.
  if (fd < 0) return errno != EEXIST;
  close(fd);
  return true;
}

bool MailClaim::Held() const {
  struct stat st {};
  return !m_path.empty() && lstat(HeldMarkOf(m_path).c_str(), &st) == 0;
}

void MailClaim::ClearHeld() {
  if (!m_path.empty()) unlink(HeldMarkOf(m_path).c_str());
}

void SweepMailClaims(const std::string& folderPrefix, const std::string& mailboxDigest,
                     const std::set<std::string>& present, const struct timespec& listedAt) {
  const std::string claims = MailClaimFolder(folderPrefix);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(claims.c_str()), closedir);
  if (!dir) return;
  const std::string head = mailboxDigest + ".";
  bool removed = false;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    const std::string uid = UidOfName(name, head);
    if (uid.empty() || present.count(uid)) continue;
    const std::string path = claims + name;
    ClaimLock lock;
    lock.Adopt(OpenForLock(path));
    struct stat st {};
    // A claim written at or after the listing's start may belong to a mail that came too late to
    // be listed, so its absence from present proves nothing.
    if (lock.Fd() < 0 || fstat(lock.Fd(), &st) != 0 || !S_ISREG(st.st_mode) || !Before(st.st_mtim, listedAt))
      continue;
    // Unlinked under the lock, so no claim in use goes; a server that opened the file just before
    // sees at its own check that the name is gone and tries again.
    if (lock.Lock() && lock.Names(path) && unlink(path.c_str()) == 0) {
      unlink(HeldMarkOf(path).c_str());
      removed = true;
    }
  }
  if (removed) SyncFolder(claims);
}

}  // namespace zt
