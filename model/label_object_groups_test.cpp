/*
 * Builds small object trees by hand and checks that each walk reaches the right depth, leaves the
 * right objects alone and returns the right result. Leaf and Group make the nodes, which are
 * linked by moving them into a parent's children, so a test looks at them afterwards through the
 * root. FakeView supplies the answers of the view where a walk asks for them, and several tests
 * repeat a call without a view to fix what then stays unchanged.
 */
#include <gtest/gtest.h>

#include "model/label_object.h"
#include "model/fake_label_view_services_testing.h"

namespace zt {
namespace {

// Sets only kind, position and name; tests rely on the defaults of a new object for the rest, such
// as its data source.
std::unique_ptr<CLabelObject> Leaf(int32_t left, int32_t top, const std::string& name = {}) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->left = left;
  o->top = top;
  o->fieldName = name;
  return o;
}

std::unique_ptr<CLabelObject> Group() {
  auto g = std::make_unique<CLabelObject>();
  g->kind = kindGroup;
  return g;
}

// Each level moves by the same 7: the inner group from 5 to 12 and its child from 10 to 17, not by
// 14.
TEST(GroupWalks, OffsetMovesGrandchildrenAndNotTheGroup) {
  auto g = Group();
  auto inner = Group();
  inner->left = 5;
  inner->children.push_back(Leaf(10, -10));
  g->children.push_back(std::move(inner));
  g->children.push_back(Leaf(100, -100));
  g->OffsetChildren(7, -3);
  // 720 is the left a new object starts with, so the group called upon has not moved.
  EXPECT_EQ(g->left, 720);
  EXPECT_EQ(g->children[0]->left, 12);
  EXPECT_EQ(g->children[0]->children[0]->left, 17);
  EXPECT_EQ(g->children[0]->children[0]->top, -13);
  EXPECT_EQ(g->children[1]->left, 107);

  auto leaf = Leaf(1, 1);
  // With no children there is nothing to move, and the leaf keeps its own position.
  leaf->OffsetChildren(50, 50);
  EXPECT_EQ(leaf->left, 1);
}

TEST(GroupWalks, PlaceChildrenPlacesGrandchildrenFromTheirGroupsNewPosition) {
  auto g = Group();
  auto inner = Group();
  inner->childOffsetX = 100;
  inner->childOffsetY = -50;
  auto deep = Leaf(0, 0);
  deep->childOffsetX = 10;
  deep->childOffsetY = -5;
  inner->children.push_back(std::move(deep));
  g->children.push_back(std::move(inner));
  // The outer group's own position plays no part; the origin passed in does. The inner group lands
  // at 1000 + 100 = 1100 and its child at 1100 + 10 = 1110, and vertically at -2050 and -2055.
  g->PlaceChildren(1000, -2000);
  const auto& placed = *g->children[0];
  EXPECT_EQ(placed.left, 1100);
  EXPECT_EQ(placed.top, -2050);
  EXPECT_EQ(placed.children[0]->left, 1110);
  EXPECT_EQ(placed.children[0]->top, -2055);
}

// Truncation goes toward zero on both sides: 1001 * 0.25 = 250.25 gives 250, and -999 * 0.1 =
// -99.9 gives -99, not -100.
TEST(GroupWalks, ResizeChildrenFromFractionsTruncates) {
  struct Case {
    double relLeft, relTop, relWidth, relHeight;
    int32_t width, height;
    int32_t offsetX, offsetY, childWidth, childHeight;
  } cases[] = {
      {0.25, 0.5, 0.5, 0.25, 1001, -400, 250, -200, 500, -100},
      {0.0, 0.0, 1.0, 1.0, 1440, -720, 0, 0, 1440, -720},
      {0.333, 0.1, 0.333, 0.9, 1000, -999, 333, -99, 333, -899},
  };
  for (const auto& c : cases) {
    auto g = Group();
    auto child = Leaf(0, 0);
    child->relativeLeft = c.relLeft;
    child->relativeTop = c.relTop;
    child->relativeWidth = c.relWidth;
    child->relativeHeight = c.relHeight;
    g->children.push_back(std::move(child));
    g->ResizeChildren(300, -600, c.width, c.height);
    const auto& r = *g->children[0];
    EXPECT_EQ(r.childOffsetX, c.offsetX);
    EXPECT_EQ(r.childOffsetY, c.offsetY);
    EXPECT_EQ(r.width, c.childWidth);
    EXPECT_EQ(r.height, c.childHeight);
    EXPECT_EQ(r.left, 300 + c.offsetX);
    EXPECT_EQ(r.top, -600 + c.offsetY);
    EXPECT_EQ(r.relativeLeft, c.relLeft);  // the fractions are never changed
  }
}

// The inner group takes the right half of 2000, so left and width are both 1000. Its child is
// scaled from that width, not from 2000: left 1000 + 500 = 1500, width 500.
TEST(GroupWalks, ResizeRecursesWithTheChildGroupsNewBox) {
  auto g = Group();
  auto inner = Group();
  inner->relativeLeft = 0.5;
  inner->relativeWidth = 0.5;
  inner->relativeHeight = 1.0;
  auto deep = Leaf(0, 0);
  deep->relativeLeft = 0.5;
  deep->relativeWidth = 0.5;
  inner->children.push_back(std::move(deep));
  g->children.push_back(std::move(inner));
  g->ResizeChildren(0, 0, 2000, -1000);
  const auto& d = *g->children[0]->children[0];
  EXPECT_EQ(g->children[0]->left, 1000);
  EXPECT_EQ(g->children[0]->width, 1000);
  EXPECT_EQ(d.left, 1500);
  EXPECT_EQ(d.width, 500);
}

TEST(GroupWalks, FindByFieldNameSkipsTheExceptedSubtree) {
  auto g = Group();
  auto inner = Group();
  inner->children.push_back(Leaf(0, 0, "Serial"));
  // Taken before the move below, as the excepted object is compared by address and the tree owns
  // it afterwards.
  CLabelObject* innerPtr = inner.get();
  g->children.push_back(std::move(inner));
  g->children.push_back(Leaf(0, 0, "Price"));
  EXPECT_EQ(g->FindByFieldName("Serial", nullptr), 1);
  EXPECT_EQ(g->FindByFieldName("Serial", innerPtr), 0);
  EXPECT_EQ(g->FindByFieldName("serial", nullptr), 0);  // case-sensitive
  // Excepting the inner group does not end the search; its sibling is still found.
  EXPECT_EQ(g->FindByFieldName("Price", innerPtr), 1);
  EXPECT_EQ(g->FindByFieldName("", nullptr), 1);  // the group itself has no name

  // Names come in child order, and the unnamed groups add no entries.
  std::vector<std::string> names;
  g->CollectFieldNames(&names, nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"Serial", "Price"}));
  names.clear();
  g->CollectFieldNames(&names, innerPtr);
  EXPECT_EQ(names, std::vector<std::string>{"Price"});
  // A null list is allowed: the tree is walked and nothing is stored.
  EXPECT_EQ(g->CollectFieldNames(nullptr, nullptr), 0);
}

