/*
 * Draws shapes, pictures and barcode modules on a cairo context with GDI+ style state. The world
 * transform, the page unit and scale, and the matrix the context came with are joined in
 * FullMatrix and handed to cairo by ApplyMatrix. Fill and draw calls lay down a path, then
 * FillCurrentPath or StrokeCurrentPath sets the source and paints inside a ClipScope; while
 * m_placing is set, shapes go to the Place functions instead. Solid rectangles between BeginBars
 * and EndBars wait in m_bars, so calls that paint something else or change cairo's state must
 * flush them first.
 */
#include "platform/graphics/graphics.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_internal.h"
#include "platform/graphics/placed_drawing.h"

namespace zt {

// What Save keeps beside cairo's own state. The clip is not here: it comes back through the
// cairo_restore that matches each entry.
struct Graphics::State {
  GraphicsState id;
  Matrix world;
  Unit pageUnit;
  float pageScale;
  SmoothingMode smoothing;
  InterpolationMode interpolation;
};

namespace {

// The matrix goes to cairo in the order xx, yx, xy, yy, so m12 is yx and m21 is xy; FromCairo
// reads them back in that same order.
cairo_matrix_t ToCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
  return c;
}

Matrix FromCairo(const cairo_matrix_t& c) { return Matrix(c.xx, c.yx, c.xy, c.yy, c.x0, c.y0); }

}  // namespace

// ---- Pen

Pen::Pen(const Brush& brush, float width) : m_width(width), m_brush(brush.Clone()) {
  // For other brushes m_color keeps its default, and SetPen paints with the cloned brush.
  if (brush.GetType() == Brush::Type::Solid) m_color = static_cast<const SolidBrush&>(brush).GetColor();
}

// Each pen owns its brush, so a copy needs a clone of it.
Pen::Pen(const Pen& other)
    : m_color(other.m_color), m_width(other.m_width), m_dash(other.m_dash), m_startCap(other.m_startCap),
      m_endCap(other.m_endCap), m_join(other.m_join), m_miterLimit(other.m_miterLimit),
      m_brush(other.m_brush ? other.m_brush->Clone() : nullptr) {}

Pen& Pen::operator=(const Pen& other) {
  if (this != &other) {
    // The copy, and with it the clone of the brush, is complete before any member of this pen
    // changes.
    Pen copy(other);
    std::swap(m_color, copy.m_color);
    m_width = copy.m_width;
    m_dash = copy.m_dash;
    m_startCap = copy.m_startCap;
    m_endCap = copy.m_endCap;
    m_join = copy.m_join;
    m_miterLimit = copy.m_miterLimit;
    m_brush = std::move(copy.m_brush);
  }
  return *this;
}

Pen::~Pen() = default;

// The brush has to go, because SetPen prefers a brush to the colour.
void Pen::SetColor(Color color) {
  m_color = color;
  m_brush.reset();
}

// ---- Graphics

Graphics::Graphics(Bitmap& target)
    : Graphics(cairo_create(target.GetSurface()), target.GetDpiX(), target.GetDpiY(), false, true) {}

// Takes a reference of its own, which the destructor gives back; the caller's reference is
// untouched.
Graphics::Graphics(cairo_t* cr, double dpiX, double dpiY) : Graphics(cairo_reference(cr), dpiX, dpiY, false, true) {}

// Takes over the caller's reference to cr. A resolution that is zero, negative or NaN becomes 96.
Graphics::Graphics(cairo_t* cr, double dpiX, double dpiY, bool vector, bool /*adopt*/)
    : m_cr(cr), m_dpiX(dpiX > 0 ? dpiX : 96.0), m_dpiY(dpiY > 0 ? dpiY : 96.0), m_vector(vector) {
  Init();
}

void Graphics::Init() {
  static std::atomic<uint64_t> identities{0};
  m_identity = ++identities;
  m_bars = std::make_unique<BarBatch>();
  cairo_matrix_t base;
  cairo_get_matrix(m_cr, &base);
  // Must be read before ApplyMatrix runs, which replaces the context's matrix with one built on
  // this base.
  m_base = FromCairo(base);
  cairo_save(m_cr);  // balanced in the destructor, so a caller's context comes back as it was lent
  SetSmoothingMode(SmoothingMode::Default);
  ApplyMatrix();
}

// Waiting bars are drawn while the last matrix and clip still hold. Then comes one cairo_restore
// for each Save left open and one for the save in Init, before the reference is dropped.
Graphics::~Graphics() {
  FlushBars();
  DropDeferredClips(0);
  for (size_t i = 0; i < m_saved.size(); ++i) cairo_restore(m_cr);
  cairo_restore(m_cr);
  cairo_destroy(m_cr);
}

// How many page units make an inch. For pixel units that is the horizontal resolution, and
// FullMatrix uses no conversion for them.
double Graphics::PageUnitsPerInch() const {
  switch (m_pageUnit) {
    case Unit::World:
    case Unit::Pixel:
      return m_dpiX;
    case Unit::Display:
      return m_vector ? 100.0 : m_dpiX;
    case Unit::Point:
      return 72.0;
    case Unit::Inch:
      return 1.0;
    case Unit::Document:
      return 300.0;
    case Unit::Millimeter:
      return 25.4;
  }
  return m_dpiX;
}

