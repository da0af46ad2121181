// The outline of a label of a stock and of the stock's regions, placed on a rectangle (twips, y up), as
// regions that clip the drawing of a label and as the outline that print preview shows.
#pragma once

#include <memory>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "platform/graphics/region.h"

namespace zt {

class Graphics;

// index -1 the label's own shape on rect, 0 .. regionCount - 1 a region of the stock placed on it; null for
// any other index. With a graphics the shape's outline is drawn on it in black. A shape other than 'R', 'C'
// and 'E' gives an empty region.
std::unique_ptr<Region> BuildLabelShapeRegion(const CLabelStockTemplate& stock, int index, const LabelRect& rect,
                                              Graphics* graphics = nullptr);

// The label's shape with the stock's regions: the first added region ('O') narrows the label to itself,
// later added regions join in full, cut-outs are removed. Null for a stock without regions whose shape is not
// 'R', 'C' or 'E'.
std::unique_ptr<Region> BuildLabelClipRegion(CLabelStockTemplate stock, const LabelRect& rect);

// Rectangles that lie inside the label's clip on rect: for a label without regions shaped 'R' or 'C', its
// whole rectangle, or with rounded corners rectangles that reach out to the corners' arcs; none for any other.
std::vector<RectF> LabelShapeInterior(CLabelStockTemplate stock, const LabelRect& rect);

// The outline of a label without regions whose shape is 'R', 'C' or 'E', in black; nothing otherwise.
void DrawLabelOutline(Graphics* graphics, const CLabelStockTemplate& stock, const LabelRect& rect);

}  // namespace zt
