// Images inside archives: an int32 byte count, then a complete PNG file (0 for no image).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/label_image.h"

namespace zt {

class CArchive;

// Writes the image, or a count of 0 when there is none or it cannot be encoded (in the identity form, a count
// of 32 and the image's identity). Returns the count.
int32_t WritePngStream(CArchive& ar, const CLabelImage* image, PictureForm form = PictureForm::png);
// A count below 0 or above the bytes left is the archive error; bytes that do not decode (or decode to
// an image above the size limits) give no image and reading goes on.
std::unique_ptr<CLabelImage> ReadPngStream(CArchive& ar);
// The stream's bytes, not decoded (empty for a count of 0); the same archive errors.
std::vector<uint8_t> ReadPngStreamBytes(CArchive& ar);
// Null for an empty buffer or bytes that do not decode.
std::unique_ptr<CLabelImage> CreateImageFromBytes(std::span<const uint8_t> bytes);

// The size that a PNG file's header declares, read without decoding; false when the bytes do not begin
// with a PNG signature and header.
bool ReadPngHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height);

}  // namespace zt
