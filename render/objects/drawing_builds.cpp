/*
 * Keeps a per-thread tally of how label objects came to be drawn and tells which print passes draw
 * an object's graphics.
 */
#include "render/objects/drawing_builds.h"

#include "model/label_object.h"
#include "platform/core/internal_fault.h"

namespace zt {

DrawingBuilds& ObjectDrawingBuilds() {
  thread_local DrawingBuilds builds;
  return builds;
}

bool DrawnOnPass(const CLabelObject& object, int32_t pass) {
  // With nativeMode 1, say, an object is drawn on pass 0 alone.
  return pass == 0 || (pass == 2 && object.nativeMode == 0) || (pass == 4 && object.nativeMode == 2);
}

void UnplacedPrintDrawing(const CLabelObject& object) {
  ++ObjectDrawingBuilds().unplaced;
  ReportInternalFault(std::string("a ") + (object.kind == kindBarcode ? "barcode" : "text") +
                      " was printed without the placing its check made");
}

}  // namespace zt
