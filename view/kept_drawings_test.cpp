// The design view keeps each object's drawing, and what it draws under them, from one repaint to the next. A
// repaint makes nothing that did not change, and what it shows is what a view that never drew the label shows:
// after a change of any one field of any kind of object, of the view, of the label's grid and stock or of what a
// drawing reads (the clock), the changed object alone is made again.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/label_image.h"
#include "model/label_object.h"
#include "model/record_testing.h"
#include "platform/core/local_clock.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/recorded_drawing.h"
#include "print/print_label_testing.h"
#include "render/label_refusal.h"
#include "render/objects/drawing_builds.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

constexpr int kWidth = 720, kHeight = 420;

// What a repaint made: symbols built, objects drawn from themselves, strings laid out.
struct Made {
  uint64_t symbols = 0, objects = 0, layouts = 0;
  bool operator==(const Made&) const = default;
};

Made MadeSoFar() {
  return {CBarcodeGenerator::SymbolBuilds(), ObjectDrawingBuilds().built, Graphics::TextLayouts()};
}

void PrintTo(const Made& m, std::ostream* os) {
  *os << m.symbols << " symbols, " << m.objects << " objects, " << m.layouts << " layouts";
}

std::vector<uint32_t> Pixels(const Bitmap& bitmap) {
  std::vector<uint32_t> pixels;
  pixels.reserve(size_t(bitmap.GetWidth()) * bitmap.GetHeight());
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) pixels.push_back(bitmap.GetPixel(x, y).argb);
  return pixels;
}

struct Repainted {
  std::vector<uint32_t> pixels;
  Made made;
};

// The whole client area as the window paints it, and what painting it made.
Repainted Repaint(DesignViewFixture& f) {
  Bitmap bitmap(kWidth, kHeight, 144.0, 144.0);

  const Made before = MadeSoFar();
  {
    Graphics g(bitmap);
    f.view.OnDraw(g);
  }
  const Made after = MadeSoFar();
  Repainted r{{}, {after.symbols - before.symbols, after.objects - before.objects, after.layouts - before.layouts}};
  r.pixels = Pixels(bitmap);
  return r;
}

void SetUpView(DesignViewFixture& f) {
  LabelState& s = f.view.State();
  s.displayGrid = 0;
  s.stock.ShapeWidth = 4.0f, s.stock.ShapeHeight = 2.0f;
  f.view.ApplyLabelStock();
  f.view.SetZoom(100);
}

std::unique_ptr<CLabelObject> Symbol(int32_t symbology, const std::string& data, int32_t left, int32_t top,
                                     int32_t width, int32_t height) {
  auto o = testing::Code128Object(left, top, width, height, 14, sourceUserInput);
  o->symbology = symbology;
  o->data = data;
  return o;
}

// A GS1-128 of element strings typed as its data.
std::unique_ptr<CLabelObject> Gs1(const std::string& elements, int32_t top) {
  auto o = Symbol(kSymGS1_128, elements, 300, top, 3400, -500);
  o->aiCode.clear(), o->aiSuffix.clear(), o->aiData1.clear(), o->aiData2.clear();
  return o;
}

std::unique_ptr<CLabelObject> Group() {
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->left = 3000, group->top = -1900, group->width = 2400, group->height = -800;
  group->children.push_back(testing::BorderedShape(kindRectangle, 3000, -1900, 1000, 800));
  group->children.push_back(Symbol(kSymCode39, "G42", 4100, -1900, 1300, -700));
  return group;
}

std::unique_ptr<CLabelObject> CircularText() {
  auto o = testing::LotText(2);
  o->left = 4300, o->top = -1400;
  return o;
}

// Every kind of object the design view draws, apart on a 4 x 2 in label.
std::vector<std::unique_ptr<CLabelObject>> EveryKind() {
  std::vector<std::unique_ptr<CLabelObject>> all;
  all.push_back(testing::LotText(1));
  auto rich = testing::LotText(0);
  rich->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs28 Lot {\\b 4711} North\\par}";
  rich->top = -900;
  all.push_back(std::move(rich));
  all.push_back(CircularText());
  all.push_back(testing::LotText(1, 90, -1400, 1000));
  all.push_back(Symbol(kSymCode128, "ZT-4711", 1300, -1500, 2000, -600));
  all.push_back(Symbol(kSymEAN13, "590123412345", 1300, -2150, 1800, -600));
  all.push_back(Symbol(kSymQRCode, "https://example.com/4711", 4300, -200, 800, -800));
  all.push_back(Gs1("(01)09501101530003(17)270314(10)AB12", -2900));
  all.push_back(testing::BorderedShape(kindRectangle, 3700, -1050, 500, 300));
  all.push_back(testing::BorderedShape(kindEllipse, 3700, -1450, 500, 300));
  all.push_back(testing::BorderedShape(kindLine, 300, -2700, 2400, 0));
  all.push_back(testing::StripedPicture(3300, -2300, 900, 400));
  all.push_back(Group());
  return all;
}

