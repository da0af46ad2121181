/*
 * Turns a path into a picture, or into a reason in words why there is none. Each entry point first
 * reads the whole file under a byte limit and then works on the bytes in memory. The two loaders
 * that take a pixel budget check the header's size between reading and decoding, so an oversized
 * picture is turned down before its pixels are allocated. A failed step returns at once, so the
 * first reason found is the one reported.
 */
#include "render/objects/image_file.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <vector>

#include "platform/core/outside_reads.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// The limit is printed in whole megabytes: 64 << 20 bytes shifted back by 20 gives 64.
// ReadChosenPicture has a limit of its own, so it words tooLarge itself and comes here for the
// other errors.
std::string WhyUnread(RegularFileError error) {
  switch (error) {
    case RegularFileError::notFound:
      return "the file does not exist";
    case RegularFileError::accessDenied:
      return "the file may not be read";
    case RegularFileError::notAFile:
      return "it is not a file";
    case RegularFileError::tooLarge:
      return "the file is larger than the " + std::to_string(kMaxDataImageFileBytes >> 20) + " MB a picture may have";
    case RegularFileError::readFailed:
    case RegularFileError::none:
      break;
  }
  return "the file cannot be read";
}

bool ReadPicture(const std::string& path, std::vector<uint8_t>& bytes, std::string* why) {
  if (const RegularFileError read = ReadRegularFile(path, kMaxDataImageFileBytes, bytes);
      read != RegularFileError::none) {
    if (why) *why = WhyUnread(read);
    return false;
  }
  if (bytes.empty()) {
    if (why) *why = "the file is empty";
    return false;
  }
  return true;
}

// With 59,999 pixels left, a 300 x 200 picture is reported as 60,000 pixels against the 59,999
// left of the 36,000,000; with the full allowance only the total is named. An overspent budget
// shows as 0, not as a negative number.
std::string MoreThan(int64_t width, int64_t height, int64_t maxPixels) {
  std::string why = "the picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels holds " +
                    Thousands(width * height) + " pixels, more than the ";
  if (maxPixels < LabelFootprint::kMaxPixels) why += Thousands(std::max<int64_t>(maxPixels, 0)) + " left of the ";
  return why + Thousands(LabelFootprint::kMaxPixels) + " that the pictures of a label may hold together";
}

// Why the picture the header describes may not be decoded; empty when it may, or when the header tells nothing
// (the decoder then says what it finds).
std::string WhyNotDecodedFromHeader(std::span<const uint8_t> bytes, int64_t maxPixels) {
  int64_t width = 0, height = 0, decodeBytes = 0;
  if (!Bitmap::ReadHeaderSize(bytes, width, height, &decodeBytes) || width < 1 || height < 1) return {};
  if (width * height > maxPixels) return MoreThan(width, height, maxPixels);
  if (decodeBytes > Bitmap::kMaxDecodeBytes)
    return "its progressive JPEG picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels would take " + Thousands(decodeBytes) + " bytes to decode beside its pixels, more than the " +
           Thousands(Bitmap::kMaxDecodeBytes) + " a picture may take";
  return {};
}

// The picture keeps its bytes; what names a failure looks at their signature only.
std::vector<uint8_t> Head(const std::vector<uint8_t>& bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
}

std::string WhyNotDecoded(std::span<const uint8_t> bytes, std::string error) {
  if (!Bitmap::HasImageSignature(bytes)) return "the file is not a picture";
  // The decoder's message goes in brackets mid-sentence, hence the small first letter. The cast to
  // unsigned char matters because std::tolower is undefined for most negative values.
  if (!error.empty()) error[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(error[0])));
  return error.empty() ? "the picture cannot be decoded" : "the picture cannot be decoded (" + error + ")";
}

// The bytes of a picture file whose header allows its decoding; false (and why) when there is none.
bool ReadPictureWithin(const std::string& path, int64_t maxPixels, std::vector<uint8_t>& bytes, std::string* why) {
  // An empty path fails without touching why, so a caller can tell it from a named file that
  // failed.
  if (path.empty() || !ReadPicture(path, bytes, why)) return false;
  std::string refused = WhyNotDecodedFromHeader(bytes, maxPixels);
  if (refused.empty()) return true;
  if (why) *why = std::move(refused);
  return false;
}

}  // namespace

