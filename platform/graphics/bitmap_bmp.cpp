// BMP through GdkPixbuf's loader and saver.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

int32_t Le32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }
int16_t Le16(const uint8_t* p) { return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

}  // namespace

bool BitmapCodecs::BmpHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height) {
  if (bytes.size() < 26) return false;
  const uint32_t infoSize = uint32_t(Le32(&bytes[14]));
  if (infoSize == 12) {
    width = Le16(&bytes[18]);
    height = Le16(&bytes[20]);
    return true;
  }
  if (infoSize < 16) return false;
  width = Le32(&bytes[18]);
  height = std::llabs(int64_t(Le32(&bytes[22])));  // negative: rows stored top-down
  return true;
}

std::unique_ptr<Bitmap> BitmapCodecs::DecodeBmp(std::span<const uint8_t> bytes, std::string* error) {
  // The header is checked here so that nothing it claims makes the loader allocate without bound: the loader
  // sizes its buffers from the info header's length, the palette's length and the image's size.
  if (bytes.size() < 26) {
    Fail(error, "Damaged BMP image");
    return nullptr;
  }
  uint32_t infoSize = uint32_t(Le32(&bytes[14]));
  const uint32_t knownSizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
  bool known = std::find(std::begin(knownSizes), std::end(knownSizes), infoSize) != std::end(knownSizes);
  if (!known || 14 + size_t(infoSize) > bytes.size() || uint32_t(Le32(&bytes[10])) > bytes.size()) {
    Fail(error, "Damaged BMP image");
    return nullptr;
  }
  int64_t w, h;
  int bitsPerPixel;
  uint32_t compression = 0, dataSize = 0;
  if (infoSize == 12) {
    w = Le16(&bytes[18]);
    h = Le16(&bytes[20]);
    bitsPerPixel = Le16(&bytes[24]);
  } else {
    w = Le32(&bytes[18]);
    h = std::llabs(int64_t(Le32(&bytes[22])));  // negative: rows stored top-down
    bitsPerPixel = Le16(&bytes[28]);
    if (infoSize >= 40) {
      compression = uint32_t(Le32(&bytes[30]));
      dataSize = uint32_t(Le32(&bytes[34]));
      if (uint32_t(Le32(&bytes[46])) > 256) {  // palette entries
        Fail(error, "Damaged BMP image");
        return nullptr;
      }
    }
  }
  if (!CheckSize(w, h, error)) return nullptr;
  // The loader takes a file cut short for a whole image and fills the rest in, so the pixel data the header
  // promises must be there: rows padded to four bytes when stored plainly, the stored size when compressed.
  const size_t present = bytes.size() - uint32_t(Le32(&bytes[10]));
  const bool plain = compression == 0 || compression == 3 || compression == 6;  // RGB, bit fields, alpha bit fields
  const int depths[] = {1, 4, 8, 16, 24, 32};
  if (plain && std::find(std::begin(depths), std::end(depths), bitsPerPixel) == std::end(depths)) {
    Fail(error, "Damaged BMP image");
    return nullptr;
  }
  const uint64_t needed = plain ? uint64_t((w * bitsPerPixel + 31) / 32 * 4) * uint64_t(h) : dataSize;
  if ((!plain && dataSize == 0) || needed > present) {
    Fail(error, "Damaged BMP image");
    return nullptr;
  }
  if (compression == 1 || compression == 2) {
    // Run-length data ends with its end-of-image code (0, 1), perhaps padded with zeros; data that stops short
    // of it would be taken for an image whose rest is blank.
    const uint8_t* data = bytes.data() + (bytes.size() - present);
    size_t end = size_t(dataSize);
    while (end > 0 && data[end - 1] == 0) --end;
    if (end < 2 || data[end - 1] != 1 || data[end - 2] != 0) {
      Fail(error, "Damaged BMP image");
      return nullptr;
    }
  }

  return DecodeWithPixbuf("bmp", "BMP", bytes, error);
}

bool BitmapCodecs::EncodeBmp(const Bitmap& b, std::vector<uint8_t>& out, std::string* error) {
  const int w = b.GetWidth(), h = b.GetHeight();
  std::vector<uint8_t> rgba = ToRgba(b);
  // 24-bit BMP: flattened onto white.
  std::vector<guchar> rgb(size_t(w) * h * 3);
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    uint32_t a = rgba[4 * i + 3];
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = guchar((rgba[4 * i + c] * a + 255 * (255 - a) + 127) / 255);
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, w, h, w * 3, nullptr, nullptr);
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* gerr = nullptr;
  bool ok = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "bmp", &gerr, nullptr);
  g_object_unref(pixbuf);
  if (ok) out.assign(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
  g_free(buffer);
  std::string message = gerr ? gerr->message : "";
  g_clear_error(&gerr);
  if (!ok) return Fail(error, "Cannot write BMP: " + message);
  return true;
}

}  // namespace zt
