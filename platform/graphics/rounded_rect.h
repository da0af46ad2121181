// Rounded rectangles as four lines and four quarter arcs, shared by object drawing, the design view and the
// label-stock previews. Corner width and height are the full extents of the corner ellipse.
#pragma once

#include "platform/graphics/graphics.h"

namespace zt {

// A negative corner height counts as its absolute value; a negative corner width is kept as it is.
void AddRoundedRectToPath(GraphicsPath& path, int left, int top, int right, int bottom, int cornerWidth,
                          int cornerHeight);
// Strokes the same outline, each line and arc on its own; corner sizes are taken as they are.
void DrawRoundedRect(Graphics& graphics, const Pen& pen, int left, int top, int right, int bottom, int cornerWidth,
                     int cornerHeight);

}  // namespace zt