TEST(KeptDrawings, ARepaintOfAnUnchangedLabelMakesNothingAndShowsWhatItShowed) {
  DesignViewFixture f(kWidth, kHeight);
  SetUpView(f);
  for (auto& o : EveryKind()) f.view.State().objects.push_back(std::move(o));
  const Repainted first = Repaint(f);
  EXPECT_GT(first.made.symbols, 0u);
  EXPECT_GT(first.made.layouts, 0u);
  const Repainted second = Repaint(f);
  EXPECT_EQ(second.made, Made{});
  EXPECT_TRUE(second.pixels == first.pixels);
}

// A drawing kept and painted again shows what the object's own drawing shows, laid over the label as one
// picture as the screen lays it: every pixel within a few steps of its shade (a smoothed edge composed through a
// picture of the object rounds otherwise; a bar, a letter or a line moved or missing is far more), on every
// kind of object.
TEST(KeptDrawings, AKeptDrawingShowsWhatTheObjectsOwnDrawingShows) {
  DesignViewFixture f(kWidth, kHeight);
  SetUpView(f);
  const RectL edges = LabelEdges(f.view.State());
  auto draw = [&](CLabelObject& object, bool kept) {
    Bitmap bitmap(kWidth, kHeight, 144.0, 144.0);
    {
      Graphics g(bitmap);
      g.Clear(Color::White());
      g.SetPageUnit(Unit::Pixel);
      g.SetTransform(f.view.Geometry().labelToPixels);
      auto own = [&](Graphics& on) {
        JudgeObjectForScreen(object, -10000, 300, edges, nullptr, &on);
        object.Draw(nullptr, 0, 0, 0, on, 0, 0, nullptr, -10000, 0, 0);
      };
      if (kept) {
        EXPECT_TRUE(RecordedDrawing::Record(g, own).PaintOn(g));
      } else {
        cairo_push_group(g.GetCairo());
        own(g);
        cairo_pop_group_to_source(g.GetCairo());
        cairo_paint(g.GetCairo());
      }
    }
    return Pixels(bitmap);
  };
  auto inked = [](uint32_t argb) { return ((argb >> 16) & 255) + ((argb >> 8) & 255) + (argb & 255) < 3 * 160; };
  for (auto& object : EveryKind()) {
    SCOPED_TRACE(object->kind);
    draw(*object, false);  // a box fitted to its symbol is fitted by the first drawing
    const std::vector<uint32_t> own = draw(*object, false), kept = draw(*object, true);
    size_t furthest = 0, inkedPixels = 0;
    for (size_t i = 0; i < own.size(); ++i) {
      inkedPixels += inked(own[i]);
      for (int shift : {0, 8, 16, 24})
        furthest = std::max<size_t>(furthest, std::abs(int((own[i] >> shift) & 255) - int((kept[i] >> shift) & 255)));
    }
    EXPECT_GT(inkedPixels, 0u);
    EXPECT_LE(furthest, 32u);
  }
}

// What a repaint after a change must have made again.
enum class Remade { theObject, everything, nothing };

struct Change {
  const char* name;
  std::function<std::unique_ptr<CLabelObject>()> make;
  std::function<void(DesignViewFixture&, CLabelObject&)> change;
  Remade remade = Remade::theObject;
  std::function<void(DesignViewFixture&)> prepare = nullptr;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

void SetRtf(CLabelObject& o, const std::string& body) {
  o.text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0" + body + "\\par}";
}

std::unique_ptr<CLabelObject> Code128() { return Symbol(kSymCode128, "ZT-4711", 1300, -1500, 2000, -600); }
std::unique_ptr<CLabelObject> Rectangle() { return testing::BorderedShape(kindRectangle, 3700, -1050, 500, 300); }