// With row vectors the product reads from left to right: world, then page, then base. For inches
// at a scale of 1/1440 and 72 device units an inch, kx is 72 / 1 / 1440 = 0.05, so 1440 world
// units cover 72 device units.
Matrix Graphics::FullMatrix() const {
  bool devicePixels = m_pageUnit == Unit::World || m_pageUnit == Unit::Pixel ||
                      (m_pageUnit == Unit::Display && !m_vector);
  double ppi = PageUnitsPerInch();
  double kx = (devicePixels ? 1.0 : m_dpiX / ppi) * m_pageScale;
  double ky = (devicePixels ? 1.0 : m_dpiY / ppi) * m_pageScale;
  return m_world * Matrix(kx, 0, 0, ky, 0, 0) * m_base;
}

// The flush comes first: waiting bars were given in the old coordinates, and cairo still has the
// old matrix at this point.
void Graphics::ApplyMatrix() const {
  FlushBars();
  m_toDeviceStale = true;
  cairo_matrix_t c = ToCairo(FullMatrix());
  if (cairo_matrix_invert(&c) != CAIRO_STATUS_SUCCESS) {
    // A singular transform draws nothing; keep cairo out of its error state.
    cairo_matrix_init_scale(&c, 1e-9, 1e-9);
    cairo_set_matrix(m_cr, &c);
    return;
  }
  // The test above inverted c in place, so the matrix is worked out again.
  c = ToCairo(FullMatrix());
  cairo_set_matrix(m_cr, &c);
}

void Graphics::SetPageUnit(Unit unit) {
  m_pageUnit = unit;
  ApplyMatrix();
}

void Graphics::SetPageScale(float scale) {
  // A scale that is not positive and finite is ignored and the one before it stays.
  if (scale > 0 && std::isfinite(scale)) m_pageScale = scale;
  ApplyMatrix();
}

// One world unit is 1/1440 inch. With yUp, y becomes heightTwips - y, so y = 0 lies heightTwips
// below the page's origin and y = heightTwips lies on it.
void Graphics::SetTwipsWorld(double heightTwips, bool yUp) {
  m_pageUnit = Unit::Inch;
  m_pageScale = 1.0f / 1440.0f;
  SetTransform(yUp ? Matrix(1, 0, 0, -1, 0, heightTwips) : Matrix());
}

void Graphics::SetTransform(const Matrix& m) {
  m_world = m;
  ApplyMatrix();
}

void Graphics::ResetTransform() { SetTransform(Matrix()); }

void Graphics::MultiplyTransform(const Matrix& m, MatrixOrder order) {
  m_world.Multiply(m, order);
  ApplyMatrix();
}

void Graphics::TranslateTransform(float dx, float dy, MatrixOrder order) {
  m_world.Translate(dx, dy, order);
  ApplyMatrix();
}

void Graphics::ScaleTransform(float sx, float sy, MatrixOrder order) {
  m_world.Scale(sx, sy, order);
  ApplyMatrix();
}

void Graphics::RotateTransform(float degrees, MatrixOrder order) {
  m_world.Rotate(degrees, order);
  ApplyMatrix();
}

void Graphics::RotateTransformAt(float degrees, PointF center, MatrixOrder order) {
  m_world.RotateAt(degrees, center, order);
  ApplyMatrix();
}

const Matrix& Graphics::ToDevice() const {
  // Worked out once a transform: a symbol's bars ask for it hundreds of times.
  if (m_toDeviceStale) {
    // FullMatrix ends with the base, so multiplying by its inverse leaves world and page alone:
    // device coordinates here are counted from where the context stood when it was handed over.
    Matrix inv = m_base;
    inv.Invert();
    m_toDevice = FullMatrix() * inv;
    m_toDeviceStale = false;
  }
  return m_toDevice;
}

PointF Graphics::WorldToDevice(PointF p) const { return ToDevice().Transform(p); }

PointF Graphics::DeviceToWorld(PointF p) const {
  Matrix inv = m_base;
  inv.Invert();
  Matrix m = FullMatrix() * inv;
  // A singular transform has no way back, so the point falls to the origin.
  if (!m.Invert()) return PointF{};
  return m.Transform(p);
}

