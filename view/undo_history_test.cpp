/*
 * Checks UndoHistory through a label whose state is one number, so a wrongly restored snapshot
 * shows as a wrong number. Apply turns a step into calls on the history and the label. One test
 * compares the outcome with a hand-worked table, and another plays long random sessions against
 * ReferenceHistory, a plain model of the same rules that is first held to that table. The rest
 * cover the snapshot limit, deep copies, the current object, mouse drags, clearing and cancelled
 * edits.
 */
#include "view/undo_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/record_testing.h"

namespace zt {
namespace {

// A label whose state is one number: the left edge of its only object.
LabelState LabelShowing(int32_t marker) {
  LabelState label;
  label.objects.push_back(std::make_unique<CLabelObject>());
  label.objects[0]->left = marker;
  return label;
}

// An empty label gives -1, which no marker used here equals, so a lost object fails the comparison
// instead of being read out of range.
int32_t Shows(const LabelState& label) { return label.objects.empty() ? -1 : label.objects[0]->left; }

// What the history should hold, written from its rules as a list of the label states it keeps.
struct ReferenceHistory {
  std::vector<int32_t> snapshots;
  // After an edit this equals the snapshot count, one past the last entry. After an undo or redo
  // it is the index of the snapshot being shown.
  int32_t position = 0;
  bool undone = false;

