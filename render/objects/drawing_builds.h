// How often label objects were drawn from the objects themselves (a symbol built, a text laid out, a shape or a
// picture drawn) rather than painted from a placing, on this thread. A print builds each object of a label once:
// its check places the symbols and texts on the page and their drawings paint what was judged. Tests and
// benchmarks read the counts.
#pragma once

#include <cstdint>

namespace zt {

class CLabelObject;

struct DrawingBuilds {
  uint64_t built = 0;
  // Drawings of a print that found no placing where the print's check places one: each is a fault of the road
  // that printed, not of the label.
  uint64_t unplaced = 0;
};
DrawingBuilds& ObjectDrawingBuilds();

// Whether a print's stage `pass` draws the object (0: a print of graphics alone; 2 and 4: the graphics of a print
// in a printer's own commands, beside stages 1 and 3, which send the commands of the objects routed to them).
bool DrawnOnPass(const CLabelObject& object, int32_t pass);

// One more object drawn from itself.
inline void CountDrawingBuilt() { ++ObjectDrawingBuilds().built; }

// A print draws an object whose placing is missing: counted, and an internal fault (platform/core/internal_fault.h).
// The object is then drawn from itself, so that the label still prints.
void UnplacedPrintDrawing(const CLabelObject& object);

}  // namespace zt