void Graphics::SetSmoothingMode(SmoothingMode mode) {
  // Bars already given keep the smoothing that was in force when they were given.
  FlushBars();
  m_smoothing = mode;
  bool smooth = mode == SmoothingMode::AntiAlias || mode == SmoothingMode::HighQuality;
  cairo_set_antialias(m_cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Each entry in m_saved has exactly one cairo_save; Restore and the destructor count on that
// pairing.
GraphicsState Graphics::Save() {
  FlushBars();
  auto s = std::make_unique<State>(State{m_nextState++, m_world, m_pageUnit, m_pageScale, m_smoothing, m_interpolation});
  GraphicsState id = s->id;
  m_saved.push_back(std::move(s));
  cairo_save(m_cr);
  return id;
}

// 0 stands for no saved state.
GraphicsState Graphics::GetLastSavedState() const { return m_saved.empty() ? 0 : m_saved.back()->id; }

// Goes back to the named state and drops those saved after it: with a, b and c saved, restoring b
// pops two and leaves a. An id that is unknown or already restored changes nothing.
void Graphics::Restore(GraphicsState state) {
  auto it = std::find_if(m_saved.begin(), m_saved.end(), [state](const auto& s) { return s->id == state; });
  if (it == m_saved.end()) return;
  FlushBars();
  // Copied out, because the erase below destroys the entry.
  State s = **it;
  size_t drop = static_cast<size_t>(m_saved.end() - it);
  for (size_t i = 0; i < drop; ++i) cairo_restore(m_cr);
  m_saved.erase(it, m_saved.end());
  DropDeferredClips(m_saved.size() + 1);
  m_world = s.world;
  m_pageUnit = s.pageUnit;
  m_pageScale = s.pageScale;
  m_interpolation = s.interpolation;
  SetSmoothingMode(s.smoothing);
  // cairo_restore has brought back cairo's matrix, but the cached device matrix must still be
  // marked stale.
  ApplyMatrix();
}

void Graphics::SetClip(const RectF& rect, CombineMode mode) {
  GraphicsPath p;
  p.AddRectangle(rect);
  SetClip(p, mode);
}

void Graphics::SetClip(const GraphicsPath& path, CombineMode mode) {
  FlushBars();
  // cairo_clip can only narrow the clip in force, so Replace has to clear it first; with other
  // modes the path cuts into the clip already there.
  if (mode == CombineMode::Replace) {
    cairo_reset_clip(m_cr);
    DropDeferredClips(0);
  }
  cairo_new_path(m_cr);
  AppendPath(path);
  cairo_set_fill_rule(m_cr, path.GetFillMode() == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(m_cr);
}

void Graphics::ResetClip() {
  FlushBars();
  cairo_reset_clip(m_cr);
  DropDeferredClips(0);
}

void Graphics::Clear(Color color) {
  // Like GDI+, only the clip region is cleared.
  FlushBars();
  cairo_save(m_cr);
  // The source operator replaces pixels instead of blending, so a transparent colour really
  // clears.
  cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(m_cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
  const ClipScope clip(*this);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
}

// A brush that is not solid is taken to be a HatchBrush, so another brush type would need its own
// branch here before the cast.
void Graphics::SetSource(const Brush& brush) const {
  if (brush.GetType() == Brush::Type::Solid) {
    Color c = static_cast<const SolidBrush&>(brush).GetColor();
    cairo_set_source_rgba(m_cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
    return;
  }
  const auto& hatch = static_cast<const HatchBrush&>(brush);
  cairo_pattern_t* pattern = CreateHatchPattern(hatch, m_vector);
  // The pattern lies in device space: its matrix maps user space to device space.
  cairo_matrix_t ctm;
  cairo_get_matrix(m_cr, &ctm);
  cairo_matrix_t base = ToCairo(m_base);
  cairo_matrix_t baseInv = base;
  // Taking the base out leaves the mapping from user space to the device space that ToDevice uses.
  // The hatch therefore keeps its size and place there whatever the world transform does.
  if (cairo_matrix_invert(&baseInv) == CAIRO_STATUS_SUCCESS) cairo_matrix_multiply(&ctm, &ctm, &baseInv);
  cairo_pattern_set_matrix(pattern, &ctm);
  cairo_set_source(m_cr, pattern);
  // The context holds its own reference to the pattern from here on.
  cairo_pattern_destroy(pattern);
}

void Graphics::FillCurrentPath(const Brush& brush, FillMode mode) const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The extents cost time and only matter when deferred clips wait; otherwise the box stays at
  // zeros.
  if (!m_deferred.empty()) cairo_path_extents(m_cr, &x1, &y1, &x2, &y2);
  // Lives to the end of the function, so it covers cairo_fill.
  const ClipScope clip(*this, x1, y1, x2, y2);
  SetSource(brush);
  cairo_set_fill_rule(m_cr, mode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(m_cr);
}

void Graphics::SetPen(const Pen& pen) const {
  if (pen.GetBrush())
    SetSource(*pen.GetBrush());
  else
    SetSource(SolidBrush(pen.GetColor()));
  double width = pen.GetWidth();
  // The thinnest line a device shows is one device unit. On pixels (the screen, bitmaps) a thinner pen draws that
  // wide, as GDI+ draws it, so a hairline stays visible at every zoom; pages keep the width for the printer's dots.
  double dx = 1.0, dy = 0.0;
  cairo_device_to_user_distance(m_cr, &dx, &dy);
  // The length in user units of one device unit. Under a scale of 2 it is 0.5: a pen of 0.2 is
  // drawn 0.5 wide on pixels and stays 0.2 on a vector target, while a pen of 0 becomes 0.5 on
  // both.
  const double deviceUnit = std::hypot(dx, dy);
  if (!(width > 0) || (!m_vector && width < deviceUnit)) width = deviceUnit;
  cairo_set_line_width(m_cr, width);
  // Cairo has one cap for both ends of a line, so the start cap wins unless it is flat.
  LineCap cap = pen.GetStartCap() != LineCap::Flat ? pen.GetStartCap() : pen.GetEndCap();
  cairo_set_line_cap(m_cr, cap == LineCap::Flat     ? CAIRO_LINE_CAP_BUTT
                           : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_ROUND);
  switch (pen.GetLineJoin()) {
    case LineJoin::Bevel:
      cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_BEVEL);
      break;
    case LineJoin::Round:
      cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
      break;
    default:
      cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
      break;
  }
  cairo_set_miter_limit(m_cr, pen.GetMiterLimit());
  // Dash lengths are multiples of the pen width, as in GDI+.
  static const double dash[] = {3, 1};
  static const double dot[] = {1, 1};
  static const double dashDot[] = {3, 1, 1, 1};
  static const double dashDotDot[] = {3, 1, 1, 1, 1, 1};
  const double* pattern = nullptr;
  int count = 0;
  switch (pen.GetDashStyle()) {
    case DashStyle::Solid:
      break;
    case DashStyle::Dash:
      pattern = dash, count = 2;
      break;
    case DashStyle::Dot:
      pattern = dot, count = 2;
      break;
    case DashStyle::DashDot:
      pattern = dashDot, count = 4;
      break;
    case DashStyle::DashDotDot:
      pattern = dashDotDot, count = 6;
      break;
  }
  // Six entries hold the longest pattern. A pen 2 wide with dashes gets 6 on, 2 off.
  double scaled[6];
  for (int i = 0; i < count; ++i) scaled[i] = pattern[i] * width;
  // A count of 0 turns dashing off, which also clears what an earlier pen left behind.
  cairo_set_dash(m_cr, scaled, count, 0.0);
}

void Graphics::StrokeCurrentPath(const Pen& pen) const {
  // Comes first because the reach below reads the line width and miter limit it sets.
  SetPen(pen);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!m_deferred.empty()) {
    // joins reach out at most the miter limit's half-widths, square caps a half-width times the root of two
    cairo_path_extents(m_cr, &x1, &y1, &x2, &y2);
    const double reach = cairo_get_line_width(m_cr) / 2 * std::max(cairo_get_miter_limit(m_cr), 1.5);
    x1 -= reach, y1 -= reach, x2 += reach, y2 += reach;
  }
  const ClipScope clip(*this, x1, y1, x2, y2);
  cairo_stroke(m_cr);
}

// Adds to cairo's current path without clearing it, so callers start with cairo_new_path.
void Graphics::AppendPath(const GraphicsPath& path) const {
  for (const auto& op : path.GetOps()) {
    switch (op.kind) {
      case GraphicsPath::OpKind::Move:
        cairo_move_to(m_cr, op.p[0].X, op.p[0].Y);
        break;
      case GraphicsPath::OpKind::Line:
        cairo_line_to(m_cr, op.p[0].X, op.p[0].Y);
        break;
      case GraphicsPath::OpKind::Curve:
        cairo_curve_to(m_cr, op.p[0].X, op.p[0].Y, op.p[1].X, op.p[1].Y, op.p[2].X, op.p[2].Y);
        break;
      case GraphicsPath::OpKind::Close:
        cairo_close_path(m_cr);
        break;
    }
  }
}

void Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
  // Tested before the flush, since nothing is painted on this context now.
  if (m_placing) {
    PlacePath(brush, path);
    return;
  }
  FlushBars();
  cairo_new_path(m_cr);
  AppendPath(path);
  FillCurrentPath(brush, path.GetFillMode());
}

void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
  if (m_placing) {
    // The last callback holds copies of the pen and path, so it does not depend on the caller's
    // objects and can repeat the call on another Graphics.
    PlaceStroke(pen, [&] { AppendPath(path); }, [pen, path](Graphics& g) { g.DrawPath(pen, path); });
    return;
  }
  FlushBars();
  cairo_new_path(m_cr);
  AppendPath(path);
  StrokeCurrentPath(pen);
}

void Graphics::FillRectangle(const Brush& brush, const RectF& rect) {
  if (m_placing) {
    PlaceRectangle(brush, rect);
    return;
  }
  // Only solid rectangles are gathered; a hatch falls through, draws the waiting bars and then
  // itself.
  if (m_barsDepth > 0 && brush.GetType() == Brush::Type::Solid) {
    RectF r = rect;
    // Mirrored rectangles are turned the right way round, X = 10 with Width = -4 becoming X = 6
    // with Width = 4, because the joining below and the grid test compare left edges and widths.
    if (r.Width < 0) r.X += r.Width, r.Width = -r.Width;
    if (r.Height < 0) r.Y += r.Height, r.Height = -r.Height;
    // Written so that NaN is dropped along with empty sizes; later steps rely on heights above
    // zero.
    if (!(r.Width > 0) || !(r.Height > 0)) return;
    const Color color = static_cast<const SolidBrush&>(brush).GetColor();
    // Order between colours matters where they overlap; within one colour it does not.
    if (!m_bars->rects.empty() && !(color == m_bars->color)) FlushBars();
    m_bars->color = color;
    if (!m_bars->rects.empty()) {
      RectF& last = m_bars->rects.back();
      // A rectangle that starts exactly where the last one ends, in the same row, lengthens it: 10
      // to 12 followed by 12 to 15 is kept as 10 to 15. Only the last one is compared, so modules
      // join when they arrive from left to right.
      if (last.Y == r.Y && last.Height == r.Height && last.X + last.Width == r.X) {
        last.Width += r.Width;
        return;
      }
    }
    m_bars->rects.push_back(r);
    return;
  }
  FlushBars();
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, rect.X, rect.Y, rect.Width, rect.Height);
  FillCurrentPath(brush, FillMode::Winding);
}

