// One source of unattended printing: a watched folder or a POP3 mailbox. Every entry carries all the
// settings; each operation looks only at the entries of its kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/pop_client.h"
#include "platform/watch/directory_watcher.h"

namespace zt {

enum ScanEntryKind : int32_t { ScanWatchedFolder = 0, ScanMailbox = 1 };

class CScanEntry {
 public:
  int32_t m_nKind = ScanWatchedFolder;
  // Program text (Windows-1252), as the scan configuration file holds them.
  std::string m_strFolder;
  std::string m_strFileMask;
  std::string m_strMailServer;
  std::string m_strUser;
  std::string m_strPassword;
  std::string m_strSaveExtension;
  std::string m_strSubjectFilter;
  std::string m_strSaveFolder;
  // Whether the mailbox was connected in the current mailbox check.
  int32_t m_bMailboxChecked = 0;
  // Watches the folder while directory scanning runs; goes with the entry.
  CDirectoryWatcher m_watcher;
  // The mailbox's client; a connected one says QUIT when the entry goes.
  CPopClient m_popClient;
};

}  // namespace zt
