// Fonts and text through Pango.
//
// Measurement decision: MeasureString returns Pango's logical rectangle of the laid-out text (advance widths,
// line height from the font's ascent and descent), without the extra padding GDI+ adds around its measure.
// DrawString adds no padding either, so a text measured and then placed (centred, right-aligned) lands where
// the caller computed; a measure of "A" is one line's height, which is what the barcode encoders need.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>

#include "platform/core/text.h"
#include "platform/graphics/box_alignment.h"
#include "platform/graphics/colour_glyphs.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace zt {

namespace {

// Swaps the two edges and leaves Center alone, so Near in right-to-left text comes out at the
// right edge of the box.
StringAlignment Mirrored(StringAlignment a) {
  return a == StringAlignment::Near ? StringAlignment::Far : a == StringAlignment::Far ? StringAlignment::Near : a;
}

}  // namespace

// The description holds family, weight and slant but no size, because the size depends on the page
// unit of the Graphics that draws; LayoutText sets it on each layout. Underline and strike-out are
// likewise added there, as layout attributes.
Font::Font(const std::string& family, float emSize, int style, Unit unit)
    : m_family(family), m_size(emSize), m_style(style), m_unit(unit), m_impl(std::make_unique<Impl>()) {
  m_impl->desc = pango_font_description_new();
  pango_font_description_set_family(m_impl->desc, family.c_str());
  pango_font_description_set_weight(m_impl->desc, (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(m_impl->desc, (style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
}

// Builds a fresh description instead of sharing the pointer, so a size that LayoutText writes into
// one font never shows up in its copy.
Font::Font(const Font& other) : Font(other.m_family, other.m_size, other.m_style, other.m_unit) {}

Font& Font::operator=(const Font& other) {
  if (this != &other) {
    Font copy(other);
    m_family = copy.m_family;
    m_size = copy.m_size;
    m_style = copy.m_style;
    m_unit = copy.m_unit;
    m_impl = std::move(copy.m_impl);
  }
  return *this;
}

Font::~Font() = default;

// The sign of the height is dropped, so -240 and 240 both give an em size of 240. Weight 700 is
// bold, while 600 itself stays regular.
std::unique_ptr<Font> Font::FromLogFont(const LogFont& lf, Unit unit) {
  int style = FontStyleRegular;
  if (lf.weight > 600) style |= FontStyleBold;
  if (lf.italic) style |= FontStyleItalic;
  if (lf.underline) style |= FontStyleUnderline;
  if (lf.strikeOut) style |= FontStyleStrikeout;
  return std::make_unique<Font>(lf.GetFaceName(), static_cast<float>(std::abs(lf.height)), style, unit);
}

// Goes through inches: 9 points are 0.125 inch, which at 96 page units an inch and a page scale of
// 1 is 12 world units. The world transform takes no part, so scaling the drawing does not change
// measures taken in world units.
double Graphics::WorldFontSize(const Font& font) const {
  // Em size in world units: world fonts as given; the others through the page unit, as GDI+ does.
  double size = font.GetSize();
  if (font.GetUnit() != Unit::World) {
    double inches = 0;
    switch (font.GetUnit()) {
      case Unit::Pixel:
        inches = size / m_dpiX;
        break;
      case Unit::Display:
        // Display means a hundredth of an inch on a vector target but one device pixel on a
        // bitmap.
        inches = size / (m_vector ? 100.0 : m_dpiX);
        break;
      case Unit::Point:
        inches = size / 72.0;
        break;
      case Unit::Inch:
        inches = size;
        break;
      case Unit::Document:
        inches = size / 300.0;
        break;
      case Unit::Millimeter:
        inches = size / 25.4;
        break;
      case Unit::World:
        break;
    }
    size = inches * PageUnitsPerInch() / m_pageScale;
  }
  return size;
}

// A count for each thread, returned by reference so that a caller can read or reset it. LayoutText
// raises it only after empty text and unusable sizes have been turned away.
uint64_t& Graphics::TextLayouts() {
  thread_local uint64_t laidOut = 0;
  return laidOut;
}

// Measuring and drawing both come through here, which is why a drawn text lands exactly where its
// measure said. Without hasBox, only the X and Y of box count, as the anchor point. Empty text or
// an unusable size returns a zero-sized rectangle at that corner and leaves spot unwritten.
RectF Graphics::LayoutText(const std::string& utf8, const Font& font, const RectF& box, bool hasBox,
                           const StringFormat* format, bool draw, const Brush* brush, RectF* inkBox, PangoLayout* own,
                           TextSpot* spot) const {
  if (inkBox) *inkBox = RectF{box.X, box.Y, 0, 0};
  if (utf8.empty()) return RectF{box.X, box.Y, 0, 0};
  // Bars gathered earlier must reach the surface before the text, or they would be painted over
  // it.
  if (draw) FlushBars();
  StringAlignment align = format ? format->GetAlignment() : StringAlignment::Near;
  StringAlignment lineAlign = format ? format->GetLineAlignment() : StringAlignment::Near;
  int flags = format ? format->GetFormatFlags() : 0;
  // Right-to-left text is laid out on a context of that direction, left-to-right text on one that finds it.
  const bool rightToLeft = (flags & StringFormatFlagsDirectionRightToLeft) != 0;
  TextContext& shared = rightToLeft ? SharedRtlTextContext() : SharedTextContext();
  // The shared layout keeps its text, attributes and width from the previous call, so whatever
  // matters here is set again or compared first. A layout passed in as own is taken to start
  // without underline or strike-out, since its recorded styles begin at 0.
  PangoLayout* layout = own ? own : shared.layout;
  int ownLineStyles = 0;
  int& laidLineStyles = own ? ownLineStyles : shared.lineStyles;

  const double size = WorldFontSize(font);
  if (!(size > 0) || !std::isfinite(size)) return RectF{box.X, box.Y, 0, 0};
  ++TextLayouts();
  PangoFontDescription* desc = font.GetImpl().desc;
  // An absolute size is not scaled by Pango's font resolution, so one layout unit is one world
  // unit: 12 becomes 12 * 1024 = 12288.
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);

  // A text measured and then drawn in the same font is laid out once.
  if (const int lineStyles = font.GetStyle() & (FontStyleUnderline | FontStyleStrikeout);
      lineStyles != laidLineStyles) {
    // With neither style wanted, the empty list still has to be set, to clear lines left by the
    // previous text. The layout takes its own reference, so the local one is released.
    PangoAttrList* attrs = pango_attr_list_new();
    if (lineStyles & FontStyleUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (lineStyles & FontStyleStrikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    laidLineStyles = lineStyles;
  }

  if (rightToLeft) align = Mirrored(align);
  // A box without a positive width cannot wrap; the width of -1 then leaves lines to break only at
  // paragraph ends.
  bool wrap = hasBox && box.Width > 0 && !(flags & StringFormatFlagsNoWrap);
  pango_layout_set_width(layout, wrap ? int(box.Width * PANGO_SCALE) : -1);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // Setting text lays it out anew even when it is the same.
  const std::string shown = NoncharactersReplaced(utf8);
  if (const char* current = pango_layout_get_text(layout); shown != current)
    pango_layout_set_text(layout, shown.c_str(), int(shown.size()));
  SetBoxAlignment(layout, align == StringAlignment::Center ? PANGO_ALIGN_CENTER
                          : align == StringAlignment::Far  ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT);

  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  double lx = double(logical.x) / PANGO_SCALE, ly = double(logical.y) / PANGO_SCALE;
  double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;

  double x0, y0;  // upper-left of the logical box
  // Far with start 0, extent 280 and size 80 gives 200; Center gives 100. An extent of 0 turns
  // start into an anchor, so Center puts half the text on either side of it.
  auto place = [](StringAlignment a, double start, double extent, double size) {
    return a == StringAlignment::Center ? start + (extent - size) / 2
           : a == StringAlignment::Far  ? start + extent - size
                                        : start;
  };
  if (!hasBox) {
    x0 = place(align, box.X, 0, w);
    y0 = place(lineAlign, box.Y, 0, h);
  } else {
    // When wrapping, Pango has already aligned the lines within the box width and lx carries that
    // offset. Otherwise the layout has no width and the alignment is worked out here.
    x0 = wrap ? box.X + lx : place(align, box.X, box.Width, w);
    // A box without height uses the text's own height as extent, so every line alignment ends at
    // box.Y.
    y0 = place(lineAlign, box.Y, box.Height > 0 ? box.Height : h, h);
  }

  const bool clip = hasBox && box.Width > 0 && box.Height > 0 && !(flags & StringFormatFlagsNoClip);
  LayoutInk measured;
  if (inkBox) {
    const PangoRectangle ink = LayoutInkExtents(layout);
    measured = {ink.x, ink.y, ink.width, ink.height, true};
    // Ink extents count from the layout's origin, not from the corner of the logical box, hence x0
    // - lx and y0 - ly.
    double ix1 = x0 - lx + double(ink.x) / PANGO_SCALE, iy1 = y0 - ly + double(ink.y) / PANGO_SCALE;
    double ix2 = ix1 + double(ink.width) / PANGO_SCALE, iy2 = iy1 + double(ink.height) / PANGO_SCALE;
    if (clip) {
      ix1 = std::max(ix1, double(box.X)), iy1 = std::max(iy1, double(box.Y));
      ix2 = std::min(ix2, double(box.X + box.Width)), iy2 = std::min(iy2, double(box.Y + box.Height));
    }
    // Text without ink, such as spaces, or ink wholly clipped away keeps the empty rectangle set
    // at the start.
    if (ink.width > 0 && ink.height > 0 && ix2 > ix1 && iy2 > iy1)
      *inkBox = RectF{float(ix1), float(iy1), float(ix2 - ix1), float(iy2 - iy1)};
  }
  // Holds what ShowLaidOutText needs to draw this layout later without measuring again. It is
  // valid only while the layout still holds this text; the shared one is overwritten by later
  // calls.
  const TextSpot at{.x = x0 - lx, .y = y0 - ly, .clip = clip, .box = box, .laidOut = true, .ink = measured};
  if (spot) *spot = at;
  if (draw && brush) ShowLaidOutText(layout, at, *brush);
  // The size is that of the whole text, even where the box clips it, so wrapped text can report
  // more height than its box has.
  return RectF{float(x0), float(y0), float(w), float(h)};
}

void Graphics::ShowLaidOutText(PangoLayout* layout, const TextSpot& spot, const Brush& brush) const {
  FlushBars();
  cairo_save(m_cr);
  if (spot.clip) {
    // The current path is not part of what cairo_save keeps, so a leftover path would otherwise
    // join the clip rectangle.
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, spot.box.X, spot.box.Y, spot.box.Width, spot.box.Height);
    cairo_clip(m_cr);
  }
  SetSource(brush);
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, spot.x, spot.y);
  // Ink already measured is reused; with nothing deferred an empty rectangle will do, which spares
  // a measurement.
  const PangoRectangle ink = spot.ink.known       ? PangoRectangle{spot.ink.x, spot.ink.y, spot.ink.width, spot.ink.height}
                             : m_deferred.empty() ? PangoRectangle{}
                                                  : LayoutInkExtents(layout);
  const double ix = spot.x + double(ink.x) / PANGO_SCALE, iy = spot.y + double(ink.y) / PANGO_SCALE;
  const ClipScope scope(*this, ix, iy, ix + double(ink.width) / PANGO_SCALE, iy + double(ink.height) / PANGO_SCALE);
  ShowLayout(m_cr, layout);
  cairo_restore(m_cr);
}

void Graphics::DrawString(const std::string& text, const Font& font, const Brush& brush, PointF origin,
                          const StringFormat* format) {
  // While m_placing is set, the text goes to PlaceText instead of being drawn here; false marks
  // the rectangle as a bare point.
  if (m_placing) return PlaceText(text, font, RectF{origin.X, origin.Y, 0, 0}, false, format, brush);
  LayoutText(text, font, RectF{origin.X, origin.Y, 0, 0}, false, format, true, &brush);
}

void Graphics::DrawString(const std::string& text, const Font& font, const Brush& brush, const RectF& layout,
                          const StringFormat* format) {
  if (m_placing) return PlaceText(text, font, layout, true, format, brush);
  LayoutText(text, font, layout, true, format, true, &brush);
}

RectF Graphics::MeasureString(const std::string& text, const Font& font, PointF origin,
                              const StringFormat* format) const {
  // Draws nothing and flushes no bars, but leaves the text in the shared layout, so a DrawString
  // of the same text straight after need not set it again.
  return LayoutText(text, font, RectF{origin.X, origin.Y, 0, 0}, false, format, false, nullptr);
}

RectF Graphics::MeasureString(const std::string& text, const Font& font, const RectF& layout,
                              const StringFormat* format) const {
  return LayoutText(text, font, layout, true, format, false, nullptr);
}

void Graphics::DrawString(const std::u16string& text, const Font& font, const Brush& brush, PointF origin,
                          const StringFormat* format) {
  // Goes through the UTF-8 overload, so the m_placing branch applies here too.
  DrawString(Utf16ToUtf8(text), font, brush, origin, format);
}

void Graphics::DrawString(const std::u16string& text, const Font& font, const Brush& brush, const RectF& layout,
                          const StringFormat* format) {
  DrawString(Utf16ToUtf8(text), font, brush, layout, format);
}

RectF Graphics::MeasureString(const std::u16string& text, const Font& font, PointF origin,
                              const StringFormat* format) const {
  return LayoutText(Utf16ToUtf8(text), font, RectF{origin.X, origin.Y, 0, 0}, false, format, false, nullptr);
}

RectF Graphics::MeasureString(const std::u16string& text, const Font& font, const RectF& layout,
                              const StringFormat* format) const {
  return LayoutText(Utf16ToUtf8(text), font, layout, true, format, false, nullptr);
}

}  // namespace zt