  void Take(int32_t shown) {
    // The redo tail goes before the limit is tested, so a full list with a tail to cut does not
    // also lose its oldest snapshot.
    snapshots.resize(position);
    if (snapshots.size() >= 31) snapshots.erase(snapshots.begin());
    snapshots.push_back(shown);
    position = static_cast<int32_t>(snapshots.size());
  }
  void Save(int32_t shown) {
    // With the undone mark set and the position at the end, the present state counts as stored
    // already and no second copy is taken.
    if (!(undone && position >= Count())) Take(shown);
    undone = false;
  }
  // Returns what the label shows afterwards.
  int32_t Undo(int32_t shown) {
    if (Count() < 1 || position < 1 || position > Count()) return shown;
    // The first undo after an edit finds the present state stored nowhere, so it is added for redo
    // to return to. With two snapshots and position 2, Take makes both 3, this block steps back to
    // 2, and the return below goes to 1, the state before the last edit.
    if (position == Count() && !undone) {
      Take(shown);
      undone = true;
      --position;
    }
    return snapshots[--position];
  }
  int32_t Redo(int32_t shown) {
    // The last entry is the newest state there is: with three snapshots, redo stops at position 2.
    if (Count() < 1 || position >= Count() - 1) return shown;
    return snapshots[++position];
  }
  void Clear() {
    snapshots.clear();
    position = 0;
    // A mark left over from an earlier undo would meet position 0 and count 0 in Save, which would
    // then skip the snapshot of the next edit.
    undone = false;
  }
  int32_t Count() const { return static_cast<int32_t>(snapshots.size()); }
};

enum class Step { Edit, Undo, Redo, Clear, PressAndRelease };

// The fields from count onward are what must hold after the step. editTo is read for edits alone.
struct WorkedStep {
  Step step;
  int32_t editTo;  // what an edit makes the label show
  int32_t count, position;
  bool undone;
  int32_t shows;
  bool canUndo, canRedo;
};

void Apply(Step step, int32_t editTo, UndoHistory& history, LabelState& label) {
  switch (step) {
    case Step::Edit:
      // Save has to come before the change, because the snapshot is the state an undo brings back.
      history.Save(label, UndoHistory::kViewCurrent);
      label.objects[0]->left = editTo;
      break;
    case Step::Undo:
      history.Undo(label);
      break;
    case Step::Redo:
      history.Redo(label);
      break;
    case Step::Clear:
      history.Clear();
      break;
    case Step::PressAndRelease:
      // Nothing moves between Begin and End, so this step must leave history and label as they
      // were.
      history.BeginMouseEdit(label, 0);
      history.EndMouseEdit(label);
      break;
  }
}

TEST(UndoHistory, WorkedSequenceStepByStep) {
  // Label states: 0 before A, 1 after A, 2 after B, 3 after C.
  const std::vector<WorkedStep> steps = {
      {Step::Edit, 1, 1, 1, false, 1, true, false},  // A
      {Step::Edit, 2, 2, 2, false, 2, true, false},  // B
      {Step::Undo, 0, 3, 1, true, 1, true, true},    // stores "after B", shows before B
      {Step::Undo, 0, 3, 0, true, 0, false, true},   // before A
      {Step::Redo, 0, 3, 1, true, 1, true, true},    // before B
      {Step::Redo, 0, 3, 2, true, 2, true, false},   // after B
      {Step::Redo, 0, 3, 2, true, 2, true, false},   // nothing left to redo
      {Step::Undo, 0, 3, 1, true, 1, true, true},    // no second snapshot of the present state
      {Step::Edit, 3, 2, 2, false, 3, true, false},  // C cuts the redo tail
      {Step::Undo, 0, 3, 1, true, 1, true, true},
  };
  UndoHistory history;
  LabelState label = LabelShowing(0);
  ReferenceHistory reference;
  int32_t referenceShows = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const WorkedStep& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    Apply(s.step, s.editTo, history, label);
    // The model saves the number shown before the edit, and only then takes the new one, in the
    // same order as Apply.
    if (s.step == Step::Edit) reference.Save(referenceShows), referenceShows = s.editTo;
    if (s.step == Step::Undo) referenceShows = reference.Undo(referenceShows);
    if (s.step == Step::Redo) referenceShows = reference.Redo(referenceShows);
    EXPECT_EQ(history.Count(), s.count);
    EXPECT_EQ(history.Position(), s.position);
    EXPECT_EQ(history.Undone(), s.undone);
    EXPECT_EQ(Shows(label), s.shows);
    EXPECT_EQ(history.CanUndo(), s.canUndo);
    EXPECT_EQ(history.CanRedo(), s.canRedo);
    EXPECT_EQ(reference.Count(), s.count);
    EXPECT_EQ(reference.position, s.position);
    EXPECT_EQ(referenceShows, s.shows);
  }
}

// The seeds are fixed and std::mt19937 yields a specified sequence, so a failing session can be
// replayed. Each edit writes its own operation number, which tells any two edited states apart.
TEST(UndoHistory, LongMixedSessionsFollowTheReferenceModel) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    UndoHistory history;
    LabelState label = LabelShowing(0);
    ReferenceHistory reference;
    int32_t referenceShows = 0;
    for (int32_t i = 1; i <= 2000; ++i) {
      const uint32_t pick = random() % 100;
      // Edits dominate so that the history fills up past its limit.
      const Step step = pick < 45   ? Step::Edit
                        : pick < 75 ? Step::Undo
                        : pick < 93 ? Step::Redo
                        : pick < 98 ? Step::PressAndRelease
                                    : Step::Clear;
      Apply(step, i, history, label);
      switch (step) {
        case Step::Edit:
          reference.Save(referenceShows);
          referenceShows = i;
          break;
        case Step::Undo:
          referenceShows = reference.Undo(referenceShows);
          break;
        case Step::Redo:
          referenceShows = reference.Redo(referenceShows);
          break;
        case Step::Clear:
          reference.Clear();
          break;
        // The model has no call for a click, since a click without movement must change nothing.
        case Step::PressAndRelease:
          break;
      }
      // ASSERT stops at the first difference; later ones would mostly be its consequences.
      ASSERT_EQ(history.Count(), reference.Count()) << "op " << i;
      ASSERT_EQ(history.Position(), reference.position) << "op " << i;
      ASSERT_EQ(history.Undone(), reference.undone) << "op " << i;
      ASSERT_EQ(Shows(label), referenceShows) << "op " << i;
      ASSERT_LE(history.Count(), UndoHistory::kMaxSnapshots);
    }
  }
}

