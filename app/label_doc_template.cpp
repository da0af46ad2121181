/*
 * Makes the program's label documents and tells them, as their context, which mode the program
 * runs in. Opening takes one of two routes: the framework's own, which builds a document through
 * the constructor's factory, or the application's spare pool, whose front document is taken out
 * and filled. Both routes meet again in OpenDocumentFile, which then looks for data files the
 * shown label lacks. The stock picker serves new labels on either route, and the choice it stores
 * in the application globals seeds the next one.
 */
#include "app/label_doc_template.h"

#include "app/app_globals.h"
#include "app/label_app.h"
#include "database/source_notice.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/system_version.h"
#include "platform/framework/view.h"
#include "platform/framework/window_runtime.h"
#include "view/label_view.h"
#include "view/stock_dialogs.h"

namespace zt {

CLabelDocTemplate::CLabelDocTemplate(uint32_t resourceId, std::string docString, ViewFactory makeView)
    : CDocTemplate(
          resourceId, std::move(docString),
          [this] {
            // The factory holds the template's own address, and the document is handed the same
            // one, so the template must stay where it was constructed while documents are made
            // from it.
            auto doc = std::make_unique<CLabelDoc>();
            doc->SetContext(this);
            return doc;
          },
          std::move(makeView)) {}

bool CLabelDocTemplate::IntegrationMode() const {
  const CLabelApp* app = GetLabelApp();
  return app && app->m_bIntegrationMode;
}

bool CLabelDocTemplate::PrintMode() const {
  const CLabelApp* app = GetLabelApp();
  return app && app->m_bPrintMode;
}

bool CLabelDocTemplate::DirectoryScanning() const {
  const CLabelApp* app = GetLabelApp();
  return app && app->IsDirectoryScanning();
}

namespace {

// The stock picker starts from the new-document defaults; a choice becomes the next new label's start. False
// when the user cancelled; without a picker window the label keeps the view's default stock.
bool ChooseNewLabelStock(CLabelView& view) {
  CAppGlobals* globals = CAppGlobals::GetInstance();
  int32_t* picker = view.State().stockPicker;
  int a = 0, b = 0, c = 0;
  globals->GetNewDocumentDefaults(a, b, c);
  picker[0] = a, picker[1] = b, picker[2] = c;
  // Leaving here on a result of 1 skips the store below, so the next new label still starts from
  // the earlier defaults.
  if (view.SelectLabelStock() == 1) return !DialogRegistry().Has<CTemplateDlg>();
  globals->SetNewDocumentDefaults(picker[0], picker[1], picker[2]);
  return true;
}

}  // namespace

bool CLabelDocTemplate::ApplyNewLabelDefaults(CLabelDoc& doc) {
  CAppGlobals* globals = CAppGlobals::GetInstance();
  // Spare documents and those made before the program has started must not raise a picker, so they
  // pass as accepted.
  if (globals->IsDocumentPoolFilling() || globals->IsStarted() != 1) return true;
  auto* view = dynamic_cast<CLabelView*>(doc.GetFirstView());
  return !view || ChooseNewLabelStock(*view);
}

CDocument* CLabelDocTemplate::OpenDocumentFile(const char* path, bool makeVisible, bool addToRecentFiles) {
  CAppGlobals* globals = CAppGlobals::GetInstance();
  CDocument* doc = nullptr;
  // The pool serves only a major version below 5, once it is ready and no longer filling: version
  // 4 with a ready pool takes a spare, version 5 never does. While the pool fills, its own
  // documents have to be built by the framework.
  if (GetWindowsMajorVersion() >= 5 || globals->IsDocumentPoolFilling() || !globals->IsDocumentPoolReady())
    doc = CDocTemplate::OpenDocumentFile(path, makeVisible, addToRecentFiles);
  else
    doc = OpenPooledDocument(path, addToRecentFiles);
  // A label opened for a job, not to be shown, is left to the job to judge.
  if (doc && path && makeVisible) TellMissingSourceFiles(*doc);
  return doc;
}

void CLabelDocTemplate::TellMissingSourceFiles(CDocument& doc) const {
  // A print and the unattended modes say it where the job fails; without a window no one would read it.
  CLabelApp* app = GetLabelApp();
  // Runtime() is reached only after the application and its runtime are known to exist.
  if (!app || !app->HasRuntime() || !app->Runtime().HasWindows()) return;
  if (IntegrationMode() || PrintMode() || DirectoryScanning()) return;
  auto* label = dynamic_cast<CLabelDoc*>(&doc);
  if (!label) return;
  const std::string missing = MissingSourceFiles(label->m_state.objects);
  if (!missing.empty()) ShowUserMessage(missing, "Zentagra", MB_OK | MB_ICONEXCLAMATION);
}

CDocument* CLabelDocTemplate::OpenPooledDocument(const char* path, bool addToRecentFiles) {
  CLabelApp* app = GetLabelApp();
  if (!app || app->m_documentPool.empty()) {
    ShowUserMessage(
        "Insufficient memory to create or open more documents. Please exit and restart Zentagra to create documents.",
        "Note", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  CDocument* doc = app->m_documentPool.front();
  app->m_documentPool.erase(app->m_documentPool.begin());
  CView* view = doc->GetFirstView();
  CMDIFrameWnd* main = app->GetMainFrame();
  CMDIChildWnd* frame = nullptr;
  // The document's window is found through its view. If no child frame has that view active, frame
  // stays null and the title, show and activate steps are skipped.
  if (main)
    for (const auto& child : main->GetChildren())
      if (child->GetActiveView() == view) frame = child.get();

  if (!path) {
    doc->SetModifiedFlag(false);
    if (auto* labelView = dynamic_cast<CLabelView*>(view); labelView && CAppGlobals::GetInstance()->IsStarted())
      ChooseNewLabelStock(*labelView);
  } else {
    // Both ways out end this wait cursor: a failed load at once, a successful one after the window
    // has been shown.
    app->Runtime().BeginWaitCursor();
    bool opened = doc->OnOpenDocument(path);
    if (!opened) {
      app->Runtime().EndWaitCursor();
      return nullptr;
    }
    doc->SetPathName(path, addToRecentFiles);
  }
  // Runs after the load or the stock choice, so the view's first update meets the finished
  // contents.
  if (view) view->OnInitialUpdate();
  if (frame) {
    frame->OnUpdateFrameTitle();
    frame->ShowWindow(SW_SHOW);
    if (main) main->MDIActivate(frame);
  }
  if (path) app->Runtime().EndWaitCursor();
  return doc;
}

}  // namespace zt
