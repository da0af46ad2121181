/*
 * Checks the page layout first as numbers and then as a printed picture. The early tests build a
 * default sheet, change one or two settings and compare label numbers, cell origins and crop marks
 * with values worked out by hand. The last test draws a page into a PDF, rasterises it and probes
 * single pixels, which ties the origins to where the ink really lands. The helpers assume a grid
 * of three columns.
 */
#include "print/sheet_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/graphics/graphics.h"
#include "print/print_one_label.h"
#include "testsupport/graphics_capture.h"

namespace zt {
namespace {

// The default stock: 3 x 10 labels of 2.625 x 1 in, margins 0.18 and 0.5 in, columns 0.125 in apart.
SheetPageInput Sheet(int32_t labels, int32_t start = 1) {
  SheetPageInput in;
  // A float holds 0.1875 exactly and 0.1875 x 1440 is exactly 270, so truncation to twips loses
  // nothing here.
  in.stock.LeftMarginSpacing = 0.1875f;
  in.numberOfLabels = labels;
  in.startPosition = start;
  // 8.5 x 11 in at 1440 twips to the inch.
  in.printableSize = {12240, 15840};
  in.pageHeight = 15840;
  return in;
}

// Label numbers of cells in row-major order (0 blank), and the records.
std::vector<int32_t> Labels(const std::vector<SheetCell>& cells) {
  std::vector<int32_t> out;
  for (const auto& c : cells) out.push_back(c.blank ? 0 : c.labelNumber);
  return out;
}

// The 3 is the default stock's column count, so this fits only sheets that keep three columns.
const SheetCell& At(const std::vector<SheetCell>& cells, int row, int column) { return cells[row * 3 + column]; }

TEST(SheetLayout, CellsOfAPage) {
  struct Case {
    std::string name;
    SheetPageInput in;
    std::vector<int32_t> firstLabels;  // row-major, first two rows
    std::vector<int32_t> firstRecords;
  };
  std::vector<Case> cases;
  // Start 3 makes the base -2, so positions 3 and 4 become labels 1 and 2. Blank cells keep the
  // default record of -10000.
  cases.push_back({"start 3 with 2 labels", Sheet(2, 3), {0, 0, 1, 2, 0, 0}, {-10000, -10000, 1, 2, -10000, -10000}});
  {
    SheetPageInput in = Sheet(4);
    in.copies = 2;
    cases.push_back({"copies 2", in, {1, 2, 3, 4, 0, 0}, {1, 1, 2, 2, -10000, -10000}});
  }
  {
    SheetPageInput in = Sheet(12);
    // Positions run down ten rows first, so the top of column 1 is position 11 and the top of
    // column 2 is position 21, past the twelve labels and therefore blank.
    in.order = 1;
    cases.push_back({"down columns", in, {1, 11, 0, 2, 12, 0}, {1, 11, -10000, 2, 12, -10000}});
  }
  {
    SheetPageInput in = Sheet(2);
    // The first row's positions read 3, 2, 1, so two labels fill its right-hand cells.
    in.flipped = true;
    cases.push_back({"flipped across", in, {0, 2, 1, 0, 0, 0}, {-10000, 2, 1, -10000, -10000, -10000}});
  }
  {
    SheetPageInput in = Sheet(2);
    in.order = 1, in.flipped = true;
    // Replaces the 2 above: the top row holds positions 10, 20 and 30, and of these only 10 is
    // within twelve labels.
    in.numberOfLabels = 12;
    // Down columns flipped: a column counts from its bottom cell.
    cases.push_back({"flipped down", in, {10, 0, 0, 9, 0, 0}, {10, -10000, -10000, 9, -10000, -10000}});
  }
  {
    SheetPageInput in = Sheet(40, 3);
    in.currentPage = 2;  // base 30 - 2 = 28
    cases.push_back({"later page", in, {29, 30, 31, 32, 33, 34}, {29, 30, 31, 32, 33, 34}});
  }
  for (const auto& c : cases) {
    std::vector<SheetCell> cells = EnumerateSheetCells(c.in);
    // Blank cells are returned as well, hence 30 whatever the label count. A wrong size ends the
    // test here, before the reads by index below.
    ASSERT_EQ(cells.size(), 30u) << c.name;
    std::vector<int32_t> labels = Labels(cells), records;
    labels.resize(6);
    for (int i = 0; i < 6; ++i) records.push_back(cells[i].record);
    EXPECT_EQ(labels, c.firstLabels) << c.name;
    EXPECT_EQ(records, c.firstRecords) << c.name;
  }
  // The later page ends with label 40 in position 12 and leaves the rest empty.
  SheetPageInput later = Sheet(40, 3);
  later.currentPage = 2;
  std::vector<SheetCell> cells = EnumerateSheetCells(later);
  EXPECT_EQ(cells[11].labelNumber, 40);
  EXPECT_TRUE(cells[12].blank);
}

TEST(SheetLayout, OriginsOfCells) {
  struct Case {
    std::string name;
    SheetPageInput in;
    int row, column;
    LabelPoint origin;
  };
  std::vector<Case> cases;
  // x0 = 0 - 0.1875 x 1440 = -270, y0 = 0.5 x 1440 = 720; a step is 2.75 x 1440 = 3960 across and 1440 down.
  cases.push_back({"first cell", Sheet(1), 0, 0, {-270, 720}});
  // Moving right lowers the x origin by two steps, and moving down raises the y origin by one.
  cases.push_back({"row 1 column 2", Sheet(1), 1, 2, {-270 - 2 * 3960, 720 + 1440}});
  {
    SheetPageInput in = Sheet(1);
    // 0.1 in is 144 twips and 0.2 in is 288. A positive shift moves the labels right and down, so
    // x falls and y grows.
    in.shiftX = 0.1, in.shiftY = 0.2;
    cases.push_back({"shifts", in, 0, 0, {-270 - 144, 720 + 288}});
  }
  {
    SheetPageInput in = Sheet(1);
    // The offset works against the margins: the label's left edge lands at 270 - 300 = -30, left
    // of the printable area.
    in.physicalOffset = {300, 100};
    cases.push_back({"physical offset", in, 0, 0, {300 - 270, 720 - 100}});
  }
  {
    // Two rows 1 in tall and 0.5 in apart on an 11 in page: 15840 - 3600 - 720 - 100.
    SheetPageInput in = Sheet(1);
    in.stock.NumberOfRows = 2, in.stock.RowSpacing = 0.5f;
    in.landscape = true;
    in.physicalOffset = {0, 100};
    cases.push_back({"landscape", in, 0, 0, {-270, 11420}});
    // The row step is 1 in plus 0.5 in, or 2160 twips.
    cases.push_back({"landscape second row", in, 1, 0, {-270, 11420 + 2160}});
  }
  for (const auto& c : cases) {
    std::vector<SheetCell> cells = EnumerateSheetCells(c.in);
    // Cells come back row by row in both print orders, so the index uses the case's own column
    // count.
    const SheetCell& cell = cells[c.row * c.in.stock.NumberOfColumns + c.column];
    EXPECT_EQ(cell.origin, c.origin) << c.name;
  }
}

TEST(SheetLayout, EdgeCropMarksAtTheSheetsEdges) {
  SheetPageInput in = Sheet(30);
  in.cropMarks = 3;
  std::vector<SheetCell> cells = EnumerateSheetCells(in);
  // Top-left cell: label from x 270 to 4050 and y -720 to -2160; marks 72 twips each side of the paper edge.
  std::vector<CropLine> marks = EdgeCropMarks(in, At(cells, 0, 0));
  // A corner cell gives the horizontal pair first (top, bottom), then the vertical pair (left,
  // right); the indexes below rely on that order.
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].from, (LabelPoint{-72, -720}));
  EXPECT_EQ(marks[0].to, (LabelPoint{72, -720}));
  EXPECT_EQ(marks[1].from, (LabelPoint{-72, -2160}));
  EXPECT_EQ(marks[2].from, (LabelPoint{270, -72}));
  EXPECT_EQ(marks[2].to, (LabelPoint{270, 72}));
  EXPECT_EQ(marks[3].from, (LabelPoint{4050, -72}));
  // Last column: centred on the printable width; inner cells have none; other modes none.
  std::vector<CropLine> right = EdgeCropMarks(in, At(cells, 1, 2));
  ASSERT_EQ(right.size(), 2u);
  // Row 1 starts one step below the margin: 720 + 1440 = 2160.
  EXPECT_EQ(right[0].from, (LabelPoint{12240 - 72, -2160}));
  EXPECT_TRUE(EdgeCropMarks(in, At(cells, 1, 1)).empty());
  // Index 28 is row 9, column 1: on the bottom edge but on neither side, so only the vertical pair
  // remains.
  std::vector<CropLine> bottom = EdgeCropMarks(in, cells[28]);
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_EQ(bottom[0].from, (LabelPoint{270 + 3960, -15840 - 72}));
  // Only mode 3 gives edge marks; mode 1 still counts as crop marks for the preview outline in
  // DrawSheetPage.
  in.cropMarks = 1;
  EXPECT_TRUE(EdgeCropMarks(in, At(cells, 0, 0)).empty());
}

