// The application's part in unattended printing from watched folders: the scanning commands, the scan
// configuration file and the file-handling settings that drop-file jobs read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "app/label_app.h"
#include "app/label_app_drop_file_printer.h"
#include "automation/drop_file_job.h"
#include "platform/core/durable_file.h"
#include "platform/core/program_folder.h"
#include "platform/core/regular_file.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/window_runtime.h"

namespace zt {
namespace {

// The limit is 16,777,216 bytes; a larger file is refused with a message instead of being read
// into memory.
constexpr uint64_t kMaxScanConfigurationBytes = 16 * 1024 * 1024;

// A watched folder that others may write to lets them print anything the program may print.
void WarnOfOpenFolder(const std::string& folder) {
  // Looks at the write bits for group and others: 0775 or 0777 draws the warning, 0755 does not.
  // It only warns and never stops the scan, and a folder that stat cannot reach is passed over
  // silently.
  struct stat st {};
  if (stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)))
    std::cerr << "Zentagra: the watched folder \"" << folder
              << "\" may be written by other users; whatever they drop there prints.\n";
}

}  // namespace

// Has to run before the other scanning methods, which use m_directoryScanning directly. The
// drop-file printer is made first because the scanner is built with a reference to it, so it must
// also live as long as the scanner does.
void CLabelApp::RegisterScanningCommands() {
  m_dropFilePrinter = std::make_unique<CLabelAppDropFilePrinter>(*this);
  // The callback does nothing but wake the main loop; no file is printed inside it.
  m_directoryScanning = std::make_unique<CDirectoryScanning>(*m_dropFilePrinter, [this] { MainLoop().Wake(); });
  OnCommand(ID_START_DIRECTORY_SCAN, [this] { OnStartDirectoryScanning(); });
  OnCommand(ID_STOP_DIRECTORY_SCAN, [this] { OnStopDirectoryScanning(); });
  OnCommand(ID_OPEN_CONFIGURATION, [this] { OpenScanConfiguration(); });
  OnCommand(ID_SAVE_CONFIGURATION, [this] { SaveScanConfiguration(); });
  // Both rules ask for the state each time they run, so exactly one of Start and Stop is enabled.
  OnUpdateCommand(ID_START_DIRECTORY_SCAN, [this](CCmdUI& ui) { ui.Enable(!IsDirectoryScanning()); });
  OnUpdateCommand(ID_STOP_DIRECTORY_SCAN, [this](CCmdUI& ui) { ui.Enable(IsDirectoryScanning()); });
  RegisterEnterpriseCommands();
}

// Collects the values as they stand at the moment of the call. StartAllDirectoryWatchers passes
// them to the scanner just before it starts.
DropFileSettings CLabelApp::GetDropFileSettings() const {
  DropFileSettings settings;
  settings.newExtension = m_strNewExtension;
  settings.renameFiles = m_bRenameFiles;
  settings.lockoutSeconds = m_nFileLockoutSeconds;
  DropFileKeywords& k = settings.keywords;
  k.separator = m_jobOptions.m_strPromptSep;
  k.print = m_jobOptions.m_strPrintKeyword;
  k.quantity = m_jobOptions.m_strQuantityLineKeyword;
  k.duplicates = m_jobOptions.m_strDuplicatesKeyword;
  k.format = m_jobOptions.m_strFormatKeyword;
  k.jobName = m_jobOptions.m_strJobNameKeyword;
  k.printerName = m_jobOptions.m_strPrinterNameKeyword;
  k.printerNumber = m_jobOptions.m_strPrinterNumKeyword;
  k.printToFile = m_jobOptions.m_strPrintToFileKeyword;
  return settings;
}

void CLabelApp::QueueDropFile(const std::string& path, bool checkDuplicates) {
  m_directoryScanning->QueueDropFile(path, checkDuplicates);
}

int CLabelApp::QueueExistingFiles(const CScanEntry& entry) { return m_directoryScanning->QueueExistingFiles(entry); }

// Changes no state; it wakes the main loop so that waiting files get their turn.
void CLabelApp::EnableQueueProcessing() { MainLoop().Wake(); }

