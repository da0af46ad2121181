// What the design view shows in place of a barcode or text whose data cannot print as it is: the box crossed
// out in red with the reason inside it. A symbol of other data, or a text cut off, would look right and be wrong.
#pragma once

#include <string>

#include "platform/graphics/geometry.h"

namespace zt {

class Graphics;

// The reason as it is laid out: the program's words left to right, each quoted data in its own direction.
std::string ReasonInItsDirection(const std::string& why);

// frame: the symbol's frame in twips, y up, turned by `rotation` degrees about its lower-left corner as the
// symbol would be. why: the reason, in the program's text. readable: the label's edges, where the screen shows
// anything: the reason is set in the part of the frame that lies on the label (all of it when empty).
void DrawRefusedSymbol(Graphics& graphics, const RectL& frame, double rotation, const std::string& why,
                       const RectL& readable = {});

}  // namespace zt
