#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/object_clipboard.h"
#include "platform/framework/command_ids.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/grid_options.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Fields not passed keep the defaults of CLabelObject. The stretch tests depend on this: a plain
// text object must come out with the wrapping fit mode for its width to be stretchable.
std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h, std::string name = {}) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = x, o->top = y, o->width = w, o->height = h;
  o->fieldName = std::move(name);
  return o;
}

// Writes the indices straight into the state, and the last one given becomes the current object.
// An empty list also clears the current object, as the enabling rules test that and not the
// selection alone.
void Select(DesignViewFixture& f, std::vector<int32_t> indices) {
  f.view.State().selection = indices;
  f.view.State().currentObject = indices.empty() ? -1 : indices.back();
}

// A label 2880 twips wide and 1440 high with the objects given, the last one selected and current.
void Label(DesignViewFixture& f, std::vector<std::unique_ptr<CLabelObject>> objects) {
  LabelState& s = f.view.State();
  // The page height is positive here, while objects lie between y = 0 and y = -1440.
  s.pageSize = {2880, 1440};
  s.objects = std::move(objects);
  s.selection.clear();
  s.currentObject = -1;
  if (!s.objects.empty()) Select(f, {static_cast<int32_t>(s.objects.size()) - 1});
}

// Passing a CCmdUI asks for the command's state and runs nothing. A command without an enabling
// rule fails the expectation.
bool Enabled(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  EXPECT_TRUE(view.OnCmdMsg(id, &ui)) << id;
  return ui.m_bEnabled;
}

// Runs the handler without asking whether the command is enabled, which lets tests check that a
// handler also copes with being called when it should be greyed out.
void RunCommand(CLabelView& view, uint32_t id) { EXPECT_TRUE(view.OnCmdMsg(id, nullptr)) << id; }

// The form is "left,top,width,height name", with a group's children in brackets. An object without
// a name leaves a trailing space, which the expected strings must contain.
std::string Describe(const CLabelObject& o) { return testing::DescribeObject(o, true); }
std::vector<std::string> Describe(const LabelState& s) { return testing::DescribeObjects(s, true); }

// The run function does the whole sequence of commands; the other fields are the state expected
// after the last of them.
struct ClipboardCase {
  const char* name;
  std::function<void(DesignViewFixture&)> run;
  std::vector<std::string> objects;
  std::vector<int32_t> selection;
  int32_t current;
};

TEST(LabelViewClipboard, CutCopyAndPasteWithInjectedDraws) {
  // Draws 100 and 1500 give (-620, -660); 2000 and 2879 give (-160, 719). A copy the offset would push below the
  // label's lower edge (at -1440) rests on it.
  const std::vector<int32_t> draws = {100, 1500, 2000, 2879};
  // For the first case: 1000 - 620 = 380 and -1000 - 660 = -1660, which is raised to -1440. The
  // second paste gives 1000 - 160 = 840 and -1000 + 719 = -281. Heights are positive here, so top
  // is an object's lower edge.
  const ClipboardCase cases[] = {
      {"copy then two pastes: own offsets, names emptied",
       [](DesignViewFixture& f) {
         Label(f, {});
         f.view.State().objects.push_back(Object(kindRectangle, 1000, -1000, 400, 200, "Serial"));
         Select(f, {0});
         RunCommand(f.view, ID_EDIT_COPY);
         RunCommand(f.view, ID_EDIT_PASTE);
         // Works from the clipboard's object again, not from the first copy, so its offset counts
         // from 1000,-1000.
         RunCommand(f.view, ID_EDIT_PASTE);
       },
       {"1000,-1000,400,200 Serial", "380,-1440,400,200 ", "840,-281,400,200 "},
       {2},
       2},
      {"cut then paste keeps the names, a second paste empties them",
       [](DesignViewFixture& f) {
         Label(f, {});
         f.view.State().objects.push_back(Object(kindRectangle, 1000, -1000, 400, 200, "Serial"));
         f.view.State().objects.push_back(Object(kindText, 0, 0, 10, 10, "Other"));
         Select(f, {0});
         // Cutting takes the one use of "Serial" off the label, so the first paste may keep the
         // name and the second finds it in use.
         RunCommand(f.view, ID_EDIT_CUT);
         RunCommand(f.view, ID_EDIT_PASTE);
         RunCommand(f.view, ID_EDIT_PASTE);
       },
       {"0,0,10,10 Other", "380,-1440,400,200 Serial", "840,-281,400,200 "},
       {2},
       2},
      {"two cut objects sharing a name: only the first keeps it",
       [](DesignViewFixture& f) {
         Label(f, {});
         f.view.State().objects.push_back(Object(kindRectangle, 1000, -1000, 400, 200, "Price"));
         f.view.State().objects.push_back(Object(kindEllipse, 2000, -1000, 400, 200, "Price"));
         // The ellipse is selected first, so it is first on the clipboard and first to be pasted,
         // and it takes the name. Both objects move by the same -620: 2000 becomes 1380 and 1000
         // becomes 380.
         Select(f, {1, 0});
         RunCommand(f.view, ID_EDIT_CUT);
         RunCommand(f.view, ID_EDIT_PASTE);
       },
       {"1380,-1440,400,200 Price", "380,-1440,400,200 "},
       {0, 1},
       1},
      {"popup paste of a group puts its left and upper edges at the click",
       [](DesignViewFixture& f) {
         Label(f, {});
         auto group = Object(kindGroup, 500, -400, 1000, 200);
         group->children.push_back(Object(kindRectangle, 500, -400, 500, 100));
         // The offsets are the child's distance from the group's left and top. Placing the
         // children after a move works from them, so they have to match the coordinates given.
         group->children.back()->childOffsetX = 0, group->children.back()->childOffsetY = 0;
         group->children.push_back(Object(kindRectangle, 1000, -300, 500, 100));
         group->children.back()->childOffsetX = 500, group->children.back()->childOffsetY = 100;
         f.view.State().objects.push_back(std::move(group));
         Select(f, {0});
         RunCommand(f.view, ID_EDIT_CUT);
         // The group's left edge is 500 and its upper edge -400 + 200 = -200, so it moves by 500
         // and -800 to 1000,-1200, and its children move with it.
         f.view.m_tools.contextPoint = {1000, -1000};
         RunCommand(f.view, ID_POPUP_PASTE);
       },
       {"1000,-1200,1000,200 [/1000,-1200,500,100 /1500,-1100,500,100 ]"},
       {0},
       0},
      {"an empty clipboard pastes nothing",
       [](DesignViewFixture& f) {
         Label(f, {});
         f.view.State().objects.push_back(Object(kindRectangle, 1000, -1000, 400, 200, "Serial"));
         f.view.State().selection.clear();
         RunCommand(f.view, ID_EDIT_COPY);  // nothing selected: the clipboard exists but is empty
         RunCommand(f.view, ID_EDIT_PASTE);
         RunCommand(f.view, ID_POPUP_PASTE);
       },
       {"1000,-1000,400,200 Serial"},
       {},
       -1},
  };
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    // A new view and a new sequence for each case, so the draws start again at 100.
    f.view.m_random = SequenceRandomSource(draws);
    c.run(f);
    EXPECT_EQ(Describe(f.view.State()), c.objects);
    EXPECT_EQ(f.view.State().selection, c.selection);
    EXPECT_EQ(f.view.State().currentObject, c.current);
  }
}

