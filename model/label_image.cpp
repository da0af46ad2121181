#include "model/label_image.h"

#include <cstring>

namespace zt {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

std::unique_ptr<CLabelImage> CLabelImage::Create(int width, int height) {
  if (width < 1 || height < 1 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide ||
      int64_t{width} * height > Bitmap::kMaxPixels)
    return nullptr;
  return std::make_unique<CLabelImage>(std::make_unique<Bitmap>(width, height));
}

std::unique_ptr<CLabelImage> CLabelImage::Decode(std::span<const uint8_t> bytes) {
  auto bitmap = Bitmap::FromMemory(bytes);
  if (!bitmap) return nullptr;
  auto image = std::make_unique<CLabelImage>(std::move(bitmap));
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) image->m_png.assign(bytes.begin(), bytes.end());
  return image;
}

std::unique_ptr<CLabelImage> CLabelImage::Clone() const {
  auto copy = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(*m_bitmap));
  copy->m_standIn = m_standIn;
  copy->m_png = m_png;
  return copy;
}

std::optional<std::vector<uint8_t>> CLabelImage::EncodePng() const {
  if (!m_png.empty()) return m_png;
  std::vector<uint8_t> out;
  if (!m_bitmap->Encode("image/png", out)) return std::nullopt;
  return out;
}

void CLabelImage::SetPixel(int x, int y, Color c) {
  m_bitmap->SetPixel(x, y, c);
  m_png.clear();
}

bool IsMetafileBytes(std::span<const uint8_t> bytes) {
  // Placeable metafile key, or an enhanced metafile header record with its " EMF" signature.
  if (bytes.size() >= 4 && bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A) return true;
  if (bytes.size() >= 44 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0 &&
      std::memcmp(bytes.data() + 40, " EMF", 4) == 0)
    return true;
  // A plain metafile header: type 1 or 2, header size 9 words, version 0x0100 or 0x0300.
  return bytes.size() >= 18 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 && bytes[3] == 0 &&
         bytes[4] == 0 && (bytes[5] == 1 || bytes[5] == 3);
}

}  // namespace zt
