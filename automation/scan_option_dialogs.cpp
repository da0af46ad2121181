/*
 * Carries settings between member variables and the controls of the scan dialogs, and holds the
 * small rules about them. OnInitDialog fills the controls from the members and OnOK reads them
 * back, so the members must be set before the one and are up to date after the other. The
 * directory and mailbox dialogs correct a bad number and accept, whereas the restart-time dialog
 * refuses it and stores nothing. The free functions at the end order the queue rows, and decide
 * and describe the daily restart.
 */
#include "automation/scan_option_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "platform/controls/folder_dialog.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

// A whole number as the numeric edits give one: digits only, else false.
bool ReadWholeNumber(const std::string& text, int32_t* value) {
  const std::string t = Trim(text);
  bool negative = false;
  size_t i = 0;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) negative = t[i++] == '-';
  // A lone sign or an empty text is no number, and nine digits at most keep n within 999999999, so
  // that 32 bits cannot overflow. On failure *value is not touched.
  if (i >= t.size() || t.size() - i > 9) return false;
  int32_t n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    n = n * 10 + (t[i] - '0');
  }
  *value = negative ? -n : n;
  return true;
}

std::string TwoDigits(int32_t n) {
  std::string text = std::to_string(n);
  return text.size() == 1 ? "0" + text : text;
}

}  // namespace

std::string NormalizeScanExtension(const std::string& typed, const std::string& fallback) {
  std::string extension = Trim(typed);
  if (extension.empty()) return fallback;
  // "dft" becomes ".dft"; a single character or more than eight are kept as typed, without a dot.
  if (extension.size() >= 2 && extension.size() <= 8 && extension[0] != '.') extension = "." + extension;
  return extension;
}

bool BrowseForFolder(const std::string& title, std::string& folder) {
  CFolderDialog browser(title, folder, CFolderDialog::kReturnOnlyFsDirs);
  if (browser.DoModal() != 1) return false;
  folder = browser.GetFolderPath();
  return true;
}

std::vector<std::string> CDirectoryScanDlg::AnsiCodePageChoices() const {
  std::vector<std::string> choices;
  for (const AnsiCodePageName& page : AnsiCodePages())
    choices.push_back(std::to_string(page.codePage) + " " + page.script);
  // The current setting gets a line of its own when it is not listed, so that OnInitDialog finds
  // one to show.
  if (!IsAnsiCodePage(m_ansiCodePage))
    choices.push_back(std::to_string(m_ansiCodePage) + " names no ANSI code page: such files are refused");
  return choices;
}

void CDirectoryScanDlg::OnInitDialog() {
  // The space after the number makes the match exact: 125 must not pick the line of 1252.
  for (const std::string& choice : AnsiCodePageChoices())
    if (choice.starts_with(std::to_string(m_ansiCodePage) + " ")) Ctl(kAnsiCodePage).text = choice;
  Ctl(kFolder).text = m_folder;
  Ctl(kMask).text = m_mask;
  Ctl(kLockout).text = std::to_string(m_lockoutSeconds);
  Ctl(kRename).checked = m_rename != 0;
  Ctl(kExtension).text = m_extension;
  // Sets the extension's enabled state to fit the check mark just filled in, without waiting for a
  // click.
  OnRenameClicked();
}

void CDirectoryScanDlg::OnRenameClicked() { Ctl(kExtension).enabled = Ctl(kRename).checked; }

void CDirectoryScanDlg::OnBrowse() {
  std::string folder = Ctl(kFolder).text;
  if (m_browseFolder && m_browseFolder("Select the Directory you wish to monitor...", folder))
    Ctl(kFolder).text = folder;
}

bool CDirectoryScanDlg::OnOK() {
  m_folder = Ctl(kFolder).text;
  m_mask = Ctl(kMask).text;
  int32_t lockout = 0;
  if (!ReadWholeNumber(Ctl(kLockout).text, &lockout)) lockout = 0;
  // Text that is no number, zero and negative numbers all end here and are raised to 1; the dialog
  // still accepts.
  if (lockout < 1) {
    ShowUserMessage("File lockout time must be at least 1 second", "Note", MB_OK);
    lockout = 1;
  }
  m_lockoutSeconds = lockout;
  m_rename = Ctl(kRename).checked ? 1 : 0;
  m_extension = NormalizeScanExtension(Ctl(kExtension).text, ".old");
  // Only a listed code page is taken; a setting that names none stays as it was until one is chosen.
  int32_t codePage = 0;
  const std::string chosen = Ctl(kAnsiCodePage).text;
  // Reads the number before the first space, so "1252 ..." gives 1252. The extra line for an
  // unlisted setting parses as well but fails IsAnsiCodePage, which keeps the setting.
  if (ReadWholeNumber(chosen.substr(0, chosen.find(' ')), &codePage) && IsAnsiCodePage(codePage))
    m_ansiCodePage = codePage;
  return true;
}

