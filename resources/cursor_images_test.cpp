/*
 * Checks the cursor pictures by decoding each listed id's PNG and sampling its pixels, so a blank,
 * fully opaque or duplicated icon fails. A table pairs each id with what its hot-spot pixel must
 * look like, and that choice picks the checks made there. A second test covers ids that have no
 * icon.
 */
#include "resources/cursor_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

// What the pixel at the hot spot is: an insert tool's crosshair leaves a gap there so the point stays visible;
// the eyedropper's tip and the padlock cover it.
enum class Centre { gap, covered };

TEST(CursorImages, EveryIconOfTheViewIsA32PixelPictureOfItsOwnWithTheHotSpotInTheMiddle) {
  const struct {
    int32_t id;
    const char* what;
    Centre centre;
  } icons[] = {
      {171, "colour pick", Centre::covered}, {172, "line", Centre::gap},       {173, "ellipse", Centre::gap},
      {174, "rectangle", Centre::gap},       {175, "barcode", Centre::gap},    {176, "text", Centre::gap},
      {248, "image", Centre::gap},           {288, "locked", Centre::covered},
  };
  std::set<std::vector<uint32_t>> pictures;
  for (const auto& icon : icons) {
    SCOPED_TRACE(icon.what);
    const CursorImage cursor = CursorImagePng(icon.id);
    ASSERT_FALSE(cursor.png.empty());
    EXPECT_EQ(cursor.hotX, 16);
    EXPECT_EQ(cursor.hotY, 16);
    std::string error;
    std::unique_ptr<Bitmap> image = Bitmap::FromMemory(cursor.png, &error);
    // ASSERT leaves the whole test, so a picture that does not decode also keeps the icons after
    // it from being checked; EXPECT would go on and dereference null.
    ASSERT_NE(image, nullptr) << error;
    ASSERT_EQ(image->GetWidth(), 32);
    ASSERT_EQ(image->GetHeight(), 32);
    std::vector<uint32_t> pixels;
    int dark = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const Color c = image->GetPixel(x, y);
        pixels.push_back(c.argb);
        // Counts nearly opaque pixels whose channels average under 110: (100, 100, 100) sums to
        // 300 and counts, (110, 110, 110) sums to 330 and does not.
        dark += c.GetA() >= 200 && c.GetR() + c.GetG() + c.GetB() < 3 * 110;
      }
    pictures.insert(pixels);
    EXPECT_GT(dark, 10) << "a visible outline";
    EXPECT_EQ(image->GetPixel(0, 0).GetA(), 0) << "a transparent corner";
    EXPECT_EQ(image->GetPixel(31, 0).GetA(), 0);
    const int centreAlpha = image->GetPixel(16, 16).GetA();
    if (icon.centre == Centre::gap) {
      EXPECT_EQ(centreAlpha, 0);
      // The crosshair's arms above, below, left and right of the hot spot.
      for (auto [x, y] : {std::pair{16, 9}, std::pair{16, 23}, std::pair{9, 16}, std::pair{23, 16}}) {
        // Each sample lies 7 pixels from (16, 16), for example 16 - 7 = 9, and must be opaque and
        // almost black.
        const Color arm = image->GetPixel(x, y);
        EXPECT_EQ(arm.GetA(), 255) << x << "," << y;
        EXPECT_LT(arm.GetR() + arm.GetG() + arm.GetB(), 60) << x << "," << y;
      }
    } else {
      EXPECT_GT(centreAlpha, 128);
    }
  }
  EXPECT_EQ(pictures.size(), std::size(icons)) << "two icons share one picture";
}

TEST(CursorImages, IdsWithoutAnIconGiveNothing) {
  // 170 and 177 sit just outside the run 171 to 176.
  for (int32_t id : {0, 1, 5, 170, 177, 999}) EXPECT_TRUE(CursorImagePng(id).png.empty()) << id;
}

}  // namespace
}  // namespace zt
