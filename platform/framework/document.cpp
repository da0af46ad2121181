/*
 * Keeps a document's content, path, title and modified flag in step with its file and its views.
 * Opening reads the whole file into memory before the old content is dropped, then runs Serialize
 * over the bytes; saving runs the same Serialize into memory and only then writes to disk. Read,
 * format and write errors are shown in a message box and give false. The close command asks
 * SaveModified first, and commands that the document does not handle go on to its template.
 */
#include "platform/framework/document.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/archive.h"
#include "platform/core/durable_file.h"
#include "platform/core/fixed_text.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/window_runtime.h"

namespace zt {
namespace {

std::string AppTitle() {
  CWinApp* app = GetCurrentApp();
  return app ? app->m_pszAppName : std::string("Zentagra");
}

// The class library's load and save messages, with %1 the file name.
std::string LoadErrorText(const std::string& path, const std::exception* error, bool saving, uint32_t defaultId) {
  std::string name = path;
  // A null error stays null through each of these casts, so it falls through to the general texts
  // at the end.
  if (const auto* notAnsi = dynamic_cast<const NotAnsiTextError*>(error))
    return std::string("The file holds ") + notAnsi->what() + "; it is not read as other letters.";
  if (const auto* archiveError = dynamic_cast<const CArchiveException*>(error)) {
    if (archiveError->GetCause() == CArchiveException::endOfFile)
      return "Attempted to access " + name + " past its end.";
    return "Unexpected file format.";
  }
  if (const auto* refused = dynamic_cast<const TextDoesNotFitError*>(error))
    return name + " could not be saved. " + refused->what();
  if (const auto* fileError = dynamic_cast<const CFileException*>(error)) {
    if (saving) {
      // What stopped the writing, in the words a user acts on.
      if (fileError->GetCause() == CFileException::accessDenied)
        return name + " could not be saved: there is no permission to write there.";
      if (fileError->GetCause() == CFileException::diskFull)
        return name + " could not be saved: there is no space left on the disk.";
      return "An unexpected error occurred while writing " + name + " (" + fileError->what() + ").";
    }
    if (fileError->GetCause() == CFileException::fileNotFound) return name + " was not found.";
    if (fileError->GetCause() == CFileException::accessDenied) return name + " cannot be accessed.";
    if (fileError->GetCause() == CFileException::notAFile) return name + " is not a file that can be opened.";
    if (fileError->GetCause() == CFileException::tooLarge) return name + " is too large to be opened.";
  }
  if (saving && !error) return "An unexpected error occurred while writing " + name + ".";
  // Reached by exceptions of other types and by load errors whose cause has no text of its own.
  return defaultId == CDocument::AFX_IDP_FAILED_TO_SAVE_DOC ? "Failed to save document." : "Failed to open document.";
}

// A folder, /dev/zero or a huge file named by mistake must not take the program down.
std::vector<uint8_t> ReadDocumentFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  CFileException::Cause cause = CFileException::generic;
  switch (ReadRegularFile(path, CDocument::kMaxDocumentBytes, bytes)) {
    case RegularFileError::none:
      return bytes;
    case RegularFileError::notFound:
      cause = CFileException::fileNotFound;
      break;
    case RegularFileError::accessDenied:
      cause = CFileException::accessDenied;
      break;
    case RegularFileError::notAFile:
      cause = CFileException::notAFile;
      break;
    case RegularFileError::tooLarge:
      cause = CFileException::tooLarge;
      break;
    case RegularFileError::readFailed:
      // The cause stays generic, which on loading ends in the text "Failed to open document."
      break;
  }
  throw CFileException(cause, path);
}

}  // namespace

CDocument::CDocument() {
  OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
  // The empty path makes DoSave ask for a name even when the document already has one.
  OnCommand(ID_FILE_SAVE_AS, [this] { DoSave(std::string()); });
  OnCommand(ID_FILE_CLOSE, [this] {
    // OnCloseDocument can delete this document and the map that holds this handler.
    // DispatchOwnCommand runs a copy of the handler for that reason, and nothing here may use the
    // document after the call.
    if (SaveModified()) OnCloseDocument();
  });
}

CDocument::~CDocument() {
  // A view can outlive its document; clearing the link keeps it from pointing at a deleted one.
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const std::string& title) {
  m_strTitle = title;
  // A renamed label (Save As) shows its new name on its windows' tabs and in the Window menu at once.
  CWinApp* app = GetCurrentApp();
  CMDIFrameWnd* main = app ? app->GetMainFrame() : nullptr;
  if (!main) return;
  for (const auto& child : main->GetChildren())
    if (child && child->GetActiveView() && child->GetActiveView()->GetDocument() == this) child->OnUpdateFrameTitle();
}

