/*
 * Captures what a callback draws in a cairo recording surface and later shows it with a single
 * paint, as long as the target stands as the graphics of the capture did. Record copies the state
 * of a model graphics to a temporary one, runs the callback and wraps the result in a second
 * recording surface bounded to its ink. The form string and the two matrices taken at that time
 * are what PaintOn compares before it touches the target. Each object is the sole holder of its
 * surface, so a move hands it over and leaves the source empty.
 */
#include "platform/graphics/recorded_drawing.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/graphics/graphics.h"

namespace zt {

namespace {

// The part of a translation below a whole pixel, which a shift of whole pixels keeps.
double Fraction(double v) { return v - std::floor(v); }

// Compares exactly, with no tolerance, and leaves the translations out, which PaintOn judges by
// their difference.
bool SameLinear(const Matrix& a, const Matrix& b) {
  return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22;
}

}  // namespace

RecordedDrawing::RecordedDrawing(RecordedDrawing&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_form(std::move(other.m_form)),
      m_full(other.m_full),
      m_world(other.m_world) {}

RecordedDrawing& RecordedDrawing::operator=(RecordedDrawing&& other) noexcept {
  if (this != &other) {
    // The old surface is released before the pointer is replaced, or it would leak; the test for
    // self-assignment keeps this from destroying the surface about to be taken.
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = std::exchange(other.m_surface, nullptr);
    m_form = std::move(other.m_form);
    m_full = other.m_full;
    m_world = other.m_world;
  }
  return *this;
}

RecordedDrawing::~RecordedDrawing() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

std::string RecordedDrawing::FormOf(const Graphics& g) {
  const Matrix full = g.FullMatrix(), world = g.m_world;
  // Exact figures (%a): two forms are equal only where the drawings would be.
  char text[512];
  // Only the fractions of dx and dy go in: 10.25, 13.25 and -2.75 all give 0.25 and so the same
  // form, while 10.5 gives another.
  std::snprintf(text, sizeof text, "%a %a %d %a %d %a %a %a %a %a %a %a %a %a %a %a %a %d %d %a %a %d", g.m_dpiX,
                g.m_dpiY, int(g.m_pageUnit), double(g.m_pageScale), int(g.m_vector), full.m11, full.m12, full.m21,
                full.m22, Fraction(full.dx), Fraction(full.dy), world.m11, world.m12, world.m21, world.m22,
                g.m_base.m11, g.m_base.m22, int(g.m_smoothing), int(g.m_interpolation), g.m_pictureDpi,
                double(g.m_barInset), g.m_barsDepth);
  std::string form(text);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(g.m_cr), options);
  std::snprintf(text, sizeof text, " %lx", cairo_font_options_hash(options));
  cairo_font_options_destroy(options);
  return form + text;
}

RecordedDrawing RecordedDrawing::Record(const Graphics& like, const std::function<void(Graphics&)>& draw) {
  RecordedDrawing recorded;
  // Null extents make the surface unbounded, so marks outside the visible part of the target are
  // recorded too.
  recorded.m_surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  recorded.m_form = FormOf(like);
  recorded.m_full = like.FullMatrix();
  recorded.m_world = like.m_world;
  cairo_t* cr = cairo_create(recorded.m_surface);
  // Texts are laid out as on the surface the drawing is shown on.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(like.m_cr), options);
  cairo_font_options_t* own = cairo_font_options_create();
  cairo_get_font_options(like.m_cr, own);
  // The merge lets what was set on the context win over the surface's options; settings left at
  // default keep the surface's.
  cairo_font_options_merge(options, own);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(own);
  cairo_font_options_destroy(options);
  {
    // The inner scope ends g before cairo_destroy drops the context it draws on.
    Graphics g(cr, like.m_dpiX, like.m_dpiY);
    g.m_vector = like.m_vector;
    g.m_base = like.m_base;
    g.m_world = like.m_world;
    g.m_pageUnit = like.m_pageUnit;
    g.m_pageScale = like.m_pageScale;
    g.m_interpolation = like.m_interpolation;
    g.m_pictureDpi = like.m_pictureDpi;
    g.SetSmoothingMode(like.m_smoothing);
    g.SetBarInset(like.m_barInset);
    // The matrix parts were written straight to the fields, so they are applied once all are in
    // place and before draw runs.
    g.ApplyMatrix();
    draw(g);
  }
  cairo_destroy(cr);
  // Held within whole pixels around its ink, with a margin for what the measure leaves out (smoothed edges, a
  // picture's filter, a glyph's outline beyond its box): cairo paints it again through a picture of that size,
  // not of the whole target.
  double x = 0, y = 0, width = 0, height = 0;
  cairo_recording_surface_ink_extents(recorded.m_surface, &x, &y, &width, &height);
  constexpr double kMargin = 4;
  // Ink from x 10.3 with width 5.2 ends at 15.5: the box starts at 10 - 4 = 6 and is 16 - 10 + 8 =
  // 14 wide, up to 20.
  const cairo_rectangle_t held{std::floor(x) - kMargin, std::floor(y) - kMargin,
                               std::ceil(x + width) - std::floor(x) + 2 * kMargin,
                               std::ceil(y + height) - std::floor(y) + 2 * kMargin};
  cairo_surface_t* bounded = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &held);
  cairo_t* wrap = cairo_create(bounded);
  cairo_set_source_surface(wrap, recorded.m_surface, 0, 0);
  cairo_paint(wrap);
  cairo_destroy(wrap);
  cairo_surface_destroy(recorded.m_surface);
  recorded.m_surface = bounded;
  return recorded;
}

bool RecordedDrawing::PaintOn(Graphics& target) const {
  if (!m_surface || FormOf(target) != m_form) return false;
  const Matrix full = target.FullMatrix();
  if (!SameLinear(full, m_full) || !SameLinear(target.m_world, m_world)) return false;
  const double dx = full.dx - m_full.dx, dy = full.dy - m_full.dy;
  // A recording made at dx 10.25 and shown at 13.25 shifts by 3 and is painted; a shift of 2.5
  // would need resampling and is refused.
  if (dx != std::nearbyint(dx) || dy != std::nearbyint(dy)) return false;
  cairo_t* cr = target.GetCairo();
  const Graphics::ClipScope clips(target);
  cairo_save(cr);
  // The recorded marks have already gone through the full matrix, so the target's transform must
  // not act on them again; only the whole-pixel shift applies.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, m_surface, dx, dy);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace zt
