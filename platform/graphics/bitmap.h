// Bitmaps: ARGB pixels with a resolution, image files by MIME type, and the image operations labels use.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace zt {

// GDI+ numbering: a quarter-turn count (clockwise) with an optional horizontal flip after it.
enum class RotateFlipType {
  RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3,
  RotateNoneFlipX = 4, Rotate90FlipX = 5, Rotate180FlipX = 6, Rotate270FlipX = 7,
  RotateNoneFlipY = Rotate180FlipX, Rotate90FlipY = Rotate270FlipX, Rotate180FlipY = RotateNoneFlipX,
  Rotate270FlipY = Rotate90FlipX
};

// GDI+ numbering of what an image was read from.
enum class ImageType { Unknown = 0, Bitmap = 1, Metafile = 2 };

class Bitmap {
 public:
  // Decoders refuse images larger than this many pixels, or wider or taller than kMaxSide.
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;
  static constexpr int kMaxSide = 32767;
  // The pictures a document keeps (inserted, scanned, pasted, read back) hold at most this many pixels
  // together: a page of A4 scanned at 600 dpi (4961 x 7016) fits.
  static constexpr int64_t kMaxKeptPixels = 36'000'000;
  // Beyond its pixels, decoding one picture takes at most this many bytes (a progressive JPEG keeps the
  // coefficients of all its blocks until its last scan): with the kept pixels, a label's pictures stay within
  // 252 MB while they are read.
  static constexpr int64_t kMaxDecodeBytes = kMaxKeptPixels * 3;

  // Transparent pixels; width and height are clamped to 1 .. kMaxSide.
  Bitmap(int width, int height, double dpiX = 96.0, double dpiY = 96.0);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  ~Bitmap();

  // PNG, JPEG, TIFF, GIF (first frame), BMP and the two metafiles, recognised by their signatures. A Windows
  // metafile is rendered to pixels; an enhanced metafile has no renderer here and gives a transparent bitmap
  // of its size. Null and a message in error for unknown, damaged or oversized images.
  static std::unique_ptr<Bitmap> FromMemory(std::span<const uint8_t> bytes, std::string* error = nullptr);
  static std::unique_ptr<Bitmap> FromFile(const std::string& utf8Path, std::string* error = nullptr);

  // Width and height from the header of an image file of any format FromMemory reads, without decoding
  // it; false when the bytes are of no such format or their header is cut short. A metafile gives false.
  // decodeBytes (when given): what decoding it takes beyond its pixels.
  static bool ReadHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height,
                             int64_t* decodeBytes = nullptr);

  // Whether the bytes begin as a file of one of the formats FromMemory reads: a file that does not is no picture
  // at all, one that does and gives none is damaged.
  static bool HasImageSignature(std::span<const uint8_t> bytes);
  // The signature of a Windows metafile (placeable or plain) or of an enhanced metafile.
  static bool IsMetafile(std::span<const uint8_t> bytes);

  // MIME types "image/png", "image/jpeg", "image/tiff" (with the resolution), "image/gif", "image/bmp".
  bool Encode(std::string_view mimeType, std::vector<uint8_t>& out, std::string* error = nullptr) const;
  bool Save(const std::string& utf8Path, std::string_view mimeType, std::string* error = nullptr) const;
  static bool IsEncoderMimeType(std::string_view mimeType);

  // Metafile for the two metafiles, else Bitmap; copies keep it.
  ImageType GetType() const { return m_type; }

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  double GetDpiX() const { return m_dpiX; }
  double GetDpiY() const { return m_dpiY; }
  void SetResolution(double dpiX, double dpiY);

  // Unpremultiplied colour; outside the bitmap GetPixel gives transparent and SetPixel does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // The pixels of a bitmap of the same size, copied into this one's; false, and nothing copied, for another size.
  bool CopyPixelsFrom(const Bitmap& other);

  // The part inside the rectangle (clamped to the bitmap); null when nothing is left.
  std::unique_ptr<Bitmap> Crop(int x, int y, int width, int height) const;
  void RotateFlip(RotateFlipType type);

  // Premultiplied ARGB32 surface that the drawing layer reads and draws into.
  cairo_surface_t* GetSurface() const { return m_surface; }

 private:
  explicit Bitmap(cairo_surface_t* adopted, double dpiX, double dpiY);
  friend struct BitmapCodecs;
  cairo_surface_t* m_surface = nullptr;
  int m_width = 0;
  int m_height = 0;
  ImageType m_type = ImageType::Bitmap;
  double m_dpiX = 96.0;
  double m_dpiY = 96.0;
};

}  // namespace zt
