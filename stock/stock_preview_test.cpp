/*
 * Draws stock previews into bitmaps and reads pixels back to check the geometry, colours and
 * rounding of the picture. OneLabel gives a base sheet, AddSlot adds regions to it, Cases lists
 * variants with the pixels to read, and the PixelProbes test passes each variant through Draw. The
 * remaining tests compare an inch picture with its millimetre twin, walk a grid of labels, and
 * call the region and erase functions directly. Expected positions follow from the frame corner at
 * 20, 20 and zoom 16, so changing either means working the coordinates out again.
 */
#include "stock/stock_preview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/controls/system_colours.h"
#include "platform/graphics/bitmap.h"
#include "stock/stock_conversion.h"

namespace zt {
namespace {

constexpr Color kWhite(255, 255, 255);
constexpr Color kBlack(0, 0, 0);
constexpr Color kShadow(200, 204, 215);
constexpr Color kPen(128, 128, 128);
constexpr Color kFill(255, 255, 128);
// Edge of the printable area when the stock has regions; a label without regions is outlined in
// kPen instead, so the probes also tell which way a label was drawn.
constexpr Color kFrameGrey(200, 200, 200);
// Read from the system colours at run time, so the probes follow whatever dialog face colour is in
// force.
const Color kFace = Color::FromColorRef(CurrentSystemColours().buttonFace);
// 240 x 200 pixels.
const LabelRect kFrame{20, 20, 260, 220};

// A letter page with one 4 x 2 inch label half an inch from the top-left corner: the label covers pixels
// 28 to 92 across and 28 to 60 down at zoom 16.
CLabelStockTemplate OneLabel() {
  CLabelStockTemplate s;
  s.PaperOrientation = 'P';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = s.NumberOfRows = 1;
  s.LeftMarginSpacing = s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = s.RowSpacing = 0.0f;
  s.ShapeType = 'R';
  s.ShapeWidth = 4.0f, s.ShapeHeight = 2.0f;
  s.CornerWidth = s.CornerHeight = 0.0f;
  s.regionCount = 0;
  return s;
}

// Takes the next free slot by using regionCount as the index and then raising it, so the order of
// calls is the slot order. x and y are measured from the label's corner, not the page's. The
// caller must stay within the 15 slots.
void AddSlot(CLabelStockTemplate& s, float x, float y, float w, float h, char op, char shape = 'R') {
  const int i = s.regionCount++;
  s.RegionShapeType[i] = shape;
  s.RegionShiftX[i] = x, s.RegionShiftY[i] = y;
  s.RegionShapeWidth[i] = w, s.RegionShapeHeight[i] = h;
  s.RegionCornerWidth[i] = s.RegionCornerHeight[i] = 0.0f;
  s.RegionOperation[i] = op;
}

struct Probe {
  int x, y;
  Color expected;
  bool notExpected = false;  // the pixel must differ from expected
};

struct Case {
  std::string name;
  CLabelStockTemplate stock;
  std::vector<Probe> probes;
  int32_t unit = 0;
};

// The bitmap reaches 20 pixels past the frame at the left and top and 40 at the right and bottom,
// which leaves room to probe the background around the page.
Bitmap Draw(const CLabelStockTemplate& stock, int32_t unit = 0) {
  Bitmap bitmap(300, 260);
  Graphics graphics(bitmap);
  DrawStockTemplatePreview(graphics, stock, kFrame, 16.0, 0, kPreviewFace, unit);
  return bitmap;
}

// Masks out the alpha byte, so comparisons through Hex see only the colour. Tests that need to
// know whether a pixel was painted at all read GetA instead.
std::string Hex(Color c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", c.GetValue() & 0xFFFFFFu);
  return text;
}

// Each case starts again from OneLabel, so no setting carries over from the case before it.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  CLabelStockTemplate s = OneLabel();
  // 8.5 x 16 = 136 and 11 x 16 = 176, so the page border runs from 20 to 156 across and to 196
  // down. The shadow takes the two pixels beyond it, 157 and 158, and 159 is background again.
  cases.push_back({"letter at zoom 16 is 136 x 176 pixels",
                   s,
                   {{16, 16, kFace},
                    {20, 20, kBlack},
                    {156, 196, kBlack},
                    {155, 195, kWhite},
                    {157, 100, kShadow},
                    {158, 198, kShadow},
                    {159, 100, kFace},
                    {100, 199, kFace},
                    {28, 40, kPen},
                    {92, 40, kPen},
                    {50, 28, kPen},
                    {50, 60, kPen},
                    {50, 40, kWhite},
                    {93, 40, kWhite}}});

