// One source of unattended printing: a watched folder or a POP3 mailbox. Every entry carries all the
// settings; each operation looks only at the entries of its kind.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

enum ScanEntryKind : int32_t { ScanWatchedFolder = 0, ScanMailbox = 1 };

class CScanEntry {
 public:
  int32_t m_nKind = ScanWatchedFolder;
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
};

}  // namespace zt
