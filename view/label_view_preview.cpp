// File > Print Preview: the job shown page by page in place of the design, until Close, Print or the document's
// close ends it.
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "print/print_preview.h"
#include "resources/command_ids.h"
#include "view/bar_item_interface.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"
#include "view/print_preview_shell.h"

namespace zt {

namespace {

PrintPreviewShell* g_previewShell = nullptr;

}  // namespace

PrintPreviewShell* CurrentPrintPreviewShell() { return g_previewShell; }

// Hands back the shell it replaces so a caller can put that one back later. The pointer is
// borrowed: nothing here deletes the shell, and null means there is none.
PrintPreviewShell* SetPrintPreviewShell(PrintPreviewShell* shell) {
  PrintPreviewShell* previous = g_previewShell;
  g_previewShell = shell;
  return previous;
}

void CLabelView::RegisterPreviewCommands() {
  OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
  OnCommand(AFX_ID_PREVIEW_CLOSE, [this] { OnEndPrintPreview(); });
  // The handler is posted so that printing starts from a later turn of the host; a view without a
  // host prints at once, after the preview has ended.
  OnCommand(AFX_ID_PREVIEW_PRINT, [this] {
    if (!m_preview) return;
    OnEndPrintPreview();
    // After the preview window has gone.
    if (IViewHost* host = GetHost())
      host->Post([this] { OnCmdMsg(ID_FILE_PRINT, nullptr); });
    else
      OnCmdMsg(ID_FILE_PRINT, nullptr);
  });
}

void CLabelView::OnFilePrintPreview() {
  if (m_preview) return;
  PrintPreviewShell* shell = CurrentPrintPreviewShell();
  m_printPreview = 1;
  if (shell) shell->ShowRulers(*this, false);
  if (m_environment) {
    if (CBarItemInterface* font = m_environment->FontBar())
      for (int32_t kind : {0, 1, 6, 8, 7}) font->EnableItem(kind, false);
    if (CBarItemInterface* prop = m_environment->PropertyBar())
      for (int32_t kind : {2, 3, 4, 5, 9}) prop->EnableItem(kind, false);
  }
  auto state = std::make_unique<PrintPreviewState>(*this);
  // Begin must succeed before the shell sees the state. m_preview is filled only when both steps
  // work, so a non-null m_preview means an open preview.
  if (state->Begin() && shell && shell->OpenPreview(*this, *state)) {
    m_preview = std::move(state);
    return;
  }
  state.reset();
  ShowMessage("Print Preview failed.\n", "Note", MB_OK);
  m_printPreview = 0;
  if (shell) shell->ShowRulers(*this, true);
}

void CLabelView::OnEndPrintPreview() {
  if (!m_preview) return;
  // Set before End runs below, because ending the preview's job reads this mark to leave the
  // counters alone.
  if (m_printPreview) Job().previewEnded = 1;
  m_printPreview = 0;
  PrintPreviewShell* shell = CurrentPrintPreviewShell();
  if (shell) shell->ShowRulers(*this, true);
  // Emptying m_preview first makes a nested call return at the guard, while the local pointer
  // keeps the state alive until the shell has closed.
  std::unique_ptr<PrintPreviewState> state = std::move(m_preview);
  if (shell) shell->ClosePreview(*this);
  state->End();
  Invalidate();
}

}  // namespace zt
