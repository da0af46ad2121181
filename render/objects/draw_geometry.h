// Where CLabelObject::Draw places an object: the frame it is drawn in, and the offset its rotation moves it by.
// A barcode's check takes its symbol's frame from here, so the size it judges is the size drawn.
#pragma once

#include <cstdint>

namespace zt {

class CLabelObject;

struct ObjectDrawGeometry {
  double dx = 0.0, dy = 0.0;  // the rotation's offset
  // The normalised frame (twips, y up): width and height positive.
  int32_t x = 0, y = 0, w = 0, h = 0;
};

ObjectDrawGeometry DrawGeometryOf(const CLabelObject& object);

}  // namespace zt
