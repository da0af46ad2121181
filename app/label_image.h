// An owned image of a label object: decoded pixels that are stored as PNG streams.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zt {

class CLabelImage {
 public:
  // Images above these sizes are refused on reading: a tiny hostile PNG can claim gigabytes of pixels.
  static constexpr int32_t kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  // A blank opaque-white image; null for sizes outside the limits.
  static std::unique_ptr<CLabelImage> Create(int width, int height);
  // Null when the bytes are not a PNG file that decodes within the limits.
  static std::unique_ptr<CLabelImage> DecodePng(std::span<const uint8_t> bytes);
  // Decodes an image file of a format the image library reads; null otherwise (metafiles included).
  static std::unique_ptr<CLabelImage> Decode(std::span<const uint8_t> bytes);

  ~CLabelImage();
  CLabelImage(const CLabelImage&) = delete;
  CLabelImage& operator=(const CLabelImage&) = delete;

  std::unique_ptr<CLabelImage> Clone() const;
  // A complete PNG file; nothing when the image cannot be encoded.
  std::optional<std::vector<uint8_t>> EncodePng() const;

  int Width() const;
  int Height() const;
  // Premultiplied ARGB, row by row.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);

  // The image only stands in for raw image bytes that cannot be decoded here (a metafile's vector form):
  // the owner keeps those bytes and saves them again.
  bool StandsInForRawBytes() const { return m_standIn; }
  void SetStandsInForRawBytes(bool standIn) { m_standIn = standIn; }

 private:
  struct Surface;
  explicit CLabelImage(Surface* surface);
  Surface* m_surface;
  bool m_standIn = false;
  // The PNG file the image was decoded from, while its pixels are unchanged: saving writes it again
  // instead of encoding anew, so a loaded label saves to the same bytes.
  std::vector<uint8_t> m_png;
};

// True for the bytes of a Windows metafile or enhanced metafile.
bool IsMetafileBytes(std::span<const uint8_t> bytes);

}  // namespace zt
