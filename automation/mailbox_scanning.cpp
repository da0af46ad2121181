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

#include "automation/match_wildcard.h"
#include "platform/core/program_folder.h"

namespace zt {

std::string SaveMailMessage(const std::string& folder, const std::string& extension, const std::string& body,
                            uint64_t tick, std::string* error) {
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  const std::string temp = prefix + ".~EmailMsg" + std::to_string(tick) + ".part";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "\"" + temp + "\" cannot be created: " + std::strerror(errno);
    return {};
  }
  size_t written = 0;
  while (written < body.size()) {
    const ssize_t n = write(fd, body.data() + written, body.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = written == body.size() && fsync(fd) == 0;
  close(fd);
  if (!ok) {
    *error = "\"" + temp + "\" cannot be written";
    unlink(temp.c_str());
    return {};
  }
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

CMailboxScanning::CMailboxScanning(std::function<void(const std::string&)> note) : m_note(std::move(note)) {
  m_clock = [] {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  };
}

CMailboxScanning::~CMailboxScanning() { Stop(); }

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
    const std::string folder = ToNativePath(entry->m_strSaveFolder);
    for (int32_t number = 1; number <= count; ++number) {
      CMailMessage message;
      if (!pop.Retrieve(number, &message)) {
        Note(*entry, pop.GetLastResponse());
        if (!pop.IsConnected()) break;
        continue;
      }
      if (!MatchWildcard(entry->m_strSubjectFilter, message.GetSubject())) continue;
      std::string error;
      const std::string saved =
          SaveMailMessage(folder, entry->m_strSaveExtension, message.GetBody(), m_clock(), &error);
      if (saved.empty()) {
        Note(*entry, "message " + std::to_string(number) + " stays on the server: " + error + ".");
        continue;
      }
      if (!pop.Delete(number)) Note(*entry, pop.GetLastResponse());
    }
  }
}

void CMailboxScanning::DisconnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanMailbox || !entry->m_bMailboxChecked) continue;
    entry->m_bMailboxChecked = 0;
    if (!entry->m_popClient.Disconnect())
      Note(*entry, entry->m_popClient.GetLastResponse() + " (Unable to disconnect from server)");
  }
}

void CMailboxScanning::Start(std::vector<std::unique_ptr<CScanEntry>>* entries, int32_t intervalSeconds) {
  Stop();
  m_entries = entries;
  CheckMailboxes(*entries);
  m_timer =
      g_timeout_add(static_cast<unsigned>(std::max(intervalSeconds, 0)) * 1000u, &CMailboxScanning::OnTimer, this);
}

void CMailboxScanning::Stop() {
  if (m_timer) g_source_remove(m_timer);
  m_timer = 0;
}

int CMailboxScanning::OnTimer(void* self) {
  auto* scanning = static_cast<CMailboxScanning*>(self);
  if (scanning->m_entries) scanning->CheckMailboxes(*scanning->m_entries);
  return G_SOURCE_CONTINUE;
}

}  // namespace zt
