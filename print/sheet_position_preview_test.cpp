#include "print/sheet_position_preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

constexpr Color kHighlight(255, 255, 128);
constexpr Color kShadow(200, 204, 215);
constexpr Color kBackground(10, 120, 30);
const LabelRect kArea{10, 10, 230, 290};

CLabelStockTemplate Sheet(int32_t columns, int32_t rows, float width, float height) {
  CLabelStockTemplate s;
  s.PaperOrientation = 'P';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = columns, s.NumberOfRows = rows;
  s.LeftMarginSpacing = 0.25f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.25f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R';
  s.ShapeWidth = width, s.ShapeHeight = height;
  s.CornerWidth = s.CornerHeight = 0.0f;
  s.regionCount = 0;
  return s;
}

LabelPrintOptions Options(int32_t labels, int32_t start, int32_t order = 0) {
  LabelPrintOptions o;
  o.numberOfLabels = labels, o.startPosition = start, o.printingOrder = order;
  return o;
}

// A point given in inches of the page at 22 pixels per inch from the area's corner.
struct Probe {
  double x, y;
  Color expected;
  std::string what;
};

struct Case {
  std::string name;
  CLabelStockTemplate sheet;
  LabelPrintOptions options;
  int32_t reverse = 0;
  LabelRect area = kArea;
  std::vector<Probe> probes{};
  bool inPixels = false;  // probes are pixels from the area's corner
};

// The middle of the left fifth of a cell, clear of its number.
Probe Cell(const CLabelStockTemplate& s, int row, int column, Color expected) {
  const double x = s.LeftMarginSpacing + column * (s.ShapeWidth + s.ColumnSpacing) + s.ShapeWidth * 0.15;
  const double y = s.TopMarginSpacing + row * (s.ShapeHeight + s.RowSpacing) + s.ShapeHeight * 0.5;
  return {x, y, expected, "cell r" + std::to_string(row) + " c" + std::to_string(column)};
}

// Renders into a PNG and reads the PNG back, as a file viewer would.
std::unique_ptr<Bitmap> RenderPng(const Case& c) {
  Bitmap bitmap(320, 320, 96.0, 96.0);
  {
    Graphics g(bitmap);
    g.Clear(Color::White());
    DrawSheetPositionPreview(c.reverse, g, c.sheet, c.options, c.area, 22.0, kBackground, 1);
  }
  std::vector<uint8_t> png;
  EXPECT_TRUE(bitmap.Encode("image/png", png));
  return Bitmap::FromMemory(png);
}

bool Near(Color a, Color b) {
  auto close = [](int x, int y) { return x - y < 12 && y - x < 12; };
  return close(a.GetR(), b.GetR()) && close(a.GetG(), b.GetG()) && close(a.GetB(), b.GetB());
}

std::string Hex(Color c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.GetR(), c.GetG(), c.GetB());
  return text;
}