// The edits save states 0 to 39, of which 9 to 39 remain. The first undo stores 40 and pushes out
// 9, leaving 10 to 40, and shows 39 at position 29. Another 29 undos reach position 0 and state
// 10, so 31 snapshots allow 30 undos.
TEST(UndoHistory, FortyEditsKeepThirtyOneSnapshotsAndThirtyUndos) {
  UndoHistory history;
  LabelState label = LabelShowing(0);
  for (int32_t edit = 1; edit <= 40; ++edit) Apply(Step::Edit, edit, history, label);
  EXPECT_EQ(history.Count(), 31);
  int32_t undos = 0;
  while (history.CanUndo()) {
    ASSERT_TRUE(history.Undo(label));
    ++undos;
    EXPECT_EQ(Shows(label), 40 - undos);
  }
  EXPECT_EQ(undos, 30);
  EXPECT_FALSE(history.Undo(label));
  EXPECT_EQ(Shows(label), 10);
  EXPECT_EQ(history.Count(), 31);
}

TEST(UndoHistory, RestoredObjectsAreEqualCopiesNotTheOriginals) {
  UndoHistory history;
  LabelState label = LabelShowing(0);
  auto child = std::make_unique<CLabelObject>();
  child->kind = kindText;
  child->text = "inside";
  label.objects[0]->kind = kindGroup;
  label.objects[0]->children.push_back(std::move(child));
  label.objects.push_back(std::make_unique<CLabelObject>());
  label.objects[1]->kind = kindEllipse;
  label.currentObject = 1;
  label.selection = {1, 0};
  // The stored bytes are taken before the history sees the label, so the later comparison covers
  // whatever StoreObject writes, not just the fields set above.
  const auto firstBytes0 = testing::StoreObject(*label.objects[0]);
  const auto firstBytes1 = testing::StoreObject(*label.objects[1]);

  history.Save(label, UndoHistory::kViewCurrent);
  // The second state differs in object count, current object and selection, so an undo that
  // restored only the objects would be noticed.
  label.objects.pop_back();
  label.currentObject = 0;
  label.selection = {0};
  history.Save(label, UndoHistory::kViewCurrent);
  label.objects[0]->left += 100;

  // Going back, forward and back again restores the first snapshot twice, which would expose a
  // restore that moved objects out of the history instead of copying them.
  ASSERT_TRUE(history.Undo(label));
  ASSERT_TRUE(history.Undo(label));
  ASSERT_TRUE(history.Redo(label));
  ASSERT_TRUE(history.Redo(label));
  ASSERT_TRUE(history.Undo(label));
  ASSERT_TRUE(history.Undo(label));
  ASSERT_EQ(label.objects.size(), 2u);
  EXPECT_EQ(testing::StoreObject(*label.objects[0]), firstBytes0);
  EXPECT_EQ(testing::StoreObject(*label.objects[1]), firstBytes1);
  // The pointers are compared at both levels, because a copy that shared a group's children would
  // still have equal bytes.
  EXPECT_NE(label.objects[0].get(), history.SnapshotObjects(0)[0].get());
  EXPECT_NE(label.objects[0]->children[0].get(), history.SnapshotObjects(0)[0]->children[0].get());
  EXPECT_EQ(label.currentObject, 1);
  EXPECT_EQ(label.selection, (std::vector<int32_t>{1, 0}));
  // Editing the restored label leaves the snapshot as it was.
  label.objects[0]->children[0]->text = "changed";
  EXPECT_EQ(history.SnapshotObjects(0)[0]->children[0]->text, "inside");
}

TEST(UndoHistory, SnapshotStoresTheGivenCurrentObject) {
  UndoHistory history;
  LabelState label = LabelShowing(0);
  label.objects.push_back(std::make_unique<CLabelObject>());
  label.currentObject = 0;
  history.Save(label, 1);
  // The label held 0 at the save and holds -1 now, so 1 can only come from the argument given to
  // Save.
  label.currentObject = -1;
  history.Undo(label);
  EXPECT_EQ(label.currentObject, 1);
}

