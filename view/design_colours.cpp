#include "view/design_colours.h"

namespace zt {

DesignColours& CurrentDesignColours() {
  static DesignColours colours;
  return colours;
}

}  // namespace zt
