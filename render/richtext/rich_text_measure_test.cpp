/*
 * Checks the functions that set a label object's size from its rich text, its printer font or its
 * rotation. Expected text sizes come from MeasureRichText on the same RTF, so those tests hold
 * whatever fonts are installed, while the rotation and printer font cases are plain arithmetic
 * with fixed numbers. Fields that a call must leave alone are first given marker values such as
 * 111, 99 or 1234.
 */
#include "render/richtext/rich_text_measure.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "platform/core/text.h"

namespace zt {
namespace {

std::string Sized(int halfPoints, const std::string& text) {
  return Format("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs%d %s\\par}", halfPoints,
                text.c_str());
}

// At 45 degrees a 1000 square gives 2 x 707.1, cut to 1414. At 30 degrees the constant, a hair
// above pi, puts the sine just over 0.5, so the height truncates to 500 and not 499. Rotations of
// 361 and -10 are out of range and leave the markers 111 and 222.
TEST(UpdateRotatedBoundsTest, Cases) {
  struct Case {
    int rotation, w, h, expectW, expectH;
  };
  // A quarter turn keeps the box's sides whole; other angles take pi as 3.141592654.
  const Case cases[] = {
      {0, 2000, 400, 2000, 400},     {90, 2000, 400, 400, 2000},  {180, 2000, 400, 2000, 400},
      {45, 1000, 1000, 1414, 1414},  {270, 2000, 400, 400, 2000}, {30, 1000, 0, 866, 500},
      {360, 2000, 400, 2000, 400},   {135, 1000, 1000, 1414, 1414},
      {361, 2000, 400, 111, 222},    {-10, 2000, 400, 111, 222},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.unrotatedWidth = c.w;
    o.unrotatedHeight = c.h;
    o.rotation = c.rotation;
    o.width = 111;
    o.height = 222;
    EXPECT_EQ(UpdateRotatedBounds(o), 0);
    EXPECT_EQ(o.width, c.expectW) << c.rotation;
    EXPECT_EQ(o.height, c.expectH) << c.rotation;
  }
}

TEST(UpdateHeightFromRichTextTest, TypedTextTakesItsLaidOutSize) {
  CLabelObject o;
  o.kind = kindText;
  o.text = Sized(40, "Hello label");
  double w = 0, h = 0;
  MeasureRichText(o.text, w, h, 0);
  UpdateHeightFromRichText(o, 0);
  // MeasureRichText returns fractions of a twip and the object takes whole ones, both cut toward
  // zero. The object's data source is left at its default, which must be typed-in text for the
  // width to be set.
  EXPECT_EQ(o.width, int(w));
  EXPECT_EQ(o.height, int(h));
  EXPECT_GT(o.height, 400);
}

TEST(UpdateHeightFromRichTextTest, CounterMeasuresItsTemplate) {
  CLabelObject o;
  o.kind = kindText;
  o.dataSource = sourceCounter;
  // The text is 10 points and the template 40, so measuring the wrong one would give a clearly
  // different height.
  o.text = Sized(20, "1");
  o.textTemplate = Sized(80, "<TextObject>");
  o.width = 1234;
  double w = 0, h = 0;
  MeasureRichText(o.textTemplate, w, h, 0);
  UpdateHeightFromRichText(o, 0);
  EXPECT_EQ(o.height, int(h));
  EXPECT_EQ(o.width, 1234);  // only typed-in text takes the width
}

TEST(UpdateHeightFromRichTextTest, EmptyRichTextLeavesTheObject) {
  CLabelObject o;
  o.text.clear();
  // These settings would let the printer font estimate apply, but empty text returns before it, so
  // even the negative height stays.
  o.usePrinterFont = 1;
  o.textFitMode = 0;
  o.width = 5000;
  o.height = -360;
  UpdateHeightFromRichText(o, 1);
  EXPECT_EQ(o.width, 5000);
  EXPECT_EQ(o.height, -360);
}

TEST(UpdateHeightFromRichTextTest, PrinterResidentFontEstimate) {
  struct Case {
    int native, source, layout, width, chars, left;
    int expectWidth, expectHeight, expectLeft;
  };
  // Printer font size 16: height 336, estimate 16 x 11.4 x characters.
  const Case cases[] = {
      {1, sourceUserInput, 0, 13500, 40, 0, 13500, 336, 0},          // 7296 is not larger
      {1, sourceUserInput, 0, 13000, 80, 0, 13000, 336, 0},          // a width of exactly 13000 stays
      {1, sourceUserInput, 0, 13001, 80, 0, 14592, 336, 0},          // 13001 gives way to 14592
      {1, sourceUserInput, 0, 13001, 80, -2881, 14592, 336, 0},      // far left moves to 0
      {1, sourceUserInput, 0, 13001, 80, -2880, 14592, 336, -2880},
      {0, sourceUserInput, 0, 13001, 80, -3000, 13001, 99, -3000},   // not in printer-native design
      {1, sourceDatabase, 0, 13001, 80, -3000, 13001, 99, -3000},    // not typed in
      {1, sourceUserInput, 1, 13001, 80, -3000, 13001, 99, -3000},   // not stretch to fit
  };
  // The font size of 16 is the object's default, as no case sets it. Height 99 shows whether the
  // estimate ran: it becomes 336 whenever the estimate applies, even if the width stays.
  for (const Case& c : cases) {
    CLabelObject o;
    o.kind = kindText;
    o.dataSource = c.source;
    o.plainText = std::string(size_t(c.chars), 'W');
    o.usePrinterFont = 1;
    o.textFitMode = c.layout;
    o.left = c.left;
    o.width = c.width;
    o.height = 99;
    ApplyPrinterFontEstimate(o, c.native);
    EXPECT_EQ(o.width, c.expectWidth) << c.width;
    EXPECT_EQ(o.height, c.expectHeight) << c.width;
    EXPECT_EQ(o.left, c.expectLeft) << c.left;
  }
  // Measuring then applies it: the resident size 16 gives 336 whatever the rich text's size.
  CLabelObject o;
  o.kind = kindText;
  o.text = Sized(72, "Resident");
  o.usePrinterFont = 1;
  o.textFitMode = 0;
  UpdateHeightFromRichText(o, 1);
  EXPECT_EQ(o.textFont.height, 16);
  EXPECT_EQ(o.height, 336);
  UpdateHeightFromRichText(o, 0);
  // Outside printer-native design the measured height stands: \fs72 is 36 points, or 720 twips to
  // the em.
  EXPECT_GT(o.height, 700);
}

TEST(MeasureRichTextTest, ModesAndUnits) {
  std::string rtf = Sized(24, "several words that wrap at an inch");
  double w0 = 0, h0 = 0;
  EXPECT_EQ(MeasureRichText(rtf, w0, h0, 0), 0);
  double w1 = 1440, h1 = 0;
  MeasureRichText(rtf, w1, h1, 1);
  EXPECT_GT(w0, 1440);
  EXPECT_LE(w1, 1440);
  // The wrapped text must take at least two lines; the 1 allows for a fraction lost in rounding.
  EXPECT_GT(h1, 2 * h0 - 1);
  double w2 = 1440, h2 = 0;
  MeasureRichText(rtf, w2, h2, 7);  // any other mode is unconstrained
  EXPECT_EQ(w2, w0);
  EXPECT_EQ(h2, h0);
}

}  // namespace
}  // namespace zt
