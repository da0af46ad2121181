// A picture of a label: the bytes of the image file it came as, kept as they are, and its pixels, decoded once.
// Copies share both, so the snapshots of the undo history, the clipboard and a print job's label take no memory
// of their own for a picture; a copy that is changed (SetPixel) gets pixels of its own first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {

// How a writer gives the pictures: as the PNG files the label file holds, or, for telling whether a label
// changed, by their identity (CLabelImage::Identity), which encodes nothing.
enum class PictureForm { png, identity };

class CLabelImage {
 public:
  // Pixels made here (a scan, a filter's copy, a metafile's rendering): the label file gets them as a PNG made
  // when it is written.
  explicit CLabelImage(std::unique_ptr<Bitmap> bitmap);

  // A transparent image; null for sizes outside the bitmap limits.
  static std::unique_ptr<CLabelImage> Create(int width, int height);
  // The picture of an image file of any format the bitmaps read (PNG, JPEG, TIFF, GIF, BMP), keeping its bytes;
  // null for bytes that do not decode, metafiles included, and for images above the bitmaps' size limits (why,
  // when given, gets the decoder's reason).
  static std::unique_ptr<CLabelImage> Decode(std::vector<uint8_t>&& bytes, std::string* why = nullptr);
  static std::unique_ptr<CLabelImage> Decode(std::span<const uint8_t> bytes);

  // A copy that shares the picture.
  std::unique_ptr<CLabelImage> Clone() const;
  // The complete PNG file that label files hold: the bytes the picture came as when they are a PNG file, else
  // an encoding made now and not kept; nothing when the image cannot be encoded.
  std::optional<std::vector<uint8_t>> EncodePng() const;
  // What the picture is, in 32 bytes: the digest of the bytes it came as, or of its size and pixels. Equal
  // pictures of one origin give equal digests; made once and shared by the copies.
  const std::array<uint8_t, 32>& Identity() const;
  // The same for a picture and its copies, which keep and count its pixels once; another picture's differs.
  const void* SharedPicture() const { return m_picture.get(); }
  // The bytes the picture came as; empty for pixels made here.
  std::span<const uint8_t> SourceBytes() const { return m_picture->bytes; }

  const Bitmap& GetBitmap() const { return *m_picture->bitmap; }
  int Width() const { return m_picture->bitmap->GetWidth(); }
  int Height() const { return m_picture->bitmap->GetHeight(); }
  Color Pixel(int x, int y) const { return m_picture->bitmap->GetPixel(x, y); }
  void SetPixel(int x, int y, Color c);

  // The image only stands in for raw image bytes that cannot be decoded here (a metafile's vector form):
  // the owner keeps those bytes and saves them again.
  bool StandsInForRawBytes() const { return m_standIn; }
  void SetStandsInForRawBytes(bool standIn) { m_standIn = standIn; }

 private:
  struct Picture {
    std::vector<uint8_t> bytes;
    std::unique_ptr<Bitmap> bitmap;
    mutable std::optional<std::array<uint8_t, 32>> identity;
  };
  explicit CLabelImage(std::shared_ptr<Picture> picture) : m_picture(std::move(picture)) {}

  std::shared_ptr<Picture> m_picture;
  bool m_standIn = false;
};

// True for the bytes of a Windows metafile or enhanced metafile.
bool IsMetafileBytes(std::span<const uint8_t> bytes);

}  // namespace zt
