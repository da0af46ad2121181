// Images inside archives: an int32 byte count, then a complete PNG file (0 for no image).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "model/label_image.h"

namespace zt {

class CArchive;

// Writes the image, or a count of 0 when there is none or it cannot be encoded. Returns the count.
int32_t WritePngStream(CArchive& ar, const CLabelImage* image);
// A count below 0 or above the bytes left is the archive error; bytes that do not decode (or decode to
// an image above the size limits) give no image and reading goes on.
std::unique_ptr<CLabelImage> ReadPngStream(CArchive& ar);
// Null for an empty buffer or bytes that do not decode.
std::unique_ptr<CLabelImage> CreateImageFromBytes(std::span<const uint8_t> bytes);

}  // namespace zt
