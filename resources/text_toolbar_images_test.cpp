#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/toolbar_images.h"
#include "resources/toolbar_images_testing.h"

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
    pictures.insert(testing::CheckedToolbarPicture(icon));
  }
  EXPECT_EQ(pictures.size(), icons.size()) << "two buttons share one picture";
}

}  // namespace
}  // namespace zt
