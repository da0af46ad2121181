#include <gtest/gtest.h>

#include "model/label_doc.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "print/margins.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

bool Enabled(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  EXPECT_TRUE(view.OnCmdMsg(id, &ui));
  return ui.m_bEnabled;
}

TEST(LabelViewUndo, EditMenuCommandsFollowTheHistory) {
  DesignViewFixture f;
  LabelState& label = f.view.State();
  label.objects.push_back(std::make_unique<CLabelObject>());
  f.doc.SetModifiedFlag(false);
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_REDO));

  f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  EXPECT_TRUE(f.doc.IsModified());
  label.objects[0]->left = 4000;
  EXPECT_TRUE(Enabled(f.view, ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_REDO));

  const int repaints = f.host.invalidations;
  EXPECT_TRUE(f.view.OnCmdMsg(ID_EDIT_UNDO, nullptr));
  EXPECT_EQ(label.objects[0]->left, 720);
  EXPECT_GT(f.host.invalidations, repaints);
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_UNDO));
  EXPECT_TRUE(Enabled(f.view, ID_EDIT_REDO));

  EXPECT_TRUE(f.view.OnCmdMsg(ID_EDIT_REDO, nullptr));
  EXPECT_EQ(label.objects[0]->left, 4000);
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_REDO));
}

TEST(LabelViewUndo, AClickOnAnObjectLeavesTheHistoryButADragIsUndoable) {
  DesignViewFixture f;
  LabelState& label = f.view.State();
  label.objects.push_back(std::make_unique<CLabelObject>());
  label.currentObject = 0;
  f.view.BeginMouseEditUndo(0);
  f.view.EndMouseEditUndo();
  EXPECT_EQ(f.view.History().Count(), 0);
  EXPECT_FALSE(f.view.CanUndo());

  f.doc.SetModifiedFlag(false);
  f.view.BeginMouseEditUndo(0);
  EXPECT_TRUE(f.doc.IsModified());
  label.objects[0]->top -= 144;
  f.view.EndMouseEditUndo();
  ASSERT_TRUE(f.view.CanUndo());
  f.view.Undo();
  EXPECT_EQ(label.objects[0]->top, -360);
}

TEST(LabelViewUndo, ClearingTheHistoryKeepsTheNextEditUndoable) {
  DesignViewFixture f;
  LabelState& label = f.view.State();
  label.objects.push_back(std::make_unique<CLabelObject>());
  f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  label.objects[0]->left = 1000;
  f.view.Undo();
  f.view.ClearUndoHistory();
  EXPECT_FALSE(f.view.CanUndo());
  f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  label.objects[0]->left = 2000;
  ASSERT_TRUE(f.view.CanUndo());
  f.view.Undo();
  EXPECT_EQ(label.objects[0]->left, 720);
}

// Saved after an edit, the label is unmodified; Undo takes it away from what was saved and Redo back to it, and
// a change Undo cannot take back keeps it modified whatever Undo does.
TEST(LabelViewUndo, TheLabelIsModifiedExactlyWhenItDiffersFromWhatWasSaved) {
  DesignViewFixture f;
  LabelState& label = f.view.State();
  label.objects.push_back(std::make_unique<CLabelObject>());
  f.doc.SetModifiedFlag(false);
  f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  label.objects[0]->left = 4000;
  f.doc.SetModifiedFlag(false);  // as a save leaves it

  f.view.Undo();
  ASSERT_EQ(label.objects[0]->left, 720);
  EXPECT_TRUE(f.doc.IsModified()) << "undone past the save";
  f.view.Redo();
  ASSERT_EQ(label.objects[0]->left, 4000);
  EXPECT_FALSE(f.doc.IsModified()) << "redone to what was saved";

  f.view.Undo();
  f.doc.SetModifiedFlag(false);  // saved with the edit undone
  f.view.Redo();
  EXPECT_TRUE(f.doc.IsModified()) << "redone past the second save";
  f.view.Undo();
  EXPECT_FALSE(f.doc.IsModified());

  f.view.MarkLabelModified();
  f.view.Redo();
  f.view.Undo();
  EXPECT_TRUE(f.doc.IsModified()) << "a change beyond the undo history stays until saved";
}

// A change of what the file stores beside the objects (the margins, by File > Margins) makes the label modified
// and stays a change through an edit and its Undo; once the margins are back as saved, an Undo back to the saved
// objects leaves a label equal to its file, which is no longer modified.
TEST(LabelViewUndo, AChangeBeyondTheObjectsStaysThroughAnEditAndItsUndo) {
  DesignViewFixture f;
  LabelState& label = f.view.State();
  label.objects.push_back(std::make_unique<CLabelObject>());
  f.doc.SetModifiedFlag(false);
  const LabelRect saved = label.margins;
  int32_t typed = 500;
  CScopedDialogRunner<MarginsDialog> margins([&](MarginsDialog& d) {
    d.values[MarginsDialog::kLeft] = typed;
    d.typed[MarginsDialog::kLeft] = true;
    return true;
  });
  ASSERT_TRUE(f.view.OnCmdMsg(ID_PAGE_MARGINS, nullptr));
  ASSERT_NE(label.margins, saved);
  EXPECT_TRUE(f.doc.IsModified()) << "File > Margins";

  f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  label.objects[0]->left = 4000;
  f.view.Undo();
  ASSERT_EQ(label.objects[0]->left, 720);
  EXPECT_TRUE(f.doc.IsModified()) << "the margins differ from the file's after the edit's Undo";

  // Zoom, selection and the like are no change: the margins typed back make the label its file's again.
  typed = MarginsForDialog(saved, label.mappingMode).values[MarginsDialog::kLeft];
  f.view.OnCmdMsg(ID_PAGE_MARGINS, nullptr);
  ASSERT_EQ(label.margins, saved);
  f.view.SetZoom(150);
  label.selection = {0};
  f.view.Redo();
  f.view.Undo();
  EXPECT_FALSE(f.doc.IsModified());
}

}  // namespace
}  // namespace zt
