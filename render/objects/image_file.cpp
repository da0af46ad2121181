#include "render/objects/image_file.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/core/regular_file.h"
#include "platform/core/text.h"

namespace zt {

namespace {

std::string WhyUnread(RegularFileError error) {
  switch (error) {
    case RegularFileError::notFound:
      return "the file does not exist";
    case RegularFileError::accessDenied:
      return "the file may not be read";
    case RegularFileError::notAFile:
      return "it is not a file";
    case RegularFileError::tooLarge:
      return "the file is larger than the " + std::to_string(kMaxDataImageFileBytes >> 20) + " MB a picture may have";
    case RegularFileError::readFailed:
    case RegularFileError::none:
      break;
  }
  return "the file cannot be read";
}

}  // namespace

std::unique_ptr<Bitmap> LoadDataImageFile(const std::string& path, std::string* why) {
  if (path.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  if (const RegularFileError read = ReadRegularFile(path, kMaxDataImageFileBytes, bytes);
      read != RegularFileError::none) {
    if (why) *why = WhyUnread(read);
    return nullptr;
  }
  if (bytes.empty()) {
    if (why) *why = "the file is empty";
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Bitmap> bitmap = Bitmap::FromMemory(bytes, &error);
  if (!bitmap && why) {
    if (!Bitmap::HasImageSignature(bytes)) {
      *why = "the file is not a picture";
    } else {
      if (!error.empty()) error[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(error[0])));
      *why = error.empty() ? "the picture cannot be decoded" : "the picture cannot be decoded (" + error + ")";
    }
  }
  return bitmap;
}

}  // namespace zt
