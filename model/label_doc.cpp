#include "model/label_doc.h"

#include <algorithm>
#include <cstdio>

#include "model/label_file.h"
#include "model/label_limits.h"
#include "model/password_protection.h"
#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "resources/command_ids.h"
#include "resources/strings.h"

namespace zt {

namespace {
void MovePasswordsToCredentials(std::vector<std::unique_ptr<CLabelObject>>& objects) {
  for (auto& object : objects) {
    if (!object) continue;
    object->connection.MovePasswordToCredentials();
    MovePasswordsToCredentials(object->children);
  }
}

// Data source passwords live in the settings file: those of older labels move there on open, typed ones
// before a save (the file itself is written without them).
void MovePasswordsToCredentials(LabelState& state) {
  state.defaultSource.MovePasswordToCredentials();
  for (auto& link : state.links)
    if (link) link->record.MovePasswordToCredentials();
  MovePasswordsToCredentials(state.objects);
}
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}
}  // namespace

void CLabelDoc::DeleteContents() { m_state = LabelState(); }

void CLabelDoc::OnCloseDocument() {
  const std::vector<CView*> views = GetViews();
  for (CView* view : views)
    if (view) view->OnCmdMsg(AFX_ID_PREVIEW_CLOSE, nullptr);
  CDocument::OnCloseDocument();
}

void CLabelDoc::SetModifiedFlag(bool modified) {
  CDocument::SetModifiedFlag(modified);
  if (modified) return;
  m_changedBeyondUndo = false;
  try {
    m_savedContent = LabelContentDigest(m_state);
  } catch (...) {
    // Without the saved form every Undo counts as a change: asking once too often loses nothing.
    m_savedContent.reset();
    m_changedBeyondUndo = true;
  }
}

void CLabelDoc::MarkChangedBeyondUndo() {
  m_changedBeyondUndo = true;
  CDocument::SetModifiedFlag(true);
}

std::optional<std::array<uint8_t, 32>> CLabelDoc::ContentDigest() const {
  try {
    return LabelContentDigest(m_state);
  } catch (...) {
    return std::nullopt;
  }
}

void CLabelDoc::SettleModifiedAfterUndo() {
  bool differs = true;
  if (!m_changedBeyondUndo && m_savedContent) {
    const auto now = ContentDigest();
    differs = !now || *now != *m_savedContent;
  }
  CDocument::SetModifiedFlag(differs);
}

void CLabelDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Passwords of older files are still clear; they leave only as hashes.
    HashClearPasswords(m_state.passwords);
    MovePasswordsToCredentials(m_state);
    WriteLabelFile(ar, m_state);
    return;
  }
  Load(ar);
}

void CLabelDoc::Load(CArchive& ar) {
  m_bLoadRefused = 0;
  m_loadRefusal = LoadRefusal::none;
  // Read aside: a damaged file or a refused login leaves the label as it was.
  LabelState state;
  const double version = ReadLabelFile(ar, state, [] {
    // Paths in a label are program text; a folder that it cannot hold leaves them as they are.
    return ProgramFolder();
  });
  if (version > kNewestReadableVersion) {
    // A print without the designer says it with the file's name when the open ends.
    if (!(m_context && m_context->PrintMode())) {
      const std::string name = m_loadingPath.empty() ? std::string() : "\n\n" + m_loadingPath;
      ShowUserMessage(LoadProgramString(IDS_NEWER_DOCUMENT) + name, "Zentagra", MB_OK);
    }
    m_bLoadRefused = 1;
    m_loadRefusal = LoadRefusal::newerVersion;
    return;
  }
  int32_t granted = m_grantedRights;
  if (!state.passwords.users.empty() && !IntegrationMode()) {
    // Without a window for the login (no display) the answer is Cancel.
    const bool canAsk = DialogRegistry().Has<CPasswordLogin>();
    granted = AskLogin(state.passwords);
    if (!(granted & kRightOpen)) {
      m_bLoadRefused = 1;
      m_loadRefusal = canAsk ? LoadRefusal::loginRefused : LoadRefusal::noLogin;
      return;
    }
  }
  const bool printMode = m_context && m_context->PrintMode();
  if (!IntegrationMode() && HasOldCutoutShapes(state.stock) && !printMode)
    ShowUserMessage(kOldCutoutNote, "Note", MB_OK | MB_ICONEXCLAMATION);
  UpgradeLoadedLabel(state, version);
  MovePasswordsToCredentials(state);
  m_state = std::move(state);
  m_grantedRights = granted;
  m_freshLoad = 1;
}

