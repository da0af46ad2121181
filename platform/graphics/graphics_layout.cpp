// Laid-out rich text: the caller builds the Pango layout, this draws it under the current transforms.
#include <cairo.h>
#include <pango/pangocairo.h>

#include "platform/graphics/colour_glyphs.h"
#include "platform/graphics/graphics.h"

namespace zt {

// While m_placing is set, the layout goes to PlaceLayout and ShowLayoutAt is not called. A null
// layout is ignored in both modes.
void Graphics::DrawLayout(PangoLayout* layout, PointF origin, bool yUp, const RectF& clip, Color color) {
  if (!layout) return;
  if (m_placing) {
    PlaceLayout(layout, origin, yUp, clip, color);
    return;
  }
  ShowLayoutAt(layout, origin, yUp, clip, color, {});
}

void Graphics::ShowLayoutAt(PangoLayout* layout, PointF origin, bool yUp, const RectF& clip, Color color,
                            const LayoutInk& known) {
  cairo_save(m_cr);
  // cairo_save does not keep the current path, so segments left over from earlier drawing would
  // otherwise become part of the clip.
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, clip.X, clip.Y, clip.Width, clip.Height);
  cairo_clip(m_cr);
  // The clip is set before this shift and flip, so it is read in the caller's space, not the
  // layout's. With origin (10, 50) and yUp, layout point (0, 12) lands at (10, 38).
  cairo_translate(m_cr, origin.X, origin.Y);
  if (yUp) cairo_scale(m_cr, 1, -1);
  cairo_set_source_rgba(m_cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
  cairo_move_to(m_cr, 0, 0);
  // Extents the caller already knows are taken as they are; otherwise the layout is measured only
  // if m_deferred holds something, and the rectangle stays zero if not.
  const PangoRectangle ink = known.known           ? PangoRectangle{known.x, known.y, known.width, known.height}
                             : m_deferred.empty() ? PangoRectangle{}
                                                  : LayoutInkExtents(layout);
  const ClipScope scope(*this, double(ink.x) / PANGO_SCALE, double(ink.y) / PANGO_SCALE,
                        double(ink.x + ink.width) / PANGO_SCALE, double(ink.y + ink.height) / PANGO_SCALE);
  ShowLayout(m_cr, layout);
  cairo_restore(m_cr);
}

}  // namespace zt
