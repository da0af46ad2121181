#include "view/design_colours.h"

namespace zt {

DesignColours& CurrentDesignColours() {
  // Black and black until the first design view sets its own.
  static DesignColours colours{Color(0, 0, 0), Color(0, 0, 0)};
  return colours;
}

}  // namespace zt
