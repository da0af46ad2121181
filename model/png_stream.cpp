#include "model/png_stream.h"

#include "platform/core/archive.h"

namespace zt {

int32_t WritePngStream(CArchive& ar, const CLabelImage* image) {
  std::optional<std::vector<uint8_t>> png;
  if (image) png = image->EncodePng();
  if (!png || png->empty() || png->size() > INT32_MAX) {
    ar << int32_t{0};
    return 0;
  }
  const auto count = static_cast<int32_t>(png->size());
  ar << count;
  ar.Write(png->data(), png->size());
  return count;
}

std::unique_ptr<CLabelImage> ReadPngStream(CArchive& ar) {
  int32_t count = ar.ReadInt32();
  if (count < 0) throw CArchiveException(CArchiveException::badCount, "negative image length");
  if (count == 0) return nullptr;
  std::vector<uint8_t> bytes = ar.ReadBytes(static_cast<size_t>(count));
  return CLabelImage::Decode(bytes);
}

std::unique_ptr<CLabelImage> CreateImageFromBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  return CLabelImage::Decode(bytes);
}

}  // namespace zt