// What is pasted lands on the label, whatever its offset and wherever it was cut: a copy that fits keeps its
// random offset unless that leaves the label, a rectangle cut far out on a large label comes to rest inside the
// small one, and one larger than the label keeps its left and upper edges on it.
TEST(LabelViewClipboard, PastesLandOnTheLabel) {
  struct Case {
    const char* name;
    // A draw d moves by d % 1440 - 720: 1000 gives 280, 1439 gives 719, 720 gives no move and 0
    // gives -720.
    std::vector<int32_t> draws;
    // Heights are negative in these cases, so y is the upper edge. The far-out object therefore
    // comes to rest at -1440 + 720 = -720, and across at 2880 - 1440 = 1440.
    int32_t x, y, w, h;
    std::string landed;
  };
  // The label is 2880 x 1440 twips.
  const Case cases[] = {
      {"an offset that keeps it on the label is kept", {1000, 1000}, 1000, -500, 400, -200, "1280,-220,400,-200 "},
      {"past the right edge: it rests on it", {1439, 720}, 2400, -500, 400, -200, "2480,-500,400,-200 "},
      {"above the upper edge: it rests below it", {720, 1439}, 1000, -100, 400, -200, "1000,0,400,-200 "},
      {"cut from far out on a large label", {720, 720}, 9000, -7000, 1440, -720, "1440,-720,1440,-720 "},
      {"larger than the label: left and upper edges on it", {0, 0}, 5000, -3000, 4000, -2000, "0,0,4000,-2000 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.m_random = SequenceRandomSource(c.draws);
    Label(f, {});
    f.view.State().objects.push_back(Object(kindRectangle, c.x, c.y, c.w, c.h));
    Select(f, {0});
    // Cutting instead of copying leaves the label empty, so the one object found afterwards is the
    // pasted one.
    RunCommand(f.view, ID_EDIT_CUT);
    RunCommand(f.view, ID_EDIT_PASTE);
    ASSERT_EQ(f.view.State().objects.size(), 1u);
    EXPECT_EQ(Describe(*f.view.State().objects[0]), c.landed);
  }
}

// A set of objects laid out for a larger label lands on a small one each object whole: where the set fits across
// it keeps its layout across, and down it keeps its order, spread over the label's height.
TEST(LabelViewClipboard, ASetTallerThanTheLabelLandsEachObjectWholeInItsOrder) {
  DesignViewFixture f;
  f.view.m_random = SequenceRandomSource({720, 720});  // no random offset
  Label(f, {});
  // A column of three texts 1.4 in apart, the middle one indented, on a 2 x 1 in label.
  for (int32_t i = 0; i < 3; ++i)
    f.view.State().objects.push_back(Object(kindText, i == 1 ? 700 : 200, -200 - 2000 * i, 1800, -400));
  // The set is 4400 twips tall and 2300 wide. It fits across the label but not down it, while the
  // three texts together need just 1200 of the 1440 twips of height.
  Select(f, {0, 1, 2});
  RunCommand(f.view, ID_EDIT_CUT);
  RunCommand(f.view, ID_EDIT_PASTE);
  const auto& objects = f.view.State().objects;
  ASSERT_EQ(objects.size(), 3u);
  for (const auto& o : objects) {
    EXPECT_TRUE(o->left >= 0 && o->left + o->width <= 2880 && o->top <= 0 && o->top + o->height >= -1440)
        << Describe(*o);
  }
  // Left edges of 700 and 200 must still be 500 apart, wherever the set as a whole ends up.
  EXPECT_EQ(objects[1]->left - objects[0]->left, 500) << "the layout across is kept";
  EXPECT_EQ(objects[2]->left, objects[0]->left);
  EXPECT_GT(objects[0]->top, objects[1]->top);
  EXPECT_GT(objects[1]->top, objects[2]->top);
  EXPECT_EQ(objects[0]->top, 0) << "the first rests on the upper edge";
  // A height of -400 puts the last text's top at -1040, so the three spread over the full height
  // instead of crowding at one edge.
  EXPECT_EQ(objects[2]->top + objects[2]->height, -1440) << "the last on the lower edge";
  EXPECT_TRUE(f.environment.statusPanes.empty()) << "nothing is larger than the label";
}

// Paste upon paste never puts a copy exactly over another: where the offset would, the copy steps aside, on the
// label while there is room. One larger than the label rests at its top left corner, and the status bar says so.
TEST(LabelViewClipboard, RepeatedPastesDoNotStackAndOneLargerThanTheLabelIsToldOf) {
  struct Case {
    const char* name;
    int32_t w, h;
    bool larger;
  };
  for (const Case& c : {Case{"nearly the label's size", 2400, -1200, false}, Case{"larger", 4000, -2000, true}}) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    // Offsets far right and far down, which the label's edges take back each time.
    f.view.m_random = SequenceRandomSource({1439, 0});
    Label(f, {});
    f.view.State().objects.push_back(Object(kindRectangle, 0, 0, c.w, c.h));
    Select(f, {0});
    // The label starts empty, so the three objects compared below are the three pastes.
    RunCommand(f.view, ID_EDIT_CUT);
    for (int paste = 0; paste < 3; ++paste) RunCommand(f.view, ID_EDIT_PASTE);
    // Size and name are the same for all three, so texts that differ mean positions that differ.
    // Without stepping aside, an offset of 719,-720 would be pushed back to 480,-240 for the
    // smaller object.
    const std::vector<std::string> placed = Describe(f.view.State());
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_NE(placed[0], placed[1]);
    EXPECT_NE(placed[0], placed[2]);
    EXPECT_NE(placed[1], placed[2]);
    const CLabelObject& first = *f.view.State().objects[0];
    if (c.larger) {
      EXPECT_EQ(Describe(first), "0,0,4000,-2000 ");
      EXPECT_NE(f.environment.statusPanes[0].find("larger than the label"), std::string::npos);
      // A later edit leaves the note behind.
      RunCommand(f.view, ID_EDIT_UNDO);
      // The note belongs to the paste, so undoing the paste must clear it from the pane.
      EXPECT_EQ(f.environment.statusPanes[0], "");
    } else {
      for (const auto& o : f.view.State().objects)
        EXPECT_TRUE(o->left >= 0 && o->left + o->width <= 2880 && o->top <= 0 && o->top + o->height >= -1440)
            << Describe(*o);
      EXPECT_TRUE(f.environment.statusPanes.empty());
    }
  }
}

