// The application object: one per process, reached through GetCurrentApp. Run drives the start
// (InitInstance), the main loop with idle processing, and the exit (ExitInstance).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/recent_file_list.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/main_loop.h"

namespace zt {

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CMDIFrameWnd;
class IWindowRuntime;

// A window message as the message filter sees it.
struct FrameworkMessage {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(std::string appName);
  ~CWinApp() override;

  // Runs the whole life of the program on the runtime with the process's arguments (UTF-8); returns the
  // exit code.
  int Run(IWindowRuntime& runtime, int argc, const char* const* argv);

  virtual bool InitInstance();
  // The default writes the recent-file list and returns the exit code.
  virtual int ExitInstance();
  // Called while the main loop has nothing to do, count from 0 since the last event; true asks for another
  // call. The default wants one more call after the first.
  virtual bool OnIdle(long count);
  // Sees every key-down message before it is dispatched; true swallows it.
  virtual bool ProcessMessageFilter(int code, const FrameworkMessage& message);
  // The main frame is about to go (before its child frames and views are destroyed).
  virtual void OnMainFrameDestroying() {}

  IWindowRuntime& Runtime() { return *m_runtime; }
  bool HasRuntime() const { return m_runtime != nullptr; }
  CMainLoop& MainLoop() { return m_loop; }

  // Settings: the key is the profile's folder name; the list keeps the most recently used files.
  void SetRegistryKey(const std::string& key) { m_strRegistryKey = key; }
  const std::string& GetRegistryKey() const { return m_strRegistryKey; }
  void LoadStdProfileSettings(int recentFileCount = kRecentFileCount);
  CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
  void AddToRecentFileList(const std::string& path);

  CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
  CDocTemplate* GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }
  // An already open document of the same path is activated instead of read again.
  virtual CDocument* OpenDocumentFile(const std::string& path);
  bool SaveAllModified();
  void CloseAllDocuments();

  CMDIFrameWnd* GetMainFrame() const { return m_pMainWnd.get(); }
  void SetMainFrame(std::unique_ptr<CMDIFrameWnd> frame);
  // Destroys the main frame (its children and views go with it) and ends the main loop.
  void DestroyMainFrame();

  // The framework's shell commands: new and open; print and print to are the application's and fail here.
  bool ProcessShellCommand(CCommandLineInfo& info);

  // Framework handlers of the standard commands.
  void OnFileNew();
  void OnFileOpen();
  void OnAppExit();
  void OnOpenRecentFile(uint32_t id);

  // Sends a command through the routing chain (main frame, active view, its document, frame, application).
  bool RouteCommand(uint32_t id);
  // Asks the chain for a command's state; a command that nobody handles is disabled.
  bool UpdateCommandUI(CCmdUI& ui);

  // SIGINT and SIGTERM end any modal dialog as cancelled, close every document without questions and end the
  // main loop (Run sets this up).
  void EnableStopSignals();
  // A stop signal came: start-up, which runs loops of its own, ends where it is.
  bool StopRequested() const;

  std::string m_pszAppName;
  // The arguments after the program name joined by blanks, as the process's command line.
  std::string m_lpCmdLine;
  std::vector<std::string> m_arguments;  // the same, one by one (native)
  int m_nCmdShow = 1;
  int m_nExitCode = 0;

 private:
  void StopNow();

  IWindowRuntime* m_runtime = nullptr;
  unsigned m_stopTimer = 0;
  CMainLoop m_loop;
  std::string m_strRegistryKey;
  std::unique_ptr<CRecentFileList> m_recentFiles;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<CMDIFrameWnd> m_pMainWnd;
};

// The application object of the process; null before one is constructed and after it is gone.
CWinApp* GetCurrentApp();

}  // namespace zt
