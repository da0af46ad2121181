#include "platform/graphics/graphics.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"

namespace zt {
namespace {

using testing::GreyImage;
using testing::ToGrey;

bool Dark(const GreyImage& img, int x, int y) { return img.pixels[size_t(y) * img.width + x] < 128; }

// A white bitmap drawn in pixels.
struct PixelCanvas {
  Bitmap b;
  Graphics g;
  PixelCanvas(int w, int h) : b(w, h), g(b) {
    g.Clear(Color::White());
    g.SetPageUnit(Unit::Pixel);
  }
  GreyImage Grey() const { return ToGrey(b); }
};

TEST(Color, StoredColourReferenceReadsBackOpaque) {
  Color c = Color::FromColorRef(0x00336699);
  EXPECT_EQ(c.GetR(), 0x99);
  EXPECT_EQ(c.GetG(), 0x66);
  EXPECT_EQ(c.GetB(), 0x33);
  EXPECT_EQ(c.GetA(), 0xFF);
  // Whatever sits in the top byte, the colour is opaque and writes back as 0x00BBGGRR.
  EXPECT_EQ(Color::FromColorRef(0xFF336699), c);
  EXPECT_EQ(c.ToColorRef(), 0x00336699u);
}

TEST(Matrix, RotateAtTurnsAboutThePointAndInvertUndoes) {
  Matrix m;
  m.RotateAt(90, PointF{10, 0});
  PointF p = m.Transform(PointF{20, 0});
  EXPECT_FLOAT_EQ(p.X, 10);
  EXPECT_FLOAT_EQ(p.Y, 10);
  Matrix inv = m;
  ASSERT_TRUE(inv.Invert());
  PointF back = inv.Transform(p);
  EXPECT_NEAR(back.X, 20, 1e-4);
  EXPECT_NEAR(back.Y, 0, 1e-4);
  EXPECT_FALSE(Matrix(0, 0, 0, 0, 1, 1).Invert());
}

TEST(Matrix, PrependActsInTheLocalSpaceAppendAfter) {
  Matrix prepend;
  prepend.Translate(100, 0);
  prepend.Scale(2, 2);  // prepended: scales before the translation
  PointF a = prepend.Transform(PointF{1, 1});
  EXPECT_FLOAT_EQ(a.X, 102);
  EXPECT_FLOAT_EQ(a.Y, 2);
  Matrix append;
  append.Translate(100, 0);
  append.Scale(2, 2, MatrixOrder::Append);  // after the translation
  PointF b = append.Transform(PointF{1, 1});
  EXPECT_FLOAT_EQ(b.X, 202);
  EXPECT_FLOAT_EQ(b.Y, 2);
}

TEST(LogFont, SixtyByteRecordRoundTripsAndMapsOntoAFont) {
  LogFont lf;
  lf.height = -240;
  lf.weight = 700;
  lf.italic = 1;
  lf.strikeOut = 1;
  lf.SetFaceName("Times New Roman");
  auto rec = lf.ToRecord();
  ASSERT_EQ(rec.size(), 60u);
  EXPECT_EQ(rec[0], 0x10);  // -240 little-endian
  EXPECT_EQ(rec[3], 0xFF);
  EXPECT_EQ(rec[16], 0xBC);  // 700
  EXPECT_EQ(rec[20], 1);
  EXPECT_EQ(rec[28], 'T');
  EXPECT_EQ(LogFont::FromRecord(rec), lf);

  auto font = Font::FromLogFont(lf);
  EXPECT_EQ(font->GetFamily(), "Times New Roman");
  EXPECT_FLOAT_EQ(font->GetSize(), 240);
  EXPECT_EQ(font->GetStyle(), FontStyleBold | FontStyleItalic | FontStyleStrikeout);
  lf.weight = 600;  // bold only above 600
  EXPECT_EQ(Font::FromLogFont(lf)->GetStyle() & FontStyleBold, 0);
}

// A 2 x 1 inch label at 203 dpi in twips with y up.
struct TwipsCanvas {
  Bitmap bitmap{406, 203, 203, 203};
  Graphics g{bitmap};
  TwipsCanvas() {
    g.Clear(Color::White());
    g.SetTwipsWorld(1440, true);
  }
};

TEST(Graphics, TwipsWithYUpPutTheOriginAtTheBottomLeft) {
  TwipsCanvas c;
  SolidBrush black(Color::Black());
  c.g.FillRectangle(black, RectF{1440, 0, 720, 720});  // from 1 inch right, on the bottom edge, half an inch square
  GreyImage img = ToGrey(c.bitmap);
  EXPECT_TRUE(Dark(img, 210, 200));
  EXPECT_TRUE(Dark(img, 300, 105));
  EXPECT_FALSE(Dark(img, 200, 200));  // left of it
  EXPECT_FALSE(Dark(img, 210, 98));   // above it
  EXPECT_FALSE(Dark(img, 306, 150));  // right of it
  PointF d = c.g.WorldToDevice(PointF{1440, 1440});
  EXPECT_NEAR(d.X, 203, 1e-3);
  EXPECT_NEAR(d.Y, 0, 1e-3);
  PointF w = c.g.DeviceToWorld(PointF{203, 203});
  EXPECT_NEAR(w.X, 1440, 1e-2);
  EXPECT_NEAR(w.Y, 0, 1e-2);
}

TEST(Graphics, SmoothingOffGivesCrispEdgesOnAntiAliasGreys) {
  for (SmoothingMode mode : {SmoothingMode::HighSpeed, SmoothingMode::AntiAlias}) {
    PixelCanvas c(40, 40);
    Graphics& g = c.g;
    const Bitmap& b = c.b;
    g.SetSmoothingMode(mode);
    g.FillEllipse(SolidBrush(Color::Black()), RectF{3.3f, 3.3f, 30.4f, 30.4f});
    GreyImage img = ToGrey(b);
    int greys = 0;
    for (uint8_t v : img.pixels) greys += v != 0 && v != 255;
    if (mode == SmoothingMode::HighSpeed)
      EXPECT_EQ(greys, 0);
    else
      EXPECT_GT(greys, 20);
  }
}

TEST(Graphics, SaveAndRestoreBringBackTheWholeState) {
  Bitmap b(50, 50);
  Graphics g(b);
  g.SetPageUnit(Unit::Pixel);
  g.TranslateTransform(5, 5);
  GraphicsState outer = g.Save();
  g.RotateTransformAt(30, PointF{10, 10});
  g.SetSmoothingMode(SmoothingMode::AntiAlias);
  g.SetPageUnit(Unit::Inch);
  g.SetClip(RectF{0, 0, 0.01f, 0.01f});
  GraphicsState inner = g.Save();
  EXPECT_EQ(g.GetLastSavedState(), inner);
  g.ScaleTransform(3, 3);
  g.Restore(outer);  // drops the inner state too
  EXPECT_EQ(g.GetLastSavedState(), 0u);
  EXPECT_TRUE(g.GetTransform().m11 == 1 && g.GetTransform().dx == 5);
  EXPECT_EQ(g.GetPageUnit(), Unit::Pixel);
  EXPECT_EQ(g.GetSmoothingMode(), SmoothingMode::Default);
  g.Restore(inner);  // gone: nothing happens
  EXPECT_EQ(g.GetTransform().dx, 5);
  // The clip is gone with the state: a fill reaches the whole bitmap.
  g.ResetTransform();
  g.FillRectangle(SolidBrush(Color::Black()), RectF{0, 0, 50, 50});
  EXPECT_TRUE(Dark(ToGrey(b), 40, 40));
}

TEST(Graphics, ClipLimitsFillsUntilReset) {
  PixelCanvas c(40, 40);
  Graphics& g = c.g;
  const Bitmap& b = c.b;
  GraphicsPath circle;
  circle.AddEllipse(RectF{0, 0, 20, 20});
  g.SetClip(circle);
  g.FillRectangle(SolidBrush(Color::Black()), RectF{0, 0, 40, 40});
  GreyImage img = ToGrey(b);
  EXPECT_TRUE(Dark(img, 10, 10));
  EXPECT_FALSE(Dark(img, 1, 1));  // corner outside the circle
  EXPECT_FALSE(Dark(img, 30, 30));
  g.Clear(Color(255, 0, 0));  // clears the clip region only
  EXPECT_EQ(b.GetPixel(10, 10), Color(255, 0, 0));
  EXPECT_EQ(b.GetPixel(30, 30), Color::White());
  g.ResetClip();
  g.FillRectangle(SolidBrush(Color::Black()), RectF{25, 25, 10, 10});
  EXPECT_TRUE(Dark(ToGrey(b), 30, 30));
}

TEST(HatchBrush, FiftyThreeDistinctPatterns) {
  std::set<std::vector<uint8_t>> seen;
  for (int s = 0; s < kHatchStyleCount; ++s) {
    std::vector<uint8_t> rows;
    int bits = 0;
    for (int r = 0; r < 8; ++r) {
      rows.push_back(HatchBrush::PatternRow(HatchStyle(s), r));
      bits += __builtin_popcount(rows.back());
    }
    EXPECT_GT(bits, 0) << s;
    EXPECT_LT(bits, 64) << s;
    seen.insert(rows);
  }
  EXPECT_EQ(seen.size(), size_t(kHatchStyleCount));
  EXPECT_EQ(int(HatchStyle::SolidDiamond), 52);
  EXPECT_EQ(int(HatchStyle::Percent50), 12);
  EXPECT_EQ(int(HatchStyle::DashedHorizontal), 32);
  // The percent styles grow darker in order.
  int last = 0;
  for (int s = int(HatchStyle::Percent05); s <= int(HatchStyle::Percent90); ++s) {
    int bits = 0;
    for (int r = 0; r < 8; ++r) bits += __builtin_popcount(HatchBrush::PatternRow(HatchStyle(s), r));
    EXPECT_GT(bits, last);
    last = bits;
  }
}

TEST(HatchBrush, PatternSitsInDeviceSpaceWhateverTheTransform) {
  for (HatchStyle style : {HatchStyle::ForwardDiagonal, HatchStyle::Cross, HatchStyle::Percent30,
                           HatchStyle::Sphere, HatchStyle::SolidDiamond}) {
    Bitmap b(48, 48);
    Graphics g(b);
    g.SetTwipsWorld(48 * 15, true);  // 96 dpi: 15 twips a pixel
    g.RotateTransform(17);
    g.ScaleTransform(3, 0.5f);
    g.SetTransform(g.GetTransform());
    g.ResetTransform();
    g.TranslateTransform(37, 11);
    g.FillRectangle(HatchBrush(style, Color::Black(), Color::White()), RectF{-2000, -2000, 6000, 6000});
    GreyImage img = ToGrey(b);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        bool fore = HatchBrush::PatternRow(style, y % 8) & (0x80 >> (x % 8));
        ASSERT_EQ(Dark(img, x, y), fore) << int(style) << " at " << x << "," << y;
      }
  }
}

TEST(Pen, DashStylesAndFlatOrSquareCaps) {
  auto runs = [](DashStyle dash) {
    PixelCanvas c(200, 10);
    Pen pen(Color::Black(), 2);
    pen.SetDashStyle(dash);
    c.g.DrawLine(pen, PointF{0, 5}, PointF{200, 5});
    GreyImage img = c.Grey();
    int dashes = 0;
    bool prev = false;
    for (int x = 0; x < 200; ++x) {
      bool d = Dark(img, x, 5);
      if (d && !prev) ++dashes;
      prev = d;
    }
    return dashes;
  };
  EXPECT_EQ(runs(DashStyle::Solid), 1);
  // Dash lengths are multiples of the pen width (2 pixels here).
  EXPECT_EQ(runs(DashStyle::Dash), 25);        // 6 on, 2 off: 8-pixel periods
  EXPECT_EQ(runs(DashStyle::Dot), 50);         // 4-pixel periods
  EXPECT_EQ(runs(DashStyle::DashDot), 33);     // 12-pixel periods, two dashes each
  EXPECT_EQ(runs(DashStyle::DashDotDot), 37);  // 16-pixel periods, three dashes each

  for (LineCap cap : {LineCap::Flat, LineCap::Square}) {
    PixelCanvas c(60, 20);
    Graphics& g = c.g;
    const Bitmap& b = c.b;
    Pen pen(Color::Black(), 8);
    pen.SetLineCap(cap, cap);
    g.DrawLine(pen, PointF{20, 10}, PointF{40, 10});
    GreyImage img = ToGrey(b);
    EXPECT_TRUE(Dark(img, 20, 10));
    EXPECT_EQ(Dark(img, 17, 10), cap == LineCap::Square);
    EXPECT_EQ(Dark(img, 42, 10), cap == LineCap::Square);
  }
}

TEST(Graphics, ShapesFillWhereGdiPlusPutsThem) {
  PixelCanvas c(100, 100);
  Graphics& g = c.g;
  const Bitmap& b = c.b;
  SolidBrush black(Color::Black());
  // A pie from 0 degrees sweeping 90 runs clockwise on a y-down surface: the lower-right quarter.
  g.FillPie(black, RectF{0, 0, 100, 100}, 0, 90);
  GreyImage img = ToGrey(b);
  EXPECT_TRUE(Dark(img, 70, 70));
  EXPECT_FALSE(Dark(img, 70, 30));
  EXPECT_FALSE(Dark(img, 30, 70));

  g.Clear(Color::White());
  g.FillRoundedRectangle(black, RectF{10, 10, 80, 80}, 20, 20);
  img = ToGrey(b);
  EXPECT_FALSE(Dark(img, 12, 12));  // cut corner
  EXPECT_TRUE(Dark(img, 50, 11));
  EXPECT_TRUE(Dark(img, 50, 50));

  g.Clear(Color::White());
  g.FillPolygon(black, {{10, 90}, {50, 10}, {90, 90}});
  img = ToGrey(b);
  EXPECT_TRUE(Dark(img, 50, 60));
  EXPECT_FALSE(Dark(img, 15, 20));

  // Elliptical arc angles are the angles of the ray from the centre: 45 degrees on a wide ellipse
  // meets it where x - cx = y - cy.
  g.Clear(Color::White());
  g.FillPie(black, RectF{0, 30, 100, 40}, 44, 2);
  img = ToGrey(b);
  EXPECT_TRUE(Dark(img, 66, 66));
  EXPECT_FALSE(Dark(img, 85, 60));
}

TEST(Graphics, StretchedImageAndCallersContext) {
  Bitmap src(2, 2);
  src.SetPixel(0, 0, Color(255, 0, 0));
  src.SetPixel(1, 0, Color(0, 255, 0));
  src.SetPixel(0, 1, Color(0, 0, 255));
  src.SetPixel(1, 1, Color(0, 0, 0));

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 120);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, 20, 20);  // the caller's own device space
  {
    Graphics g(cr, 96, 96);
    g.SetInterpolationMode(InterpolationMode::NearestNeighbor);
    g.ScaleTransform(2, 2);
    g.DrawImage(src, RectF{0, 0, 50, 50});
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  EXPECT_EQ(m.x0, 20);  // the caller's context comes back as it was lent
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  int stride = cairo_image_surface_get_stride(surface) / 4;
  EXPECT_EQ(px[30 * stride + 30], 0xFFFF0000u);
  EXPECT_EQ(px[30 * stride + 110], 0xFF00FF00u);
  EXPECT_EQ(px[110 * stride + 30], 0xFF0000FFu);
  EXPECT_EQ(px[110 * stride + 110], 0xFF000000u);
  EXPECT_EQ(px[10 * stride + 10], 0u);
  cairo_surface_destroy(surface);
}

