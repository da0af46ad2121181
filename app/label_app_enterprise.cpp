// The integration menu's commands beside scanning itself: the options dialogs, the process queue, mailbox
// scanning and the daily restart of directory scanning.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/label_app.h"
#include "automation/restart_state.h"
#include "automation/scan_option_dialogs.h"
#include "platform/core/local_clock.h"
#include "platform/core/reexecute.h"
#include "platform/core/settings.h"
#include "platform/core/text_file.h"
#include "platform/core/user_messages.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

// Shown after a yes to the mailbox question; an unattended restart, or directory scanning already
// running, skips both the question and this note.
constexpr const char* kScanningStarted =
    "Scanning started.  If you minimize the program now, it will be minimized to the system tray instead of the "
    "taskbar. Double click the tray icon to restore the window.";

}  // namespace

// Needs m_directoryScanning to exist already, because the process view is given the address of its
// pending queue. The handlers capture this, so they act on the state at the moment a command runs.
void CLabelApp::RegisterEnterpriseCommands() {
  m_mailboxScanning = std::make_unique<CMailboxScanning>();
  m_processView.SetPending(&m_directoryScanning->PendingFiles());
  OnCommand(ID_DIRECTORY_SCAN_OPTIONS, [this] { OnDirectoryScanOptions(); });
  OnCommand(ID_EMAIL_SCAN_OPTIONS, [this] { OnEmailScanOptions(); });
  OnCommand(ID_VIEW_PROCESS_QUEUE, [this] { OnViewProcessQueue(); });
  OnCommand(ID_START_EMAIL_SCAN, [this] { OnStartEmailScanning(); });
  OnCommand(ID_STOP_EMAIL_SCAN, [this] { OnStopEmailScanning(); });
  OnCommand(ID_ENABLE_AUTO_RESTART, [this] { OnEnableAutoRestart(); });
  OnCommand(ID_SCHEDULE_RESTART_TIME, [this] { OnScheduleRestartTime(); });
  // The options stay disabled while their kind of scanning runs, so the user stops scanning before
  // changing what it works from.
  OnUpdateCommand(ID_DIRECTORY_SCAN_OPTIONS, [this](CCmdUI& ui) { ui.Enable(!IsDirectoryScanning()); });
  OnUpdateCommand(ID_EMAIL_SCAN_OPTIONS, [this](CCmdUI& ui) { ui.Enable(!m_bEmailScanning); });
  OnUpdateCommand(ID_START_EMAIL_SCAN, [this](CCmdUI& ui) { ui.Enable(!m_bEmailScanning); });
  OnUpdateCommand(ID_STOP_EMAIL_SCAN, [this](CCmdUI& ui) { ui.Enable(m_bEmailScanning != 0); });
  OnUpdateCommand(ID_ENABLE_AUTO_RESTART, [this](CCmdUI& ui) {
    ui.Enable(true);
    ui.SetCheck(m_bAutoRestart ? 1 : 0);
  });
}

// Edits the first scan entry, and does nothing unless that entry is a watched folder. The dialog
// works on copies, so cancelling leaves the entry and the settings as they were.
void CLabelApp::OnDirectoryScanOptions() {
  if (m_scanEntries.empty() || m_scanEntries[0]->m_nKind != ScanWatchedFolder) return;
  CScanEntry& entry = *m_scanEntries[0];
  CDirectoryScanDlg dlg;
  dlg.m_folder = entry.m_strFolder;
  dlg.m_mask = entry.m_strFileMask;
  dlg.m_extension = m_strNewExtension;
  dlg.m_lockoutSeconds = m_nFileLockoutSeconds;
  dlg.m_rename = m_bRenameFiles;
  dlg.m_ansiCodePage = GetProfileInt(kTextSection, kAnsiCodePageValue, kDefaultAnsiCodePage);
  const int32_t codePage = dlg.m_ansiCodePage;
  if (!RunDialog(dlg)) return;
  // The code page lives in the settings file, not in a member, and is written only when it
  // changed. A failed write is reported, but the other values of the dialog are still taken over
  // below.
  if (dlg.m_ansiCodePage != codePage && !WriteProfileInt(kTextSection, kAnsiCodePageValue, dlg.m_ansiCodePage))
    ShowUserMessage("The code page " + std::to_string(dlg.m_ansiCodePage) +
                        " cannot be written into settings.ini; drop files are still read in " +
                        std::to_string(codePage) + ".",
                    "Note", MB_OK | MB_ICONEXCLAMATION);
  entry.m_strFolder = dlg.m_folder;
  entry.m_strFileMask = dlg.m_mask;
  m_strNewExtension = dlg.m_extension;
  m_nFileLockoutSeconds = dlg.m_lockoutSeconds;
  m_bRenameFiles = dlg.m_rename;
}

