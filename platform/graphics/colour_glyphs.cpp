#include "platform/graphics/colour_glyphs.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include <hb-ot.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/graphics/graphics_internal.h"

namespace zt {

namespace {

// A colour glyph's picture as the font keeps it at the strike cairo chose for the font's size.
struct Picture {
  // Premultiplied ARGB; none for a blank. Shared: a cache cleared mid-layout leaves the glyphs met their pixels.
  std::shared_ptr<cairo_surface_t> pixels;
  int left = 0, top = 0;  // its top-left from the glyph's origin, in its pixels, y down
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // the box of its inked pixels, from its top-left
  double ppemX = 1, ppemY = 1;                               // its pixels to the em
};

// The pictures of the glyphs met, per thread; a font face is held while a picture of it is.
class Pictures {
 public:
  ~Pictures() { Clear(); }
  // The glyph's picture, or nothing where the font draws the glyph from an outline.
  const Picture* Of(cairo_scaled_font_t* scaled, FT_Face face, PangoGlyph glyph) {
    cairo_font_face_t* owner = cairo_scaled_font_get_font_face(scaled);
    const Key key{owner, glyph, face->size->metrics.x_ppem, face->size->metrics.y_ppem};
    if (auto found = m_entries.find(key); found != m_entries.end())
      return found->second.colour ? &found->second.picture : nullptr;
    // A thousand emoji of the largest strike stay well under a hundred megabytes.
    if (m_entries.size() >= 1000) Clear();
    Entry entry{cairo_font_face_reference(owner), Load(face, glyph), false};
    entry.colour = entry.picture.ppemX > 0;
    const auto& kept = m_entries.emplace(key, entry).first->second;
    return kept.colour ? &kept.picture : nullptr;
  }

 private:
  using Key = std::tuple<cairo_font_face_t*, PangoGlyph, unsigned, unsigned>;
  struct Entry {
    cairo_font_face_t* face;
    Picture picture;
    bool colour;
  };

  static Picture Load(FT_Face face, PangoGlyph glyph) {
    Picture p;
    p.ppemX = 0;  // not a colour picture
    const unsigned ppemX = face->size->metrics.x_ppem, ppemY = face->size->metrics.y_ppem;
    if (ppemX == 0 || ppemY == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return p;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return p;
    p.ppemX = ppemX, p.ppemY = ppemY;
    p.left = slot->bitmap_left, p.top = -slot->bitmap_top;
    const FT_Bitmap& b = slot->bitmap;
    const int wide = int(b.width), high = int(b.rows);
    int left = wide, top = high, right = -1, bottom = -1;
    for (int y = 0; y < high; ++y)
      for (int x = 0; x < wide; ++x)
        if (b.buffer[ptrdiff_t(y) * b.pitch + x * 4 + 3] != 0)
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    if (right < 0) return p;  // a blank: no ink, nothing to paint
    p.inkLeft = left, p.inkTop = top, p.inkRight = right + 1, p.inkBottom = bottom + 1;
    p.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wide, high), cairo_surface_destroy);
    cairo_surface_t* surface = p.pixels.get();
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    for (int y = 0; y < high; ++y)
      for (int x = 0; x < wide; ++x) {
        // FreeType's BGRA is premultiplied, as cairo's ARGB is.
        const unsigned char* s = b.buffer + ptrdiff_t(y) * b.pitch + x * 4;
        reinterpret_cast<uint32_t*>(data + ptrdiff_t(y) * stride)[x] =
            uint32_t(s[3]) << 24 | uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | uint32_t(s[0]);
      }
    cairo_surface_mark_dirty(surface);
    return p;
  }

  void Clear() {
    for (auto& [key, entry] : m_entries) {
      cairo_font_face_destroy(entry.face);
    }
    m_entries.clear();
  }

