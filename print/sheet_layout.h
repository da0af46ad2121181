// Where the labels of one printed page go: the cells of the sheet in print order, the label (or none) of each,
// and the edge crop marks. Lengths are twips with y up from the printable area's top-left corner.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"

namespace zt {

class Graphics;
class Pen;

struct SheetPageInput {
  // The stock as it prints: already turned when it is landscape.
  CLabelStockTemplate stock;
  bool landscape = false;
  int32_t numberOfLabels = 1;
  int32_t startPosition = 1;
  int32_t order = 0;  // 0 across rows, otherwise down columns
  bool flipped = false;
  int32_t copies = 0;                 // identical copies of each record; below 2 every label is its own record
  double shiftX = 0.0, shiftY = 0.0;  // inches
  int32_t cropMarks = 0;              // 3 draws the edge marks
  bool previewOutline = false;        // print preview with crop marks outlines the printable area
  int32_t currentPage = 1;
  // The printer's physical offset (positive), printable size and page height, in twips.
  LabelPoint physicalOffset;
  LabelPoint printableSize;
  int32_t pageHeight = 0;
};

struct SheetCell {
  int32_t row = 0, column = 0;
  int32_t position = 0;  // 1-based, in print order
  bool blank = true;
  int32_t labelNumber = -10000, record = -10000;
  // The window origin of the cell: label point p lies at p - origin on the page.
  LabelPoint origin;
};

std::vector<SheetCell> EnumerateSheetCells(const SheetPageInput& in);

struct CropLine {
  LabelPoint from, to;
};
// The edge marks of one cell, in page coordinates.
std::vector<CropLine> EdgeCropMarks(const SheetPageInput& in, const SheetCell& cell);

// Draws one page: drawCell for each cell with the graphics moved to the cell, then the edge marks with pen.
void DrawSheetPage(Graphics& graphics, const SheetPageInput& in, const Pen& pen, const Pen& dottedPen,
                   const std::function<void(Graphics&, const SheetCell&)>& drawCell);

}  // namespace zt