TEST(Text, ArialResolvesAndMeasuresOneLineWithoutPadding) {
  Bitmap b(10, 10);
  Graphics g(b);
  g.SetTwipsWorld(150, false);
  Font arial("Arial", 180, FontStyleRegular, Unit::World);
  RectF a = g.MeasureString("A", arial, PointF{0, 0});
  // Liberation Sans: ascent plus descent is about 1.12 em.
  EXPECT_NEAR(a.Height, 180 * 1.117, 6);
  // Liberation Sans is metric-compatible with Arial: "A" advances 1366/2048 em.
  EXPECT_NEAR(a.Width, 180 * 1366.0 / 2048, 1);
  // No padding: widths add up, and the transform does not change world measures.
  RectF four = g.MeasureString("AAAA", arial, PointF{0, 0});
  EXPECT_NEAR(four.Width, 4 * a.Width, 0.5);
  g.ScaleTransform(0.3f, 3);
  RectF scaled = g.MeasureString("A", arial, PointF{0, 0});
  EXPECT_NEAR(scaled.Width, a.Width, 0.5);
  EXPECT_NEAR(scaled.Height, a.Height, 0.5);
  EXPECT_EQ(g.MeasureString("", arial, PointF{5, 5}).Width, 0);

  Font courier("Courier New", 180, FontStyleRegular, Unit::World);
  EXPECT_NEAR(g.MeasureString("i", courier, PointF{}).Width, 180 * 0.6, 1);  // monospaced, 0.6 em
}

