// A document: path, title, modified flag and its views; Serialize moves its content through the archive.
// The document template owns documents; frames own views.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/cmd_target.h"

namespace zt {

class CArchive;
class CDocTemplate;
class CView;

// A file that could not be opened for a document, with the class library's causes and two of this
// system's: something that is no regular file (a folder, a device, a pipe), and a file above the size cap.
class CFileException : public std::runtime_error {
 public:
  enum Cause { generic = 1, fileNotFound = 2, accessDenied = 5, diskFull = 13, notAFile = 100, tooLarge = 101 };
  CFileException(Cause cause, const std::string& path) : std::runtime_error(path), m_cause(cause) {}
  Cause GetCause() const { return m_cause; }

 private:
  Cause m_cause;
};

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title);
  // Native path of the file; empty for a new document.
  const std::string& GetPathName() const { return m_strPathName; }
  // Sets the path and the title from its file name; adds it to the recent-file list when asked.
  virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);

  virtual bool IsModified() const { return m_bModified; }
  virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_views; }
  CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
  void UpdateAllViews(CView* sender);

  // Content: empty for a new document, read from or written to the archive.
  virtual void DeleteContents();
  virtual void Serialize(CArchive& archive);

  virtual bool OnNewDocument();
  // Reads the file through the archive and Serialize; a failure is reported (ReportSaveLoadException), the
  // content emptied, and false returned. Only a regular file of at most kMaxDocumentBytes is read; every
  // exception of the load becomes the report.
  virtual bool OnOpenDocument(const std::string& path);
  static constexpr int64_t kMaxDocumentBytes = int64_t{256} << 20;
  // Writes through Serialize into a new file that replaces the old one only once it is complete.
  virtual bool OnSaveDocument(const std::string& path);
  // Closes the frames of its views, then asks the template to delete the document.
  virtual void OnCloseDocument();

  // The framework's own messages of a failed open or save, when nothing more precise is known.
  static constexpr uint32_t AFX_IDP_FAILED_TO_OPEN_DOC = 0xF104;
  static constexpr uint32_t AFX_IDP_FAILED_TO_SAVE_DOC = 0xF105;
  // Shows the message of a failed load or save; error is the exception caught (null when unknown).
  virtual void ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                                       uint32_t defaultMessageId);
  // The text that report shows.
  static std::string SaveLoadErrorText(const std::string& path, const std::exception* error, bool saving,
                                       uint32_t defaultMessageId);

  // Asks "Save changes to <title>?" when modified; false when the user cancels or the save fails.
  virtual bool SaveModified();
  bool DoFileSave();
  // Saves under path, or asks for a name first when path is empty.
  bool DoSave(const std::string& path, bool replace = true);

  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override;

 private:
  friend class CDocTemplate;
  std::string m_strTitle;
  std::string m_strPathName;
  bool m_bModified = false;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_views;
};

// The whole path of a file, lexically normal; a path that cannot be made whole stays as it is.
std::string FullDocumentPath(const std::string& path);

}  // namespace zt
