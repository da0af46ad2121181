// What one label may hold. A label that reads back is no larger than these, and nothing the designer lets a
// user do makes a label larger: adding objects or pictures beyond them is refused where it is asked, and a
// label beyond them is not saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {

class CLabelObject;
class CLabelImage;
struct LabelState;

// Objects counted through every group, and the pixels of all pictures.
struct LabelFootprint {
  static constexpr int64_t kMaxObjects = 10000;
  static constexpr int64_t kMaxPixels = Bitmap::kMaxKeptPixels;

  int64_t objects = 0;
  int64_t pixels = 0;

  void AddObject(const CLabelObject& object);
  void AddObjects(const std::vector<std::unique_ptr<CLabelObject>>& objects);
  void AddImage(const CLabelImage* image);
  void AddPixels(int64_t width, int64_t height) { pixels += width * height; }
  // The objects and pictures of a whole label, its background included.
  static LabelFootprint Of(const LabelState& label);

  LabelFootprint operator+(const LabelFootprint& more) const { return {objects + more.objects, pixels + more.pixels}; }
  LabelFootprint operator-(const LabelFootprint& less) const { return {objects - less.objects, pixels - less.pixels}; }

  // Empty when within the limits; else what to tell the user.
  std::string Excess() const;
};

}  // namespace zt