TEST(Text, PointSizesFollowThePageUnit) {
  Bitmap b(10, 10, 96, 96);
  Graphics g(b);
  Font nine("Arial", 9);  // points
  g.SetPageUnit(Unit::Pixel);
  float px = g.MeasureString("A", nine, PointF{}).Height;
  EXPECT_NEAR(px, 9.0 / 72 * 96 * 1.117, 0.5);
  g.SetPageUnit(Unit::Inch);
  EXPECT_NEAR(g.MeasureString("A", nine, PointF{}).Height, px / 96, 0.005);
}

TEST(Text, DrawnInsideItsMeasuredBoxAndAlignedInARectangle) {
  PixelCanvas c(300, 100);
  Graphics& g = c.g;
  const Bitmap& b = c.b;
  Font font("Arial", 40, FontStyleBold, Unit::Pixel);
  SolidBrush black(Color::Black());
  g.DrawString("HIH", font, black, PointF{20, 10});
  RectF box = g.MeasureString("HIH", font, PointF{20, 10});
  GreyImage img = ToGrey(b);
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x)
      if (Dark(img, x, y)) {
        bool in = x >= box.X - 1 && x <= box.X + box.Width + 1 && y >= box.Y - 1 && y <= box.Y + box.Height + 1;
        (in ? inside : outside)++;
      }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);

  // Right-aligned in a rectangle: the text ends at the rectangle's right edge.
  StringFormat right;
  right.SetAlignment(StringAlignment::Far);
  RectF r = g.MeasureString("HIH", font, RectF{0, 0, 280, 100}, &right);
  EXPECT_NEAR(r.X + r.Width, 280, 0.5);
  StringFormat centre;
  centre.SetAlignment(StringAlignment::Center);
  centre.SetLineAlignment(StringAlignment::Center);
  RectF mid = g.MeasureString("HIH", font, RectF{0, 0, 280, 100}, &centre);
  EXPECT_NEAR(mid.X + mid.Width / 2, 140, 0.5);
  EXPECT_NEAR(mid.Y + mid.Height / 2, 50, 0.5);
  // A narrow rectangle wraps the words.
  RectF wrapped = g.MeasureString("HIH HIH", font, RectF{0, 0, 100, 200});
  EXPECT_NEAR(wrapped.Height, 2 * box.Height, 1);
}

