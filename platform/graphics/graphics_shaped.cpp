// Text shaped as one line and drawn a cluster at a time: circular text keeps the joins and order of its script
// while each cluster stands on its own place of the circle.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <utility>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace zt {

ShapedLine::ShapedLine(PangoLayout* layout, std::vector<Cluster> clusters)
    : m_layout(layout), m_clusters(std::move(clusters)) {}

ShapedLine::~ShapedLine() {
  if (m_layout) g_object_unref(m_layout);
}

namespace {

PangoGlyphItem* RunAt(PangoLayout* layout, int index) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  int i = 0;
  for (GSList* runs = line ? line->runs : nullptr; runs; runs = runs->next, ++i)
    if (i == index) return static_cast<PangoGlyphItem*>(runs->data);
  return nullptr;
}

}  // namespace

std::unique_ptr<ShapedLine> Graphics::ShapeLine(const std::string& utf8, const Font& font) const {
  const double size = WorldFontSize(font);
  if (!(size > 0) || !std::isfinite(size)) return nullptr;
  PangoLayout* layout = pango_layout_new(SharedTextContext().context);
  PangoFontDescription* desc = pango_font_description_copy(font.GetImpl().desc);
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));

  std::vector<ShapedLine::Cluster> clusters;
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  int runIndex = 0;
  for (GSList* runs = line ? line->runs : nullptr; runs; runs = runs->next, ++runIndex) {
    const auto* run = static_cast<PangoGlyphItem*>(runs->data);
    const PangoGlyphString* glyphs = run->glyphs;
    const int offset = run->item->offset, length = run->item->length;
    // The glyphs of a run are in visual order; those of one cluster share its first byte and lie side by side.
    for (int g = 0; g < glyphs->num_glyphs;) {
      const int start = glyphs->log_clusters[g];
      int end = g;
      int width = 0;
      while (end < glyphs->num_glyphs && glyphs->log_clusters[end] == start) width += glyphs->glyphs[end++].geometry.width;
      // The cluster's letters run to the next cluster's first byte in logical order.
      int next = length;
      for (int k = 0; k < glyphs->num_glyphs; ++k)
        if (glyphs->log_clusters[k] > start && glyphs->log_clusters[k] < next) next = glyphs->log_clusters[k];
      ShapedLine::Cluster c;
      c.text = utf8.substr(size_t(offset + start), size_t(next - start));
      c.width = double(width) / PANGO_SCALE;
      c.run = runIndex;
      c.firstGlyph = g;
      c.glyphs = end - g;
      clusters.push_back(std::move(c));
      g = end;
    }
  }
  return std::make_unique<ShapedLine>(layout, std::move(clusters));
}

void Graphics::DrawCluster(const ShapedLine& line, size_t index, const Brush& brush) {
  if (index >= line.m_clusters.size()) return;
  const ShapedLine::Cluster& c = line.m_clusters[index];
  PangoGlyphItem* run = RunAt(line.m_layout, c.run);
  if (!run || c.firstGlyph + c.glyphs > run->glyphs->num_glyphs) return;
  FlushBars();
  PangoGlyphString* glyphs = pango_glyph_string_new();
  pango_glyph_string_set_size(glyphs, c.glyphs);
  for (int i = 0; i < c.glyphs; ++i) {
    glyphs->glyphs[i] = run->glyphs->glyphs[c.firstGlyph + i];
    glyphs->log_clusters[i] = 0;
  }
  PangoRectangle logical;
  pango_layout_get_extents(line.m_layout, nullptr, &logical);
  const double baseline = double(pango_layout_get_baseline(line.m_layout) - logical.y) / PANGO_SCALE;
  PangoRectangle ink{};
  pango_glyph_string_extents(glyphs, run->item->analysis.font, &ink, nullptr);
  cairo_save(m_cr);
  SetSource(brush);
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, 0, baseline);
  const ClipScope scope(*this, double(ink.x) / PANGO_SCALE, baseline + double(ink.y) / PANGO_SCALE,
                        double(ink.x + ink.width) / PANGO_SCALE, baseline + double(ink.y + ink.height) / PANGO_SCALE);
  pango_cairo_show_glyph_string(m_cr, run->item->analysis.font, glyphs);
  cairo_restore(m_cr);
  pango_glyph_string_free(glyphs);
}

}  // namespace zt
