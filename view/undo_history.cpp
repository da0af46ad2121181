/*
 * Keeps deep copies of a label's objects, selection and current object, and moves through them for
 * undo and redo. The position is the index of the snapshot last restored, or equals the count
 * while the label shows newer, unsaved content. Callers save before an edit; saving after an undo
 * drops the snapshots from the position on. Mouse edits take their copy at the start and add it to
 * the history at the end, if the object's frame changed.
 */
#include "view/undo_history.h"

#include <new>

namespace zt {

namespace {

std::vector<std::unique_ptr<CLabelObject>> CloneObjectList(const LabelState& label) {
  std::vector<std::unique_ptr<CLabelObject>> copy;
  copy.reserve(label.objects.size());
  // Empty slots are left out, so Restore can clone the entries without a null test.
  for (const auto& object : label.objects)
    if (object) copy.push_back(object->Clone());
  return copy;
}

}  // namespace

void UndoHistory::Save(const LabelState& label, int32_t current) {
  if (!(m_undone && m_position >= Count())) Take(label, current);
  m_undone = false;
}

bool UndoHistory::Copy(const LabelState& label, int32_t current, Snapshot& snapshot) {
  try {
    snapshot.objects = CloneObjectList(label);
    snapshot.selection = label.selection;
  } catch (const std::bad_alloc&) {
    // The edit goes on without a snapshot.
    return false;
  }
  snapshot.current = current == kViewCurrent ? label.currentObject : current;
  return true;
}

bool UndoHistory::Push(Snapshot snapshot) {
  Truncate(m_position);
  // At the limit the oldest snapshot makes room, and the position is then set past the new last
  // one.
  if (Count() >= kMaxSnapshots) m_snapshots.erase(m_snapshots.begin());
  m_snapshots.push_back(std::move(snapshot));
  m_position = Count();
  return true;
}

bool UndoHistory::Take(const LabelState& label, int32_t current) {
  Snapshot snapshot;
  return Copy(label, current, snapshot) && Push(std::move(snapshot));
}

void UndoHistory::DropLast() {
  if (Count() < 1 || m_position < 1 || m_position > Count()) return;
  --m_position;
  Truncate(m_position);
}

void UndoHistory::Truncate(int32_t from) {
  if (from < 0) from = 0;
  while (Count() > from) m_snapshots.pop_back();
}

bool UndoHistory::Restore(int32_t i, LabelState& label) const {
  if (i < 0 || i >= Count()) return false;
  const Snapshot& snapshot = m_snapshots[i];
  label.objects.clear();
  // Cloned again so that later edits to the label cannot alter the snapshot.
  for (const auto& object : snapshot.objects) label.objects.push_back(object->Clone());
  label.currentObject = snapshot.current;
  label.selection = snapshot.selection;
  return true;
}

bool UndoHistory::Undo(LabelState& label) {
  if (Count() < 1 || m_position < 1 || m_position > Count()) return false;
  if (m_position == Count() && !m_undone) {
    // The label shows a state that has no snapshot yet: keep it so that Redo can come back to it.
    if (!Take(label, kViewCurrent)) return false;
    m_undone = true;
    // Steps over the state just saved. With 3 snapshots at position 3, saving gives 4 and 4, the
    // two decrements give 2, and the third snapshot is restored; Redo then returns to index 3.
    --m_position;
  }
  --m_position;
  return Restore(m_position, label);
}

bool UndoHistory::Redo(LabelState& label) {
  if (Count() <= 0 || m_position >= Count() - 1) return false;
  ++m_position;
  return Restore(m_position, label);
}

bool UndoHistory::CanUndo() const { return Count() >= 1 && m_position >= 1 && Count() >= m_position; }

bool UndoHistory::CanRedo() const { return Count() >= 1 && m_position < Count() - 1; }

void UndoHistory::Clear() {
  m_snapshots.clear();
  m_position = 0;
  m_undone = false;
}

bool UndoHistory::BeginMouseEdit(const LabelState& label, int32_t index) {
  m_haveBeforeMouseEdit = false;
  if (!HasObjectAt(label, index)) return false;
  const CLabelObject& object = *label.objects[index];
  m_mouseEdit = {index, object.left, object.top, object.width, object.height};
  m_beforeMouseEdit = {};
  m_haveBeforeMouseEdit = Copy(label, index, m_beforeMouseEdit);
  // True even when the copy ran out of memory; the edit then goes on without an undo step.
  return true;
}

bool UndoHistory::MouseEditMoved(const LabelState& label) const {
  if (!HasObjectAt(label, m_mouseEdit.index)) return false;
  const CLabelObject& object = *label.objects[m_mouseEdit.index];
  return object.left != m_mouseEdit.x || object.top != m_mouseEdit.y || object.width != m_mouseEdit.w ||
         object.height != m_mouseEdit.h;
}

bool UndoHistory::EndMouseEdit(const LabelState& label) {
  // An object that no longer exists at the index counts as a change.
  bool changed = true;
  if (HasObjectAt(label, m_mouseEdit.index)) {
    const CLabelObject& object = *label.objects[m_mouseEdit.index];
    // Only the frame counts: a click that merely selects the object is no edit.
    changed = object.left != m_mouseEdit.x || object.top != m_mouseEdit.y || object.width != m_mouseEdit.w ||
              object.height != m_mouseEdit.h;
  }
  if (m_haveBeforeMouseEdit && changed) {
    // Pushes the state from before the drag, since the label already shows the result.
    if (!(m_undone && m_position >= Count())) Push(std::move(m_beforeMouseEdit));
    m_undone = false;
  }
  m_beforeMouseEdit = {};
  m_haveBeforeMouseEdit = false;
  m_mouseEdit = {};
  return changed;
}

}  // namespace zt
