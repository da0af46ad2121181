#include "automation/mailbox_scanning.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <string_view>

#include "automation/mail_content.h"
#include "platform/core/c_callback.h"
#include "automation/mail_ledger.h"
#include "automation/match_wildcard.h"
#include "platform/core/program_folder.h"

namespace zt {

namespace {

// Messages saved whose deletion the server has not confirmed yet, a ledger for each mailbox in its save folder
// (mailboxes that save into one folder never rewrite each other's lines). A check killed before its QUIT finds
// them there.
constexpr const char* kLedgerName = ".~EmailSaved.";
constexpr const char* kTempPrefix = ".~EmailMsg";
constexpr const char* kTempSuffix = ".part";

std::string FolderPrefix(const std::string& folder) { return folder.ends_with('/') ? folder : folder + "/"; }

std::string MailboxKey(const CScanEntry& entry) {
  std::string key = entry.m_strUser + "@" + entry.m_strMailServer;
  for (char& c : key)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return key;
}

std::string LedgerPath(const std::string& prefix, const std::string& mailbox) {
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, mailbox.data(), mailbox.size());
  const std::string path = prefix + kLedgerName + std::string(digest, 16);
  g_free(digest);
  return path;
}

bool WriteAllSynced(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return fsync(fd) == 0;
}

// The ledger keeps a temporary file by its name in the save folder.
std::string TempNameInFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string WriteMailMessage(const std::string& folder, const std::string& body, uint64_t tick, std::string* error) {
  const std::string temp = FolderPrefix(folder) + kTempPrefix + std::to_string(tick) + kTempSuffix;
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "the folder \"" + folder + "\" takes no new file: " + std::strerror(errno);
    return {};
  }
  const bool ok = WriteAllSynced(fd, body);
  close(fd);
  if (!ok) {
    *error = "the folder \"" + folder + "\" takes no more bytes";
    unlink(temp.c_str());
    return {};
  }
  return temp;
}

std::string PlaceMailMessage(const std::string& temp, const std::string& folder, const std::string& extension,
                             uint64_t tick, std::string* error) {
  const std::string prefix = FolderPrefix(folder);
  // A rename, not a link: folder watchers see a file moved in, but a new link only as a created file, which
  // they rightly ignore (a created file may still be written).
  for (uint64_t n = tick; n < tick + 1000; ++n) {
    const std::string path = prefix + "~EmailMsg" + std::to_string(n) + extension;
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return path;
    if (errno != EEXIST) {
      *error = "\"" + path + "\" cannot be made: " + std::strerror(errno);
      unlink(temp.c_str());
      return {};
    }
  }
  *error = "no free name for a saved message in \"" + folder + "\"";
  unlink(temp.c_str());
  return {};
}

std::string SaveMailMessage(const std::string& folder, const std::string& extension, const std::string& body,
                            uint64_t tick, std::string* error) {
  const std::string temp = WriteMailMessage(folder, body, tick, error);
  return temp.empty() ? std::string() : PlaceMailMessage(temp, folder, extension, tick, error);
}

CMailboxScanning::CMailboxScanning(std::function<void(const std::string&)> note) : m_note(std::move(note)) {
  m_clock = [] {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  };
}

CMailboxScanning::~CMailboxScanning() { Stop(); }

void CMailboxScanning::NoteOnce(const CScanEntry& entry, const std::string& mail, const std::string& text) {
  if (m_named.insert(mail + "\n" + text).second) Note(entry, text);
}

void CMailboxScanning::Note(const CScanEntry& entry, const std::string& text) {
  const std::string line = "Mailbox " + entry.m_strUser + "@" + entry.m_strMailServer + ": " + text;
  if (m_note)
    m_note(line);
  else
    std::cerr << "Zentagra: " << line << "\n";
}

bool CMailboxScanning::CheckMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  if (m_busy) return false;
  m_busy = true;
  ConnectMailboxes(entries);
  FetchMatchingMessages(entries);
  DisconnectMailboxes(entries);
  m_busy = false;
  return true;
}

void CMailboxScanning::ConnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanMailbox) continue;
    entry->m_bMailboxChecked = 0;
    if (entry->m_strMailServer == kPlaceholderMailServer) continue;
    CPopClient& pop = entry->m_popClient;
    pop.SetOptions(m_options);
    if (!pop.Connect(entry->m_strMailServer, entry->m_strUser, entry->m_strPassword)) {
      Note(*entry, pop.GetLastResponse() + " (Unable to connect to server)");
      continue;
    }
    if (!pop.Noop()) {
      Note(*entry, pop.GetLastResponse());
      pop.Disconnect();
      continue;
    }
    entry->m_bMailboxChecked = 1;
  }
}

