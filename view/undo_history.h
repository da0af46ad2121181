// A design view's linear undo history: whole-label snapshots (deep copies of the object list with the current
// object and the selection), at most 31 of them, and the record that lets a mouse drag that changed nothing
// leave no trace.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/label_state.h"

namespace zt {

class UndoHistory {
 public:
  // The argument of Save and Take that stores the label's own current object.
  static constexpr int32_t kViewCurrent = -1000;
  static constexpr int32_t kMaxSnapshots = 31;

  UndoHistory() = default;
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // The snapshot an edit takes before it changes the label. Marking the document modified is the caller's.
  void Save(const LabelState& label, int32_t current);
  // False when the copy could not be made; the history is then as it was.
  bool Take(const LabelState& label, int32_t current);
  // Steps back over the last snapshot, for an edit that changed nothing or was cancelled.
  void DropLast();
  void Truncate(int32_t from);
  // Makes snapshot i the label's objects, current object and selection; false when there is no snapshot i.
  bool Restore(int32_t i, LabelState& label) const;
  // Both return whether the label changed.
  bool Undo(LabelState& label);
  bool Redo(LabelState& label);
  bool CanUndo() const;
  bool CanRedo() const;
  // Starts afresh: position 0 and no undone mark, so the next edit is undoable.
  void Clear();

  // Around a mouse drag of object index: Begin copies the label before the drag and returns whether it did
  // (the document is then modified); End stores that copy as the drag's snapshot unless the object's frame
  // is as it was, so a plain click, even one that selects, keeps the history and its redo tail. The pressed
  // object is the one compared, whichever is current at the release. End returns whether the drag changed it.
  bool BeginMouseEdit(const LabelState& label, int32_t index);
  bool EndMouseEdit(const LabelState& label);
  // Whether the object pressed at the drag's start has another frame now; false without a drag.
  bool MouseEditMoved(const LabelState& label) const;

  int32_t Count() const { return static_cast<int32_t>(m_snapshots.size()); }
  int32_t Position() const { return m_position; }
  bool Undone() const { return m_undone; }
  const std::vector<std::unique_ptr<CLabelObject>>& SnapshotObjects(int32_t i) const { return m_snapshots[i].objects; }

 private:
  struct Snapshot {
    std::vector<std::unique_ptr<CLabelObject>> objects;
    int32_t current = -1;
    std::vector<int32_t> selection;
  };
  bool Push(Snapshot snapshot);
  static bool Copy(const LabelState& label, int32_t current, Snapshot& snapshot);

  struct MouseEditRecord {
    int32_t index = -1, x = 0, y = 0, w = 0, h = 0;
  };

  std::vector<Snapshot> m_snapshots;
  int32_t m_position = 0;
  bool m_undone = false;
  MouseEditRecord m_mouseEdit;
  Snapshot m_beforeMouseEdit;
  bool m_haveBeforeMouseEdit = false;
};

}  // namespace zt
