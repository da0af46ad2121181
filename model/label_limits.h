// What one label may hold. A label that reads back is no larger than these, and nothing the designer lets a
// user do makes a label larger: adding objects or pictures beyond them is refused where it is asked, and a
// label beyond them is not saved.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/graphics/bitmap.h"

namespace zt {

class CLabelObject;
class CLabelImage;
struct LabelState;

// Objects counted through every group, and the pixels of all pictures: a picture that several objects share
// (copies of one picture, one image file placed many times) is kept once and counted once.
struct LabelFootprint {
  static constexpr int64_t kMaxObjects = 10000;
  static constexpr int64_t kMaxPixels = Bitmap::kMaxKeptPixels;

  LabelFootprint() = default;
  // objects more, and pixels of pictures that none of the label's objects holds yet
  LabelFootprint(int64_t objects, int64_t pixels) : objects(objects), pixels(pixels) {}

  int64_t objects = 0;
  int64_t pixels = 0;
  // the pictures counted, each with its pixels
  std::map<const void*, int64_t> pictures;

  void AddObject(const CLabelObject& object);
  void AddObjects(const std::vector<std::unique_ptr<CLabelObject>>& objects);
  void AddImage(const CLabelImage* image);
  // The objects and pictures of a whole label, its background included.
  static LabelFootprint Of(const LabelState& label);

  // Both together, a picture in each counted once.
  LabelFootprint operator+(const LabelFootprint& more) const;

  // Empty when within the limits; else what to tell the user.
  std::string Excess() const;
  // Excess() of the whole label, naming its largest pictures when they are what is too large.
  static std::string ExcessOf(const LabelState& label);
};

// The picture that one of the label's objects already holds from these bytes (an image file's, as it was read),
// as a copy that shares it; null when none does. Wherever a user places or chooses a picture file, the same
// bytes on another object are so kept, decoded and counted once.
std::unique_ptr<CLabelImage> SharedWithLabel(const LabelState& label, std::span<const uint8_t> bytes);
// The same for a picture just decoded, by its pixels: the picture of a file in another format than the one the
// label keeps (a JPEG whose PNG the label file holds) is still the one picture.
std::unique_ptr<CLabelImage> SharedWithLabel(const LabelState& label, const CLabelImage& decoded);

// The pictures of the label but those of skip (and its children), each counted once; skip may be on the label
// or not.
LabelFootprint FootprintBesides(const LabelState& label, const CLabelObject* skip);

// Why a picture of width x height pixels (with the copy that its filter keeps, for a filter above 0) does not fit
// on a label whose other pictures hold pixelsBesides: the words the user reads where the picture is chosen;
// empty when it fits. name: the picture's file, or empty. counted: the picture is one of those others already
// (another object shares it), so only its filter's copy adds pixels.
std::string PictureDoesNotFit(const std::string& name, int64_t width, int64_t height, int32_t filter,
                              int64_t pixelsBesides, bool counted = false);

// The name of an image filter (1 Grayscale ... 4 Edge Detect); empty for none.
std::string ImageFilterName(int32_t filter);

// 12,345,678.
std::string Thousands(int64_t n);

// A label file beyond these limits, refused while it is read: what() says why in the user's words.
class LabelLimitError : public CArchiveException {
 public:
  explicit LabelLimitError(const std::string& why) : CArchiveException(CArchiveException::badCount, why) {}
};

}  // namespace zt
