// What the mailbox tests share: a print server's scan configuration of a drop folder and alice's mailbox on a
// private dovecot, the files of its folders, and mail bodies in their encodings (her password in its settings:
// app/mail_and_print_servers_testing.h).
#pragma once

#include <glib.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/label_app.h"
#include "app/mail_and_print_servers_testing.h"
#include "automation/scan_configuration.h"
#include "model/hostile_files_testing.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

// A folder "drop" in temp for a server to watch, holding label as label.lbx, the label the integration mode also
// opens at start (temp/home/temp); its path.
inline std::string DropFolderWithLabel(const TempFolder& temp, const std::vector<uint8_t>& label) {
  std::filesystem::create_directories(temp / "home/temp");
  const std::string drop = temp / "drop";
  std::filesystem::create_directories(drop);
  WriteBytes(drop + "/label.lbx", label);
  WriteBytes(temp / "home/temp/defaultlabelprint.lbx", label);
  return drop;
}

// The files of a folder but what the mailbox check keeps there (the mails' claims, the ledger, the mails' names).
inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (!e.path().filename().string().starts_with(".~Email")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::vector<std::string> NamesEndingIn(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  for (const std::string& name : Names(folder))
    if (name.ends_with(suffix)) names.push_back(name);
  return names;
}

// A print server's scan configuration: `drop` watched for drop files, and alice's mailbox on the private dovecot
// at `server`, whose mails with a subject `filter` matches are saved into `save` under `extension`.
inline std::vector<uint8_t> FolderAndMailbox(const std::string& drop, const std::string& server,
                                             const std::string& filter, const std::string& save,
                                             const std::string& extension, int checkSeconds) {
  ScanConfiguration configuration;
  configuration.emailCheckSeconds = checkSeconds;
  configuration.entries.push_back(std::make_unique<CScanEntry>());
  configuration.entries[0]->m_strFolder = drop;
  configuration.entries[0]->m_strFileMask = "*.dft";
  configuration.entries.push_back(std::make_unique<CScanEntry>());
  CScanEntry& mailbox = *configuration.entries[1];
  mailbox.m_nKind = ScanMailbox;
  mailbox.m_strMailServer = server;
  mailbox.m_strUser = "alice";
  mailbox.m_strSubjectFilter = filter;
  mailbox.m_strSaveFolder = save;
  mailbox.m_strSaveExtension = extension;
  return WriteScanConfiguration(configuration);
}

inline std::string Base64(const std::string& bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

inline std::string Utf16LeWithMark(const std::string& utf8) {
  std::string out("\xff\xfe");
  for (const char16_t unit : Utf8ToUtf16(utf8)) out += {char(unit & 0xff), char(unit >> 8)};
  return out;
}

// The files a process holds open, by the paths they were opened under.
inline std::vector<std::string> OpenFiles(pid_t pid) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code linkError;
    const std::filesystem::path target = std::filesystem::read_symlink(e.path(), linkError);
    if (!linkError) paths.push_back(target.string());
  }
  return paths;
}

}  // namespace zt::testing
