#include "model/label_doc.h"
#include "platform/framework/command_ids.h"
#include "view/label_view.h"

namespace zt {

void CLabelView::RegisterUndoCommands() {
  OnCommand(ID_EDIT_UNDO, [this] { Undo(); });
  OnUpdateCommand(ID_EDIT_UNDO, [this](CCmdUI& ui) { ui.Enable(CanUndo()); });
  OnCommand(ID_EDIT_REDO, [this] { Redo(); });
  OnUpdateCommand(ID_EDIT_REDO, [this](CCmdUI& ui) { ui.Enable(CanRedo()); });
}

void CLabelView::SaveUndoSnapshot(int32_t current) {
  GetLabelDoc()->SetModifiedFlag(true);
  m_undo.Save(State(), current);
}

void CLabelView::DropLastUndoSnapshot() { m_undo.DropLast(); }

void CLabelView::Undo() {
  if (!m_undo.Undo(State())) return;
  GetLabelDoc()->SettleModifiedAfterUndo();
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::Redo() {
  if (!m_undo.Redo(State())) return;
  GetLabelDoc()->SettleModifiedAfterUndo();
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::ClearUndoHistory() { m_undo.Clear(); }

void CLabelView::BeginMouseEditUndo(int32_t index) {
  if (m_undo.BeginMouseEdit(State(), index)) GetLabelDoc()->SetModifiedFlag(true);
}

void CLabelView::EndMouseEditUndo() { m_undo.EndMouseEdit(State()); }

}  // namespace zt