void Graphics::DrawRectangle(const Pen& pen, const RectF& rect) {
  if (m_placing) {
    PlaceStroke(
        pen, [&] { cairo_rectangle(m_cr, rect.X, rect.Y, rect.Width, rect.Height); },
        [pen, rect](Graphics& g) { g.DrawRectangle(pen, rect); });
    return;
  }
  FlushBars();
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, rect.X, rect.Y, rect.Width, rect.Height);
  StrokeCurrentPath(pen);
}

// Like the ellipse, polygon, arc and pie calls below, this only builds a path; FillPath and
// DrawPath see to placing and flushing.
void Graphics::FillRoundedRectangle(const Brush& brush, const RectF& rect, float rx, float ry) {
  GraphicsPath p;
  p.AddRoundedRectangle(rect, rx, ry);
  FillPath(brush, p);
}

void Graphics::DrawRoundedRectangle(const Pen& pen, const RectF& rect, float rx, float ry) {
  GraphicsPath p;
  p.AddRoundedRectangle(rect, rx, ry);
  DrawPath(pen, p);
}

void Graphics::FillEllipse(const Brush& brush, const RectF& rect) {
  GraphicsPath p;
  p.AddEllipse(rect);
  FillPath(brush, p);
}

void Graphics::DrawEllipse(const Pen& pen, const RectF& rect) {
  GraphicsPath p;
  p.AddEllipse(rect);
  DrawPath(pen, p);
}

