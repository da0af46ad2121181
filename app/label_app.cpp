#include "app/label_app.h"

#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "app/app_globals.h"
#include "model/label_doc.h"
#include "app/label_app_drop_file_printer.h"
#include "app/label_app_print_host.h"
#include "app/label_file_job.h"
#include "app/label_doc_template.h"
#include "app/splash_seed.h"
#include "app/splash_thread.h"
#include "app/main_frame.h"
#include "pages/sheet/object_sheet_builder.h"
#include "pages/sheet/page_environment.h"
#include "view/label_view.h"
#include "view/tip_dialog.h"
#include "barcode/control_chars.h"
#include "barcode/symbology_table.h"
#include "platform/core/stop_signals.h"
#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "platform/core/unfinished_writes.h"
#include "platform/core/text_file.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/system_version.h"
#include "platform/framework/view.h"
#include "platform/framework/window_runtime.h"
#include "platform/framework/dialog_runner.h"
#include "print/print_setup.h"
#include "print/printer_numbers.h"
#include "render/objects/resident_barcode_lookup.h"
#include "stock/stock_files.h"
#include "resources/strings.h"

namespace zt {
namespace {

constexpr const char* kProductName = "Zentagra";
constexpr const char* kVersionText = "Zentagra Version 0.1.0 (Build 1)";
// Title, document name, file-new name, filter name and filter extension of label documents.
constexpr const char* kLabelDocString = "\nZentagra\nZentagra\nZentagra Document(*.lbx)\n.lbx";

}  // namespace

CLabelApp* GetLabelApp() { return dynamic_cast<CLabelApp*>(GetCurrentApp()); }

bool IsIntegrationSwitch(const std::string& argument) {
  std::string lower = MakeLower(argument);
  return lower == "-integration" || lower == "//integration" || lower.rfind("-integration=", 0) == 0;
}

bool IsSilentModeSwitch(const std::string& argument) { return MakeLower(argument) == "-silentmode"; }

CLabelApp::CLabelApp() : CWinApp(kProductName), m_aperturePercentages{25, 33.33, 40, 50, 60, 70} {
  std::string temp = ProgramFolderPath("\\temp");
  for (int32_t kind : {ScanWatchedFolder, ScanMailbox}) {
    auto entry = std::make_unique<CScanEntry>();
    entry->m_nKind = kind;
    entry->m_strFolder = temp;
    entry->m_strFileMask = "*.dft";
    entry->m_strMailServer = kDefaultMailServer;
    entry->m_strUser = "user";
    entry->m_strPassword = kDefaultMailPassword;
    entry->m_strSaveExtension = ".dft";
    entry->m_strSubjectFilter = "PrintLabel*";
    entry->m_strSaveFolder = temp;
    entry->m_bMailboxChecked = 0;
    m_scanEntries.push_back(std::move(entry));
  }

  OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
  OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
  OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
  OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
  OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetupCommand(); });
  OnCommand(ID_PRINTER_NUMBER_SETUP, [this] { OnPrinterNumberSetup(); });
  RegisterScanningCommands();
}

// The lookup refers to this object's tables, the print host to this object.
CLabelApp::~CLabelApp() {
  SetResidentBarcodeLookup(nullptr);
  if (m_printHost && CurrentPrintJobHost() == m_printHost.get()) SetPrintJobHost(nullptr);
}

int CLabelApp::ReadProfileUnits() {
  int unit = GetProfileInt("Reg", "UNITS", 0);
  return (unit < 0 || unit > 2) ? 0 : unit;
}

void CLabelApp::ReadMailboxSettings() {
  std::string server = GetProfileString(kScanSection, kMailServerValue, kDefaultMailServer);
  std::string password = GetProfileString(kScanSection, kMailPasswordValue, kDefaultMailPassword);
  for (auto& entry : m_scanEntries) {
    entry->m_strMailServer = server;
    entry->m_strPassword = password;
  }
}

