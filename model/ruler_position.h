// Where the design view's rulers and the Dimension page place an object: its box's top-left corner, in twips
// right of and down from the label's top-left corner, signed (left of or above the label is negative), whichever
// way the box is stored.
#pragma once

#include <algorithm>

#include "model/label_object.h"

namespace zt {

inline double RulerLeft(const CLabelObject& o) { return std::min(double(o.left), double(o.left) + o.width); }
inline double RulerTop(const CLabelObject& o) { return -std::max(double(o.top), double(o.top) + o.height); }

}  // namespace zt
