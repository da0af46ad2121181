#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "resources/toolbar_images.h"

namespace zt {
namespace {

// The text page's buttons: each a 16 x 16 picture of its own whose background shows through.
TEST(TextToolbarImages, EveryButtonHasAPictureOfItsOwn) {
  std::vector<uint32_t> icons = {kBoldIcon,        kItalicIcon,     kUnderlineIcon, kAlignLeftIcon,
                                 kAlignCentreIcon, kAlignRightIcon, kBulletIcon,    kSymbolIcon};
  icons.insert(icons.end(), std::begin(kMicrSymbolIcons), std::end(kMicrSymbolIcons));
  icons.insert(icons.end(), std::begin(kCmc7SymbolIcons), std::end(kCmc7SymbolIcons));
  std::set<std::vector<uint32_t>> pictures;
  for (uint32_t icon : icons) {
    SCOPED_TRACE(icon);
    std::string error;
    std::unique_ptr<Bitmap> image = Bitmap::FromMemory(ToolbarImagePng(icon), &error);
    ASSERT_NE(image, nullptr) << error;
    ASSERT_EQ(image->GetWidth(), 16);
    ASSERT_EQ(image->GetHeight(), 16);
    std::vector<uint32_t> pixels;
    int transparent = 0, visible = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const Color c = image->GetPixel(x, y);
        pixels.push_back(c.argb);
        transparent += c.GetA() == 0;
        visible += c.GetA() >= 128;
      }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(visible, 8);
    pictures.insert(pixels);
  }
  EXPECT_EQ(pictures.size(), icons.size()) << "two buttons share one picture";
}

}  // namespace
}  // namespace zt
