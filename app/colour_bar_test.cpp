/*
 * Checks the two overlapping colour squares and the 40-swatch bar by pressing at pixels on both
 * sides of their edges, and the background blend by worked sums. The current design colours are
 * state shared by the whole process: a press on a square changes them, the mirrors hold them as
 * RGB values, and a new label view resets them. The dialog is replaced by a callback, so no window
 * is needed.
 */
#include "app/colour_bar.h"

#include <gtest/gtest.h>

#include "app/colour_swatches.h"
#include "view/design_colours.h"
#include "view/label_view.h"

namespace zt {
namespace {

TEST(ColourSwatches, TheSquaresAndWhichOneAPressHits) {
  struct Case {
    int32_t x, y;
    SwatchKind hit;
  } cases[] = {
      {0, 0, swatchLine},   {11, 11, swatchLine}, {8, 8, swatchLine},  // the overlap is the line square's
      {12, 12, swatchFill}, {16, 16, swatchFill}, {5, 12, swatchFill}, {12, 5, swatchFill}, {17, 17, swatchNone},
      {4, 14, swatchNone},  {14, 3, swatchNone},  {20, 2, swatchNone}, {-1, 0, swatchNone},
  };
  for (const Case& c : cases) EXPECT_EQ(SwatchHitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_LE(FillSwatchSquare().right, kSwatchStripWidth);
}

// Starts each test from two colours whose channels all differ, so that a swapped channel or a
// swapped square shows; the destructor puts the defaults back because the colours outlive the
// test.
struct SwatchFixture : ::testing::Test {
  SwatchFixture() { CurrentDesignColours() = {Color(10, 20, 30), Color(200, 210, 220)}; }
  ~SwatchFixture() override { CurrentDesignColours() = DesignColours{}; }
};

TEST_F(SwatchFixture, APressOpensTheDialogOnTheMirrorAndOkMakesTheColourCurrent) {
  const SwatchMirrors mirrors = RefreshSwatchMirrors();
  // The mirror has red in its lowest byte: 10, 20, 30 becomes 0x1E140A.
  EXPECT_EQ(mirrors.line, 0x1E140Au);
  EXPECT_EQ(mirrors.fill, 0xDCD2C8u);
  std::vector<uint32_t> offered;
  auto choose = [&](uint32_t answer, bool ok) {
    return [&offered, answer, ok](uint32_t& rgb) {
      offered.push_back(rgb);
      if (ok) rgb = answer;
      return ok;
    };
  };
  // Cancelled: nothing changes, the press is still the swatch's.
  EXPECT_TRUE(OnSwatchPress(3, 3, choose(0x0000FF, false)));
  EXPECT_EQ(CurrentDesignColours().foreground, Color(10, 20, 30));
  EXPECT_TRUE(OnSwatchPress(3, 3, choose(0x0000FF, true)));
  EXPECT_EQ(CurrentDesignColours().foreground, Color(255, 0, 0));
  // The chosen value 0x0000FF has nothing in its top byte, so the opaque alpha has to be supplied
  // when it becomes a Color.
  EXPECT_EQ(CurrentDesignColours().foreground.GetA(), 255);
  // The press itself brings the mirror up to date; no refresh is called in between.
  EXPECT_EQ(CurrentSwatchMirrors().line, 0x0000FFu);
  EXPECT_TRUE(OnSwatchPress(15, 15, choose(0x00FF00, true)));
  EXPECT_EQ(CurrentDesignColours().background, Color(0, 255, 0));
  // The second dialog opens on the same colour as the first, as the cancelled one left it alone;
  // the third opens on the fill's.
  EXPECT_EQ(offered, (std::vector<uint32_t>{0x1E140A, 0x1E140A, 0xDCD2C8}));
  // Outside the squares the press is the toolbar's: no dialog.
  EXPECT_FALSE(OnSwatchPress(20, 5, choose(0, true)));
  EXPECT_EQ(offered.size(), 3u);
}

TEST(ColorBar, SwatchesAreThirteenPixelsOnNarrowScreensAndTheHitTestFollows) {
  EXPECT_EQ(CColorBar::SwatchWidth(800), 13);
  EXPECT_EQ(CColorBar::SwatchWidth(801), 18);
  EXPECT_EQ(CColorBar::SwatchWidth(1280), 18);
  // Left and top edges belong to a swatch, right and bottom edges do not: at width 13 swatch 0
  // covers x 20 to 32 and y 3 to 20, and x = 33 is already swatch 1.
  struct Case {
    int32_t width, x, y, hit;
  } cases[] = {
      {13, 20, 3, 0},    {13, 32, 20, 0},   {13, 33, 10, 1}, {13, 19, 10, -1}, {13, 25, 2, -1},   {13, 25, 21, -1},
      {13, 539, 10, 39}, {13, 540, 10, -1}, {18, 37, 10, 0}, {18, 38, 10, 1},  {18, 739, 10, 39}, {18, 740, 10, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CColorBar::HitTest(c.x, c.y, c.width), c.hit) << c.width << " " << c.x;
  const SwatchRect r = CColorBar::SwatchRectangle(2, 13);
  EXPECT_EQ(r.left, 46);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 59);
  EXPECT_EQ(r.bottom, 21);
  EXPECT_EQ(kColourBarColours[2], 0x0000FFu);
  EXPECT_EQ(kColourBarColours[39], 0xFFFFFFu);
}

TEST(ColorBar, TheBackgroundBlendsEightySixToFourteenRoundingEachProduct) {
  struct Case {
    uint32_t bar, window, blended;
  } cases[] = {
      {0xF0F0F0, 0xFFFFFF, 0xF2F2F2},  // 206.4 -> 206, 35.7 -> 36
      {0x000000, 0xFFFFFF, 0x242424},  // 0 + 36
      {0xFFFFFF, 0x000000, 0xDBDBDB},  // 219.3 -> 219
      {0x0A0A0A, 0x0A0A0A, 0x0A0A0A},  // 8.6 -> 9, 1.4 -> 1
      {0x000032, 0x640000, 0x0E002B},  // red 50: 43 + 0; blue 100: 0 + 14
  };
  for (const Case& c : cases) EXPECT_EQ(CColorBar::BlendBackground(c.bar, c.window), c.blended) << std::hex << c.bar;
}

TEST(CurrentColours, ASecondLabelResetsThemToBlackLinesOnWhiteFill) {
  CLabelView first;
  CurrentDesignColours() = {Color(1, 2, 3), Color(4, 5, 6)};
  // Constructing the view is what resets the colours, even while the first one still exists.
  CLabelView second;
  EXPECT_EQ(CurrentDesignColours().foreground, Color(0, 0, 0));
  EXPECT_EQ(CurrentDesignColours().background, Color(255, 255, 255));
  EXPECT_EQ(RefreshSwatchMirrors().fill, 0xFFFFFFu);
}

}  // namespace
}  // namespace zt
