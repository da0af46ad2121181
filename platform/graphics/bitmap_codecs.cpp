// Image files by MIME type. Decoders are filled in per format; until then a format is refused with a message.
#include "platform/graphics/bitmap.h"

namespace zt {

std::unique_ptr<Bitmap> Bitmap::FromMemory(std::span<const uint8_t>, std::string* error) {
  if (error) *error = "Unsupported image format";
  return nullptr;
}

std::unique_ptr<Bitmap> Bitmap::FromFile(const std::string&, std::string* error) {
  if (error) *error = "Unsupported image format";
  return nullptr;
}

bool Bitmap::IsEncoderMimeType(std::string_view mime) {
  return mime == "image/png" || mime == "image/jpeg" || mime == "image/tiff" || mime == "image/gif" ||
         mime == "image/bmp";
}

bool Bitmap::Encode(std::string_view, std::vector<uint8_t>&, std::string* error) const {
  if (error) *error = "Unsupported image format";
  return false;
}

bool Bitmap::Save(const std::string&, std::string_view, std::string* error) const {
  if (error) *error = "Unsupported image format";
  return false;
}

}  // namespace zt
