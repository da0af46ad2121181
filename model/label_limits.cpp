/*
 * Measures a label against its limits on objects and on pixels, and words the message when one is
 * exceeded. Pictures are identified by the block their copies share, so the pixels of a picture
 * used many times count once. The footprint functions walk the object tree, groups included, and
 * collect these blocks; the message functions build on the totals. The SharedWithLabel functions
 * help keep a label small by finding a picture it already has, so that a new object can share it
 * instead of adding pixels.
 */
#include "model/label_limits.h"

#include <algorithm>
#include <span>

#include "model/label_image.h"
#include "model/label_object.h"
#include "model/label_state.h"

namespace zt {

// Puts a comma wherever a multiple of three digits is left: 1234567 gets one before the 2, with
// six left, and one before the 5, with three left. Meant for counts of zero or more, as a minus
// sign would be counted like a digit.
std::string Thousands(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void LabelFootprint::AddImage(const CLabelImage* image) {
  if (!image) return;
  const int64_t own = int64_t{image->Width()} * image->Height();
  // The emplace succeeds only for a picture not met before, which keeps pixels equal to the sum
  // over the pictures map.
  if (pictures.emplace(image->SharedPicture(), own).second) pixels += own;
}

// Adds both totals, then takes off what both sides hold. With pictures of 100 and 50 on one side
// and the same 50 and a 30 on the other, 150 + 80 - 50 gives 180. Objects are added without such a
// check, so the two sides must not cover the same objects.
LabelFootprint LabelFootprint::operator+(const LabelFootprint& more) const {
  LabelFootprint sum = *this;
  sum.objects += more.objects;
  sum.pixels += more.pixels;
  for (const auto& [picture, own] : more.pictures)
    if (!sum.pictures.emplace(picture, own).second) sum.pixels -= own;
  return sum;
}

// A group counts as an object itself besides its children, so a group of two adds three.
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

// An empty string means the label fits, and a label exactly at a limit still does. When both
// limits are exceeded, only the objects are reported.
std::string LabelFootprint::Excess() const {
  if (objects > kMaxObjects)
    return "A label holds at most " + Thousands(kMaxObjects) + " objects; this would make " + Thousands(objects) + ".";
  if (pixels > kMaxPixels)
    return "The pictures of a label hold at most " + Thousands(kMaxPixels) + " pixels together; this would make " +
           Thousands(pixels) + ".";
  return {};
}

namespace {

struct Picture {
  std::string what;
  int64_t pixels;
};

// Each picture once, however many objects share it.
void CollectPictures(const std::vector<std::unique_ptr<CLabelObject>>& list, std::vector<Picture>& out,
                     LabelFootprint& seen) {
  for (const auto& object : list) {
    if (!object) continue;
    // The path names the picture best, then the field it belongs to; the last form is for a
    // picture with neither.
    const std::string name = !object->imagePath.empty() ? "\"" + object->imagePath + "\""
                             : !object->fieldName.empty() ? "the picture of \"" + object->fieldName + "\""
                                                          : std::string("a picture without a name");
    auto size = [](const CLabelImage& image) {
      return std::to_string(image.Width()) + " x " + std::to_string(image.Height());
    };
    // AddImage reports nothing back, so a rise of the total is the sign that the picture was new.
    // One that another object or the background already brought in leaves the total alone and is
    // not listed again.
    const int64_t before = seen.pixels;
    seen.AddImage(object->image.get());
    if (object->image && seen.pixels != before)
      out.push_back(
          {name + " (" + size(*object->image) + ")", int64_t{object->image->Width()} * object->image->Height()});
    // Taken anew after the first image, otherwise that image's pixels would make the second look
    // new as well.
    const int64_t beforeSecond = seen.pixels;
    seen.AddImage(object->secondImage.get());
    if (object->secondImage && seen.pixels != beforeSecond) {
      const std::string filter = ImageFilterName(object->imageFilter);
      out.push_back({"the " + (filter.empty() ? std::string("filtered") : filter) + " copy of " + name + " (" +
                         size(*object->secondImage) + ")",
                     int64_t{object->secondImage->Width()} * object->secondImage->Height()});
    }
    // The same seen goes down into the group, so a picture used both inside and outside it is
    // listed once.
    CollectPictures(object->children, out, seen);
  }
}

void AddPicturesBesides(const std::vector<std::unique_ptr<CLabelObject>>& list, const CLabelObject* skip,
                        LabelFootprint& f) {
  for (const auto& object : list) {
    // Skipping an object leaves out its children too. A picture it shares with another object
    // still counts through that other one.
    if (!object || object.get() == skip) continue;
    f.AddImage(object->image.get());
    f.AddImage(object->secondImage.get());
    AddPicturesBesides(object->children, skip, f);
  }
}

}  // namespace

// Filters are numbered from 1. Zero and numbers beyond 4 give an empty name, which callers can
// test for.
std::string ImageFilterName(int32_t filter) {
  static const char* const names[] = {"Grayscale", "Brightness", "Contrast", "Edge Detect"};
  return filter >= 1 && filter <= 4 ? names[filter - 1] : "";
}

std::string PictureDoesNotFit(const std::string& name, int64_t width, int64_t height, int32_t filter,
                              int64_t pixelsBesides, bool counted) {
  // A filter keeps a second picture of the same size, and counted says that the picture itself is
  // already part of pixelsBesides. A picture of 4,000 by 3,000 thus adds 24,000,000 pixels when
  // new and filtered, 12,000,000 when only one of the two applies, and nothing when counted and
  // unfiltered.
  const int64_t own = width * height * ((counted ? 0 : 1) + (filter > 0 ? 1 : 0));
  const int64_t total = pixelsBesides + own;
  if (total <= LabelFootprint::kMaxPixels) return {};
  const std::string which = (name.empty() ? std::string("The picture") : "The picture \"" + name + "\"") + " (" +
                            std::to_string(width) + " x " + std::to_string(height) + " pixels)";
  std::string why = filter > 0 ? which + " with the copy that its filter \"" + ImageFilterName(filter) + "\" keeps"
                               : which;
  why += " does not fit on the label: the pictures of a label hold at most " + Thousands(LabelFootprint::kMaxPixels) +
         " pixels together, and with " + (filter > 0 ? std::string("these") : std::string("it")) +
         " they would hold " + Thousands(total);
  if (pixelsBesides > 0) why += " (the label's other pictures hold " + Thousands(pixelsBesides) + ")";
  return why + ".";
}

// Fills in pictures only; objects stays 0, so the result serves the pixel limit and not the object
// limit. With a null skip no object is left out.
LabelFootprint FootprintBesides(const LabelState& label, const CLabelObject* skip) {
  LabelFootprint f;
  f.AddImage(label.background.get());
  AddPicturesBesides(label.objects, skip, f);
  return f;
}

namespace {
const CLabelImage* PictureOfBytes(const std::vector<std::unique_ptr<CLabelObject>>& list,
                                  std::span<const uint8_t> bytes) {
  for (const auto& object : list) {
    if (!object) continue;
    for (const CLabelImage* image : {object->image.get(), object->secondImage.get()})
      if (image && !image->StandsInForRawBytes() && image->SourceBytes().size() == bytes.size() &&
          std::equal(bytes.begin(), bytes.end(), image->SourceBytes().begin()))
        return image;
    if (const CLabelImage* inside = PictureOfBytes(object->children, bytes)) return inside;
  }
  return nullptr;
}
}  // namespace

namespace {
// The sizes must agree before the loops, which use the coordinates of a for b as well.
bool SamePixels(const CLabelImage& a, const CLabelImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y).GetValue() != b.Pixel(x, y).GetValue()) return false;
  return true;
}

// Takes only pictures that still have the file bytes they came as, so one drawn in the program or
// changed since is no match even with equal pixels.
const CLabelImage* PictureOfPixels(const std::vector<std::unique_ptr<CLabelObject>>& list, const CLabelImage& decoded) {
  for (const auto& object : list) {
    if (!object) continue;
    for (const CLabelImage* image : {object->image.get(), object->secondImage.get()})
      if (image && !image->StandsInForRawBytes() && !image->SourceBytes().empty() && SamePixels(*image, decoded))
        return image;
    if (const CLabelImage* inside = PictureOfPixels(object->children, decoded)) return inside;
  }
  return nullptr;
}
}  // namespace

