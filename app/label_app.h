// The application object: decides at start-up whether the program runs as designer, command-line printer or
// unattended print server (integration mode), builds the main window, and stores the unit at exit. It owns
// what lives as long as the process: job options, thermal-printer tables, scan entries, spare documents.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line_info.h"
#include "app/current_printer.h"
#include "automation/directory_scanning.h"
#include "automation/mailbox_scanning.h"
#include "automation/process_queue_window.h"
#include "automation/scan_configuration.h"
#include "automation/scan_entry.h"
#include "automation/scan_option_dialogs.h"
#include "platform/framework/win_app.h"
#include "print/native/thermal_printer_tables.h"
#include "print/print_job_request.h"
#include "resources/command_ids.h"

namespace zt {

class CDocTemplate;
class CDocument;
class CLabelAppDropFilePrinter;
class CLabelAppPrintHost;
class CSplashThread;
class CView;

class CLabelApp : public CWinApp {
 public:
  CLabelApp();
  ~CLabelApp() override;

  bool InitInstance() override;
  int ExitInstance() override;
  bool OnIdle(long count) override;
  bool ProcessMessageFilter(int code, const FrameworkMessage& message) override;
  void OnMainFrameDestroying() override;

  // Mode 2 when the view's toolbox flags have bits 0x1 and 0x80000, 1 with only 0x1, else 0.
  static int ToolboxMode(uint32_t toolboxFlags);
  int RefreshToolbox(CView* view);
  int FillDocumentPool();

  // The profile's unit: "UNITS" of "Reg", 0 to 2, anything else 0.
  static int ReadProfileUnits();

  // Thermal-printer tables, built at start-up and freed at exit.
  CThermalPrinterTables m_thermalTables;

  // What start-up decided about the steps whose windows come with later work (the splash screen, tip of the
  // day, label-stock choice, tray icon, integration label, scan configuration), recorded as it decides.
  struct StartupDecisions {
    bool splashScreen = false;
    bool labelStockChoice = false;
    bool tipOfTheDay = false;
    bool trayIcon = false;
    bool defaultIntegrationLabel = false;
    bool scanConfiguration = false;
    int showCommand = -1;  // of the main window; -1 when it was not shown
  };
  const StartupDecisions& GetStartupDecisions() const { return m_startup; }
  // The unit that ExitInstance wrote, -1 before.
  int GetWrittenUnits() const { return m_nWrittenUnits; }

  uint32_t m_nLastKeyDown = 0;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CDocument*> m_documentPool;
  // 1 when the program runs without the designer (a command-line print, integration mode).
  int m_bPrintMode = 0;
  // PRINTER= (or the printer of a print-to request) of the command line.
  std::string m_strPrintToPrinter;
  int m_bIntegrationMode = 0;
  std::vector<std::string> m_printerNames;
  std::vector<int> m_printerNumbers;
  std::string m_strCurrentPrinter;
  // The current printer that jobs start from.
  CCurrentPrinter m_currentPrinter;
  int SelectPrinter(int32_t index, CPrinterList* list) { return m_currentPrinter.SelectPrinter(index, list); }
  std::string GetDefaultPrinterName() { return m_currentPrinter.GetDefaultPrinterName(); }
  PrinterSettings GetDefaultDevMode() { return m_currentPrinter.GetDefaultDevMode(); }
  // The job options of the command line, read once at start-up.
  CLabelCommandLineInfo m_jobOptions;
  // The request of a command-line print, from those options and the framework's print-to fields.
  PrintJobOptions CommandLineJobOptions(const CCommandLineInfo& shell) const;
  // What print jobs ask of the application; installed for the life of the run.
  std::unique_ptr<CLabelAppPrintHost> m_printHost;
  std::vector<std::unique_ptr<CScanEntry>> m_scanEntries;
  int m_bSilentMode = 0;
  std::vector<double> m_aperturePercentages;

  // Scan settings of unattended printing.
  std::string m_strNewExtension = ".old";
  std::string m_strTemporarySuffix = ".old";
  int m_bRenameFiles = 1;
  int m_nFileLockoutSeconds = 10;
  int m_nEmailCheckSeconds = 30;
  int m_bEmailScanning = 0;
  int m_bAutoRestart = 0;
  int m_nRestartHour = 5;
  int m_nRestartMinute = 0;
  int m_nRestartTimer = -1;
  // The daily restart looks at the clock on each tick (every minute), and restarts in the scheduled minute; a
  // test sets a quicker tick and a clock of its own, before the timer is set.
  void SetRestartTick(unsigned milliseconds, std::function<std::chrono::local_seconds()> clock) {
    m_restartTickMilliseconds = milliseconds;
    m_restartClock = std::move(clock);
  }

