/*
 * Converts a drawing-layer bitmap to a toolkit image by splitting its RGBA bytes into separate
 * colour and alpha arrays. An empty bitmap, or one without a surface, gives an invalid image.
 */
#include "ui/core/bitmap_image.h"

#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_codecs.h"

namespace zt {

wxImage ToWxImage(const Bitmap& bitmap) {
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  if (w < 1 || h < 1 || !bitmap.GetSurface()) return wxImage();
  // The toolkit's image holds straight colour and its alpha apart.
  const std::vector<uint8_t> rgba = BitmapCodecs::ToRgba(bitmap);
  // Left uncleared, since the loop writes every pixel's colour and alpha.
  wxImage image(w, h, false);
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (size_t at = 0; at < static_cast<size_t>(w) * h; ++at) {
    rgb[3 * at] = rgba[4 * at];
    rgb[3 * at + 1] = rgba[4 * at + 1];
    rgb[3 * at + 2] = rgba[4 * at + 2];
    alpha[at] = rgba[4 * at + 3];
  }
  return image;
}

}  // namespace zt
