// Letters' ink as painting puts it, colour bitmap glyphs (emoji fonts that keep each glyph as a picture)
// included. Pango measures such a glyph by its picture's whole frame, transparent margins and all, and cairo's
// PDF output stores it as a picture at the page's own 72 dpi, placed on whole points and smoothed by the reader:
// a printed emoji stood up to a point away from where it was measured. Here a colour glyph is painted from the
// font's own picture at the picture's resolution, exactly where the layout puts it, and its ink is the box of
// that picture's inked pixels; every other glyph is Pango's. Drawing and measuring go through these functions
// only, so the box a check reads is the box that prints, on every surface and under every turn.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

namespace zt {

// The ink of a layout drawn from (0, 0), in its own units (Pango units, as pango_layout_get_extents gives it).
PangoRectangle LayoutInkExtents(PangoLayout* layout);
// Adds to cr's path, from its current point, outlines that cover the layout's ink where painting puts it.
void AppendLayoutInk(cairo_t* cr, PangoLayout* layout);
// Paints the layout from cr's current point.
void ShowLayout(cairo_t* cr, PangoLayout* layout);

// The same for glyphs of one font, from a point on their baseline.
PangoRectangle GlyphsInkExtents(PangoFont* font, PangoGlyphString* glyphs);
void AppendGlyphsInk(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs);
void ShowGlyphs(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs);

}  // namespace zt