// Works on the second scan entry and does nothing when there are fewer than two. As with the
// folder options, nothing changes until the dialog is confirmed.
void CLabelApp::OnEmailScanOptions() {
  if (m_scanEntries.size() < 2) return;
  CScanEntry& entry = *m_scanEntries[1];
  CEmailScanDialog dlg;
  dlg.m_server = entry.m_strMailServer;
  dlg.m_user = entry.m_strUser;
  dlg.m_password = entry.m_strPassword;
  dlg.m_extension = entry.m_strSaveExtension;
  dlg.m_subject = entry.m_strSubjectFilter;
  dlg.m_saveFolder = entry.m_strSaveFolder;
  dlg.m_intervalSeconds = m_nEmailCheckSeconds;
  if (!RunDialog(dlg)) return;
  // User and server must be stored before the password is written, since the name of its settings
  // value is built from both.
  entry.m_strMailServer = dlg.m_server;
  entry.m_strUser = dlg.m_user;
  entry.m_strPassword = dlg.m_password;
  entry.m_strSaveExtension = dlg.m_extension;
  entry.m_strSubjectFilter = dlg.m_subject;
  entry.m_strSaveFolder = dlg.m_saveFolder;
  m_nEmailCheckSeconds = dlg.m_intervalSeconds;
  // The password is kept in the settings, never in a configuration file.
  WriteProfileString(kScanSection, MailPasswordValueName(entry.m_strUser, entry.m_strMailServer), entry.m_strPassword);
}

// The list is refreshed even when there is no window to show it in.
void CLabelApp::OnViewProcessQueue() {
  m_processView.RefreshQueueList();
  if (m_processQueueWindow) m_processQueueWindow->Show();
}

