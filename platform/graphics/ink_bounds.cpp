#include "platform/graphics/ink_bounds.h"

#include <cairo.h>

#include "platform/graphics/graphics.h"

namespace zt {

namespace {
// One device unit a twip: the extents come back in world units.
constexpr double kTwipsPerInch = 1440.0;
}  // namespace

InkBounds::InkBounds() : m_surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)) {
  cairo_t* cr = cairo_create(m_surface);
  m_graphics = std::make_unique<Graphics>(cr, kTwipsPerInch, kTwipsPerInch);
  cairo_destroy(cr);
  m_graphics->SetTwipsWorld(0.0, true);
}

InkBounds::~InkBounds() {
  m_graphics.reset();
  cairo_surface_destroy(m_surface);
}

std::optional<RectF> InkBounds::Finish() {
  // The graphics holds back bars until it ends.
  m_graphics.reset();
  double x = 0, y = 0, width = 0, height = 0;
  cairo_recording_surface_ink_extents(m_surface, &x, &y, &width, &height);
  if (width <= 0 || height <= 0) return std::nullopt;
  // Device y runs down from the world's zero.
  return RectF{float(x), float(-(y + height)), float(width), float(height)};
}

}  // namespace zt
