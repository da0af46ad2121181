/*
 * Checks rich text layout by numbers and by pixels. The first tests measure through
 * MeasureRichText, in twips, and compare sizes and wraps with each other; the host tests drive
 * CRichTextHost itself, whose natural sizes are in HIMETRIC, 2540 to the inch. The drawing tests
 * render into a bitmap of one pixel per twip and look at where the dark pixels fall. A working
 * host is driven in one order: SetWordWrap, Init, SetRtf, then measuring, or SetRect and Draw.
 */
#include "render/richtext/rich_text_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/richtext/rich_text_host.h"
#include "render/richtext/rich_text_measure.h"

namespace zt {
namespace {

// Every layout test of this folder measures with the same fonts, whatever the machine has installed.
const bool kFontsPinned = [] {
  // Runs during static initialization, before main and so before the first layout, because
  // Fontconfig reads the variable when it loads its configuration. The last argument replaces a
  // value already in the environment.
  setenv("FONTCONFIG_FILE", ZENTAGRA_TESTDATA_DIR "/fonts/fonts.conf", 1);
  return true;
}();

// The size is in half-points: 20 gives 10 points, or 200 twips. The closing \par adds no second
// paragraph, so a short text measures as one line.
std::string Sized(int halfPoints, const std::string& text) {
  return Format("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs%d %s\\par}", halfPoints,
                text.c_str());
}

const char* const kLong =
    "The quick brown fox jumps over the lazy dog while the label printer waits for its next job";

TEST(RichTextLayoutTest, NaturalHeightIsProportionalToTheSize) {
  ASSERT_TRUE(kFontsPinned);
  double w20 = 0, h20 = 0;
  MeasureRichText(Sized(20, "Height"), w20, h20, 0);
  ASSERT_GT(h20, 100);
  for (int fs : {40, 80, 160}) {
    double w = 0, h = 0;
    MeasureRichText(Sized(fs, "Height"), w, h, 0);
    // The tolerance is 1% of the expected ratio: at 160 the height must be 8 times that at 20,
    // give or take 0.08.
    EXPECT_NEAR(h / h20, fs / 20.0, 0.01 * fs / 20.0) << fs;
    EXPECT_NEAR(w / w20, fs / 20.0, 0.01 * fs / 20.0) << fs;
  }
  // Arial at 16 points (320 twips): one line is a little over an em.
  double w = 0, h = 0;
  MeasureRichText(Sized(32, "Text"), w, h, 0);
  EXPECT_GT(h, 320 * 1.05);
  EXPECT_LT(h, 320 * 1.25);
}

TEST(RichTextLayoutTest, NarrowerWrapNeverMeasuresLower) {
  std::string rtf = Sized(24, kLong);
  double previous = 0;
  for (int width = 8000; width >= 400; width -= 400) {
    // w carries the wrap width in and the measured width out, so it is set afresh each round.
    double w = width, h = 0;
    MeasureRichText(rtf, w, h, 1);
    EXPECT_GE(h, previous) << width;
    EXPECT_LE(w, std::max(width, 1400)) << width;  // only a word longer than the line may stick out
    previous = h;
  }
  double unwrappedW = 0, unwrappedH = 0;
  MeasureRichText(rtf, unwrappedW, unwrappedH, 0);
  // previous now holds the height at 400 twips, the narrowest wrap.
  EXPECT_LT(unwrappedH, previous);
}

TEST(RichTextLayoutTest, InchWrapLaysOutOneInchWide) {
  std::string rtf = Sized(24, kLong);
  double w = 1440, h = 0;
  MeasureRichText(rtf, w, h, 1);
  EXPECT_LE(w, 1440);
  EXPECT_GT(w, 1000);
  // The same as the host laying out 2540 HIMETRIC.
  CRichTextHost host;
  host.SetWordWrap(true);
  host.Init();
  host.SetRtf(rtf);
  int32_t hw = 0, hh = 0;
  host.GetNaturalSize(2540, &hw, &hh);
  EXPECT_LE(hw, 2540);
  // h keeps its fraction of a twip, so both sides are cut to whole twips after the same
  // conversion.
  EXPECT_EQ(int(h), int(hh * 1440 / 2540.0));
}

TEST(RichTextHostTest, ExtentRule) {
  CRichTextHost host;
  int32_t cx = -7, cy = -7;
  EXPECT_FALSE(host.GetExtent(&cx, &cy));
  EXPECT_EQ(cx, -7);
  host.SetRect(0, 1439, 1439, 0);  // one inch square at the origin, top the larger
  ASSERT_TRUE(host.GetExtent(&cx, &cy));
  // 2540 HIMETRIC is 1440 twips; the 2536 below is 1438 twips with the fraction dropped (1438 x
  // 2540 / 1440 = 2536.47).
  EXPECT_EQ(cx, 2540);
  EXPECT_EQ(cy, 2536);
}

TEST(RichTextHostTest, WithoutInitNothingIsMeasured) {
  CRichTextHost host;
  EXPECT_EQ(host.SetRtf(Sized(24, "x")), 1);
  // 5 and 6 are markers: a measurement that fails with 1 must leave its outputs as they were.
  int32_t w = 5, h = 6;
  EXPECT_EQ(host.GetNaturalSize(1000, &w, &h), 1);
  EXPECT_EQ(host.GetNaturalHeight(1000, &h), 1);
  EXPECT_EQ(host.GetNaturalWidth(1000, &w), 1);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 6);
  std::string text;
  host.GetRtf(&text);
  EXPECT_EQ(text, Sized(24, "x"));
}

TEST(RichTextHostTest, WordWrapCountsOnlyBeforeInit) {
  CRichTextHost host;
  host.SetWordWrap(false);
  host.Init();
  host.SetWordWrap(true);
  host.SetRtf(Sized(24, kLong));
  int32_t w = 0, h = 0;
  host.GetNaturalSize(2540, &w, &h);
  EXPECT_GT(w, 2540 * 4);  // one long line
}

// The dark pixels of a drawing of the text in the box (twips, y up) on a 1 twip = 1 pixel bitmap.
struct Ink {
  int inside = 0;
  int outside = 0;
};

Ink DrawAndCount(const std::string& rtf, bool wrap, RectL box) {
  Bitmap bitmap(3000, 2000, 1440, 1440);
  {
    // The inner scope ends the Graphics before the bitmap's pixels are read below.
    Graphics g(bitmap);
    g.Clear(Color::White());
    g.SetTwipsWorld(2000, true);
    CRichTextHost host;
    host.SetWordWrap(wrap);
    host.Init();
    host.SetRtf(rtf);
    host.SetRect(box.left, box.top, box.right, box.bottom);
    host.Draw(g, RectL{});
  }
  Ink ink;
  for (int y = 0; y < 2000; ++y) {
    for (int x = 0; x < 3000; ++x) {
      Color c = bitmap.GetPixel(x, y);
      // Only pixels at least half opaque and dark count, so the faint edges of smoothed letters
      // are ignored.
      if (c.GetA() < 128 || c.GetR() > 128) continue;
      int ty = 2000 - y;  // back to y-up twips
      // Both sides get one twip of slack for pixel rounding. For a box top of 1500, row 500 is y
      // 1500 and row 499 still counts as inside.
      bool in = x >= box.left - 1 && x <= box.right + 1 && ty <= box.top + 1 && ty >= box.bottom - 1;
      (in ? ink.inside : ink.outside)++;
    }
  }
  return ink;
}

TEST(RichTextHostTest, DrawnInkStaysInsideTheExtent) {
  struct Case {
    std::string rtf;
    bool wrap;
  };
  // Each text is too big for the 1500 by 800 twip box in some way: \fs72 is 720 twips to the em,
  // so a second wrapped line crosses the bottom, and \fs200 is 2000 twips, more than the whole
  // height.
  const Case cases[] = {
      {Sized(72, kLong), true},
      {Sized(72, kLong), false},
      {"{\\rtf1\\pard\\qc\\fs96 Centred and much too wide for its box\\par}", false},
      {"{\\rtf1\\pard\\qr\\fs48 Right\\par\\fs200 Big\\par}", true},
  };
  for (const Case& c : cases) {
    Ink ink = DrawAndCount(c.rtf, c.wrap, RectL{500, 1500, 2000, 700});
    // Without this a drawing that left the bitmap blank would pass the check for outside ink.
    EXPECT_GT(ink.inside, 1000) << c.rtf;
    EXPECT_EQ(ink.outside, 0) << c.rtf;
  }
}

TEST(RichTextHostTest, AlignmentPlacesTheText) {
  // Left, centre and right lines in a wide box: their ink's mean x moves right.
  double previous = -1000;
  for (const char* align : {"\\ql", "\\qc", "\\qr"}) {
    Bitmap bitmap(3000, 1000, 1440, 1440);
    {
      Graphics g(bitmap);
      g.Clear(Color::White());
      g.SetTwipsWorld(1000, true);
      CRichTextHost host;
      host.SetWordWrap(false);
      host.Init();
      host.SetRtf(Format("{\\rtf1\\pard%s\\fs40 Mid\\par}", align));
      host.SetRect(100, 900, 2899, 100);
      host.Draw(g, RectL{});
    }
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 3000; ++x)
        if (bitmap.GetPixel(x, y).GetR() < 128 && bitmap.GetPixel(x, y).GetA() > 128) sum += x, ++n;
    ASSERT_GT(n, 0) << align;
    EXPECT_GT(sum / n, previous + 500) << align;
    previous = sum / n;
  }
}

}  // namespace
}  // namespace zt
