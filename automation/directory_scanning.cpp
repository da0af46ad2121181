#include "automation/directory_scanning.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/core/c_callback.h"
#include "platform/core/freed_memory.h"
#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/watch/file_mask.h"

namespace zt {
namespace {

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Holds back what one try says, so that a claim that keeps waiting is named once.
class NoteCollector : public IDropFilePrinter {
 public:
  explicit NoteCollector(IDropFilePrinter& printer) : m_printer(printer) {}
  std::string PrinterByNumber(const std::string& numberText) override { return m_printer.PrinterByNumber(numberText); }
  DropFilePrintOutcome Print(const DropFilePrint& print, const std::string& dropFile,
                             const std::string& named) override {
    return m_printer.Print(print, dropFile, named);
  }
  void Note(const std::string& text) override { notes.push_back(text); }
  std::string ServiceFailure() const override { return m_printer.ServiceFailure(); }
  bool FindQueued(const std::vector<DropFilePrint>& prints, std::vector<bool>* queued) override {
    return m_printer.FindQueued(prints, queued);
  }
  std::vector<std::string> notes;

 private:
  IDropFilePrinter& m_printer;
};

// The one line that ends a request that was held back, said by whichever server ends it: what held it back, by
// its cause, and that it is done.
std::string ClosingLine(const std::string& what, bool heldOnServer, bool service, bool disk, int tries,
                        bool leftByAStoppedServer) {
  std::vector<std::string> held;
  if (heldOnServer) held.push_back("stayed on the server while its save folder took no mail");
  if (service || disk)
    held.push_back(std::string("waited for ") +
                   (service && disk ? "the disk and the print service" : disk ? "the disk" : "the print service"));
  if (held.empty() && !leftByAStoppedServer) return {};
  if (held.empty()) return "The " + what + ", left claimed by a server that stopped, is done at the print service.";
  std::string line = "The " + what + " that " + held[0];
  if (held.size() > 1) line += ", then " + held[1] + ",";
  return line + " is done" + (tries > 1 ? ", at try " + std::to_string(tries) + "." : " at the print service.");
}

}  // namespace

CDirectoryScanning::CDirectoryScanning(IDropFilePrinter& printer, std::function<void()> wake)
    : m_printer(printer), m_wake(std::move(wake)) {}

CDirectoryScanning::~CDirectoryScanning() {
  if (m_pauseSource) g_source_remove(m_pauseSource);
  StopSweeping();
  ReleaseWaiting();
}

bool CDirectoryScanning::Start(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  if (m_scanning) return false;
  if (entries.empty()) return true;
  m_scanning = true;
  // One queue for all folders: claims of an earlier run first, then what each folder already holds.
  m_pending.clear();
  m_leftAlone.clear();
  // A start tries every claim at once.
  ReleaseWaiting();
  m_busyAttempts = 0;
  for (const auto& entry : entries)
    if (entry->m_nKind == ScanWatchedFolder && !entry->m_strFolder.empty() && !entry->m_strFileMask.empty())
      for (const std::string& claim : ListClaims(ToNativePath(entry->m_strFolder))) QueueDropFile(claim, true);
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanWatchedFolder || entry->m_strFolder.empty() || entry->m_strFileMask.empty()) continue;
    QueueExistingFiles(*entry);
    const std::string folder = ToNativePath(entry->m_strFolder);
    entry->m_watcher.Watch(folder, entry->m_strFileMask, [this](const std::string& path) {
      if (!IsOwnDropFileName(NameOf(path), m_settings)) QueueDropFile(Trim(path), true);
    });
  }
  m_sweptFolders.clear();
  for (const auto& entry : entries)
    if (entry->m_nKind == ScanWatchedFolder && !entry->m_strFolder.empty() && !entry->m_strFileMask.empty())
      m_sweptFolders.push_back(ToNativePath(entry->m_strFolder));
  StopSweeping();
  if (!m_sweptFolders.empty())
    m_sweepSource = g_timeout_add(m_sweepMilliseconds, &CDirectoryScanning::SweepClaims, this);
  m_processing = true;
  if (m_wake) m_wake();
  return true;
}