void Graphics::FillPolygon(const Brush& brush, const std::vector<PointF>& points, FillMode mode) {
  GraphicsPath p(mode);
  p.AddPolygon(points);
  FillPath(brush, p);
}

void Graphics::DrawPolygon(const Pen& pen, const std::vector<PointF>& points) {
  GraphicsPath p;
  p.AddPolygon(points);
  DrawPath(pen, p);
}

void Graphics::DrawLine(const Pen& pen, PointF a, PointF b) {
  if (m_placing) {
    PlaceStroke(
        pen,
        [&] {
          cairo_move_to(m_cr, a.X, a.Y);
          cairo_line_to(m_cr, b.X, b.Y);
        },
        [pen, a, b](Graphics& g) { g.DrawLine(pen, a, b); });
    return;
  }
  FlushBars();
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, a.X, a.Y);
  cairo_line_to(m_cr, b.X, b.Y);
  StrokeCurrentPath(pen);
}

void Graphics::DrawLines(const Pen& pen, const std::vector<PointF>& points) {
  GraphicsPath p;
  p.AddLines(points);
  DrawPath(pen, p);
}

void Graphics::DrawBezier(const Pen& pen, PointF p1, PointF p2, PointF p3, PointF p4) {
  GraphicsPath p;
  p.AddBezier(p1, p2, p3, p4);
  DrawPath(pen, p);
}

void Graphics::DrawArc(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle) {
  GraphicsPath p;
  p.AddArc(rect, startAngle, sweepAngle);
  DrawPath(pen, p);
}

void Graphics::DrawPie(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle) {
  GraphicsPath p;
  p.AddPie(rect, startAngle, sweepAngle);
  DrawPath(pen, p);
}

void Graphics::FillPie(const Brush& brush, const RectF& rect, float startAngle, float sweepAngle) {
  GraphicsPath p;
  p.AddPie(rect, startAngle, sweepAngle);
  FillPath(brush, p);
}

void Graphics::DrawImage(const Bitmap& bitmap, const RectF& dest) {
  DrawImage(bitmap, dest, RectF{0, 0, float(bitmap.GetWidth()), float(bitmap.GetHeight())});
}

