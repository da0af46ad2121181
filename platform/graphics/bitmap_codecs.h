// Shared pieces of the image codecs: pixel conversion between straight RGBA rows and bitmaps, and the size check
// every decoder makes before it allocates.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

struct _GdkPixbuf;

namespace zt {

struct BitmapCodecs {
  // Refuses (with a message) what a bitmap cannot hold or the size limit does not allow.
  static bool CheckSize(int64_t width, int64_t height, std::string* error);
  // A bitmap from straight (not premultiplied) RGBA rows.
  static std::unique_ptr<Bitmap> FromRgba(const uint8_t* rgba, int width, int height, size_t stride, double dpiX,
                                          double dpiY);
  // A bitmap that a decoder fills in place, row after row of width words: its pixels are decoded straight into
  // the memory the bitmap keeps, with no second copy of the image. Null when the memory cannot be had.
  static std::unique_ptr<Bitmap> NewPixels(int width, int height, double dpiX, double dpiY);
  static uint32_t* Pixels(Bitmap& bitmap);
  // After the pixels were written: straight ARGB words become premultiplied, as the bitmap keeps them.
  static void PremultiplyPixels(Bitmap& bitmap);
  static void PixelsWritten(Bitmap& bitmap);
  // A straight ARGB word as it lies in memory in the byte order of the machine, for decoders that write bytes.
  static constexpr bool kLittleEndian = std::endian::native == std::endian::little;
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
  // The size each format's header declares, read without decoding the pixels.
  static bool PngHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height);
  // decodeBytes (when given): what decoding takes beyond the pixels (a progressive JPEG's coefficients).
  static bool JpegHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height,
                             int64_t* decodeBytes = nullptr);
  static bool TiffHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height);
  static bool GifHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height);
  static bool BmpHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height);
  // A bitmap of a decoded pixbuf's pixels; it may keep the pixbuf (a reference of its own).
  static std::unique_ptr<Bitmap> FromPixbuf(_GdkPixbuf* pixbuf);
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
