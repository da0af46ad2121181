#include "model/label_doc.h"

#include <cstdio>

#include "model/label_file.h"
#include "model/password_protection.h"
#include "platform/core/user_messages.h"
#include "platform/framework/view.h"
#include "resources/strings.h"

namespace zt {

void CLabelDoc::DeleteContents() { m_state = LabelState(); }

void CLabelDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Passwords of older files are still clear; they leave only as hashes.
    HashClearPasswords(m_state.passwords);
    WriteLabelFile(ar, m_state);
    return;
  }
  Load(ar);
}

void CLabelDoc::Load(CArchive& ar) {
  m_bLoadRefused = 0;
  // Read aside: a damaged file or a refused login leaves the label as it was.
  LabelState state;
  const double version = ReadLabelFile(ar, state);
  if (version > kNewestReadableVersion) {
    ShowUserMessage(LoadProgramString(IDS_NEWER_DOCUMENT), "Zentagra", MB_OK);
    m_bLoadRefused = 1;
    return;
  }
  int32_t granted = m_grantedRights;
  if (!state.passwords.users.empty() && !IntegrationMode()) {
    granted = AskLogin(state.passwords);
    if (!(granted & kRightOpen)) {
      m_bLoadRefused = 1;
      return;
    }
  }
  const bool printMode = m_context && m_context->PrintMode();
  if (!IntegrationMode() && HasOldCutoutShapes(state.stock) && !printMode)
    ShowUserMessage(kOldCutoutNote, "Note", MB_OK | MB_ICONEXCLAMATION);
  UpgradeLoadedLabel(state, version);
  m_state = std::move(state);
  m_grantedRights = granted;
  m_freshLoad = 1;
}

bool CLabelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  if (m_context && GetFirstView()) m_context->ApplyNewLabelDefaults(m_state);
  return true;
}

bool CLabelDoc::OnOpenDocument(const std::string& path) {
  bool opened = CDocument::OnOpenDocument(path);
  bool refused = m_bLoadRefused != 0;
  m_bLoadRefused = 0;
  if (opened && refused) DeleteContents();
  return opened && !refused;
}

void CLabelDoc::ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                                        uint32_t defaultMessageId) {
  if (m_context && m_context->DirectoryScanning()) {
    // No one waits at the screen, but a failing drop file should leave a trace.
    std::fprintf(stderr, "zentagra: %s %s failed: %s\n", saving ? "saving" : "loading", path.c_str(),
                 error ? error->what() : "unknown error");
    return;
  }
  CDocument::ReportSaveLoadException(path, error, saving, defaultMessageId);
}

}  // namespace zt
