/*
 * Drives a label view through its mouse handlers with no real window and checks the state that
 * results. Most tests place objects by client pixel with Covering, so that events can aim at plain
 * pixel positions, then send events through Play or call the handlers directly. The larger tests
 * are tables whose rows are each run on a fresh DesignViewFixture. Results are read from the
 * view's live label state, its numeric mouse state and undo history, and from what the fixture's
 * host and environment recorded, such as cursor, capture, menus and bar calls. Further tests paint
 * into a bitmap and read pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "platform/framework/command_ids.h"
#include "platform/graphics/bitmap.h"
#include "resources/command_ids.h"
#include "view/bar_sync.h"
#include "view/design_colours.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

constexpr unsigned kCtrl = kMouseControl;
// Marks a session whose cursor is left unchecked; it must stay different from the cursor ids used
// in the table.
constexpr int32_t kAny = -99;

enum class Ev { Move, Down, Up, RightDown, Paint };

// One scripted input in client pixels. Paint ignores the position, so the tables give it 0, 0. The
// flags hold modifier keys only, since Play adds the button bit for a press.
struct Event {
  Ev kind;
  int x, y;
  unsigned flags = 0;
};

// The label point under a client pixel.
LabelPoint At(const CLabelView& view, int x, int y) { return view.ClientToLabel(x, y); }

// An object covering the client pixels (x0, y0) to (x1, y1), with positive extents.
std::unique_ptr<CLabelObject> Covering(const CLabelView& view, int32_t kind, int x0, int y0, int x1, int y1) {
  auto o = std::make_unique<CLabelObject>();
  // Label y grows upwards while client y grows downwards, so the low left label corner comes from
  // the larger pixel y, y1. That makes both differences below positive, and the object's top field
  // holds the y of its lower edge.
  const LabelPoint lowLeft = At(view, x0, y1), upRight = At(view, x1, y0);
  o->kind = kind;
  o->left = lowLeft.x, o->top = lowLeft.y;
  o->width = upRight.x - lowLeft.x, o->height = upRight.y - lowLeft.y;
  return o;
}

// Sends the events in order to the view's handlers. A press gets its own button bit here, 0x1 for
// left and 0x2 for right, but a move carries just the flags of its event, even in the middle of a
// drag.
void Play(DesignViewFixture& f, const std::vector<Event>& events) {
  for (const Event& e : events) {
    switch (e.kind) {
      case Ev::Move:
        f.view.OnMouseMove(e.flags, e.x, e.y);
        break;
      case Ev::Down:
        f.view.OnLButtonDown(e.flags | 0x1, e.x, e.y);
        break;
      case Ev::Up:
        f.view.OnLButtonUp(e.flags, e.x, e.y);
        break;
      case Ev::RightDown:
        f.view.OnRButtonDown(e.flags | 0x2, e.x, e.y);
        break;
      case Ev::Paint: {
        // The bitmap has the size the tests give to OnSize. It is thrown away after the paint;
        // what matters is what the view remembers from drawing, such as the picture that the
        // colour pick reads.
        Bitmap bitmap(960, 720, 96.0, 96.0);
        Graphics g(bitmap);
        f.view.OnDraw(g);
        break;
      }
    }
  }
}

// One table row: setup, input and the expected end state. The selection, current object, mouse
// state and capture are compared for each row, the cursor only on request. Both functions may be
// null.
struct Session {
  std::string name;
  // Before the events: two rectangles cover (100,100)-(200,150) and (300,100)-(400,150); no snapping.
  std::function<void(DesignViewFixture&)> setup;
  std::vector<Event> events;
  std::vector<int32_t> selection;
  // Index of the current object, or -1 for none.
  int32_t current;
  int32_t state;
  int32_t cursor;  // kAny: not checked
  bool captured;
  std::function<void(DesignViewFixture&)> check;
};

// Writes the selection straight into the state without telling the view, so nothing such as the
// bars follows by itself. It also forces mouse state 13, so a setup that needs another state has
// to set it after this call.
void Select(DesignViewFixture& f, std::vector<int32_t> selection, int32_t current) {
  f.view.State().selection = std::move(selection);
  f.view.State().currentObject = current;
  f.view.m_mouseState = 13;
}

// Each row names the mouse state it must end in, which pins down the transitions: for example 1
// after a press on a hovered spot, 3 while a band or a new shape is drawn, 7 while the right edge
// is dragged and 13 once a selection is settled.
TEST(MouseSessions, SelectionAndStates) {
  const std::vector<Session> sessions = {
      {"click selects the hovered object",
       nullptr,
       {{Ev::Move, 150, 125}, {Ev::Down, 150, 125}, {Ev::Up, 150, 125}},
       {0},
       0,
       13,
       kAny,
       false,
       [](DesignViewFixture& f) { EXPECT_EQ(f.view.History().Count(), 0); }},
      {"a press in state 0 uses the last move's hover",
       nullptr,
       {{Ev::Move, 350, 125}, {Ev::Down, 600, 400}},
       {},
       -1,
       1,
       kAny,
       false,
       nullptr},
      {"press on nothing starts a captured rubber band",
       nullptr,
       {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::Move, 250, 200}},
       {},
       -1,
       3,
       kAny,
       true,
       nullptr},
      {"rubber band selects what it encloses",
       nullptr,
       {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::Move, 250, 200}, {Ev::Up, 250, 200}},
       {0},
       0,
       13,
       kAny,
       false,
       nullptr},
      {"rubber band round both makes the last current",
       nullptr,
       {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::Up, 450, 200}},
       {0, 1},
       1,
       13,
       kAny,
       false,
       nullptr},
      {"flat rubber band changes nothing",
       [](DesignViewFixture& f) { Select(f, {1}, 1), f.view.m_mouseState = 0; },
       {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::Up, 450, 50}},
       {1},
       1,
       0,
       kAny,
       false,
       nullptr},
      {"ctrl+click on a selected object removes it",
       [](DesignViewFixture& f) {
         // The click at (350, 125) falls in object 1, which is also the current one. Removing it
         // leaves {0}, and the current object has to pass to 0.
         Select(f, {0, 1}, 1);
       },
       {{Ev::Paint, 0, 0}, {Ev::Move, 350, 125}, {Ev::Down, 350, 125, kCtrl}, {Ev::Up, 350, 125, kCtrl}},
       {0},
       0,
       13,
       kAny,
       false,
       [](DesignViewFixture& f) { EXPECT_EQ(f.view.History().Count(), 0); }},
      {"ctrl+release after a move toggles the moved object",
       [](DesignViewFixture& f) {
         // Ctrl is held only at the release. The press without it starts a drag of both objects,
         // and the release then takes the object under the pointer, 1, out of the selection.
         Select(f, {0, 1}, 1), f.view.State().snapToGrid = 0;
       },
       {{Ev::Paint, 0, 0}, {Ev::Move, 350, 125}, {Ev::Down, 350, 125}, {Ev::Move, 360, 135}, {Ev::Up, 360, 135, kCtrl}},
       {0},
       0,
       13,
       kAny,
       false,
       [](DesignViewFixture& f) {
         // Both moved together, and the move is one undoable edit.
         const int32_t dx = At(f.view, 360, 0).x - At(f.view, 350, 0).x;
         // The drag began on object 1, yet object 0 must have moved by the same ten pixels' worth
         // of label units.
         EXPECT_EQ(f.view.State().objects[0]->left, At(f.view, 100, 0).x + dx);
         EXPECT_EQ(f.view.State().objects[1]->left, At(f.view, 300, 0).x + dx);
         // Two objects moved, but a single undo step has to bring both back.
         EXPECT_EQ(f.view.History().Count(), 1);
       }},
      {"ctrl+press on nothing keeps the selection",
       [](DesignViewFixture& f) {
         // With ctrl held, a press on empty space enters state 17 without capture. The same press
         // without ctrl, in a later row, empties the selection and starts a captured band in state
         // 3.
         Select(f, {0, 1}, 1);
       },
       {{Ev::Paint, 0, 0}, {Ev::Move, 600, 400}, {Ev::Down, 600, 400, kCtrl}},
       {0, 1},
       1,
       17,
       kAny,
       false,
       nullptr},
      {"ctrl+press then release on nothing",
       [](DesignViewFixture& f) {
         // Follows the previous row through to the release: state 17 falls back to 13 and the
         // selection is still whole.
         Select(f, {0, 1}, 1);
       },
       {{Ev::Paint, 0, 0}, {Ev::Move, 600, 400}, {Ev::Down, 600, 400, kCtrl}, {Ev::Up, 600, 400, kCtrl}},
       {0, 1},
       1,
       13,
       kAny,
       false,
       nullptr},
      {"press on nothing with a selection empties it into a band",
       [](DesignViewFixture& f) {
         Select(f, {0, 1}, 1);
       },
       {{Ev::Paint, 0, 0}, {Ev::Move, 600, 400}, {Ev::Down, 600, 400}},
       {},
       -1,
       3,
       kAny,
       true,
       nullptr},
      {"locked objects are selected but never move",
       [](DesignViewFixture& f) { f.view.State().lockObjects = 1; },
       {{Ev::Move, 150, 125}, {Ev::Down, 150, 125}, {Ev::Move, 170, 140}, {Ev::Up, 170, 140}},
       {0},
       0,
       13,
       kAny,
       false,
       [](DesignViewFixture& f) {
         // The pointer travelled 20 pixels across and 15 down, but a locked object has to stay
         // where it was placed, and no undo step may be recorded for the attempt.
         EXPECT_EQ(f.view.State().objects[0]->left, At(f.view, 100, 0).x);
         EXPECT_EQ(f.view.History().Count(), 0);
       }},
      {"locked: the move shows the locked cursor",
       [](DesignViewFixture& f) { f.view.State().lockObjects = 1; },
       {{Ev::Move, 150, 125}, {Ev::Down, 150, 125}, {Ev::Move, 170, 140}},
       {},
       -1,
       18,
       cursorLocked,
       false,
       nullptr},
      {"locked selected object by its handle",
       [](DesignViewFixture& f) { Select(f, {0}, 0), f.view.State().lockObjects = 1; },
       {{Ev::Paint, 0, 0}, {Ev::Move, 200, 125}, {Ev::Down, 200, 125}, {Ev::Move, 260, 125}, {Ev::Up, 260, 125}},
       {0},
       0,
       13,
       kAny,
       false,
       [](DesignViewFixture& f) {
         // The press at (200, 125) is on the middle of the right edge. Unlocked, the drag to 260
         // would widen the object; locked, the width must still be the original 100 pixels' worth.
         EXPECT_EQ(f.view.State().objects[0]->width, At(f.view, 200, 0).x - At(f.view, 100, 0).x);
       }},
      {"hover over a right edge handle shows west-east",
       [](DesignViewFixture& f) { Select(f, {0}, 0); },
       {{Ev::Paint, 0, 0}, {Ev::Move, 200, 125}},
       {0},
       0,
       13,
       cursorWestEast,
       false,
       nullptr},
      {"hover over the upper-right corner shows the rising diagonal",
       [](DesignViewFixture& f) { Select(f, {0}, 0); },
       {{Ev::Paint, 0, 0}, {Ev::Move, 200, 100}},
       {0},
       0,
       13,
       cursorNorthEastSouthWest,
       false,
       nullptr},
      {"dragging the right handle resizes with its cursor",
       [](DesignViewFixture& f) { Select(f, {0}, 0); },
       {{Ev::Paint, 0, 0}, {Ev::Move, 200, 125}, {Ev::Down, 200, 125}, {Ev::Move, 230, 125}},
       {0},
       0,
       7,
       cursorWestEast,
       false,
       nullptr},
      {"a creation tool captures while drawing",
       [](DesignViewFixture& f) { f.view.OnCmdMsg(ID_TOOL_RECTANGLE, nullptr); },
       {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::Move, 90, 90}},
       {},
       -1,
       3,
       cursorRectangleTool,
       true,
       nullptr},
      {"a flat drag with the rectangle tool keeps the tool armed",
       [](DesignViewFixture& f) { f.view.OnCmdMsg(ID_TOOL_RECTANGLE, nullptr); },
       {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::Up, 90, 50}},
       {},
       -1,
       2,
       cursorRectangleTool,
       false,
       nullptr},
      {"choosing a tool keeps the selection",
       [](DesignViewFixture& f) {
         // No events follow: the command alone must move the view from state 13 to 2 and leave
         // both objects selected.
         Select(f, {0, 1}, 1), f.view.OnCmdMsg(ID_TOOL_TEXT, nullptr);
       },
       {},
       {0, 1},
       1,
       2,
       kAny,
       false,
       nullptr},
      {"right click on a selected object keeps the selection",
       [](DesignViewFixture& f) {
         // The selection stays {0, 1}, but the current object changes from 1 to 0, the one under
         // the pointer.
         Select(f, {0, 1}, 1);
       },
       {{Ev::RightDown, 150, 125}},
       {0, 1},
       0,
       13,
       kAny,
       false,
       nullptr},
      {"right click on an unselected object selects it alone",
       [](DesignViewFixture& f) { Select(f, {1}, 1); },
       {{Ev::RightDown, 150, 125}},
       {0},
       0,
       13,
       kAny,
       false,
       nullptr},
      {"right click on nothing empties the selection",
       [](DesignViewFixture& f) {
         // The state stays 13 although nothing is selected any more, so 13 does not imply a
         // selection.
         Select(f, {0, 1}, 1);
       },
       {{Ev::RightDown, 600, 400}},
       {},
       -1,
       13,
       kAny,
       false,
       nullptr},
      {"right click with a tool armed changes nothing",
       [](DesignViewFixture& f) { Select(f, {1}, 1), f.view.OnCmdMsg(ID_TOOL_LINE, nullptr); },
       {{Ev::RightDown, 150, 125}},
       {1},
       1,
       2,
       kAny,
       false,
       nullptr},
      {"right click during a drag changes nothing",
       [](DesignViewFixture& f) { Select(f, {1}, 1); },
       {{Ev::Paint, 0, 0}, {Ev::Move, 350, 125}, {Ev::Down, 350, 125}, {Ev::RightDown, 150, 125}},
       {1},
       1,
       14,
       kAny,
       false,
       nullptr},
  };
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    DesignViewFixture f;
    // The size is set before the objects are placed because Covering converts pixels with the
    // view's geometry of that moment. A later change of geometry would part the objects from the
    // pixels the events aim at.
    f.view.OnSize(960, 720);
    LabelState& label = f.view.State();
    // The order of these two calls gives the indices used throughout the table: 0 is the left
    // rectangle, 1 the right one.
    label.objects.push_back(Covering(f.view, kindRectangle, 100, 100, 200, 150));
    label.objects.push_back(Covering(f.view, kindRectangle, 300, 100, 400, 150));
    label.snapToGrid = 0;
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    // Runs after the select tool has been chosen, so that a tool, lock or mouse state set by the
    // row is the one its events meet.
    if (s.setup) s.setup(f);
    Play(f, s.events);
    EXPECT_EQ(label.selection, s.selection);
    EXPECT_EQ(label.currentObject, s.current);
    EXPECT_EQ(f.view.m_mouseState, s.state);
    if (s.cursor != kAny) {
      EXPECT_EQ(f.host.cursor, s.cursor);
    }
    EXPECT_EQ(f.host.captured, s.captured);
    if (s.check) s.check(f);
  }
}

// Accepts near misses, so a slightly blended pixel still counts. (0, 255, 0) passes, while cyan
// (0, 255, 255) fails on blue and the darker (0, 128, 0) fails on green.
bool IsHandleGreen(Color c) { return c.GetR() < 60 && c.GetG() > 200 && c.GetB() < 60; }

// Width in pixels of the green run through a label point of a painted view.
int GreenRunAt(const CLabelView& view, const Bitmap& bitmap, float tx, float ty) {
  // Takes the pixel holding the label point and walks left and right along that one row while the
  // colour stays green. The point has to fall inside the bitmap, since only the walk is bounded.
  const PointF p = view.Geometry().labelToPixels.Transform({tx, ty});
  const int cx = int(std::floor(p.X)), cy = int(std::floor(p.Y));
  // Zero tells the caller that no handle was drawn there.
  if (!IsHandleGreen(bitmap.GetPixel(cx, cy))) return 0;
  int left = cx, right = cx;
  while (left > 0 && IsHandleGreen(bitmap.GetPixel(left - 1, cy))) --left;
  while (right + 1 < int(bitmap.GetWidth()) && IsHandleGreen(bitmap.GetPixel(right + 1, cy))) ++right;
  // Both ends are green pixels and count: a run from 10 to 14 is 5 wide.
  return right - left + 1;
}

TEST(SelectionOnScreen, HandlesMeasureTheSameAtEveryZoom) {
  std::vector<int> widths;
  for (int32_t zoom : {50, 100, 400}) {
    SCOPED_TRACE(zoom);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    f.view.SetZoom(zoom);
    LabelState& label = f.view.State();
    auto o = std::make_unique<CLabelObject>();
    // The right edge lies at 600 + 1200 = 1800 and its middle at -1400 + 800 / 2 = -1000, which is
    // the point measured below.
    o->left = 600, o->top = -1400, o->width = 1200, o->height = 800;
    label.objects.push_back(std::move(o));
    label.selection = {0};
    label.currentObject = 0;
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    f.view.m_mouseState = 13;
    Bitmap bitmap(960, 720, 96.0, 96.0);
    Graphics g(bitmap);
    f.view.OnDraw(g);
    // The right-middle handle, drawn as a square over the frame.
    widths.push_back(GreenRunAt(f.view, bitmap, 1800.0f, -1000.0f));
    // Rules out a missing handle. Without this, three widths of 0 would agree with each other and
    // the comparison at the end would pass.
    EXPECT_GT(widths.back(), 10);
    // Handle positions are kept in label units, so this one equals the object's left at each zoom,
    // although its pixel position differs.
    EXPECT_EQ(f.view.m_tools.handles[8].X, 600);
  }
  // Between 50 and 400 percent a size fixed in label units would grow eightfold. Two pixels of
  // slack allow for rounding at the handle's edges.
  EXPECT_NEAR(widths[0], widths[1], 2);
  EXPECT_NEAR(widths[0], widths[2], 2);
}

// Draws a text in two fit modes, checks the colour at the middle of its right edge, then drags
// that same spot to show that the colour does not stop the resize.
TEST(SelectionOnScreen, AutofitEdgeHandlesAreColouredYetDraggable) {
  struct Case {
    const char* name;
    int32_t wrap, minimum;
    Color colour;
  };
  // The red of a text fitted at its minimum size depends on the drawing's own fit; the code table covers it.
  for (const Case& c : {Case{"autofit", 0, 0, Color(0, 255, 255)}, Case{"wrapping", 1, 0, Color(255, 255, 0)}}) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    LabelState& label = f.view.State();
    label.snapToGrid = 0;
    label.objects.push_back(Covering(f.view, kindText, 100, 100, 300, 200));
    CLabelObject& o = *label.objects[0];
    // The case's wrap value goes into autoFit and is the only setting that differs between the two
    // cases: 0 expects cyan, 1 expects yellow.
    o.textFitMode = 0, o.fitVariableData = 1, o.autoFit = c.wrap, o.textOption10 = c.minimum;
    label.selection = {0};
    label.currentObject = 0;
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    f.view.m_mouseState = 13;
    Bitmap bitmap(960, 720, 96.0, 96.0);
    {
      Graphics g(bitmap);
      f.view.OnDraw(g);
    }
    // The text covers x 100 to 300 and y 100 to 200, so (300, 150) is the middle of its right
    // edge.
    const Color at = bitmap.GetPixel(300, 150);
    // A tolerance of 40 allows for blending and still tells the cases apart, because cyan and
    // yellow differ by 255 in both red and blue.
    EXPECT_NEAR(at.GetR(), c.colour.GetR(), 40);
    EXPECT_NEAR(at.GetG(), c.colour.GetG(), 40);
    EXPECT_NEAR(at.GetB(), c.colour.GetB(), 40);
    const int32_t width = o.width;
    // The move comes first so that the press finds the handle already hovered.
    f.view.OnMouseMove(0, 300, 150);
    f.view.OnLButtonDown(0x1, 300, 150);
    // The same state as dragging the right handle of a rectangle in the session table.
    EXPECT_EQ(f.view.m_mouseState, 7);
    f.view.OnMouseMove(0x1, 340, 150);
    f.view.OnLButtonUp(0, 340, 150);
    EXPECT_GT(o.width, width);
    EXPECT_TRUE(f.view.CanUndo());
  }
}

TEST(MouseSessions, ColourPickReadsTheLastPaint) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  // The picked colours are reached through a free function and not through the view. These two
  // checks fix the starting values that the later ones depend on.
  EXPECT_EQ(CurrentDesignColours().foreground.GetValue(), Color(0, 0, 0).GetValue());
  EXPECT_EQ(CurrentDesignColours().background.GetValue(), Color(255, 255, 255).GetValue());
  LabelState& label = f.view.State();
  label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 6.0f;
  f.view.ApplyLabelStock();
  f.view.SetZoom(100);
  // Two filled boxes inside the label, one inch apart.
  const PointF a = f.view.Geometry().labelToPixels.Transform({720.0f, -720.0f});
  // 2160 - 720 = 1440 label units, which is the inch between the two boxes.
  const PointF b = f.view.Geometry().labelToPixels.Transform({2160.0f, -720.0f});
  const int ax = int(a.X), ay = int(a.Y), bx = int(b.X), by = int(b.Y);
  // Each box reaches 20 pixels to either side of its point, so the picked pixel lies well inside
  // the fill and away from the outline and the selection handles.
  label.objects.push_back(Covering(f.view, kindRectangle, ax - 20, ay - 20, ax + 20, ay + 20));
  label.objects.push_back(Covering(f.view, kindRectangle, bx - 20, by - 20, bx + 20, by + 20));
  label.objects[0]->fillStyle = 1, label.objects[0]->fillColor = Color(200, 30, 40);
  label.objects[1]->fillStyle = 1, label.objects[1]->fillColor = Color(20, 40, 180);
  // Selected only so that the end of the test can show that picking leaves the selection alone.
  label.selection = {0};
  label.currentObject = 0;
  f.view.OnCmdMsg(ID_TOOL_COLORPICK, nullptr);
  EXPECT_EQ(f.view.m_mouseState, 12);
  // Before any paint there is nothing to pick.
  f.view.OnLButtonDown(0x1, ax, ay);
  EXPECT_EQ(CurrentDesignColours().foreground.GetValue(), Color(0, 0, 0).GetValue());
  // After the paint, the left press on the first box sets the foreground and the right press on
  // the second sets the background. With this tool armed the right button picks instead of
  // selecting.
  Play(f, {{Ev::Paint, 0, 0}, {Ev::Move, ax, ay}, {Ev::Down, ax, ay}, {Ev::Up, ax, ay}, {Ev::RightDown, bx, by}});
  EXPECT_EQ(CurrentDesignColours().foreground.GetValue(), Color(200, 30, 40).GetValue());
  EXPECT_EQ(CurrentDesignColours().background.GetValue(), Color(20, 40, 180).GetValue());
  // One repaint for each colour picked. The press before the first paint picked nothing and so
  // must not have added a third.
  EXPECT_EQ(f.environment.swatchRepaints, 2);
  EXPECT_EQ(f.host.cursor, cursorColourPick);
  // Nothing else changes: no selection, no handles, no edit.
  EXPECT_EQ(label.selection, std::vector<int32_t>{0});
  // The tool stays armed after a pick, so several colours can be taken in a row.
  EXPECT_EQ(f.view.m_mouseState, 12);
  EXPECT_FALSE(f.view.CanUndo());
  // A new view starts from black and white again.
  DesignViewFixture other;
  // The first fixture is still alive here, so its picked red is gone because the second one was
  // constructed, not because the first was destroyed.
  EXPECT_EQ(CurrentDesignColours().foreground.GetValue(), Color(0, 0, 0).GetValue());
}

TEST(MouseSessions, ContextMenus) {
  struct Case {
    std::string name;
    std::function<void(DesignViewFixture&)> setup;
    std::vector<Event> events;
    // Ids of the menus expected to open, in order. An empty list means that none may open.
    std::vector<uint32_t> menus;
  };
  const std::vector<Case> cases = {
      {"on a selected object of two: menu 253",
       [](DesignViewFixture& f) {
         Select(f, {0, 1}, 1);
       },
       {{Ev::RightDown, 150, 125}},
       {IDR_POPUP_SELECTION}},
      {"on nothing: menu 209",
       [](DesignViewFixture& f) {
         Select(f, {0, 1}, 1);
       },
       {{Ev::RightDown, 600, 400}},
       {IDR_POPUP_NOSELECTION}},
      {"in state 0 on an object", nullptr, {{Ev::RightDown, 350, 125}}, {IDR_POPUP_SELECTION}},
      {"with a tool armed: none",
       [](DesignViewFixture& f) { f.view.OnCmdMsg(ID_TOOL_BARCODE, nullptr); },
       {{Ev::RightDown, 150, 125}},
       {}},
      {"during a drag: none",
       [](DesignViewFixture& f) { Select(f, {1}, 1); },
       {{Ev::Paint, 0, 0}, {Ev::Move, 350, 125}, {Ev::Down, 350, 125}, {Ev::RightDown, 150, 125}},
       {}},
      {"during a rubber band: none", nullptr, {{Ev::Move, 50, 50}, {Ev::Down, 50, 50}, {Ev::RightDown, 150, 125}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    LabelState& label = f.view.State();
    label.objects.push_back(Covering(f.view, kindRectangle, 100, 100, 200, 150));
    label.objects.push_back(Covering(f.view, kindRectangle, 300, 100, 400, 150));
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    if (c.setup) c.setup(f);
    Play(f, c.events);
    // Comparing the whole list also catches a menu that opens twice or a second one that follows
    // the first.
    std::vector<uint32_t> opened;
    for (const auto& m : f.host.menus) opened.push_back(m.id);
    EXPECT_EQ(opened, c.menus);
  }
}

TEST(MouseSessions, TheChosenMenuCommandRunsOnTheView) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  LabelState& label = f.view.State();
  label.objects.push_back(Covering(f.view, kindRectangle, 100, 100, 200, 150));
  f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
  // The snapshot has to be taken before the object is shifted by hand, as it holds the position
  // that undo must restore.
  f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  label.objects[0]->left += 500;
  // Undo is not on the menu, but it shows that the answer is routed like any command.
  f.host.chosenCommand = ID_EDIT_UNDO;
  // The fake host answers the menu with the command set above. The object returning to its first
  // position proves that the view ran that answer.
  f.view.OnRButtonDown(0x2, 150, 125);
  EXPECT_EQ(label.objects[0]->left, At(f.view, 100, 0).x);
}

// A right click that selects a text shows the text's settings in the bars, though its menu is closed without a
// choice: the font face is offered again.
TEST(MouseSessions, ARightClickThatSelectsShowsTheSelectionInTheBars) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  LabelState& label = f.view.State();
  label.objects.push_back(Covering(f.view, kindRectangle, 100, 100, 200, 150));
  label.objects.push_back(Covering(f.view, kindText, 300, 100, 400, 150));
  f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
  Select(f, {0}, 0);
  // Select bypasses the view, so the bars are brought up to date by hand. This gives the test a
  // known start with the font face turned off.
  f.view.UpdateBarsFromSelection();
  // The recorded calls pile up over the test, so the loop runs to the end and the last call for
  // the face decides. With no such call the answer is false.
  auto faceOffered = [&] {
    bool offered = false;
    for (const auto& [kind, enabled] : f.environment.fontBar.calls)
      if (kind == barFace) offered = enabled;
    return offered;
  };
  ASSERT_FALSE(faceOffered()) << "a rectangle has no font";
  f.host.chosenCommand = 0;
  // The press lands on the text, object 1, which is not selected yet.
  f.view.OnRButtonDown(0x2, 350, 125);
  EXPECT_EQ(label.selection, std::vector<int32_t>{1});
  EXPECT_TRUE(faceOffered());
}

TEST(MouseSessions, DoubleClickKeepsTheCurrentObjectOnlyWhenSelected) {
  struct Case {
    const char* name;
    int x;
    unsigned flags;
    int32_t current;
  };
  // Before the double click object 1 is selected and nothing is current.
  for (const Case& c : {Case{"selected object", 350, 0u, 1}, Case{"unselected object", 150, 0u, -1},
                        Case{"selected object with ctrl does nothing", 350, kCtrl, -1}}) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    LabelState& label = f.view.State();
    label.objects.push_back(Covering(f.view, kindRectangle, 100, 100, 200, 150));
    label.objects.push_back(Covering(f.view, kindRectangle, 300, 100, 400, 150));
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    Select(f, {1}, 1);
    // Select made object 1 current. Clearing that again means a final value of 1 can only come
    // from the double click.
    label.currentObject = -1;
    f.view.OnLButtonDblClk(c.flags, c.x, 125);
    EXPECT_EQ(label.currentObject, c.current);
    // Holds for each case: even a double click on the unselected object 0 leaves object 1
    // selected.
    EXPECT_EQ(label.selection, std::vector<int32_t>{1});
  }
}

TEST(MouseSessions, AnOpenedLabelStartsWithTheSelectTool) {
  DesignViewFixture f;
  // Starts from another tool, so that the check below cannot pass merely because select was the
  // default.
  f.view.State().currentTool = toolText;
  f.view.OnInitialUpdate();
  EXPECT_EQ(f.view.State().currentTool, toolSelect);
  EXPECT_EQ(f.view.m_mouseState, 0);
  // With a CCmdUI the call asks how the command should look; the calls with nullptr elsewhere run
  // it.
  CCmdUI ui(ID_TOOL_SELECT);
  f.view.OnCmdMsg(ID_TOOL_SELECT, &ui);
  EXPECT_EQ(ui.m_nCheck, 1);
}

TEST(MouseSessions, StatusShowsYPositiveBelowTheTopEdge) {
  DesignViewFixture f;
  f.view.OnSize(960, 720);
  const LabelPoint p = At(f.view, 300, 300);
  // Guards the sign change below: the label's y must be negative here, or the test would not show
  // that the status turns it round.
  ASSERT_LT(p.y, 0);
  f.view.OnMouseMove(0, 300, 300);
  char expected[64];
  // Label units are 1440 to the inch, so a y of -2880 has to appear as 2.00.
  std::snprintf(expected, sizeof expected, "X:%.2f    Y:%.2f", p.x / 1440.0, -p.y / 1440.0);
  EXPECT_EQ(f.host.status, expected);
}

TEST(MouseSessions, ResizeEndsAtTwelveTwipsButALineKeepsItsExtents) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t state;  // handle state dragged
  };
  for (const Case& c : {Case{"rectangle by its right edge", kindRectangle, 7}, Case{"line end", kindLine, 16}}) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    LabelState& label = f.view.State();
    label.snapToGrid = 0;
    label.currentTool = toolSelect;
    const LabelPoint from = At(f.view, 200, 125), to = At(f.view, 150, 125);
    auto o = std::make_unique<CLabelObject>();
    o->kind = c.kind;
    o->left = from.x - 2000, o->top = from.y - 200;
    // The width is chosen so that adding the drag leaves 5. If the 50 pixels to the left come to
    // -750 units, the width starts at 755 and 755 - 750 = 5, which is under the rectangle's
    // minimum of 12.
    o->width = 5 - (to.x - from.x), o->height = c.kind == kindLine ? 0 : 400;
    label.objects.push_back(std::move(o));
    label.selection = {0};
    label.currentObject = 0;
    f.view.m_mouseState = c.state;
    // State and drag origin are set by hand, so the release alone performs the resize. No press or
    // hover is needed, and the object does not have to lie under the pointer.
    f.view.m_tools.lastDrag = from;
    f.view.OnLButtonUp(0, 150, 125);
    EXPECT_EQ(f.view.m_mouseState, 13);
    // Only the rectangle is raised to 12; the line is expected to end at 0.
    EXPECT_EQ(label.objects[0]->width, c.kind == kindLine ? 0 : 12);
  }
}

}  // namespace
}  // namespace zt
