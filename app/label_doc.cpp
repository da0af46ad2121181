#include "app/label_doc.h"

#include <cstdio>

#include "app/app_globals.h"
#include "app/label_app.h"
#include "app/label_file.h"
#include "app/label_view.h"
#include "app/password_protection.h"
#include "platform/core/user_messages.h"
#include "resources/strings.h"

namespace zt {

namespace {

const CLabelApp* LabelApp() { return dynamic_cast<const CLabelApp*>(GetCurrentApp()); }
bool IntegrationMode() { return LabelApp() && LabelApp()->m_bIntegrationMode; }
bool PrintMode() { return LabelApp() && LabelApp()->m_bPrintMode; }
bool DirectoryScanning() { return LabelApp() && LabelApp()->m_bDirectoryScanning; }

}  // namespace

CLabelView* CLabelDoc::GetLabelView() const { return dynamic_cast<CLabelView*>(GetFirstView()); }

void CLabelDoc::DeleteContents() {
  if (CLabelView* view = GetLabelView()) view->m_state = LabelViewState();
}

void CLabelDoc::Serialize(CArchive& ar) {
  CLabelView* view = GetLabelView();
  if (!view) return;
  if (ar.IsStoring()) {
    // Passwords of older files are still clear; they leave only as hashes.
    HashClearPasswords(view->m_state.passwords);
    WriteLabelFile(ar, view->m_state);
    return;
  }
  Load(ar, *view);
}

void CLabelDoc::Load(CArchive& ar, CLabelView& view) {
  m_bLoadRefused = 0;
  // Read aside: a damaged file or a refused login leaves the view as it was.
  LabelViewState state;
  const double version = ReadLabelFile(ar, state);
  if (version > kNewestReadableVersion) {
    ShowUserMessage(LoadProgramString(IDS_NEWER_DOCUMENT), "Zentagra", MB_OK);
    m_bLoadRefused = 1;
    return;
  }
  int32_t granted = view.m_grantedRights;
  if (!state.passwords.users.empty() && !IntegrationMode()) {
    granted = AskLogin(state.passwords, CurrentPasswordDialogs());
    if (!(granted & kRightOpen)) {
      m_bLoadRefused = 1;
      return;
    }
  }
  if (!IntegrationMode() && HasOldCutoutShapes(state.stock) && !PrintMode())
    ShowUserMessage(kOldCutoutNote, "Note", MB_OK | MB_ICONEXCLAMATION);
  UpgradeLoadedLabel(state, version);
  view.m_state = std::move(state);
  view.m_grantedRights = granted;
  view.m_freshLoad = 1;
}

bool CLabelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  CAppGlobals* globals = CAppGlobals::GetInstance();
  if (globals->IsDocumentPoolFilling() || globals->IsStarted() != 1) return true;
  CLabelView* view = GetLabelView();
  if (!view) return true;
  int32_t* picker = view->m_state.stockPicker;
  int a = 0, b = 0, c = 0;
  globals->GetNewDocumentDefaults(a, b, c);
  picker[0] = a;
  picker[1] = b;
  picker[2] = c;
  // The Select Template dialog comes with the design view; until then the new label keeps these values.
  globals->SetNewDocumentDefaults(picker[0], picker[1], picker[2]);
  return true;
}

bool CLabelDoc::OnOpenDocument(const std::string& path) {
  bool opened = CDocument::OnOpenDocument(path);
  bool refused = m_bLoadRefused != 0;
  m_bLoadRefused = 0;
  if (opened && refused) DeleteContents();
  return opened && !refused;
}

void CLabelDoc::OnCloseDocument() {
  // The print preview is not part of the window runtime yet; a view showing one just drops the flag.
  if (CLabelView* view = GetLabelView(); view && view->m_printPreview) view->m_printPreview = 0;
  CDocument::OnCloseDocument();
}

void CLabelDoc::ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                                        uint32_t defaultMessageId) {
  if (DirectoryScanning()) {
    // No one waits at the screen, but a failing drop file should leave a trace.
    std::fprintf(stderr, "zentagra: %s %s failed: %s\n", saving ? "saving" : "loading", path.c_str(),
                 error ? error->what() : "unknown error");
    return;
  }
  CDocument::ReportSaveLoadException(path, error, saving, defaultMessageId);
}

}  // namespace zt