TEST(Text, UnderlineAndStrikeOutAddTheirLines) {
  auto inkRows = [](int style) {
    PixelCanvas c(200, 60);
    Graphics& g = c.g;
    const Bitmap& b = c.b;
    g.DrawString("nnnnnn", Font("Arial", 30, style, Unit::Pixel), SolidBrush(Color::Black()), PointF{5, 5});
    GreyImage img = ToGrey(b);
    // Rows where a dark run crosses the gap between two letters' stems (x just right of each "n").
    std::vector<int> rows;
    for (int y = 0; y < 60; ++y) {
      int dark = 0;
      for (int x = 0; x < 200; ++x) dark += Dark(img, x, y);
      rows.push_back(dark);
    }
    return rows;
  };
  std::vector<int> plain = inkRows(FontStyleRegular);
  std::vector<int> under = inkRows(FontStyleUnderline);
  std::vector<int> strike = inkRows(FontStyleStrikeout);
  int underOnly = 0, strikeOnly = 0;
  for (int y = 0; y < 60; ++y) {
    // A line across the whole word darkens rows far more than the stems of "n" do.
    if (under[size_t(y)] > plain[size_t(y)] + 30) underOnly = y;
    if (strike[size_t(y)] > plain[size_t(y)] + 30) strikeOnly = y;
  }
  EXPECT_GT(underOnly, 0);
  EXPECT_GT(strikeOnly, 0);
  EXPECT_GT(underOnly, strikeOnly);  // the underline lies below the strike-out
}

