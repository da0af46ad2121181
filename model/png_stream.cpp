/*
 * Stores label pictures in an archive as a byte count and the bytes, and reads them back. Writing
 * sends the image's own source bytes when they are already PNG and encodes otherwise. Reading
 * takes the bytes off the archive before decoding, so a picture that fails to decode has still
 * been consumed in full.
 */
#include "model/png_stream.h"

#include <cstring>

#include "platform/core/archive.h"

namespace zt {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}  // namespace

int32_t WritePngStream(CArchive& ar, const CLabelImage* image, PictureForm form) {
  if (image && form == PictureForm::identity) {
    const auto& identity = image->Identity();
    ar << static_cast<int32_t>(identity.size());
    ar.Write(identity.data(), identity.size());
    return static_cast<int32_t>(identity.size());
  }
  // A PNG file the picture came as goes out as it is, without a copy.
  std::span<const uint8_t> png;
  // Owns the encoded bytes that png then points into, so it must live until the write below.
  std::optional<std::vector<uint8_t>> encoded;
  if (image) {
    png = image->SourceBytes();
    if (png.size() < 8 || std::memcmp(png.data(), kPngSignature, 8) != 0) {
      encoded = image->EncodePng();
      png = encoded ? std::span<const uint8_t>(*encoded) : std::span<const uint8_t>();
    }
  }
  // The count is an int32, so a picture too large for it is written as no image.
  if (png.empty() || png.size() > INT32_MAX) {
    ar << int32_t{0};
    return 0;
  }
  const auto count = static_cast<int32_t>(png.size());
  ar << count;
  ar.Write(png.data(), png.size());
  return count;
}

std::vector<uint8_t> ReadPngStreamBytes(CArchive& ar) {
  int32_t count = ar.ReadInt32();
  // Checked before the cast to size_t, which would turn -1 into a huge length.
  if (count < 0) throw CArchiveException(CArchiveException::badCount, "negative image length");
  if (count == 0) return {};
  return ar.ReadBytes(static_cast<size_t>(count));
}

std::unique_ptr<CLabelImage> ReadPngStream(CArchive& ar) {
  std::vector<uint8_t> bytes = ReadPngStreamBytes(ar);
  if (bytes.empty()) return nullptr;
  return CLabelImage::Decode(std::move(bytes));
}

std::unique_ptr<CLabelImage> CreateImageFromBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  return CLabelImage::Decode(bytes);
}

bool ReadPngHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height) {
  // Signature, then the first chunk, which must be IHDR: length, type, width and height big-endian.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return false;
  auto bigEndian = [&](size_t at) {
    // Widened before shifting, so a first byte of 0x80 or more stays positive; 00 00 01 2C gives
    // 300.
    return int64_t{bytes[at]} << 24 | int64_t{bytes[at + 1]} << 16 | int64_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  // 8 signature bytes, 4 of length and 4 of type put the width at 16.
  width = bigEndian(16);
  height = bigEndian(20);
  return true;
}

}  // namespace zt
