// One repaint of the design view lays each text out once: the check that finds whether the label's edges cut it
// lays it out on the graphics the repaint draws on, and its drawing paints that layout. What the screen shows is
// what it showed when the drawing laid the text out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "render/objects/drawing_builds.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

constexpr int kWidth = 640, kHeight = 360;

std::unique_ptr<CLabelObject> Text(int32_t fitMode, int32_t rotation) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->textFitMode = fitMode, o->wordWrap = 1;
  o->plainText = "Lot 4711 North";
  o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 Lot 4711 North\\par}";
  o->left = 300, o->top = -300, o->width = fitMode == 2 ? 1200 : 3400, o->height = fitMode == 2 ? -1200 : -600;
  if (rotation) {
    o->left = 600, o->top = -1400, o->width = 500, o->height = 1000;
    o->rotation = o->rotationChoice = rotation;
    o->unrotatedWidth = 1000, o->unrotatedHeight = 500;
    o->rotationLayoutValue = 500, o->referenceHeight = 1000;
  }
  return o;
}

struct TextKind {
  const char* name;
  std::function<std::unique_ptr<CLabelObject>()> make;
};

const TextKind kTexts[] = {
    {"plain_lines", [] { return Text(1, 0); }},
    {"plain_lines_turned", [] { return Text(1, 90); }},
    {"rich_text",
     [] {
       auto o = Text(0, 0);
       o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 Lot {\\b 4711} North\\par}";
       return o;
     }},
    {"circular_text", [] { return Text(2, 0); }},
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

}  // namespace
}  // namespace zt
