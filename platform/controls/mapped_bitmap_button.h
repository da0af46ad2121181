// A button drawn from one bitmap holding four images side by side (normal, pressed, focused, disabled).
// The bitmap's standard greys become the desktop's button colours when it is loaded and again whenever the
// desktop's colours change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/system_colours.h"
#include "platform/graphics/bitmap.h"

namespace zt {

class CMappedBitmapButton {
 public:
  static constexpr int kImageCount = 4;

  // Grey 0, 128, 192 and 255 become the button text, shadow, face and highlight colours; any other colour
  // stays. Colours are 0x00BBGGRR.
  static uint32_t MapStandardColour(uint32_t colorRef, const SystemColours& system);
  // The image of a state: 1 pressed, else 2 focused, else 3 disabled, else 0.
  static int ImageForState(bool selected, bool focused, bool disabled);

  // Takes the strip (null when the resource does not exist) and cuts it into the four images, mapped to
  // the current colours. False, with no images, when there is no strip or it is too narrow.
  bool LoadBitmaps(int32_t bitmapId, const Bitmap* strip);
  // The desktop's colours changed: the images are mapped again from the kept strip.
  void OnSysColorChange();

  int32_t BitmapId() const { return m_bitmapId; }
  int ImageCount() const { return int(m_images.size()); }
  // Width and height of one image: the button's size (0 x 0 before a strip loaded).
  int ImageWidth() const { return m_images.empty() ? 0 : m_images[0]->GetWidth(); }
  int ImageHeight() const { return m_images.empty() ? 0 : m_images[0]->GetHeight(); }
  const Bitmap* Image(int index) const {
    return index >= 0 && index < ImageCount() ? m_images[size_t(index)].get() : nullptr;
  }

 private:
  void CutImages();

  int32_t m_bitmapId = -1;
  std::unique_ptr<Bitmap> m_strip;
  std::vector<std::unique_ptr<Bitmap>> m_images;
};

}  // namespace zt
