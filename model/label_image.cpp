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
  // A label's image streams are pixels; a metafile there is not rendered.
  if (IsMetafileBytes(bytes)) return nullptr;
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

bool IsMetafileBytes(std::span<const uint8_t> bytes) { return Bitmap::IsMetafile(bytes); }

}  // namespace zt
