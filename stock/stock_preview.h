// The small picture of a whole label sheet that every stock dialog shows: the page with its shadow and the
// grid of labels, each drawn as its outline or, when the stock has regions, as the printable area its regions
// and cut-outs leave. Coordinates are device pixels of the graphics; template lengths are in the given unit.
#pragma once

#include <cstdint>
#include <memory>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"

namespace zt {

// Background of the area around the frame: the face colour of dialogs, or the given colour.
enum PreviewBackground : int32_t { kPreviewFace = 0, kPreviewColour = 1 };

// Draws the sheet into frame (its top-left anchors the page). zoom is pixels per inch at full size; a page
// larger than the frame is shrunk to fit. backgroundColour is 0x00BBGGRR; unit 0 inches, 1 mm, 2 cm.
void DrawStockTemplatePreview(Graphics& graphics, CLabelStockTemplate stock, LabelRect frame, double zoom,
                              uint32_t backgroundColour, int32_t backgroundMode, int32_t unit);

// slot -1: the label outline on label with the given corners (pixels); 0 to 14: that region slot placed from
// the page's corner and the margins. Null for a slot at or above the region count. A shape other than 'R', 'C'
// and 'E' gives an empty region.
std::unique_ptr<Region> CreateLabelShapeRegion(const CLabelStockTemplate& stock, int32_t slot, LabelRect label,
                                               int32_t cornerWidth, int32_t cornerHeight, double scale,
                                               double cornerFactor, LabelRect page);

// Fills the rectangle grown by 5 pixels with the dialog face colour (an empty preview).
void ErasePreviewArea(Graphics& graphics, LabelRect rect);

}  // namespace zt