bool CLabelApp::InitInstance() {
  // What this program's saves and prints into files left half written when they were killed goes before anything
  // is written (the list of older versions too).
  const std::string older = ProgramFolder() + "/unfinished-prints.list";
  for (const std::string& list : {older, ProgramFolder() + "/" + kUnfinishedWritesList}) {
    KeepUnfinishedWritesIn(list);
    RemoveAbandonedWrites();
  }
  unlink(older.c_str());
  // Control containment (step 1) has no counterpart here.
  SetRegistryKey("KLD-Zentagra");
  LoadStdProfileSettings();
  ReadMailboxSettings();
  // The file shows the code page and the unit a start reads, written with their defaults in one go where it lacks
  // them; the exit writes the unit only when it changed.
  WriteProfileDefaults({AnsiCodePageDefault(), {"Reg", "UNITS", std::to_string(ReadProfileUnits())}});

  CAppGlobals::GetInstance()->SetUnits(ReadProfileUnits());
  // Both label-stock files come with the program folder (a newer installed catalogue replaces the seeded
  // one); a file that could not be made is reported when a stock dialog asks for it.
  PrepareStockFiles(ProgramFolder(), InstalledStockCatalogue());
  CAppGlobals::GetInstance()->GetStockDatabase();

  for (const std::string& argument : m_arguments) {
    if (IsIntegrationSwitch(argument)) m_bIntegrationMode = 1;
    if (IsSilentModeSwitch(argument)) m_bSilentMode = 1;
  }
  // Sockets need no start-up on this system, so the "Failed to Initialize Sockets" way out cannot happen.

  m_thermalTables.BuildResidentBarcodeTable();
  m_thermalTables.BuildResidentFontTable();
  m_thermalTables.BuildPrinterCommandTable();
  // Barcode drawing finds the printer's own barcodes here while the tables live.
  SetResidentBarcodeLookup([this](int32_t printerClass, int32_t symbology, const std::string& sizeLabel) {
    std::optional<ResidentBarcodeFields> found;
    if (const ResidentBarcodeEntry* e = m_thermalTables.FindResidentBarcodeEntry(printerClass, symbology, sizeLabel))
      found = ResidentBarcodeFields{e->printerClass, e->printerCode, e->dots, e->sizeLabel};
    return found;
  });

  m_printHost = std::make_unique<CLabelAppPrintHost>(*this);
  SetPrintJobHost(m_printHost.get());

  CLabelCommandLineInfo cmdInfo;
  // As the system gave them: a file name keeps its bytes on its way to the file system.
  std::vector<const char*> argv{"zentagra"};
  for (const std::string& a : m_arguments) argv.push_back(a.c_str());
  ParseCommandLine(cmdInfo, static_cast<int>(argv.size()), argv.data());
  m_jobOptions.m_bDebug = cmdInfo.m_bDebug;
  // The property pages see the apertures and the DEBUG switch; the Properties sheets get their pages.
  CurrentPageEnvironment() = PageEnvironment{m_aperturePercentages, m_jobOptions.m_bDebug};
  InstallObjectSheets();

  if (cmdInfo.m_bHelp) {
    Runtime().ShowUsage(CLabelCommandLineInfo::UsageText(), CLabelCommandLineInfo::UsageTitle());
    return false;
  }

  if (m_bIntegrationMode) {
    // The mode opens no file: whoever gave one (or a switch without its leading "-") learns that it is not used.
    if (!cmdInfo.m_strFileName.empty())
      CHeadlessMessages().Show("\"" + cmdInfo.m_strFileName +
                                   "\" is not used in integration mode; a scan configuration is given as "
                                   "-INTEGRATION=FILE.",
                               kProductName, MB_OK);
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
  }
  const auto shell = cmdInfo.m_nShellCommand;
  if (shell == CCommandLineInfo::FilePrint || shell == CCommandLineInfo::FilePrintTo) {
    m_bPrintMode = 1;
    if (shell == CCommandLineInfo::FilePrintTo) m_strPrintToPrinter = cmdInfo.m_strPrinterName;
  }
  if (shell != CCommandLineInfo::FileNew && shell != CCommandLineInfo::FileOpen && !cmdInfo.m_strPrinter.empty())
    m_strPrintToPrinter = cmdInfo.m_strPrinter;
  if (m_bPrintMode) m_jobOptions.CopyJobOptions(cmdInfo);

  // Splash screen: none for an opened or printed file, nor in silent mode (which hides one that is up).
  m_startup.splashScreen = shell != CCommandLineInfo::FileOpen && !m_bPrintMode && !m_bSilentMode;
  if (m_startup.splashScreen && Runtime().HasWindows()) {
    PrepareSplashBitmap(ProgramFolder(), InstalledSplashBitmap());
    m_splashThread = std::make_unique<CSplashThread>();
    CAppGlobals::GetInstance()->SetSplashThread(m_splashThread.get());
    m_splashThread->SetBitmapFile(ProgramFolderPath("\\Splash.Bmp"));
    m_splashThread->ResumeThread(Runtime());
  } else if (m_bSilentMode) {
    HideSplashScreen();
  } else {
    CAppGlobals::GetInstance()->SetSplashThread(nullptr);
  }
  // Every way out of start-up from here on takes the splash away.
  struct SplashHider {
    CLabelApp& app;
    ~SplashHider() {
      HideSplashScreen();
      app.m_splashThread.reset();
    }
  } splashHider{*this};
  if (StopRequested()) {
    // A print told to stop while the program started ends as a stopped job.
    if (shell == CCommandLineInfo::FilePrint || shell == CCommandLineInfo::FilePrintTo)
      m_nExitCode = RunCommandLineJob(cmdInfo);
    return false;
  }

  // Every view asks the main frame for what lies around it.
  m_pDocTemplate = AddDocTemplate(std::make_unique<CLabelDocTemplate>(IDR_LABELTYPE, kLabelDocString, [] {
    auto view = std::make_unique<CLabelView>();
    view->SetEnvironment(zt::GetMainFrame());
    return view;
  }));

  // Menus show the toolbar images beside their items.
  SetMenuDrawStyle(GetWindowsMajorVersion() == 6 ? 8 : 2);

  auto mainFrame = std::make_unique<CMainFrame>();
  CMainFrame* frame = mainFrame.get();
  if (m_bIntegrationMode) m_bPrintMode = 1;
  if (!Runtime().HasWindows() && !m_bPrintMode) {
    ShowUserMessage(
        "No display could be opened, and the designer needs one. Without a display Zentagra prints a label "
        "(-p) and runs integration mode (-integration).",
        kProductName, MB_OK | MB_ICONSTOP);
    m_nExitCode = 1;
    return false;
  }
  if (!mainFrame->LoadFrame(m_bIntegrationMode ? IDR_INTEGRATION_FRAME : IDR_MAINFRAME)) {
    m_nExitCode = 1;
    return false;
  }
  SetMainFrame(std::move(mainFrame));
  if (m_bIntegrationMode) m_processQueueWindow = CreateProcessQueueWindow(m_processView);

  if (m_bPrintMode) HideSplashScreen();

  if (shell == CCommandLineInfo::FilePrint || shell == CCommandLineInfo::FilePrintTo) {
    // A command-line print ends the program once printed; whoever started it learns what came of it.
    m_nCmdShow = SW_HIDE;
    m_nExitCode = RunCommandLineJob(cmdInfo);
    return false;
  }
  const bool shellCommandDone = ProcessShellCommand(cmdInfo);
  // Told to end while the label opened: nothing more to start.
  if (!StillStarting()) return false;
  if (!shellCommandDone) {
    // A label named at start that cannot be opened has said why; the designer stays, as after File > Open.
    const bool designerStays = shell == CCommandLineInfo::FileOpen && !m_bIntegrationMode && !m_bPrintMode &&
                               Runtime().HasWindows() && GetMainFrame();
    if (!designerStays) {
      m_nExitCode = 1;
      return false;
    }
  }

  m_startup.trayIcon = m_bIntegrationMode != 0;
  if (m_bIntegrationMode) frame->AddTrayIcon();
  if (!StillStarting()) return false;

  m_startup.showCommand = m_bSilentMode ? SW_SHOW : SW_SHOWMAXIMIZED;
  GetMainFrame()->ShowWindow(m_startup.showCommand);
  if (!StillStarting()) return false;

  CAppGlobals::GetInstance()->SetStarted(1);
  CView* view = GetMainFrame()->GetActiveView();
  // A toolkit may activate the new label's window only once its events run: the shell command's label then.
  if (!view && GetFirstDocTemplate() && !GetFirstDocTemplate()->GetDocuments().empty())
    view = GetFirstDocTemplate()->GetDocuments().back()->GetFirstView();

  if (shell == CCommandLineInfo::FileNew && view) {
    // The new label's stock, not asked in integration mode; the picker's values start the next new label.
    m_startup.labelStockChoice = !m_bIntegrationMode;
    if (auto* labelView = dynamic_cast<CLabelView*>(view); labelView && m_startup.labelStockChoice) {
      // The splash stays above every other window: the picker, and any message it shows, would open under it.
      HideSplashScreen();
      Runtime().BeginWaitCursor();
      labelView->SelectLabelStock();
      Runtime().EndWaitCursor();
      // The view went with the main window when the program was told to end meanwhile.
      if (!StillStarting()) return false;
      const int32_t* picker = labelView->State().stockPicker;
      CAppGlobals::GetInstance()->SetNewDocumentDefaults(picker[0], picker[1], picker[2]);
    }
  }
  HideSplashScreen();

  if (view) RefreshToolbox(view);

  m_startup.tipOfTheDay = !m_bIntegrationMode;
  if (m_startup.tipOfTheDay) {
    CTipDlg tips("Zentar.tip");
    RunDialog(tips);
    if (!StillStarting()) return false;
  }

  CAppGlobals::GetInstance()->SetUnits(ReadProfileUnits());

  if (m_bIntegrationMode) {
    m_startup.defaultIntegrationLabel = true;
    std::string defaultLabel = ProgramFolderPath("\\temp\\defaultlabelprint.lbx");
    // The program comes without one: a server that has none says so only when a drop file names it. The server's
    // own label stays out of the recent files.
    if (access(defaultLabel.c_str(), F_OK) == 0 && GetFirstDocTemplate())
      GetFirstDocTemplate()->OpenDocumentFile(defaultLabel.c_str(), true, false);
    if (!StillStarting()) return false;
    if (RestoreRestartState()) {
      if (!StillStarting()) return false;
      GetMainFrame()->ShowWindow(SW_HIDE);
    } else if (!cmdInfo.m_strIntegration.empty()) {
      m_startup.scanConfiguration = true;
      const int loaded = LoadScanConfiguration(cmdInfo.m_strIntegration);
      if (!StillStarting()) return false;
      if (loaded == 0) {
        StartAllDirectoryWatchers();
        // Without a display nobody can choose the menu's command: the configuration's mailboxes are read as
        // it would read them.
        if (!Runtime().HasWindows() && HasMailboxToCheck()) OnStartEmailScanning();
        if (!StillStarting()) return false;
        GetMainFrame()->ShowWindow(SW_HIDE);
      } else if (!Runtime().HasWindows()) {
        // A server that cannot know what to watch would run on doing nothing; nobody could load another.
        m_nExitCode = 1;
        return false;
      }
    }
  }
  return true;
}

