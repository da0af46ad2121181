// The five filters of an image object, on pictures flattened over white: 0 Original, 1 Grayscale,
// 2 Brightness, 3 Contrast, 4 Edge Detect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {

enum ImageFilterOperation : int32_t {
  filterOriginal = 0,
  filterGrayscale = 1,
  filterBrightness = 2,
  filterContrast = 3,
  filterEdgeDetect = 4
};

// Three bytes a pixel in the order blue, green, red, rows one after another.
struct RgbPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;
  uint8_t* Pixel(int x, int y) { return bgr.data() + (static_cast<size_t>(y) * width + x) * 3; }
  const uint8_t* Pixel(int x, int y) const { return bgr.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// The picture drawn over opaque white (transparent parts become white), and back to an opaque bitmap.
RgbPixels FlattenOverWhite(const Bitmap& picture);
std::unique_ptr<Bitmap> ToBitmap(const RgbPixels& pixels, double dpiX, double dpiY);

// Each result is truncated to a byte.
void ConvertToGrayscale(RgbPixels& pixels);
void AdjustBrightness(RgbPixels& pixels, int32_t value);
// A value outside -127..127 leaves the pixels as they are.
void AdjustContrast(RgbPixels& pixels, int32_t value);
// Interior bytes become white where no neighbour differs by the threshold or more, else black; the border
// rows and columns keep their values. A threshold below 1 counts as 1.
void DetectEdges(RgbPixels& pixels, int32_t threshold);

// The filtered picture of the operation (4 is grayscale, then edges); any other operation only flattens.
std::unique_ptr<Bitmap> ApplyImageFilter(const Bitmap& source, int32_t operation, int32_t value, int32_t threshold);

}  // namespace zt
