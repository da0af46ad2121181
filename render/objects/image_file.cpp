#include "render/objects/image_file.h"

#include <vector>

#include "platform/core/regular_file.h"
#include "platform/core/text.h"

namespace zt {

std::unique_ptr<Bitmap> LoadDataImageFile(const std::string& path) {
  if (path.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  if (ReadRegularFile(ToUtf8(path), kMaxDataImageFileBytes, bytes) != RegularFileError::none || bytes.empty())
    return nullptr;
  return Bitmap::FromMemory(bytes);
}

}  // namespace zt