const Change kChanges[] = {
    {"text_letters", [] { return testing::LotText(1); },
     [](DesignViewFixture&, CLabelObject& o) { SetRtf(o, "\\fs32 Lot 4712 North"), o.plainText = "Lot 4712 North"; }},
    {"text_size", [] { return testing::LotText(1); },
     [](DesignViewFixture&, CLabelObject& o) { SetRtf(o, "\\fs44 Lot 4711 North"); }},
    {"text_place", [] { return testing::LotText(1); }, [](DesignViewFixture&, CLabelObject& o) { o.left += 200; }},
    {"text_box_width", [] { return testing::LotText(1); },
     [](DesignViewFixture&, CLabelObject& o) { o.width = 1500; }},
    {"text_wrap", [] { auto o = testing::LotText(1); o->width = 1500; return o; },
     [](DesignViewFixture&, CLabelObject& o) { o.wordWrap = 0; }},
    {"text_turn", [] { return testing::LotText(1, 90, -1400, 1000); },
     [](DesignViewFixture&, CLabelObject& o) { o.rotation = o.rotationChoice = 270; }},
    {"rich_text_bold", [] { return testing::LotText(0); },
     [](DesignViewFixture&, CLabelObject& o) { SetRtf(o, "\\fs32 Lot {\\b 4711} North"); }},
    {"circular_text_letters", CircularText,
     [](DesignViewFixture&, CLabelObject& o) { SetRtf(o, "\\fs32 Lot 4712 South"), o.plainText = "Lot 4712 South"; }},
    {"code128_data", Code128, [](DesignViewFixture&, CLabelObject& o) { o.data = "ZT-4712"; }},
    {"code128_box_width", Code128, [](DesignViewFixture&, CLabelObject& o) { o.width = 2800; }},
    {"code128_digits_shown", Code128, [](DesignViewFixture&, CLabelObject& o) { o.hrShowText = 1; }},
    {"code128_height", Code128, [](DesignViewFixture&, CLabelObject& o) { o.height = -400; }},
    {"code128_symbology", Code128, [](DesignViewFixture&, CLabelObject& o) { o.symbology = kSymCode39; }},
    {"code128_text_colour", Code128,
     [](DesignViewFixture&, CLabelObject& o) { o.hrShowText = 1, o.barcodeTextColor = Color(200, 0, 0); },
     Remade::theObject},
    {"ean13_data", [] { return Symbol(kSymEAN13, "590123412345", 1300, -2150, 1800, -600); },
     [](DesignViewFixture&, CLabelObject& o) { o.data = "400638133393"; }},
    {"qr_data", [] { return Symbol(kSymQRCode, "https://example.com/4711", 4300, -200, 800, -800); },
     [](DesignViewFixture&, CLabelObject& o) { o.data = "https://example.com/4712"; }},
    {"rectangle_border", Rectangle, [](DesignViewFixture&, CLabelObject& o) { o.lineThicknessIndex = 1; }},
    {"rectangle_fill_colour", Rectangle,
     [](DesignViewFixture&, CLabelObject& o) { o.fillStyle = 1, o.fillColor = Color(0, 120, 0); }},
    {"ellipse_border", [] { return testing::BorderedShape(kindEllipse, 3700, -1450, 500, 300); },
     [](DesignViewFixture&, CLabelObject& o) { o.lineColor = Color(0, 0, 200); }},
    {"line_length", [] { return testing::BorderedShape(kindLine, 300, -2700, 2400, 0); },
     [](DesignViewFixture&, CLabelObject& o) { o.width = 1200; }},
    {"picture_pixels", [] { return testing::StripedPicture(3300, -2300, 900, 400); },
     [](DesignViewFixture&, CLabelObject& o) {
       Bitmap other(260, 80, 300, 300);
       for (int y = 0; y < 80; ++y)
         for (int x = 0; x < 260; ++x) other.SetPixel(x, y, Color(uint8_t(x % 40), 20, uint8_t(y % 40)));
       o.image = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(std::move(other)));
     }},
    {"group_member_place", Group, [](DesignViewFixture&, CLabelObject& o) { o.children[0]->left += 200; }},
    {"group_member_data", Group, [](DesignViewFixture&, CLabelObject& o) { o.children[1]->data = "G43"; }},
    {"view_zoom", Code128, [](DesignViewFixture& f, CLabelObject&) { f.view.SetZoom(125); }, Remade::everything},
    // 21 modules in 0.09 in: one dot each at 300 dpi, less than one at 203
    {"view_printer", [] { return Symbol(kSymQRCode, "A", 4300, -200, 130, -130); },
     [](DesignViewFixture& f, CLabelObject&) { f.view.m_printerDpi = 203; }, Remade::everything},
    {"label_size", Code128,
     [](DesignViewFixture& f, CLabelObject&) {
       f.view.State().stock.ShapeWidth = 3.0f;
       f.view.ApplyLabelStock();
     },
     Remade::everything},
    {"view_scrolled", Code128, [](DesignViewFixture& f, CLabelObject&) { f.view.SetScrollPosition(37, 21); },
     Remade::nothing, [](DesignViewFixture& f) { f.view.SetZoom(300); }},
    // What is drawn under the objects: kept from one repaint to the next as well, and drawn anew when it changes.
    {"grid_shown", Code128, [](DesignViewFixture& f, CLabelObject&) { f.view.State().displayGrid = 1; },
     Remade::nothing},
    {"grid_step", Code128, [](DesignViewFixture& f, CLabelObject&) { f.view.State().gridStep = 90; },
     Remade::nothing, [](DesignViewFixture& f) { f.view.State().displayGrid = 1; }},
    {"grid_colour", Code128, [](DesignViewFixture& f, CLabelObject&) { f.view.State().gridColor = 0x0000C0; },
     Remade::nothing, [](DesignViewFixture& f) { f.view.State().displayGrid = 1; }},
    {"grid_scrolled", Code128, [](DesignViewFixture& f, CLabelObject&) { f.view.SetScrollPosition(37, 21); },
     Remade::nothing,
     [](DesignViewFixture& f) {
       f.view.State().displayGrid = 1;
       f.view.SetZoom(300);
     }},
    {"label_corners", Code128,
     [](DesignViewFixture& f, CLabelObject&) {
       f.view.State().stock.CornerWidth = f.view.State().stock.CornerHeight = 0.4f;
       f.view.ApplyLabelStock();
     },
     Remade::everything, [](DesignViewFixture& f) { f.view.State().displayGrid = 1; }},
    {"label_background_colour", Code128,
     [](DesignViewFixture& f, CLabelObject&) {
       f.view.State().stock.HasBackground = 1;
       f.view.State().stock.BackgroundColor = 0x80E0FF;
     },
     Remade::nothing},
    // 29 February 00 is 2000 while the year is 2026, and 2100, no leap year, from 2051
    {"clock", [] { return Gs1("(01)09501101530003(17)000229", -1500); },
     [](DesignViewFixture&, CLabelObject&) {
       SetLocalClock(std::chrono::local_days{std::chrono::year{2051} / 6 / 1} + std::chrono::hours{9});
     },
     Remade::theObject,
     [](DesignViewFixture&) {
       SetLocalClock(std::chrono::local_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{9});
     }},
};

