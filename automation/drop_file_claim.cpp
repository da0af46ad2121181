#include "automation/drop_file_claim.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>

#include "automation/claim_lock.h"
#include "automation/saved_mail_name.h"
#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"

namespace zt {
namespace {

constexpr const char* kClaimSuffix = ".claim";
constexpr const char* kCountSuffix = ".count";

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SystemError() { return std::strerror(errno); }


// Reads an open file whole, at most the cap.
bool ReadAll(int fd, Bytes* text) {
  text->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text->insert(text->end(), buffer, buffer + n);
    if (text->size() > kMaxDropFileBytes) return false;
  }
}

// Takes a new drop file: its claim exists, locked, and text holds its content, or the step says why not
// (left: skipped, and still where it was).
enum class Take { taken, busy, skipped, left, another };

Take TakeDropFile(const std::string& path, const DropFileSettings& settings, IDropFilePrinter& printer,
                  Bytes* text, ClaimLock* lock, std::string* claimPath) {
  const int fd = OpenForLock(path);
  if (fd < 0) {
    // Gone, or another server holds its lease while it takes it.
    if (errno == ENOENT || errno == EWOULDBLOCK) return Take::another;
    printer.Note("The drop file \"" + path + "\" cannot be opened: " + SystemError() + ".");
    return Take::left;
  }
  lock->Adopt(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    printer.Note("\"" + path + "\" is not a regular file; it is left where it is.");
    return Take::left;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxDropFileBytes) {
    printer.Note("The drop file \"" + path + "\" is larger than 1 MiB; it is left where it is.");
    return Take::left;
  }
  // A lease cannot be had while anyone else holds the file open: its writer has not finished.
  // Someone opening the file while the lease is held breaks it with a signal; SIGURG is ignored by default,
  // unlike SIGIO.
  bool leased = false;
  fcntl(fd, F_SETSIG, SIGURG);
  if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    leased = true;
  } else if (errno == EAGAIN || errno == EBUSY) {
    return Take::busy;
  }
  (void)settings;
  // The claim is this server's while it works on it: locked before it gets its name, so no starting server can
  // take it over in between.
  if (!lock->Lock()) {
    if (leased) fcntl(fd, F_SETLEASE, F_UNLCK);
    return Take::another;
  }
  // A new file of the name of an unfinished one that waits as its claim is a drop file of its own: it takes the
  // next free claim name, and the waiting claim is left as it is.
  std::string claim;
  for (int n = 1; n <= kMaxClaimNumber && claim.empty(); ++n) {
    const std::string candidate = ClaimPathOf(path, n);
    struct stat existing {};
    if (lstat(candidate.c_str(), &existing) != 0) claim = candidate;
  }
  if (claim.empty()) {
    printer.Note(std::to_string(kMaxClaimNumber) + " unfinished drop files of the same name wait as \"" +
                 ClaimPathOf(path) + "\" and after; \"" + path + "\" is left for the next start.");
    if (leased) fcntl(fd, F_SETLEASE, F_UNLCK);
    return Take::left;
  }
  *claimPath = claim;
  // A count without its claim is left from a finished file of the same name.
  unlink(ClaimCountPathOf(claim).c_str());
  const bool moved = rename(path.c_str(), claim.c_str()) == 0;
  const int renameError = errno;
  if (leased) fcntl(fd, F_SETLEASE, F_UNLCK);
  if (!moved) {
    // Another server renamed it first.
    if (renameError == ENOENT) return Take::another;
    errno = renameError;
    printer.Note("The drop file \"" + path + "\" cannot be renamed: " + SystemError() + ".");
    return Take::skipped;
  }
  struct stat claimed {};
  if (lstat(claim.c_str(), &claimed) != 0 || claimed.st_ino != st.st_ino || claimed.st_dev != st.st_dev) {
    printer.Note("The drop file \"" + path + "\" was replaced while it was taken; \"" + claim + "\" is left.");
    return Take::skipped;
  }
  if (!ReadAll(fd, text)) {
    printer.Note("The drop file \"" + path + "\" cannot be read; it is left as \"" + claim + "\".");
    return Take::skipped;
  }
  return Take::taken;
}

}  // namespace

