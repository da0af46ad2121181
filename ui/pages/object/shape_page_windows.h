// Registers the windows of the shape and geometry pages with the property sheet window.
#pragma once

namespace zt {

void RegisterShapePageWindows();

}  // namespace zt
