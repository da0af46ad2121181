/*
 * Keeps a label's picture in a block shared by its copies: the pixels, the file bytes they were
 * decoded from, and a digest made on first request. Whether the bytes are empty decides the path:
 * a decoded PNG is written back as it came and hashed by its bytes, while pixels made in the
 * program are encoded and hashed themselves. Changing a pixel must therefore drop both bytes and
 * digest, and must first part from the other copies.
 */
#include "model/label_image.h"

#include <cairo.h>
#include <sodium.h>

#include <cstring>

namespace zt {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}
}  // namespace

CLabelImage::CLabelImage(std::unique_ptr<Bitmap> bitmap) : m_picture(std::make_shared<Picture>()) {
  m_picture->bitmap = std::move(bitmap);
}

std::unique_ptr<CLabelImage> CLabelImage::Create(int width, int height) {
  // The area is computed in 64 bits, since sides of 50,000 would already make 2,500,000,000,
  // beyond a 32-bit int.
  if (width < 1 || height < 1 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide ||
      int64_t{width} * height > Bitmap::kMaxPixels)
    return nullptr;
  return std::make_unique<CLabelImage>(std::make_unique<Bitmap>(width, height));
}

std::unique_ptr<CLabelImage> CLabelImage::Decode(std::vector<uint8_t>&& bytes, std::string* why) {
  // A label's image streams are pixels; a metafile there is not rendered.
  if (IsMetafileBytes(bytes)) {
    if (why) *why = "a metafile is no picture of pixels";
    return nullptr;
  }
  auto bitmap = Bitmap::FromMemory(bytes, why);
  if (!bitmap) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->bitmap = std::move(bitmap);
  // Moved only after decoding succeeded, so on failure the caller still has its bytes.
  picture->bytes = std::move(bytes);
  // The constructor taking a Picture is private, which make_unique could not call.
  return std::unique_ptr<CLabelImage>(new CLabelImage(std::move(picture)));
}

std::unique_ptr<CLabelImage> CLabelImage::Decode(std::span<const uint8_t> bytes) {
  return Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::unique_ptr<CLabelImage> CLabelImage::Clone() const {
  auto copy = std::unique_ptr<CLabelImage>(new CLabelImage(m_picture));
  // The mark belongs to the single copy, not to the shared picture, so it has to be carried over.
  copy->m_standIn = m_standIn;
  return copy;
}

std::optional<std::vector<uint8_t>> CLabelImage::EncodePng() const {
  // Bytes are kept only once they have decoded, so the signature is enough to tell a PNG from,
  // say, a JPEG, which is encoded anew.
  if (IsPng(m_picture->bytes)) return m_picture->bytes;
  std::vector<uint8_t> out;
  if (!m_picture->bitmap->Encode("image/png", out)) return std::nullopt;
  return out;
}

const std::array<uint8_t, 32>& CLabelImage::Identity() const {
  Picture& p = *m_picture;
  if (p.identity) return *p.identity;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, 32);
  // The two origins never give equal input: bytes are hashed after a 0, pixels after a 1 and their size.
  if (!p.bytes.empty()) {
    const uint8_t tag = 0;
    crypto_generichash_update(&state, &tag, 1);
    crypto_generichash_update(&state, p.bytes.data(), p.bytes.size());
  } else {
    // Flushing makes cairo finish pending drawing before the memory is read directly.
    cairo_surface_t* surface = p.bitmap->GetSurface();
    cairo_surface_flush(surface);
    const int32_t head[3] = {1, p.bitmap->GetWidth(), p.bitmap->GetHeight()};
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(head), sizeof head);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Goes row by row so that padding at the end of a row stays out of the digest. A 3 by 2
    // picture adds two runs of 12 bytes after the 12 of the head.
    for (int y = 0; data && y < head[2]; ++y)
      crypto_generichash_update(&state, data + size_t(y) * size_t(stride), size_t(head[1]) * 4);
  }
  std::array<uint8_t, 32> digest{};
  crypto_generichash_final(&state, digest.data(), digest.size());
  p.identity = digest;
  return *p.identity;
}

void CLabelImage::SetPixel(int x, int y, Color c) {
  if (m_picture.use_count() > 1) {
    // The other copies keep the picture as it was.
    auto own = std::make_shared<Picture>();
    // Only the pixels are copied. Bytes and identity start empty in the new block, the same state
    // the other branch reaches by clearing them.
    own->bitmap = std::make_unique<Bitmap>(*m_picture->bitmap);
    m_picture = std::move(own);
  } else {
    // The bytes it came as no longer show it.
    m_picture->bytes.clear();
    m_picture->identity.reset();
  }
  m_picture->bitmap->SetPixel(x, y, c);
}

bool IsMetafileBytes(std::span<const uint8_t> bytes) { return Bitmap::IsMetafile(bytes); }

}  // namespace zt