void CDirectoryScanning::Stop(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) entry->m_watcher.UnwatchAll();
  StopSweeping();
  // Claims that wait are no longer this server's: another server may take them over.
  ReleaseWaiting();
  m_scanning = false;
  m_processing = false;
}

void CDirectoryScanning::QueueDropFile(const std::string& path, bool checkDuplicates) {
  if (path.empty()) return;
  if (checkDuplicates && std::find(m_pending.begin(), m_pending.end(), path) != m_pending.end()) return;
  m_pending.push_back(path);
  if (m_wake) m_wake();
}

int CDirectoryScanning::QueueExistingFiles(const CScanEntry& entry) {
  if (entry.m_strFolder.size() <= 1) return 1;
  const std::string folder = ToNativePath(entry.m_strFolder);
  for (const std::string& path : ListMatchingFiles(folder, entry.m_strFileMask))
    if (!IsOwnDropFileName(NameOf(path), m_settings)) QueueDropFile(Trim(path), false);
  // What is named like a drop file but is no file (a pipe, a link, a device) is never printed: say so once.
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == ".." || !MatchesFileMask(name, entry.m_strFileMask)) continue;
      struct stat st {};
      const std::string path = (folder.ends_with('/') ? folder : folder + "/") + name;
      if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        m_printer.Note("\"" + path + "\" is not a regular file; it is left where it is.");
    }
    closedir(dir);
  }
  return 0;
}

bool CDirectoryScanning::OnIdle() {
  if (!m_processing || m_pauseSource || m_inFile || m_pending.empty()) return false;
  const std::string path = m_pending.front();
  if (auto left = m_leftAlone.find(path); left != m_leftAlone.end()) {
    FileIdentity now;
    if (IdentifyFile(path, &now) && now == left->second) {
      m_pending.erase(m_pending.begin());
      if (m_wake) m_wake();
      return true;
    }
    m_leftAlone.erase(left);
  }
  // A claim that waits for its next try is queued by every search for claims: until its time it is passed over.
  if (auto waiting = m_waiting.find(path);
      waiting != m_waiting.end() && std::chrono::steady_clock::now() < waiting->second.due) {
    m_pending.erase(m_pending.begin());
    if (m_wake) m_wake();
    return true;
  }
  m_inFile = true;
  FileIdentity leftAs;
  const DropFileStep step = ProcessWithRetries(path, &leftAs);
  m_inFile = false;
  if (step == DropFileStep::left) m_leftAlone[path] = leftAs;
  if (step == DropFileStep::writerBusy) {
    if (++m_busyAttempts < std::max(1, m_settings.lockoutSeconds * 10)) {
      Pause(100);
      return true;
    }
    m_printer.Note("The drop file \"" + path + "\" is still held by its writer after " +
                   std::to_string(m_settings.lockoutSeconds) + " s; it is left for the next start.");
  }
  m_busyAttempts = 0;
  // What a large file took for its text and pages stays with the allocator unless handed back.
  ReturnFreedMemory();
  // Only appends happen while a file prints, so the first path is still this one (unless a stop emptied it).
  if (!m_pending.empty() && m_pending.front() == path) m_pending.erase(m_pending.begin());
  // A file another server has cost nothing: the next one goes at once.
  if (step == DropFileStep::another) {
    if (m_wake) m_wake();
  } else {
    Pause(m_pauseMilliseconds);
  }
  return true;
}

