// Shared pieces of the image codecs: pixel conversion between straight RGBA rows and bitmaps, and the size check
// every decoder makes before it allocates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {

struct BitmapCodecs {
  // Refuses (with a message) what a bitmap cannot hold or the size limit does not allow.
  static bool CheckSize(int64_t width, int64_t height, std::string* error);
  // A bitmap from straight (not premultiplied) RGBA rows.
  static std::unique_ptr<Bitmap> FromRgba(const uint8_t* rgba, int width, int height, size_t stride, double dpiX,
                                          double dpiY);
  // Straight RGBA rows, four bytes a pixel, no padding.
  static std::vector<uint8_t> ToRgba(const Bitmap& bitmap);

  static std::unique_ptr<Bitmap> DecodePng(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Bitmap> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Bitmap> DecodeTiff(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Bitmap> DecodeGif(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Bitmap> DecodeBmp(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Bitmap> DecodeWmf(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Bitmap> DecodeEmf(std::span<const uint8_t> bytes, std::string* error);
  // Through the GdkPixbuf loader module of that type; refused from the announced size when too large.
  static std::unique_ptr<Bitmap> DecodeWithPixbuf(const char* loaderType, const std::string& formatName,
                                                  std::span<const uint8_t> bytes, std::string* error);
  static bool IsWmf(std::span<const uint8_t> bytes);
  static bool IsEmf(std::span<const uint8_t> bytes);

  static bool EncodePng(const Bitmap& b, std::vector<uint8_t>& out, std::string* error);
  // Straight to the file, in one pass.
  static bool SavePng(const Bitmap& b, const std::string& utf8Path, std::string* error);
  static bool EncodeJpeg(const Bitmap& b, std::vector<uint8_t>& out, std::string* error);
  static bool EncodeTiff(const Bitmap& b, std::vector<uint8_t>& out, std::string* error);
  static bool EncodeGif(const Bitmap& b, std::vector<uint8_t>& out, std::string* error);
  static bool EncodeBmp(const Bitmap& b, std::vector<uint8_t>& out, std::string* error);
};

inline bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace zt