std::unique_ptr<Bitmap> LoadDataImageFile(const std::string& path, std::string* why, int64_t maxPixels) {
  // Noted before the read, so a path that turns out empty, missing or refused is noted as well.
  NoteOutsideReading(FileReading(path));
  std::vector<uint8_t> bytes;
  if (!ReadPictureWithin(path, maxPixels, bytes, why)) return nullptr;
  std::string error;
  std::unique_ptr<Bitmap> bitmap = Bitmap::FromMemory(bytes, &error);
  if (!bitmap) {
    if (why) *why = WhyNotDecoded(bytes, error);
    return nullptr;
  }
  // A picture whose header told nothing (a metafile) is held to the same bound once it is drawn.
  if (int64_t{bitmap->GetWidth()} * bitmap->GetHeight() > maxPixels) {
    if (why) *why = MoreThan(bitmap->GetWidth(), bitmap->GetHeight(), maxPixels);
    return nullptr;
  }
  return bitmap;
}

std::unique_ptr<CLabelImage> LoadPictureFile(const std::string& path, std::string* why, int64_t maxPixels) {
  std::vector<uint8_t> bytes;
  if (!ReadPictureWithin(path, maxPixels, bytes, why)) return nullptr;
  // A metafile that passed the header check is turned away here, where LoadDataImageFile would
  // render it.
  if (Bitmap::IsMetafile(bytes)) {
    if (why) *why = "the file is a metafile, not a picture of pixels";
    return nullptr;
  }
  std::string error;
  // Decode takes the bytes by move, so the signature that WhyNotDecoded may need is copied out
  // first.
  const std::vector<uint8_t> head = Head(bytes);
  std::unique_ptr<CLabelImage> picture = CLabelImage::Decode(std::move(bytes), &error);
  if (!picture && why) *why = WhyNotDecoded(head, error);
  return picture;
}

bool ReadPictureFileSize(const std::string& path, int64_t& width, int64_t& height, std::string* why) {
  std::vector<uint8_t> bytes;
  if (!ReadPicture(path, bytes, why)) return false;
  // No pixel budget applies, as nothing is decoded. A declared side of 0 counts as no size.
  if (Bitmap::ReadHeaderSize(bytes, width, height) && width > 0 && height > 0) return true;
  if (why) *why = WhyNotDecoded(bytes, {});
  return false;
}

std::unique_ptr<CLabelImage> ReadChosenPicture(const std::string& utf8Path, uint64_t maxBytes,
                                               std::vector<uint8_t>& metafileBytes, std::string& why,
                                               const LabelState& label) {
  std::vector<uint8_t> bytes;
  if (const RegularFileError read = ReadRegularFile(utf8Path, maxBytes, bytes); read != RegularFileError::none) {
    why = read == RegularFileError::tooLarge ? "the file is larger than the " + std::to_string(maxBytes >> 20) +
                                                   " MB a picture may have"
                                             : WhyUnread(read);
    return nullptr;
  }
  if (bytes.empty()) {
    why = "the file is empty";
    return nullptr;
  }
  std::string error;
  if (Bitmap::IsMetafile(bytes)) {
    std::unique_ptr<Bitmap> rendering = Bitmap::FromMemory(bytes, &error);
    if (!rendering) {
      why = WhyNotDecoded(bytes, error);
      return nullptr;
    }
    auto picture = std::make_unique<CLabelImage>(std::move(rendering));
    picture->SetStandsInForRawBytes(true);
    // Moved last: WhyNotDecoded still reads bytes when the rendering fails, and metafileBytes is
    // thus left alone on failure.
    metafileBytes = std::move(bytes);
    return picture;
  }
  // Has to come before Decode, which takes bytes by move; a match here also saves the decoding.
  if (std::unique_ptr<CLabelImage> shared = SharedWithLabel(label, bytes)) return shared;
  const std::vector<uint8_t> head = Head(bytes);
  std::unique_ptr<CLabelImage> picture = CLabelImage::Decode(std::move(bytes), &error);
  if (!picture) {
    why = WhyNotDecoded(head, error);
    return nullptr;
  }
  // A second look, now by the decoded picture: on a match the fresh decode is dropped for the
  // shared one.
  if (std::unique_ptr<CLabelImage> shared = SharedWithLabel(label, *picture)) return shared;
  return picture;
}

}  // namespace zt