void Graphics::DrawImage(const Bitmap& bitmap, const RectF& dest, const RectF& src) {
  // Empty source areas and flat destinations would make the scale below infinite or singular. A
  // negative destination size passes and mirrors the picture.
  if (!(src.Width > 0) || !(src.Height > 0) || dest.Width == 0 || dest.Height == 0) return;
  FlushBars();
  cairo_save(m_cr);
  cairo_new_path(m_cr);
  cairo_translate(m_cr, dest.X, dest.Y);
  // From here one user unit is one source pixel, with the origin at the destination's corner.
  cairo_scale(m_cr, dest.Width / src.Width, dest.Height / src.Height);
  const cairo_filter_t filter = m_interpolation == InterpolationMode::NearestNeighbor ? CAIRO_FILTER_NEAREST
                                : m_interpolation == InterpolationMode::Bilinear     ? CAIRO_FILTER_BILINEAR
                                                                                     : CAIRO_FILTER_GOOD;
  cairo_surface_t* source = bitmap.GetSurface();
  RectF from = src;
  cairo_surface_t* reduced = nullptr;
  if (m_vector && m_pictureDpi > 0) {
    // What the device shows of the picture: its drawn size in inches at the device's resolution.
    double ax = src.Width, ay = 0, dx = 0, dy = src.Height;
    cairo_user_to_device_distance(m_cr, &ax, &ay);
    cairo_user_to_device_distance(m_cr, &dx, &dy);
    // Dividing device units by m_dpiX gives inches. A picture 1200 pixels wide drawn 2 inches wide
    // at an m_pictureDpi of 300 needs 600 pixels; if it is square, 1200 * 1200 is at least 2 * 600
    // * 600 and a copy is made.
    const double across = std::ceil(std::hypot(ax, ay) / m_dpiX * m_pictureDpi);
    const double down = std::ceil(std::hypot(dx, dy) / m_dpiY * m_pictureDpi);
    // Only a picture of at least twice the pixels the device shows is worth a copy.
    if (across >= 1 && down >= 1 && across < src.Width && down < src.Height &&
        double(src.Width) * src.Height >= 2 * across * down) {
      reduced = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(across), int(down));
      cairo_t* copy = cairo_create(reduced);
      cairo_scale(copy, across / src.Width, down / src.Height);
      cairo_set_source_surface(copy, source, -src.X, -src.Y);
      // Edge pixels repeat outward, so the filter does not mix transparency into the border.
      cairo_pattern_set_extend(cairo_get_source(copy), CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(cairo_get_source(copy), filter);
      cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
      cairo_paint(copy);
      cairo_destroy(copy);
      // If the copy could not be made, the full picture is drawn instead.
      if (cairo_surface_status(reduced) == CAIRO_STATUS_SUCCESS) {
        // Makes the smaller picture cover the same area: with 600 of 1200 pixels each one is drawn
        // 2 units wide.
        cairo_scale(m_cr, src.Width / across, src.Height / down);
        source = reduced;
        from = RectF{0, 0, float(across), float(down)};
      }
    }
  }
  // Must follow the scaling, since cairo ties a source to the matrix in force when it is set. The
  // offset brings the wanted part's corner to the origin.
  cairo_set_source_surface(m_cr, source, -from.X, -from.Y);
  cairo_pattern_t* pattern = cairo_get_source(m_cr);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, filter);
  cairo_rectangle(m_cr, 0, 0, from.Width, from.Height);
  {
    // The inner block ends this scope before cairo_restore runs.
    const ClipScope clip(*this, 0, 0, from.Width, from.Height);
    cairo_fill(m_cr);
  }
  cairo_restore(m_cr);
  // The page keeps its own reference until it is written.
  if (reduced) cairo_surface_destroy(reduced);
}

// The caller draws on the context directly, so bars given earlier have to be on it already.
cairo_t* Graphics::GetCairo() const {
  FlushBars();
  return m_cr;
}

// Pairs may nest: only the outermost EndBars draws. While placing, a mark is recorded and a
// separate counter is used, so the depth for direct drawing stays as it was.
void Graphics::BeginBars() {
  if (m_placing) {
    PlaceMark(0);
    ++m_placedBarsDepth;
  } else {
    ++m_barsDepth;
  }
}

void Graphics::EndBars() {
  if (m_placing) {
    PlaceMark(1);
    if (m_placedBarsDepth > 0) --m_placedBarsDepth;
  } else if (m_barsDepth > 0 && --m_barsDepth == 0)
    FlushBars();
}

// Draws the waiting bars in one of three ways: shrunk rectangles when an inset is set, one image
// or band when FillModuleGrid or FillBarBand accepts them, or plain rectangles when they decline.
// The last two depend on those methods returning false when they have drawn nothing.
void Graphics::FlushBars() const {
  if (!m_bars || m_bars->rects.empty()) return;
  if (m_barInset > 0.0f) {
    // Each bar loses this much on every side: with an inset of 5, a bar from 100 to 130 is filled
    // from 105 to 125. Bars no wider or higher than twice the inset disappear.
    const float e = m_barInset;
    cairo_new_path(m_cr);
    for (const RectF& r : m_bars->rects)
      if (r.Width > 2 * e && r.Height > 2 * e) cairo_rectangle(m_cr, r.X + e, r.Y + e, r.Width - 2 * e, r.Height - 2 * e);
    FillCurrentPath(SolidBrush(m_bars->color), FillMode::Winding);
  } else if (m_vector ? !FillModuleGrid(*m_bars) : !FillBarBand(*m_bars)) {
    cairo_new_path(m_cr);
    // The rectangles form a single path under the winding rule, so where bars overlap a
    // translucent colour is laid down once.
    for (const RectF& r : m_bars->rects) cairo_rectangle(m_cr, r.X, r.Y, r.Width, r.Height);
    FillCurrentPath(SolidBrush(m_bars->color), FillMode::Winding);
  }
  m_bars->rects.clear();
}