bool CLabelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  return !m_context || !GetFirstView() || m_context->ApplyNewLabelDefaults(*this);
}

bool CLabelDoc::OnOpenDocument(const std::string& path) {
  m_loadRefusal = LoadRefusal::none;
  m_loadingPath = path;
  bool opened = CDocument::OnOpenDocument(path);
  m_loadingPath.clear();
  bool refused = m_bLoadRefused != 0;
  m_bLoadRefused = 0;
  if (opened && refused && m_context && m_context->PrintMode()) {
    // The login dialog and the newer-version message speak for themselves in the designer; a print
    // without it ends here and says why.
    const char* name = path.c_str();
    if (m_loadRefusal == LoadRefusal::noLogin)
      std::fprintf(stderr,
                   "Zentagra: Nothing was printed: %s is password protected, and no login can be asked without a "
                   "display.\n",
                   name);
    else if (m_loadRefusal == LoadRefusal::loginRefused)
      std::fprintf(stderr, "Zentagra: Nothing was printed: the login did not grant the right to open %s.\n", name);
    else if (m_loadRefusal == LoadRefusal::newerVersion)
      std::fprintf(stderr, "Zentagra: Nothing was printed: %s: %s\n", name,
                   OneLine(LoadProgramString(IDS_NEWER_DOCUMENT)).c_str());
    std::fflush(stderr);
  }
  if (opened && refused) DeleteContents();
  return opened && !refused;
}

bool CLabelDoc::OnSaveDocument(const std::string& path) {
  const std::string excess = LabelFootprint::ExcessOf(m_state);
  if (!excess.empty()) {
    if (m_context && m_context->DirectoryScanning())
      std::fprintf(stderr, "zentagra: saving %s failed: %s\n", path.c_str(), excess.c_str());
    else
      ShowUserMessage("The label cannot be saved. " + excess, GetCurrentApp() ? GetCurrentApp()->m_pszAppName : "Zentagra",
                      MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return CDocument::OnSaveDocument(path);
}

void CLabelDoc::ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                                        uint32_t defaultMessageId) {
  if (m_context && m_context->DirectoryScanning()) {
    // No one waits at the screen, but a failing drop file should leave a trace.
    std::fprintf(stderr, "zentagra: %s %s failed: %s\n", saving ? "saving" : "loading", path.c_str(),
                 error ? error->what() : "unknown error");
    return;
  }
  // A label beyond what a label may hold says so, not that its format is unknown.
  const auto* beyond = saving ? nullptr : dynamic_cast<const LabelLimitError*>(error);
  if (!saving && m_context && m_context->PrintMode()) {
    // A print without the designer ends in one line that names the file.
    std::string text = beyond ? std::string(beyond->what()) : SaveLoadErrorText(path, error, saving, defaultMessageId);
    const std::string name = path;
    if (text.find(name) == std::string::npos) text = name + " cannot be read as a label: " + text;
    ShowUserMessage("Nothing was printed: " + text, "Zentagra", MB_OK | MB_ICONSTOP);
    return;
  }
  if (!saving) {
    // The designer names the file it could not open, whether it was chosen or given at start.
    std::string text = beyond ? std::string(beyond->what()) : SaveLoadErrorText(path, error, saving, defaultMessageId);
    const std::string name = path;
    if (text.find(name) == std::string::npos) text = name + " cannot be read as a label: " + text;
    const CWinApp* app = GetCurrentApp();
    ShowUserMessage(text, app && !app->m_pszAppName.empty() ? app->m_pszAppName : std::string("Zentagra"),
                    MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CDocument::ReportSaveLoadException(path, error, saving, defaultMessageId);
}

}  // namespace zt
