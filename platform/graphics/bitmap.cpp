/*
 * Keeps pixels premultiplied in a cairo image surface that one Bitmap owns and destroys, and
 * converts to and from straight colour only where single colours go in or out. Whole rows are
 * copied raw, without conversion. Since the drawing layer uses the same surface, code here flushes
 * it before touching its memory and marks it dirty after writing; without that, cairo may hold
 * pending drawing or a stale copy.
 */
#include "platform/graphics/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

uint32_t* Row(cairo_surface_t* s, int y) {
  // The stride counts bytes and may exceed width * 4, so it is applied before the cast to pixels.
  // Callers check y.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s));
}

// Adding a / 2 rounds to nearest: alpha 128 with stored 64 gives (16320 + 64) / 128 = 128. The cap
// matters for a channel above its alpha, which would otherwise wrap in uint8_t.
Color Unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 0) return Color(0u);
  if (a == 255) return Color(p);
  auto un = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return Color(uint8_t(a), un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
}

// Low alpha loses colour for good: 200 at alpha 1 is stored as 1 and reads back as 255.
uint32_t Premultiply(Color c) {
  uint32_t a = c.GetA();
  auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (pm(c.GetR()) << 16) | (pm(c.GetG()) << 8) | pm(c.GetB());
}

}  // namespace

Bitmap::Bitmap(int width, int height, double dpiX, double dpiY) {
  m_width = std::clamp(width, 1, kMaxSide);
  m_height = std::clamp(height, 1, kMaxSide);
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
  SetResolution(dpiX, dpiY);
}

// Takes over the caller's reference, which the destructor releases.
Bitmap::Bitmap(cairo_surface_t* adopted, double dpiX, double dpiY) : m_surface(adopted) {
  m_width = cairo_image_surface_get_width(adopted);
  m_height = cairo_image_surface_get_height(adopted);
  SetResolution(dpiX, dpiY);
}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.m_width, other.m_height, other.m_dpiX, other.m_dpiY) {
  m_type = other.m_type;
  cairo_surface_flush(other.m_surface);
  cairo_surface_flush(m_surface);
  for (int y = 0; y < m_height; ++y) std::memcpy(Row(m_surface, y), Row(other.m_surface, y), size_t(m_width) * 4);
  cairo_surface_mark_dirty(m_surface);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    Bitmap copy(other);
    // The old surface moves into copy and is released with it at the end of this block.
    std::swap(m_surface, copy.m_surface);
    std::swap(m_width, copy.m_width);
    std::swap(m_height, copy.m_height);
    m_type = copy.m_type;
    m_dpiX = copy.m_dpiX;
    m_dpiY = copy.m_dpiY;
  }
  return *this;
}

// Keeps this bitmap's surface, resolution and type, so a pointer from GetSurface stays valid,
// unlike after assignment.
bool Bitmap::CopyPixelsFrom(const Bitmap& other) {
  if (other.m_width != m_width || other.m_height != m_height) return false;
  if (this == &other) return true;
  cairo_surface_flush(other.m_surface);
  cairo_surface_flush(m_surface);
  for (int y = 0; y < m_height; ++y) std::memcpy(Row(m_surface, y), Row(other.m_surface, y), size_t(m_width) * 4);
  cairo_surface_mark_dirty(m_surface);
  return true;
}

Bitmap::~Bitmap() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

void Bitmap::SetResolution(double dpiX, double dpiY) {
  // A zero or negative value leaves that axis as it was.
  if (dpiX > 0) m_dpiX = dpiX;
  if (dpiY > 0) m_dpiY = dpiY;
}

// Next to Unpremultiply so a whole picture is read with one flush, not one a pixel.
std::vector<uint8_t> BitmapCodecs::ToRgba(const Bitmap& bitmap) {
  std::vector<uint8_t> out(size_t(bitmap.GetWidth()) * bitmap.GetHeight() * 4);
  cairo_surface_t* surface = bitmap.GetSurface();
  if (out.empty() || !surface) return out;
  cairo_surface_flush(surface);
  size_t i = 0;
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    const uint32_t* row = Row(surface, y);
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const Color c = Unpremultiply(row[x]);
      out[i++] = c.GetR();
      out[i++] = c.GetG();
      out[i++] = c.GetB();
      out[i++] = c.GetA();
    }
  }
  return out;
}

Color Bitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color(0u);
  cairo_surface_flush(m_surface);
  return Unpremultiply(Row(m_surface, y)[x]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  cairo_surface_flush(m_surface);
  Row(m_surface, y)[x] = Premultiply(c);
  cairo_surface_mark_dirty(m_surface);
}

std::unique_ptr<Bitmap> Bitmap::Crop(int x, int y, int width, int height) const {
  // A negative origin cuts the size too: x = -5 with width 20 leaves at most columns 0 to 14.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(m_width, x + std::max(0, width)), y1 = std::min(m_height, y + std::max(0, height));
  if (x1 <= x0 || y1 <= y0) return nullptr;
  auto out = std::make_unique<Bitmap>(x1 - x0, y1 - y0, m_dpiX, m_dpiY);
  cairo_surface_flush(m_surface);
  for (int r = y0; r < y1; ++r) std::memcpy(Row(out->m_surface, r - y0), Row(m_surface, r) + x0, size_t(x1 - x0) * 4);
  cairo_surface_mark_dirty(out->m_surface);
  return out;
}

void Bitmap::RotateFlip(RotateFlipType type) {
  int t = static_cast<int>(type);
  // The low two bits count the quarter turns and bit 2 is the flip.
  int turns = t & 3;
  bool flipX = t >= 4;
  if (turns == 0 && !flipX) return;
  int w = (turns & 1) ? m_height : m_width;
  int h = (turns & 1) ? m_width : m_height;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(m_surface);
  cairo_surface_flush(out);
  for (int y = 0; y < m_height; ++y) {
    const uint32_t* src = Row(m_surface, y);
    for (int x = 0; x < m_width; ++x) {
      // Clockwise quarter turns, then a horizontal flip.
      int nx = x, ny = y;
      switch (turns) {
        // In a 3 x 2 bitmap, (0, 0) goes to (1, 0), the top right of the 2 x 3 result.
        case 1: nx = m_height - 1 - y; ny = x; break;
        case 2: nx = m_width - 1 - x; ny = m_height - 1 - y; break;
        case 3: nx = y; ny = m_width - 1 - x; break;
        default: break;
      }
      if (flipX) nx = w - 1 - nx;
      Row(out, ny)[nx] = src[x];
    }
  }
  cairo_surface_mark_dirty(out);
  // Replaces the surface, so one fetched earlier through GetSurface must be fetched again.
  cairo_surface_destroy(m_surface);
  m_surface = out;
  // A quarter turn exchanges the axes, and their resolutions go with them to keep the physical
  // size.
  if (turns & 1) std::swap(m_dpiX, m_dpiY);
  m_width = w;
  m_height = h;
}

}  // namespace zt