  s = OneLabel();
  s.PaperWidth = 20.0f, s.PaperHeight = 5.0f;  // 320 x 80 at 16: fitted by width, 15.5 * 240 / 320 = 11.625
  // The page becomes 20 x 11.625 = 232.5 pixels wide and 5 x 11.625 = 58.125 high, which puts the
  // borders at 252 and 78 once the fractions are dropped.
  cases.push_back({"wider than the frame is fitted by width",
                   s,
                   {{252, 50, kBlack}, {251, 50, kWhite}, {254, 50, kShadow}, {255, 50, kFace}, {100, 78, kBlack}}});

  s = OneLabel();
  s.PaperWidth = 30.0f, s.PaperHeight = 20.0f;  // 480 x 320: 7.75 by width beats 9.6875 by height
  // At 7.75 the page is 232.5 x 155 pixels, so its borders fall at 252 and 175. The height fit of
  // 9.6875 would make it 290 pixels wide, more than the frame's 240.
  cases.push_back({"larger both ways takes the smaller fit",
                   s,
                   {{252, 100, kBlack}, {100, 175, kBlack}, {100, 174, kWhite}, {100, 177, kShadow}}});

  s = OneLabel();
  s.CornerWidth = s.CornerHeight = 0.01f;  // 0.24 pixel: cut to 0
  cases.push_back({"a hundredth inch corner is a plain rectangle", s, {{28, 28, kPen}, {92, 60, kPen}}});

  s = OneLabel();
  s.CornerWidth = s.CornerHeight = 0.25f;  // 6 pixels
  // The corner size is inches x zoom x a factor of 1.5: 0.25 x 16 x 1.5 = 6. The straight part of
  // the left edge at 28, 44 must still be drawn.
  cases.push_back({"rounded corners leave the corner pixel", s, {{28, 28, kWhite}, {28, 44, kPen}}});

  s = OneLabel();
  s.ShapeType = 'E';
  // The last two probes are the leftmost and topmost points of the ellipse. They only require
  // something other than white, so the exact shade of the curve is left open.
  cases.push_back({"ellipse", s, {{28, 28, kWhite}, {91, 59, kWhite}, {28, 44, kWhite, true}, {60, 28, kWhite, true}}});

  s = OneLabel();
  s.ShapeType = 'Q';
  cases.push_back(
      {"unknown shape gives page and shadow only", s, {{28, 40, kWhite}, {50, 28, kWhite}, {158, 100, kShadow}}});

  s = OneLabel();
  AddSlot(s, 1.0f, 0.5f, 1.0f, 0.5f, 'D');  // pixels 44 to 60 across, 36 to 44 down
  // The filled area ends one pixel before the plain outline does: its last column is 91 and its
  // last row 59, while 92 and 60 stay white. The hole covers 44 to 59 by 36 to 43, and its grey
  // edge lies just outside, on the label's side.
  cases.push_back({"a cut-out",
                   s,
                   {{35, 32, kFill},
                    {50, 50, kFill},
                    {28, 40, kFrameGrey},
                    {91, 40, kFrameGrey},
                    {50, 28, kFrameGrey},
                    {50, 59, kFrameGrey},
                    {50, 40, kWhite},
                    {43, 40, kFrameGrey},
                    {60, 40, kFrameGrey},
                    {50, 35, kFrameGrey},
                    {50, 44, kFrameGrey},
                    {92, 40, kWhite},
                    {50, 60, kWhite}}});