PrintJobOptions CLabelApp::CommandLineJobOptions(const CCommandLineInfo& shell) const {
  const CLabelCommandLineInfo& o = m_jobOptions;
  PrintJobOptions job;
  job.printMode = 1;
  job.jobPrinter = m_strPrintToPrinter;
  if (shell.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    job.printTo = true;
    job.printToPrinter = shell.m_strPrinterName;
    job.printToDriver = shell.m_strDriverName;
    job.printToPort = shell.m_strPortName;
  }
  job.showDialog = o.m_bDD;
  job.printToFile = o.m_bPrintToFile;
  job.outputFile = o.m_strOutputFile;
  job.numberOfLabels = o.m_nNum;
  job.startPosition = o.m_nStart;
  job.identicalCopies = o.m_nRepeat;
  job.order = o.m_nOrder;
  job.cropMarks = o.m_nCropMarks;
  job.shiftX = o.m_dShiftX;
  job.shiftY = o.m_dShiftY;
  job.sql = o.m_strSQL;
  job.records = o.m_strRecords;
  job.answersFromData = o.m_strPromptFile.empty() ? 0 : 1;
  job.promptFile = o.m_strPromptFile;
  job.promptSeparator = o.m_strPromptSep;
  job.promptEnclose = o.m_strPromptEnclose;
  job.newLabelKeyword = o.m_strNewLabelKeyword;
  job.quantityKeyword = o.m_strQuantityKeyword;
  job.quantityLineKeyword = o.m_strQuantityLineKeyword;
  return job;
}