std::string ClaimPathOf(const std::string& path, int number) {
  return path + kClaimSuffix + (number > 1 ? "-" + std::to_string(number) : std::string());
}

size_t ClaimSuffixLength(const std::string& path) {
  const size_t at = path.rfind(kClaimSuffix);
  if (at == std::string::npos || at == 0 || path[at - 1] == '/') return 0;
  const std::string_view tail = std::string_view(path).substr(at + std::strlen(kClaimSuffix));
  if (tail.empty()) return path.size() - at;
  // ".claim-2" to ".claim-99": digits without a leading zero.
  if (tail.size() < 2 || tail.size() > 3 || tail[0] != '-' || tail[1] == '0' || tail == "-1") return 0;
  for (char c : tail.substr(1))
    if (c < '0' || c > '9') return 0;
  return path.size() - at;
}

bool IsClaimPath(const std::string& path) { return ClaimSuffixLength(path) > 0; }

std::string OriginalOfClaim(const std::string& claimPath) {
  return claimPath.substr(0, claimPath.size() - ClaimSuffixLength(claimPath));
}

bool IdentifyFile(const std::string& path, FileIdentity* identity) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  *identity = FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mode, st.st_mtim, st.st_ctim};
  return true;
}
std::string ClaimCountPathOf(const std::string& claimPath) { return claimPath + kCountSuffix; }

std::string ClaimWaitText(size_t print, const std::string& named, const std::string& reason,
                          bool progressUnwritten) {
  const std::string why = reason.empty() ? std::string() : " (" + reason + ")";
  if (progressUnwritten)
    return "Print " + std::to_string(print) + " of " + named +
           " is not sent: the disk does not take the progress of its claim" + why;
  return "The print service did not take print " + std::to_string(print) + " of " + named + why;
}

ClaimProgress ParseClaimProgress(std::string_view text) {
  ClaimProgress progress;
  size_t at = 0;
  while (at < text.size() && at < 20 && text[at] >= '0' && text[at] <= '9')
    progress.count = progress.count * 10 + size_t(text[at++] - '0');
  if (at == 0) return progress;
  progress.found = true;
  if (text.size() >= at + 18 && text[at] == ' ' && text[at + 17] == '\n') {
    const std::string_view key = text.substr(at + 1, 16);
    if (key.find_first_not_of("0123456789abcdef") == std::string_view::npos) progress.key = key;
  }
  return progress;
}

std::string ClaimProgressText(size_t count, const std::string& key) {
  return std::to_string(count) + (key.empty() ? std::string() : " " + key) + "\n";
}