// Ink across one row, in pixels: 1.0 is one black pixel's worth.
double InkAcrossRow(const GreyImage& img, int y) {
  double ink = 0;
  for (int x = 0; x < img.width; ++x) ink += (255 - img.pixels[size_t(y) * img.width + x]) / 255.0;
  return ink;
}

TEST(Pen, AHairlineIsAPixelWideOnPixelsAndKeepsItsWidthOnPages) {
  // A 5-twip pen is a third of a pixel at 96 dpi and one dot at 300 dpi.
  const Pen hairline(Color::Black(), 5);
  // Wherever it falls between pixel centres, smoothed or not.
  for (SmoothingMode mode : {SmoothingMode::HighSpeed, SmoothingMode::AntiAlias})
    for (float x : {1000.0f, 1004.0f, 1008.0f, 1012.0f}) {
      Bitmap bitmap(192, 96, 96, 96);
      Graphics g(bitmap);
      g.Clear(Color::White());
      g.SetSmoothingMode(mode);
      g.SetTwipsWorld(1440, true);
      g.DrawLine(hairline, PointF{x, 100}, PointF{x, 1300});
      EXPECT_NEAR(InkAcrossRow(ToGrey(bitmap), 48), 1.0, 0.15)
          << "a pixel wide on pixels; at " << x << (mode == SmoothingMode::AntiAlias ? " smoothed" : "");
    }
  std::string path = testing::TempPath(".pdf");
  std::string error;
  auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, path, 2.0, 1.0, &error);
  ASSERT_TRUE(doc) << error;
  {
    Graphics& g = doc->BeginPage(2.0, 1.0);
    g.SetTwipsWorld(1440, true);
    g.DrawLine(hairline, PointF{1000, 100}, PointF{1000, 1300});
  }
  ASSERT_TRUE(doc->Finish(&error)) << error;
  // One dot of 300, not the page's device unit of a point (more than four dots).
  EXPECT_NEAR(InkAcrossRow(testing::RasterisePdf(path, 300), 150), 1.04, 0.3) << "its own width on a page";
  std::remove(path.c_str());
}