// An object dragged out of the view (towards another label's tab) or wholly off the label comes back onto the
// label at the release; one dragged partly over the edge inside the view stays where it was put.
TEST(LabelViewClipboard, ObjectsDroppedOffTheLabelComeBackOntoIt) {
  struct Case {
    const char* name;
    int toX, toY;  // client pixels of the release, relative to the press
    bool onLabel;
  };
  const Case cases[] = {
      {"released above the view", 0, -2000, true},
      {"released far right of the view", 3000, 0, true},
      {"released inside the view, partly over the edge", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    Label(f, {});
    f.view.State().objects.push_back(Object(kindRectangle, 200, -200, 600, -400));
    Select(f, {0});
    // This is the centre of the rectangle, which spans 200 to 800 across and -200 to -600 down, so
    // the press takes hold of the object itself.
    const PointF at = f.view.Geometry().labelToPixels.Transform({500.0f, -400.0f});
    const PointF edge = f.view.Geometry().labelToPixels.Transform({2880.0f, -400.0f});
    int x = int(at.X), y = int(at.Y);
    // The last case takes the object to the label's right edge, half of it over.
    const int toX = c.onLabel ? x + c.toX : int(edge.X), toY = y + c.toY;
    // The pointer is over the object before the button goes down, and the drag then goes through a
    // halfway point to the release, as a real drag would.
    f.view.OnMouseMove(0, x, y);
    f.view.OnLButtonDown(0x1, x, y);
    f.view.OnMouseMove(0x1, (x + toX) / 2, (y + toY) / 2);
    f.view.OnMouseMove(0x1, toX, toY);
    f.view.OnLButtonUp(0, toX, toY);
    const CLabelObject& o = *f.view.State().objects[0];
    // The height is negative here, so top is the upper edge and top + height the lower one.
    const bool inside = o.left >= 0 && o.left + o.width <= 2880 && o.top <= 0 && o.top + o.height >= -1440;
    EXPECT_EQ(inside, c.onLabel) << Describe(o);
    // Without this check the last case could pass with an object that had not moved at all.
    EXPECT_NE(Describe(o), "200,-200,600,-400 ") << "the drag moved nothing";
    ASSERT_TRUE(f.view.CanUndo());
    // One step must restore the old position, so coming back onto the label belongs to the same
    // undo step as the drag.
    f.view.Undo();
    EXPECT_EQ(Describe(*f.view.State().objects[0]), "200,-200,600,-400 ");
  }
}

TEST(LabelViewClipboard, PopupPasteLandsWhereTheRightButtonWasPressed) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
  Label(f, {});
  f.view.State().objects.push_back(Object(kindRectangle, 500, -400, 300, 200, "Serial"));
  Select(f, {0});
  RunCommand(f.view, ID_EDIT_COPY);
  // Stands for the user's choice in the menu, so the paste has already run when OnRButtonDown
  // returns.
  f.host.chosenCommand = ID_POPUP_PASTE;
  // A point on the label, away from the copied rectangle.
  const PointF at = f.view.Geometry().labelToPixels.Transform({1500.0f, -700.0f});
  f.view.OnRButtonDown(0x2, int(at.X), int(at.Y));
  ASSERT_FALSE(f.host.menus.empty());
  // The point hits no object, which is why the menu for an empty selection is expected although
  // the rectangle was selected before.
  EXPECT_EQ(f.host.menus.back().id, IDR_POPUP_NOSELECTION);
  // The expected point is worked out from the same whole pixels that were pressed. Comparing with
  // 1500,-700 would fail on the rounding.
  const LabelPoint point = f.view.ClientToLabel(int(at.X), int(at.Y));
  ASSERT_EQ(f.view.State().objects.size(), 2u);
  const CLabelObject& pasted = *f.view.State().objects[1];
  EXPECT_EQ(pasted.left, point.x);
  // The height is 200, so top + height is the upper edge, and that edge goes to the click.
  EXPECT_EQ(pasted.top + pasted.height, point.y);
  // The original still carries "Serial", so the copy has to give the name up.
  EXPECT_EQ(pasted.fieldName, "");
  EXPECT_EQ(f.view.State().selection, std::vector<int32_t>{1});
  EXPECT_EQ(f.view.m_mouseState, 13);
}

