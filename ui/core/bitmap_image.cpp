#include "ui/core/bitmap_image.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "platform/graphics/bitmap.h"

namespace zt {

wxImage ToWxImage(const Bitmap& bitmap) {
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  cairo_surface_t* surface = bitmap.GetSurface();
  if (w < 1 || h < 1 || !surface) return wxImage();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  wxImage image(w, h, false);
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, row + 4 * x, 4);
      const uint32_t a = p >> 24;
      // The surface is premultiplied; the toolkit's image is not.
      auto channel = [a](uint32_t c) { return static_cast<unsigned char>(a == 0 ? 0 : (c * 255 + a / 2) / a); };
      const size_t at = static_cast<size_t>(y) * w + x;
      rgb[3 * at] = channel((p >> 16) & 0xFF);
      rgb[3 * at + 1] = channel((p >> 8) & 0xFF);
      rgb[3 * at + 2] = channel(p & 0xFF);
      alpha[at] = static_cast<unsigned char>(a);
    }
  }
  return image;
}

}  // namespace zt
