// The program-wide current colours: new objects take them, the colour pick tool and the colour bar set them.
#pragma once

#include "platform/graphics/color.h"

namespace zt {

struct DesignColours {
  Color foreground = Color(0, 0, 0);
  Color background = Color(255, 255, 255);
};

// Shared by every design view; a new view starts them at opaque black and white (both black before any).
DesignColours& CurrentDesignColours();

}  // namespace zt
