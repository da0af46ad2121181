// The application object: decides at start-up whether the program runs as designer, command-line printer or
// unattended print server (integration mode), builds the main window, and stores the unit at exit. It owns
// what lives as long as the process: job options, thermal-printer tables, scan entries, spare documents.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line_info.h"
#include "app/current_printer.h"
#include "automation/scan_entry.h"
#include "platform/framework/win_app.h"
#include "print/native/thermal_printer_tables.h"
#include "resources/command_ids.h"

namespace zt {

class CDocTemplate;
class CDocument;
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
  int m_bPrintMode = 0;
  std::string m_strPrintToPrinter;
  int m_bPromptData = 0;
  int m_bIntegrationMode = 0;
  std::vector<std::string> m_printerNames;
  std::vector<int> m_printerNumbers;
  std::string m_strCurrentPrinter;
  // The current printer that jobs start from.
  CCurrentPrinter m_currentPrinter;
  int SelectPrinter(int32_t index, CPrinterList* list) { return m_currentPrinter.SelectPrinter(index, list); }
  std::string GetDefaultPrinterName() { return m_currentPrinter.GetDefaultPrinterName(); }
  PrinterSettings GetDefaultDevMode() { return m_currentPrinter.GetDefaultDevMode(); }
  CLabelCommandLineInfo m_jobOptions;
  // What print jobs ask of the application; installed for the life of the run.
  std::unique_ptr<CLabelAppPrintHost> m_printHost;
  std::vector<std::string> m_pendingDropFiles;
  std::vector<std::unique_ptr<CScanEntry>> m_scanEntries;
  int m_bDirectoryScanning = 0;
  int m_bQueueBusy = 0;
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
  int m_bDropFileInProgress = 0;
  std::string m_strDropFileLabel;
  std::string m_strDropFileData;

  // The mailbox host and password of the default scan entries live in the profile.
  static constexpr const char* kScanSection = "Scan";
  static constexpr const char* kMailServerValue = "MailServer";
  static constexpr const char* kMailPasswordValue = "MailPassword";
  static constexpr const char* kDefaultMailServer = "pop.mail.invalid";
  static constexpr const char* kDefaultMailPassword = "tarnwick";

 private:
  void OnAppAbout();
  void OnFilePrintSetupCommand();
  // Integration menu: the printer-number table in its dialog.
  void OnPrinterNumberSetup();
  void ReadMailboxSettings();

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
