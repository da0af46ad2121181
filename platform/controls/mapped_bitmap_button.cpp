/*
 * Keeps a private copy of the strip and derives the button images from it, so a change of desktop
 * colours can start again from the original greys. LoadBitmaps stores the copy before CutImages
 * reads it; OnSysColorChange relies on a full set of images as proof that the strip is there.
 * CutImages leaves either four images or none.
 */
#include "platform/controls/mapped_bitmap_button.h"

namespace zt {

uint32_t CMappedBitmapButton::MapStandardColour(uint32_t colorRef, const SystemColours& system) {
  switch (colorRef & 0xFFFFFF) {
    case 0x000000:
      return system.buttonText;
    case 0x808080:
      return system.buttonShadow;
    case 0xC0C0C0:
      return system.buttonFace;
    case 0xFFFFFF:
      return system.buttonHighlight;
    default:
      return colorRef & 0xFFFFFF;
  }
}

int CMappedBitmapButton::ImageForState(bool selected, bool focused, bool disabled) {
  if (selected) return 1;
  if (focused) return 2;
  if (disabled) return 3;
  return 0;
}

bool CMappedBitmapButton::LoadBitmaps(int32_t bitmapId, const Bitmap* strip) {
  m_images.clear();
  m_strip.reset();
  m_bitmapId = bitmapId;
  if (!strip || strip->GetWidth() < kImageCount || strip->GetHeight() < 1) return false;
  m_strip = std::make_unique<Bitmap>(*strip);
  CutImages();
  return ImageCount() == kImageCount;
}

void CMappedBitmapButton::OnSysColorChange() {
  if (ImageCount() == kImageCount) CutImages();
}

void CMappedBitmapButton::CutImages() {
  m_images.clear();
  const SystemColours& system = CurrentSystemColours();
  // Integer division drops spare columns on the right: a strip 22 wide gives images of 5 and
  // leaves 2 unused.
  const int width = m_strip->GetWidth() / kImageCount, height = m_strip->GetHeight();
  for (int i = 0; i < kImageCount; ++i) {
    std::unique_ptr<Bitmap> image = m_strip->Crop(i * width, 0, width, height);
    if (!image) {
      m_images.clear();
      return;
    }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Color c = image->GetPixel(x, y);
        const Color mapped = Color::FromColorRef(MapStandardColour(c.ToColorRef(), system));
        // A colour reference has no alpha, so the pixel's own alpha is carried over.
        image->SetPixel(x, y, Color(c.GetA(), mapped.GetR(), mapped.GetG(), mapped.GetB()));
      }
    m_images.push_back(std::move(image));
  }
}

}  // namespace zt