TEST(SheetPositionPreview, PixelProbesOfSheets) {
  const Color white = Color::White();
  std::vector<Case> cases;
  {
    // 3 x 10 address labels: 5 from position 4 across rows are the second row and two cells of the third.
    Case c{"3x10 horizontal, 5 from 4", Sheet(3, 10, 2.5f, 1.0f), Options(5, 4)};
    for (int col = 0; col < 3; ++col) c.probes.push_back(Cell(c.sheet, 0, col, white));
    for (int col = 0; col < 3; ++col) c.probes.push_back(Cell(c.sheet, 1, col, kHighlight));
    c.probes.push_back(Cell(c.sheet, 2, 0, kHighlight));
    c.probes.push_back(Cell(c.sheet, 2, 1, kHighlight));
    c.probes.push_back(Cell(c.sheet, 2, 2, white));
    c.probes.push_back(Cell(c.sheet, 3, 0, white));
    cases.push_back(c);
  }
  {
    Case c{"3x10 reversed, 5 from 4", Sheet(3, 10, 2.5f, 1.0f), Options(5, 4), 1};
    for (int col = 0; col < 3; ++col) c.probes.push_back(Cell(c.sheet, 1, col, kHighlight));
    c.probes.push_back(Cell(c.sheet, 2, 0, white));
    c.probes.push_back(Cell(c.sheet, 2, 1, kHighlight));
    c.probes.push_back(Cell(c.sheet, 2, 2, kHighlight));
    c.probes.push_back(Cell(c.sheet, 0, 2, white));
    cases.push_back(c);
  }
  {
    // Down the columns: positions 3 and 4 are the bottom of the first column and the top of the second.
    Case c{"2x3 vertical, 2 from 3", Sheet(2, 3, 3.5f, 3.0f), Options(2, 3, 1)};
    c.probes.push_back(Cell(c.sheet, 2, 0, kHighlight));
    c.probes.push_back(Cell(c.sheet, 0, 1, kHighlight));
    c.probes.push_back(Cell(c.sheet, 1, 0, white));
    c.probes.push_back(Cell(c.sheet, 1, 1, white));
    c.probes.push_back(Cell(c.sheet, 0, 0, white));
    cases.push_back(c);
  }
  {
    // Letter at 22 px/in is 187 x 242 px; in 100 x 100 the scale becomes 21.5 x 100 / 242, a page 75 x 97 px.
    Case c{"page larger than the area", Sheet(1, 1, 8.0f, 10.0f), Options(1, 1)};
    c.area = LabelRect{10, 10, 110, 110};
    c.inPixels = true;
    c.probes = {{50, 50, kHighlight, "inside the shrunk page"},
                {77, 50, kShadow, "shadow right of the page"},
                {80, 50, kBackground, "area right of the shadow"},
                {50, 99, kShadow, "shadow below: the scale lost 0.5 before the ratio"},
                {50, 102, kBackground, "area below the shadow"},
                {-3, -3, kBackground, "the area grown by 5"}};
    cases.push_back(c);
  }
  {
    // Landscape turns the page to 11 x 8.5 in with 3 columns of 3 x 3.5 in and 2 rows; the grid (7.5 in) ends
    // 0.25 in above the bottom edge, so it starts 0.75 in from the top.
    CLabelStockTemplate s = Sheet(2, 3, 3.5f, 3.0f);
    s.PaperOrientation = 'L';
    s.LeftMarginSpacing = 0.25f, s.TopMarginSpacing = 1.0f;
    s.ColumnSpacing = 0.5f, s.RowSpacing = 0.5f;
    Case c{"landscape", s, Options(6, 1)};
    c.area = LabelRect{10, 10, 300, 230};
    c.probes = {{10.5, 0.3, white, "page is 11 in wide"},
                {1.3, 0.5, white, "above the grid"},
                {1.3, 1.0, kHighlight, "first row"},
                {1.3, 8.3, white, "below the grid"},
                {4.7, 4.0, kHighlight, "second column"}};
    cases.push_back(c);
  }
  {
    // Corners of 1 in are 33 px at 1.5 times the scale.
    CLabelStockTemplate s = Sheet(2, 2, 3.5f, 2.0f);
    s.CornerWidth = s.CornerHeight = 1.0f;
    Case c{"rounded", s, Options(4, 1)};
    c.probes = {{0.25 + 0.07, 0.5 + 0.07, white, "cut corner"}, {0.25 + 0.04, 1.5, kHighlight, "left edge middle"}};
    cases.push_back(c);
  }
  {
    // The last position marked lies past what 32 bits hold: every cell from the start is marked.
    Case c{"the most labels from 2", Sheet(3, 10, 2.5f, 1.0f), Options(2147483647, 2)};
    c.probes = {Cell(c.sheet, 0, 0, white), Cell(c.sheet, 0, 1, kHighlight), Cell(c.sheet, 9, 2, kHighlight)};
    cases.push_back(c);
  }
  {
    Case c{"square corners", Sheet(2, 2, 3.5f, 2.0f), Options(4, 1)};
    c.probes = {{0.25 + 0.1, 0.5 + 0.1, kHighlight, "corner filled"}};
    cases.push_back(c);
  }
  {
    CLabelStockTemplate s = Sheet(2, 2, 3.5f, 2.0f);
    s.ShapeType = 'E';
    Case c{"ellipse", s, Options(4, 1)};
    c.probes = {{0.25 + 0.2, 0.5 + 0.2, white, "outside the ellipse"},
                {0.25 + 0.5, 1.5, kHighlight, "inside the ellipse"}};
    cases.push_back(c);
  }
  {
    // A square hole in the middle of each label.
    CLabelStockTemplate s = Sheet(2, 2, 3.5f, 2.0f);
    s.regionCount = 1;
    s.RegionShapeType[0] = 'R', s.RegionOperation[0] = 'D';
    s.RegionShiftX[0] = 1.0f, s.RegionShiftY[0] = 0.5f;
    s.RegionShapeWidth[0] = 1.5f, s.RegionShapeHeight[0] = 1.0f;
    s.RegionCornerWidth[0] = s.RegionCornerHeight[0] = 0.0f;
    Case c{"regions", s, Options(3, 1)};
    c.probes = {{0.25 + 0.5, 0.5 + 1.0, kHighlight, "marked label outside the hole"},
                {0.25 + 1.2, 0.5 + 1.0, white, "the hole"},
                {4.0 + 0.5, 2.5 + 1.0, white, "unmarked fourth label"},
                {0.25 + 0.5, 2.5 + 1.0, kHighlight, "third label moved with the region"},
                {0.25 + 1.2, 2.5 + 1.0, white, "third label's hole"}};
    cases.push_back(c);
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Bitmap> png = RenderPng(c);
    ASSERT_TRUE(png);
    for (const Probe& p : c.probes) {
      const int x = c.area.left + int(c.inPixels ? p.x : p.x * 22.0);
      const int y = c.area.top + int(c.inPixels ? p.y : p.y * 22.0);
      const Color got = png->GetPixel(x, y);
      EXPECT_TRUE(Near(got, p.expected)) << p.what << " at " << x << "," << y << ": " << Hex(got) << " wanted "
                                         << Hex(p.expected);
    }
  }
}