int CLabelApp::RunCommandLineJob(const CCommandLineInfo& cmdInfo) {
  PrintJobOutcome outcome;
  outcome.end = PrintJobOutcome::End::refused;
  if (StopAsked()) {
    // Told to stop while the program started: the job ends before it begins.
    outcome = StoppedJob(StopSignalReceived(), StoppedAt::starting, 0, m_jobOptions.m_bPrintToFile > 0);
  } else if (cmdInfo.m_strFileName.empty()) {
    outcome.why = std::string("-") + (cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo ? "pt" : "p") +
                  " needs the label file to print, as in: zentagra -p LABEL.lbx";
  } else if (!m_jobOptions.m_strRefused.empty()) {
    // A switch whose value cannot be taken as written asks for something the job would not do.
    outcome.why = m_jobOptions.m_strRefused;
  } else {
    // Ctrl+C, timeout and a service manager stop the job wherever it is.
    outcome = PrintLabelFile(GetFirstDocTemplate(), cmdInfo.m_strFileName, CommandLineJobOptions(cmdInfo),
                             AfterJob::keepOpen);
  }
  CHeadlessMessages say;
  if (outcome.Printed()) {
    if (!outcome.notice.empty()) say.Show(outcome.notice, kProductName, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // A label that did not open has said why already.
  if (!outcome.why.empty()) say.Show("Nothing was printed: " + outcome.why, kProductName, MB_OK | MB_ICONSTOP);
  // As a shell reports a process a signal ended.
  return outcome.end == PrintJobOutcome::End::stopped ? 128 + outcome.stopSignal : 1;
}

bool CLabelApp::HasMailboxToCheck() const {
  for (const auto& entry : m_scanEntries)
    if (entry->m_nKind == ScanMailbox && !entry->m_strMailServer.empty() &&
        entry->m_strMailServer != kPlaceholderMailServer)
      return true;
  return false;
}

int CLabelApp::ExitInstance() {
  SetResidentBarcodeLookup(nullptr);
  m_thermalTables.FreeResidentBarcodeTable();
  m_thermalTables.FreeResidentFontTable();
  m_thermalTables.FreePrinterCommandTable();

  int unit = m_nUnitsAtClose;
  if (CAppGlobals* globals = CAppGlobals::PeekInstance()) unit = globals->GetUnits();
  if (unit >= 0) {
    WriteProfileInt("Reg", "UNITS", unit);
    m_nWrittenUnits = unit;
  }
  CAppGlobals::DestroyInstance();

  m_processQueueWindow.reset();
  m_directoryScanning->Stop(m_scanEntries);
  m_mailboxScanning->Stop();
  m_scanEntries.clear();
  return CWinApp::ExitInstance();
}

void CLabelApp::OnMainFrameDestroying() {
  // The singleton goes with the main frame; keep the unit that was in effect for ExitInstance.
  if (CAppGlobals* globals = CAppGlobals::PeekInstance()) m_nUnitsAtClose = globals->GetUnits();
  CAppGlobals::DestroyInstance();
}

bool CLabelApp::OnIdle(long count) {
  // One pending drop file per idle call; the drain asks for the next call itself once its pause ends.
  m_directoryScanning->OnIdle();
  return CWinApp::OnIdle(count);
}

bool CLabelApp::ProcessMessageFilter(int code, const FrameworkMessage& message) {
  if (message.message == WM_KEYDOWN) m_nLastKeyDown = static_cast<uint32_t>(message.wParam);
  return CWinApp::ProcessMessageFilter(code, message);
}

int CLabelApp::ToolboxMode(uint32_t toolboxFlags) {
  if ((toolboxFlags & 0x1) && (toolboxFlags & 0x80000)) return 2;
  if (toolboxFlags & 0x1) return 1;
  return 0;
}

int CLabelApp::RefreshToolbox(CView* view) {
  if (!view) return 0;
  // The view keeps no toolbox flags; every mode repaints the same way.
  if (CMainFrame* frame = zt::GetMainFrame()) frame->RefreshToolbox(ToolboxMode(0));
  return 0;
}

int CLabelApp::FillDocumentPool() {
  CAppGlobals* globals = CAppGlobals::GetInstance();
  globals->SetDocumentPoolFilling(1);
  for (int i = 0; i < 8; ++i) {
    CDocument* doc = m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(nullptr, false) : nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (doc) m_documentPool.push_back(doc);
  }
  globals->SetDocumentPoolFilling(0);
  globals->SetDocumentPoolReady(1);
  return 8;
}

void CLabelApp::OnAppAbout() {
  Runtime().ShowAboutDialog("About Zentagra", kVersionText);
}

void CLabelApp::OnPrinterNumberSetup() {
  CPrinterNumberDlg dlg(&m_printerNames, &m_printerNumbers);
  RunDialog(dlg);
}

void CLabelApp::OnFilePrintSetupCommand() {
  RunPrintSetup(kAppPrintSetupFlags);
  if (CMDIFrameWnd* main = GetMainFrame())
    if (auto* view = dynamic_cast<CLabelView*>(main->GetActiveView())) {
      view->ReadPrinterDpi();
      view->ApplyLabelStock();
    }
}

}  // namespace zt