std::unique_ptr<CLabelImage> SharedWithLabel(const LabelState& label, std::span<const uint8_t> bytes) {
  // Pictures made in the program have empty source bytes, so an empty search would match the first
  // of them, whatever it shows.
  if (bytes.empty()) return nullptr;
  const CLabelImage* same = PictureOfBytes(label.objects, bytes);
  // The clone shares the picture found, so an object that takes it adds no pixels to the
  // footprint. Only the objects are searched, not the background.
  return same ? same->Clone() : nullptr;
}

// Finds the same picture when its file bytes differ, for instance after another encoding. The
// clone carries the bytes of the picture found, not those of decoded.
std::unique_ptr<CLabelImage> SharedWithLabel(const LabelState& label, const CLabelImage& decoded) {
  const CLabelImage* same = PictureOfPixels(label.objects, decoded);
  return same ? same->Clone() : nullptr;
}

std::string LabelFootprint::ExcessOf(const LabelState& label) {
  const LabelFootprint f = Of(label);
  std::string excess = f.Excess();
  // Too many objects is no matter of pictures, so that message goes out without the list. Past
  // this point the pixel limit is exceeded, which means there is at least one picture to name.
  if (excess.empty() || f.objects > kMaxObjects) return excess;
  std::vector<Picture> pictures;
  LabelFootprint seen;
  // Entered before the objects are walked, so an object that shares the background picture does
  // not list it a second time.
  seen.AddImage(label.background.get());
  if (label.background)
    pictures.push_back({"the background picture (" + std::to_string(label.background->Width()) + " x " +
                            std::to_string(label.background->Height()) + ")",
                        int64_t{label.background->Width()} * label.background->Height()});
  CollectPictures(label.objects, pictures, seen);
  // The stable sort leaves pictures of equal size in label order, with the background first, so
  // the same label gives the same message.
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const Picture& a, const Picture& b) { return a.pixels > b.pixels; });
  excess += " The largest: ";
  for (size_t i = 0; i < pictures.size() && i < 3; ++i)
    excess += (i ? ", " : "") + pictures[i].what + " of " + Thousands(pictures[i].pixels) + " pixels";
  return excess + ".";
}

}  // namespace zt