TEST(Pen, JoinsShapeTheCorner) {
  auto cornerDark = [](LineJoin join) {
    PixelCanvas c(80, 80);
    Pen pen(Color::Black(), 20);
    pen.SetLineJoin(join);
    c.g.DrawLines(pen, {{10, 40}, {40, 40}, {40, 75}});
    // The outer corner of the turn: square with a miter, cut with a bevel, rounded in between.
    return Dark(c.Grey(), 48, 32);
  };
  EXPECT_TRUE(cornerDark(LineJoin::Miter));
  EXPECT_FALSE(cornerDark(LineJoin::Bevel));
  EXPECT_FALSE(cornerDark(LineJoin::Round));
}

TEST(PageDocument, DisplayUnitIsAHundredthOfAnInchOnPages) {
  auto doc = PageDocument::CreateInMemory(PageDocument::Kind::Pdf, 2, 1);
  Graphics& g = doc->BeginPage(2, 1);
  EXPECT_TRUE(g.IsVectorTarget());
  EXPECT_EQ(g.GetPageUnit(), Unit::Display);
  PointF p = g.WorldToDevice(PointF{100, 50});
  EXPECT_NEAR(p.X, 72, 1e-3);  // one inch in points
  EXPECT_NEAR(p.Y, 36, 1e-3);
  doc->Finish();
}

TEST(PageDocument, PdfPagesRasteriseWithTheirShapesAndHatches) {
  std::string path = testing::TempPath(".pdf");
  std::string error;
  auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, path, 2.0, 1.0, &error);
  ASSERT_TRUE(doc) << error;
  {
    Graphics& g = doc->BeginPage(2.0, 1.0);
    g.SetTwipsWorld(1440, true);
    g.FillRectangle(SolidBrush(Color::Black()), RectF{0, 0, 720, 1440});  // left half inch
    g.FillRectangle(HatchBrush(HatchStyle::LargeCheckerBoard, Color::Black(), Color::White()),
                    RectF{1440, 0, 1440, 1440});  // right inch
  }
  doc->BeginPage(1.0, 1.0);
  ASSERT_TRUE(doc->Finish(&error)) << error;
  EXPECT_EQ(doc->GetPageCount(), 2);

  std::ifstream in(path, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");

  // At 72 dpi one device unit of the page is one pixel, so the hatch cells land on whole pixels.
  GreyImage img = testing::RasterisePdf(path, 72);
  ASSERT_EQ(img.width, 144);
  ASSERT_EQ(img.height, 72);
  EXPECT_TRUE(Dark(img, 10, 36));
  EXPECT_FALSE(Dark(img, 50, 36));
  int mismatches = 0;
  for (int y = 0; y < 72; ++y)
    for (int x = 72; x < 144; ++x) {
      bool fore = HatchBrush::PatternRow(HatchStyle::LargeCheckerBoard, y % 8) & (0x80 >> (x % 8));
      mismatches += Dark(img, x, y) != fore;
    }
  EXPECT_EQ(mismatches, 0);
  GreyImage second = testing::RasterisePdf(path, 72, 2);
  EXPECT_EQ(second.width, 72);
  std::remove(path.c_str());
}

TEST(PageDocument, InMemoryPostScriptAndPdf) {
  for (auto kind : {PageDocument::Kind::Pdf, PageDocument::Kind::PostScript}) {
    auto doc = PageDocument::CreateInMemory(kind, 1, 1);
    Graphics& g = doc->BeginPage(1, 1);
    g.FillEllipse(SolidBrush(Color::Black()), RectF{10, 10, 50, 50});
    ASSERT_TRUE(doc->Finish());
    auto bytes = doc->TakeBytes();
    ASSERT_GT(bytes.size(), 100u);
    std::string head(bytes.begin(), bytes.begin() + 4);
    EXPECT_EQ(head, kind == PageDocument::Kind::Pdf ? "%PDF" : "%!PS");
  }
}