// Both leaves are set so that a walk stopping at the first one would leave the second flag behind
// and fail.
TEST(GroupWalks, ResetPrintFlagClearsEveryLeaf) {
  auto g = Group();
  g->printedFlag = 1;
  g->children.push_back(Leaf(0, 0));
  g->children.push_back(Leaf(0, 0));
  g->children[0]->printedFlag = 1;
  g->children[1]->printedFlag = 1;
  EXPECT_EQ(g->ResetPrintFlag(), 1);
  EXPECT_EQ(g->children[0]->printedFlag, 0);
  EXPECT_EQ(g->children[1]->printedFlag, 0);
  EXPECT_EQ(g->printedFlag, 1);  // a group's own flag is not touched
  // The group's own flag is still 1 here, yet the answer is 0, since only leaves are counted.
  EXPECT_EQ(g->ResetPrintFlag(), 0);
}

// The linked leaf sits two levels down, so the first check passes only if the walk goes through
// the inner group.
TEST(GroupWalks, TreeTests) {
  auto g = Group();
  auto inner = Group();
  auto linked = Leaf(0, 0);
  linked->dataSource = sourceLinkedField;
  inner->children.push_back(std::move(linked));
  g->children.push_back(std::move(inner));
  EXPECT_EQ(g->HasLinkedField(), 1);
  EXPECT_EQ(g->IsAllUserInput(), 0);
  EXPECT_EQ(g->ContainsRfid(), 0);
  EXPECT_EQ(g->HasFlaggedDatabaseField(), 0);

  auto rfid = Leaf(0, 0);
  rfid->kind = kindRfid;
  auto db = Leaf(0, 0);
  db->dataSource = sourceDatabase;
  db->databaseOption = 1;
  db->connection.recordSource = 1;
  auto g2 = Group();
  g2->children.push_back(std::move(rfid));
  // The leaf's kind was changed but not its data source, and the default source of a new object
  // counts as user input.
  EXPECT_EQ(g2->IsAllUserInput(), 1);
  EXPECT_EQ(g2->ContainsRfid(), 1);
  g2->children.push_back(std::move(db));
  EXPECT_EQ(g2->HasFlaggedDatabaseField(), 1);
  // Taking away one of the three conditions is enough to lose the match.
  g2->children.back()->connection.recordSource = 0;
  EXPECT_EQ(g2->HasFlaggedDatabaseField(), 0);
  g2->dataSource = sourceCounter;
  EXPECT_EQ(g2->IsAllUserInput(), 0);
}

