#include "render/objects/image_file.h"

#include <vector>

#include "platform/core/regular_file.h"
#include "platform/core/text.h"

namespace zt {

std::unique_ptr<Bitmap> LoadDataImageFile(const std::string& path, std::string* why) {
  if (path.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  if (ReadRegularFile(ToUtf8(path), kMaxDataImageFileBytes, bytes) != RegularFileError::none) {
    if (why) *why = "it cannot be read";
    return nullptr;
  }
  if (bytes.empty()) {
    if (why) *why = "the file is empty";
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Bitmap> bitmap = Bitmap::FromMemory(bytes, &error);
  if (!bitmap && why) *why = error.empty() ? "it cannot be decoded" : "it cannot be decoded (" + error + ")";
  return bitmap;
}

}  // namespace zt
