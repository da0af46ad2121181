// A clip applied only where it could cut: it marks exactly what the clip itself marks, and a PDF whose drawings
// keep inside writes no clip path at all.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "platform/graphics/rounded_rect.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// A label's shape: 200 x 100 at (20, 20) with corners 40 x 40, and the bands between its corners.
Region LabelShape() {
  GraphicsPath path;
  AddRoundedRectToPath(path, 20, 20, 220, 120, 40, 40);
  return Region(path);
}
const std::vector<RectF> kBands{RectF{20, 60, 200, 20}, RectF{60, 20, 120, 100}};

struct Drawing {
  const char* name;
  std::function<void(Graphics&)> draw;
};

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> drawings{
      {"a fill inside", [](Graphics& g) { g.FillRectangle(SolidBrush(Color::Black()), RectF{70, 40, 100, 60}); }},
      {"a fill over a corner", [](Graphics& g) { g.FillRectangle(SolidBrush(Color::Black()), RectF{5, 5, 80, 60}); }},
      {"a line along an edge",
       [](Graphics& g) { g.DrawLine(Pen(Color::Black(), 9.0f), PointF{25, 10}, PointF{25, 130}); }},
      {"a line just inside a band",
       [](Graphics& g) { g.DrawLine(Pen(Color::Black(), 4.0f), PointF{30, 70}, PointF{200, 70}); }},
      {"text over a corner",
       [](Graphics& g) {
         g.DrawString("WMW", Font("Arial", 40.0f, FontStyleBold, Unit::Pixel), SolidBrush(Color::Black()),
                      PointF{10, 10});
       }},
      {"text inside",
       [](Graphics& g) {
         g.DrawString("Item 7", Font("Arial", 16.0f, FontStyleRegular, Unit::Pixel), SolidBrush(Color::Black()),
                      PointF{80, 60});
       }},
      {"an image over a corner",
       [](Graphics& g) {
         Bitmap dark(8, 8);
         Graphics(dark).Clear(Color(0, 0, 128));
         g.DrawImage(dark, RectF{180, 80, 60, 60});
       }},
      {"a clear", [](Graphics& g) { g.Clear(Color(200, 0, 0)); }},
  };
  return drawings;
}

Bitmap Drawn(const Drawing& drawing, const Matrix& world, bool whereNeeded) {
  Bitmap bitmap(240, 140);
  Graphics g(bitmap);
  g.Clear(Color::White());
  g.SetPageUnit(Unit::Pixel);
  g.SetTransform(world);
  const Region shape = LabelShape();
  if (whereNeeded)
    IntersectClipRegionWhereNeeded(g, shape, kBands);
  else
    IntersectClipRegion(g, shape);
  drawing.draw(g);
  return bitmap;
}

int Differences(const Bitmap& a, const Bitmap& b) {
  int n = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) n += !(a.GetPixel(x, y) == b.GetPixel(x, y));
  return n;
}

TEST(DeferredClip, EveryDrawingMarksExactlyWhatTheClipMarks) {
  // upright, and with y growing upward as a label's twips do
  for (const Matrix& world : {Matrix(), Matrix(1, 0, 0, -1, 0, 140)})
    for (const Drawing& drawing : Drawings()) {
      SCOPED_TRACE(drawing.name);
      const Bitmap clipped = Drawn(drawing, world, false), deferred = Drawn(drawing, world, true);
      EXPECT_EQ(Differences(clipped, deferred), 0);
    }
  // the cases cut something: the corner stays white under the fill over it
  const Bitmap corner = Drawn(Drawings()[1], Matrix(), true);
  EXPECT_EQ(corner.GetPixel(22, 22), Color::White());
  EXPECT_EQ(corner.GetPixel(50, 50), Color::Black());
}

TEST(DeferredClip, ARestoreOrAResetEndsItAsItEndsAClip) {
  Bitmap bitmap(240, 140);
  Graphics g(bitmap);
  g.Clear(Color::White());
  g.SetPageUnit(Unit::Pixel);
  const GraphicsState saved = g.Save();
  IntersectClipRegionWhereNeeded(g, LabelShape(), kBands);
  g.Save();  // a state saved after it keeps it
  g.Restore(g.GetLastSavedState());
  g.FillRectangle(SolidBrush(Color::Black()), RectF{0, 0, 30, 30});
  EXPECT_EQ(bitmap.GetPixel(21, 21), Color::White());
  g.Restore(saved);
  g.FillRectangle(SolidBrush(Color::Black()), RectF{0, 0, 30, 30});
  EXPECT_EQ(bitmap.GetPixel(21, 21), Color::Black());

  g.Clear(Color::White());
  IntersectClipRegionWhereNeeded(g, LabelShape(), kBands);
  g.ResetClip();
  g.FillRectangle(SolidBrush(Color::Black()), RectF{0, 0, 30, 30});
  EXPECT_EQ(bitmap.GetPixel(21, 21), Color::Black());
}

// The page contents of a PDF, every stream inflated.
std::string PdfContents(const std::vector<uint8_t>& pdf) {
  const std::string bytes(pdf.begin(), pdf.end());
  std::string out;
  for (size_t at = bytes.find("stream\n"); at != std::string::npos; at = bytes.find("stream\n", at)) {
    at += 7;
    const size_t end = bytes.find("endstream", at);
    if (end == std::string::npos) break;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) break;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at));
    z.avail_in = uInt(end - at);
    char buffer[4096];
    int result = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      result = inflate(&z, Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (result == Z_OK);
    inflateEnd(&z);
    at = end;
  }
  return out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Labels whose text and bars keep inside carry no clip path in a PDF; one drawing over a corner brings the
// corners' curves in once, and the corner is cut on the page.
TEST(DeferredClip, APdfWritesTheShapeOnlyForWhatReachesTheCorners) {
  for (const bool overCorner : {false, true}) {
    SCOPED_TRACE(overCorner ? "over a corner" : "inside");
    auto doc = PageDocument::CreateInMemory(PageDocument::Kind::Pdf, 2.5, 1.5);
    Graphics& g = doc->BeginPage(2.5, 1.5);
    for (int label = 0; label < 3; ++label) {
      const GraphicsState saved = g.Save();
      IntersectClipRegionWhereNeeded(g, LabelShape(), kBands);
      Drawings()[5].draw(g);
      g.FillRectangle(SolidBrush(Color::Black()), RectF{70, 90, 4, 20});
      g.FillRectangle(SolidBrush(Color::Black()), RectF{80, 90, 2, 20});
      if (overCorner && label == 2) Drawings()[1].draw(g);
      g.Restore(saved);
    }
    ASSERT_TRUE(doc->Finish());
    const std::vector<uint8_t> bytes = doc->TakeBytes();
    const std::string contents = PdfContents(bytes);
    ASSERT_GE(Count(contents, "Tj"), 3) << contents;
    EXPECT_EQ(Count(contents, " c\n") + Count(contents, " c "), overCorner ? 4 : 0) << contents;
    if (overCorner) {
      testing::TempFolder folder;
      const std::string path = folder / "labels.pdf";
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  std::streamsize(bytes.size()));
      // 72 dpi: one pixel a point, and a display unit 0.72 of one
      const testing::GreyImage page = testing::RasterisePdf(path, 72);
      ASSERT_EQ(page.width, 180);
      EXPECT_GT(int(page.pixels[size_t(16) * page.width + 15]), 200);  // the corner (21, 22) stays white
      EXPECT_LT(int(page.pixels[size_t(36) * page.width + 36]), 60);   // (50, 50) is dark
    }
  }
}

}  // namespace
}  // namespace zt