TEST(SheetPositionPreview, NumbersFollowOrderAndReverse) {
  struct Row {
    int32_t order, reverse;
    std::vector<int32_t> expected;  // cells row by row of 2 columns x 3 rows
  };
  const std::vector<Row> rows = {
      {0, 0, {1, 2, 3, 4, 5, 6}}, {0, 1, {2, 1, 4, 3, 6, 5}}, {1, 0, {1, 4, 2, 5, 3, 6}}, {1, 1, {3, 6, 2, 5, 1, 4}}};
  for (const Row& r : rows) {
    std::vector<int32_t> got;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 2; ++column)
        got.push_back(SheetPositionNumber(row, column, 3, 2, r.order, r.reverse));
    EXPECT_EQ(got, r.expected) << "order " << r.order << " reverse " << r.reverse;
  }
}

TEST(SheetPositionPreview, ModeZeroPaintsTheButtonFace) {
  Bitmap bitmap(120, 120);
  SetButtonFaceColour(Color(1, 2, 3));
  {
    Graphics g(bitmap);
    g.Clear(Color::White());
    DrawSheetPositionPreview(0, g, Sheet(1, 1, 1.0f, 1.0f), Options(1, 1), LabelRect{10, 10, 100, 100}, 22.0,
                             kBackground, 0);
  }
  EXPECT_TRUE(Near(bitmap.GetPixel(7, 50), Color(1, 2, 3)));
  SetButtonFaceColour(Color(240, 240, 240));
  Bitmap untouched(120, 120);
  {
    Graphics g(untouched);
    g.Clear(Color::White());
    DrawSheetPositionPreview(0, g, Sheet(1, 1, 1.0f, 1.0f), Options(1, 1), LabelRect{10, 10, 100, 100}, 22.0,
                             kBackground, 2);
  }
  EXPECT_TRUE(Near(untouched.GetPixel(7, 50), Color::White()));
}

}  // namespace
}  // namespace zt
