// Line ends with anchors: shapes drawn at a line's end, scaled by the pen width, as GDI+ numbers them.
#pragma once

#include "platform/graphics/graphics.h"

namespace zt {

// 0 to 3 are the plain caps (flat, square, round, triangle); these are the anchors.
enum LineAnchor : int {
  anchorNone = 0x10,
  anchorSquare = 0x11,
  anchorRound = 0x12,
  anchorDiamond = 0x13,
  anchorArrow = 0x14,
};

// Square, round and diamond anchors are centred on the end point, twice the pen width across; the arrow has
// its tip at the end point and is twice the pen width long and wide, the line stopping at its base.
void DrawLineWithEnds(Graphics& graphics, const Pen& pen, PointF start, PointF end, int startCap, int endCap);

}  // namespace zt
