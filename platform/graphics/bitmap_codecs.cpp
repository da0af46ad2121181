// Image files by MIME type, each format through its own library.
#include "platform/graphics/bitmap_codecs.h"

#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"

#include <cairo.h>

#include <cerrno>
#include <cstring>

namespace zt {

namespace {

// Files are read whole; a file larger than this is no image the program can use.
constexpr std::streamoff kMaxFileBytes = std::streamoff(512) << 20;

// The length is passed in because some signatures hold a zero byte ("II*\0"), where a string
// compare would stop early. Data shorter than the signature is no match, and it is never read past
// its end.
bool StartsWith(std::span<const uint8_t> b, const char* sig, size_t n) {
  return b.size() >= n && std::memcmp(b.data(), sig, n) == 0;
}

}  // namespace

// Takes 64-bit sizes so that a header's unsigned 32-bit values arrive unchanged. The sides are
// tested before the product: by the time width * height is computed both are within kMaxSide, so
// it cannot overflow.
bool BitmapCodecs::CheckSize(int64_t width, int64_t height, std::string* error) {
  if (width <= 0 || height <= 0) return Fail(error, "The image has no pixels");
  if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide || width * height > Bitmap::kMaxPixels)
    return Fail(error, "The image is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)");
  return true;
}

// Copies row by row because the two strides may differ: stride counts bytes in the source, while
// cairo picks its own for the surface. Returns null, with no message, when the surface cannot be
// made.
std::unique_ptr<Bitmap> BitmapCodecs::FromRgba(const uint8_t* rgba, int width, int height, size_t stride, double dpiX,
                                               double dpiY) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo hands back an error surface rather than a null pointer, so the status tells of failure,
  // and that surface is destroyed like a real one.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  int dstStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba + size_t(y) * stride;
    auto* dst = reinterpret_cast<uint32_t*>(data + size_t(y) * dstStride);
    for (int x = 0; x < width; ++x, src += 4) {
      uint32_t a = src[3];
      // Adding 127 before dividing rounds to the nearest value: 200 at alpha 128 gives (25600 +
      // 127) / 255 = 100.
      auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
      // The pixel is put together as one machine word, alpha on top, which is how ARGB32 is
      // defined; writing single bytes would depend on the byte order.
      dst[x] = (a << 24) | (pm(src[0]) << 16) | (pm(src[1]) << 8) | pm(src[2]);
    }
  }
  // cairo must be told of pixels changed behind its back, or it may go on using what it held
  // before.
  cairo_surface_mark_dirty(s);
  return std::unique_ptr<Bitmap>(new Bitmap(s, dpiX, dpiY));
}

// Callers address pixel (x, y) as word y * width + x, so a surface with padded rows is refused
// here rather than handled by each decoder. Whoever fills the pixels calls PixelsWritten
// afterwards, or PremultiplyPixels, which ends with that call.
std::unique_ptr<Bitmap> BitmapCodecs::NewPixels(int width, int height, double dpiX, double dpiY) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_stride(s) != width * 4) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  return std::unique_ptr<Bitmap>(new Bitmap(s, dpiX, dpiY));
}

uint32_t* BitmapCodecs::Pixels(Bitmap& bitmap) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bitmap.GetSurface()));
}

// To be run once on a bitmap from NewPixels: it walks width * height words without regard to a
// stride, and a second run would darken translucent pixels again. For example 0x80C80000 becomes
// 0x80640000, red 200 scaled by 128/255 to 100.
void BitmapCodecs::PremultiplyPixels(Bitmap& bitmap) {
  uint32_t* p = Pixels(bitmap);
  const size_t n = size_t(bitmap.GetWidth()) * size_t(bitmap.GetHeight());
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = p[i], a = v >> 24;
    // At full alpha the scaling gives back the same value, so opaque pixels are left alone.
    if (a == 255) continue;
    auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
    p[i] = (a << 24) | (pm((v >> 16) & 0xFF) << 16) | (pm((v >> 8) & 0xFF) << 8) | pm(v & 0xFF);
  }
  PixelsWritten(bitmap);
}

void BitmapCodecs::PixelsWritten(Bitmap& bitmap) { cairo_surface_mark_dirty(bitmap.GetSurface()); }

// The format is chosen from the leading bytes alone; no name or MIME type is asked for. Each
// signature only picks the decoder, which does the real checking: two letters "BM" are enough to
// reach DecodeBmp, which may still refuse the data.
std::unique_ptr<Bitmap> Bitmap::FromMemory(std::span<const uint8_t> bytes, std::string* error) {
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return BitmapCodecs::DecodePng(bytes, error);
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return BitmapCodecs::DecodeJpeg(bytes, error);
  if (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4)) return BitmapCodecs::DecodeTiff(bytes, error);
  if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return BitmapCodecs::DecodeGif(bytes, error);
  if (StartsWith(bytes, "BM", 2)) return BitmapCodecs::DecodeBmp(bytes, error);
  if (BitmapCodecs::IsEmf(bytes)) return BitmapCodecs::DecodeEmf(bytes, error);
  if (BitmapCodecs::IsWmf(bytes)) return BitmapCodecs::DecodeWmf(bytes, error);
  Fail(error, "Unknown image format");
  return nullptr;
}

