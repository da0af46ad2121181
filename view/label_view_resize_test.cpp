/*
 * Plays single mouse drags on the design view and checks the object's box afterwards. A test puts
 * an object into the label state, sets the last and current drag points, calls one of the view's
 * drag methods with an object index and compares the outcome. Positions are twips with y growing
 * upwards, so a box of positive height has its lower edge in top and its upper edge at top +
 * height - 1. Text cases also check the font sizes that the drag writes back; the last tests cover
 * bad indexes and rounding to the grid.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "print/native/thermal_printer_tables.h"
#include "render/richtext/rich_text_measure.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"
#include "view/resident_font_size.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

struct Frame {
  int32_t x, y, w, h;
  bool operator==(const Frame&) const = default;
};

Frame FrameOf(const CLabelObject& o) { return {o.left, o.top, o.width, o.height}; }

// GoogleTest finds this by argument-dependent lookup; without it a failed comparison would print a
// Frame as raw bytes.
void PrintTo(const Frame& f, std::ostream* os) { *os << f.x << "," << f.y << " " << f.w << "x" << f.h; }

enum class Drag { Resize, LineEnd, Move };

// One drag from one point to another. setup runs after the common start box is in place, so a case
// overrides just what it needs. state is the handle number and is not used by a move.
struct DragCase {
  std::string name;
  std::function<void(CLabelObject&, LabelState&, MouseTools&)> setup;
  Drag drag;
  int32_t state;
  LabelPoint from, to;
  bool snap;
  Frame expected;
};

TEST(DragGeometry, MovesAndResizes) {
  auto barcode = [](uint32_t symbology, uint32_t autoSize) {
    return [=](CLabelObject& o, LabelState&, MouseTools&) {
      o.kind = kindBarcode, o.symbology = symbology, o.autoSize = autoSize;
    };
  };
  // Spans x 1000 to 3000 and y -3000 to -2000. Handle 4 is the middle of the upper edge, 7 the
  // middle of the right edge, 9 the upper right corner and 11 the lower right one.
  const Frame start{1000, -3000, 2000, 1000};
  std::vector<DragCase> cases;
  // These symbologies keep their size even with autoSize 1. The drag still counts as handled: the
  // loop below expects the answer 1 and a moved lastDrag along with the unchanged box.
  for (uint32_t b : {15u, 31u, 32u, 33u}) {
    cases.push_back({"postal " + std::to_string(b) + " right edge",
                     barcode(b, 1),
                     Drag::Resize,
                     7,
                     {3000, -2500},
                     {3600, -2500},
                     false,
                     start});
    cases.push_back({"postal " + std::to_string(b) + " upper corner",
                     barcode(b, 1),
                     Drag::Resize,
                     9,
                     {3000, -2000},
                     {3600, -1500},
                     false,
                     start});
  }
  cases.push_back({"fixed PDF417", barcode(7, 0), Drag::Resize, 11, {3000, -3000}, {3600, -3500}, false, start});
  cases.push_back({"fixed MicroPDF417", barcode(35, 0), Drag::Resize, 7, {3000, -2500}, {3600, -2500}, false, start});
  // The corner moves 600 across and 300 up. With autoSize 0 only the 300 counts, giving 1300 high;
  // the next case has autoSize 1 and takes 2000 + 600 = 2600 as well.
  cases.push_back({"fixed linear barcode grows taller, not wider",
                   barcode(20, 0),
                   Drag::Resize,
                   9,
                   {3000, -2000},
                   {3600, -1700},
                   false,
                   {1000, -3000, 2000, 1300}});
  cases.push_back({"stretched linear barcode grows both ways",
                   barcode(20, 1),
                   Drag::Resize,
                   9,
                   {3000, -2000},
                   {3600, -1700},
                   false,
                   {1000, -3000, 2600, 1300}});
  auto rotatedRectangle = [](int32_t rw, int32_t rh) {
    return [=](CLabelObject& o, LabelState&, MouseTools&) {
      o.kind = kindRectangle, o.rotation = 90, o.rotationLayoutValue = rw, o.referenceHeight = rh;
    };
  };
  // Up by 300 makes the height 1300, and the ratio 2000:1000 then gives the width 2600.
  cases.push_back({"rotated rectangle keeps 2:1",
                   rotatedRectangle(2000, 1000),
                   Drag::Resize,
                   4,
                   {2000, -2000},
                   {2000, -1700},
                   false,
                   {1000, -3000, 2600, 1300}});
  // A ratio of 2000:10 would turn the height 1300 into a width of 260000. With so small a
  // reference the ratio is left aside and the width stays.
  cases.push_back({"rotated rectangle with a 10 twip reference keeps its width",
                   rotatedRectangle(2000, 10),
                   Drag::Resize,
                   4,
                   {2000, -2000},
                   {2000, -1700},
                   false,
                   {1000, -3000, 2000, 1300}});
  // Here the width leads: 2000 + 400 = 2400, and the height follows as 2400 / 2 = 1200.
  cases.push_back({"rotated rectangle by its right edge keeps 2:1",
                   rotatedRectangle(2000, 1000),
                   Drag::Resize,
                   7,
                   {3000, -2500},
                   {3400, -2500},
                   false,
                   {1000, -3000, 2400, 1200}});
  // The line runs from (1000, -1000) to (1500, -1800): width and height are signed offsets from
  // the origin to the other end. Handle 15 is the origin, 16 the other end.
  auto line = [](int32_t direction, bool straighten) {
    return [=](CLabelObject& o, LabelState&, MouseTools& tools) {
      o.kind = kindLine, o.left = 1000, o.top = -1000, o.width = 500, o.height = -800;
      o.lineDirection = direction;
      tools.snapLines = straighten;
    };
  };
  // The end lands at x 1010, only 10 from the origin, so with snapLines on the width becomes 0.
  // The next case switches it off and keeps the 10.
  cases.push_back({"line end near the other end's x straightens",
                   line(0, true),
                   Drag::LineEnd,
                   16,
                   {1500, -1800},
                   {1010, -1800},
                   false,
                   {1000, -1000, 0, -800}});
  cases.push_back({"line end near the other end's x keeps its slope",
                   line(0, false),
                   Drag::LineEnd,
                   16,
                   {1500, -1800},
                   {1010, -1800},
                   false,
                   {1000, -1000, 10, -800}});
  // The other end stays at (1500, -1800). The origin lands 10 beside it, so it moves on to x 1500,
  // and its y of -900 leaves a height of -900.
  cases.push_back({"line origin near the other end's x becomes vertical under it",
                   line(0, true),
                   Drag::LineEnd,
                   15,
                   {1000, -1000},
                   {1490, -900},
                   false,
                   {1500, -900, 0, -900}});
  cases.push_back({"line origin dragged freely",
                   line(0, true),
                   Drag::LineEnd,
                   15,
                   {1000, -1000},
                   {1200, -900},
                   false,
                   {1200, -900, 300, -900}});
  // Direction 1 takes the step across, 500 + 200 = 700, and drops the vertical part together with
  // the -800 the line had before.
  cases.push_back({"horizontal-only line drops its height",
                   line(1, true),
                   Drag::LineEnd,
                   16,
                   {1500, -1800},
                   {1700, -1900},
                   false,
                   {1000, -1000, 700, 0}});
  // gridSwitch[3] snaps the right end of the lower edge. The free move gives left 137 and top
  // -1020; the last column 137 + 499 = 636 rounds to 720, so left becomes 720 - 499 = 221, and
  // -1020 rounds to -1080.
  cases.push_back({"snapped move with only the bottom right vertex",
                   [](CLabelObject& o, LabelState& s, MouseTools&) {
                     o.left = 100, o.top = -1000, o.width = 500, o.height = 300;
                     s.snapToGrid = 1, s.gridStep = 180;
                     s.gridSwitch[0] = s.gridSwitch[1] = s.gridSwitch[2] = 0, s.gridSwitch[3] = 1;
                   },
                   Drag::Move,
                   0,
                   {0, 0},
                   {37, -20},
                   true,
                   {221, -1080, 500, 300}});
  cases.push_back({"snapped move with no vertex flag moves freely",
                   [](CLabelObject& o, LabelState& s, MouseTools&) {
                     o.left = 100, o.top = -1000, o.width = 500, o.height = 300;
                     s.snapToGrid = 1, s.gridStep = 180;
                     s.gridSwitch[0] = s.gridSwitch[1] = s.gridSwitch[2] = s.gridSwitch[3] = 0;
                   },
                   Drag::Move,
                   0,
                   {0, 0},
                   {37, -20},
                   true,
                   {137, -1020, 500, 300}});
  // The pointer at 600 rounds to 540, the nearest multiple of 180. The edge is the last column
  // inside the box, so 0 to 540 makes a width of 541.
  cases.push_back({"snapped right edge lands on the grid",
                   [](CLabelObject& o, LabelState& s, MouseTools&) {
                     o.left = 0, o.top = -1000, o.width = 500, o.height = 300;
                     s.snapToGrid = 1, s.gridStep = 180;
                   },
                   Drag::Resize,
                   7,
                   {500, -850},
                   {600, -850},
                   true,
                   {0, -1000, 541, 300}});
  cases.push_back({"perfect circle follows its width",
                   [](CLabelObject& o, LabelState&, MouseTools&) { o.kind = kindEllipse, o.perfectCircle = 1; },
                   Drag::Resize,
                   7,
                   {3000, -2500},
                   {3500, -2500},
                   false,
                   {1000, -3000, 2500, 2500}});

  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    LabelState& label = f.view.State();
    // Switched off before setup runs, because the grid cases switch it on again there.
    label.snapToGrid = 0;
    auto o = std::make_unique<CLabelObject>();
    o->left = start.x, o->top = start.y, o->width = start.w, o->height = start.h;
    c.setup(*o, label, f.view.m_tools);
    label.objects.push_back(std::move(o));
    label.selection = {0};
    label.currentObject = 0;
    f.view.m_tools.lastDrag = c.from;
    f.view.m_tools.current = c.to;
    int32_t result = 0;
    if (c.drag == Drag::Resize) result = f.view.DragResizeObject(c.to.x, c.to.y, 0, c.state, c.snap);
    if (c.drag == Drag::LineEnd) result = f.view.DragLineEnd(c.to.x, c.to.y, 0, c.state, c.snap);
    if (c.drag == Drag::Move) result = f.view.DragMoveObject(c.to.x, c.to.y, 0, c.snap, false);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(FrameOf(*label.objects[0]), c.expected);
    // The step must leave the new point as the last one, or the next mouse move would start from a
    // stale point.
    EXPECT_EQ(f.view.m_tools.lastDrag, c.to);
  }
}

// A group's handle resizes it only when every child keeps a relative geometry: a group grouped with no height
// has none, and is left as it is rather than putting every child on one point.
TEST(DragGeometry, AGroupResizesOnlyWhenItsChildrenKeepTheirGeometry) {
  struct Case {
    const char* name;
    int32_t height;  // of both rectangles, side by side
    int32_t result;
    std::vector<Frame> children;
  } cases[] = {
      {"a group of height", 500, 1, {{1000, -3000, 1000, 1000}, {4000, -3000, 1000, 1000}}},
      {"a group of no height", 0, 0, {{1000, -3000, 500, 0}, {2500, -3000, 500, 0}}},
  };
  // In the first case the group is 2000 x 500 and the drag adds 2000 and 500, a factor of 2 both
  // ways. The second child, 1500 from the group's left edge, ends 3000 from it, at 4000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    LabelState& label = f.view.State();
    label.snapToGrid = 0;
    for (int32_t x : {1000, 2500}) {
      auto o = std::make_unique<CLabelObject>();
      o->kind = kindRectangle;
      o->left = x, o->top = -3000, o->width = 500, o->height = c.height;
      label.objects.push_back(std::move(o));
    }
    label.selection = {0, 1};
    label.currentObject = 1;
    // Grouping replaces both rectangles by one group object, so the indexes in the selection above
    // no longer hold and the group is at 0.
    f.view.GroupSelection();
    ASSERT_EQ(label.objects.size(), 1u);
    ASSERT_EQ(label.objects[0]->kind, kindGroup);
    // The upper right handle, dragged up and to the right to twice the group's width.
    const CLabelObject& group = *label.objects[0];
    const LabelPoint from{group.left + group.width, group.top + group.height};
    const LabelPoint to{from.x + 2000, from.y + 500};
    f.view.m_tools.lastDrag = from;
    f.view.m_tools.current = to;
    EXPECT_EQ(f.view.DragResizeObject(to.x, to.y, 0, 9, false), c.result);
    std::vector<Frame> children;
    for (const auto& child : group.children) children.push_back(FrameOf(*child));
    EXPECT_EQ(children, c.children);
  }
}

// Fit mode 2 makes the text circular: its box changes about the centre (1500, -2500) instead of
// about the opposite edge.
TEST(DragGeometry, CircularTextStaysSquareAndCentred) {
  // Its upper and lower middle handles are disabled; the others all keep it square.
  for (int32_t state : {6, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(state);
    DesignViewFixture f;
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindText, o->textFitMode = 2;
    o->left = 1000, o->top = -3000, o->width = 1000, o->height = 1000;
    f.view.State().objects.push_back(std::move(o));
    // The same step from the upper right corner serves all six handles, so the new size may differ
    // by handle; the checks ask only for a changed, square and centred box.
    f.view.m_tools.lastDrag = {2000, -2000};
    f.view.m_tools.current = {2400, -1600};
    ASSERT_EQ(f.view.DragResizeObject(2400, -1600, 0, state, false), 1);
    const CLabelObject& r = *f.view.State().objects[0];
    EXPECT_EQ(r.width, r.height);
    EXPECT_NE(r.width, 1000);
    EXPECT_EQ(r.left + r.width / 2, 1500);
    EXPECT_EQ(r.top + r.height / 2, -2500);
  }
}

// The width goes from 2000 to 4000, so the height doubles too although the pointer moves only
// sideways. \fs counts half points: 24 and 36 become 48 and 72, and the first run's 48 is a
// textFont.height of 24.
TEST(DragGeometry, StretchedTextScalesItsFontSizesWithItsBox) {
  DesignViewFixture f;
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText, o->textFitMode = 0, o->dataSource = sourceUserInput;
  o->left = 1000, o->top = -1500, o->width = 2000, o->height = 500;
  o->unrotatedWidth = 2000, o->unrotatedHeight = 500;
  // The drag reads its RTF from rtfSizing and writes the scaled copy to text, so the original
  // sizes stay available for scaling.
  o->rtfSizing = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello\\fs36 World}";
  f.view.State().objects.push_back(std::move(o));
  f.view.m_tools.lastDrag = {3000, -1500};
  f.view.m_tools.current = {5000, -1500};
  ASSERT_EQ(f.view.DragResizeObject(5000, -1500, 0, 11, false), 1);
  const CLabelObject& r = *f.view.State().objects[0];
  EXPECT_EQ(r.width, 4000);
  EXPECT_EQ(r.height, 1000);
  EXPECT_EQ(r.top + r.height - 1, -1500 + 500 - 1);  // the upper edge stays
  EXPECT_NE(r.text.find("\\fs48 Hello"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("\\fs72 World"), std::string::npos) << r.text;
  EXPECT_EQ(r.textFont.height, 24);
}

// Raising the upper edge by 400 gives a height of 900. Without tables the font scales freely, 24 x
// 900 / 500 = 43.2, cut to 43; with them the 900 / 20 = 45 points give way to a listed size.
TEST(DragGeometry, VariableTextSnapsToAListedResidentSize) {
  // Declared outside the loop because the environment holds only a pointer to it, so it must
  // outlive each fixture.
  CThermalPrinterTables tables;
  tables.BuildResidentFontTable();
  for (bool withTables : {false, true}) {
    SCOPED_TRACE(withTables ? "with the printer's sizes" : "without them");
    DesignViewFixture f;
    if (withTables) {
      f.environment.thermalTables = &tables;
      f.view.m_nativeDesign = 1;
      f.view.m_driverCaps.words[1] = 1;
    }
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindText, o->textFitMode = 0, o->dataSource = sourceCounter;
    o->usePrinterFont = 1;
    o->textFont.SetFaceName("Standard");
    o->left = 1000, o->top = -1500, o->width = 2000, o->height = 500;
    o->unrotatedWidth = 2000, o->unrotatedHeight = 500;
    o->rtfSizing = "{\\rtf1\\ansi\\fs24 [[Counter]]}";
    const std::string body = o->text;
    f.view.State().objects.push_back(std::move(o));
    f.view.m_tools.lastDrag = {2000, -1000};
    f.view.m_tools.current = {2000, -600};
    ASSERT_EQ(f.view.DragResizeObject(2000, -600, 0, 4, false), 1);
    const CLabelObject& r = *f.view.State().objects[0];
    EXPECT_EQ(r.text, body);  // a counter keeps its template apart from the body
    if (!withTables) {
      EXPECT_EQ(r.height, 900);
      EXPECT_NE(r.textTemplate.find("\\fs43 "), std::string::npos) << r.textTemplate;
    } else {
      // Asks the tables for the size instead of fixing a number. The assertion that it is not 45
      // makes sure a drag without snapping would fail here.
      const int32_t listed = SnapToResidentFontSize(tables, 1, r, 900 / 20);
      ASSERT_NE(listed, 45);
      // A resident text is 21 twips high per point, although a point is 20 twips.
      EXPECT_EQ(r.height, listed * 21);
      EXPECT_EQ(r.textFont.height, listed);
      EXPECT_NE(r.textTemplate.find("\\fs" + std::to_string(2 * listed) + " "), std::string::npos) << r.textTemplate;
    }
  }
}

// A typed-in text in a resident font, in printer-native design mode, takes the printer's listed sizes.
TEST(DragGeometry, ResidentTextInNativeModeSnapsToAListedSize) {
  CThermalPrinterTables tables;
  for (double size : {20.0, 40.0, 120.0}) tables.AddResidentFontEntry(1, 1, "Big", size, -1);
  // Names the part of the old box that keeps its x when the font gives the box a new width.
  enum class Across { OldLeft, Centre, Right };
  struct Case {
    std::string name;
    int32_t state;
    LabelPoint to;
    bool snap;
    std::string plain;
    int32_t size;
    Across across;
    bool upperKept;
    bool estimateWins;
  };
  // The box starts at x 1000..2999, y -1500..-1001 with a 2000 x 500 reference.
  const std::vector<Case> cases = {
      {"top to 900 high picks 40 of 45", 4, {2000, -600}, false, "Hello", 40, Across::Centre, false, false},
      {"a size above 96 becomes 96", 4, {2000, 1000}, false, "Hello", 96, Across::Centre, false, false},
      {"the raw point, not the grid", 4, {2000, -690}, true, "Hello", 40, Across::Centre, false, false},
      {"bottom keeps the upper edge", 5, {2000, -1900}, false, "Hello", 40, Across::Centre, true, false},
      {"top left keeps the right edge", 8, {800, -600}, false, "Hello", 40, Across::Right, false, false},
      {"top right keeps the left", 9, {3200, -600}, false, "Hello", 40, Across::OldLeft, false, false},
      {"bottom left keeps upper and right", 10, {800, -1900}, false, "Hello", 40, Across::Right, true, false},
      {"bottom right keeps upper and left", 11, {3200, -1900}, false, "Hello", 40, Across::OldLeft, true, false},
      {"a long text widens to the estimate",
       4,
       {2000, -600},
       false,
       std::string(100, 'x'),
       40,
       Across::Centre,
       false,
       true},
  };
  // The upper edge at -600 gives about 45 points, and the list answers 40, which is 840 high. At y
  // 1000 it is about 125 points; 96 is no listed size, so the cap wins over the list. At -690 the
  // raw height of about 810 gives 40 points, where the grid's -720 would give 39.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.environment.thermalTables = &tables;
    f.view.m_nativeDesign = 1;
    f.view.m_driverCaps.words[1] = 1;  // the view's printer is of class 1
    f.view.State().snapToGrid = 1;
    f.view.State().gridStep = 180;
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindText, o->textFitMode = 0, o->dataSource = sourceUserInput;
    o->usePrinterFont = 1;
    o->textFont.SetFaceName("Big");
    o->left = 1000, o->top = -1500, o->width = 2000, o->height = 500;
    o->unrotatedWidth = 2000, o->unrotatedHeight = 500;
    // The long case shows 20 letters but holds 100 in plainText, so the estimated and the measured
    // width cannot be mistaken for each other.
    const std::string shown = c.estimateWins ? std::string(20, 'W') : "Hello";
    o->rtfSizing = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + shown + "}";
    o->plainText = c.plain;
    f.view.State().objects.push_back(std::move(o));
    // Handles 4, 8 and 9 start on the upper edge at -1001, the others on the lower edge at -1500.
    // x equals that of the new point, so the step is purely vertical.
    f.view.m_tools.lastDrag = {c.to.x, c.state == 4 || c.state == 8 || c.state == 9 ? -1001 : -1500};
    f.view.m_tools.current = c.to;
    ASSERT_EQ(f.view.DragResizeObject(c.to.x, c.to.y, 0, c.state, c.snap), 1);
    const CLabelObject& r = *f.view.State().objects[0];
    EXPECT_EQ(r.textFont.height, c.size);
    EXPECT_EQ(r.height, c.size * 21);
    EXPECT_NE(r.text.find("\\fs" + std::to_string(2 * c.size) + " " + shown), std::string::npos) << r.text;
    double measuredW = 0, measuredH = 0;
    MeasureRichText(r.text, measuredW, measuredH, 0);
    // 40 x 11.4 x 100 = 45600 for the long text. For Hello it is 2280, but there the measured
    // width is used.
    const int32_t estimate = int32_t(c.size * 11.4 * double(c.plain.size()));
    if (c.estimateWins) {
      ASSERT_GT(measuredW, 13000);
      EXPECT_EQ(r.width, estimate);
    } else {
      EXPECT_EQ(r.width, int32_t(measuredW));
    }
    // The pointer's x does not set the width; the handle only says what stays in place. The old
    // centre is (1000 + 2999) / 2 = 1999 in whole numbers.
    switch (c.across) {
      case Across::OldLeft:
        EXPECT_EQ(r.left, 1000);
        break;
      case Across::Centre:
        EXPECT_EQ(r.left, 1999 - r.width / 2);
        break;
      case Across::Right:
        EXPECT_EQ(r.left + r.width - 1, 2999);
        break;
    }
    // Lower handles keep the upper edge, so at 40 points top becomes -1001 - 840 + 1 = -1840.
    // Upper handles leave the lower edge where it was.
    if (c.upperKept)
      EXPECT_EQ(r.top + r.height - 1, -1001);
    else
      EXPECT_EQ(r.top, -1500);
  }
}

// Without the printer's sizes a box dragged nearly flat still keeps a one-point font and its height.
TEST(DragGeometry, ResidentTextDraggedFlatKeepsOnePoint) {
  DesignViewFixture f;
  f.view.m_nativeDesign = 1;
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText, o->textFitMode = 0, o->dataSource = sourceUserInput, o->usePrinterFont = 1;
  o->left = 1000, o->top = -1500, o->width = 2000, o->height = 500;
  o->unrotatedWidth = 2000, o->unrotatedHeight = 500;
  o->rtfSizing = "{\\rtf1\\ansi\\fs24 Hello}";
  f.view.State().objects.push_back(std::move(o));
  f.view.m_tools.lastDrag = {2000, -1001};
  // About 10 twips of height are left, which is 0 in whole points; the floor of one point then
  // gives \fs2 and a height of 21.
  f.view.m_tools.current = {2000, -1490};
  ASSERT_EQ(f.view.DragResizeObject(2000, -1490, 0, 4, false), 1);
  const CLabelObject& r = *f.view.State().objects[0];
  EXPECT_EQ(r.textFont.height, 1);
  EXPECT_EQ(r.height, 21);
  EXPECT_NE(r.text.find("\\fs2 "), std::string::npos) << r.text;
}

// Outside native mode the same text scales freely; a variable text in native mode always takes a listed size.
TEST(DragGeometry, NativeModeDecidesWhetherResidentSizesApply) {
  CThermalPrinterTables tables;
  for (double size : {20.0, 40.0, 120.0}) tables.AddResidentFontEntry(1, 1, "Big", size, -1);
  struct Case {
    std::string name;
    DataSourceKind source;
    int32_t nativeDesign;
    int32_t height;
    std::string size;  // the "\fs" the body or template ends with
  };
  const std::vector<Case> cases = {
      {"typed-in, native off, scaled 1.6", sourceUserInput, 0, 800, "\\fs38 "},
      {"typed-in, native on, listed 40", sourceUserInput, 1, 840, "\\fs80 "},
      {"counter, native off, 40 is no change", sourceCounter, 0, 800, "\\fs38 "},
      {"counter, native on, 40 taken", sourceCounter, 1, 840, "\\fs80 "},
  };
  // The upper edge rises by 300 to a height of 800. Scaled freely that is 24 x 1.6 = 38.4, cut to
  // \fs38; as a listed size it is 40 points, 840 high and \fs80. For the counter outside native
  // mode the listed size equals the plain 800 / 20 = 40, so free scaling stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.environment.thermalTables = &tables;
    f.view.m_nativeDesign = c.nativeDesign;
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindText, o->textFitMode = 0, o->dataSource = c.source;
    o->usePrinterFont = 1, o->viewValue2 = 1, o->printerFont = MakeLogFont(10, "Big");
    o->left = 1000, o->top = -1500, o->width = 2000, o->height = 500;
    o->unrotatedWidth = 2000, o->unrotatedHeight = 500;
    o->rtfSizing = "{\\rtf1\\ansi\\fs24 Hello}";
    f.view.State().objects.push_back(std::move(o));
    f.view.m_tools.lastDrag = {2000, -1000};
    f.view.m_tools.current = {2000, -700};
    ASSERT_EQ(f.view.DragResizeObject(2000, -700, 0, 4, false), 1);
    const CLabelObject& r = *f.view.State().objects[0];
    EXPECT_EQ(r.height, c.height);
    const std::string& body = c.source == sourceUserInput ? r.text : r.textTemplate;
    // The space at the end of the searched words closes the control word, so \fs38 cannot match
    // the start of \fs380.
    EXPECT_NE(body.find(c.size), std::string::npos) << body;
  }
}

// The label is empty, so index 0 is just past the end, -1 before the start and 3 far beyond; the
// calls must answer 0 without reaching into the list.
TEST(DragGeometry, IndexOutsideTheListChangesNothing) {
  DesignViewFixture f;
  EXPECT_EQ(f.view.DragMoveObject(10, 10, 0, false, true), 0);
  EXPECT_EQ(f.view.DragResizeObject(10, 10, -1, 7, false), 0);
  EXPECT_EQ(f.view.DragLineEnd(10, 10, 3, 16, false), 0);
}

// Halves go towards zero on both sides: 90 and -90 give 0, 91 and -91 a full step. 450 is two and
// a half steps and gives 360, not 540.
TEST(DragGeometry, RoundToGrid) {
  DesignViewFixture f;
  f.view.State().gridStep = 180;
  struct Case {
    double in;
    int32_t out;
  };
  for (const Case& c : {Case{0, 0}, Case{89, 0}, Case{90, 0}, Case{91, 180}, Case{-91, -180}, Case{-90, 0},
                        Case{450, 360}, Case{451, 540}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(f.view.RoundToGrid(c.in), c.out);
  }
}

}  // namespace
}  // namespace zt
