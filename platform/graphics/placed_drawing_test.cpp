// A drawing placed and then painted leaves the very pixels the same drawing leaves when drawn at once, and the ink
// its placing reports covers every pixel it paints: a check that reads the placed drawing reads what prints.
#include "platform/graphics/placed_drawing.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/graphics_capture.h"

namespace zt {
namespace {

constexpr int kWidth = 700, kHeight = 400;

// A laid-out paragraph, its units world units, as the rich text's layout hands it to DrawLayout.
std::shared_ptr<PangoLayout> Paragraph(const char* utf8, double size) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoLayout* layout = pango_layout_new(context);
  // The layout keeps its own reference to the context.
  g_object_unref(context);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  // An absolute size is in device units rather than points, so the font map's resolution does not
  // change it; Pango counts in 1/PANGO_SCALE of a unit.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // The layout has copied the description, so it can be freed here.
  pango_font_description_free(font);
  pango_layout_set_width(layout, int(260 * PANGO_SCALE));
  pango_layout_set_text(layout, utf8, -1);
  return std::shared_ptr<PangoLayout>(layout, [](PangoLayout* l) { g_object_unref(l); });
}

// Grinning face, red apple, check mark.
constexpr const char* kEmoji = "\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E\xE2\x9C\x85";

// One case of the table. Its draw function runs on two canvases for each turn, once painted
// directly and once placed, so it has to make the same calls each time.
struct Drawing {
  const char* what;
  std::function<void(Graphics&)> draw;
};

// An entry added here is checked for equal pixels and for its ink box, both upright and turned by
// 30 degrees.
const Drawing kDrawings[] = {
    {"a string at a point",
     [](Graphics& g) {
       g.DrawString(std::string("Lot 4217 best before"), Font("DejaVu Sans", 30.0f, FontStyleRegular, Unit::Pixel),
                    SolidBrush(Color::Black()), PointF{60, 60});
     }},
    {"a paragraph wrapped by its layout, clipped to its box",
     [](Graphics& g) {
       const std::shared_ptr<PangoLayout> layout = Paragraph("Lot 4217 best before 2027 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", 34);
       // The clip is as wide as the wrapping width, 260, but only 70 high: whatever is laid out
       // below Y 110 is cut from the pixels and from the reported ink.
       g.DrawLayout(layout.get(), PointF{80, 40}, false, RectF{80, 40, 260, 70}, Color::Black());
     }},
    {"clusters of a shaped Arabic line, each where it is put",
     [](Graphics& g) {
       // The line is gone when this function returns, before Paint runs, so the placed clusters
       // have to keep its layout alive themselves.
       const std::unique_ptr<ShapedLine> line =
           g.ShapeLine("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85",
                       Font("DejaVu Sans", 40.0f, FontStyleRegular, Unit::Pixel));
       ASSERT_TRUE(line);
       // The canvas may be turned, so the loop goes back to this matrix and not to the identity.
       const Matrix at = g.GetTransform();
       double x = 100;
       for (size_t i = 0; i < line->Clusters().size(); ++i) {
         // Clusters sit at 120, 126, 132 and so on, so each is recorded under a matrix of its own
         // that Paint has to bring back.
         g.TranslateTransform(float(x), float(120 + 6 * i));
         g.DrawCluster(*line, i, SolidBrush(Color::Black()));
         g.SetTransform(at);
         // The gap of 4 pulls the clusters apart from where the shaper had them next to each
         // other.
         x += line->Clusters()[i].width + 4;
       }
     }},
    // Colour emoji: pictures with transparent margins of their own, painted at their own resolution.
    {"colour emoji in a string at a point",
     [](Graphics& g) {
       g.DrawString(std::string(kEmoji), Font("DejaVu Sans", 60.0f, FontStyleRegular, Unit::Pixel),
                    SolidBrush(Color::Black()), PointF{60, 60});
     }},
    {"colour emoji in a paragraph",
     [](Graphics& g) {
       const std::shared_ptr<PangoLayout> layout = Paragraph(kEmoji, 60);
       g.DrawLayout(layout.get(), PointF{80, 40}, false, RectF{80, 40, 400, 200}, Color::Black());
     }},
    {"colour emoji as clusters, each where it is put",
     [](Graphics& g) {
       const std::unique_ptr<ShapedLine> line =
           g.ShapeLine(kEmoji, Font("DejaVu Sans", 60.0f, FontStyleRegular, Unit::Pixel));
       ASSERT_TRUE(line);
       const Matrix at = g.GetTransform();
       double x = 100;
       for (size_t i = 0; i < line->Clusters().size(); ++i) {
         g.TranslateTransform(float(x), float(120 + 10 * i));
         g.DrawCluster(*line, i, SolidBrush(Color::Black()));
         g.SetTransform(at);
         x += line->Clusters()[i].width + 4;
       }
     }},
    {"a right-to-left string wrapped in its box",
     [](Graphics& g) {
       StringFormat format;
       // The flag sends PlaceText to the right-to-left text context, and the underline adds ink
       // that is not a glyph.
       format.SetFormatFlags(StringFormatFlagsDirectionRightToLeft);
       g.DrawString(std::string("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d Lot 4217 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"),
                    Font("DejaVu Sans", 30.0f, FontStyleUnderline, Unit::Pixel), SolidBrush(Color::Black()),
                    RectF{60, 60, 250, 200}, &format);
     }},
    {"the bars of a symbol, two colours",
     [](Graphics& g) {
       g.BeginBars();
       // Bars start 9 apart and are 3, 4 and 5 wide in turn, which leaves gaps of 6, 5 and 4. The
       // colour changes after twenty bars, so the placed drawing needs a second Bars op.
       for (int i = 0; i < 30; ++i)
         g.FillRectangle(SolidBrush(i < 20 ? Color::Black() : Color(0, 0, 160)),
                         RectF{float(80 + 9 * i), 60.0f, float(3 + i % 3), 180.0f});
       g.EndBars();
     }},
    {"a stroked ellipse and a line",
     [](Graphics& g) {
       g.DrawEllipse(Pen(Color::Black(), 5.0f), RectF{90, 60, 300, 160});
       g.DrawLine(Pen(Color(200, 0, 0), 3.0f), PointF{100, 250}, PointF{420, 210});
       // The rectangle is outermost, and half its pen lies outside its outline: upright, the ink
       // runs from 69 to 431 across and from 39 to 271 down. A box of the outline alone would fall
       // short.
       g.DrawRectangle(Pen(Color::Black(), 2.0f), RectF{70, 40, 360, 230});
     }},
};

// The bitmap is declared before the graphics that draws on it, so it is built first and destroyed
// last.
struct Canvas {
  Bitmap bitmap{kWidth, kHeight, 300.0, 300.0};
  Graphics g{bitmap};
  explicit Canvas(float turn) {
    g.Clear(Color::White());
    // With pixels as the unit, the coordinates of the drawings and the ink boxes can be held
    // against pixel indexes.
    g.SetPageUnit(Unit::Pixel);
    if (turn != 0) g.RotateTransformAt(turn, PointF{kWidth / 2.0f, kHeight / 2.0f});
  }
};

// Joins the boxes of fills and texts, and stays empty when neither kind has ink.
std::optional<PlacedDrawing::Box> AllInk(const PlacedDrawing& placed) {
  std::optional<PlacedDrawing::Box> all;
  for (const PlacedDrawing::Ink kind : {PlacedDrawing::Ink::Fills, PlacedDrawing::Ink::Texts}) {
    const std::optional<PlacedDrawing::Box>& ink = placed.InkOf(kind);
    if (!ink) continue;
    if (!all) {
      all = ink;
      continue;
    }
    *all = {std::min((*all)[0], (*ink)[0]), std::min((*all)[1], (*ink)[1]), std::max((*all)[2], (*ink)[2]),
            std::max((*all)[3], (*ink)[3])};
  }
  return all;
}

// Draws each case directly on one canvas and by way of a placed drawing on an equal one, compares
// the two pixel by pixel, then holds the reported ink against the pixels that were darkened.
TEST(PlacedDrawing, PaintsThePixelsOfTheDrawingAndReportsWhereTheyFall) {
  for (const Drawing& drawing : kDrawings) {
    for (const float turn : {0.0f, 30.0f}) {
      SCOPED_TRACE(std::string(drawing.what) + ", turned " + std::to_string(int(turn)));
      Canvas direct(turn), painted(turn);
      drawing.draw(direct.g);
      painted.g.BeginPlacing();
      drawing.draw(painted.g);
      const PlacedDrawing placed = painted.g.EndPlacing();
      // Placing paints nothing.
      const testing::GreyImage blank = testing::ToGrey(painted.bitmap);
      // The canvas was cleared to white, so a count of 255 equal to the number of pixels means
      // that nothing has been painted yet.
      EXPECT_EQ(std::count(blank.pixels.begin(), blank.pixels.end(), uint8_t(255)), ptrdiff_t(blank.pixels.size()));
      painted.g.Paint(placed);

      const testing::GreyImage a = testing::ToGrey(direct.bitmap), b = testing::ToGrey(painted.bitmap);
      ASSERT_EQ(a.pixels.size(), b.pixels.size());
      EXPECT_TRUE(a.pixels == b.pixels) << "the painted drawing differs from the drawing";

      const std::optional<PlacedDrawing::Box> ink = AllInk(placed);
      ASSERT_TRUE(ink.has_value());
      // The bounds start inside out, so the first dark pixel sets all four. Greys of 250 and above
      // count as blank, which keeps a faint fringe from stretching them.
      int x1 = kWidth, y1 = kHeight, x2 = -1, y2 = -1;
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
          if (a.pixels[size_t(y) * size_t(a.width) + size_t(x)] < 250)
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      // Two blank canvases would be equal as well, so the comparison above proves something only
      // if there is ink.
      ASSERT_GE(x2, 0) << "nothing was drawn";
      // Every pixel with ink lies in the box (a pixel's anti-aliased fringe may touch past it).
      EXPECT_LE((*ink)[0], x1 + 1.0);
      // With dark pixels in rows 60 to 240, the box has to begin at 61 or before and reach 239 or
      // beyond.
      EXPECT_LE((*ink)[1], y1 + 1.0);
      EXPECT_GE((*ink)[2], x2 - 1.0);
      EXPECT_GE((*ink)[3], y2 - 1.0);
      // Upright, the box is the ink's, not a layout's: a letter's width short of it on no side.
      if (turn == 0) {
        // Asked only upright: at 30 degrees the device box around a turned world box can lie well
        // outside the ink.
        EXPECT_GE((*ink)[0], x1 - 3.0);
        EXPECT_GE((*ink)[1], y1 - 3.0);
        // x2 is the index of the last dark pixel, whose far edge is x2 + 1, so 4 here allows the
        // same 3 pixels of slack as on the near sides.
        EXPECT_LE((*ink)[2], x2 + 4.0);
        EXPECT_LE((*ink)[3], y2 + 4.0);
      }
    }
  }
}

// A placed text paints the layout it was placed with, not a second one: texts laid out between its placing and
// its painting, in either direction, change nothing of it.
TEST(PlacedDrawing, PaintsItsOwnLayoutWhateverIsLaidOutBetween) {
  StringFormat rightToLeft;
  rightToLeft.SetFormatFlags(StringFormatFlagsDirectionRightToLeft);
  const Font font("DejaVu Sans", 30.0f, FontStyleRegular, Unit::Pixel);
  const std::string hebrew = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d Lot 4217 best before";
  // The null format takes the left-to-right text context and the other one the right-to-left
  // context, so both are tried.
  for (const StringFormat* format : std::initializer_list<const StringFormat*>{nullptr, &rightToLeft}) {
    SCOPED_TRACE(format ? "right to left" : "left to right");
    auto draw = [&](Graphics& g) {
      g.DrawString(hebrew, font, SolidBrush(Color::Black()), RectF{60, 60, 250, 200}, format);
    };
    Canvas direct(0), painted(0);
    draw(direct.g);
    painted.g.BeginPlacing();
    draw(painted.g);
    const PlacedDrawing placed = painted.g.EndPlacing();
    {
      // Lays out other text, and the same Hebrew at another width, in both directions. A placed
      // text that leaned on a layout shared with these would now paint something else.
      Canvas other(0);
      other.g.DrawString(std::string("Other words, other width"), Font("DejaVu Sans", 12.0f, FontStyleBold, Unit::Pixel),
                         SolidBrush(Color::Black()), RectF{0, 0, 90, 300}, &rightToLeft);
      other.g.MeasureString(hebrew, font, RectF{0, 0, 40, 300});
    }
    // Read after the texts in between, so that only a layout made by Paint itself could raise the
    // count. Equal pixels alone would not show a second layout with the same result.
    const uint64_t laidOut = Graphics::TextLayouts();
    painted.g.Paint(placed);
    EXPECT_EQ(Graphics::TextLayouts(), laidOut) << "the text was laid out again to be painted";
    EXPECT_TRUE(testing::ToGrey(direct.bitmap).pixels == testing::ToGrey(painted.bitmap).pixels);
  }
}

// A drawing placed on a graphics that has ended is painted on none that comes after it, even one made in the
// very same place.
TEST(PlacedDrawing, PaintsOnNoLaterGraphicsInTheSamePlace) {
  // Declared before the graphics and used by both of them, so the second one draws on the same
  // pixels.
  Bitmap bitmap(kWidth, kHeight, 300.0, 300.0);
  std::optional<Graphics> g;
  g.emplace(bitmap);
  g->Clear(Color::White());
  g->BeginPlacing();
  // A black rectangle on white, so that painting it by mistake would show in the count at the end.
  g->FillRectangle(SolidBrush(Color::Black()), RectF{10, 10, 100, 100});
  const PlacedDrawing placed = g->EndPlacing();
  EXPECT_TRUE(placed.PlacedOn(*g));
  const Graphics* first = &*g;
  g.reset();
  // std::optional keeps its value inside itself, so the new graphics stands at the old one's
  // address, as the next check confirms. A comparison by address would take it for the first;
  // Identity has to tell them apart.
  g.emplace(bitmap);
  ASSERT_EQ(&*g, first);
  EXPECT_FALSE(placed.PlacedOn(*g));
  // Paint has to return here without drawing.
  g->Paint(placed);
  // The graphics ends before the bitmap is read, so that nothing it might still hold back is
  // missed.
  g.reset();
  const testing::GreyImage grey = testing::ToGrey(bitmap);
  EXPECT_EQ(std::count(grey.pixels.begin(), grey.pixels.end(), uint8_t(255)), ptrdiff_t(grey.pixels.size()));
}

}  // namespace
}  // namespace zt