void Graphics::SetBarInset(float inset) {
  // Bars already waiting are drawn with the old inset.
  FlushBars();
  m_barInset = std::max(inset, 0.0f);
  if (m_placing) PlaceMark(2);
}

// Modules on a grid (whole world units, one height, positions and widths multiples of one step) in two rows or
// more: one 1-bit image, so a document holds a few bytes a symbol and every viewer shows crisp modules.
bool Graphics::FillModuleGrid(const BarBatch& bars) const {
  // 4,194,304 modules, or 512 KiB at one bit each.
  constexpr int64_t kMaxModules = int64_t(1) << 22;
  const std::vector<RectF>& rects = bars.rects;
  // The bars of a linear symbol stand in one row: no grid, whatever their widths.
  if (std::all_of(rects.begin(), rects.end(), [y = rects.front().Y](const RectF& r) { return r.Y == y; }))
    return false;
  const float h = rects.front().Height;
  // Below 1e7 a float holds whole numbers exactly, so the integer casts below lose nothing. NaN
  // and infinity fail the first comparison.
  auto whole = [](float v) { return std::fabs(v) < 1e7f && std::floor(v) == v; };
  if (!whole(h)) return false;
  float minX = rects.front().X, minY = rects.front().Y, maxX = minX, maxY = minY;
  for (const RectF& r : rects) {
    if (r.Height != h || !whole(r.X) || !whole(r.Y) || !whole(r.Width)) return false;
    minX = std::min(minX, r.X), minY = std::min(minY, r.Y);
    maxX = std::max(maxX, r.X + r.Width), maxY = std::max(maxY, r.Y);
  }
  // At least 1, because the height is whole and FillRectangle queues no empty rectangle, so the
  // remainder and division below have a proper divisor.
  const auto rowStep = static_cast<int64_t>(h);
  int64_t step = 0;
  for (const RectF& r : rects) {
    if (static_cast<int64_t>(r.Y - minY) % rowStep != 0) return false;
    // The widest step that fits all offsets and widths: offsets 0, 30 and 90 with widths 30 and 60
    // give 30. Starting from 0 works because gcd(0, n) is n.
    step = std::gcd(step, static_cast<int64_t>(r.X - minX));
    step = std::gcd(step, static_cast<int64_t>(r.Width));
  }
  // Top edges from 0 to 270 with a row height of 30 make 270 / 30 + 1 = 10 rows.
  const int64_t rows = static_cast<int64_t>(maxY - minY) / rowStep + 1;
  const int64_t cols = step > 0 ? static_cast<int64_t>(maxX - minX) / step : 0;
  if (rows < 2 || cols < 1 || rows * cols > kMaxModules) return false;
  const size_t wordsPerRow = size_t(cols + 31) / 32;
  thread_local std::vector<uint32_t> words;
  // Clears every bit; being thread_local, the vector keeps its memory from one symbol to the next.
  words.assign(wordsPerRow * size_t(rows), 0);
  for (const RectF& r : rects) {
    uint32_t* row = words.data() + static_cast<int64_t>(r.Y - minY) / rowStep * wordsPerRow;
    const int64_t first = static_cast<int64_t>(r.X - minX) / step;
    // One past the last cell: an offset of 90 and a width of 60 with a step of 30 set cells 3 and
    // 4. Cell c is bit c % 32 of word c / 32 in its row.
    const int64_t last = first + static_cast<int64_t>(r.Width) / step;
    for (int64_t c = first; c < last; ++c) row[c >> 5] |= 1u << (c & 31);
  }
  return MaskCells(bars.color, minX, minY, float(step), float(rowStep), int(cols), int(rows), words.data());
}

// False means nothing was drawn and the caller has to draw the modules another way. Each row
// starts on a new word, so 33 columns take two words a row, and words must hold that many for all
// rows.
bool Graphics::FillCells(const Brush& brush, const RectF& cell, int columns, int rows,
                         std::span<const uint32_t> words) {
  // On a printer's dots each module is filled inside its edges, as a rectangle.
  if (!m_vector || m_barInset > 0.0f || brush.GetType() != Brush::Type::Solid || columns < 1 || rows < 1 ||
      words.size() < size_t(rows) * size_t((columns + 31) / 32))
    return false;
  if (m_placing) {
    PlaceCells(brush, cell, columns, rows, words);
    return true;
  }
  FlushBars();
  // Nothing to show, but handled all the same; a zero scale in MaskCells would put cairo into its
  // error state.
  if (cell.Width == 0 || cell.Height == 0) return true;
  return MaskCells(static_cast<const SolidBrush&>(brush).GetColor(), cell.X, cell.Y, cell.Width, cell.Height, columns,
                   rows, words.data());
}

