#include "model/label_limits.h"

#include "model/label_image.h"
#include "model/label_object.h"
#include "model/label_state.h"

namespace zt {

namespace {

std::string Thousands(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

void LabelFootprint::AddImage(const CLabelImage* image) {
  if (image) AddPixels(image->Width(), image->Height());
}

void LabelFootprint::AddObject(const CLabelObject& object) {
  ++objects;
  AddImage(object.image.get());
  AddImage(object.secondImage.get());
  AddObjects(object.children);
}

void LabelFootprint::AddObjects(const std::vector<std::unique_ptr<CLabelObject>>& list) {
  for (const auto& object : list)
    if (object) AddObject(*object);
}

LabelFootprint LabelFootprint::Of(const LabelState& label) {
  LabelFootprint f;
  f.AddObjects(label.objects);
  f.AddImage(label.background.get());
  return f;
}

std::string LabelFootprint::Excess() const {
  if (objects > kMaxObjects)
    return "A label holds at most " + Thousands(kMaxObjects) + " objects; this would make " + Thousands(objects) + ".";
  if (pixels > kMaxPixels)
    return "The pictures of a label hold at most " + Thousands(kMaxPixels) + " pixels together; this would make " +
           Thousands(pixels) + ".";
  return {};
}

}  // namespace zt
