// Text shaped as one line and drawn a cluster at a time: circular text keeps the joins and order of its script
// while each cluster stands on its own place of the circle.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <utility>

#include "platform/graphics/colour_glyphs.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace zt {

// Takes over the caller's reference to the layout. The clusters hold run and glyph indices into
// it, so it must not be laid out differently afterwards.
ShapedLine::ShapedLine(PangoLayout* layout, std::vector<Cluster> clusters)
    : m_layout(layout), m_clusters(std::move(clusters)) {}

ShapedLine::~ShapedLine() {
  if (m_layout) g_object_unref(m_layout);
}

namespace {

// Counts runs in the same order as ShapeLine, so a cluster's stored run number finds its run
// again. Returns null past the last run or when there is no line.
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
  // Written as a negation so that NaN is rejected along with zero and negative sizes.
  if (!(size > 0) || !std::isfinite(size)) return nullptr;
  // The result keeps this layout, so it gets a new one; the context's shared layout would be
  // changed by the next text.
  PangoLayout* layout = pango_layout_new(SharedTextContext().context);
  // The size is set on a copy, leaving the font's own description untouched. The layout takes a
  // copy as well, so this one can be freed at once.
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
      // Cluster positions are byte offsets within the run; the item's offset is added later to
      // reach the whole text.
      const int start = glyphs->log_clusters[g];
      int end = g;
      int width = 0;
      while (end < glyphs->num_glyphs && glyphs->log_clusters[end] == start) width += glyphs->glyphs[end++].geometry.width;
      // The cluster's letters run to the next cluster's first byte in logical order.
      int next = length;
      // All glyphs are searched because right-to-left runs list their clusters backwards. With
      // starts 4, 2, 0 and length 6, the cluster at 2 ends at 4 and the one at 4 ends at 6.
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

Graphics::ClusterGlyphs::~ClusterGlyphs() {
  if (glyphs) pango_glyph_string_free(glyphs);
}

// Copies one cluster's glyphs into a string the result owns. The font is only borrowed from the
// run, so the line must outlive the result. If the index or the run does not fit, glyphs stays
// null, which callers must check.
Graphics::ClusterGlyphs Graphics::GlyphsOf(const ShapedLine& line, size_t index) {
  ClusterGlyphs out;
  if (index >= line.m_clusters.size()) return out;
  const ShapedLine::Cluster& c = line.m_clusters[index];
  PangoGlyphItem* run = RunAt(line.m_layout, c.run);
  if (!run || c.firstGlyph + c.glyphs > run->glyphs->num_glyphs) return out;
  out.glyphs = pango_glyph_string_new();
  pango_glyph_string_set_size(out.glyphs, c.glyphs);
  for (int i = 0; i < c.glyphs; ++i) {
    out.glyphs->glyphs[i] = run->glyphs->glyphs[c.firstGlyph + i];
    // The copy is a single cluster, so its glyphs all start at byte 0 whatever their offset in the
    // run was.
    out.glyphs->log_clusters[i] = 0;
  }
  out.font = run->item->analysis.font;
  PangoRectangle logical;
  pango_layout_get_extents(line.m_layout, nullptr, &logical);
  // Measured down from the top of the logical rectangle, so that top becomes y = 0 for drawing.
  out.baseline = double(pango_layout_get_baseline(line.m_layout) - logical.y) / PANGO_SCALE;
  const PangoRectangle ink = GlyphsInkExtents(out.font, out.glyphs);
  // Glyph extents are relative to the baseline, with negative y above it. Adding the baseline
  // brings them to the same top: baseline 10 and ink 8 above it give y = 2.
  out.ink = RectF{float(double(ink.x) / PANGO_SCALE), float(out.baseline + double(ink.y) / PANGO_SCALE),
                  float(double(ink.width) / PANGO_SCALE), float(double(ink.height) / PANGO_SCALE)};
  return out;
}

void Graphics::DrawCluster(const ShapedLine& line, size_t index, const Brush& brush) {
  if (index >= line.m_clusters.size()) return;
  if (m_placing) {
    PlaceCluster(line, index, brush);
    return;
  }
  // Fetched before any drawing state is touched, so a cluster without glyphs returns with nothing
  // to restore.
  const ClusterGlyphs cluster = GlyphsOf(line, index);
  if (!cluster.glyphs) return;
  FlushBars();
  cairo_save(m_cr);
  SetSource(brush);
  cairo_new_path(m_cr);
  // The cluster starts at x = 0 with its top at y = 0 of the current transform; the caller moves
  // and turns that transform to set its place.
  cairo_move_to(m_cr, 0, cluster.baseline);
  const RectF& ink = cluster.ink;
  const ClipScope scope(*this, ink.X, ink.Y, ink.X + ink.Width, ink.Y + ink.Height);
  ShowGlyphs(m_cr, cluster.font, cluster.glyphs);
  cairo_restore(m_cr);
}

}  // namespace zt
