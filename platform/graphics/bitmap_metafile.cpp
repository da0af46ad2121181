// Windows metafiles (pixels through libwmf's GdkPixbuf loader) and enhanced metafiles (their size only).
#include <cmath>
#include <cstring>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

constexpr uint8_t kPlaceableKey[4] = {0xD7, 0xCD, 0xC6, 0x9A};
constexpr size_t kPlaceableHeaderBytes = 22;
constexpr size_t kEmfHeaderBytes = 88;

int32_t Le32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
int16_t Le16(const uint8_t* p) { return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

bool IsPlainWmfHeader(std::span<const uint8_t> b) {
  // Memory or disk metafile, a header of 9 words, version 1 or 3.
  return b.size() >= 18 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0 && b[4] == 0 &&
         (b[5] == 1 || b[5] == 3);
}

}  // namespace

bool BitmapCodecs::IsWmf(std::span<const uint8_t> bytes) {
  return (bytes.size() >= 4 && std::memcmp(bytes.data(), kPlaceableKey, 4) == 0) || IsPlainWmfHeader(bytes);
}

bool BitmapCodecs::IsEmf(std::span<const uint8_t> bytes) {
  // The header record (type 1) with the " EMF" signature.
  return bytes.size() >= 44 && Le32(bytes.data()) == 1 && std::memcmp(bytes.data() + 40, " EMF", 4) == 0;
}

bool Bitmap::IsMetafile(std::span<const uint8_t> bytes) {
  return BitmapCodecs::IsWmf(bytes) || BitmapCodecs::IsEmf(bytes);
}

std::unique_ptr<Bitmap> BitmapCodecs::DecodeWmf(std::span<const uint8_t> bytes, std::string* error) {
  const bool placeable = bytes.size() >= 4 && std::memcmp(bytes.data(), kPlaceableKey, 4) == 0;
  const std::span<const uint8_t> metafile = placeable ? bytes.subspan(std::min(bytes.size(), kPlaceableHeaderBytes))
                                                      : bytes;
  if (!IsPlainWmfHeader(metafile)) {
    Fail(error, "Damaged WMF image");
    return nullptr;
  }
  // The loader takes a buffer as large as the header's largest record (in 16-bit words) before it reads one;
  // no record can be larger than the file.
  if (uint64_t(uint32_t(Le32(metafile.data() + 12))) * 2 > metafile.size()) {
    Fail(error, "Damaged WMF image");
    return nullptr;
  }
  // The placeable header says how many of its units make an inch; the loader renders at 72 dpi, and does not
  // announce that size before it allocates, so it is checked here.
  int width = 0, height = 0, unitsPerInch = 0;
  if (placeable) {
    width = std::abs(Le16(bytes.data() + 10) - Le16(bytes.data() + 6));
    height = std::abs(Le16(bytes.data() + 12) - Le16(bytes.data() + 8));
    unitsPerInch = uint16_t(Le16(bytes.data() + 14));
    if (unitsPerInch > 0 &&
        !CheckSize(int64_t{width} * 72 / unitsPerInch + 1, int64_t{height} * 72 / unitsPerInch + 1, error))
      return nullptr;
  }
  auto bitmap = DecodeWithPixbuf("wmf", "WMF", bytes, error);
  if (!bitmap) return nullptr;
  bitmap->m_type = ImageType::Metafile;
  // The pixels keep the picture's size in inches.
  if (width > 0 && height > 0 && unitsPerInch > 0)
    bitmap->SetResolution(double(bitmap->GetWidth()) * unitsPerInch / width,
                          double(bitmap->GetHeight()) * unitsPerInch / height);
  return bitmap;
}

std::unique_ptr<Bitmap> BitmapCodecs::DecodeEmf(std::span<const uint8_t> bytes, std::string* error) {
  const uint32_t headerSize = uint32_t(Le32(bytes.data() + 4));
  if (bytes.size() < kEmfHeaderBytes || headerSize < kEmfHeaderBytes || headerSize > bytes.size()) {
    Fail(error, "Damaged EMF image");
    return nullptr;
  }
  const uint8_t* h = bytes.data();
  // Bounds in reference device pixels (inclusive), frame in hundredths of a millimetre.
  const int64_t boundsWidth = int64_t(Le32(h + 16)) - Le32(h + 8) + 1;
  const int64_t boundsHeight = int64_t(Le32(h + 20)) - Le32(h + 12) + 1;
  const int64_t frameWidth = int64_t(Le32(h + 32)) - Le32(h + 24);
  const int64_t frameHeight = int64_t(Le32(h + 36)) - Le32(h + 28);
  const int32_t devicePxX = Le32(h + 72), devicePxY = Le32(h + 76);
  const int32_t deviceMmX = Le32(h + 80), deviceMmY = Le32(h + 84);
  double dpiX = 96.0, dpiY = 96.0;
  if (devicePxX > 0 && devicePxY > 0 && deviceMmX > 0 && deviceMmY > 0) {
    dpiX = devicePxX * 25.4 / deviceMmX;
    dpiY = devicePxY * 25.4 / deviceMmY;
  }
  int64_t width = boundsWidth, height = boundsHeight;
  if (frameWidth > 0 && frameHeight > 0) {
    width = std::llround(frameWidth / 2540.0 * dpiX);
    height = std::llround(frameHeight / 2540.0 * dpiY);
  }
  if (!CheckSize(width, height, error)) return nullptr;
  // No renderer for its records: the picture is its size.
  auto bitmap = std::make_unique<Bitmap>(int(width), int(height), dpiX, dpiY);
  bitmap->m_type = ImageType::Metafile;
  return bitmap;
}

}  // namespace zt