TEST(UndoHistory, MouseEditWithoutChangeLeavesTheHistoryAsItWas) {
  // dx, dw and newCurrent are applied between press and release; keeps tells whether the drag must
  // leave a snapshot.
  struct Case {
    const char* name;
    int32_t dx, dw, newCurrent;
    bool keeps;
  };
  const Case cases[] = {
      {"press and release", 0, 0, 0, false},
      {"moved", 15, 0, 0, true},
      {"resized", 0, -30, 0, true},
      {"click that changes the current object", 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHistory history;
    LabelState label = LabelShowing(0);
    label.currentObject = 0;
    Apply(Step::Edit, 5, history, label);
    Apply(Step::Edit, 6, history, label);
    history.Undo(label);  // a redo tail and the undone mark, which a plain click must keep
    // Here the history holds states 0, 5 and 6 at position 1, and the label shows 5.
    const int32_t count = history.Count(), position = history.Position();
    EXPECT_TRUE(history.BeginMouseEdit(label, 0));
    label.objects[0]->left += c.dx;
    label.objects[0]->width += c.dw;
    label.currentObject = c.newCurrent;
    history.EndMouseEdit(label);
    if (c.keeps) {
      // The drag's snapshot replaces the redo tail: states 0 and 5 remain, so count and position
      // are both 2.
      EXPECT_EQ(history.Count(), position + 1);
      EXPECT_EQ(history.Position(), position + 1);
      EXPECT_FALSE(history.Undone());
      EXPECT_FALSE(history.CanRedo());
      ASSERT_TRUE(history.Undo(label));
      EXPECT_EQ(Shows(label), 5);
      EXPECT_EQ(label.objects[0]->width, 2160);
      EXPECT_EQ(label.currentObject, 0);
    } else {
      EXPECT_EQ(history.Count(), count);
      EXPECT_EQ(history.Position(), position);
      EXPECT_TRUE(history.Undone());
      // Redo still reaches state 6, which proves the tail's content survived and not just its
      // length.
      ASSERT_TRUE(history.Redo(label));
      EXPECT_EQ(Shows(label), 6);
    }
  }
}

TEST(UndoHistory, MouseEditOutsideTheListTakesNothing) {
  UndoHistory history;
  LabelState label = LabelShowing(0);
  // With one object, index 1 is just past the end and -1 just before the start. After these
  // refusals, End has no copy to store.
  EXPECT_FALSE(history.BeginMouseEdit(label, 1));
  EXPECT_FALSE(history.BeginMouseEdit(label, -1));
  history.EndMouseEdit(label);
  EXPECT_EQ(history.Count(), 0);
}

TEST(UndoHistory, TheFirstEditAfterAClearIsUndoable) {
  UndoHistory history;
  LabelState label = LabelShowing(0);
  Apply(Step::Edit, 1, history, label);
  history.Undo(label);
  ASSERT_TRUE(history.Undone());
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  Apply(Step::Edit, 7, history, label);
  EXPECT_TRUE(history.CanUndo());
  ASSERT_TRUE(history.Undo(label));
  EXPECT_EQ(Shows(label), 0);
  // The undo above stored state 7 before stepping back, so redo works after a clear as well.
  ASSERT_TRUE(history.Redo(label));
  EXPECT_EQ(Shows(label), 7);
}

TEST(UndoHistory, DropLastStepsBackOverACancelledEdit) {
  UndoHistory history;
  LabelState label = LabelShowing(0);
  Apply(Step::Edit, 1, history, label);
  // This edit is cancelled before it touches the label, so dropping its snapshot must leave the
  // first edit as the next one to undo.
  history.Save(label, UndoHistory::kViewCurrent);
  history.DropLast();
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Position(), 1);
  history.Undo(label);
  EXPECT_EQ(Shows(label), 0);
  UndoHistory empty;
  // With nothing to drop, the position must stay at 0 and not become negative.
  empty.DropLast();
  EXPECT_EQ(empty.Position(), 0);
}

}  // namespace
}  // namespace zt