// Starts without any question, which is why the confirmation sits in OnStartDirectoryScanning.
// When scanning already runs it returns first, so the settings of a running scan are not replaced.
void CLabelApp::StartAllDirectoryWatchers() {
  if (m_directoryScanning->IsScanning()) return;
  m_directoryScanning->SetSettings(GetDropFileSettings());
  const std::string defaultFolder = ProgramFolderPath("\\temp");
  for (const auto& entry : m_scanEntries) {
    // Mailboxes and entries without a folder or mask have no folder to prepare. They are skipped
    // in this loop only; Start still receives the whole list.
    if (entry->m_nKind != ScanWatchedFolder || entry->m_strFolder.empty() || entry->m_strFileMask.empty()) continue;
    // Both sides of the comparison below have to be native paths, or the default folder would not
    // be recognized and its mode not set.
    const std::string folder = ToNativePath(entry->m_strFolder);
    // The program's own drop folder is for its user alone.
    if (folder == defaultFolder && mkdir(folder.c_str(), 0700) != 0) chmod(folder.c_str(), 0700);
    // Comes after the step that sets the default folder to 0700, so a looser mode it had before
    // causes no warning.
    WarnOfOpenFolder(folder);
  }
  m_directoryScanning->Start(m_scanEntries);
}

// The menu's way to start. The check for a running scan comes before the question, so a repeated
// command asks nothing. A running mailbox scan or an unattended restart skips both boxes, since in
// the latter case nobody may be there to answer; any answer but Yes leaves scanning off.
void CLabelApp::OnStartDirectoryScanning() {
  if (m_directoryScanning->IsScanning()) return;
  if (!m_bEmailScanning && !m_bUnattendedRestart) {
    if (ShowUserMessage("Selecting this option will cause Zentagra to scan a directory continuously for drop-files "
                        "and print them. Do you want to continue ?",
                        "Confirm Directory Scan", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    ShowUserMessage(
        "Scanning started.  If you minimize the program now, it will be minimized to the system tray instead of the "
        "taskbar. Double click the tray icon to restore the window.",
        "Note", MB_OK | MB_ICONEXCLAMATION);
  }
  StartAllDirectoryWatchers();
}

void CLabelApp::OnStopDirectoryScanning() {
  m_directoryScanning->Stop(m_scanEntries);
}

std::string CLabelApp::GetPrinterNameByNumber(const std::string& numberText) const {
  // The zt:: is needed: inside the class the plain name finds this member, which hides the free
  // function that takes the two lists.
  return zt::GetPrinterNameByNumber(numberText, m_printerNames, m_printerNumbers);
}

std::string CLabelApp::MailPasswordValueName(const std::string& user, const std::string& server) {
  return std::string(kMailPasswordValue) + "." + user + "@" + server;
}

// Leaves the entries empty. Saving adds copies of them, and loading uses the result as the
// starting point for what it reads.
ScanConfiguration CLabelApp::CurrentScanConfiguration() const {
  ScanConfiguration c;
  c.newExtension = m_strNewExtension;
  c.lockoutSeconds = m_nFileLockoutSeconds;
  c.renameFiles = m_bRenameFiles;
  c.emailCheckSeconds = m_nEmailCheckSeconds;
  c.printerNames = m_printerNames;
  c.printerNumbers = m_printerNumbers;
  c.restartHour = m_nRestartHour;
  c.restartMinute = m_nRestartMinute;
  return c;
}

// Returns 0 when the configuration was taken over and 1 when it was not. The file is read into a
// local, so a failure at any point leaves the configuration in use as it was; an empty why is the
// mark of success.
int CLabelApp::LoadScanConfiguration(const std::string& path) {
  std::vector<uint8_t> bytes;
  // Begins with the values in use, so a field that the reader does not set keeps its present
  // value.
  ScanConfiguration read = CurrentScanConfiguration();
  std::string why;
  if (path.empty()) {
    why = "no file is named";
  } else {
    switch (const RegularFileError error = ReadRegularFile(path, kMaxScanConfigurationBytes, bytes)) {
      case RegularFileError::none:
        if (!ReadScanConfiguration(bytes, &read, &why)) why = "it is damaged (" + why + ")";
        break;
      case RegularFileError::tooLarge:
        why = DescribeReadError(RegularFileError::tooLarge, kMaxScanConfigurationBytes) + ", more than one holds";
        break;
      default: why = DescribeReadError(error, kMaxScanConfigurationBytes); break;
    }
  }
  if (why.empty()) {
    ApplyScanConfiguration(std::move(read));
    return 0;
  }
  const std::string line = "The scan configuration \"" + path + "\" cannot be read: " + why + ".";
  // Without a display the one line is all anyone sees; with one, the note comes as it always did.
  if (HasRuntime() && Runtime().HasWindows()) {
    // The box carries only a short note, so the path and the reason go to standard error.
    std::cerr << "Zentagra: " << line << "\n";
    ShowUserMessage("Error Opening File", "Note", MB_OK | MB_ICONEXCLAMATION);
  } else {
    ShowUserMessage(line, "Zentagra", MB_OK | MB_ICONSTOP);
  }
  return 1;
}

// The passwords are settled while the entries still belong to read; only then are they moved into
// the application, replacing the old list as a whole.
void CLabelApp::ApplyScanConfiguration(ScanConfiguration read) {
  // Passwords live in the settings; one that an older file carries moves there.
  for (auto& entry : read.entries) {
    const std::string name = MailPasswordValueName(entry->m_strUser, entry->m_strMailServer);
    if (!entry->m_strPassword.empty()) {
      // A failed write is reported but does not stop the load: the entry still holds the password
      // for this run.
      if (!WriteProfileString(kScanSection, name, entry->m_strPassword))
        std::cerr << "Zentagra: the mailbox password of \"" << entry->m_strUser << "@" << entry->m_strMailServer
                  << "\" cannot be kept in the settings.\n";
    } else {
      // Looks for the mailbox's own password first, then for the one stored without a mailbox
      // name, and takes the default when neither is there.
      entry->m_strPassword = FindProfileString(kScanSection, name)
                                 .value_or(GetProfileString(kScanSection, kMailPasswordValue, kDefaultMailPassword));
    }
  }
  // The entries go with their watchers; folders of the new ones are watched from the next start.
  m_scanEntries = std::move(read.entries);
  m_strNewExtension = read.newExtension;
  m_nFileLockoutSeconds = read.lockoutSeconds;
  m_bRenameFiles = read.renameFiles;
  m_nEmailCheckSeconds = read.emailCheckSeconds;
  m_printerNames = std::move(read.printerNames);
  m_printerNumbers = std::move(read.printerNumbers);
  m_nRestartHour = read.restartHour;
  m_nRestartMinute = read.restartMinute;
}

// Copies the entries field by field so that the password can be left out; it stays in the
// settings. A field added to CScanEntry is saved only if it is copied here too.
ScanConfiguration CLabelApp::ScanConfigurationToSave() const {
  ScanConfiguration c = CurrentScanConfiguration();
  for (const auto& entry : m_scanEntries) {
    auto copy = std::make_unique<CScanEntry>();
    copy->m_nKind = entry->m_nKind;
    copy->m_strFolder = entry->m_strFolder;
    copy->m_strFileMask = entry->m_strFileMask;
    copy->m_strMailServer = entry->m_strMailServer;
    copy->m_strUser = entry->m_strUser;
    copy->m_strSaveExtension = entry->m_strSaveExtension;
    copy->m_strSubjectFilter = entry->m_strSubjectFilter;
    copy->m_strSaveFolder = entry->m_strSaveFolder;
    c.entries.push_back(std::move(copy));
  }
  return c;
}

// Shows the message for a failed write itself, so a caller needs the result only to decide what to
// do next.
bool CLabelApp::WriteScanConfigurationFile(const std::string& path) {
  const std::vector<uint8_t> bytes = WriteScanConfiguration(ScanConfigurationToSave());
  // Readable by its owner only.
  ReplaceOptions options;
  options.ownerOnly = true;
  const bool written =
      ReplaceFileDurably(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, options);
  if (!written) {
    ShowUserMessage("Error Saving File", "Note", MB_OK | MB_ICONEXCLAMATION);
  }
  return written;
}

// A missing runtime or a cancelled prompt ends without a message. The result is 0 in each case,
// also when the write failed.
int CLabelApp::SaveScanConfiguration() {
  std::string path;
  if (!HasRuntime() || !Runtime().PromptFileName(false, "Server Info Files (*.lbi)|*.lbi|", {}, path)) return 0;
  // Completes the chosen name: "server" is saved as "server.lbi".
  WriteScanConfigurationFile(ScanConfigurationFileName(path));
  return 0;
}

void CLabelApp::OpenScanConfiguration() {
  std::string path;
  if (!HasRuntime() || !Runtime().PromptFileName(true, "Server Info Files (*.lbi)|*.lbi|", {}, path)) return;
  // An accepted prompt with an empty name gets the short note here, before LoadScanConfiguration
  // could report it in its longer form.
  if (path.empty()) {
    ShowUserMessage("Error Opening File", "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  LoadScanConfiguration(path);
}

}  // namespace zt