// A label holds as many objects as a label file may: creating, pasting or grouping beyond them is refused where
// it is asked, with a message, and the label and its history stay as they were.
TEST(LabelViewClipboard, NoObjectIsAddedBeyondWhatALabelHolds) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  Label(f, {});
  LabelState& s = f.view.State();
  s.objects.push_back(Object(kindRectangle, 500, -400, 300, 200));
  Select(f, {0});
  RunCommand(f.view, ID_EDIT_COPY);
  // Filling the list directly costs no undo steps and leaves room for exactly one more object.
  while (int64_t(s.objects.size()) < LabelFootprint::kMaxObjects - 1)
    s.objects.push_back(Object(kindRectangle, 0, 0, 10, 10));
  // Messages are collected here for as long as the scope below lives, so that they can be counted.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  // The last object that fits, dropped from the Tool Box.
  const std::string rectangle = "Shape:RECTANGLE;";
  // The span refers to the string's own bytes, so the string must live until the last drop has
  // been made.
  const std::span<const uint8_t> drop(reinterpret_cast<const uint8_t*>(rectangle.data()), rectangle.size());
  // Reaching the limit exactly is still allowed and must show no message; the limit is the highest
  // permitted count, not the first refused one.
  ASSERT_TRUE(f.view.OnDrop(drop, 100, 100));
  ASSERT_EQ(int64_t(s.objects.size()), LabelFootprint::kMaxObjects);
  EXPECT_TRUE(messages.shown.empty());
  const std::vector<std::string> full = Describe(s);
  // Read after the accepted drop, so the attempts below are compared with the history of the full
  // label.
  const int32_t depth = f.view.History().Count();
  // The attempts run one after the other on the same label, so one that changed anything would
  // also spoil those after it.
  const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
      {"drop from the Tool Box", [&] { f.view.OnDrop(drop, 200, 200); }},
      {"draw with a tool",
       [&] {
         RunCommand(f.view, ID_TOOL_RECTANGLE);
         f.view.OnLButtonDown(0x1, 50, 50);
         f.view.OnMouseMove(0x1, 150, 150);
         f.view.OnLButtonUp(0, 150, 150);
         // The rectangle tool is put down again so that the next attempts start with the Select
         // tool.
         RunCommand(f.view, ID_TOOL_SELECT);
       }},
      {"paste", [&] { RunCommand(f.view, ID_EDIT_PASTE); }},
      {"group", [&] {
         // Grouping keeps both objects as children and adds the group itself, so children count
         // too and two of 10,000 objects would make 10,001.
         Select(f, {0, 1});
         RunCommand(f.view, ID_ARRANGE_GROUP);
       }},
  };
  for (const auto& [what, attempt] : attempts) {
    SCOPED_TRACE(what);
    messages.shown.clear();
    attempt();
    // Exactly one message per attempt: a refusal must neither pass in silence nor be reported
    // twice.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "A label holds at most 10,000 objects; this would make 10,001.");
    EXPECT_EQ(Describe(s), full);
    EXPECT_EQ(f.view.History().Count(), depth);
  }
}

TEST(LabelViewClipboard, NothingToPasteTakesNoSnapshotAndPasteIsOnlyEnabledOnceThereIsAClipboard) {
  DesignViewFixture f;
  Label(f, {});
  f.view.State().objects.push_back(Object(kindRectangle, 1000, -1000, 400, 200));
  f.view.State().selection.clear();
  // No list has been put on the clipboard yet, so there is nothing for Get to return.
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_PASTE));
  EXPECT_FALSE(Enabled(f.view, ID_EDIT_COPY));
  RunCommand(f.view, ID_EDIT_PASTE);
  // With nothing selected this stores an empty list. That is enough to enable Paste, but the paste
  // after it must still do nothing.
  RunCommand(f.view, ID_EDIT_COPY);
  EXPECT_TRUE(Enabled(f.view, ID_EDIT_PASTE));
  RunCommand(f.view, ID_EDIT_PASTE);
  // Neither the pastes nor the copy changed the label, so no undo step may exist and the document
  // must count as unmodified.
  EXPECT_EQ(f.view.History().Count(), 0);
  EXPECT_FALSE(f.doc.IsModified());
}