  s = OneLabel();
  AddSlot(s, 3.5f, 0.5f, 1.0f, 0.5f, 'O');  // 84 to 100 across, 36 to 44 down: clipped to the label
  AddSlot(s, 3.5f, 1.5f, 1.0f, 1.0f, 'O');  // 84 to 100 across, 52 to 68 down: whole
  // With 'O' regions only the regions are printable, so the rest of the label is neither filled
  // nor outlined. The first slot is cut off at the label's right edge, hence grey at 91 and white
  // at 96, while the second keeps its full width up to 99.
  cases.push_back({"two regions",
                   s,
                   {{88, 40, kFill},
                    {96, 40, kWhite},
                    {96, 60, kFill},
                    {96, 66, kFill},
                    {50, 48, kWhite},
                    {28, 40, kWhite},
                    {99, 60, kFrameGrey},
                    {84, 60, kFrameGrey},
                    {91, 40, kFrameGrey}}});

  s = OneLabel();
  AddSlot(s, 1.0f, 0.5f, 1.0f, 0.5f, 'X');  // the older cut-out letter
  cases.push_back({"an older letter is upgraded", s, {{35, 32, kFill}, {50, 40, kWhite}}});

  // Landscape: the template holds the portrait values; the grid sits half an inch above the bottom edge of the
  // 176 x 136 page (pixels 116 to 148 down) and the cut-out sits on the label.
  s = OneLabel();
  s.PaperOrientation = 'L';
  s.ShapeWidth = 2.0f, s.ShapeHeight = 4.0f;
  AddSlot(s, 0.5f, 1.0f, 0.5f, 1.0f, 'D');  // turned: 1 inch across, half down; pixels 44 to 60, 124 to 132
  // The page turns to 11 x 8.5 inches, 20 to 196 across and 20 to 156 down. The label's bottom is
  // 156 - 8 = 148 and its top 148 - 32 = 116. The probe at 50, 40 would lie on the label if the
  // grid still hung from the top edge.
  cases.push_back({"landscape with a cut-out",
                   s,
                   {{196, 100, kBlack},
                    {100, 156, kBlack},
                    {35, 120, kFill},
                    {50, 128, kWhite},
                    {50, 140, kFill},
                    {28, 130, kFrameGrey},
                    {50, 40, kWhite},
                    {195, 60, kWhite}}});
  return cases;
}

// The expectations do not stop the test, so one run reports each wrong pixel together with its
// case name and position.
TEST(StockPreview, PixelProbes) {
  for (const Case& c : Cases()) {
    const Bitmap bitmap = Draw(c.stock, c.unit);
    for (const Probe& p : c.probes) {
      const Color got = bitmap.GetPixel(p.x, p.y);
      if (p.notExpected)
        EXPECT_NE(got.GetValue(), p.expected.GetValue()) << c.name << " at " << p.x << "," << p.y;
      else
        EXPECT_EQ(Hex(got), Hex(p.expected)) << c.name << " at " << p.x << "," << p.y;
    }
  }
}

TEST(StockPreview, MillimetreTemplateDrawsTheInchPicture) {
  CLabelStockTemplate s = OneLabel();
  s.CornerWidth = s.CornerHeight = 0.125f;
  AddSlot(s, 1.0f, 0.5f, 1.0f, 0.5f, 'D');
  // The ellipse is added after the cut-out and covers it, yet the cut-out must stay white: a later
  // region does not fill an earlier hole.
  AddSlot(s, 0.25f, 0.25f, 3.0f, 1.5f, 'O', 'E');
  const Bitmap inches = Draw(s, 0);
  const Bitmap millimetres = Draw(ConvertStockTemplateUnits(s, 0, 1), 1);
  int differing = 0;
  for (int y = 0; y < inches.GetHeight(); ++y)
    for (int x = 0; x < inches.GetWidth(); ++x)
      if (inches.GetPixel(x, y).GetValue() != millimetres.GetPixel(x, y).GetValue()) {
        // Counting gives one failure with a total instead of a message for each of up to 78,000
        // pixels.
        ++differing;
      }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(Hex(inches.GetPixel(50, 40)), Hex(kWhite));  // the cut-out inside the ellipse
  EXPECT_EQ(Hex(inches.GetPixel(35, 44)), Hex(kFill));
}

// The column pitch is (3 + 0.5) x 16 = 56 pixels and the row pitch (1 + 0.25) x 16 = 20. Within
// each label the hole spans 16 to 32 across and 4 to 12 down, so the three probes fall left of it,
// inside it and right of it.
TEST(StockPreview, GridOfLabels) {
  CLabelStockTemplate s = OneLabel();
  s.NumberOfColumns = 2, s.NumberOfRows = 3;
  s.ShapeWidth = 3.0f, s.ShapeHeight = 1.0f;
  s.ColumnSpacing = 0.5f, s.RowSpacing = 0.25f;
  AddSlot(s, 1.0f, 0.25f, 1.0f, 0.5f, 'D');
  const Bitmap b = Draw(s);
  // Columns every 56 pixels, rows every 20: each label carries its own cut-out.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 2; ++column) {
      const int x = 28 + column * 56, y = 28 + row * 20;
      EXPECT_EQ(Hex(b.GetPixel(x + 8, y + 8)), Hex(kFill)) << row << "," << column;
      EXPECT_EQ(Hex(b.GetPixel(x + 24, y + 8)), Hex(kWhite)) << row << "," << column;
      EXPECT_EQ(Hex(b.GetPixel(x + 40, y + 12)), Hex(kFill)) << row << "," << column;
    }
  EXPECT_EQ(Hex(b.GetPixel(80, 40)), Hex(kWhite));  // the column gap
}

