/*
 * Builds documents together with the view and child frame that show them, and owns the documents.
 * OpenDocumentFile runs the whole sequence: document, frame, content, and only then the first view
 * update and the showing of the window. When a step fails, the frame is destroyed before the
 * document. A frame needs a current application with a main frame, so without one no document
 * opens.
 */
#include "platform/framework/doc_template.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/window_runtime.h"

namespace zt {

CDocTemplate::CDocTemplate(uint32_t resourceId, std::string docString, DocumentFactory makeDocument,
                           ViewFactory makeView)
    : m_resourceId(resourceId),
      m_docString(std::move(docString)),
      m_makeDocument(std::move(makeDocument)),
      m_makeView(std::move(makeView)) {}

CDocTemplate::~CDocTemplate() = default;

// Skips index line breaks and returns the text up to the next one: for "A\nB\nC", index 1 gives
// "B" and index 3 gives an empty string.
std::string CDocTemplate::GetDocString(int index) const {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = m_docString.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  size_t end = m_docString.find('\n', start);
  return m_docString.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string CDocTemplate::GetFilter() const {
  std::string name = GetDocString(3);
  std::string ext = GetDocString(4);
  if (name.empty() || ext.empty()) return {};
  return name + "|*" + ext;
}

CDocument* CDocTemplate::CreateNewDocument() {
  std::unique_ptr<CDocument> doc = m_makeDocument();
  if (!doc) return nullptr;
  // The document needs this link to pass on commands, to find its file filter and to have itself
  // removed on closing.
  doc->m_pDocTemplate = this;
  m_documents.push_back(std::move(doc));
  return m_documents.back().get();
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
  CWinApp* app = GetCurrentApp();
  CMDIFrameWnd* main = app ? app->GetMainFrame() : nullptr;
  std::unique_ptr<CView> view = m_makeView ? m_makeView() : nullptr;
  if (!main || !view) return nullptr;
  CView* viewPtr = view.get();
  CMDIChildWnd* child = main->AddChild(std::make_unique<CMDIChildWnd>(std::move(view), document));
  std::unique_ptr<IFrameWindow> window = app->Runtime().CreateChildFrameWindow(*main, *child, *viewPtr);
  if (!window) {
    // The child already joined the main frame, so it has to be taken out again when it gets no
    // window.
    main->DestroyChild(child);
    return nullptr;
  }
  child->SetWindow(std::move(window));
  return child;
}

void CDocTemplate::InitialUpdateFrame(CMDIChildWnd* frame, CDocument*, bool makeVisible) {
  if (CView* view = frame->GetActiveView()) view->OnInitialUpdate();
  frame->OnUpdateFrameTitle();
  if (!makeVisible) return;
  frame->ShowWindow(SW_SHOW);
  CWinApp* app = GetCurrentApp();
  CMDIFrameWnd* main = app ? app->GetMainFrame() : nullptr;
  if (!main) return;
  // A dialog of the new document (the stock picker) runs a loop in which the toolkit may already have made the
  // new window the active one while its tab stayed behind: it comes to the front and takes the keys all the same.
  const bool alreadyActive = main->MDIGetActive() == frame;
  // alreadyActive is read before this call because the call can change the answer.
  main->MDIActivate(frame);
  if (!alreadyActive) return;
  if (frame->GetWindow()) frame->GetWindow()->Activate();
  if (CView* view = frame->GetActiveView()) view->OnActivateView(true);
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
  std::string name = GetDocString(1);
  if (name.empty()) name = "Untitled";
  // The count goes up before it is used, so the first title is "Untitled1" when the template has
  // no name. A new document that then fails still uses up its number.
  document->SetTitle(name + std::to_string(++m_nUntitledCount));
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, bool makeVisible, bool addToRecentFiles) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  CMDIChildWnd* frame = CreateNewFrame(doc);
  auto discard = [&] {
    CWinApp* app = GetCurrentApp();
    if (CMDIFrameWnd* main = app ? app->GetMainFrame() : nullptr; main && frame) main->DestroyChild(frame);
    RemoveDocument(doc);
    return nullptr;
  };
  if (!frame) return discard();
  if (!path) {
    // The title is set first, so an override of OnNewDocument already finds it and can replace it.
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) return discard();
  } else {
    CWinApp* app = GetCurrentApp();
    if (app) app->Runtime().BeginWaitCursor();
    bool opened = doc->OnOpenDocument(path);
    if (app) app->Runtime().EndWaitCursor();
    if (!opened) return discard();
    doc->SetPathName(path, addToRecentFiles);
  }
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
  auto it = std::find_if(m_documents.begin(), m_documents.end(),
                         [document](const auto& d) { return d.get() == document; });
  if (it == m_documents.end()) return;
  // Moved out of the list before the erase, so the document's destructor runs when the list no
  // longer holds it. A document that is not in the list is ignored.
  std::unique_ptr<CDocument> gone = std::move(*it);
  m_documents.erase(it);
}

bool CDocTemplate::SaveAllModified() {
  // Stops at the first document that is cancelled or fails to save; those saved before it stay
  // saved.
  for (const auto& doc : m_documents)
    if (!doc->SaveModified()) return false;
  return true;
}

void CDocTemplate::CloseAllDocuments() {
  while (!m_documents.empty()) {
    CDocument* doc = m_documents.back().get();
    // The base version removes the document from this list, and the call below then finds nothing
    // to do. Either way the list gets shorter, which is what ends the loop.
    doc->OnCloseDocument();
    RemoveDocument(doc);  // in case an override kept it
  }
}

}  // namespace zt
