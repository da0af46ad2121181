/*
 * Turns a picture into opaque blue-green-red bytes, changes those bytes in place, and builds a new
 * bitmap from them. ApplyImageFilter runs the whole path: FlattenOverWhite, the chosen filter,
 * then ToBitmap with the source's resolution. The source is only read, and no state is kept
 * between calls.
 */
#include "pages/object/image_filters.h"

#include <algorithm>
#include <cstdlib>

namespace zt {

namespace {

// The clamp has to come before the cast, since converting a double outside the byte's range is
// undefined. The cast drops the fraction: 127.5 gives 127.
uint8_t ClampToByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

}  // namespace

RgbPixels FlattenOverWhite(const Bitmap& picture) {
  RgbPixels out;
  out.width = picture.GetWidth();
  out.height = picture.GetHeight();
  out.bgr.resize(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const Color c = picture.GetPixel(x, y);
      const int a = c.GetA();
      // Adding 127 rounds the division to the nearest value: black at alpha 128 gives (0 + 32385 +
      // 127) / 255 = 127. Alpha 255 returns v unchanged and alpha 0 returns 255.
      auto over = [a](int v) { return static_cast<uint8_t>((v * a + 255 * (255 - a) + 127) / 255); };
      uint8_t* p = out.Pixel(x, y);
      p[0] = over(c.GetB());
      p[1] = over(c.GetG());
      p[2] = over(c.GetR());
    }
  return out;
}

std::unique_ptr<Bitmap> ToBitmap(const RgbPixels& pixels, double dpiX, double dpiY) {
  auto bitmap = std::make_unique<Bitmap>(pixels.width, pixels.height, dpiX, dpiY);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      const uint8_t* p = pixels.Pixel(x, y);
      bitmap->SetPixel(x, y, Color(p[2], p[1], p[0]));
    }
  return bitmap;
}

void ConvertToGrayscale(RgbPixels& pixels) {
  for (size_t i = 0; i + 2 < pixels.bgr.size(); i += 3) {
    uint8_t* p = &pixels.bgr[i];
    const double g = 0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0];
    p[0] = p[1] = p[2] = static_cast<uint8_t>(g);
  }
}

void AdjustBrightness(RgbPixels& pixels, int32_t value) {
  // The sum is made in 64 bits, so even a value near the int32_t limits cannot overflow before the
  // clamp.
  for (uint8_t& c : pixels.bgr) c = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{c} + value, 0, 255));
}

void AdjustContrast(RgbPixels& pixels, int32_t value) {
  if (value < -127 || value > 127) return;
  const double base = (value + 127) / 127.0;
  // The factor runs from 0 at -127 through 1 at 0 to 4 at 127 and stretches values around
  // mid-grey. Factor 0 turns every byte into 127.
  const double factor = base * base;
  for (uint8_t& c : pixels.bgr) c = ClampToByte(((c / 255.0 - 0.5) * factor + 0.5) * 255.0);
}

void DetectEdges(RgbPixels& pixels, int32_t threshold) {
  threshold = std::max(threshold, 1);
  // Neighbours are read from this copy, because the loop overwrites pixels that later positions
  // still have to compare with.
  const RgbPixels clone = pixels;
  for (int y = 1; y + 1 < pixels.height; ++y)
    for (int x = 1; x + 1 < pixels.width; ++x)
      for (int channel = 0; channel < 3; ++channel) {
        const int centre = clone.Pixel(x, y)[channel];
        int m = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) m = std::max(m, std::abs(centre - clone.Pixel(x + dx, y + dy)[channel]));
        pixels.Pixel(x, y)[channel] = m < threshold ? 255 : 0;
      }
}

std::unique_ptr<Bitmap> ApplyImageFilter(const Bitmap& source, int32_t operation, int32_t value, int32_t threshold) {
  RgbPixels pixels = FlattenOverWhite(source);
  switch (operation) {
    case filterGrayscale:
      ConvertToGrayscale(pixels);
      break;
    case filterBrightness:
      AdjustBrightness(pixels, value);
      break;
    case filterContrast:
      AdjustContrast(pixels, value);
      break;
    case filterEdgeDetect:
      // Making the channels equal first gives all three the same edge result, so interior pixels
      // come out pure black or pure white.
      ConvertToGrayscale(pixels);
      DetectEdges(pixels, threshold);
      break;
    default:
      break;
  }
  return ToBitmap(pixels, source.GetDpiX(), source.GetDpiY());
}

}  // namespace zt
