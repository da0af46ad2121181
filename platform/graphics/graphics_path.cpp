/*
 * Builds a path as a list of move, line, curve and close operations, with shapes reduced to those
 * four. m_figureOpen decides whether the next point starts a figure or is joined to the last one
 * by a line, so lines, curves and arcs added in a row form one outline until StartFigure or
 * CloseFigure ends it. Rectangles, ellipses, pies and polygons start and close a figure of their
 * own. Arcs first turn their angles into ellipse parameters and are then stored as cubic curves.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/graphics.h"

namespace zt {

namespace {

constexpr double kPi = std::numbers::pi;

// GDI+ measures arc angles along the ray from the centre; the ellipse's own parameter differs unless it is a circle.
double EllipseParameter(double degrees, double a, double b) {
  double r = degrees * kPi / 180.0;
  // With a = 2 and b = 1, 45 degrees gives atan2(2, 1) scaled alike, about 63.4 degrees. atan2
  // stays within half a turn of zero, so 450 degrees gives 63.4 too, and the turn added below
  // makes it 423.4.
  double t = std::atan2(a * std::sin(r), b * std::cos(r));
  // Keep the parameter in the same turn as the angle.
  double turns = std::floor((r - t + kPi) / (2 * kPi));
  return t + turns * 2 * kPi;
}

}  // namespace

void GraphicsPath::LineOrMoveTo(PointF p) {
  if (!m_figureOpen) {
    m_ops.push_back({OpKind::Move, {p, {}, {}}});
    m_figureOpen = true;
  } else {
    m_ops.push_back({OpKind::Line, {p, {}, {}}});
  }
}

void GraphicsPath::StartFigure() { m_figureOpen = false; }

void GraphicsPath::CloseFigure() {
  // With no figure open nothing is recorded, so a second call in a row is harmless.
  if (m_figureOpen) m_ops.push_back({OpKind::Close, {}});
  m_figureOpen = false;
}

void GraphicsPath::Reset() {
  m_ops.clear();
  m_figureOpen = false;
}

void GraphicsPath::AddLine(PointF a, PointF b) {
  LineOrMoveTo(a);
  LineOrMoveTo(b);
}

void GraphicsPath::AddLines(const std::vector<PointF>& points) {
  for (PointF p : points) LineOrMoveTo(p);
}

void GraphicsPath::AddBezier(PointF p1, PointF p2, PointF p3, PointF p4) {
  LineOrMoveTo(p1);
  // A curve stores its two control points and its end; it starts where the operation before it
  // ended, which is why p1 must go in first.
  m_ops.push_back({OpKind::Curve, {p2, p3, p4}});
}

void GraphicsPath::AddArc(const RectF& rect, float startAngle, float sweepAngle) {
  double a = rect.Width / 2.0, b = rect.Height / 2.0;
  double cx = rect.X + a, cy = rect.Y + b;
  double sweep = std::clamp<double>(sweepAngle, -360.0, 360.0);
  double t0 = EllipseParameter(startAngle, a, b);
  double t1;
  // A full turn is set directly, since its two end angles name the same point and rounding could
  // fold the sweep to almost nothing.
  if (std::fabs(sweep) >= 360.0) {
    t1 = t0 + (sweep > 0 ? 2 * kPi : -2 * kPi);
  } else {
    t1 = EllipseParameter(startAngle + sweep, a, b);
    while (sweep > 0 && t1 < t0) t1 += 2 * kPi;
    while (sweep < 0 && t1 > t0) t1 -= 2 * kPi;
  }
  auto at = [&](double t) { return PointF{float(cx + a * std::cos(t)), float(cy + b * std::sin(t))}; };
  LineOrMoveTo(at(t0));
  // Each segment covers at most a quarter turn: 100 degrees takes two. The small subtraction keeps
  // rounding from giving a full circle a fifth, and a zero sweep still gets one.
  int segments = std::max(1, int(std::ceil(std::fabs(t1 - t0) / (kPi / 2) - 1e-9)));
  double step = (t1 - t0) / segments;
  // The length of the control arms relative to the radius, about 0.5523 for a quarter turn. It is
  // negative for a negative sweep, which points the arms the other way.
  double k = 4.0 / 3.0 * std::tan(step / 4.0);
  for (int i = 0; i < segments; ++i) {
    double s = t0 + i * step, e = s + step;
    PointF p1{float(cx + a * (std::cos(s) - k * std::sin(s))), float(cy + b * (std::sin(s) + k * std::cos(s)))};
    PointF p2{float(cx + a * (std::cos(e) + k * std::sin(e))), float(cy + b * (std::sin(e) - k * std::cos(e)))};
    m_ops.push_back({OpKind::Curve, {p1, p2, at(e)}});
  }
}

void GraphicsPath::AddRectangle(const RectF& r) {
  StartFigure();
  AddLines({{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}});
  CloseFigure();
}

void GraphicsPath::AddRoundedRectangle(const RectF& r, float rx, float ry) {
  // Radii lose their sign and stop at half a side: 15 by 15 on a 100 x 20 rectangle becomes 15 by
  // 10.
  rx = std::clamp(std::fabs(rx), 0.0f, std::fabs(r.Width) / 2);
  ry = std::clamp(std::fabs(ry), 0.0f, std::fabs(r.Height) / 2);
  if (rx == 0 || ry == 0) {
    AddRectangle(r);
    return;
  }
  StartFigure();
  float d = 2 * rx, e = 2 * ry;
  // The order of the corners matters: each arc is joined to the one before by a line, which forms
  // the straight edge, and closing the figure draws the last edge.
  AddArc({r.X + r.Width - d, r.Y, d, e}, 270, 90);
  AddArc({r.X + r.Width - d, r.Y + r.Height - e, d, e}, 0, 90);
  AddArc({r.X, r.Y + r.Height - e, d, e}, 90, 90);
  AddArc({r.X, r.Y, d, e}, 180, 90);
  CloseFigure();
}

void GraphicsPath::AddEllipse(const RectF& rect) {
  StartFigure();
  AddArc(rect, 0, 360);
  CloseFigure();
}

void GraphicsPath::AddPie(const RectF& rect, float startAngle, float sweepAngle) {
  StartFigure();
  // Starting at the centre makes the line to the arc one radius; closing the figure draws the
  // other.
  LineOrMoveTo({rect.X + rect.Width / 2, rect.Y + rect.Height / 2});
  AddArc(rect, startAngle, sweepAngle);
  CloseFigure();
}

void GraphicsPath::AddPolygon(const std::vector<PointF>& points) {
  if (points.empty()) return;
  StartFigure();
  AddLines(points);
  CloseFigure();
}

}  // namespace zt