DropFileStep CDirectoryScanning::ProcessWithRetries(const std::string& path, FileIdentity* leftAs) {
  // Only a claim itself has a wait to go on from: a new file of the same name is a drop file of its own, and
  // leaves the claim's pauses and what was said of it alone.
  Waiting before;
  if (auto waiting = m_waiting.find(path); waiting != m_waiting.end()) {
    before = std::move(waiting->second);
    m_waiting.erase(waiting);
    // This server's own lock would keep its own try out.
    if (before.lockFd >= 0) close(before.lockFd);
    before.lockFd = -1;
  }
  NoteCollector collector(m_printer);
  ClaimWait wait;
  const DropFileStep step = ProcessDropFile(path, m_settings, collector, leftAs, &wait);
  const std::string original = IsClaimPath(path) ? OriginalOfClaim(path) : path;
  if (step == DropFileStep::waiting) {
    const std::string& claim = wait.claim;
    Waiting next;
    next.lockFd = wait.lockFd;
    next.tries = before.tries + 1;
    next.pauseMilliseconds = m_retryPauses.Next(before.tries == 0 ? 0 : before.pauseMilliseconds);
    next.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(next.pauseMilliseconds);
    next.notes = std::move(collector.notes);
    next.reason = wait.reason;
    next.named = wait.named;
    next.service = before.service || !wait.progressUnwritten;
    next.disk = before.disk || wait.progressUnwritten;
    next.heldOnServer = wait.heldOnServer;
    if (before.tries == 0 || next.notes != before.notes || next.reason != before.reason) {
      for (const std::string& note : next.notes) m_printer.Note(note);
      m_printer.Note(ClaimWaitText(wait.print, next.named, wait.reason, wait.progressUnwritten) +
                     "; it stays claimed as \"" + claim + "\" and is tried again in " +
                     PauseText(next.pauseMilliseconds) + ", then after pauses that grow to " +
                     PauseText(m_retryPauses.longestMilliseconds) + "; it is named again only when a try ends otherwise.");
    }
    m_waiting[claim] = std::move(next);
    return step;
  }
  for (const std::string& note : collector.notes) m_printer.Note(note);
  // Whoever finishes a request that was said to wait, that another server (or an earlier run) left claimed, or
  // a saved mail that stayed on its server first, says what became of it: the last word on it is never that it is
  // tried again.
  const std::string& named = before.tries > 0 ? before.named : wait.named;
  const std::string what = named.starts_with("mail ") ? named : "drop file \"" + original + "\"";
  if (step == DropFileStep::finished)
    if (const std::string line = ClosingLine(what, before.heldOnServer || wait.heldOnServer, before.service,
                                             before.disk, before.tries + 1, IsClaimPath(path));
        !line.empty())
      m_printer.Note(line);
  return step;
}

void CDirectoryScanning::ReleaseWaiting() {
  for (auto& [claim, waiting] : m_waiting)
    if (waiting.lockFd >= 0) close(waiting.lockFd);
  m_waiting.clear();
}

void CDirectoryScanning::StopSweeping() {
  if (m_sweepSource) g_source_remove(m_sweepSource);
  m_sweepSource = 0;
}

int CDirectoryScanning::SweepClaims(void* self) {
  auto* scanning = static_cast<CDirectoryScanning*>(self);
  return RunCallback(MainLoopFaults(), G_SOURCE_CONTINUE, [&] {
    // Claims that live servers hold are queued too: finding that out is the claim's own first step, and costs a
    // look at one file.
    for (const std::string& folder : scanning->m_sweptFolders)
      for (const std::string& claim : ListClaims(folder)) scanning->QueueDropFile(claim, true);
    return G_SOURCE_CONTINUE;
  });
}

void CDirectoryScanning::Pause(unsigned milliseconds) {
  if (m_pauseSource) g_source_remove(m_pauseSource);
  m_pauseSource = g_timeout_add(milliseconds, &CDirectoryScanning::PauseEnded, this);
}

int CDirectoryScanning::PauseEnded(void* self) {
  auto* scanning = static_cast<CDirectoryScanning*>(self);
  scanning->m_pauseSource = 0;
  return RunCallback(MainLoopFaults(), G_SOURCE_REMOVE, [&] {
    if (scanning->m_wake) scanning->m_wake();
    return G_SOURCE_REMOVE;
  });
}

}  // namespace zt
