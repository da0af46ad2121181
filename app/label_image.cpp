/*
 * Holds a label picture as a cairo image surface and moves it to and from PNG. Sizes are checked
 * before cairo allocates pixels, both for blank images and for the size a PNG header claims. A
 * decoded image also keeps its source bytes, which EncodePng returns until SetPixel drops them;
 * from then on the pixels are encoded anew. Code that touches the pixel memory directly flushes
 * the surface first and marks it dirty after writing, as cairo requires.
 */
#include "app/label_image.h"

#include <cairo.h>

#include <cstring>

namespace zt {

// Keeps the cairo type out of the header. Each image owns one of these and the single surface
// reference in it.
struct CLabelImage::Surface {
  cairo_surface_t* s;
};

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers high byte first: 00 00 01 00 gives 256 on a machine of either byte order.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The 64-bit parameters keep a claimed side of 0xFFFFFFFF positive, so it is refused as too large.
// Both limits count: 16384 by 4096 is exactly the 2^26 pixels allowed, while 16384 by 4097 is
// refused although each side fits.
bool SizeAllowed(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= CLabelImage::kMaxSide && h <= CLabelImage::kMaxSide &&
         w * h <= CLabelImage::kMaxPixels;
}

// The size that the header chunk claims, checked before any pixel memory is allocated.
bool PngHeaderAllowed(std::span<const uint8_t> bytes) {
  // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk: length 4, type 4, data 13,
  // checksum 4. The type therefore stands at 12, the width at 16 and the height at 20.
  if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
  return SizeAllowed(BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20));
}

struct ReadCursor {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
  auto* c = static_cast<ReadCursor*>(closure);
  // pos never passes the end, so the subtraction cannot wrap. A request for more than is left
  // fails whole, which makes cairo give up on a truncated file.
  if (length > c->bytes.size() - c->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, c->bytes.data() + c->pos, length);
  c->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

CLabelImage::CLabelImage(Surface* surface) : m_surface(surface) {}

CLabelImage::~CLabelImage() {
  cairo_surface_destroy(m_surface->s);
  delete m_surface;
}

std::unique_ptr<CLabelImage> CLabelImage::Create(int width, int height) {
  if (!SizeAllowed(width, height)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // On failure cairo returns a surface in an error state, not null, so the status has to be asked.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  // A new ARGB32 surface starts fully transparent; this paint makes it opaque white.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return std::unique_ptr<CLabelImage>(new CLabelImage(new Surface{s}));
}

std::unique_ptr<CLabelImage> CLabelImage::DecodePng(std::span<const uint8_t> bytes) {
  if (!PngHeaderAllowed(bytes)) return nullptr;
  ReadCursor cursor{bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadChunk, &cursor);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  std::unique_ptr<CLabelImage> image(new CLabelImage(new Surface{s}));
  // The copy is made here because the span belongs to the caller and may be gone by the time of
  // saving.
  image->m_png.assign(bytes.begin(), bytes.end());
  return image;
}

std::unique_ptr<CLabelImage> CLabelImage::Decode(std::span<const uint8_t> bytes) {
  // Only PNG decodes here so far; the other raster formats come with the drawing layer's bitmaps.
  return DecodePng(bytes);
}

std::unique_ptr<CLabelImage> CLabelImage::Clone() const {
  auto copy = Create(Width(), Height());
  if (!copy) return nullptr;
  cairo_surface_flush(m_surface->s);
  cairo_surface_flush(copy->m_surface->s);
  const int stride = cairo_image_surface_get_stride(m_surface->s);
  std::memcpy(cairo_image_surface_get_data(copy->m_surface->s), cairo_image_surface_get_data(m_surface->s),
              static_cast<size_t>(stride) * Height());
  cairo_surface_mark_dirty(copy->m_surface->s);
  copy->m_standIn = m_standIn;
  // With the source bytes copied too, an unchanged clone encodes to the same file as its original.
  copy->m_png = m_png;
  return copy;
}

std::optional<std::vector<uint8_t>> CLabelImage::EncodePng() const {
  if (!m_png.empty()) return m_png;
  std::vector<uint8_t> out;
  if (cairo_surface_write_to_png_stream(m_surface->s, WriteChunk, &out) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return out;
}

int CLabelImage::Width() const { return cairo_image_surface_get_width(m_surface->s); }
int CLabelImage::Height() const { return cairo_image_surface_get_height(m_surface->s); }

// The caller keeps x and y inside the image; they are not checked here or in SetPixel.
uint32_t CLabelImage::Pixel(int x, int y) const {
  cairo_surface_flush(m_surface->s);
  const uint8_t* row = cairo_image_surface_get_data(m_surface->s) + y * cairo_image_surface_get_stride(m_surface->s);
  uint32_t v;
  std::memcpy(&v, row + 4 * x, 4);
  return v;
}

void CLabelImage::SetPixel(int x, int y, uint32_t argb) {
  cairo_surface_flush(m_surface->s);
  uint8_t* row = cairo_image_surface_get_data(m_surface->s) + y * cairo_image_surface_get_stride(m_surface->s);
  std::memcpy(row + 4 * x, &argb, 4);
  cairo_surface_mark_dirty(m_surface->s);
  // The kept PNG no longer matches the pixels; left in place, EncodePng would return the picture
  // without this change.
  m_png.clear();
}

// Each form tests the length before it reads a byte, so short or empty input falls through to
// false. Numbers are compared byte by byte in little-endian order: version 0x0300 appears as 0 and
// then 3.
bool IsMetafileBytes(std::span<const uint8_t> bytes) {
  // Placeable metafile key, or an enhanced metafile header record with its " EMF" signature.
  if (bytes.size() >= 4 && bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A) return true;
  if (bytes.size() >= 44 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0 &&
      std::memcmp(bytes.data() + 40, " EMF", 4) == 0)
    return true;
  // A plain metafile header: type 1 or 2, header size 9 words, version 0x0100 or 0x0300.
  if (bytes.size() >= 18 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 && bytes[3] == 0 &&
      bytes[4] == 0 && (bytes[5] == 1 || bytes[5] == 3))
    return true;
  return false;
}

}  // namespace zt