TEST(LabelViewClipboard, TwoLabelsShareTheClipboardAndCutObjectsComeBackWithUndo) {
  DesignViewFixture first, second;
  // Both environments now refer to one clipboard, as two open labels of one program do.
  second.environment.clipboard = first.environment.clipboard;
  Label(first, {});
  first.view.State().objects.push_back(Object(kindRectangle, 1000, -1000, 400, 200, "Serial"));
  Select(first, {0});
  Label(second, {});
  // A draw of 720 gives an offset of 0, so the object arrives at the coordinates it was cut from.
  second.view.m_random = SequenceRandomSource({720, 720});
  RunCommand(first.view, ID_EDIT_CUT);
  EXPECT_TRUE(first.view.State().objects.empty());
  EXPECT_EQ(first.view.State().currentObject, -1);
  EXPECT_TRUE(first.doc.IsModified());
  ASSERT_TRUE(Enabled(second.view, ID_EDIT_PASTE));
  RunCommand(second.view, ID_EDIT_PASTE);
  // The name stays because the test for conflicts looks at the label pasted into, and the second
  // label has no "Serial".
  EXPECT_EQ(Describe(second.view.State()), std::vector<std::string>{"1000,-1000,400,200 Serial"});
  // The clipboard keeps its objects: the first label pastes them too, and Undo brings back the cut.
  first.view.m_random = SequenceRandomSource({720});
  RunCommand(first.view, ID_EDIT_PASTE);
  EXPECT_EQ(first.view.State().objects.size(), 1u);
  // The first Undo takes back the paste and the second the cut. The restored object comes from the
  // label's history, so the clipboard having taken the original does not matter.
  first.view.Undo();
  first.view.Undo();
  EXPECT_EQ(Describe(first.view.State()), std::vector<std::string>{"1000,-1000,400,200 Serial"});
}

TEST(LabelViewClipboard, DeleteRemovesTheSelectionAndTheToolbarButtonTheCurrentObjectWithTheSelectionEmptied) {
  DesignViewFixture f;
  Label(f, {});
  for (int i = 0; i < 4; ++i) f.view.State().objects.push_back(Object(kindRectangle, i * 100, 0, 10, 10));
  // The order is not ascending on purpose. If entries were erased one at a time while the indices
  // were used, an ascending selection would hit the wrong objects; emptied slots make the order
  // irrelevant.
  Select(f, {3, 1});
  RunCommand(f.view, ID_EDIT_DELETE);
  EXPECT_EQ(Describe(f.view.State()), (std::vector<std::string>{"0,0,10,10 ", "200,0,10,10 "}));
  EXPECT_TRUE(f.view.State().selection.empty());
  EXPECT_EQ(f.view.State().currentObject, -1);
  EXPECT_EQ(f.view.m_mouseState, 0);

  Select(f, {0, 1});
  // Both objects stay selected, but the toolbar button must remove just the current one, at index
  // 0.
  f.view.State().currentObject = 0;
  RunCommand(f.view, ID_TOOLBAR_DELETE);
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"200,0,10,10 "});
  // Entry 1 would now name no object.
  EXPECT_TRUE(f.view.State().selection.empty());
  EXPECT_EQ(f.view.State().currentObject, -1);
  EXPECT_EQ(f.view.m_mouseState, 13);
  EXPECT_EQ(f.view.History().Count(), 2);

  // An index outside the list is ignored without a snapshot, so the count stays at the two real
  // deletions.
  EXPECT_EQ(f.view.RemoveObject(5), 0);
  EXPECT_EQ(f.view.History().Count(), 2);
}

// One command on one prepared label. When the command is expected to be disabled it is not run and
// the object list is not used.
struct CommandCase {
  const char* name;
  std::function<void(DesignViewFixture&)> setUp;
  uint32_t command;
  bool enabled;
  std::vector<std::string> objects;  // after the command when it is enabled
};

