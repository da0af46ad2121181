/*
 * Checks the design view's nudge, resize, align, spacing, grouping and lock commands by sending
 * command ids to the view and comparing the geometry of the whole label afterwards. A test adds
 * objects, then sets a selection of indices and a current object, which the align and same-size
 * commands take as their reference. Lengths are twips with y growing upwards, and top holds the
 * lower edge of a box: top -2000 with height 200 reaches up to -1800. A line may have a negative
 * width or height, which carries its direction. Undo is checked by the history count and by
 * stepping back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"
#include "view/spacing_dialog.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Leaves the remaining fields at their defaults; a case that needs a rotation, symbology or aspect
// flag sets it once the object is in the label.
std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = x, o->top = y, o->width = w, o->height = h;
  return o;
}

// The view's state takes ownership, and the order of calls fixes the indices 0, 1, 2 that Select
// and the expected lists refer to.
void Add(DesignViewFixture& f, std::unique_ptr<CLabelObject> object) {
  f.view.State().objects.push_back(std::move(object));
}

// Writes the state directly and checks nothing, so a test can hand in stale or repeated indices.
// The current object is an index into the label's objects, not a position within the selection.
void Select(DesignViewFixture& f, std::vector<int32_t> indices, int32_t current) {
  f.view.State().selection = std::move(indices);
  f.view.State().currentObject = current;
}

// A null second argument makes the view carry the command out. The expectation is only that the id
// is handled, which also holds when the command finds nothing to do.
void RunCommand(CLabelView& view, uint32_t id) { EXPECT_TRUE(view.OnCmdMsg(id, nullptr)) << id; }

// Passing a CCmdUI asks for the command's state instead of running it, so the label stays as it
// was.
bool Enabled(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  EXPECT_TRUE(view.OnCmdMsg(id, &ui)) << id;
  return ui.m_bEnabled;
}

// The text is left,top,width,height, with a group's children following in square brackets and
// separated by slashes.
std::string Describe(const CLabelObject& o) { return testing::DescribeObject(o, false); }
std::vector<std::string> Describe(const LabelState& s) { return testing::DescribeObjects(s, false); }

// The name labels a failure, and the expected list covers every object of the label in order, so
// it also proves that unselected objects stayed put.
struct ArrangeCase {
  const char* name;
  std::function<void(DesignViewFixture&)> run;
  std::vector<std::string> objects;
};

TEST(LabelViewArrange, CommandsOnTheSelection) {
  // The rectangle spans x 1000 to 1400 and y -2000 to -1800, the ellipse x 100 to 400 and y -500
  // to -400. The cases capture this helper by reference, so they must run before the test returns.
  auto two = [](DesignViewFixture& f) {
    Add(f, Object(kindRectangle, 1000, -2000, 400, 200));
    Add(f, Object(kindEllipse, 100, -500, 300, 100));
  };
  const ArrangeCase cases[] = {
      {"nudges move every selected object by ten twips",
       [&](DesignViewFixture& f) {
         two(f);
         Select(f, {0, 1}, 1);
         // Two left and one right leave -10 in x; one up and two down leave -10 in y. Thus
         // 1000,-2000 becomes 990,-2010.
         for (uint32_t id : {ID_EDIT_NUDGE_LEFT, ID_EDIT_NUDGE_LEFT, ID_EDIT_NUDGE_UP, ID_EDIT_NUDGE_RIGHT,
                             ID_EDIT_NUDGE_DOWN, ID_EDIT_NUDGE_DOWN})
           RunCommand(f.view, id);
       },
       {"990,-2010,400,200", "90,-510,300,100"}},
      {"shift resizes only the current object",
       [&](DesignViewFixture& f) {
         two(f);
         Select(f, {0, 1}, 0);
         // Right and up grow the object, left and down shrink it, ten twips each: the width gains
         // 20 - 10 and the height 20 - 10, giving 410 by 210.
         for (uint32_t id : {ID_EDIT_SHIFT_RIGHT, ID_EDIT_SHIFT_RIGHT, ID_EDIT_SHIFT_DOWN, ID_EDIT_SHIFT_UP,
                             ID_EDIT_SHIFT_UP, ID_EDIT_SHIFT_LEFT})
           RunCommand(f.view, id);
       },
       {"1000,-2000,410,210", "100,-500,300,100"}},
      {"shift leaves a rotated object and a keep-aspect image",
       [&](DesignViewFixture& f) {
         two(f);
         f.view.State().objects[0]->rotation = 90;
         Add(f, Object(kindImage, 0, 0, 100, 100));
         f.view.State().objects[2]->keepAspect = 1;
         // Each object is selected alone because a shift acts on the current object only; the
         // sizes must come out unchanged both times.
         Select(f, {0}, 0);
         RunCommand(f.view, ID_EDIT_SHIFT_RIGHT);
         Select(f, {2}, 2);
         RunCommand(f.view, ID_EDIT_SHIFT_RIGHT);
       },
       {"1000,-2000,400,200", "100,-500,300,100", "0,0,100,100"}},
      {"make same height changes a fixed linear barcode, make same width does not",
       [&](DesignViewFixture& f) {
         two(f);
         Add(f, Object(kindBarcode, 0, 0, 2000, 700));
         f.view.State().objects[2]->symbology = kSymCode128, f.view.State().objects[2]->autoSize = 0;
         // The rectangle is current, so its 400 by 200 is the size handed to the barcode and the
         // ellipse.
         Select(f, {2, 1, 0}, 0);
         EXPECT_FALSE(Enabled(f.view, ID_ARRANGE_SAMESIZE_WIDTH));
         EXPECT_TRUE(Enabled(f.view, ID_ARRANGE_SAMESIZE_HEIGHT));
         RunCommand(f.view, ID_ARRANGE_SAMESIZE_HEIGHT);
         // The width command runs here although its state is disabled. The ellipse still takes the
         // width 400, while the barcode keeps 2000.
         RunCommand(f.view, ID_ARRANGE_SAMESIZE_WIDTH);
       },
       {"1000,-2000,400,200", "100,-500,400,200", "0,0,2000,200"}},
      {"make same size keeps the direction of a line",
       [&](DesignViewFixture& f) {
         two(f);
         // The line runs left and up, so it takes the reference's 400 by 200 as -400 and 200:
         // magnitudes are copied, signs stay.
         Add(f, Object(kindLine, 0, 0, -50, 30));
         Select(f, {0, 2}, 0);
         RunCommand(f.view, ID_ARRANGE_SAMESIZE_BOTH);
       },
       {"1000,-2000,400,200", "100,-500,300,100", "0,0,-400,200"}},
      {"align left and right to the current object",
       [&](DesignViewFixture& f) {
         two(f);
         // This line's left field is its right end. Moved to 1101 with width -100 it ends at 1001,
         // within a twip of the reference's left edge at 1000.
         Add(f, Object(kindLine, 0, 0, -100, 0));
         Select(f, {0, 1, 2}, 0);
         RunCommand(f.view, ID_ARRANGE_ALIGNOBJECT_LEFT);
       },
       {"1000,-2000,400,200", "1000,-500,300,100", "1101,0,-100,0"}},
      {"align right",
       [&](DesignViewFixture& f) {
         two(f);
         // The reference's right edge is 1000 + 400 = 1400, so the ellipse of width 300 moves to
         // 1100.
         Select(f, {0, 1}, 0);
         RunCommand(f.view, ID_ARRANGE_ALIGNOBJECT_RIGHT);
       },
       {"1000,-2000,400,200", "1100,-500,300,100"}},
      {"align middle of a downward line",
       [&](DesignViewFixture& f) {
         Add(f, Object(kindRectangle, 0, -1000, 100, 200));
         Add(f, Object(kindLine, 500, 0, 0, -400));
         Select(f, {0, 1}, 0);
         RunCommand(f.view, ID_ARRANGE_ALIGNOBJECT_MIDDLE);
       },
       // The line runs from -699 down to -1099: its middle -899 meets the reference's -900 within a twip.
       {"0,-1000,100,200", "500,-699,0,-400"}},
      {"align top and bottom",
       [&](DesignViewFixture& f) {
         two(f);
         Add(f, Object(kindRectangle, 0, 0, 50, 50));
         // Upper edges meet at -2000 + 200 = -1800, which puts the ellipse of height 100 at -1900.
         // Bottom alignment below simply copies -2000.
         Select(f, {0, 1}, 0);
         RunCommand(f.view, ID_ARRANGE_ALIGNOBJECT_TOP);
         Select(f, {0, 2}, 0);
         RunCommand(f.view, ID_ARRANGE_ALIGNOBJECT_BOTTOM);
       },
       {"1000,-2000,400,200", "100,-1900,300,100", "0,-2000,50,50"}},
      {"space evenly with gap 0 puts objects edge to edge by their left edges",
       [&](DesignViewFixture& f) {
         // The objects are added out of order on purpose: sorted by left edge they are 100, 900,
         // 2000. The leftmost stays, the next starts at 100 + 500 = 600 and the last at 600 + 200
         // = 800.
         Add(f, Object(kindRectangle, 2000, 0, 300, 100));
         Add(f, Object(kindRectangle, 100, -400, 500, 100));
         Add(f, Object(kindRectangle, 900, -800, 200, 100));
         Select(f, {0, 1, 2}, 0);
         // The runner stands in for the modal dialog: its callback plays the user, and the
         // returned bool tells whether the dialog was accepted.
         CScopedDialogRunner<CSpacingDlg> runner([](CSpacingDlg& dialog) {
           EXPECT_EQ(dialog.Title(), "Horizontal Spacing");
           EXPECT_EQ(dialog.SpacingText(), "0.125");
           EXPECT_EQ(dialog.UnitLabel(), "Inches");
           dialog.OnOK(0.0);
           return true;
         });
         RunCommand(f.view, ID_ARRANGE_SPACE_HORIZONTAL);
         // The accepted gap is kept in the label state in place of the 0.125 the dialog opened
         // with.
         EXPECT_EQ(f.view.State().nudgeStep, 0.0);
       },
       {"800,0,300,100", "100,-400,500,100", "600,-800,200,100"}},
      {"space evenly down by a quarter inch",
       [&](DesignViewFixture& f) {
         Add(f, Object(kindRectangle, 0, -1000, 100, 100));
         Add(f, Object(kindRectangle, 0, 0, 100, 200));
         Select(f, {0, 1}, 0);
         CScopedDialogRunner<CSpacingDlg> runner([](CSpacingDlg& dialog) {
           EXPECT_EQ(dialog.Title(), "Vertical Spacing");
           // A quarter inch is 0.25 * 1440 = 360 twips. The lower object's upper edge goes to
           // -360, and its height of 100 puts top at -460.
           dialog.OnOK(0.25);
           return true;
         });
         RunCommand(f.view, ID_ARRANGE_SPACE_VERTICAL);
       },
       // The upper object stays; the other's upper edge lies 360 twips below its bottom.
       {"0,-460,100,100", "0,0,100,200"}},
      {"space evenly cancelled",
       [&](DesignViewFixture& f) {
         two(f);
         Select(f, {0, 1}, 0);
         CScopedDialogRunner<CSpacingDlg> runner([](CSpacingDlg& dialog) {
           // The gap is entered but the dialog reports a cancel, so neither the objects, the
           // stored gap nor the undo history may change.
           dialog.OnOK(0.0);
           return false;
         });
         RunCommand(f.view, ID_ARRANGE_SPACE_HORIZONTAL);
         EXPECT_EQ(f.view.State().nudgeStep, 0.125);
         EXPECT_EQ(f.view.History().Count(), 0);
       },
       {"1000,-2000,400,200", "100,-500,300,100"}},
      {"a group's children follow its moves and resizes",
       [&](DesignViewFixture& f) {
         two(f);
         Select(f, {0, 1}, 1);
         // The new group becomes the selection and the current object, so the nudges and shifts
         // that follow act on it. Doubling its width doubles the children's offsets and widths:
         // the rectangle's offset 900 becomes 1800, placing it at 110 + 1800 = 1910 with width
         // 800.
         RunCommand(f.view, ID_ARRANGE_GROUP);
         RunCommand(f.view, ID_EDIT_NUDGE_RIGHT);
         RunCommand(f.view, ID_EDIT_NUDGE_UP);
         // The group spans 1300 by 1600: 1300 more twips double its width.
         for (int i = 0; i < 130; ++i) RunCommand(f.view, ID_EDIT_SHIFT_RIGHT);
       },
       {"110,-1990,2600,1600[/1910,-1990,800,200/110,-490,600,100]"}},
  };
  for (const ArrangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh view, so objects, selection and undo history do not carry over.
    DesignViewFixture f;
    c.run(f);
    EXPECT_EQ(Describe(f.view.State()), c.objects);
  }
}

TEST(LabelViewArrange, TenNudgesAreOneUndoStepAndAShiftResizeStartsAnother) {
  DesignViewFixture f;
  Add(f, Object(kindRectangle, 1000, -2000, 400, 200));
  Select(f, {0}, 0);
  // A run of the same kind of keyboard edit shares one snapshot, taken before its first step;
  // changing between nudge and shift takes a new one.
  for (int i = 0; i < 10; ++i) RunCommand(f.view, ID_EDIT_NUDGE_RIGHT);
  EXPECT_EQ(f.view.History().Count(), 1);
  RunCommand(f.view, ID_EDIT_SHIFT_RIGHT);
  RunCommand(f.view, ID_EDIT_SHIFT_RIGHT);
  EXPECT_EQ(f.view.History().Count(), 2);
  RunCommand(f.view, ID_EDIT_NUDGE_LEFT);
  EXPECT_EQ(f.view.History().Count(), 3);
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"1090,-2000,420,200"});
  // Steps back one run at a time: first the left nudge, then both shifts together, then all ten
  // right nudges.
  f.view.Undo();
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"1100,-2000,420,200"});
  f.view.Undo();
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"1100,-2000,400,200"});
  f.view.Undo();
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"1000,-2000,400,200"});
}

TEST(LabelViewArrange, ANudgeAfterAMouseEditTakesNoSnapshotWhenTheLastKeyboardEditWasANudge) {
  DesignViewFixture f;
  Add(f, Object(kindRectangle, 1000, -2000, 400, 200));
  Select(f, {0}, 0);
  RunCommand(f.view, ID_EDIT_NUDGE_RIGHT);
  // Plays a drag by hand: the begin and end calls bracket a direct change of the object, which
  // adds the second history entry.
  f.view.BeginMouseEditUndo(0);
  f.view.State().objects[0]->left += 500;
  f.view.EndMouseEditUndo();
  ASSERT_EQ(f.view.History().Count(), 2);
  // The drag does not end the nudge run, so this step joins the drag's entry. The object goes
  // 1010, 1510, 1520, and one undo returns it to 1010.
  RunCommand(f.view, ID_EDIT_NUDGE_RIGHT);
  EXPECT_EQ(f.view.History().Count(), 2);
  // Undo goes back to before the drag, nudge included.
  f.view.Undo();
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"1010,-2000,400,200"});
}

TEST(LabelViewArrange, GroupAndUngroup) {
  DesignViewFixture f;
  Add(f, Object(kindText, 0, 0, 10, 10));
  Add(f, Object(kindEllipse, 1000, -2000, 400, 400));
  f.view.State().objects[1]->perfectCircle = 1;
  Add(f, Object(kindLine, 500, -100, -300, 200));
  // The line is listed before the ellipse, and the group's children come out in that order, not in
  // label order.
  Select(f, {2, 1}, 1);
  EXPECT_TRUE(Enabled(f.view, ID_ARRANGE_GROUP));
  EXPECT_FALSE(Enabled(f.view, ID_ARRANGE_UNGROUP));
  RunCommand(f.view, ID_ARRANGE_GROUP);
  // This reference is still read after the ungroup and the undo below, so the test relies on
  // State() staying the same object throughout.
  LabelState& s = f.view.State();
  ASSERT_EQ(s.objects.size(), 2u);
  EXPECT_EQ(s.selection, std::vector<int32_t>{1});
  EXPECT_EQ(s.currentObject, 1);
  const CLabelObject& group = *s.objects[1];
  EXPECT_EQ(group.kind, kindGroup);
  // The line's both ends count: x from 200, the top at 100.
  EXPECT_EQ(Describe(group), "200,-2000,1200,2100[/500,-100,-300,200/1000,-2000,400,400]");
  // Grouping clears the circle flag, and the child stores its place both in twips and as a share
  // of the group: 1000 - 200 = 800 of 1200 across, and 400 of 2100 for its height.
  const CLabelObject& circle = *group.children[1];
  EXPECT_EQ(circle.perfectCircle, 0);
  EXPECT_EQ(circle.childOffsetX, 800);
  EXPECT_DOUBLE_EQ(circle.relativeLeft, 800.0 / 1200.0);
  EXPECT_DOUBLE_EQ(circle.relativeHeight, 400.0 / 2100.0);
  EXPECT_TRUE(Enabled(f.view, ID_ARRANGE_UNGROUP));

  RunCommand(f.view, ID_ARRANGE_UNGROUP);
  // The children return to the label in the group's order, so the line now precedes the ellipse,
  // the reverse of the order in which they were added.
  EXPECT_EQ(Describe(s), (std::vector<std::string>{"0,0,10,10", "500,-100,-300,200", "1000,-2000,400,400"}));
  EXPECT_EQ(s.selection, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(s.currentObject, 2);
  f.view.Undo();
  EXPECT_EQ(s.objects.size(), 2u);
}

TEST(LabelViewArrange, StaleOrRepeatedSelectionEntriesMakeNoGroup) {
  DesignViewFixture f;
  Add(f, Object(kindRectangle, 0, 0, 10, 10));
  // Index 0 appears twice and 7 lies past the end, which leaves one distinct object: too few for a
  // group, and no undo entry is made.
  Select(f, {0, 0, 7}, 0);
  RunCommand(f.view, ID_ARRANGE_GROUP);
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"0,0,10,10"});
  EXPECT_EQ(f.view.History().Count(), 0);
}

TEST(LabelViewArrange, GroupBoundsAreRecomputedFromTheChildren) {
  DesignViewFixture f;
  // Both groups start with empty bounds, so the expected numbers can come only from the children,
  // the inner group being measured before the outer.
  auto inner = Object(kindGroup, 0, 0, 0, 0);
  inner->children.push_back(Object(kindRectangle, 100, 100, 100, 100));
  inner->children.push_back(Object(kindRectangle, 300, 0, 100, 100));
  auto outer = Object(kindGroup, 0, 0, 0, 0);
  outer->children.push_back(std::move(inner));
  outer->children.push_back(Object(kindRectangle, 0, -100, 50, 50));
  // The inner children span x 100 to 400 and y 0 to 200. With the small rectangle added, the outer
  // group spans x 0 to 400 and y -100 to 200.
  f.view.RecomputeGroupBounds(*outer);
  EXPECT_EQ(Describe(*outer), "0,-100,400,300[/100,0,300,200[/100,100,100,100/300,0,100,100]/0,-100,50,50]");
  const CLabelObject& nested = *outer->children[0];
  EXPECT_EQ(nested.childOffsetX, 100);
  EXPECT_EQ(nested.childOffsetY, 100);
  // Shares refer to the direct parent: the inner group has 300 of the outer's 400, while its first
  // child lies 100 up in the inner group's own 200.
  EXPECT_DOUBLE_EQ(nested.relativeWidth, 0.75);
  EXPECT_DOUBLE_EQ(nested.children[0]->relativeTop, 0.5);
  EXPECT_TRUE(f.view.CanResizeGroup(outer.get()));
  // A child that cannot stretch, or one without stored geometry, keeps the group from resizing.
  outer->children[1]->rotation = 45;
  EXPECT_FALSE(f.view.CanResizeGroup(outer.get()));
  outer->children[1]->rotation = 0;
  auto flat = Object(kindGroup, 0, 0, 0, 0);
  // A height of zero gives the group no vertical extent to scale by.
  flat->children.push_back(Object(kindRectangle, 0, 0, 100, 0));
  f.view.RecomputeGroupBounds(*flat);
  EXPECT_FALSE(f.view.CanResizeGroup(flat.get()));
}

TEST(LabelViewArrange, UpdateRules) {
  DesignViewFixture f;
  Add(f, Object(kindRectangle, 0, 0, 10, 10));
  Add(f, Object(kindBarcode, 0, 0, 10, 10));
  f.view.State().objects[1]->symbology = kSymQRCode;
  // One selected object gives align, spacing, grouping and same-size nothing to work against, so
  // all four are disabled.
  Select(f, {0}, 0);
  for (uint32_t id :
       {ID_ARRANGE_ALIGNOBJECT_LEFT, ID_ARRANGE_SPACE_VERTICAL, ID_ARRANGE_GROUP, ID_ARRANGE_SAMESIZE_BOTH})
    EXPECT_FALSE(Enabled(f.view, id)) << id;
  Select(f, {0, 1}, 0);
  for (uint32_t id : {ID_ARRANGE_ALIGNOBJECT_LEFT, ID_ARRANGE_SPACE_VERTICAL, ID_ARRANGE_GROUP})
    EXPECT_TRUE(Enabled(f.view, id)) << id;
  // The QR Code keeps its proportions: no size is taken from the rectangle.
  EXPECT_FALSE(Enabled(f.view, ID_ARRANGE_SAMESIZE_WIDTH));
  // With the QR Code as reference the rectangle is the one to change, and it can take both sizes.
  Select(f, {0, 1}, 1);
  EXPECT_TRUE(Enabled(f.view, ID_ARRANGE_SAMESIZE_BOTH));

  CCmdUI lock(ID_ARRANGE_LOCK_OBJECTS);
  // Querying reads the check mark only; the lock is switched by the run below, and the second
  // query then sees it.
  f.view.OnCmdMsg(ID_ARRANGE_LOCK_OBJECTS, &lock);
  EXPECT_EQ(lock.m_nCheck, 0);
  RunCommand(f.view, ID_ARRANGE_LOCK_OBJECTS);
  EXPECT_EQ(f.view.State().lockObjects, 1);
  f.view.OnCmdMsg(ID_ARRANGE_LOCK_OBJECTS, &lock);
  EXPECT_EQ(lock.m_nCheck, 1);
}

}  // namespace
}  // namespace zt
