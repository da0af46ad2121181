#include "render/objects/drawing_builds.h"

#include <cassert>
#include <cstdio>

#include "model/label_object.h"

namespace zt {

DrawingBuilds& ObjectDrawingBuilds() {
  thread_local DrawingBuilds builds;
  return builds;
}

void UnplacedPrintDrawing(const CLabelObject& object) {
  ++ObjectDrawingBuilds().unplaced;
  std::fprintf(stderr, "Zentagra: internal error: a %s was printed without the placing its check made\n",
               object.kind == kindBarcode ? "barcode" : "text");
  assert(!"a print drew an object without its placing");
}

}  // namespace zt