// A second start while mailbox scanning runs is ignored. Otherwise it asks first, unless directory
// scanning runs or a restart is under way, then reads the connection options afresh from the
// settings, so a changed setting takes effect at the next start.
void CLabelApp::OnStartEmailScanning() {
  if (m_bEmailScanning) return;
  if (!IsDirectoryScanning() && !m_bUnattendedRestart) {
    if (ShowUserMessage("Selecting this option will cause Zentagra to scan a mailbox periodically for drop-files and "
                        "print them. Do you want to continue ?",
                        "Confirm Email Scan", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    ShowUserMessage(kScanningStarted, "Note", MB_OK | MB_ICONEXCLAMATION);
  }
  m_bEmailScanning = 1;
  CPopClient::Options options;
  options.caFile = GetProfilePath(kScanSection, kMailCaFileValue);
  options.allowPlainLogin = GetProfileInt(kScanSection, kAllowPlainLoginValue, 0) != 0;
  // Widened to 64 bits before multiplying: 2048 MiB is 2147483648 bytes, one more than a 32-bit
  // int holds.
  options.maxMessageBytes = uint64_t(MaxMailMiB()) * 1024 * 1024;
  m_mailboxScanning->m_options = options;
  // The scanner gets the address of the entry list, not a copy, but the interval as it is now.
  m_mailboxScanning->Start(&m_scanEntries, m_nEmailCheckSeconds);
}

int CLabelApp::MaxMailMiB() {
  // Written with its default, so that whoever looks for the limit finds it in the settings file.
  if (!FindProfileString(kScanSection, kMaxMailMiBSetting))
    WriteProfileInt(kScanSection, kMaxMailMiBSetting, kDefaultMaxMailMiB);
  const int mib = GetProfileInt(kScanSection, kMaxMailMiBSetting, kDefaultMaxMailMiB);
  // A value out of range is not clamped to the nearest limit: 0 gives the default, not 1. The
  // settings file keeps the bad value, so the message comes again at each call.
  if (mib >= 1 && mib <= kLargestMaxMailMiB) return mib;
  std::cerr << "Zentagra: " << kMaxMailMiBSetting << "=" << mib << " in [" << kScanSection << "] of \""
            << ProfileFilePath() << "\" is not a size from 1 to " << kLargestMaxMailMiB << " MiB; "
            << kDefaultMaxMailMiB << " MiB is used.\n";
  return kDefaultMaxMailMiB;
}

void CLabelApp::OnStopEmailScanning() {
  if (!m_bEmailScanning) return;
  m_mailboxScanning->Stop();
  m_bEmailScanning = 0;
}

// One command switches the daily restart both on and off, depending on m_bAutoRestart; refusing
// the question leaves the state as it was.
void CLabelApp::OnEnableAutoRestart() {
  if (!m_bAutoRestart) {
    if (ShowUserMessage(AutoRestartQuestion(m_nRestartHour, m_nRestartMinute), "Reset Scan", MB_OKCANCEL) != IDOK)
      return;
    m_bAutoRestart = 1;
    m_nRestartTimer = static_cast<int>(MainLoop().SetTimer(m_restartTickMilliseconds, [this] { OnRestartTick(); }));
    return;
  }
  if (ShowUserMessage("This will cancel the Auto-Reset of the scanning process. Do you want to proceed ?", "Reset Scan",
                      MB_OKCANCEL) != IDOK)
    return;
  // -1 stands for no timer, so an id is killed once and then forgotten.
  if (m_nRestartTimer >= 0) MainLoop().KillTimer(static_cast<unsigned>(m_nRestartTimer));
  m_nRestartTimer = -1;
  m_bAutoRestart = 0;
}

// A running restart timer needs no reset, because each tick reads the hour and minute anew.
void CLabelApp::OnScheduleRestartTime() {
  CScheduleDialog dlg;
  dlg.m_hour = m_nRestartHour;
  dlg.m_minute = m_nRestartMinute;
  if (!RunDialog(dlg)) return;
  m_nRestartHour = dlg.m_hour;
  m_nRestartMinute = dlg.m_minute;
}

void CLabelApp::OnRestartTick() {
  const auto now = m_restartClock ? m_restartClock() : CurrentLocalTime();
  // Flooring to days gives local midnight, and the difference is the time of day: 05:00:30 becomes
  // hour 5, minute 0, which matches the default schedule of 5:00.
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::hh_mm_ss<std::chrono::seconds> time(now - day);
  if (!IsRestartDue(static_cast<int32_t>(time.hours().count()), static_cast<int32_t>(time.minutes().count()),
                    m_nRestartHour, m_nRestartMinute, m_bAutoRestart != 0, IsDirectoryScanning()))
    return;
  OnStopDirectoryScanning();
  // Two seconds later the program starts again; a one-shot timer.
  auto restart = std::make_shared<unsigned>(0);
  *restart = MainLoop().SetTimer(2000, [this, restart] {
    // The timer must go before the restart: if starting again fails, RestartProgram returns and
    // the timer would otherwise fire every two seconds. The id is shared through a pointer because
    // the handler is built before SetTimer returns it.
    MainLoop().KillTimer(*restart);
    RestartProgram();
  });
}

// Saves the state to a file, names that file to the new program in an environment variable, and
// replaces this process. Whatever lies after the start attempt runs only when a step failed.
void CLabelApp::RestartProgram() {
  RestartState state;
  // Mailbox passwords are not in this configuration; the restarted program finds them in the
  // settings.
  state.configuration = ScanConfigurationToSave();
  state.autoRestart = m_bAutoRestart;
  state.emailScanning = m_bEmailScanning;
  std::string why;
  const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtimeFolder && *runtimeFolder ? runtimeFolder : "";
  // Falls back to the temporary folder when the runtime folder is unset, empty or not writable.
  if (folder.empty() || access(folder.c_str(), W_OK) != 0) folder = std::filesystem::temp_directory_path().string();
  const std::string path = SaveRestartStateFile(state, folder, &why);
  if (!path.empty()) {
    std::vector<std::string> arguments{"zentagra"};
    arguments.insert(arguments.end(), m_arguments.begin(), m_arguments.end());
    std::cerr << "Zentagra: the daily restart starts the program again.\n";
    why = (m_reexecute ? m_reexecute : ReexecuteSelf)(arguments, {{kRestartStateVariable, path}});
    // Reached only when the program did not start again, so no one else will take the state file.
    unlink(path.c_str());
  }
  // Scanning at least goes on in this process.
  std::cerr << "Zentagra: the daily restart could not start the program again (" << why
            << "); scanning restarts in the running program.\n";
  // The flag lets scanning resume with nobody there to answer, and is cleared at once so that a
  // later start from the menu asks again.
  m_bUnattendedRestart = 1;
  OnStartDirectoryScanning();
  m_bUnattendedRestart = 0;
}

bool CLabelApp::RestoreRestartState() {
  const char* named = std::getenv(kRestartStateVariable);
  if (!named) return false;
  const std::string path = named;
  // The path is copied first, since the text from getenv may not outlive this call. Removing the
  // variable keeps later child processes from inheriting a path that has been used.
  unsetenv(kRestartStateVariable);
  RestartState state;
  std::string why;
  if (!TakeRestartStateFile(path, &state, &why)) {
    std::cerr << "Zentagra: the state of the daily restart cannot be read: " << why << "\n";
    return false;
  }
  // The configuration goes in before scanning starts, which works from its entries. Only that
  // member is moved out, so the two flags of the state can still be read below.
  ApplyScanConfiguration(std::move(state.configuration));
  // Started again as the restart left it, without a question.
  m_bUnattendedRestart = 1;
  StartAllDirectoryWatchers();
  if (state.emailScanning) OnStartEmailScanning();
  m_bUnattendedRestart = 0;
  if (state.autoRestart) {
    m_bAutoRestart = 1;
    // Sets the timer directly, because OnEnableAutoRestart would put its question to an unattended
    // machine.
    m_nRestartTimer = static_cast<int>(MainLoop().SetTimer(m_restartTickMilliseconds, [this] { OnRestartTick(); }));
  }
  std::cerr << "Zentagra: started again by the daily restart.\n";
  return true;
}

}  // namespace zt
