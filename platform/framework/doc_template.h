// The multi-document template: makes a document, its view and the child frame that shows the view, and owns
// the documents it made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/cmd_target.h"

namespace zt {

class CDocument;
class CMDIChildWnd;
class CView;

class CDocTemplate : public CCmdTarget {
 public:
  using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
  using ViewFactory = std::function<std::unique_ptr<CView>()>;

  // docString: the class library's fields separated by "\n": window title, document name (titles of new
  // documents are this name and a count), file-new name, filter name, filter extension.
  CDocTemplate(uint32_t resourceId, std::string docString, DocumentFactory makeDocument, ViewFactory makeView);
  ~CDocTemplate() override;

  uint32_t GetResourceId() const { return m_resourceId; }
  // One field of the document string (0 window title ... 4 filter extension); empty when absent.
  std::string GetDocString(int index) const;
  // "Name(*.ext)|*.ext" for the file dialogs; empty when the document string has no filter.
  std::string GetFilter() const;

  // With a null path a new document (OnNewDocument), else the file read by OnOpenDocument; each gets its view
  // in a new child frame, shown and activated when makeVisible; a file opened joins the recent files when
  // addToRecentFiles. Null when it fails (nothing is left behind).
  virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true, bool addToRecentFiles = true);

  CDocument* CreateNewDocument();
  CMDIChildWnd* CreateNewFrame(CDocument* document);
  void InitialUpdateFrame(CMDIChildWnd* frame, CDocument* document, bool makeVisible);
  void SetDefaultTitle(CDocument* document);

  const std::vector<std::unique_ptr<CDocument>>& GetDocuments() const { return m_documents; }
  // Deletes the document (its frames must be gone).
  void RemoveDocument(CDocument* document);
  bool SaveAllModified();
  void CloseAllDocuments();

 private:
  uint32_t m_resourceId;
  std::string m_docString;
  DocumentFactory m_makeDocument;
  ViewFactory m_makeView;
  std::vector<std::unique_ptr<CDocument>> m_documents;
  int m_nUntitledCount = 0;
};

}  // namespace zt
