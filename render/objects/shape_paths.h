// Outlines of the shapes that label objects draw: arrows and regular polygons or stars.
#pragma once

#include <vector>

#include "platform/graphics/gradient_brush.h"
#include "platform/graphics/graphics.h"

namespace zt {

// What fills a shape: a solid or hatch brush, or a gradient (at most one of them set).
struct ShapeFill {
  const Brush* brush = nullptr;
  const GradientBrush* gradient = nullptr;
  bool Empty() const { return !brush && !gradient; }
};
void FillShapePath(Graphics& graphics, const ShapeFill& fill, const GraphicsPath& path);

// An arrow outline in the rectangle (left <= right, top <= bottom): head length and shaft width in percent,
// styles 0 to 5 (plain, rounded tail either way, notched tail, swept-back barbs, both).
void AddArrowToPath(GraphicsPath& path, int left, int top, int right, int bottom, int headLength, int shaftWidth,
                    int style);

// The vertices of a regular polygon (or, with star 1, a star of twice as many points) in the frame; the first
// vertex lies at `shift` degrees from straight above the centre in a y-up space. Empty for fewer than 3 or
// more than 360 vertices and for a star flag other than 0 and 1.
std::vector<PointF> PolygonShapePoints(int vertices, int x, int y, int w, int h, int shift, int star,
                                       int innerRadius);
// Fills with `fill` when it holds a brush, outlines with `pen` when given (join 1 bevel, 2 round).
void DrawPolygonShape(Graphics& graphics, const Pen* pen, const ShapeFill* fill, int vertices, int x, int y, int w,
                      int h, int shift, int lineJoin, int star, int innerRadius);

}  // namespace zt