void CMailboxScanning::FetchMatchingMessages(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanMailbox || !entry->m_bMailboxChecked) continue;
    CPopClient& pop = entry->m_popClient;
    int32_t count = 0;
    if (!pop.Statistics(&count, nullptr)) {
      Note(*entry, pop.GetLastResponse());
      continue;
    }
    const std::string folder = ToNativePath(entry->m_strSaveFolder), prefix = FolderPrefix(folder);
    const std::string mailbox = MailboxKey(*entry), ledger = LedgerPath(prefix, mailbox);
    // The uids the server has, asked first: of the ledger, only the lines of these messages are kept in memory.
    std::vector<std::string> uids(static_cast<size_t>(std::max(count, 0)));
    std::vector<char> known(uids.size(), 0);
    std::set<std::string> present;
    bool everyUid = true;
    for (int32_t number = 1; number <= count; ++number) {
      known[number - 1] = pop.UniqueId(number, &uids[number - 1]);
      if (known[number - 1])
        present.insert(uids[number - 1]);
      else
        everyUid = false;
    }
    // A check killed after saving and before its QUIT left its messages in the ledger: what was not yet in
    // place goes there now, and none of them is saved again. A recorded message the server no longer has was
    // deleted at a QUIT whose check was killed before it could say so.
    std::set<std::string> saved;
    bool stale = false;
    const bool readable = ForEachMailLedgerLine(ledger, mailbox, [&](const MailLedgerLine& line) {
      if (present.count(line.uid))
        saved.insert(line.uid);
      else
        stale = true;
      struct stat st {};
      if (!line.temp.empty() && lstat((prefix + line.temp).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        std::string error;
        if (PlaceMailMessage(prefix + line.temp, folder, entry->m_strSaveExtension, m_clock(), &error).empty())
          Note(*entry, "a saved message cannot be put in place: " + error + ".");
      }
    });
    if (!readable)
      Note(*entry, "the list of saved messages \"" + ledger + "\" cannot be read: " +
                       (errno == ENXIO ? std::string("it is not a regular file") : std::strerror(errno)) + ".");
    std::vector<std::string>& deleted = m_deleted[mailbox];
    for (int32_t number = 1; number <= count; ++number) {
      const std::string& uid = uids[number - 1];
      const bool isKnown = known[number - 1];
      if (isKnown && saved.count(uid)) {
        if (pop.Delete(number))
          deleted.push_back(uid);
        else
          Note(*entry, pop.GetLastResponse());
        continue;
      }
      CMailMessage message;
      if (!pop.Retrieve(number, &message)) {
        Note(*entry, pop.GetLastResponse());
        if (!pop.IsConnected()) {
          everyUid = false;
          break;
        }
        continue;
      }
      const MailContent content = ReadMailContent(message.m_text, entry->m_strSaveExtension);
      if (!MatchWildcard(entry->m_strSubjectFilter, content.subject)) continue;
      // A mail that cannot be saved stays on the server, named once by this program's run, not at every check.
      const std::string named = mailbox + "\t" + (isKnown ? uid : content.id + "\t" + content.subject);
      if (!content.error.empty()) {
        NoteOnce(*entry, named, MailName(content) + " stays on the server: " + content.error + ".");
        continue;
      }
      std::string error;
      const uint64_t tick = m_clock();
      const std::string temp = WriteMailMessage(folder, content.body, tick, &error);
      // Into the ledger before it is in place, so that no kill can leave it both saved and unrecorded.
      if (!temp.empty() && isKnown && !AppendMailLedgerLine(ledger, {mailbox, uid, TempNameInFolder(temp)}))
        Note(*entry, "the list of saved messages \"" + ledger + "\" cannot be written: " +
                         (errno == ENXIO ? std::string("it is not a regular file") : std::strerror(errno)) + ".");
      const std::string path =
          temp.empty() ? std::string() : PlaceMailMessage(temp, folder, entry->m_strSaveExtension, tick, &error);
      if (path.empty()) {
        NoteOnce(*entry, named, MailName(content) + " stays on the server: " + error + ".");
        continue;
      }
      if (pop.Delete(number)) {
        if (isKnown) deleted.push_back(uid);
      } else {
        Note(*entry, pop.GetLastResponse());
      }
    }
    if (everyUid && stale &&
        !RewriteMailLedger(ledger, mailbox, [&](const MailLedgerLine& line) { return present.count(line.uid) > 0; }))
      Note(*entry, "the list of saved messages cannot be written.");
  }
}

void CMailboxScanning::DisconnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanMailbox || !entry->m_bMailboxChecked) continue;
    entry->m_bMailboxChecked = 0;
    const std::string mailbox = MailboxKey(*entry);
    std::vector<std::string> deleted = std::move(m_deleted[mailbox]);
    m_deleted.erase(mailbox);
    if (!entry->m_popClient.Disconnect()) {
      Note(*entry, entry->m_popClient.GetLastResponse() + " (Unable to disconnect from server)");
      continue;
    }
    // The server has deleted them: they leave the ledger.
    if (deleted.empty()) continue;
    const std::string ledger = LedgerPath(FolderPrefix(ToNativePath(entry->m_strSaveFolder)), mailbox);
    const std::set<std::string> gone(deleted.begin(), deleted.end());
    if (!RewriteMailLedger(ledger, mailbox, [&](const MailLedgerLine& line) { return !gone.count(line.uid); }))
      Note(*entry, "the list of saved messages cannot be written.");
  }
}

void CMailboxScanning::Start(std::vector<std::unique_ptr<CScanEntry>>* entries, int32_t intervalSeconds) {
  Stop();
  m_entries = entries;
  CheckMailboxes(*entries);
  const unsigned seconds = static_cast<unsigned>(std::max(intervalSeconds, kMinCheckSeconds));
  m_timer = g_timeout_add(seconds * 1000u, &CMailboxScanning::OnTimer, this);
}

void CMailboxScanning::Stop() {
  if (m_timer) g_source_remove(m_timer);
  m_timer = 0;
}

int CMailboxScanning::OnTimer(void* self) {
  auto* scanning = static_cast<CMailboxScanning*>(self);
  return RunCallback(MainLoopFaults(), G_SOURCE_CONTINUE, [&] {
    if (scanning->m_entries) scanning->CheckMailboxes(*scanning->m_entries);
    return G_SOURCE_CONTINUE;
  });
}

}  // namespace zt