namespace {

// Clear cells around a symbol's mask, along one step of a cell (user space): more than half a device unit.
// Cairo takes the box of a nearest-neighbour mask as rounded to whole device units, and where a clip meets the
// mask a document gets that clip cut down to the rounded box: up to half a point into modules flush with a
// label's edge. Clear cells wider than the rounding keep it off the modules.
int ClearCellsBeyondRounding(cairo_t* cr, double dx, double dy) {
  constexpr double kRounding = 0.5 + 0.01;
  constexpr int kMost = 1024;  // cells finer than a thousandth of a unit show nothing anyway
  // Turns a step of one cell into device units, by the matrix already scaled to cells.
  cairo_user_to_device_distance(cr, &dx, &dy);
  const double unit = std::hypot(dx, dy);
  // Cells 0.2 device units wide need ceil(0.51 / 0.2) = 3 clear cells. A step of no length gives
  // none, which avoids dividing by zero.
  return unit > 0 ? int(std::min<double>(kMost, std::ceil(kRounding / unit))) : 0;
}

}  // namespace

// One 1-bit image, so a document holds a few bytes a symbol and every viewer shows crisp modules.
bool Graphics::MaskCells(Color color, float x, float y, float cellWidth, float cellHeight, int columns, int rows,
                         const uint32_t* words) const {
  cairo_save(m_cr);
  cairo_new_path(m_cr);
  cairo_translate(m_cr, x, y);
  // One user unit is now one cell, which the padding, the mask and the clip below all count in.
  cairo_scale(m_cr, double(cellWidth), double(cellHeight));
  const int padX = ClearCellsBeyondRounding(m_cr, 1, 0), padY = ClearCellsBeyondRounding(m_cr, 0, 1);
  // Padding goes on both sides: 21 columns with 3 clear cells each side make 27.
  const int wide = columns + 2 * padX, high = rows + 2 * padY;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, wide, high);
  // On failure the context is put back and false returned, so that FlushBars can fall back to
  // rectangles.
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    cairo_restore(m_cr);
    return false;
  }
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
  cairo_surface_flush(mask);
  uint8_t* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const size_t wordsPerRow = size_t(columns + 31) / 32, paddedWords = size_t(wide + 31) / 32;
  // The cells of a row moved past the clear ones: bit b of word i is cell 32 i + b.
  const size_t wordShift = size_t(padX) / 32;
  // With 35 clear cells a row moves on by one whole word and 3 bits.
  const int bitShift = padX % 32;
  // Cells in the last word past the column count are masked off, or stray bits would show in the
  // clear margin: 21 columns keep the low 21 bits. A full word is a case apart because shifting by
  // 32 is undefined.
  const uint32_t lastWordCells = columns % 32 == 0 ? ~0u : (1u << (columns % 32)) - 1;
  std::vector<uint32_t> row(paddedWords);
  std::memset(data, 0, size_t(stride) * size_t(high));
  for (int r = 0; r < rows; ++r) {
    const uint32_t* from = words + size_t(r) * wordsPerRow;
    std::fill(row.begin(), row.end(), 0u);
    for (size_t i = 0; i < wordsPerRow; ++i) {
      const uint32_t v = i + 1 == wordsPerRow ? from[i] & lastWordCells : from[i];
      row[i + wordShift] |= v << bitShift;
      // The bits pushed out at the top go into the next word: with a shift of 3, cell 31 lands in
      // bit 2. A shift of 0 pushes nothing out and would ask for an undefined shift by 32.
      if (bitShift > 0 && i + wordShift + 1 < paddedWords) row[i + wordShift + 1] |= v >> (32 - bitShift);
    }
    // Skips the clear rows at the top, which the memset has already emptied.
    uint8_t* to = data + size_t(r + padY) * size_t(stride);
    // A1 pixels sit in native 32-bit words, the first pixel in the low bit on little-endian machines.
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, row.data(), paddedWords * 4);
    } else {
      for (size_t i = 0; i < paddedWords; ++i) {
        // Big-endian machines take the first pixel from the high bit, so each word is reversed.
        uint32_t v = row[i], reversed = 0;
        for (int b = 0; b < 32; ++b) reversed |= ((v >> b) & 1u) << (31 - b);
        std::memcpy(to + i * 4, &reversed, 4);
      }
    }
  }
  cairo_surface_mark_dirty(mask);
  SetSource(SolidBrush(color));
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  // Nearest keeps the module edges hard; another filter would blur them when the mask is enlarged.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t offset;
  // Maps user space to the mask, so the symbol's corner at (0, 0) reads mask pixel (padX, padY)
  // and the clear cells fall outside the symbol.
  cairo_matrix_init_translate(&offset, padX, padY);
  cairo_pattern_set_matrix(pattern, &offset);
  const ClipScope clip(*this, 0, 0, columns, rows);
  // Paints the solid source wherever a mask bit is set and leaves light modules untouched.
  cairo_mask(m_cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(mask);
  cairo_restore(m_cr);
  return true;
}

}  // namespace zt