// Makes the path absolute from the current folder and folds "." and ".." by text alone, without
// following links: from /home/me, "../a.lbx" becomes "/home/a.lbx". An empty path stays empty, and
// a path that cannot be resolved comes back as given.
std::string FullDocumentPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return error ? path : whole.lexically_normal().string();
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles) {
  // The whole path, as the class library keeps it: a name relative to the folder the program started in would
  // find another file, or none, from the recent list of a later start.
  m_strPathName = FullDocumentPath(path);
  // Only the last part becomes the title: "/home/me/a.lbx" gives "a.lbx".
  SetTitle(std::filesystem::path(path).filename().string());
  if (addToRecentFiles)
    if (CWinApp* app = GetCurrentApp()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view) {
  if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  // A view belongs to one document at a time. RemoveView clears the view's link, so it has to run
  // before the new link is set below.
  if (view->m_pDocument) view->m_pDocument->RemoveView(view);
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end()) return;
  m_views.erase(it);
  view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender) {
  // A null sender updates every view. The loop walks the list itself, so OnUpdate must not add or
  // remove views of this document.
  for (CView* view : m_views)
    if (view != sender) view->OnUpdate(sender);
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

bool CDocument::OnNewDocument() {
  DeleteContents();
  // With no path, the next save asks for a file name.
  m_strPathName.clear();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
  std::vector<uint8_t> bytes;
  // A file that cannot be read leaves the content as it was.
  try {
    bytes = ReadDocumentFile(path);
  } catch (const std::exception& error) {
    ReportSaveLoadException(path, &error, false, AFX_IDP_FAILED_TO_OPEN_DOC);
    return false;
  } catch (...) {
    ReportSaveLoadException(path, nullptr, false, AFX_IDP_FAILED_TO_OPEN_DOC);
    return false;
  }
  auto failed = [&](const std::exception* error) {
    // Serialize may have stopped halfway, so the partial content is dropped before the message
    // appears.
    DeleteContents();
    ReportSaveLoadException(path, error, false, AFX_IDP_FAILED_TO_OPEN_DOC);
    return false;
  };
  try {
    DeleteContents();
    SetModifiedFlag(true);  // dirty while loading, as the class library does
    // The span does not own the bytes, so the vector is declared outside this block and outlives
    // the archive.
    CArchive archive(CArchive::load, std::span<const uint8_t>(bytes));
    Serialize(archive);
  } catch (const std::exception& error) {
    return failed(&error);
  } catch (...) {
    return failed(nullptr);
  }
  // Cleared only after Serialize has returned, which also undoes any modified mark that loading
  // set.
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    // All content goes into memory first, so an exception from Serialize leaves the file on disk
    // untouched.
    CArchive archive(CArchive::store, bytes);
    Serialize(archive);
  } catch (const std::exception& error) {
    ReportSaveLoadException(path, &error, true, AFX_IDP_FAILED_TO_SAVE_DOC);
    return false;
  }
  // Written into the side file, locked while it is written, and renamed over the label (durable_file.h): a save
  // cut short leaves the label as it was, and a stale side file can be told from one being written.
  FileReplacement replacement;
  // Each step runs only if the one before it worked, so Commit never puts a partly written file in
  // place.
  const bool saved = replacement.Begin(path) &&
                     replacement.Write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) &&
                     replacement.Commit();
  if (!saved) {
    // Taken before anything else, since later calls may overwrite errno.
    const int why = errno;
    // Missing rights and a read-only file system count as accessDenied, a full disk or used-up
    // quota as diskFull. ENOSPC, for example, ends in the message that there is no space left on
    // the disk.
    const CFileException error(why == EACCES || why == EPERM || why == EROFS ? CFileException::accessDenied
                               : why == ENOSPC || why == EDQUOT             ? CFileException::diskFull
                                                                            : CFileException::generic,
                               std::strerror(why));
    ReportSaveLoadException(path, &error, true, AFX_IDP_FAILED_TO_SAVE_DOC);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void CDocument::OnCloseDocument() {
  // Closing a frame destroys its view, which leaves this list; copy it first.
  std::vector<CView*> views = m_views;
  CWinApp* app = GetCurrentApp();
  CMDIFrameWnd* main = app ? app->GetMainFrame() : nullptr;
  for (CView* view : views)
    if (main) main->DestroyChildOfView(view);
  // The content goes after the frames, so that views closed above do not meet an emptied document.
  DeleteContents();
  // Without a template nothing is deleted here. With one, no member may be used after this line.
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);  // deletes this
}

std::string CDocument::SaveLoadErrorText(const std::string& path, const std::exception* error, bool saving,
                                         uint32_t defaultMessageId) {
  return LoadErrorText(path, error, saving, defaultMessageId);
}

void CDocument::ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                                        uint32_t defaultMessageId) {
  ShowUserMessage(LoadErrorText(path, error, saving, defaultMessageId), AppTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// True tells the caller that it may drop the content: nothing was changed, the user answered No,
// or the save worked. Cancel gives false, and so does a Yes whose save fails or whose file prompt
// is cancelled, so no changes are lost by accident.
bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  // A document without a path is named by its title, such as "Untitled1".
  std::string name =
      m_strPathName.empty() ? m_strTitle : std::filesystem::path(m_strPathName).filename().string();
  int answer = ShowUserMessage("Save changes to " + name + "?", AppTitle(), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) return DoFileSave();
  return true;
}

// A document that was never saved has an empty path, so a plain save then asks for a name as Save
// As does.
bool CDocument::DoFileSave() { return DoSave(m_strPathName); }

// Writes to path, or to a name the user picks when path is empty. With replace false the document
// keeps its old path and title, so the next plain save goes to the old file.
bool CDocument::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  if (target.empty()) {
    CWinApp* app = GetCurrentApp();
    std::string filter = m_pDocTemplate ? m_pDocTemplate->GetFilter() : std::string();
    // Without an application there is nobody to ask, so the save fails before anything is written.
    if (!app || !app->Runtime().PromptFileName(false, filter, m_strTitle, target)) return false;
  }
  if (!OnSaveDocument(target)) return false;
  // The new name is taken over only after a successful write; a failed Save As leaves the document
  // under its old one.
  if (replace) SetPathName(target);
  return true;
}

// The document's own map comes first, so its entry for an id hides the template's. An entry with
// only an update handler does not run the command, which then still goes on to the template.
bool CDocument::OnCmdMsg(uint32_t id, CCmdUI* ui) {
  if (CCmdTarget::OnCmdMsg(id, ui)) return true;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, ui);
}

}  // namespace zt
