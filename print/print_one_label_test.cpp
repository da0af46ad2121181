/*
 * Draws labels through PrintOneLabel without a printer job, onto a small in-memory bitmap, and
 * checks the result by reading single pixels back. Each test starts from a white Canvas, draws the
 * red rectangle made by Label and compares colours with Is. Counters in the callbacks show whether
 * evaluation and the overlay's marks ran.
 */
#include "print/print_one_label.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace zt {
namespace {

// 144 dpi: a pixel is ten twips. A 2.625 x 1 in label at the origin, y up.
struct Canvas {
  Bitmap bitmap{400, 200, 144.0, 144.0};
  // Must stay after bitmap: members are built in declaration order and g draws on it.
  Graphics g{bitmap};
  Canvas() {
    g.Clear(Color::White());
    g.SetTwipsWorld(0, true);
  }
  // World y runs up but pixel rows run down, so y is negated: (1890, -720) reads pixel (189, 72).
  Color At(int tx, int ty) const { return bitmap.GetPixel(tx / 10, -ty / 10); }
};

const LabelRect kRect{0, 0, 3780, -1440};

bool Is(Color c, Color want) {
  return std::abs(c.GetR() - want.GetR()) < 40 && std::abs(c.GetG() - want.GetG()) < 40 &&
         std::abs(c.GetB() - want.GetB()) < 40;
}

LabelState Label(char shape = 'R') {
  LabelState label;
  label.stock.ShapeType = shape;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindRectangle;
  // Reaches past the label on all four sides, so red outside the shape shows a missing clip.
  o->left = -500, o->top = 500, o->width = 5000, o->height = -3000;
  o->fillStyle = 1, o->fillColor = Color(255, 0, 0), o->borderOn = 0;
  label.objects.push_back(std::move(o));
  return label;
}

TEST(PrintOneLabel, ObjectsAreClippedToTheLabelShape) {
  Canvas c;
  PrintOneLabel(c.g, Label('E'), {kRect, kRect, kRect}, 0, -10000, -10000, {});
  EXPECT_TRUE(Is(c.At(1890, -720), Color(255, 0, 0)));
  // Inside the label's box, but (1790/1890)² + (620/720)² is about 1.64, above the ellipse's 1.
  EXPECT_TRUE(Is(c.At(100, -100), Color::White())) << "outside the ellipse";
  EXPECT_TRUE(Is(c.At(3900, -720), Color::White())) << "outside the label";
}

TEST(PrintOneLabel, BlankCellsDrawAndEvaluateNothing) {
  Canvas c;
  int evaluations = 0;
  OneLabelContext context;
  context.printing = 1;
  context.evaluate = [&](int32_t, int32_t) { ++evaluations; };
  PrintOneLabel(c.g, Label(), {kRect, kRect, kRect}, 1, -10000, -10000, context);
  EXPECT_TRUE(Is(c.At(1890, -720), Color::White()));
  EXPECT_EQ(evaluations, 0);
  // A label of a job is evaluated once, before it is drawn; the design screen never is.
  PrintOneLabel(c.g, Label(), {kRect, kRect, kRect}, 0, 2, 3, context);
  EXPECT_EQ(evaluations, 1);
  context.printing = 0;
  PrintOneLabel(c.g, Label(), {kRect, kRect, kRect}, 0, -10000, -10000, context);
  EXPECT_EQ(evaluations, 1);
}

TEST(PrintOneLabel, ScreenOverlayDrawsTheDragHoverAndMarks) {
  LabelState label = Label();
  label.objects[0]->left = 200, label.objects[0]->top = -200, label.objects[0]->width = 1000;
  label.objects[0]->height = -600;
  ScreenOverlay overlay;
  overlay.drag = ScreenOverlay::Drag::SelectBand;
  overlay.dragStart = {2000, -200}, overlay.dragEnd = {3000, -1200};
  overlay.hoveredObject = 0;
  int marks = 0;
  overlay.drawMarks = [&](Graphics&) { ++marks; };
  OneLabelContext context;
  context.overlay = &overlay;
  Canvas c;
  PrintOneLabel(c.g, label, {kRect, kRect, kRect}, 0, -10000, -10000, context);
  EXPECT_EQ(marks, 1);
  // The band's outline is blue; its fill barely tints.
  const Color left = c.At(1995, -700), right = c.At(2005, -700);
  // The one-pixel pen is centred on x = 2000, the border of pixels 199 and 200, so either may take
  // the blue.
  EXPECT_TRUE((left.GetR() < 200 && left.GetB() > 200) || (right.GetR() < 200 && right.GetB() > 200))
      << std::hex << left.argb << " " << right.argb;
  // The fill's alpha is 10 of 255, so white drops only to about 245 in red and green, within the
  // tolerance of 40.
  EXPECT_TRUE(Is(c.At(2500, -700), Color::White()));
  // The hovered object keeps its fill and gets the purple outline.
  EXPECT_TRUE(Is(c.At(700, -500), Color(255, 0, 0)));
  Color edge = c.At(200, -500);
  // The object's fill has no blue, so this much can come only from the hover pen.
  EXPECT_GT(edge.GetB(), 80) << std::hex << edge.argb;
  // Printing shows no overlay.
  context.printing = 1;
  Canvas p;
  PrintOneLabel(p.g, label, {kRect, kRect, kRect}, 0, 1, 1, context);
  // Still the single call from the screen drawing.
  EXPECT_EQ(marks, 1);
  EXPECT_TRUE(Is(p.At(1995, -700), Color::White()));
  EXPECT_TRUE(Is(p.At(2005, -700), Color::White()));
}

}  // namespace
}  // namespace zt