ClaimProgress ReadClaimProgress(const std::string& claim) {
  std::vector<uint8_t> bytes;
  if (ReadRegularFile(ClaimCountPathOf(claim), 64, bytes) != RegularFileError::none) return {};
  return ParseClaimProgress({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool WriteClaimProgress(const std::string& claim, size_t count, const std::string& key) {
  return ReplaceFileDurably(ClaimCountPathOf(claim), ClaimProgressText(count, key));
}

void DropClaimCountLeftover(const std::string& claim) { RemoveStaleSideFile(ClaimCountPathOf(claim) + ".tmp"); }

std::string NewClaimKey() {
  std::random_device random;
  const uint64_t value = (uint64_t(random()) << 32) ^ random();
  char key[17];
  snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(value));
  return key;
}

std::string LegacyClaimKey(const std::string& original, const struct stat& claim) {
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](uint64_t value) {
    for (int i = 0; i < 8; ++i, value >>= 8) hash = (hash ^ (value & 0xFF)) * 1099511628211ull;
  };
  for (uint64_t value : {uint64_t(claim.st_ino), uint64_t(claim.st_size), uint64_t(claim.st_mtim.tv_sec),
                         uint64_t(claim.st_mtim.tv_nsec), uint64_t(claim.st_ctim.tv_sec),
                         uint64_t(claim.st_ctim.tv_nsec)})
    mix(value);
  for (unsigned char c : NameOf(original)) mix(c);
  char key[17];
  snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return key;
}

std::string QueueJobNameOf(const std::string& original, const std::string& key, size_t print,
                           const std::string& label) {
  // For a person reading the queue: the label and the file, their other letters as '?'.
  const auto readable = [](const std::string& text, size_t room) {
    std::string out;
    for (unsigned char c : text.substr(0, room)) out += c >= 0x20 && c < 0x7F ? char(c) : '?';
    return out;
  };
  return readable(NameOf(label), 80) + " of " + readable(NameOf(original), 120) + " print " +
         std::to_string(print) + " " + readable(key, 16);
}

bool IsOwnDropFileName(const std::string& name, const DropFileSettings& settings) {
  for (const char* suffix : {"", ".count", ".count.tmp"})
    if (name.ends_with(suffix) && IsClaimPath(name.substr(0, name.size() - std::strlen(suffix)))) return true;
  return !settings.newExtension.empty() && settings.renameFiles && name.ends_with(settings.newExtension);
}

DropFileStep ProcessDropFile(const std::string& path, const DropFileSettings& settings, IDropFilePrinter& printer,
                             FileIdentity* leftAs, ClaimWait* wait) {
  std::string claim, original;
  Bytes text;  // the drop file as it lies on disk, decoded only by its reader
  ClaimLock lock;
  if (IsClaimPath(path)) {
    claim = path;
    original = OriginalOfClaim(path);
    const int fd = OpenForLock(claim);
    if (fd < 0) return DropFileStep::another;
    lock.Adopt(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      printer.Note("The claimed drop file \"" + claim + "\" cannot be read; it is left where it is.");
      return DropFileStep::kept;
    }
    // A claim whose lock is held is a live server's; one it has just put away is no claim any more.
    if (!lock.Lock()) return DropFileStep::another;
    if (!lock.Names(claim)) return DropFileStep::another;
    if (static_cast<uint64_t>(st.st_size) > kMaxDropFileBytes || !ReadAll(fd, &text)) {
      printer.Note("The claimed drop file \"" + claim + "\" cannot be read; it is left where it is.");
      return DropFileStep::kept;
    }
  } else {
    original = path;
    // Seen before the look, so that a change from here on counts as a change.
    FileIdentity before;
    const bool seen = IdentifyFile(path, &before);
    switch (TakeDropFile(path, settings, printer, &text, &lock, &claim)) {
      case Take::busy:
        return DropFileStep::writerBusy;
      case Take::skipped:
        return DropFileStep::finished;
      case Take::left:
        if (!seen) return DropFileStep::finished;
        if (leftAs) *leftAs = before;
        return DropFileStep::left;
      case Take::another:
        return DropFileStep::another;
      case Take::taken:
        break;
    }
  }

  // Left by this claim's own earlier owner, killed as it wrote.
  DropClaimCountLeftover(claim);
  // A saved mail is named by its subject and Message-ID: its temporary file name tells nobody which mail it was.
  bool held = false;
  const std::string mail =
      IsSavedMailName(NameOf(original)) ? SavedMailOf(FolderOf(original), text, &held) : std::string();
  const std::string named = mail.empty() ? "\"" + original + "\"" : mail + " (saved as \"" + original + "\")";
  if (wait) {
    wait->named = named;
    wait->heldOnServer = held;
  }
  const DropFileJob job = ParseDropFileText(
      text, FolderOf(original), [&printer](const std::string& number) { return printer.PrinterByNumber(number); },
      settings.keywords);
  for (const std::string& note : job.notes)
    printer.Note((mail.empty() ? "\"" + NameOf(original) + "\"" : named) + ": " + note);
  // A writer that gave up half-way leaves a file without its print line: say that it went unprinted.
  if (job.prints.empty() && !job.refused)
    printer.Note(named + " holds no print line; it is put away without printing.");
  const bool resumed = path == claim;
  struct stat claimed {};
  if (fstat(lock.Fd(), &claimed) != 0) claimed = {};
  // A claim without a key in its count sent nothing under a key of its own: its prints, if any, went under the
  // names of older versions.
  const ClaimProgress progress = resumed ? ReadClaimProgress(claim) : ClaimProgress{};
  const std::string key =
      !progress.key.empty() ? progress.key : resumed ? LegacyClaimKey(original, claimed) : NewClaimKey();
  std::vector<DropFilePrint> prints = job.prints;
  for (size_t i = 0; i < prints.size(); ++i) prints[i].queueJobName = QueueJobNameOf(original, key, i + 1, prints[i].label);
  // What the disk holds of the progress: a print goes only once the count before it is written under the key.
  bool keyKept = progress.found && progress.key == key;
  size_t counted = keyKept ? progress.count : 0;
  const size_t first = progress.count;

  const auto waitFor = [&](size_t print, std::string reason, bool progressUnwritten) {
    if (wait) {
      wait->claim = claim;
      wait->lockFd = lock.Release();
      wait->print = print;
      wait->reason = std::move(reason);
      wait->named = named;
      wait->progressUnwritten = progressUnwritten;
    } else {
      printer.Note(ClaimWaitText(print, named, reason, progressUnwritten) + "; it stays claimed as \"" + claim +
                   "\".");
    }
    return DropFileStep::waiting;
  };
  // A claim taken over or tried again may have prints at their queues that its count does not hold (in flight at
  // a kill, or sent while the disk took no count): each is asked for once, all at one look.
  std::vector<bool> queued(prints.size(), false);
  if (resumed && first < prints.size()) {
    std::vector<DropFilePrint> asked(prints.begin() + static_cast<ptrdiff_t>(first), prints.end());
    std::vector<bool> found;
    if (!printer.FindQueued(asked, &found)) return waitFor(first + 1, printer.ServiceFailure(), false);
    for (size_t i = 0; i < found.size() && first + i < queued.size(); ++i) queued[first + i] = found[i];
  }
  for (size_t i = first; i < prints.size(); ++i) {
    if (queued[i]) {
      printer.Note("Print " + std::to_string(i + 1) + " of " + named +
                   " reached the print service already, sent before its progress was kept; it is not sent again.");
      continue;
    }
    if (!keyKept || counted != i) {
      if (!WriteClaimProgress(claim, i, key)) return waitFor(i + 1, SystemError(), true);
      keyKept = true;
      counted = i;
    }
    const DropFilePrintOutcome outcome = printer.Print(prints[i], original, named);
    if (outcome == DropFilePrintOutcome::stopped) {
      // The server is stopping: the file is not done, and the next start takes the claim over at this print.
      printer.Note(named + " is not done; it stays claimed as \"" + claim +
                   "\" and the next start prints it from print " + std::to_string(i + 1) + ".");
      return DropFileStep::kept;
    }
    if (outcome == DropFilePrintOutcome::serviceFailed) return waitFor(i + 1, printer.ServiceFailure(), false);
    // Not counted, it is written again before the next print goes; sent, it is found at its queue by its name.
    if (WriteClaimProgress(claim, i + 1, key)) counted = i + 1;
  }

  bool done = false;
  if (settings.renameFiles) {
    done = rename(claim.c_str(), (original + settings.newExtension).c_str()) == 0;
  } else {
    done = unlink(claim.c_str()) == 0;
  }
  if (!done) printer.Note("The finished drop file \"" + claim + "\" cannot be put away: " + SystemError() + ".");
  if (!mail.empty()) ForgetSavedMail(FolderOf(original), text);
  // Gone after the claim: a kill in between leaves a count without its claim, which the next claim of the name
  // replaces.
  unlink(ClaimCountPathOf(claim).c_str());
  return DropFileStep::finished;
}

std::vector<std::string> ListClaims(const std::string& folder) {
  std::vector<std::pair<struct timespec, std::string>> found;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return {};
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (!IsClaimPath(name)) continue;
    struct stat st {};
    if (lstat((prefix + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.emplace_back(st.st_ctim, prefix + name);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec < b.first.tv_sec : a.first.tv_nsec < b.first.tv_nsec;
  });
  std::vector<std::string> claims;
  for (auto& [time, path] : found) claims.push_back(std::move(path));
  return claims;
}

}  // namespace zt