TEST(LabelViewCommands, OrderingAlignmentAndStretching) {
  // The left edges 0, 1 and 2 tell the rectangles apart, so an expected list shows directly which
  // one went where.
  auto three = [](DesignViewFixture& f) {
    std::vector<std::unique_ptr<CLabelObject>> list;
    for (int i = 0; i < 3; ++i) list.push_back(Object(kindRectangle, i, 0, 10, 10));
    Label(f, std::move(list));
  };
  auto at = [](int32_t index) { return [index](DesignViewFixture& f) { Select(f, {index}); }; };
  // Joins two setup steps. The label must be built first, since building it selects the last
  // object and the second step replaces that selection.
  auto then = [](auto a, auto b) { return [a, b](DesignViewFixture& f) { a(f), b(f); }; };
  // Builds a label with a single object, selected and current. The edit runs before the object
  // joins the label and sets what the plain arguments cannot, such as rotation.
  auto one = [](int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h,
                std::function<void(CLabelObject&)> edit = nullptr) {
    return [=](DesignViewFixture& f) {
      std::vector<std::unique_ptr<CLabelObject>> list;
      list.push_back(Object(kind, x, y, w, h));
      if (edit) edit(*list.back());
      Label(f, std::move(list));
    };
  };
  // The QR Code cases pass 1, a mode in which other barcodes may stretch, so it is the symbology
  // alone that refuses there.
  auto barcode = [](uint32_t symbology, uint32_t sizeMode) {
    return [=](CLabelObject& o) { o.symbology = symbology, o.autoSize = sizeMode; };
  };
  const std::vector<std::string> order = {"0,0,10,10 ", "1,0,10,10 ", "2,0,10,10 "};
  const CommandCase cases[] = {
      {"bring to front of the last", then(three, at(2)), ID_ARRANGE_BRINGTOFRONT, true, order},
      {"send to back of the first", then(three, at(0)), ID_ARRANGE_SENDTOBACK, true, order},
      {"bring to front", then(three, at(0)), ID_ARRANGE_BRINGTOFRONT, true, {"1,0,10,10 ", "2,0,10,10 ", "0,0,10,10 "}},
      {"send backward", then(three, at(2)), ID_ARRANGE_SENDBACKWARD, true, {"0,0,10,10 ", "2,0,10,10 ", "1,0,10,10 "}},
      {"bring forward with two selected",
       then(three,
            [](DesignViewFixture& f) {
              // Two objects are selected and the second is current, so the count of the selection
              // is what disables the command.
              Select(f, {0, 1});
            }),
       ID_ARRANGE_BRINGFORWARD,
       false,
       {}},
      {"send to back with two selected",
       then(three,
            [](DesignViewFixture& f) {
              Select(f, {0, 1});
            }),
       ID_ARRANGE_SENDTOBACK,
       false,
       {}},
      {"align to label right",
       one(kindRectangle, 100, -500, 500, 200),
       ID_ARRANGE_ALIGNLABEL_RIGHT,
       true,
       {"2380,-500,500,200 "}},
      {"align to label middle",
       one(kindRectangle, 100, -1000, 500, 200),
       ID_ARRANGE_ALIGNLABEL_MIDDLE,
       true,
       {"100,-820,500,200 "}},
      {"align to label with nothing selected",
       then(one(kindRectangle, 100, -1000, 500, 200), [](DesignViewFixture& f) { Select(f, {}); }),
       ID_ARRANGE_ALIGNLABEL_LEFT,
       false,
       {}},
      {"stretch a rectangle to the height",
       one(kindRectangle, 100, -1000, 500, 200),
       ID_ARRANGE_STRETCH_HEIGHT,
       true,
       {"100,0,500,-1440 "}},
      {"stretch a right-to-left line to the width",
       one(kindLine, 2000, -500, -1000, 0),
       ID_ARRANGE_STRETCH_WIDTH,
       true,
       {"2880,-500,-2880,0 "}},
      {"stretch a left-to-right line to the width",
       one(kindLine, 1000, -500, 1000, 0),
       ID_ARRANGE_STRETCH_WIDTH,
       true,
       {"0,-500,2880,0 "}},
      {"stretch a rectangle both ways",
       one(kindRectangle, 100, -1000, 500, 200),
       ID_ARRANGE_STRETCH_BOTH,
       true,
       {"0,0,2880,-1440 "}},
      {"stretch a rotated rectangle to the width",
       one(kindRectangle, 0, 0, 10, 10, [](CLabelObject& o) { o.rotation = 90; }),
       ID_ARRANGE_STRETCH_WIDTH,
       false,
       {}},
      {"stretch a rotated rectangle both ways",
       one(kindRectangle, 0, 0, 10, 10, [](CLabelObject& o) { o.rotation = 90; }),
       ID_ARRANGE_STRETCH_BOTH,
       false,
       {}},
      {"stretch a QR Code to the width",
       one(kindBarcode, 0, 0, 10, 10, barcode(kSymQRCode, 1)),
       ID_ARRANGE_STRETCH_WIDTH,
       false,
       {}},
      {"stretch a QR Code both ways",
       one(kindBarcode, 0, 0, 10, 10, barcode(kSymQRCode, 1)),
       ID_ARRANGE_STRETCH_BOTH,
       false,
       {}},
      {"stretch a fixed barcode to the width",
       one(kindBarcode, 0, 0, 10, 10, barcode(kSymCode128, 0)),
       ID_ARRANGE_STRETCH_WIDTH,
       false,
       {}},
      {"stretch a fixed Code 128 to the height",
       one(kindBarcode, 0, 0, 10, 10, barcode(kSymCode128, 0)),
       ID_ARRANGE_STRETCH_HEIGHT,
       true,
       {"0,0,10,-1440 "}},
      {"stretch a fixed PDF417 to the height",
       one(kindBarcode, 0, 0, 10, 10, barcode(kSymPDF417, 0)),
       ID_ARRANGE_STRETCH_HEIGHT,
       false,
       {}},
      {"stretch a stretchable PDF417 to the height",
       one(kindBarcode, 0, 0, 10, 10, barcode(kSymPDF417, 1)),
       ID_ARRANGE_STRETCH_HEIGHT,
       true,
       {"0,0,10,-1440 "}},
      {"stretch wrapped text to the width",
       one(kindText, 5, 0, 10, 10),
       ID_ARRANGE_STRETCH_WIDTH,
       true,
       {"0,0,2880,10 "}},
      {"stretch stretch-to-fit text to the width",
       one(kindText, 5, 0, 10, 10, [](CLabelObject& o) { o.textFitMode = 0; }),
       ID_ARRANGE_STRETCH_WIDTH,
       false,
       {}},
      {"adjust the height of a line with negative w",
       one(kindLine, 500, 0, -400, 0),
       ID_ARRANGE_SYMMETRIC_HEIGHT,
       false,
       {}},
      {"adjust the height of a line drawn right",
       one(kindLine, 500, 0, 400, 0),
       ID_ARRANGE_SYMMETRIC_HEIGHT,
       true,
       {"500,0,400,-400 "}},
      {"adjust the width of a rectangle",
       one(kindRectangle, 500, 0, 400, -300),
       ID_ARRANGE_SYMMETRIC_WIDTH,
       true,
       {"500,0,300,-300 "}},
      {"adjust the width of a flat rectangle",
       one(kindRectangle, 500, 0, 400, 5),
       ID_ARRANGE_SYMMETRIC_WIDTH,
       false,
       {}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    c.setUp(f);
    const std::vector<std::string> before = Describe(f.view.State());
    // Asked before the command runs, since the command itself can change whether it is enabled.
    EXPECT_EQ(Enabled(f.view, c.command), c.enabled);
    if (!c.enabled) continue;
    RunCommand(f.view, c.command);
    EXPECT_EQ(Describe(f.view.State()), c.objects);
    // Covers moving an object to the end where it already is: no undo step may be left behind by a
    // command that changes nothing.
    if (c.objects == before) {
      EXPECT_EQ(f.view.History().Count(), 0);
    }
  }
}

TEST(LabelViewCommands, OrderingKeepsTheMovedObjectSelectedAndCurrent) {
  DesignViewFixture f;
  std::vector<std::unique_ptr<CLabelObject>> list;
  for (int i = 0; i < 3; ++i) list.push_back(Object(kindRectangle, i, 0, 10, 10));
  Label(f, std::move(list));
  Select(f, {1});
  RunCommand(f.view, ID_ARRANGE_SENDTOBACK);
  EXPECT_EQ(f.view.State().selection, std::vector<int32_t>{0});
  EXPECT_EQ(f.view.State().currentObject, 0);
  // The object's left edge identifies it: the rectangle that was second is now at the back, and
  // both selection and current index have followed it there.
  EXPECT_EQ(f.view.State().objects[0]->left, 1);
  RunCommand(f.view, ID_ARRANGE_BRINGFORWARD);
  EXPECT_EQ(f.view.State().currentObject, 1);
  EXPECT_EQ(f.view.State().objects[1]->left, 1);
}

// The group is 200 twips wide and is stretched to 2880, a factor of 14.4. Each child of 100
// becomes 1440, and the second moves from 100 to 1440 so that the two still meet.
TEST(LabelViewCommands, StretchingAGroupResizesItsChildren) {
  DesignViewFixture f;
  std::vector<std::unique_ptr<CLabelObject>> list;
  list.push_back(Object(kindRectangle, 0, 0, 100, 100));
  list.push_back(Object(kindRectangle, 100, 0, 100, 100));
  Label(f, std::move(list));
  Select(f, {0, 1});
  RunCommand(f.view, ID_ARRANGE_GROUP);
  // Also shows that grouping leaves the new group as the one selected and current object, which
  // the stretch rule demands.
  ASSERT_TRUE(Enabled(f.view, ID_ARRANGE_STRETCH_WIDTH));
  RunCommand(f.view, ID_ARRANGE_STRETCH_WIDTH);
  EXPECT_EQ(Describe(f.view.State()), std::vector<std::string>{"0,0,2880,100 [/0,0,1440,100 /1440,0,1440,100 ]"});
}

// A negative extent moves the start to its far end plus one: 500 - 400 + 1 = 101 across, and 0 -
// 200 + 1 = -199 down. Positive extents and lines come back as they were.
TEST(LabelViewCommands, NormalizedExtentsArePositiveForAllButLines) {
  const struct {
    int32_t kind, x, y, w, h;
    std::string normalized;
  } cases[] = {
      {kindRectangle, 100, 0, 400, -200, "100,-199,400,200 "}, {kindEllipse, 500, -100, -400, 200, "101,-100,400,200 "},
      {kindText, 500, 0, -400, -200, "101,-199,400,200 "},     {kindImage, 5, 5, 10, 10, "5,5,10,10 "},
      {kindLine, 500, 0, -400, -200, "500,0,-400,-200 "},
  };
  for (const auto& c : cases) {
    auto o = Object(c.kind, c.x, c.y, c.w, c.h);
    CLabelView::NormalizeExtents(*o);
    EXPECT_EQ(Describe(*o), c.normalized);
  }
}

TEST(LabelViewCommands, FieldNameCheck) {
  DesignViewFixture f;
  std::vector<std::unique_ptr<CLabelObject>> list;
  list.push_back(Object(kindText, 0, 0, 10, 10, "Serial"));
  auto group = Object(kindGroup, 0, 0, 10, 10);
  // A name inside a group, so that the check has to look at children as well as at the top of the
  // list.
  group->children.push_back(Object(kindText, 0, 0, 10, 10, "Price"));
  list.push_back(std::move(group));
  Label(f, std::move(list));
  const CLabelObject* serial = f.view.State().objects[0].get();
  const CLabelObject* price = f.view.State().objects[1]->children[0].get();
  // The first field names an object whose own name does not count as a conflict, so an object can
  // be checked against the name it already has.
  const struct {
    const CLabelObject* except;
    std::string name;
    // 0 means the name can be used, 1 that another object has it, and 2 is expected for names with
    // an underscore, an accented letter or a space. An empty name passes, and "serial" does not
    // clash with "Serial" because case counts.
    int result;
  } cases[] = {
      {nullptr, "", 0},       {nullptr, "Lot_No", 2}, {nullptr, "Caf\u00E9", 2}, {nullptr, "Lot No", 2},
      {nullptr, "Price", 1},  {serial, "Price", 1},   {price, "Price", 0},     {serial, "Serial", 0},
      {nullptr, "Serial", 1}, {nullptr, "serial", 0}, {nullptr, "Lot42", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(f.view.CheckFieldName(c.except, c.name), c.result) << c.name;
}

TEST(LabelViewCommands, GridSwitchesAndOptions) {
  DesignViewFixture f;
  Label(f, {});
  LabelState& s = f.view.State();
  // The grid is on by default, so the check mark is expected before anything has been switched.
  CCmdUI grid(ID_VIEW_DISPLAY_GRID);
  f.view.OnCmdMsg(ID_VIEW_DISPLAY_GRID, &grid);
  EXPECT_EQ(grid.m_nCheck, 1);
  int repaints = f.host.invalidations;
  // The toolbar button and the menu item have different ids but switch the same flag.
  RunCommand(f.view, ID_TOOLBAR_DISPLAY_GRID);
  EXPECT_EQ(s.displayGrid, 0);
  EXPECT_GT(f.host.invalidations, repaints);
  repaints = f.host.invalidations;
  RunCommand(f.view, ID_VIEW_SNAP_TO_GRID);
  EXPECT_EQ(s.snapToGrid, 0);
  EXPECT_EQ(f.host.invalidations, repaints);
  // Grid and snapping are settings of the view, so switching them must not make the label count as
  // changed.
  EXPECT_FALSE(f.doc.IsModified());

  // OK writes the dialog's choices back; the step follows the divisions in the view's unit.
  s.measureUnit = 1;
  {
    // While the runner lives, this function is called in place of showing the dialog, and its
    // result is what RunDialog returns.
    CScopedDialogRunner<CGridOptions> runner([](CGridOptions& options) {
      EXPECT_EQ(options.divisions, 0);
      EXPECT_EQ(options.gridColour, 0xE6E6E6u);
      EXPECT_EQ(options.DivisionsLabel(), "Divisions Per 10 Millimeter");
      options.divisions = 8;
      options.gridColour = 0x0000FF;
      options.snapTopLeft = 0;
      options.snapLines = 0;
      // This call is what writes the choices to the view; returning true only reports that the
      // dialog was accepted.
      options.OnOK();
      return true;
    });
    RunCommand(f.view, ID_VIEW_GRID_OPTIONS);
  }
  EXPECT_EQ(s.gridSizeChoice, 8);
  // The value is half a millimetre in twips, 1440 / 25.4 / 2, so choice 8 gives twenty steps to 10
  // mm here. The choice is not itself the number of divisions.
  EXPECT_DOUBLE_EQ(s.gridStep, 28.346456692913385);
  EXPECT_EQ(s.gridColor, 0x0000FFu);
  // The change to snapTopLeft must reach the first switch and leave the second as it was.
  EXPECT_EQ(s.gridSwitch[0], 0);
  EXPECT_EQ(s.gridSwitch[1], 1);
  EXPECT_FALSE(f.view.m_tools.snapLines);
  // Cancel changes nothing.
  {
    // The dialog's own field is changed but OnOK is not called, so the view must keep the earlier
    // choice.
    CScopedDialogRunner<CGridOptions> runner([](CGridOptions& options) {
      options.divisions = 1;
      return false;
    });
    RunCommand(f.view, ID_VIEW_GRID_OPTIONS);
  }
  EXPECT_EQ(s.gridSizeChoice, 8);
}

// The ordering commands take no snapshot of their own; what they change is a change of the label all the same,
// which the file stores and Close must not lose.
TEST(LabelViewUndoInterplay, OrderingGoesWithTheEditBeforeItAndAloneMakesTheLabelModified) {
  DesignViewFixture f;
  std::vector<std::unique_ptr<CLabelObject>> list;
  for (int i = 0; i < 3; ++i) list.push_back(Object(kindRectangle, i, 0, 10, 10));
  Label(f, std::move(list));
  // Building the label is not what is being tested, so the document starts as if just saved.
  f.doc.SetModifiedFlag(false);
  Select(f, {2});
  RunCommand(f.view, ID_ARRANGE_BRINGTOFRONT);
  EXPECT_FALSE(f.doc.IsModified()) << "the front object brought to the front changes nothing";
  Select(f, {0});
  RunCommand(f.view, ID_ARRANGE_BRINGTOFRONT);
  EXPECT_TRUE(f.doc.IsModified());
  // The order has changed and the document is modified, yet there is no undo step, since ordering
  // takes no snapshot.
  EXPECT_FALSE(f.view.CanUndo());

  // Edit A (align), then Bring To Front: one Undo takes back both.
  const std::vector<std::string> beforeA = Describe(f.view.State());
  // After the first move the list reads 1, 2, 0 by left edge, so this picks the rectangle with
  // left edge 1.
  Select(f, {0});
  RunCommand(f.view, ID_ARRANGE_ALIGNLABEL_RIGHT);
  RunCommand(f.view, ID_ARRANGE_BRINGTOFRONT);
  EXPECT_NE(Describe(f.view.State()), beforeA);
  // The snapshot taken before the alignment holds the whole list in its old order, so restoring it
  // also takes back the Bring To Front that followed.
  RunCommand(f.view, ID_EDIT_UNDO);
  EXPECT_EQ(Describe(f.view.State()), beforeA);
  EXPECT_FALSE(f.view.CanUndo());
  EXPECT_TRUE(f.doc.IsModified()) << "the first Bring To Front is not the saved order";
}

}  // namespace
}  // namespace zt
