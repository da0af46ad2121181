// An owned image of a label object: a bitmap that label records store as a PNG stream.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {

class CLabelImage {
 public:
  explicit CLabelImage(std::unique_ptr<Bitmap> bitmap) : m_bitmap(std::move(bitmap)) {}

  // A transparent image; null for sizes outside the bitmap limits.
  static std::unique_ptr<CLabelImage> Create(int width, int height);
  // Decodes an image file of any format the bitmaps read (PNG, JPEG, TIFF, GIF, BMP); null for bytes that
  // do not decode, metafiles included, and for images above the bitmaps' size limits.
  static std::unique_ptr<CLabelImage> Decode(std::span<const uint8_t> bytes);

  std::unique_ptr<CLabelImage> Clone() const;
  // A complete PNG file; nothing when the image cannot be encoded.
  std::optional<std::vector<uint8_t>> EncodePng() const;

  const Bitmap& GetBitmap() const { return *m_bitmap; }
  int Width() const { return m_bitmap->GetWidth(); }
  int Height() const { return m_bitmap->GetHeight(); }
  Color Pixel(int x, int y) const { return m_bitmap->GetPixel(x, y); }
  void SetPixel(int x, int y, Color c);

  // The image only stands in for raw image bytes that cannot be decoded here (a metafile's vector form):
  // the owner keeps those bytes and saves them again.
  bool StandsInForRawBytes() const { return m_standIn; }
  void SetStandsInForRawBytes(bool standIn) { m_standIn = standIn; }

 private:
  std::unique_ptr<Bitmap> m_bitmap;
  bool m_standIn = false;
  // The PNG file the image was decoded from, while its pixels are unchanged: saving writes it again
  // instead of encoding anew, so a loaded label saves to the same bytes.
  std::vector<uint8_t> m_png;
};

// True for the bytes of a Windows metafile or enhanced metafile.
bool IsMetafileBytes(std::span<const uint8_t> bytes);

}  // namespace zt
