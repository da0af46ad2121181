// Pieces of the drawing layer shared between its source files.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include "platform/graphics/graphics.h"
#include "platform/graphics/machine_fonts.h"

namespace zt {

// A repeating 8 x 8 pattern in device units: an image for raster targets, vector rectangles for documents.
cairo_pattern_t* CreateHatchPattern(const HatchBrush& brush, bool vector);

// One font map per thread for the life of the process: building it loads the fontconfig configuration.
inline PangoFontMap* SharedFontMap() {
  thread_local PangoFontMap* map = pango_cairo_font_map_new();
  return map;
}

// A context on a surface without bounds, per thread, for outlines that are measured and never painted: cairo
// leaves out of a path the glyphs that fall beyond its surface.
inline cairo_t* UnboundedScratch() {
  struct Unbounded {
    cairo_t* cr;
    Unbounded() {
      cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
      cr = cairo_create(surface);
      cairo_surface_destroy(surface);
    }
    ~Unbounded() { cairo_destroy(cr); }
  };
  thread_local Unbounded scratch;
  return scratch.cr;
}

struct Graphics::BarBatch {
  Color color;
  std::vector<RectF> rects;  // a rectangle that abuts the one before it in its row is merged into it
};

struct Font::Impl {
  PangoFontDescription* desc = nullptr;
  ~Impl() {
    if (desc) pango_font_description_free(desc);
  }
};

struct Graphics::TextContext {
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  // The underline and strike-out bits of the layout's attributes: setting them lays the text out anew.
  int lineStyles = 0;
  explicit TextContext(bool rightToLeft = false) {
    context = pango_font_map_create_context(SharedFontMap());
    if (rightToLeft) pango_context_set_base_dir(context, PANGO_DIRECTION_RTL);
    // Sizes are absolute user-space units; 72 dpi makes a point one unit wherever a size is given in points.
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics and unrounded positions: the layout is the same at every scale and on every surface.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    layout = NewLayout(rightToLeft);
  }
  // A layout on this context; right-to-left text takes the context's direction, not the letters' own.
  PangoLayout* NewLayout(bool rightToLeft) const {
    PangoLayout* made = pango_layout_new(context);
    if (rightToLeft) pango_layout_set_auto_dir(made, FALSE);
    return made;
  }
  ~TextContext() {
    g_object_unref(layout);
    g_object_unref(context);
  }
};

// One context and layout per thread, shared by every Graphics on it: a thousand labels reuse them.
inline Graphics::TextContext& SharedTextContext() {
  thread_local Graphics::TextContext context;
  KeepFontMapCurrent(SharedFontMap());
  return context;
}

// The same for right-to-left text. Each context keeps its direction for good: a layout kept from either (a placed
// text) is never laid out again because the other direction was taken since.
inline Graphics::TextContext& SharedRtlTextContext() {
  thread_local Graphics::TextContext context(true);
  KeepFontMapCurrent(SharedFontMap());
  return context;
}

}  // namespace zt
