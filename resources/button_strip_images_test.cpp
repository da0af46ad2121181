#include "resources/button_strip_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/controls/mapped_bitmap_button.h"
#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

SystemColours Desktop() {
  SystemColours s;
  s.buttonText = 0x112233;
  s.buttonShadow = 0x445566;
  s.buttonFace = 0x778899;
  s.buttonHighlight = 0xAABBCC;
  return s;
}

bool IsStandardGrey(uint32_t ref) { return ref == 0 || ref == 0x808080 || ref == 0xC0C0C0 || ref == 0xFFFFFF; }

// Every picture of the preview bar loads into four opaque 23 x 22 images with its greys mapped to the desktop's
// button colours and its symbol in colours of its own; the states differ and no two buttons look alike.
TEST(ButtonStripImages, ThePreviewBarsStripsLoadIntoFourMappedImages) {
  SetSystemColours(Desktop());
  const std::set<uint32_t> mapped = {0x112233, 0x445566, 0x778899, 0xAABBCC};
  std::set<std::vector<uint32_t>> normals;
  for (uint32_t id = kPreviewOnePageStrip; id <= kPreviewPrintStrip; ++id) {
    SCOPED_TRACE(id);
    std::string error;
    std::unique_ptr<Bitmap> strip = Bitmap::FromMemory(ButtonStripPng(id), &error);
    ASSERT_NE(strip, nullptr) << error;
    ASSERT_EQ(strip->GetWidth(), 4 * 23);
    ASSERT_EQ(strip->GetHeight(), 22);

    CMappedBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps(int32_t(id), strip.get()));
    ASSERT_EQ(button.ImageCount(), 4);
    EXPECT_EQ(button.ImageWidth(), 23);
    EXPECT_EQ(button.ImageHeight(), 22);

    std::vector<std::vector<uint32_t>> images(4);
    std::set<uint32_t> greysSeen;
    int symbolPixels = 0;
    for (int i = 0; i < 4; ++i)
      for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 23; ++x) {
          const Color before = strip->GetPixel(i * 23 + x, y);
          const Color after = button.Image(i)->GetPixel(x, y);
          ASSERT_EQ(before.GetA(), 255);
          ASSERT_EQ(after.GetA(), 255);
          const uint32_t ref = before.ToColorRef();
          if (IsStandardGrey(ref)) {
            greysSeen.insert(ref);
            EXPECT_EQ(after.ToColorRef(), CMappedBitmapButton::MapStandardColour(ref, Desktop()));
          } else {
            ++symbolPixels;
            EXPECT_EQ(after.ToColorRef(), ref);
            EXPECT_EQ(mapped.count(ref), 0u);
          }
          images[size_t(i)].push_back(after.argb);
        }
    EXPECT_EQ(greysSeen.size(), 4u) << "the strip uses all four standard greys";
    EXPECT_GT(symbolPixels, 20);
    // The face round the symbol, just inside the frame of the normal image.
    EXPECT_EQ(button.Image(0)->GetPixel(2, 2).ToColorRef(), 0x778899u);
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) EXPECT_NE(images[size_t(a)], images[size_t(b)]) << a << " " << b;
    normals.insert(images[0]);
  }
  EXPECT_EQ(normals.size(), 7u) << "two buttons share one picture";
  EXPECT_TRUE(ButtonStripPng(210).empty());
  EXPECT_TRUE(ButtonStripPng(218).empty());
  SetSystemColours({});
}

}  // namespace
}  // namespace zt
