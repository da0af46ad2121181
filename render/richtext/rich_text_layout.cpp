/*
 * Turns each paragraph of a rich document into a Pango layout and stacks the layouts by height to
 * measure them, draw them or count the lines that fit. All three go through LayOutParagraph, so
 * they break lines alike when given the same width and wrapping. One layout unit is a twip, which
 * Pango holds multiplied by PANGO_SCALE. Layouts are built anew for each call; a thread reuses its
 * context and all share one array of tab stops.
 */
#include "render/richtext/rich_text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/text.h"
#include "platform/graphics/box_alignment.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/machine_fonts.h"

namespace zt {
namespace {

// One context per thread on the default font map: unhinted metrics and unrounded glyph positions keep the
// layout free of any device's pixel grid. Layout units are twips.
PangoContext* SharedContext() {
  // Built on a thread's first call and kept, so threads do not share a context.
  thread_local PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(c, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  KeepFontMapCurrent(pango_context_get_font_map(context));
  return context;
}

// The caller owns the result and has to free it. A size of 24 half-points becomes 240 twips, or
// 245760 Pango units; the lower bound keeps a size of 0 from reaching Pango.
PangoFontDescription* Describe(const RichCharFormat& f) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, f.face.empty() ? "Arial" : f.face.c_str());
  pango_font_description_set_weight(desc, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Half-points to twips.
  pango_font_description_set_absolute_size(desc, double(std::max(f.halfPoints, 1)) * 10.0 * PANGO_SCALE);
  return desc;
}

void AppendUtf8(std::string& out, char32_t ch) {
  char buf[8];
  // The function writes at most 6 bytes and no terminator, so the returned count decides how much
  // is appended.
  int n = g_unichar_to_utf8(gunichar(ch), buf);
  out.append(buf, size_t(n));
}

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr LayOutParagraph(const RichParagraph& para, double wrapWidth) {
  LayoutPtr layout(pango_layout_new(SharedContext()));
  PangoFontDescription* markDesc = Describe(para.mark);
  // The mark's format is the layout's base font, which gives an empty paragraph its line height;
  // the runs' attributes override it.
  pango_layout_set_font_description(layout.get(), markDesc);
  pango_font_description_free(markDesc);

  std::string utf8;
  PangoAttrList* attrs = pango_attr_list_new();
  for (const RichRun& run : para.runs) {
    // Pango attributes cover ranges of UTF-8 bytes, not characters, so the run's bounds are taken
    // from the encoded length.
    guint start = guint(utf8.size());
    for (char32_t ch : run.text) {
      // Pango breaks the line at U+2028 without starting a new paragraph, as a newline would.
      if (ch == kRichLineBreak) ch = 0x2028;  // a line break inside the paragraph
      // Surrogates and values above 0x10FFFF have no valid UTF-8 form, which Pango requires, so
      // they become the replacement character.
      if (ch == 0 || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF || IsNoncharacter(ch)) ch = 0xFFFD;
      AppendUtf8(utf8, ch);
    }
    guint end = guint(utf8.size());
    if (end == start) continue;
    auto add = [&](PangoAttribute* a) {
      a->start_index = start;
      a->end_index = end;
      // The list takes ownership of the attribute, so it is not freed here.
      pango_attr_list_insert(attrs, a);
    };
    PangoFontDescription* desc = Describe(run.format);
    add(pango_attr_font_desc_new(desc));
    pango_font_description_free(desc);
    if (run.format.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (run.format.strike) add(pango_attr_strikethrough_new(TRUE));
    if (!run.format.autoColor) {
      uint32_t c = run.format.color;
      // Red is the low byte. Multiplying by 257 spreads 8 bits over the full 16: 255 becomes
      // 65535.
      add(pango_attr_foreground_new(guint16((c & 0xFF) * 257), guint16(((c >> 8) & 0xFF) * 257),
                                    guint16(((c >> 16) & 0xFF) * 257)));
    }
  }
  pango_layout_set_text(layout.get(), utf8.c_str(), int(utf8.size()));
  pango_layout_set_attributes(layout.get(), attrs);
  pango_attr_list_unref(attrs);

  // The layout takes a copy of the stops: one array serves every paragraph.
  static PangoTabArray* const tabs = [] {
    // Two stops are enough: Pango repeats the last gap beyond them, so the tabs go on at multiples
    // of kRichTabTwips.
    PangoTabArray* made = pango_tab_array_new(2, FALSE);
    pango_tab_array_set_tab(made, 0, PANGO_TAB_LEFT, kRichTabTwips * PANGO_SCALE);
    pango_tab_array_set_tab(made, 1, PANGO_TAB_LEFT, 2 * kRichTabTwips * PANGO_SCALE);
    return made;
  }();
  pango_layout_set_tabs(layout.get(), tabs);

  if (wrapWidth > 0) {
    // The upper bound keeps the conversion to int in range, and the lower one keeps a tiny
    // positive width from becoming 0.
    double units = std::min(wrapWidth * PANGO_SCALE, double(G_MAXINT / 2));
    pango_layout_set_width(layout.get(), int(std::max(units, 1.0)));
    // Breaks between words, and inside a word only when it does not fit on a line by itself.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(layout.get(), -1);
  }
  switch (para.align) {
    case RichAlign::Center:
      SetBoxAlignment(layout.get(), PANGO_ALIGN_CENTER);
      break;
    case RichAlign::Right:
      SetBoxAlignment(layout.get(), PANGO_ALIGN_RIGHT);
      break;
    case RichAlign::Justify:
      // The last line of a justified paragraph stays where its direction starts.
      pango_layout_set_justify(layout.get(), TRUE);
      break;
    case RichAlign::Left:
      SetBoxAlignment(layout.get(), PANGO_ALIGN_LEFT);
      break;
  }
  return layout;
}

RichTextExtent ParagraphExtent(PangoLayout* layout) {
  PangoRectangle logical;
  // The logical rectangle counts blank lines and line spacing, which the ink rectangle would leave
  // out.
  pango_layout_get_extents(layout, nullptr, &logical);
  return RichTextExtent{double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
}

}  // namespace

// The widest paragraph gives the width, while the heights add up.
RichTextExtent MeasureRichDocument(const RichDocument& doc, double wrapWidth) {
  RichTextExtent total;
  for (const RichParagraph& para : doc.paragraphs) {
    LayoutPtr layout = LayOutParagraph(para, wrapWidth);
    RichTextExtent e = ParagraphExtent(layout.get());
    total.width = std::max(total.width, e.width);
    total.height += e.height;
  }
  return total;
}

void DrawRichDocument(Graphics& g, const RichDocument& doc, double left, double top, double width, double height,
                      bool wrap) {
  // y points up, so the clip starts at the lower edge, top - height, and reaches up to top.
  RectF clip{float(left), float(top - height), float(width), float(height)};
  double y = 0;
  for (const RichParagraph& para : doc.paragraphs) {
    // Later paragraphs lie still lower, so none of them can show. One that starts inside the box
    // is drawn whole and clipped.
    if (y >= height) break;
    LayoutPtr layout = LayOutParagraph(para, wrap ? width : 0);
    RichTextExtent e = ParagraphExtent(layout.get());
    double x = 0;
    // With wrapping on, the layout is as wide as the box and needs no shift. Unwrapped, a centred
    // block of 600 in a box of 1000 moves right by 200; a block wider than the box gets a negative
    // shift and is clipped on both sides.
    if (!wrap) {
      // Unwrapped lines are placed in the box as a block; Pango aligns the block's own lines.
      if (para.align == RichAlign::Center) x = (width - e.width) / 2;
      if (para.align == RichAlign::Right) x = width - e.width;
    }
    g.DrawLayout(layout.get(), PointF{float(left + x), float(top - y)}, true, clip, Color::Black());
    y += e.height;
  }
}

RichTextLineFit FitRichDocumentLines(const RichDocument& doc, double width, double height, bool wrap) {
  // Anti-aliased ink at the very edge is no lost letter.
  constexpr double kEdgeTwips = 1.0;
  RichTextLineFit fit;
  bool cut = false;
  int line = 0;
  double y = 0;
  for (const RichParagraph& para : doc.paragraphs) {
    LayoutPtr layout = LayOutParagraph(para, wrap ? width : 0);
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
      ++line;
      PangoRectangle ink, logical;
      // These extents are measured from the top of the paragraph's layout, so y is added to place
      // the line in the box.
      pango_layout_iter_get_line_extents(iter, &ink, &logical);
      // Blank lines cannot be cut off. The continue goes to the loop's condition, which still
      // moves the iterator on.
      if (ink.width <= 0 || ink.height <= 0) continue;
      fit.lines = line;
      // The drawing stops at the first paragraph that starts below the box.
      const bool inBox = y < height && y + double(ink.y + ink.height) / PANGO_SCALE <= height + kEdgeTwips;
      // Only the first line that does not fit sets held; later ones leave it alone.
      if (!inBox && !cut) {
        cut = true;
        fit.held = line - 1;
      }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    y += ParagraphExtent(layout.get()).height;
  }
  // Nothing was cut, so the box holds every line up to the last one with ink.
  if (!cut) fit.held = fit.lines;
  return fit;
}

}  // namespace zt
