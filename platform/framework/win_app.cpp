#include "platform/framework/win_app.h"

#include "platform/core/durable_file.h"
#include "platform/core/stop_signals.h"
#include "platform/core/text.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "platform/framework/window_runtime.h"

namespace zt {
namespace {
CWinApp* g_currentApp = nullptr;
}

CWinApp* GetCurrentApp() { return g_currentApp; }

CWinApp::CWinApp(std::string appName) : m_pszAppName(std::move(appName)) {
  g_currentApp = this;
  OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
  OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
  OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
  for (uint32_t i = 0; i < 16; ++i) {
    uint32_t id = ID_FILE_MRU_FILE1 + i;
    OnCommand(id, [this, id] { OnOpenRecentFile(id); });
    OnUpdateCommand(id, [this, i](CCmdUI& ui) {
      std::string name = m_recentFiles ? (*m_recentFiles)[static_cast<int>(i)] : std::string();
      ui.Enable(!name.empty());
      if (!name.empty()) ui.SetText("&" + std::to_string(i + 1) + " " + name);
    });
  }
}

CWinApp::~CWinApp() {
  m_pMainWnd.reset();
  m_templates.clear();
  if (g_currentApp == this) g_currentApp = nullptr;
}

int CWinApp::Run(IWindowRuntime& runtime, int argc, const char* const* argv) {
  m_runtime = &runtime;
  m_arguments.clear();
  m_lpCmdLine.clear();
  for (int i = 1; i < argc; ++i) {
    m_arguments.emplace_back(argv[i]);
    if (i > 1) m_lpCmdLine += ' ';
    m_lpCmdLine += argv[i];
  }
  m_loop.SetIdleHandler([this](long count) { return OnIdle(count); });
  // A stop that came while the program started (it is caught from the process's first instruction) ends it
  // where start-up next looks, or as soon as its loop runs.
  EnableStopSignals();
  if (InitInstance() && m_pMainWnd && !StopRequested()) runtime.RunMessageLoop(m_loop);
  if (StopRequested()) CloseAllDocuments();
  DestroyMainFrame();
  int code = ExitInstance();
  m_loop.SetIdleHandler({});
  if (m_stopTimer) m_loop.KillTimer(m_stopTimer);
  m_stopTimer = 0;
  return code;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() {
  if (m_recentFiles) m_recentFiles->WriteList();
  return m_nExitCode;
}

bool CWinApp::OnIdle(long count) { return count < 1; }

bool CWinApp::ProcessMessageFilter(int, const FrameworkMessage&) { return false; }

void CWinApp::LoadStdProfileSettings(int recentFileCount) {
  m_recentFiles = std::make_unique<CRecentFileList>(recentFileCount);
  m_recentFiles->ReadList();
  // Labels this program saved: a save cut short by a kill left its side file, which nothing else removes.
  for (int i = 0; i < m_recentFiles->GetSize(); ++i)
    if (const std::string name = (*m_recentFiles)[i]; !name.empty()) RemoveStaleSaveFile(name);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (!m_recentFiles) return;
  m_recentFiles->Add(path);
  // Written as it changes: a program that is killed keeps the labels it saved or opened in the list.
  m_recentFiles->WriteList();
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
  m_templates.push_back(std::move(docTemplate));
  return m_templates.back().get();
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
  CDocTemplate* docTemplate = GetFirstDocTemplate();
  if (!docTemplate) return nullptr;
  for (const auto& doc : docTemplate->GetDocuments()) {
    if (doc->GetPathName() != FullDocumentPath(path) || !m_pMainWnd) continue;
    for (const auto& child : m_pMainWnd->GetChildren())
      if (child->GetActiveDocument() == doc.get()) m_pMainWnd->MDIActivate(child.get());
    return doc.get();
  }
  return docTemplate->OpenDocumentFile(path.c_str());
}

bool CWinApp::SaveAllModified() {
  for (const auto& docTemplate : m_templates)
    if (!docTemplate->SaveAllModified()) return false;
  return true;
}

void CWinApp::CloseAllDocuments() {
  for (const auto& docTemplate : m_templates) docTemplate->CloseAllDocuments();
}

void CWinApp::SetMainFrame(std::unique_ptr<CMDIFrameWnd> frame) { m_pMainWnd = std::move(frame); }

void CWinApp::DestroyMainFrame() {
  if (!m_pMainWnd) return;
  OnMainFrameDestroying();
  // Documents stay with their templates; their views go with the child frames.
  m_pMainWnd.reset();
  if (m_runtime) m_runtime->QuitMessageLoop(m_loop);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Printing is the application's job (it runs it before any shell command); here nothing would print, so
      // the start fails rather than open the file and end as if it had printed.
      return false;
    default:
      return true;
  }
}

void CWinApp::OnFileNew() {
  if (CDocTemplate* docTemplate = GetFirstDocTemplate()) docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CDocTemplate* docTemplate = GetFirstDocTemplate();
  std::string path;
  if (!docTemplate || !m_runtime || !m_runtime->PromptFileName(true, docTemplate->GetFilter(), {}, path)) return;
  OpenDocumentFile(path);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->OnClose();
}

void CWinApp::OnOpenRecentFile(uint32_t id) {
  if (!m_recentFiles) return;
  int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  std::string name = (*m_recentFiles)[index];
  if (name.empty()) return;
  if (!OpenDocumentFile(name)) {
    m_recentFiles->Remove(index);
    m_recentFiles->WriteList();
  }
}

bool CWinApp::RouteCommand(uint32_t id) {
  bool handled = m_pMainWnd ? m_pMainWnd->OnCmdMsg(id, nullptr) : OnCmdMsg(id, nullptr);
  m_loop.Wake();
  return handled;
}

bool CWinApp::UpdateCommandUI(CCmdUI& ui) {
  bool handled = m_pMainWnd ? m_pMainWnd->OnCmdMsg(ui.m_nID, &ui) : OnCmdMsg(ui.m_nID, &ui);
  if (!handled) ui.Enable(false);
  return handled;
}

void CWinApp::EnableStopSignals() {
  m_loop.OnStopSignals([this](int) {
    // No further dialog opens (the registry asks the stop record), and those open end as cancelled; the documents
    // close once their loops have returned, since the code that ran each dialog still holds its view.
    if (m_runtime && m_runtime->EndModalLoops() > 0) {
      if (!m_stopTimer)
        m_stopTimer = m_loop.SetTimer(10, [this] {
          if (m_runtime && m_runtime->EndModalLoops() > 0) return;
          m_loop.KillTimer(m_stopTimer);
          m_stopTimer = 0;
          StopNow();
        });
      return;
    }
    StopNow();
  });
}

bool CWinApp::StopRequested() const { return StopAsked(); }

void CWinApp::StopNow() {
  CloseAllDocuments();
  if (m_pMainWnd)
    DestroyMainFrame();
  else if (m_runtime)
    m_runtime->QuitMessageLoop(m_loop);
}

}  // namespace zt