// Looks at signatures without decoding, so true does not mean that FromMemory will succeed. A
// format added to FromMemory needs its signature here too.
bool Bitmap::HasImageSignature(std::span<const uint8_t> bytes) {
  return StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8) || StartsWith(bytes, "\xFF\xD8\xFF", 3) ||
         StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4) || StartsWith(bytes, "GIF87a", 6) ||
         StartsWith(bytes, "GIF89a", 6) || StartsWith(bytes, "BM", 2) || IsMetafile(bytes);
}

// Needs 24 bytes: 8 of signature, 4 of length, 4 of type and 4 for each side. The values are
// passed on as declared; limits are left to CheckSize.
bool BitmapCodecs::PngHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height) {
  // Signature, then the first chunk, which must be IHDR: length, type, width and height big-endian.
  if (bytes.size() < 24 || !StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8) || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return false;
  // Each byte is widened before its shift, so a top byte of 0x80 or more does not turn the size
  // negative. Bytes 0, 0, 1, 44 give 256 + 44 = 300.
  auto bigEndian = [&](size_t at) {
    return int64_t{bytes[at]} << 24 | int64_t{bytes[at + 1]} << 16 | int64_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  width = bigEndian(16);
  height = bigEndian(20);
  return true;
}

// Metafiles have no branch here, so they give false although FromMemory decodes them; false
// therefore does not prove the data unusable.
bool Bitmap::ReadHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height, int64_t* decodeBytes) {
  // Cleared first because only the JPEG branch is given the pointer; the other formats report 0.
  if (decodeBytes) *decodeBytes = 0;
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return BitmapCodecs::PngHeaderSize(bytes, width, height);
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return BitmapCodecs::JpegHeaderSize(bytes, width, height, decodeBytes);
  if (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4))
    return BitmapCodecs::TiffHeaderSize(bytes, width, height);
  if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
    return BitmapCodecs::GifHeaderSize(bytes, width, height);
  if (StartsWith(bytes, "BM", 2)) return BitmapCodecs::BmpHeaderSize(bytes, width, height);
  return false;
}

std::unique_ptr<Bitmap> Bitmap::FromFile(const std::string& utf8Path, std::string* error) {
  std::vector<uint8_t> bytes;
  switch (ReadRegularFile(utf8Path, uint64_t(kMaxFileBytes), bytes)) {
    case RegularFileError::none: return FromMemory(bytes, error);
    case RegularFileError::tooLarge: Fail(error, "The image file is too large: " + utf8Path); return nullptr;
    case RegularFileError::notFound:
    case RegularFileError::accessDenied: Fail(error, "Cannot open " + utf8Path); return nullptr;
    case RegularFileError::notAFile: Fail(error, "Cannot open " + utf8Path + ": it is no regular file"); return nullptr;
    // Leaves the switch for the general read message below.
    case RegularFileError::readFailed: break;
  }
  Fail(error, "Cannot read " + utf8Path);
  return nullptr;
}

// Compares exactly, with no case folding or parameters. The list must match the branches of
// Encode.
bool Bitmap::IsEncoderMimeType(std::string_view mime) {
  return mime == "image/png" || mime == "image/jpeg" || mime == "image/tiff" || mime == "image/gif" ||
         mime == "image/bmp";
}

bool Bitmap::Encode(std::string_view mime, std::vector<uint8_t>& out, std::string* error) const {
  // Emptied before the type is looked at, so an unknown type leaves no old bytes behind.
  out.clear();
  if (mime == "image/png") return BitmapCodecs::EncodePng(*this, out, error);
  if (mime == "image/jpeg") return BitmapCodecs::EncodeJpeg(*this, out, error);
  if (mime == "image/tiff") return BitmapCodecs::EncodeTiff(*this, out, error);
  if (mime == "image/gif") return BitmapCodecs::EncodeGif(*this, out, error);
  if (mime == "image/bmp") return BitmapCodecs::EncodeBmp(*this, out, error);
  return Fail(error, "No encoder for " + std::string(mime));
}

bool Bitmap::Save(const std::string& utf8Path, std::string_view mime, std::string* error) const {
  if (mime == "image/png") return BitmapCodecs::SavePng(*this, utf8Path, error);
  std::vector<uint8_t> bytes;
  // Encoding finishes in memory before the file is touched, so a picture that cannot be encoded
  // leaves an existing file as it was.
  if (!Encode(mime, bytes, error)) return false;
  if (!ReplaceFileDurably(utf8Path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, ReplaceOptions{}))
    return Fail(error, "Cannot write " + utf8Path + ": " + std::strerror(errno));
  return true;
}

}  // namespace zt
