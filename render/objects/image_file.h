// Images named by data (database fields, prompt answers): read only from a regular file of a bounded size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"

namespace zt {

constexpr int64_t kMaxDataImageFileBytes = int64_t(64) << 20;

// The decoded image of a Windows-1252 path; null for anything but a readable regular file of at most
// kMaxDataImageFileBytes that decodes. A FIFO or a device is refused without blocking.
// why, when given, gets the reason a named file gave no image, in words for the user: the file does not exist or
// cannot be read, is not a picture, or its picture cannot be decoded (and the decoder's message).
std::unique_ptr<Bitmap> LoadDataImageFile(const std::string& path, std::string* why = nullptr);

}  // namespace zt