void CEmailScanDialog::OnInitDialog() {
  Ctl(kServer).text = Left(m_server, static_cast<int>(kMaxTextLength));
  Ctl(kUser).text = Left(m_user, static_cast<int>(kMaxTextLength));
  Ctl(kPassword).text = m_password;
  Ctl(kExtension).text = m_extension;
  Ctl(kSubject).text = m_subject;
  Ctl(kSaveFolder).text = Left(m_saveFolder, static_cast<int>(kMaxTextLength));
  Ctl(kInterval).text = std::to_string(m_intervalSeconds);
}

void CEmailScanDialog::OnBrowse() {
  std::string folder = Ctl(kSaveFolder).text;
  if (m_browseFolder && m_browseFolder("Select the directory to save email...", folder))
    Ctl(kSaveFolder).text = Left(folder, static_cast<int>(kMaxTextLength));
}

bool CEmailScanDialog::OnOK() {
  m_server = Ctl(kServer).text;
  m_user = Ctl(kUser).text;
  m_password = Ctl(kPassword).text;
  m_subject = Ctl(kSubject).text;
  m_saveFolder = Ctl(kSaveFolder).text;
  int32_t interval = 0;
  // The numeric edit holds at most three digits and no sign.
  if (!ReadWholeNumber(Ctl(kInterval).text, &interval)) interval = 0;
  // A check without a pause would log in again and again and starve the drop-file queue.
  if (interval < 1) {
    ShowUserMessage("The mailbox check interval must be at least 1 second", "Note", MB_OK);
    interval = 1;
  }
  m_intervalSeconds = interval;
  m_extension = NormalizeScanExtension(Ctl(kExtension).text, ".txt");
  return true;
}

void CScheduleDialog::OnInitDialog() {
  Ctl(kHour).text = std::to_string(m_hour);
  Ctl(kMinute).text = std::to_string(m_minute);
}

bool CScheduleDialog::OnOK() {
  // Both numbers are checked before either is stored, so a good hour with a bad minute changes
  // nothing.
  int32_t hour = -1, minute = -1;
  if (!ReadWholeNumber(Ctl(kHour).text, &hour) || hour < 0 || hour > 23) {
    ShowUserMessage("Please enter hour in the range 00 to 23", "Note", MB_OK);
    return false;
  }
  if (!ReadWholeNumber(Ctl(kMinute).text, &minute) || minute < 0 || minute > 59) {
    ShowUserMessage("Please enter minutes in the range 00 to 59", "Note", MB_OK);
    return false;
  }
  m_hour = hour;
  m_minute = minute;
  return true;
}

std::vector<std::string> ProcessQueueRows(const std::vector<std::string>& pending) {
  // Built from the back, so the last pending entry becomes the first row.
  return {pending.rbegin(), pending.rend()};
}

void CProcessViewDlg::RefreshQueueList() {
  // The rows are a copy: later changes of the queue show only after the next call, and without a
  // queue the rows stay.
  if (m_pending) m_rows = ProcessQueueRows(*m_pending);
}

// Compares for the very minute, so each call within it gives true, and one a minute later gives
// false.
bool IsRestartDue(int32_t hour, int32_t minute, int32_t restartHour, int32_t restartMinute, bool autoRestart,
                  bool directoryScanning) {
  return autoRestart && directoryScanning && hour == restartHour && minute == restartMinute;
}

std::string AutoRestartQuestion(int32_t hour, int32_t minute) {
  // Hour 5 and minute 0 read as "05:00".
  return "This will schedule Auto-Reset (Restart) of the scanning process at approximately " + TwoDigits(hour) + ":" +
         TwoDigits(minute) + " every day. Do you want to proceed ?";
}

}  // namespace zt
