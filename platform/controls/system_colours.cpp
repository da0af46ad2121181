/*
 * Holds one process-wide set of desktop colours that controls read and a caller may replace.
 */
#include "platform/controls/system_colours.h"

namespace zt {
namespace {
SystemColours& Colours() {
  static SystemColours colours;
  return colours;
}
}  // namespace

const SystemColours& CurrentSystemColours() { return Colours(); }
void SetSystemColours(const SystemColours& colours) { Colours() = colours; }

}  // namespace zt
