/*
 * Checks how drawing with an insert tool becomes a label object. The first test goes the user's
 * way, from tool command through mouse events to the stored, selected object and its undo; the
 * next two call CreateObjectInRect directly for its geometry and data connection, where nothing is
 * added to the label. The last asks the label about its prompts and RFID objects. Each case uses a
 * fresh fixture, so no undo step or selection carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "resources/command_ids.h"
#include "view/design_colours.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Turns a pixel into the label point a drag should use: first to twips, then to the grid. Expected
// positions are computed this way so that they follow the view's zoom and snap settings.
LabelPoint Snapped(const CLabelView& view, int x, int y) {
  const LabelPoint p = view.ClientToLabel(x, y);
  return view.SnapToGrid(p.x, p.y);
}

// Sends a whole gesture: a move to the start without a button, the press, a move with the left
// button held (flag 0x1), and the release with no button flag.
void Drag(DesignViewFixture& f, int x0, int y0, int x1, int y1) {
  f.view.OnMouseMove(0, x0, y0);
  f.view.OnLButtonDown(0x1, x0, y0);
  f.view.OnMouseMove(0x1, x1, y1);
  f.view.OnLButtonUp(0, x1, y1);
}

// A line may be flat in one direction, but the flat rectangle and the click without movement must
// leave nothing behind.
TEST(InsertTools, EndToEnd) {
  struct Case {
    std::string name;
    uint32_t tool;
    int x0, y0, x1, y1;
    int32_t kind;  // -1: nothing is made
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"a horizontal line", ID_TOOL_LINE, 50, 50, 150, 50, kindLine,
       [](const CLabelObject& o) { EXPECT_EQ(o.height, 1); }},
      {"a vertical line", ID_TOOL_LINE, 50, 50, 50, 150, kindLine, nullptr},
      {"a flat rectangle", ID_TOOL_RECTANGLE, 50, 50, 150, 50, -1, nullptr},
      {"a click without a drag", ID_TOOL_LINE, 50, 50, 50, 50, -1, nullptr},
      {"a rectangle", ID_TOOL_RECTANGLE, 150, 150, 50, 50, kindRectangle,
       [](const CLabelObject& o) {
         // Fill style 1 and the foreground as both line and fill colour are what the tool passes;
         // the design background goes to barcodes only, so this object stays white.
         EXPECT_EQ(o.fillStyle, 1);
         EXPECT_EQ(o.lineColor.GetValue(), Color(10, 20, 30).GetValue());
         EXPECT_EQ(o.fillColor.GetValue(), Color(10, 20, 30).GetValue());
         EXPECT_EQ(o.backColor.GetValue(), Color(255, 255, 255).GetValue());
         EXPECT_GT(o.width, 0);
         EXPECT_GT(o.height, 0);
       }},
      {"the round rectangle tool draws a rectangle with round corners", ID_TOOL_ROUNDRECT, 50, 50, 150, 150,
       kindRectangle,
       [](const CLabelObject& o) {
         // Round corners are an extra on an ordinary rectangle; the object's kind does not tell
         // the two tools apart.
         EXPECT_EQ(o.cornerWidth, 0.5);
         EXPECT_EQ(o.cornerHeight, 0.5);
       }},
      {"the rectangle tool draws square corners", ID_TOOL_RECTANGLE, 50, 50, 150, 150, kindRectangle,
       [](const CLabelObject& o) { EXPECT_EQ(o.cornerWidth, 0.0); }},
      {"text wraps", ID_TOOL_TEXT, 50, 50, 150, 150, kindText,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.wordWrap, 1);
         EXPECT_EQ(o.textFitMode, 1);
         EXPECT_EQ(o.text, kDefaultObjectRtf);
       }},
      {"RFID stretches", ID_TOOL_RFID, 50, 50, 150, 150, kindRfid,
       [](const CLabelObject& o) { EXPECT_EQ(o.textFitMode, 0); }},
      {"a barcode takes the background colour", ID_TOOL_BARCODE, 50, 50, 150, 150, kindBarcode,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.backColor.GetValue(), Color(250, 240, 10).GetValue());
         // The colour is stored, but the background stays transparent until the user paints it.
         EXPECT_EQ(o.transparent, 1);
         EXPECT_EQ(o.data, "12345678");  // no sample data from the mouse
       }},
      {"a cancelled image", ID_TOOL_IMAGE, 50, 50, 150, 150, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    f.view.OnSize(960, 720);
    // These colours are reached through a reference outside the fixture, so each case sets them
    // afresh. The first is the foreground, the second the background.
    CurrentDesignColours() = {Color(10, 20, 30), Color(250, 240, 10)};
    f.view.OnCmdMsg(c.tool, nullptr);
    // Remembered because a drag that makes nothing must leave the same tool chosen, ready for
    // another try.
    const int32_t tool = f.view.State().currentTool;
    Drag(f, c.x0, c.y0, c.x1, c.y1);
    const LabelState& s = f.view.State();
    if (c.kind < 0) {
      EXPECT_TRUE(s.objects.empty());
      EXPECT_EQ(s.currentTool, tool);
      EXPECT_EQ(f.view.m_mouseState, 2);
      EXPECT_FALSE(f.view.CanUndo());
      continue;
    }
    ASSERT_EQ(s.objects.size(), 1u);
    const CLabelObject& o = *s.objects[0];
    EXPECT_EQ(o.kind, c.kind);
    const LabelPoint a = Snapped(f.view, c.x0, c.y0), b = Snapped(f.view, c.x1, c.y1);
    // The left edge is the smaller x whichever way the drag went; the rectangle case runs from 150
    // back to 50.
    EXPECT_EQ(o.left, std::min(a.x, b.x));
    // A line's extent is its end less its start plus one.
    EXPECT_EQ(o.width, std::abs(b.x - a.x) + (c.kind == kindLine ? 1 : 0));
    EXPECT_EQ(s.selection, std::vector<int32_t>{0});
    EXPECT_EQ(s.currentObject, 0);
    // After a creation the view returns to the select tool, with the new object as the sole
    // selection.
    EXPECT_EQ(s.currentTool, toolSelect);
    EXPECT_EQ(f.view.m_mouseState, 13);
    // Runs before the undo, which removes the object that o refers to.
    if (c.check) c.check(o);
    // One step undoes the creation.
    f.view.Undo();
    EXPECT_TRUE(f.view.State().objects.empty());
  }
}

// A box takes the smaller value on each axis: from 100 to 20 and from 50 to -30 gives 20, -30 and
// a size of 80 x 80. A line keeps its slope: 100,0 to 50,20 is swapped to start at 50,20, so its
// width is 100 - 50 + 1 = 51 and its height 0 - 20 + 1 = -19. Both drawing directions give the
// same line.
TEST(CreateObjectInRect, GeometryOfLinesAndBoxes) {
  struct Case {
    int32_t kind;
    LabelRect box;
    int32_t left, top, width, height;
  } cases[] = {
      {kindRectangle, {100, 50, 20, -30}, 20, -30, 80, 80},
      {kindLine, {100, 0, 50, 20}, 50, 20, 51, -19},
      {kindLine, {50, 20, 100, 0}, 50, 20, 51, -19},
      {kindLine, {0, 0, 0, 300}, 0, 0, 1, 301},
  };
  for (const Case& c : cases) {
    DesignViewFixture f;
    auto o = f.view.CreateObjectInRect(c.box, 0, Color(1, 2, 3), c.kind, Color(255, 255, 255), 0);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->left, c.left);
    EXPECT_EQ(o->top, c.top);
    EXPECT_EQ(o->width, c.width);
    EXPECT_EQ(o->height, c.height);
    EXPECT_EQ(o->fillStyle, 0);
    // Made, not added: the caller adds it; the snapshot is already taken and marked the label.
    EXPECT_TRUE(f.view.State().objects.empty());
    EXPECT_TRUE(f.view.CanUndo());
    EXPECT_TRUE(f.doc.IsModified());
  }
}

TEST(CreateObjectInRect, RememberedConnectionGoesToTextsAndBarcodes) {
  for (int32_t kind : {kindText, kindBarcode, kindRectangle}) {
    DesignViewFixture f;
    LabelState& s = f.view.State();
    // The switch makes the label's default source count as remembered; the last part of the test
    // leaves it off.
    s.defaultSourceSwitch = 1;
    s.defaultSource.connectionString = "Driver=SQLite3;Database=stock.db";
    s.defaultSource.fieldText = "[[Part]]";
    // Starts at 0, so that a 1 on the text and the barcode shows that creation set it and did not
    // just copy it.
    s.defaultSource.fieldTextInUse = 0;
    auto o = f.view.CreateObjectInRect({0, 0, 100, 100}, 1, Color(0, 0, 0), kind, Color(255, 255, 255), 0);
    ASSERT_TRUE(o);
    const bool bound = kind != kindRectangle;
    EXPECT_EQ(o->connection.connectionString, bound ? s.defaultSource.connectionString : "") << kind;
    // The rectangle expects 1 too, though it receives no connection: that is a new record's own
    // default.
    EXPECT_EQ(o->connection.fieldTextInUse, 1) << kind;
    // A barcode takes the connection but not the field text, which is cleared after the copy.
    EXPECT_EQ(o->connection.fieldText, kind == kindText ? "[[Part]]" : "") << kind;
    // Carrying a connection does not by itself bind the object to it; the data source stays user
    // input.
    EXPECT_EQ(o->dataSource, sourceUserInput);
  }
  // Without the label's flag the record is not a remembered connection.
  DesignViewFixture f;
  f.view.State().defaultSource.connectionString = "Driver=SQLite3;Database=stock.db";
  auto o = f.view.CreateObjectInRect({0, 0, 100, 100}, 1, Color(0, 0, 0), kindText, Color(255, 255, 255), 0);
  EXPECT_EQ(o->connection.connectionString, "");
}

TEST(LabelQueries, PromptNumbersAndRfidObjects) {
  DesignViewFixture f;
  auto& objects = f.view.State().objects;
  // The number is one more than the count of prompts, so an empty label starts at 1.
  EXPECT_EQ(f.view.GetNextPromptNumber(), 1);
  EXPECT_EQ(f.view.HasRfidObject(), 0);
  for (int32_t source : {sourcePrompt, sourceCounter, sourcePrompt}) {
    objects.push_back(std::make_unique<CLabelObject>());
    objects.back()->dataSource = source;
  }
  // Groups are not searched for prompts, but they are for RFID objects.
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->children.push_back(std::make_unique<CLabelObject>());
  group->children.back()->dataSource = sourcePrompt;
  group->children.back()->kind = kindRfid;
  objects.push_back(std::move(group));
  // Both queries must pass over an empty slot in the object list.
  objects.push_back(nullptr);
  // Two prompts at the top level give 3; counting the one inside the group would give 4.
  EXPECT_EQ(f.view.GetNextPromptNumber(), 3);
  // The only RFID object is the group's child, so this holds only if the search goes into groups.
  EXPECT_EQ(f.view.HasRfidObject(), 1);
}

}  // namespace
}  // namespace zt
