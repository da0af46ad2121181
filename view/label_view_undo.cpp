#include "model/label_doc.h"
#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"
#include "view/label_view.h"

namespace zt {

void CLabelView::RegisterUndoCommands() {
  OnCommand(ID_EDIT_UNDO, [this] { Undo(); });
  OnUpdateCommand(ID_EDIT_UNDO, [this](CCmdUI& ui) { ui.Enable(CanUndo()); });
  OnCommand(ID_EDIT_REDO, [this] { Redo(); });
  OnUpdateCommand(ID_EDIT_REDO, [this](CCmdUI& ui) { ui.Enable(CanRedo()); });
}

namespace {

// A print job works on the label as it runs (the printer and copies it was given, the values it evaluated); of
// that only a counter that continues its numbering must reach the file, and the job marks the label for it. Closing
// the preview ends its job.
bool PrintsTheLabel(uint32_t id) {
  return id == ID_FILE_PRINT || id == ID_FILE_PRINT_DIRECT || id == ID_FILE_PRINT_PREVIEW ||
         id == AFX_ID_PREVIEW_PRINT || id == AFX_ID_PREVIEW_CLOSE;
}

}  // namespace

bool CLabelView::OnCmdMsg(uint32_t id, CCmdUI* ui) {
  CLabelDoc* doc = GetLabelDoc();
  CCmdUI probe(id);
  probe.m_bProbeHandler = true;
  // Undo and Redo settle the flag themselves; a label already modified has nothing to learn.
  if (ui || !doc || doc->IsModified() || id == ID_EDIT_UNDO || id == ID_EDIT_REDO || PrintsTheLabel(id) ||
      !DispatchOwnCommand(id, &probe))
    return CView::OnCmdMsg(id, ui);
  const auto before = doc->ContentDigest();
  const std::shared_ptr<bool> alive = m_alive;
  const bool handled = CView::OnCmdMsg(id, ui);
  if (*alive && GetLabelDoc() == doc && !doc->IsModified()) {
    const auto after = doc->ContentDigest();
    if (!before || !after || *before != *after) doc->SetModifiedFlag(true);
  }
  return handled;
}

void CLabelView::SaveUndoSnapshot(int32_t current) {
  ClearLandingNote();
  GetLabelDoc()->SetModifiedFlag(true);
  m_undo.Save(State(), current);
}

void CLabelView::DropLastUndoSnapshot() { m_undo.DropLast(); }

void CLabelView::Undo() {
  if (!m_undo.Undo(State())) return;
  ClearLandingNote();
  GetLabelDoc()->SettleModifiedAfterUndo();
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::Redo() {
  if (!m_undo.Redo(State())) return;
  ClearLandingNote();
  GetLabelDoc()->SettleModifiedAfterUndo();
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::ClearUndoHistory() { m_undo.Clear(); }

void CLabelView::BeginMouseEditUndo(int32_t index) {
  m_modifiedBeforeMouseEdit = GetLabelDoc()->IsModified();
  if (m_undo.BeginMouseEdit(State(), index)) GetLabelDoc()->SetModifiedFlag(true);
}

void CLabelView::EndMouseEditUndo() {
  const bool changed = m_undo.EndMouseEdit(State());
  if (!changed && !m_modifiedBeforeMouseEdit && GetLabelDoc()) GetLabelDoc()->SetModifiedFlag(false);
  m_modifiedBeforeMouseEdit = true;
}

}  // namespace zt
