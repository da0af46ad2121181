/*
 * Turns two-colour gradients into cairo patterns and fills paths with them. A linear brush keeps
 * its blend as two parallel lists, factors and positions, which SetBlend and SetBlendBellShape
 * replace together and which both ColorAt and CreatePattern read. A path brush builds a mesh of
 * triangles around the mean of its corners. FillPathWithGradient asks a brush for a new pattern,
 * replays the path on the Graphics' context, fills it and releases the pattern.
 */
#include "platform/graphics/gradient_brush.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Alpha is blended like the other channels, each rounded to the nearest whole value: halfway from
// 255 to 0 is 127.5, which gives 128. Factors must stay within 0 to 1 for the result to fit a
// byte.
Color Mix(Color a, Color b, double f) {
  auto lerp = [f](int x, int y) { return static_cast<uint8_t>(std::lround(x + (y - x) * f)); };
  return Color(lerp(a.GetA(), b.GetA()), lerp(a.GetR(), b.GetR()), lerp(a.GetG(), b.GetG()),
               lerp(a.GetB(), b.GetB()));
}

void AddStop(cairo_pattern_t* p, double offset, Color c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                                    c.GetA() / 255.0);
}

void SetCorner(cairo_pattern_t* p, unsigned corner, Color c) {
  cairo_mesh_pattern_set_corner_color_rgba(p, corner, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                                           c.GetA() / 255.0);
}

}  // namespace

LinearGradientBrush::LinearGradientBrush(const RectF& rect, Color first, Color second, LinearGradientMode mode)
    : m_rect(rect), m_first(first), m_second(second), m_mode(mode) {}

void LinearGradientBrush::SetBlend(const std::vector<float>& factors, const std::vector<float>& positions) {
  // Lists of different lengths or with fewer than two entries leave the blend as it was, so the
  // lists are never empty and front() and back() in ColorAt hold.
  if (factors.size() != positions.size() || factors.size() < 2) return;
  m_factors = factors;
  m_positions.clear();
  // A position that is not finite becomes 0, since clamp would let a NaN through.
  for (float p : positions) m_positions.push_back(std::clamp(std::isfinite(p) ? p : 0.0f, 0.0f, 1.0f));
}

void LinearGradientBrush::SetBlendBellShape(float focus, float scale) {
  focus = std::clamp(focus, 0.0f, 1.0f);
  scale = std::clamp(scale, 0.0f, 1.0f);
  // The rise of a normal distribution over two standard deviations each side, stretched to 0..1.
  constexpr int kSteps = 32;
  constexpr double kSpread = 4.0;
  // The curve is cut off at two standard deviations, where erf is not quite -1 or 1; rise()
  // subtracts and divides by these end values to reach exactly 0 and 1.
  const double lo = std::erf(-kSpread / 2), hi = std::erf(kSpread / 2);
  // Slow at both ends and steepest in the middle: t = 0.25 gives about 0.08, t = 0.5 gives 0.5.
  auto rise = [&](double t) { return (std::erf(kSpread * (t - 0.5)) - lo) / (hi - lo); };
  m_factors.clear();
  m_positions.clear();
  for (int i = 0; i <= kSteps; ++i) {
    const double t = double(i) / kSteps;
    m_positions.push_back(float(focus * t));
    m_factors.push_back(float(scale * rise(t)));
  }
  // Starts at 1 because the first loop has already placed the stop at the focus; the two halves
  // make 33 + 32 = 65 stops.
  for (int i = 1; i <= kSteps; ++i) {
    const double t = double(i) / kSteps;
    m_positions.push_back(float(focus + (1.0 - focus) * t));
    m_factors.push_back(float(scale * (1.0 - rise(t))));
  }
}

Color LinearGradientBrush::ColorAt(float position) const {
  position = std::clamp(position, 0.0f, 1.0f);
  if (position <= m_positions.front()) return Mix(m_first, m_second, m_factors.front());
  // Finds the first stop at or past the position, so where two stops share a position the earlier
  // one decides there. With factors {0, 1, 1} at {0, 0.5, 1}, position 0.25 stops at i = 1 and
  // gives 0 + 1 * 0.25 / 0.5 = 0.5.
  for (size_t i = 1; i < m_positions.size(); ++i) {
    if (position <= m_positions[i]) {
      const float span = m_positions[i] - m_positions[i - 1];
      const float f = span > 0 ? m_factors[i - 1] + (m_factors[i] - m_factors[i - 1]) *
                                                        (position - m_positions[i - 1]) / span
                               : m_factors[i];
      return Mix(m_first, m_second, f);
    }
  }
  return Mix(m_first, m_second, m_factors.back());
}

