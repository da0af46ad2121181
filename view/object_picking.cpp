/*
 * Objects are tested as stored, negative extents included. HitTestObjects walks a list from its
 * end until Hits accepts an entry; Hits picks the shape test by kind and, for a group, calls
 * HitTestObjects again on the children with the same point, so children lie in the same
 * coordinates as their group. The selection functions work on list indices alone.
 */
#include "view/object_picking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "view/round_to_nearest_int.h"

namespace zt {

LabelPoint SnapPointToGrid(LabelPoint point, double spacing) {
  if (!(spacing > 0.0)) return point;
  const double qx = std::trunc(point.x / spacing) * spacing;
  const double qy = std::trunc(point.y / spacing) * spacing;
  // x can only step up from the truncated line and y only down: at spacing 180, 91 gives 180 and
  // -91 gives -180.
  const double x = point.x - qx <= spacing / 2 ? qx : qx + spacing;
  const double y = point.y - qy >= -spacing / 2 ? qy : qy - spacing;
  return {RoundToNearestInt(x), RoundToNearestInt(y)};
}

namespace {

bool InsideFrame(const CLabelObject& o, int64_t u, int64_t v) {
  const int64_t x0 = o.left, x1 = int64_t(o.left) + o.width, y0 = o.top, y1 = int64_t(o.top) + o.height;
  // Low edges count and high edges do not; left 2000 with width -1000 covers 1000 to 1999.
  return std::min(x0, x1) <= u && u < std::max(x0, x1) && std::min(y0, y1) <= v && v < std::max(y0, y1);
}

bool HitsEllipse(const CLabelObject& o, int64_t u, int64_t v) {
  const int64_t cx = (2 * int64_t(o.left) + o.width - 1) / 2;
  const int64_t cy = (2 * int64_t(o.top) + o.height + 1) / 2;
  const int64_t a = cx - o.left;
  const int64_t b = std::llabs(cy - o.top);
  // A height of -1 gives b = 0, which would divide by zero below.
  if (b == 0) return false;
  const double ratio = double(a) / double(b);
  const double du = double(u - cx), dv = double(v - cy);
  // Scaling dv by a/b turns the ellipse into a circle of radius a.
  return du * du + dv * dv * ratio * ratio <= double(a) * double(a);
}

bool HitsLine(const CLabelObject& o, int64_t u, int64_t v) {
  const int64_t x = o.left, y = o.top, w = o.width, h = o.height;
  // A band of 72 twips either side.
  if (std::llabs(w) < 10) return ((y >= v && v > y + h) || (y <= v && v < y + h)) && std::llabs(x - u) < 72;
  const double m = double(h) / double(w);
  // Comparing intercepts measures the band vertically, not square to the line.
  const bool within = std::fabs((v - u * m) - (y - x * m)) < 72.0;
  return within && ((x <= u && u < x + w) || (x + w < u && u <= x));
}

bool Hits(const CLabelObject& o, int64_t u, int64_t v, bool currentGroup) {
  switch (o.kind) {
    case kindRectangle:
    case kindBarcode:
    case kindImage:
    case kindText:
    case kindRfid:
    case kindFim:
      return InsideFrame(o, u, v);
    case kindEllipse:
      return HitsEllipse(o, u, v);
    case kindLine:
      return HitsLine(o, u, v);
    case kindGroup:
      if (currentGroup) return InsideFrame(o, u, v);
      // No current group is passed down, so a nested group is also hit only through its children.
      return HitTestObjects(o.children, int32_t(u), int32_t(v)) != -1;
    default:
      return false;
  }
}

}  // namespace

int32_t HitTestObjects(const std::vector<std::unique_ptr<CLabelObject>>& list, int32_t u, int32_t v,
                       int32_t currentGroup) {
  for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i)
    if (list[i] && Hits(*list[i], u, v, i == currentGroup)) return i;
  return -1;
}

int32_t FindInSelection(const std::vector<int32_t>& selection, int32_t index) {
  const auto it = std::find(selection.begin(), selection.end(), index);
  return it == selection.end() ? -1 : static_cast<int32_t>(it - selection.begin());
}

void SelectObjectIndex(std::vector<int32_t>& selection, int32_t& current, bool toggle, int32_t index) {
  if (!toggle) {
    selection.clear();
    if (index != -1) {
      // current changes only on a hit; a plain click on nothing leaves it as it was.
      selection.push_back(index);
      current = index;
    }
    return;
  }
  if (index == -1) return;
  const int32_t at = FindInSelection(selection, index);
  if (at == -1) {
    selection.push_back(index);
    current = index;
  } else {
    selection.erase(selection.begin() + at);
    // The last remaining entry becomes current even if the removed one was not.
    current = selection.empty() ? -1 : selection.back();
  }
}

}  // namespace zt
