// The drawing of a sheet of labels with its cells numbered in printing order and the cells that the first
// sheet will use marked: the number-of-labels page shows it live, the per-label prompt shows the one
// position being printed. Drawn in device pixels (y down) on any Graphics.
#pragma once

#include <cstdint>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "platform/graphics/graphics.h"

namespace zt {

// backgroundMode: 0 paints the area with the button-face colour, 1 with background, any other value leaves
// it. scale is device pixels per inch; a page larger than area is shrunk to fit.
void DrawSheetPositionPreview(int32_t reverseOrder, Graphics& graphics, CLabelStockTemplate sheet,
                              LabelPrintOptions options, const LabelRect& area, double scale, Color background,
                              int32_t backgroundMode);

// The number of the cell at row, column (from 0, top left) in printing order.
int32_t SheetPositionNumber(int32_t row, int32_t column, int32_t rows, int32_t columns, int32_t order,
                            int32_t reverseOrder);

// The colour of background mode 0; the shell sets it to the desktop theme's.
void SetButtonFaceColour(Color colour);
Color ButtonFaceColour();

}  // namespace zt
