/*
 * Draws a straight line whose ends each carry a plain cap or a filled anchor shape. Plain caps go
 * to a copy of the pen; an anchor gives its end a flat cap and is painted after the line, in the
 * pen's colour.
 */
#include "platform/graphics/line_anchors.h"

#include <cmath>
#include <vector>

namespace zt {

namespace {

// anchorNone (0x10) lies just below this range, so PlainCap gets it and makes the end flat.
bool IsAnchor(int cap) { return cap >= anchorSquare && cap <= anchorArrow; }

LineCap PlainCap(int cap) {
  switch (cap) {
    case 1:
      return LineCap::Square;
    case 2:
      return LineCap::Round;
    case 3:
      return LineCap::Triangle;
    default:
      return LineCap::Flat;
  }
}

// The anchor at `at`, with `along` the unit direction pointing out of the line.
void DrawAnchor(Graphics& g, const SolidBrush& brush, int anchor, PointF at, PointF along, float size) {
  const PointF across{-along.Y, along.X};
  const float r = size / 2;
  // u runs outwards along the line and v across it, so negative u lies back towards the line.
  auto pt = [&](float u, float v) { return PointF{at.X + along.X * u + across.X * v, at.Y + along.Y * u + across.Y * v}; };
  switch (anchor) {
    case anchorSquare:
      g.FillPolygon(brush, {pt(-r, -r), pt(r, -r), pt(r, r), pt(-r, r)});
      break;
    case anchorRound:
      g.FillEllipse(brush, RectF{at.X - r, at.Y - r, size, size});
      break;
    case anchorDiamond:
      g.FillPolygon(brush, {pt(-r, 0), pt(0, -r), pt(r, 0), pt(0, r)});
      break;
    case anchorArrow:
      g.FillPolygon(brush, {pt(0, 0), pt(-size, -r), pt(-size, r)});
      break;
    default:
      break;
  }
}

}  // namespace

void DrawLineWithEnds(Graphics& graphics, const Pen& pen, PointF start, PointF end, int startCap, int endCap) {
  const float dx = end.X - start.X, dy = end.Y - start.Y;
  const float length = std::hypot(dx, dy);
  // A line of no length would divide by zero; with this direction its anchors are still drawn.
  const PointF dir = length > 0 ? PointF{dx / length, dy / length} : PointF{1, 0};
  const float size = 2 * (pen.GetWidth() > 0 ? pen.GetWidth() : 1.0f);

  Pen linePen(pen);
  linePen.SetLineCap(IsAnchor(startCap) ? LineCap::Flat : PlainCap(startCap),
                     IsAnchor(endCap) ? LineCap::Flat : PlainCap(endCap));
  // An arrow's tip is the end point: the line stops at its base so that no cap shows past the tip.
  PointF a = start, b = end;
  // The second cut gets only what the first left, so two arrows cannot cross: with length 10 and
  // size 8 the start takes 8, the end 2, and no line is drawn.
  float room = length;
  if (startCap == anchorArrow && room > 0) {
    const float cut = std::min(size, room);
    a = {start.X + dir.X * cut, start.Y + dir.Y * cut};
    room -= cut;
  }
  if (endCap == anchorArrow && room > 0) {
    const float cut = std::min(size, room);
    b = {end.X - dir.X * cut, end.Y - dir.Y * cut};
  }
  if (length > 0 && (a.X != b.X || a.Y != b.Y)) graphics.DrawLine(linePen, a, b);

  const SolidBrush brush(pen.GetColor());
  if (IsAnchor(startCap)) DrawAnchor(graphics, brush, startCap, start, PointF{-dir.X, -dir.Y}, size);
  if (IsAnchor(endCap)) DrawAnchor(graphics, brush, endCap, end, dir, size);
}

}  // namespace zt