class KeptDrawingsAfterAChange : public ::testing::TestWithParam<Change> {
 protected:
  void TearDown() override { SetLocalClock(std::nullopt); }
};

std::unique_ptr<CLabelObject> CopyOf(CLabelObject& object) {
  const std::vector<uint8_t> bytes = testing::StoreObject(object);
  return testing::LoadObject(bytes);
}

// A Code 128 and a wrapped text beside the object, which no change touches.
CLabelObject& Build(DesignViewFixture& f, const Change& c, bool withBystanders) {
  SetUpView(f);
  if (c.prepare) c.prepare(f);
  if (withBystanders) {
    f.view.State().objects.push_back(Symbol(kSymCode128, "BY-1", 300, -2150, 1000, -500));
    f.view.State().objects.push_back(testing::WrappedBatchText(4300, -2000, -800));
  }
  f.view.State().objects.push_back(c.make());
  return *f.view.State().objects.back();
}

TEST_P(KeptDrawingsAfterAChange, ShowWhatAViewThatNeverDrewTheLabelShowsAndRemakeOnlyWhatChanged) {
  const Change& c = GetParam();
  DesignViewFixture f(kWidth, kHeight);
  CLabelObject& object = Build(f, c, true);
  Repaint(f);
  const Repainted before = Repaint(f);
  ASSERT_EQ(before.made, Made{}) << "an unchanged label is made again";
  c.change(f, object);
  const Repainted after = Repaint(f);

  // A view that never drew them, of the objects as they are now (a drawing fits a symbol's box to it).
  DesignViewFixture fresh(kWidth, kHeight);
  SetUpView(fresh);
  if (c.prepare) c.prepare(fresh);
  c.change(fresh, *c.make());  // the view's part of the change; the object made here is not on the label
  for (const auto& o : f.view.State().objects) fresh.view.State().objects.push_back(CopyOf(*o));
  const Repainted expected = Repaint(fresh);
  EXPECT_TRUE(after.pixels == expected.pixels) << "the screen shows the label as it was before the change";
  EXPECT_FALSE(after.pixels == before.pixels) << "the change does not show: the case tests nothing";

  Made remade;
  if (c.remade == Remade::everything) {
    remade = expected.made;
  } else if (c.remade == Remade::theObject) {
    DesignViewFixture alone(kWidth, kHeight);
    c.change(alone, Build(alone, c, false));
    remade = Repaint(alone).made;
  }
  EXPECT_EQ(after.made, remade);
  EXPECT_EQ(Repaint(f).made, Made{}) << "the repaint after";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptDrawingsAfterAChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt
