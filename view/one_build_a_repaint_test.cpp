// One repaint of the design view lays each text out once: the check that finds whether the label's edges cut it
// lays it out on the graphics the repaint draws on, and its drawing paints that layout. What the screen shows is
// what it showed when the drawing laid the text out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "render/objects/drawing_builds.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

constexpr int kWidth = 640, kHeight = 360;

struct TextKind {
  const char* name;
  std::function<std::unique_ptr<CLabelObject>()> make;
};

const TextKind kTexts[] = {
    {"plain_lines", [] { return testing::LotText(1); }},
    {"plain_lines_turned", [] { return testing::LotText(1, 90, -1400, 1000); }},
    {"rich_text",
     [] {
       auto o = testing::LotText(0);
       o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 Lot {\\b 4711} North\\par}";
       return o;
     }},
    {"circular_text", [] { return testing::LotText(2); }},
};

void PrintTo(const TextKind& kind, std::ostream* os) { *os << kind.name; }

// The whole client area as the window paints it.
Bitmap Repaint(DesignViewFixture& f) {
  Bitmap bitmap(kWidth, kHeight, 144.0, 144.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
  return bitmap;
}

bool HasInk(const Bitmap& b) {
  for (int y = 0; y < b.GetHeight(); ++y)
    for (int x = 0; x < b.GetWidth(); ++x)
      if (const Color c = b.GetPixel(x, y); c.GetR() < 80 && c.GetG() < 80 && c.GetB() < 80) return true;
  return false;
}

class OneBuildARepaint : public ::testing::TestWithParam<TextKind> {};

TEST_P(OneBuildARepaint, EachTextIsLaidOutOnce) {
  DesignViewFixture f(kWidth, kHeight);
  f.view.State().displayGrid = 0;
  f.view.State().objects.push_back(GetParam().make());
  f.view.SetZoom(100);
  const uint64_t before = ObjectDrawingBuilds().built;
  const Bitmap shown = Repaint(f);
  EXPECT_EQ(ObjectDrawingBuilds().built - before, 1u);
  EXPECT_EQ(ObjectDrawingBuilds().unplaced, 0u);
  EXPECT_TRUE(HasInk(shown)) << "the text's letters are on the screen";
}

INSTANTIATE_TEST_SUITE_P(TextKinds, OneBuildARepaint, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbol is judged on the printer's dots, which the screen does not put it on: the screen's drawing builds it
// once more, and only once, its box fitted to the symbol's width included.
struct SymbolKind {
  const char* name;
  int32_t symbology;
  int32_t width, height;
  std::string data = "12345678";  // as typed
};

const SymbolKind kSymbols[] = {
    {"code128", kSymCode128, 2800, -800},
    {"code39", kSymCode39, 2800, -800},
    {"ean13", kSymEAN13, 2800, -800, "590123412345"},
    {"postnet", kSymPostnet, 2800, -300, "12345"},
    {"pdf417", kSymPDF417, 2800, -800},
    {"qr", kSymQRCode, 1200, -1200},
};

void PrintTo(const SymbolKind& kind, std::ostream* os) { *os << kind.name; }

class ScreenSymbolDrawing : public ::testing::TestWithParam<SymbolKind> {};

TEST_P(ScreenSymbolDrawing, BuildsTheSymbolOnceItsWidthFittedToItIncluded) {
  const SymbolKind& kind = GetParam();
  for (const int32_t autoSize : {0, 1}) {
    SCOPED_TRACE(autoSize ? "box fitted to the symbol's width" : "box as set");
    auto o = testing::Code128Object(144, -400, kind.width, kind.height, 14, sourceUserInput);
    o->symbology = kind.symbology;
    o->data = kind.data;
    o->autoSize = autoSize;
    Bitmap bitmap(kWidth, kHeight, 144.0, 144.0);
    Graphics g(bitmap);
    g.Clear(Color::White());
    g.SetPageUnit(Unit::Pixel);
    g.SetTransform(Matrix(0.1f, 0, 0, -0.1f, 0, 0));
    const uint64_t before = CBarcodeGenerator::SymbolBuilds();
    o->Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, -10000, 0, 0);
    EXPECT_EQ(CBarcodeGenerator::SymbolBuilds() - before, 1u);
    EXPECT_TRUE(HasInk(bitmap)) << "the symbol is on the screen";
    // The box fitted to the symbol is as wide as the symbol built again for it.
    if (autoSize) EXPECT_EQ(o->width, o->generator.GetSymbolWidth() + 1);
    else EXPECT_EQ(o->width, kind.width);
  }
}

INSTANTIATE_TEST_SUITE_P(SymbolKinds, ScreenSymbolDrawing, ::testing::ValuesIn(kSymbols),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt
