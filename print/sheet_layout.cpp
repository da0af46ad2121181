/*
 * Turns the sheet's measurements into one cell per row and column, in twips, and draws a page from
 * them. The grid pass fixes each cell's window origin, its position in print order and the label
 * and record that fall on it. The drawing pass moves the graphics to each cell for the callback,
 * then adds that cell's edge marks. Origins are negated page positions, so a smaller x moves a
 * label right and a larger y moves it down.
 */
#include "print/sheet_layout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/mul_div.h"
#include "platform/graphics/graphics.h"

namespace zt {

namespace {

// Rounds the division up: with 2 copies, labels 1 and 2 give record 1, and 3 and 4 give record 2.
int32_t Record(int32_t n, int32_t copies) { return copies > 1 ? (n + copies - 1) / copies : n; }

}  // namespace

std::vector<SheetCell> EnumerateSheetCells(const SheetPageInput& in) {
  const CLabelStockTemplate& s = in.stock;
  const int32_t columns = std::max(s.NumberOfColumns, 0), rows = std::max(s.NumberOfRows, 0);
  // 64 bits, because the start plus a very large label count can pass the 32-bit range.
  const int64_t first = in.startPosition, last = int64_t(in.startPosition) + in.numberOfLabels - 1;
  const int32_t cells = rows * columns;
  int32_t x0 = TruncateToInt32(in.physicalOffset.x - s.LeftMarginSpacing * 1440.0);
  int32_t y0 = TruncateToInt32(s.TopMarginSpacing * 1440.0 - in.physicalOffset.y);
  // In landscape the top margin is kept at the bottom edge: on a page of 12240 twips with one 2 in
  // row and a 0.5 in margin, y0 is 12240 - 2880 - 720 = 8640, before the physical offset.
  if (in.landscape) {
    y0 = TruncateToInt32(in.pageHeight -
                         (rows * double(s.ShapeHeight) + std::max(rows - 1, 0) * double(s.RowSpacing)) * 1440.0 -
                         s.TopMarginSpacing * 1440.0 - in.physicalOffset.y);
  }
  x0 -= TruncateToInt32(in.shiftX * 1440.0);
  y0 += TruncateToInt32(in.shiftY * 1440.0);
  // Added to a position, this gives the label number. With 30 cells and start 3 it is -2 on page
  // 1, so position 3 carries label 1.
  const int64_t base = int64_t(in.currentPage - 1) * cells - (in.startPosition - 1);
  // Truncated once and then added repeatedly, so columns stay evenly spaced in whole twips.
  const int32_t stepX = TruncateToInt32((double(s.ShapeWidth) + s.ColumnSpacing) * 1440.0);
  const int32_t stepY = TruncateToInt32((double(s.ShapeHeight) + s.RowSpacing) * 1440.0);

  std::vector<SheetCell> out;
  out.reserve(size_t(std::max(cells, 0)));
  int32_t y = y0;
  for (int32_t r = 0; r < rows; ++r) {
    int32_t x = x0;
    for (int32_t c = 0; c < columns; ++c) {
      SheetCell cell;
      cell.row = r, cell.column = c;
      // For 3 columns, the first row counts 1, 2, 3, or 3, 2, 1 when flipped.
      if (in.order == 0)
        cell.position = in.flipped ? r * columns + (columns - c) : r * columns + c + 1;
      else
        cell.position = in.flipped ? c * rows + (rows - r) : c * rows + r + 1;
      cell.origin = {x, y};
      const int64_t n = base + cell.position;
      // The first page also has a lower bound, as the cells before the start position stay blank.
      const bool draws = in.currentPage > 1 ? n <= in.numberOfLabels : cell.position >= first && cell.position <= last;
      if (draws) cell.blank = false, cell.labelNumber = int32_t(n), cell.record = Record(int32_t(n), in.copies);
      out.push_back(cell);
      x -= stepX;
    }
    y += stepY;
  }
  return out;
}

std::vector<CropLine> EdgeCropMarks(const SheetPageInput& in, const SheetCell& cell) {
  std::vector<CropLine> lines;
  if (in.cropMarks != 3) return lines;
  const CLabelStockTemplate& s = in.stock;
  // Half the length of a mark: at least 72 twips, more if the physical offset is larger.
  const int32_t mx = std::max(in.physicalOffset.x, 72), my = std::max(std::abs(in.physicalOffset.y), 72);
  const int32_t w = TruncateToInt32(s.ShapeWidth * 1440.0), h = TruncateToInt32(s.ShapeHeight * 1440.0);
  const int32_t left = -cell.origin.x, top = -cell.origin.y;
  const int32_t right = left + w, bottom = top - h;
  auto across = [&](int32_t centre) {
    for (int32_t y : {top, bottom}) lines.push_back({{centre - mx, y}, {centre + mx, y}});
  };
  auto down = [&](int32_t centre) {
    for (int32_t x : {left, right}) lines.push_back({{x, centre - my}, {x, centre + my}});
  };
  // Each test stands alone, so a corner cell gets two pairs of marks and a single column gets both
  // the left and the right pair.
  if (cell.column == 0) across(0);
  if (cell.column == s.NumberOfColumns - 1) across(in.printableSize.x);
  if (cell.row == 0) down(0);
  if (cell.row == s.NumberOfRows - 1) down(-in.printableSize.y);
  return lines;
}

void DrawSheetPage(Graphics& graphics, const SheetPageInput& in, const Pen& pen, const Pen& dottedPen,
                   const std::function<void(Graphics&, const SheetCell&)>& drawCell) {
  // With y up, the rectangle starts at its lowest edge, -height, and extends upwards to 0.
  if (in.cropMarks != 0 && in.previewOutline)
    graphics.DrawRectangle(dottedPen,
                           RectF{0, float(-in.printableSize.y), float(in.printableSize.x), float(in.printableSize.y)});
  for (const SheetCell& cell : EnumerateSheetCells(in)) {
    const GraphicsState state = graphics.Save();
    graphics.TranslateTransform(float(-cell.origin.x), float(-cell.origin.y));
    // Blank cells are passed too, so the callback must look at cell.blank.
    drawCell(graphics, cell);
    graphics.Restore(state);
    // Only after the restore, because the marks are in page coordinates.
    for (const CropLine& line : EdgeCropMarks(in, cell))
      graphics.DrawLine(pen, {float(line.from.x), float(line.from.y)}, {float(line.to.x), float(line.to.y)});
  }
}

}  // namespace zt
