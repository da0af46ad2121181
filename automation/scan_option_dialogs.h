// The logic of the integration menu's dialogs: Directory Scan Options (337), Email Scan Options (340), Schedule
// Auto-Restart of Scanning (371) and the rows of the Process Queue window (338). The windows bind each control
// to Ctl(id) and end with OnOK.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zt {

struct ScanDialogControl {
  std::string text;
  bool enabled = true;
  bool checked = false;
};

// The extension of processed files or saved mail as OK takes it: trimmed, empty gives fallback, a text of 2 to
// 8 characters without a leading "." gets one.
std::string NormalizeScanExtension(const std::string& typed, const std::string& fallback);

// The folder browser of the options dialogs: opens at folder; true, with folder replaced, when one was chosen.
bool BrowseForFolder(const std::string& title, std::string& folder);

class CDirectoryScanDlg {
 public:
  static constexpr int32_t kBrowse = 1089, kFolder = 1365, kMask = 1366, kExtension = 1367, kRename = 1368,
                           kLockout = 1369, kAnsiCodePage = 1370;

  // The lines of the code page list: each ANSI code page as "1252 Western European"; a setting that names
  // none comes last, as it stands, so that it is seen.
  std::vector<std::string> AnsiCodePageChoices() const;
  void OnInitDialog();
  void OnRenameClicked();
  // The folder browser: true with a folder chosen.
  std::function<bool(const std::string& title, std::string& folder)> m_browseFolder = BrowseForFolder;
  void OnBrowse();
  // Always ends the dialog; a lockout time below 1 becomes 1 with a note.
  bool OnOK();

  ScanDialogControl& Ctl(int32_t id) { return m_controls[id]; }

  std::string m_folder, m_mask, m_extension = ".old";
  int32_t m_lockoutSeconds = 10;
  int32_t m_rename = 1;
  // The code page of drop files that are neither marked nor UTF-8 (settings.ini [Text] AnsiCodePage).
  int32_t m_ansiCodePage = 1252;

 private:
  std::map<int32_t, ScanDialogControl> m_controls;
};

class CEmailScanDialog {
 public:
  static constexpr int32_t kBrowse = 1089, kPassword = 1101, kInterval = 1102, kSubject = 1103, kSaveFolder = 1104,
                           kExtension = 1105, kServer = 1369, kUser = 1370;
  static constexpr size_t kMaxTextLength = 200;

  void OnInitDialog();
  std::function<bool(const std::string& title, std::string& folder)> m_browseFolder = BrowseForFolder;
  void OnBrowse();
  bool OnOK();

  ScanDialogControl& Ctl(int32_t id) { return m_controls[id]; }

  std::string m_server, m_user, m_password, m_extension = ".dft", m_subject, m_saveFolder;
  int32_t m_intervalSeconds = 30;

 private:
  std::map<int32_t, ScanDialogControl> m_controls;
};

class CScheduleDialog {
 public:
  static constexpr int32_t kHour = 1608, kMinute = 1609;

  void OnInitDialog();
  // False, after a note, while the hour is not 0 to 23 or the minute not 0 to 59.
  bool OnOK();

  ScanDialogControl& Ctl(int32_t id) { return m_controls[id]; }

  int32_t m_hour = 5, m_minute = 0;

 private:
  std::map<int32_t, ScanDialogControl> m_controls;
};

// The Process Queue list: the newest path first, the next file to print last.
std::vector<std::string> ProcessQueueRows(const std::vector<std::string>& pending);

// The Process Queue window (338): one column "Drop Files", 320 pixels wide, filled when it is shown.
class CProcessViewDlg {
 public:
  static constexpr int32_t kList = 1000;
  static constexpr int32_t kColumnWidth = 320;
  static constexpr const char* kColumnTitle = "Drop Files";

  void SetPending(const std::vector<std::string>* pending) { m_pending = pending; }
  // Fills the rows from the queue (nothing without one).
  void RefreshQueueList();
  const std::vector<std::string>& Rows() const { return m_rows; }

 private:
  const std::vector<std::string>* m_pending = nullptr;
  std::vector<std::string> m_rows;
};

// The daily restart: due on a tick inside the scheduled minute while the switch and directory scanning are on.
bool IsRestartDue(int32_t hour, int32_t minute, int32_t restartHour, int32_t restartMinute, bool autoRestart,
                  bool directoryScanning);
// The confirmation of Enable Auto Restart Scanning, naming the time as "05:00".
std::string AutoRestartQuestion(int32_t hour, int32_t minute);

}  // namespace zt