  std::map<Key, Entry> m_entries;
};

Pictures& ThreadPictures() {
  thread_local Pictures pictures;
  return pictures;
}

// Whether the font keeps pictures (CBDT or sbix): the question every text asks, answered from the font's tables
// once a font. The fonts asked about are held while their answers are.
bool KeepsPictures(PangoFont* font) {
  if (!font || !PANGO_IS_CAIRO_FONT(font)) return false;
  struct Answers {
    std::map<PangoFont*, bool> known;
    ~Answers() { Forget(); }
    void Forget() {
      for (auto& [held, keeps] : known) g_object_unref(held);
      known.clear();
    }
  };
  thread_local Answers answers;
  if (const auto found = answers.known.find(font); found != answers.known.end()) return found->second;
  hb_font_t* hb = pango_font_get_hb_font(font);
  const bool keeps = hb && hb_ot_color_has_png(hb_font_get_face(hb));
  if (answers.known.size() >= 256) answers.Forget();
  answers.known.emplace(static_cast<PangoFont*>(g_object_ref(font)), keeps);
  return keeps;
}

struct FaceLock {
  cairo_scaled_font_t* scaled;
  FT_Face face;
  explicit FaceLock(cairo_scaled_font_t* s) : scaled(s), face(s ? cairo_ft_scaled_font_lock_face(s) : nullptr) {}
  ~FaceLock() {
    if (face) cairo_ft_scaled_font_unlock_face(scaled);
  }
  FaceLock(const FaceLock&) = delete;
  FaceLock& operator=(const FaceLock&) = delete;
};

// Calls on(info, picture, placing) for each colour glyph of glyphs drawn from (x, y) on their baseline; placing
// maps the picture's pixels to the layout's units.
template <class On>
void ForEachPicture(PangoFont* font, PangoGlyphString* glyphs, double x, double y, On&& on) {
  if (!glyphs || !KeepsPictures(font)) return;
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return;
  const FaceLock lock(scaled);
  if (!lock.face) return;
  cairo_matrix_t em;
  cairo_scaled_font_get_font_matrix(scaled, &em);
  double at = x;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    PangoGlyphInfo& info = glyphs->glyphs[i];
    const double advance = double(info.geometry.width) / PANGO_SCALE;
    if (info.glyph == PANGO_GLYPH_EMPTY || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
      at += advance;
      continue;
    }
    if (const Picture* picture = ThreadPictures().Of(scaled, lock.face, info.glyph)) {
      cairo_matrix_t pixels, placing;
      cairo_matrix_init_scale(&pixels, 1.0 / picture->ppemX, 1.0 / picture->ppemY);
      cairo_matrix_multiply(&placing, &pixels, &em);
      placing.x0 += at + double(info.geometry.x_offset) / PANGO_SCALE;
      placing.y0 += y + double(info.geometry.y_offset) / PANGO_SCALE;
      on(info, *picture, placing);
    }
    at += advance;
  }
}

// Each run of the layout with where its glyphs start: x and the baseline, in the layout's units.
template <class On>
void ForEachRun(PangoLayout* layout, On&& on) {
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (!run) continue;
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(iter, nullptr, &logical);
    on(run, double(logical.x) / PANGO_SCALE, double(pango_layout_iter_get_run_baseline(iter)) / PANGO_SCALE);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
}

struct Placed {
  Picture picture;
  cairo_matrix_t placing;
};

// The colour glyphs taken out of the glyph strings while Pango draws the rest (an empty glyph draws nothing and
// keeps its place), and put back.
class Hidden {
 public:
  void Hide(PangoGlyphInfo& info, const Picture& picture, const cairo_matrix_t& placing) {
    m_taken.emplace_back(&info, info.glyph);
    info.glyph = PANGO_GLYPH_EMPTY;
    m_placed.push_back({picture, placing});
  }
  ~Hidden() {
    for (auto& [info, glyph] : m_taken) info->glyph = glyph;
  }
  const std::vector<Placed>& Pictures() const { return m_placed; }
  bool Empty() const { return m_placed.empty(); }
  Hidden() = default;
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;

 private:
  std::vector<std::pair<PangoGlyphInfo*, PangoGlyph>> m_taken;
  std::vector<Placed> m_placed;
};

void HideIn(Hidden& hidden, PangoLayout* layout) {
  ForEachRun(layout, [&hidden](PangoLayoutRun* run, double x, double baseline) {
    ForEachPicture(
        run->item->analysis.font, run->glyphs, x, baseline,
        [&hidden](PangoGlyphInfo& info, const Picture& p, const cairo_matrix_t& m) { hidden.Hide(info, p, m); });
  });
}

void HideIn(Hidden& hidden, PangoFont* font, PangoGlyphString* glyphs) {
  ForEachPicture(font, glyphs, 0.0, 0.0, [&hidden](PangoGlyphInfo& info, const Picture& p, const cairo_matrix_t& m) {
    hidden.Hide(info, p, m);
  });
}