  // Unattended printing from watched folders (automation/): the pending drop-file queue and its drain.
  CDirectoryScanning& DirectoryScanning() { return *m_directoryScanning; }
  bool IsDirectoryScanning() const { return m_directoryScanning->IsScanning(); }
  // The file-handling settings above, as drop-file jobs read them.
  DropFileSettings GetDropFileSettings() const;
  void QueueDropFile(const std::string& path, bool checkDuplicates);
  int QueueExistingFiles(const CScanEntry& entry);
  // Starts directory scanning without a question (start-up, daily restart); nothing when it runs.
  void StartAllDirectoryWatchers();
  void EnableQueueProcessing();
  // Commands 33052 and 33053.
  void OnStartDirectoryScanning();
  void OnStopDirectoryScanning();
  std::string GetPrinterNameByNumber(const std::string& numberText) const;
  // The scan configuration file: 0 when loaded; 1 (after "Error Opening File", or without a display one line
  // naming the file and why) when it cannot be read whole, the configuration in use then stays.
  int LoadScanConfiguration(const std::string& path);
  // Writes the configuration to path (".lbi" appended as a saved name gets it); false after "Error Saving File".
  bool WriteScanConfigurationFile(const std::string& path);
  int SaveScanConfiguration();
  void OpenScanConfiguration();
  // The settings' name of a mailbox password: "MailPassword.<user>@<server>".
  static std::string MailPasswordValueName(const std::string& user, const std::string& server);

  // The integration menu (its other commands): options dialogs, the process queue, mailbox scanning and the
  // daily restart of directory scanning.
  void OnDirectoryScanOptions();
  void OnEmailScanOptions();
  void OnViewProcessQueue();
  void OnStartEmailScanning();
  // Whether a mailbox entry names a server of its own (not the placeholder of the default entries).
  bool HasMailboxToCheck() const;
  void OnStopEmailScanning();
  void OnEnableAutoRestart();
  void OnScheduleRestartTime();
  // The restart timer's tick: restarts directory scanning when the local time is in the scheduled minute.
  void OnRestartTick();
  // Starts the program again with the scanning state in a private file; when that fails, directory scanning
  // starts again in this process.
  void RestartProgram();
  // At start-up: takes the state that a daily restart left; false when there is none or it cannot be read.
  bool RestoreRestartState();
  // How the restart starts the program again (tests stand in for it); returns only on failure, with the reason.
  std::function<std::string(const std::vector<std::string>&, const std::vector<std::pair<std::string, std::string>>&)>
      m_reexecute;
  CMailboxScanning& MailboxScanning() { return *m_mailboxScanning; }
  // The Process Queue: its logic, and its window (integration mode with a display only, else null).
  CProcessViewDlg& ProcessView() { return m_processView; }
  IProcessQueueWindow* ProcessQueueWindow() { return m_processQueueWindow.get(); }
  // 1 while the restart starts directory scanning, which then asks nothing.
  int m_bUnattendedRestart = 0;
  static constexpr const char* kMailCaFileValue = "MailCAFile";
  static constexpr const char* kAllowPlainLoginValue = "AllowPlainLogin";
  // The largest mail fetched, from the settings (kMaxMailMiBSetting), which holds it from the first start on.
  static int MaxMailMiB();

  // The mailbox host and password of the default scan entries live in the profile.
  static constexpr const char* kScanSection = "Scan";
  static constexpr const char* kMailServerValue = "MailServer";
  static constexpr const char* kMailPasswordValue = "MailPassword";
  static constexpr const char* kDefaultMailServer = "pop.mail.invalid";
  static constexpr const char* kDefaultMailPassword = "tarnwick";
  // Folders besides the scan folders whose labels drop files may name (";"-separated native paths).
  static constexpr const char* kLabelFoldersValue = "LabelFolders";

 private:
  void OnAppAbout();
  // Prints the label of a -p or -pt command line; the exit code, after one line on standard error when the job
  // did not print or has something to tell.
  int RunCommandLineJob(const CCommandLineInfo& cmdInfo);
  void OnFilePrintSetupCommand();
  // Integration menu: the printer-number table in its dialog.
  void OnPrinterNumberSetup();
  void ReadMailboxSettings();
  void RegisterScanningCommands();
  void RegisterEnterpriseCommands();
  // Start-up runs loops of its own (the main window waiting for the window manager, a dialog, a message), in
  // which a request to end the program (File Exit, a stop signal) may come: false once it has, and start-up
  // then ends where it is.
  bool StillStarting() const { return GetMainFrame() && !StopRequested(); }
  std::unique_ptr<CMailboxScanning> m_mailboxScanning;
  CProcessViewDlg m_processView;
  std::unique_ptr<IProcessQueueWindow> m_processQueueWindow;
  ScanConfiguration CurrentScanConfiguration() const;
  // The entries and settings as a file keeps them: every mailbox password left out.
  ScanConfiguration ScanConfigurationToSave() const;
  // Puts a configuration that was read whole in place; mailbox passwords come from (or move into) the settings.
  void ApplyScanConfiguration(ScanConfiguration read);
  // Prints drop files through the views; the directory scanning drains into it.
  std::unique_ptr<CLabelAppDropFilePrinter> m_dropFilePrinter;
  std::unique_ptr<CDirectoryScanning> m_directoryScanning;
  unsigned m_restartTickMilliseconds = 60 * 1000;
  std::function<std::chrono::local_seconds()> m_restartClock;

  StartupDecisions m_startup;
  // The splash screen of start-up; the program-wide singleton points at it while it shows.
  std::unique_ptr<CSplashThread> m_splashThread;
  int m_nUnitsAtClose = -1;
  int m_nWrittenUnits = -1;
};

// The application object of the process (null when it is not a CLabelApp).
CLabelApp* GetLabelApp();

// Whole-argument switches: "-integration", "//integration" or "-integration=...", and "-silentmode", in any
// letter case. A path that merely contains them is not a switch.
bool IsIntegrationSwitch(const std::string& argument);
bool IsSilentModeSwitch(const std::string& argument);

}  // namespace zt
