// PNG through libpng's simplified interface.
#include <png.h>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

std::unique_ptr<Bitmap> BitmapCodecs::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Fail(error, std::string("Damaged PNG image: ") + image.message);
    return nullptr;
  }
  if (!CheckSize(image.width, image.height, error)) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    Fail(error, std::string("Damaged PNG image: ") + image.message);
    return nullptr;
  }
  return FromRgba(rgba.data(), int(image.width), int(image.height), size_t(image.width) * 4, 96, 96);
}

bool BitmapCodecs::EncodePng(const Bitmap& b, std::vector<uint8_t>& out, std::string* error) {
  std::vector<uint8_t> rgba = ToRgba(b);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(b.GetWidth());
  image.height = png_uint_32(b.GetHeight());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr))
    return Fail(error, std::string("Cannot write PNG: ") + image.message);
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
    return Fail(error, std::string("Cannot write PNG: ") + image.message);
  out.resize(size);
  return true;
}

}  // namespace zt
