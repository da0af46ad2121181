// Picture files: those named by data (database fields, prompt answers) and by the stock's background, read only
// from a regular file of a bounded size and decoded only within the pixels a label's pictures may hold; and those a
// user chooses for an image object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/label_image.h"
#include "model/label_limits.h"
#include "platform/graphics/bitmap.h"

namespace zt {

struct LabelState;

constexpr int64_t kMaxDataImageFileBytes = int64_t(64) << 20;

// The decoded image of a Windows-1252 path; null for anything but a readable regular file of at most
// kMaxDataImageFileBytes that decodes to at most maxPixels pixels (its header's size is read first, so a larger
// picture takes no memory). A FIFO or a device is refused without blocking.
// why, when given, gets the reason a named file gave no image, in words for the user: the file does not exist or
// cannot be read, is not a picture, holds more pixels than it may, or its picture cannot be decoded (and the
// decoder's message).
std::unique_ptr<Bitmap> LoadDataImageFile(const std::string& path, std::string* why = nullptr,
                                          int64_t maxPixels = LabelFootprint::kMaxPixels);

// The same, keeping the file's bytes with the picture.
std::unique_ptr<CLabelImage> LoadPictureFile(const std::string& path, std::string* why = nullptr,
                                             int64_t maxPixels = LabelFootprint::kMaxPixels);

// The width and height a picture file's header declares, read without decoding it; false and why as above when
// the file gives none.
bool ReadPictureFileSize(const std::string& path, int64_t& width, int64_t& height, std::string* why = nullptr);

// A picture file the user chose for an image object (UTF-8 path, read up to maxBytes): its picture with the
// file's bytes, or for a metafile its rendering, with the metafile's bytes in metafileBytes (the label keeps them
// beside it). Null and why (in words for the user) when the file cannot be read or does not decode.
// The picture an object of label holds already of the same bytes is shared, not decoded again; one of the same
// pixels (the PNG a label file keeps of a JPEG) is shared once decoded.
std::unique_ptr<CLabelImage> ReadChosenPicture(const std::string& utf8Path, uint64_t maxBytes,
                                               std::vector<uint8_t>& metafileBytes, std::string& why,
                                               const LabelState& label);

}  // namespace zt