// A document of many pages ends with tables that grow with them; with a drain they leave in chunks as they are
// written, and the chunks and the rest make the whole document.
TEST(PageDocument, ADrainedDocumentLeavesInChunksAndReadsWhole) {
  const std::string path = testing::TempPath(".pdf");
  std::ofstream out(path, std::ios::binary);
  std::vector<size_t> chunks;
  auto doc = PageDocument::CreateInMemory(PageDocument::Kind::Pdf, 1, 1, [&](const uint8_t* data, size_t size) {
    chunks.push_back(size);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return true;
  });
  const int pages = 3000;
  for (int i = 0; i < pages; ++i) doc->BeginPage(1, 1).FillRectangle(SolidBrush(Color::Black()), RectF{10, 10, 20, 20});
  doc->EndPage();
  const size_t drainedWithPages = chunks.size();
  ASSERT_TRUE(doc->Finish());
  EXPECT_GT(chunks.size(), drainedWithPages + 1) << "the closing tables were held whole";
  for (size_t size : chunks) EXPECT_GE(size, PageDocument::kDrainBytes);
  const std::vector<uint8_t> rest = doc->TakeBytes();
  EXPECT_LT(rest.size(), PageDocument::kDrainBytes);
  out.write(reinterpret_cast<const char*>(rest.data()), std::streamsize(rest.size()));
  out.close();
  const std::string info = testing::PdfInfo(path);
  EXPECT_EQ(testing::PdfInfoField(info, "Pages"), std::to_string(pages)) << info;
  std::remove(path.c_str());
}

TEST(PageDocument, ADrainThatFailsFailsTheDocument) {
  auto doc = PageDocument::CreateInMemory(PageDocument::Kind::Pdf, 1, 1, [](const uint8_t*, size_t) { return false; });
  for (int i = 0; i < 3000; ++i) doc->BeginPage(1, 1);
  std::string error;
  EXPECT_FALSE(doc->Finish(&error));
  EXPECT_FALSE(error.empty());
}

TEST(PageDocument, UnwritablePathIsRefusedWithAMessage) {
  std::string error;
  auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, "/nonexistent-dir/x.pdf", 1, 1, &error);
  EXPECT_FALSE(doc);
  EXPECT_FALSE(error.empty());
}

// Bars gathered into one fill still lie under whatever is drawn after them, and a colour drawn between two
// others keeps its place.
TEST(Graphics, GatheredBarsKeepThePaintingOrder) {
  Bitmap b(30, 10);
  {
    Graphics g(b);
    g.Clear(Color::White());
    g.SetPageUnit(Unit::Pixel);
    SolidBrush black(Color::Black()), red(Color(255, 0, 0)), blue(Color(0, 0, 255));
    g.BeginBars();
    g.FillRectangle(black, RectF{0, 0, 10, 10});
    g.FillRectangle(black, RectF{10, 0, 10, 10});
    g.FillRectangle(red, RectF{5, 0, 10, 5});
    g.FillRectangle(black, RectF{12, 0, 2, 10});
    g.FillPolygon(blue, {PointF{20, 0}, PointF{30, 0}, PointF{30, 10}, PointF{20, 10}});
    g.FillRectangle(black, RectF{25, 0, 5, 10});
    g.EndBars();
  }
  EXPECT_EQ(b.GetPixel(2, 7), Color::Black());
  EXPECT_EQ(b.GetPixel(7, 2), Color(255, 0, 0));
  EXPECT_EQ(b.GetPixel(12, 2), Color::Black());
  EXPECT_EQ(b.GetPixel(17, 7), Color::Black());
  EXPECT_EQ(b.GetPixel(22, 5), Color(0, 0, 255));
  EXPECT_EQ(b.GetPixel(27, 5), Color::Black());
}

