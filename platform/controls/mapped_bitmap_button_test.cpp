/*
 * Checks the mapping of greys and the choice of image on their own, then loading and recolouring
 * through a small strip built in memory. The button reads the shared system colours when it cuts
 * its images, so the strip test sets them before LoadBitmaps and again before OnSysColorChange,
 * and resets them at the end.
 */
#include "platform/controls/mapped_bitmap_button.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

SystemColours Desktop() {
  SystemColours s;
  s.buttonText = 0x010203;
  s.buttonShadow = 0x404142;
  s.buttonFace = 0xD0D1D2;
  s.buttonHighlight = 0xFAFBFC;
  return s;
}

TEST(MappedBitmapButtonTest, StandardGreysBecomeTheDesktopsButtonColours) {
  // 0x7F7F7F is one step below the standard 0x808080 and stays as it is, since the match is exact.
  const struct {
    uint32_t in, out;
  } cases[] = {{0x000000, 0x010203}, {0x808080, 0x404142}, {0xC0C0C0, 0xD0D1D2},
               {0xFFFFFF, 0xFAFBFC}, {0x0000FF, 0x0000FF}, {0x7F7F7F, 0x7F7F7F}};
  for (const auto& c : cases) EXPECT_EQ(CMappedBitmapButton::MapStandardColour(c.in, Desktop()), c.out) << c.in;
}

TEST(MappedBitmapButtonTest, EachStateHasItsImage) {
  const struct {
    bool selected, focused, disabled;
    int image;
  } cases[] = {{false, false, false, 0}, {true, true, true, 1}, {false, true, true, 2}, {false, false, true, 3}};
  for (const auto& c : cases) EXPECT_EQ(CMappedBitmapButton::ImageForState(c.selected, c.focused, c.disabled), c.image);
}

TEST(MappedBitmapButtonTest, AStripIsCutIntoFourMappedImagesAndMappedAgainOnAColourChange) {
  SetSystemColours(Desktop());
  Bitmap strip(4 * 5, 3);
  const Color greys[] = {Color(0, 0, 0), Color(128, 128, 128), Color(192, 192, 192), Color(255, 255, 255)};
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) strip.SetPixel(i * 5 + x, y, greys[i]);
  // A red pixel in the first image: as a colour reference it is 0x0000FF, which is no standard
  // grey.
  strip.SetPixel(1, 1, Color(255, 0, 0));

  CMappedBitmapButton button;
  ASSERT_TRUE(button.LoadBitmaps(310, &strip));
  EXPECT_EQ(button.BitmapId(), 310);
  ASSERT_EQ(button.ImageCount(), 4);
  EXPECT_EQ(button.ImageWidth(), 5);
  EXPECT_EQ(button.ImageHeight(), 3);
  EXPECT_EQ(button.Image(0)->GetPixel(0, 0).ToColorRef(), 0x010203u);
  EXPECT_EQ(button.Image(0)->GetPixel(1, 1), Color(255, 0, 0)) << "other colours stay";
  EXPECT_EQ(button.Image(1)->GetPixel(4, 2).ToColorRef(), 0x404142u);
  EXPECT_EQ(button.Image(2)->GetPixel(2, 2).ToColorRef(), 0xD0D1D2u);
  EXPECT_EQ(button.Image(3)->GetPixel(0, 0).ToColorRef(), 0xFAFBFCu);

  // The new face colour can appear only if the images are cut from the strip again: the mapped
  // 0xD0D1D2 is no longer a standard grey.
  SystemColours changed = Desktop();
  changed.buttonFace = 0x00AA00;
  SetSystemColours(changed);
  button.OnSysColorChange();
  EXPECT_EQ(button.Image(2)->GetPixel(2, 2).ToColorRef(), 0x00AA00u);
  SetSystemColours({});
}

TEST(MappedBitmapButtonTest, AMissingBitmapLeavesTheButtonUnsizedAndEmpty) {
  CMappedBitmapButton button;
  EXPECT_FALSE(button.LoadBitmaps(999, nullptr));
  EXPECT_EQ(button.ImageCount(), 0);
  EXPECT_EQ(button.ImageWidth(), 0);
  EXPECT_EQ(button.Image(0), nullptr);
}

}  // namespace
}  // namespace zt