cairo_pattern_t* LinearGradientBrush::CreatePattern() const {
  // Both sizes are divisors in the pattern matrix below, so zero, NaN and infinity are refused;
  // negative sizes pass.
  if (!(m_rect.Width != 0) || !(m_rect.Height != 0) || !std::isfinite(m_rect.Width) ||
      !std::isfinite(m_rect.Height))
    return nullptr;
  // The gradient lives in the unit square, which the pattern matrix stretches over the rectangle: the
  // diagonals meet the corners whatever the rectangle's proportions.
  double x0 = 0, y0 = 0, x1 = 1, y1 = 0;
  switch (m_mode) {
    case LinearGradientMode::Horizontal:
      break;
    case LinearGradientMode::Vertical:
      x1 = 0, y1 = 1;
      break;
    case LinearGradientMode::ForwardDiagonal:
      x1 = 1, y1 = 1;
      break;
    case LinearGradientMode::BackwardDiagonal:
      x0 = 1, y0 = 0, x1 = 0, y1 = 1;
      break;
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (size_t i = 0; i < m_positions.size(); ++i) AddStop(p, m_positions[i], Mix(m_first, m_second, m_factors[i]));
  cairo_matrix_t m;
  // A pattern matrix maps from user space to the pattern. The translation added last acts first:
  // for X = 20 and Width = 50, x = 45 becomes (45 - 20) / 50 = 0.5.
  cairo_matrix_init_scale(&m, 1.0 / m_rect.Width, 1.0 / m_rect.Height);
  cairo_matrix_translate(&m, -m_rect.X, -m_rect.Y);
  cairo_pattern_set_matrix(p, &m);
  // Parts of the path outside the rectangle take the nearest end colour instead of staying
  // unpainted.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  return p;
}

PathGradientBrush::PathGradientBrush(const PointF (&corners)[4], Color centre, Color surround)
    : m_centre(centre), m_surround(surround) {
  std::copy(std::begin(corners), std::end(corners), std::begin(m_corners));
}

PointF PathGradientBrush::GetCentre() const {
  float x = 0, y = 0;
  for (const PointF& c : m_corners) x += c.X, y += c.Y;
  return {x / 4, y / 4};
}

cairo_pattern_t* PathGradientBrush::CreatePattern() const {
  const PointF c = GetCentre();
  cairo_pattern_t* p = cairo_pattern_create_mesh();
  // One triangle from the centre to each side; colours blend linearly across each.
  for (int i = 0; i < 4; ++i) {
    const PointF& a = m_corners[i];
    // The index wraps, so the fourth triangle runs from the last corner back to the first.
    const PointF& b = m_corners[(i + 1) % 4];
    cairo_mesh_pattern_begin_patch(p);
    cairo_mesh_pattern_move_to(p, c.X, c.Y);
    cairo_mesh_pattern_line_to(p, a.X, a.Y);
    cairo_mesh_pattern_line_to(p, b.X, b.Y);
    SetCorner(p, 0, m_centre);
    SetCorner(p, 1, m_surround);
    SetCorner(p, 2, m_surround);
    // A patch of three sides is closed by cairo with its fourth corner on the first point, so
    // corner 3 needs the centre's colour as corner 0 does.
    SetCorner(p, 3, m_centre);
    cairo_mesh_pattern_end_patch(p);
  }
  return p;
}

void FillPathWithGradient(Graphics& graphics, const GradientBrush& brush, const GraphicsPath& path) {
  cairo_pattern_t* pattern = brush.CreatePattern();
  if (!pattern) return;
  // GetCairo draws the waiting bars first, so they end up beneath this fill.
  cairo_t* cr = graphics.GetCairo();
  cairo_save(cr);
  cairo_new_path(cr);
  for (const auto& op : path.GetOps()) {
    switch (op.kind) {
      case GraphicsPath::OpKind::Move:
        cairo_move_to(cr, op.p[0].X, op.p[0].Y);
        break;
      case GraphicsPath::OpKind::Line:
        cairo_line_to(cr, op.p[0].X, op.p[0].Y);
        break;
      case GraphicsPath::OpKind::Curve:
        cairo_curve_to(cr, op.p[0].X, op.p[0].Y, op.p[1].X, op.p[1].Y, op.p[2].X, op.p[2].Y);
        break;
      case GraphicsPath::OpKind::Close:
        cairo_close_path(cr);
        break;
    }
  }
  cairo_set_fill_rule(cr, path.GetFillMode() == FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                   : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source(cr, pattern);
  double x1, y1, x2, y2;
  // The extents must be read while the path is still there, as cairo_fill consumes it.
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  const Graphics::ClipScope clip(graphics, x1, y1, x2, y2);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
}

}  // namespace zt