// Bars of one row gathered on a bitmap leave the pixels that one fill of their rectangles leaves, whatever lies
// under them, however they are placed and clipped.
TEST(Graphics, GatheredBarsOnABitmapMatchOneFillOfThem) {
  enum Background { Plain, Across, Down };  // colours changing across (every row alike) or down
  struct Case {
    const char* name;
    float x, y, height;
    Color colour;
    Background background;
    RectF clip;  // none when empty
    void (*transform)(Graphics&);
  };
  const auto none = [](Graphics&) {};
  const Case cases[] = {
      {"whole pixels", 3, 2, 20, Color::Black(), Plain, {}, none},
      {"edges between pixels", 3.3f, 2.6f, 17.45f, Color::Black(), Plain, {}, none},
      {"translucent over a gradient across", 3.3f, 2.6f, 17.45f, Color(128, 0, 0, 0), Across, {}, none},
      {"over a gradient down", 3, 2, 20, Color(128, 0, 0, 0), Down, {}, none},
      {"clip across the band", 3, 2, 20, Color::Black(), Plain, RectF{0, 8, 60, 5}, none},
      {"clip beside the band", 3.5f, 2, 20, Color::Black(), Plain, RectF{10.5f, 0, 20, 30}, none},
      {"scaled, y up", 3.3f, -2.6f, -17.45f, Color(0, 0, 160), Plain, {},
       [](Graphics& g) {
         g.TranslateTransform(1.5f, 26.2f);
         g.ScaleTransform(1.37f, 1.21f);
       }},
      {"turned", 3, 2, 20, Color::Black(), Plain, {}, [](Graphics& g) { g.RotateTransformAt(90, PointF{30, 15}); }},
      {"past the right edge", 20.2f, 2.6f, 17.45f, Color::Black(), Plain, {}, none},
  };
  const float widths[] = {2, 1, 3, 1, 1, 2, 4, 1.5f, 2, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&](bool gathered) {
      PixelCanvas canvas(60, 30);
      Graphics& g = canvas.g;
      for (int i = 0; c.background != Plain && i < 60; ++i) {
        const SolidBrush shade(Color(uint8_t(200 - 3 * i), uint8_t(100 + 2 * i), 40));
        g.FillRectangle(shade, c.background == Across ? RectF{float(i), 0, 1, 30} : RectF{0, float(i), 60, 1});
      }
      if (c.clip.Width > 0) g.SetClip(c.clip);
      c.transform(g);
      const SolidBrush brush(c.colour);
      GraphicsPath path(FillMode::Winding);
      if (gathered) g.BeginBars();
      float x = c.x;
      for (const float w : widths) {
        const RectF bar{x, c.y, w, c.height};
        if (gathered)
          g.FillRectangle(brush, bar);
        else
          path.AddRectangle(bar);
        x += w + 1.25f;
      }
      if (gathered)
        g.EndBars();
      else
        g.FillPath(brush, path);
      return std::move(canvas.b);
    };
    const Bitmap gathered = draw(true), reference = draw(false);
    int differing = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) differing += !(gathered.GetPixel(x, y) == reference.GetPixel(x, y));
    EXPECT_EQ(differing, 0);
  }
}

// A grid of cells (a symbol's modules) on a page is one 1-bit image that shows each cell where it lies; on a
// bitmap, or with a brush that is not solid, it is left to the caller.
TEST(Graphics, CellsOnAPageAreOneImageMask) {
  constexpr int kColumns = 40, kRows = 5, kCell = 20;  // twips; 40 columns fill more than one word a row
  auto set = [](int c, int r) { return (c + 2 * r) % 3 == 0; };
  std::vector<uint32_t> words(kRows * 2, 0);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (set(c, r)) words[size_t(r) * 2 + c / 32] |= 1u << (c % 32);
  const RectF cell{144, 144, kCell, kCell};

  const std::string path = testing::TempPath(".pdf");
  auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, path, 1.0, 1.0);
  ASSERT_TRUE(doc);
  Graphics& g = doc->BeginPage(1.0, 1.0);
  g.SetTwipsWorld(1440, true);
  EXPECT_FALSE(
      g.FillCells(HatchBrush(HatchStyle::Cross, Color::Black(), Color::White()), cell, kColumns, kRows, words));
  EXPECT_TRUE(g.FillCells(SolidBrush(Color::Black()), cell, kColumns, kRows, words));
  ASSERT_TRUE(doc->Finish());
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int masks = 0;
  for (size_t at = bytes.find("/ImageMask true"); at != std::string::npos; at = bytes.find("/ImageMask true", at + 1))
    ++masks;
  EXPECT_EQ(masks, 1);

  // At 144 dpi a cell is two pixels; y grows upward from the page's bottom edge.
  const GreyImage page = testing::RasterisePdf(path, 144);
  ASSERT_EQ(page.width, 144);
  int mismatches = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int x = (144 + c * kCell + kCell / 2) / 10, y = (1440 - 144 - r * kCell - kCell / 2) / 10;
      mismatches += Dark(page, x, y) != set(c, r);
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_FALSE(Dark(page, 10, 10));
  std::remove(path.c_str());

  Bitmap bitmap(50, 50);
  {
    Graphics onBitmap(bitmap);
    onBitmap.Clear(Color::White());
    EXPECT_FALSE(onBitmap.FillCells(SolidBrush(Color::Black()), RectF{0, 0, 1, 1}, kColumns, kRows, words));
  }
  EXPECT_EQ(bitmap.GetPixel(0, 0), Color::White());
}

}  // namespace
}  // namespace zt