TEST(StockPreview, ShapeRegionSlots) {
  CLabelStockTemplate s = OneLabel();
  AddSlot(s, 1.0f, 0.5f, 1.0f, 0.5f, 'D');
  const LabelRect label{28, 28, 92, 60}, page{20, 20, 156, 196};
  // With one region the valid slots are -1 and 0. These calls try the first index past the count,
  // one past the last possible slot, and one below the outline's -1.
  EXPECT_EQ(CreateLabelShapeRegion(s, 1, label, 0, 0, 16.0, 1.5, page), nullptr);
  EXPECT_EQ(CreateLabelShapeRegion(s, 15, label, 0, 0, 16.0, 1.5, page), nullptr);
  EXPECT_EQ(CreateLabelShapeRegion(s, -2, label, 0, 0, 16.0, 1.5, page), nullptr);
  auto slot = CreateLabelShapeRegion(s, 0, label, 0, 0, 16.0, 1.5, page);
  ASSERT_NE(slot, nullptr);
  Bitmap b(120, 80);
  Graphics g(b);
  FillRegion(g, SolidBrush(kBlack), *slot);
  // The slot starts at 20 + 0.5 x 16 + 1 x 16 = 44 across and 36 down. Right and bottom edges are
  // exclusive, so 59, 43 is painted while column 60 and row 44 stay transparent.
  EXPECT_EQ(Hex(b.GetPixel(44, 36)), Hex(kBlack));
  EXPECT_EQ(Hex(b.GetPixel(59, 43)), Hex(kBlack));
  EXPECT_EQ(b.GetPixel(60, 40).GetA(), 0);
  EXPECT_EQ(b.GetPixel(50, 44).GetA(), 0);
  s.RegionShapeType[0] = 'Z';
  auto empty = CreateLabelShapeRegion(s, 0, label, 0, 0, 16.0, 1.5, page);
  // An unknown shape is told apart from a missing slot: the region exists but paints nothing.
  ASSERT_NE(empty, nullptr);
  Bitmap e(120, 80);
  Graphics ge(e);
  FillRegion(ge, SolidBrush(kBlack), *empty);
  EXPECT_EQ(e.GetPixel(50, 40).GetA(), 0);
}

// 10 to 40 grown by 5 is 5 to 45 with the far edge exclusive, so 44 is filled, and 45 and 4 stay
// transparent.
TEST(StockPreview, EraseFillsTheGrownRectangle) {
  Bitmap b(60, 60);
  Graphics g(b);
  ErasePreviewArea(g, LabelRect{10, 10, 40, 40});
  EXPECT_EQ(Hex(b.GetPixel(5, 5)), Hex(kFace));
  EXPECT_EQ(Hex(b.GetPixel(44, 44)), Hex(kFace));
  EXPECT_EQ(b.GetPixel(45, 45).GetA(), 0);
  EXPECT_EQ(b.GetPixel(4, 20).GetA(), 0);
}

}  // namespace
}  // namespace zt