// Under the picture's placing from (x, y): its inked pixels.
void InkPath(cairo_t* cr, double x, double y, const Placed& placed) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_transform(cr, &placed.placing);
  const Picture& p = placed.picture;
  cairo_rectangle(cr, p.left + p.inkLeft, p.top + p.inkTop, p.inkRight - p.inkLeft, p.inkBottom - p.inkTop);
  cairo_restore(cr);
}

void Paint(cairo_t* cr, double x, double y, const Hidden& hidden) {
  for (const Placed& placed : hidden.Pictures()) {
    const Picture& p = placed.picture;
    if (!p.pixels) continue;
    cairo_save(cr);
    cairo_new_path(cr);
    InkPath(cr, x, y, placed);
    cairo_translate(cr, x, y);
    cairo_transform(cr, &placed.placing);
    cairo_set_source_surface(cr, p.pixels.get(), p.left, p.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void AddInk(cairo_t* cr, double x, double y, const Hidden& hidden) {
  for (const Placed& placed : hidden.Pictures())
    if (placed.picture.pixels) InkPath(cr, x, y, placed);
}

// Pango draws or outlines from cr's current point what hide leaves of the glyphs; then add puts the pictures
// from the same point.
template <class Hide, class Pango, class Add>
void AroundPictures(cairo_t* cr, Hide&& hide, Pango&& pango, Add&& add) {
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  Hidden hidden;
  hide(hidden);
  pango();
  add(cr, x, y, hidden);
}

PangoRectangle ExtentsOf(const std::function<void(cairo_t*)>& outline) {
  cairo_t* cr = UnboundedScratch();
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  outline(cr);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  if (!(x2 > x1 && y2 > y1)) return PangoRectangle{0, 0, 0, 0};
  const int left = int(std::floor(x1 * PANGO_SCALE)), top = int(std::floor(y1 * PANGO_SCALE));
  return PangoRectangle{left, top, int(std::ceil(x2 * PANGO_SCALE)) - left, int(std::ceil(y2 * PANGO_SCALE)) - top};
}

// Walks the lines' runs as they stand: no iterator, no extents.
bool HasPictures(PangoLayout* layout) {
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
    for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next)
      if (KeepsPictures(static_cast<PangoLayoutRun*>(run->data)->item->analysis.font)) return true;
  return false;
}

}  // namespace

PangoRectangle LayoutInkExtents(PangoLayout* layout) {
  if (!HasPictures(layout)) {
    PangoRectangle ink{};
    pango_layout_get_extents(layout, &ink, nullptr);
    return ink;
  }
  return ExtentsOf([layout](cairo_t* cr) { AppendLayoutInk(cr, layout); });
}

void AppendLayoutInk(cairo_t* cr, PangoLayout* layout) {
  if (!HasPictures(layout)) {
    pango_cairo_layout_path(cr, layout);
    return;
  }
  AroundPictures(
      cr, [layout](Hidden& h) { HideIn(h, layout); }, [cr, layout] { pango_cairo_layout_path(cr, layout); }, AddInk);
}

void ShowLayout(cairo_t* cr, PangoLayout* layout) {
  if (!HasPictures(layout)) {
    pango_cairo_show_layout(cr, layout);
    return;
  }
  AroundPictures(
      cr, [layout](Hidden& h) { HideIn(h, layout); }, [cr, layout] { pango_cairo_show_layout(cr, layout); }, Paint);
}

PangoRectangle GlyphsInkExtents(PangoFont* font, PangoGlyphString* glyphs) {
  if (!KeepsPictures(font)) {
    PangoRectangle ink{};
    pango_glyph_string_extents(glyphs, font, &ink, nullptr);
    return ink;
  }
  return ExtentsOf([font, glyphs](cairo_t* cr) { AppendGlyphsInk(cr, font, glyphs); });
}

void AppendGlyphsInk(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs) {
  AroundPictures(
      cr, [font, glyphs](Hidden& h) { HideIn(h, font, glyphs); },
      [cr, font, glyphs] { pango_cairo_glyph_string_path(cr, font, glyphs); }, AddInk);
}

void ShowGlyphs(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs) {
  AroundPictures(
      cr, [font, glyphs](Hidden& h) { HideIn(h, font, glyphs); },
      [cr, font, glyphs] { pango_cairo_show_glyph_string(cr, font, glyphs); }, Paint);
}

}  // namespace zt
