/*
 * Computes arrow, polygon and star outlines inside a given frame. AddArrowToPath only appends a
 * closed figure and leaves painting to its caller, while DrawPolygonShape gets its vertices from
 * PolygonShapePoints and fills them through FillShapePath. No state is kept between calls.
 */
#include "render/objects/shape_paths.h"

#include <cmath>
#include <cstdlib>

namespace zt {

void FillShapePath(Graphics& graphics, const ShapeFill& fill, const GraphicsPath& path) {
  // A gradient wins if both are set.
  if (fill.gradient)
    FillPathWithGradient(graphics, *fill.gradient, path);
  else if (fill.brush)
    graphics.FillPath(*fill.brush, path);
}

void AddArrowToPath(GraphicsPath& path, int L, int T, int R, int B, int a, int s, int style) {
  if (style < 0 || style > 5) return;
  const int H = B - T, W = R - L;
  // Percent of the height left on each side of the shaft: s = 50 gives 25, so a height of 200 puts
  // the shaft edges at B - 50 and B - 150.
  const int m = (100 - s) / 2;
  const int yS1 = B - std::abs(H) * m / 100;
  const int yS2 = B - std::abs(H) * (100 - m) / 100;
  const int yMid = B - std::abs(H / 2);
  // The head starts here: a = 60 over a width of 200 gives L + 120, leaving 80 for the head.
  const int xH = L + std::abs(W) * a / 100;
  const int dN = std::abs(H) * (100 - a) / 300;
  const int dB = std::abs(W) * (100 - a) / 300;
  auto P = [](int x, int y) { return PointF{float(x), float(y)}; };

  path.StartFigure();
  if (style == 1 || style == 2) {
    // Doubled because a quarter arc spans only half of its ellipse's box each way.
    const float bw = float(2 * std::abs(xH - L)), bh = float(2 * std::abs(B - yS1));
    if (style == 1) {
      path.AddArc(RectF{float(L), float(yS1), bw, bh}, 180, 90);
      path.AddLines({P(xH, B), P(R, yMid), P(xH, T), P(xH, yS2)});
      path.AddArc(RectF{float(L), float(yS2), bw, bh}, 270, -90);
    } else {
      path.AddArc(RectF{float(L), float(T - std::abs(H) * m / 100), bw, bh}, 180, -90);
      path.AddLines({P(xH, yS2), P(xH, T), P(R, yMid), P(xH, B), P(xH, yS1)});
      path.AddArc(RectF{float(L), float(T + std::abs(H) * (100 - 3 * m) / 100), bw, bh}, 90, 90);
    }
    path.CloseFigure();
    return;
  }
  // Joining the shaft a third of the head length nearer the tip leaves the head's corners swept
  // back.
  const int barb = style >= 4 ? xH + dB : xH;
  std::vector<PointF> points{P(L, yS1), P(barb, yS1), P(xH, B), P(R, yMid), P(xH, T), P(barb, yS2), P(L, yS2)};
  if (style == 3 || style == 5) points.push_back(P(L + dN, yMid));
  path.AddLines(points);
  path.CloseFigure();
}

std::vector<PointF> PolygonShapePoints(int n, int x, int y, int w, int h, int shift, int star, int inner) {
  if (n < 3 || n > 360 || (star != 0 && star != 1)) return {};
  constexpr double kPi = 3.141592654;
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  const double rx = std::fabs(w / 2.0), ry = std::fabs(h / 2.0);
  const double step = 360.0 / n;
  const double irx = rx * inner / 100.0, iry = ry * inner / 100.0;
  std::vector<PointF> points;
  points.reserve(star ? 2 * n : n);
  for (int k = 0; k < n; ++k) {
    const double a = (shift + k * step) * kPi / 180.0;
    points.push_back({float(rx * std::sin(a) + cx), float(ry * std::cos(a) + cy)});
    if (star) {
      // Half a step on, so an inner point falls midway between outer ones: 36 degrees for n = 5.
      const double b = a + step / 2.0 * kPi / 180.0;
      points.push_back({float(irx * std::sin(b) + cx), float(iry * std::cos(b) + cy)});
    }
  }
  return points;
}

void DrawPolygonShape(Graphics& graphics, const Pen* pen, const ShapeFill* fill, int n, int x, int y, int w, int h,
                      int shift, int lineJoin, int star, int inner) {
  const std::vector<PointF> points = PolygonShapePoints(n, x, y, w, h, shift, star, inner);
  if (points.empty()) return;
  if (fill && !fill->Empty()) {
    GraphicsPath path(FillMode::Alternate);
    path.AddPolygon(points);
    FillShapePath(graphics, *fill, path);
  }
  // Drawn after the fill so the outline stays on top; other join values keep the pen's own join.
  if (pen) {
    Pen outline(*pen);
    if (lineJoin == 1) outline.SetLineJoin(LineJoin::Bevel);
    if (lineJoin == 2) outline.SetLineJoin(LineJoin::Round);
    graphics.DrawPolygon(outline, points);
  }
}

}  // namespace zt
