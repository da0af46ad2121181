#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/graphics_capture.h"

namespace zt {
namespace {

using testing::GreyImage;
using testing::ToGrey;

struct Canvas {
  Bitmap b;
  Graphics g;
  Canvas(int w, int h) : b(w, h), g(b) {
    g.Clear(Color::White());
    g.SetPageUnit(Unit::Pixel);
  }
};

// Columns that hold any dark pixel: the first and the last, -1 when the image is blank.
std::pair<int, int> InkColumns(const GreyImage& img) {
  int first = -1, last = -1;
  for (int x = 0; x < img.width; ++x)
    for (int y = 0; y < img.height; ++y)
      if (img.pixels[size_t(y) * img.width + x] < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

int Differences(const GreyImage& a, const GreyImage& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if ((a.pixels[i] < 128) != (b.pixels[i] < 128)) ++n;
  return n;
}

TEST(TextUtf16, MeasuresAndDrawsAsTheUtf8FormOfTheSameCharacters) {
  Canvas narrow(300, 80), wide(300, 80);
  const Font font("Arial", 40, FontStyleRegular, Unit::Pixel);
  const SolidBrush black(Color::Black());
  const RectF n = narrow.g.MeasureString("Caf\u00E9 \u20AC", font, PointF{10, 10});
  const RectF w = wide.g.MeasureString(u"Caf\u00E9 \u20AC", font, PointF{10, 10});
  EXPECT_FLOAT_EQ(n.Width, w.Width);
  EXPECT_FLOAT_EQ(n.Height, w.Height);
  narrow.g.DrawString("Caf\u00E9 \u20AC", font, black, PointF{10, 10});
  wide.g.DrawString(u"Caf\u00E9 \u20AC", font, black, PointF{10, 10});
  EXPECT_EQ(Differences(ToGrey(narrow.b), ToGrey(wide.b)), 0);
}

TEST(TextUtf16, CharactersOutsideWindows1252AndALoneSurrogateDraw) {
  Canvas c(300, 80);
  const Font font("Arial", 40, FontStyleRegular, Unit::Pixel);
  // Alef and bet, then a high surrogate without its pair, which stands as one replacement character.
  const RectF two = c.g.MeasureString(u"\u05D0\u05D1", font, PointF{});
  EXPECT_GT(two.Width, 20);
  const std::u16string broken{u'A', char16_t(0xD800), u'B'};
  EXPECT_GT(c.g.MeasureString(broken, font, PointF{}).Width, c.g.MeasureString(u"AB", font, PointF{}).Width);
  c.g.DrawString(broken, font, SolidBrush(Color::Black()), RectF{0, 0, 300, 80});
  EXPECT_GE(InkColumns(ToGrey(c.b)).first, 0);
}

TEST(TextRightToLeft, NearAlignmentIsTheRightEdgeAndNeutralsTakeTheBaseDirection) {
  const Font font("Arial", 40, FontStyleRegular, Unit::Pixel);
  const SolidBrush black(Color::Black());
  StringFormat rtl(StringFormatFlagsDirectionRightToLeft);
  Canvas a(300, 80);
  a.g.DrawString("H.", font, black, RectF{0, 0, 300, 80}, &rtl);
  auto [first, last] = InkColumns(ToGrey(a.b));
  EXPECT_GT(first, 200);
  EXPECT_GE(last, 290);

  // In a right-to-left paragraph the full stop after H stands to its left, as ".H" would left to right.
  Canvas b(300, 80);
  StringFormat far;
  far.SetAlignment(StringAlignment::Far);
  b.g.DrawString(".H", font, black, RectF{0, 0, 300, 80}, &far);
  EXPECT_LE(Differences(ToGrey(a.b), ToGrey(b.b)), 4);

  // Far alignment right to left is the left edge; the next left-to-right call is not affected.
  Canvas c(300, 80);
  StringFormat rtlFar(StringFormatFlagsDirectionRightToLeft);
  rtlFar.SetAlignment(StringAlignment::Far);
  c.g.DrawString("H.", font, black, RectF{0, 0, 300, 80}, &rtlFar);
  EXPECT_LT(InkColumns(ToGrey(c.b)).first, 10);
  Canvas d(300, 80);
  d.g.DrawString("H.", font, black, RectF{0, 0, 300, 80});
  EXPECT_LT(InkColumns(ToGrey(d.b)).first, 10);
  const RectF plain = d.g.MeasureString("H.", font, RectF{0, 0, 300, 80});
  EXPECT_LT(plain.X, 1);
}

TEST(TextRightToLeft, HebrewInLogicalOrderReadsFromTheRight) {
  // Alef then a full stop: right to left the stop ends the sentence on the left, at the baseline.
  const Font font("Arial", 40, FontStyleRegular, Unit::Pixel);
  StringFormat rtl(StringFormatFlagsDirectionRightToLeft);
  Canvas a(300, 80);
  a.g.DrawString(u"\u05D0.", font, SolidBrush(Color::Black()), RectF{0, 0, 300, 80}, &rtl);
  const GreyImage img = ToGrey(a.b);
  auto [first, last] = InkColumns(img);
  ASSERT_GT(first, 200);
  auto topmost = [&](int x0, int x1) {
    for (int y = 0; y < img.height; ++y)
      for (int x = x0; x <= x1; ++x)
        if (img.pixels[size_t(y) * img.width + x] < 128) return y;
    return img.height;
  };
  const int letterTop = topmost(first, last);
  EXPECT_GT(topmost(first, first + 3), letterTop + 15);  // the stop, not the letter, is leftmost
  EXPECT_LT(topmost(last - 3, last), letterTop + 3);     // the letter is rightmost
}

}  // namespace
}  // namespace zt