bool Dark(testing::GreyImage& img, int x, int y) { return img.at(x, y) < 100; }

TEST(SheetLayout, PdfPageShowsLabelsInCellsThreeAndFourOnly) {
  LabelState label;
  label.stock.LeftMarginSpacing = 0.1875f;
  // Square corners matter because two of the probes lie within a few pixels of a label's corners.
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  auto fill = std::make_unique<CLabelObject>();
  fill->kind = kindRectangle;
  // Covers the whole 2.625 x 1 in label; the height is negative because y points up.
  fill->left = 0, fill->top = 0, fill->width = 3780, fill->height = -1440;
  fill->fillStyle = 1, fill->fillColor = Color::Black(), fill->borderOn = 0;
  label.objects.push_back(std::move(fill));

  const std::string path = testing::TempPath(".pdf");
  std::string error;
  auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, path, 8.5, 11.0, &error);
  ASSERT_TRUE(doc) << error;
  // Two labels from position 3 land on the last cell of the first row and the first cell of the
  // second.
  SheetPageInput in = Sheet(2, 3);
  in.stock = label.stock;
  {
    Graphics& g = doc->BeginPage(8.5, 11.0);
    g.SetTwipsWorld(0, true);
    const LabelRect rect{0, 0, 3780, -1440};
    OneLabelContext context;
    context.printing = 1;
    DrawSheetPage(
        g, in, Pen(Color::Black(), 0.0f), Pen(Color::Black(), 0.0f), [&](Graphics& graphics, const SheetCell& cell) {
          // Called for all 30 cells; cell.blank is what keeps the other 28 empty.
          PrintOneLabel(graphics, label, {rect, rect, rect}, cell.blank, cell.record, cell.labelNumber, context);
        });
  }
  // The file has to be complete before it is read back.
  ASSERT_TRUE(doc->Finish(&error)) << error;
  testing::GreyImage img = testing::RasterisePdf(path, 72);
  // Deleted before the size assertions, so a failure in them leaves no file behind.
  std::remove(path.c_str());
  // At 72 dpi a pixel is one point: 8.5 x 72 = 612 and 11 x 72 = 792.
  ASSERT_EQ(img.width, 612);
  ASSERT_EQ(img.height, 792);
  // Cell centres at 72 dpi: columns at 1.5, 4.25 and 7 in, rows at 1 and 2 in.
  struct Probe {
    int x, y;
    bool dark;
  } probes[] = {{108, 72, false},  {306, 72, false},  {504, 72, true},   {108, 144, true},
                {306, 144, false}, {504, 144, false}, {108, 216, false}, {20, 20, false}};
  for (const auto& p : probes) EXPECT_EQ(Dark(img, p.x, p.y), p.dark) << p.x << "," << p.y;
  // The labels fill their cells: 2.625 in wide from 0.1875 + 2 x 2.75 in.
  EXPECT_TRUE(Dark(img, 411, 40));
  // The third label spans 409.5 to 598.5 across and 36 to 108 down, so this pixel is just inside
  // its lower right corner, while 407 and 601 below fall just outside.
  EXPECT_TRUE(Dark(img, 596, 103));
  EXPECT_FALSE(Dark(img, 407, 72));
  EXPECT_FALSE(Dark(img, 601, 72));
}

}  // namespace
}  // namespace zt