// Grouping and bounds are plain members so that a test can change them between calls. The four
// printer values differ from one another, so a mix-up of fields would show.
struct FakeView : FakeLabelViewServices {
  int32_t RecordGrouping() const override { return grouping; }
  const std::vector<int32_t>& RecordGroupBoundaries() const override { return bounds; }
  int32_t PrinterFlags() const override { return 0x40; }
  int32_t PrinterValue2() const override { return 2; }
  int32_t PrinterValue3() const override { return 3; }
  int32_t OwnDriverFamily() const override { return 1; }
  // Any excepted object makes every name acceptable, so names are cleared only if the walk passes
  // null. The two refusals have different codes to show that each non-zero answer counts.
  int CheckFieldName(const CLabelObject* except, const std::string& name) const override {
    if (except) return 0;
    if (name.find(' ') != std::string::npos) return 2;
    return name == "Taken" ? 1 : 0;
  }
  int32_t grouping = 1;
  std::vector<int32_t> bounds;
};

TEST(GroupWalks, RecordGroupIndex) {
  FakeView view;
  view.bounds = {0, 10, 25, 40};
  CLabelObject o;
  EXPECT_EQ(o.GetRecordGroupIndex(12), 1);  // no view
  // The object holds a pointer, so later changes to the view's grouping and bounds are seen
  // without setting it again.
  o.printView = &view;
  struct Case {
    int32_t record, group;
  } cases[] = {{1, 1}, {10, 1}, {11, 2}, {25, 2}, {26, 3}, {40, 3}, {41, 1}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(o.GetRecordGroupIndex(c.record), c.group) << c.record;
  view.grouping = 0;
  EXPECT_EQ(o.GetRecordGroupIndex(30), 1);
  view.grouping = 1;
  // With a single total no record can find a group: 30 is beyond it, and anything up to 5 would
  // stop at the first entry.
  view.bounds = {5};
  EXPECT_EQ(o.GetRecordGroupIndex(30), 1);
  // records whose quantity is zero have no labels: their groups are passed over
  view.bounds = {0, 2, 2, 2, 5, 5, 6};
  // Labels 3 to 5 all find the first 5, at index 4, past the repeated 2s. Label 6 skips the second
  // 5 and finds index 6.
  const int32_t groups[] = {1, 1, 4, 4, 4, 6};
  for (int32_t label = 1; label <= 6; ++label) EXPECT_EQ(o.GetRecordGroupIndex(label), groups[label - 1]) << label;
  EXPECT_EQ(o.GetRecordGroupIndex(7), 1);
}

// The group loses its name for the space and the first child for being taken, so both kinds of
// refusal and both levels are covered.
TEST(GroupWalks, PastedObjectsLoseConflictingFieldNames) {
  FakeView view;
  auto g = Group();
  g->fieldName = "Has space";
  g->children.push_back(Leaf(0, 0, "Taken"));
  g->children.push_back(Leaf(0, 0, "Fresh"));
  g->ClearConflictingFieldName(&view);
  EXPECT_EQ(g->fieldName, "");
  EXPECT_EQ(g->children[0]->fieldName, "");
  EXPECT_EQ(g->children[1]->fieldName, "Fresh");
  auto kept = Leaf(0, 0, "Taken");
  // Without a view there is nobody to ask, so even a name that would be refused is kept.
  kept->ClearConflictingFieldName(nullptr);
  EXPECT_EQ(kept->fieldName, "Taken");
}

TEST(GroupWalks, PrintJobContextReachesEveryObject) {
  FakeView view;
  auto g = Group();
  g->children.push_back(Leaf(0, 0));
  g->SetPrintJobContext(1, 2, 3, &view);
  for (const CLabelObject* o : {g.get(), g->children[0].get()}) {
    EXPECT_EQ(o->jobValue1, 1);
    EXPECT_EQ(o->jobValue3, 3);
    EXPECT_EQ(o->viewFlags, 0x40);
    EXPECT_EQ(o->viewValue2, 2);
    EXPECT_EQ(o->viewValue3, 3);
    EXPECT_EQ(o->viewValue4, 1);
  }
  // The second call has no view: the job value changes to 4 while the printer flags of the first
  // call remain.
  g->SetPrintJobContext(4, 5, 6, nullptr);
  EXPECT_EQ(g->children[0]->jobValue1, 4);
  EXPECT_EQ(g->children[0]->viewFlags, 0x40);
}

// Two counters differ only in continueNumbering, and only the one that has it set may move.
TEST(GroupWalks, CountersContinueAfterAJob) {
  auto g = Group();
  auto counter = Leaf(0, 0);
  counter->dataSource = sourceCounter;
  counter->continueNumbering = 1;
  counter->nextLabelNumber = 11;  // labels 1 to 10 printed
  auto off = Leaf(0, 0);
  off->dataSource = sourceCounter;
  off->nextLabelNumber = 11;
  g->children.push_back(std::move(counter));
  g->children.push_back(std::move(off));
  int modified = 0;
  EXPECT_EQ(g->AdvanceCounterStart([&] { ++modified; }), 1);
  // Start 1 plus ten steps of 1 gives 11, the value label 11 would have printed in the finished
  // job.
  EXPECT_EQ(g->children[0]->counterStartText, "11");
  EXPECT_EQ(g->children[1]->counterStartText, "1");
  // The callback runs for the one advanced counter, not for the group or the counter left alone.
  EXPECT_EQ(modified, 1);
}

}  // namespace
}  // namespace zt
