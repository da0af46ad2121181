// Every road that turns an object turns it about the middle of its box and leaves it whole on the label: the
// Rotation page of each sheet that has one (text, symbol, picture, rectangle, ellipse) and the property bar's
// rotation list (rectangle, ellipse, picture, the members of a group), at 90, 180 and 270 degrees. Each turn is
// judged on the design view's picture and on the page that `zentagra -p` prints of the label as it is saved.
// A line has neither road, and the bar's list is closed to a wrapped text and a symbol: they stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "app/prop_bar.h"
#include "app/rotation_page_testing.h"
#include "model/label_object.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "print/print_label_testing.h"
#include "resources/command_ids.h"
#include "testsupport/decode.h"
#include "view/bar_item_interface.h"
#include "view/bar_sync.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::InkBox;

constexpr int32_t kWide = 4320, kHigh = 2880;  // a 3 x 2 in label
// Each object stands wider than high with the middle of its box at the label's middle: turned a quarter about a
// corner of its box, it would reach past the label's top or bottom edge.
constexpr int32_t kBoxWide = 2600, kBoxHigh = 800;
constexpr int32_t kLeft = (kWide - kBoxWide) / 2, kTop = -(kHigh - kBoxHigh) / 2;
constexpr int kReadDpi = 200;
constexpr const char* kSymbolData = "ROT4711";

std::unique_ptr<CLabelObject> Shape(int32_t kind, int32_t left = kLeft, int32_t wide = kBoxWide, int32_t top = kTop,
                                    int32_t high = kBoxHigh) {
  return testing::BorderedShape(kind, left, top, wide, high);
}

std::unique_ptr<CLabelObject> Symbol(bool fixedBarWidth) {
  auto o = testing::Code128Object(kLeft, kTop, kBoxWide, -kBoxHigh, 15, sourceUserInput);
  o->data = kSymbolData;
  o->autoSize = fixedBarWidth ? 0 : 1;
  // As made on the label: the first drawing fits the box of a symbol of fixed bar width to its bars.
  o->layoutFlag1 = fixedBarWidth ? 1 : 0;
  return o;
}

std::unique_ptr<CLabelObject> Text() {
  auto o = Shape(kindText);
  o->borderOn = 0;
  o->textFitMode = 1, o->wordWrap = 1;
  o->plainText = "Lot 4711";
  o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 Lot 4711\\par}";
  return o;
}

std::unique_ptr<CLabelObject> Picture() { return testing::StripedPicture(kLeft, kTop, kBoxWide, kBoxHigh); }

struct Kind {
  const char* name;
  std::function<void(LabelState&)> add;  // puts the object on the label as its last
  bool inkFillsBox;                        // its ink reaches each side of its box (a text's letters do not)
};

const Kind kText{"a wrapped text", [](LabelState& s) { s.objects.push_back(Text()); }, false};
const Kind kSymbol{"a Code 128 symbol", [](LabelState& s) { s.objects.push_back(Symbol(false)); }, true};
const Kind kFixedSymbol{"a Code 128 symbol of fixed bar width",
                        [](LabelState& s) { s.objects.push_back(Symbol(true)); }, true};
const Kind kPicture{"a picture", [](LabelState& s) { s.objects.push_back(Picture()); }, true};
const Kind kRectangle{"a rectangle", [](LabelState& s) { s.objects.push_back(Shape(kindRectangle)); }, true};
const Kind kEllipse{"an ellipse", [](LabelState& s) { s.objects.push_back(Shape(kindEllipse)); }, true};
const Kind kLine{"a line", [](LabelState& s) { s.objects.push_back(Shape(kindLine)); }, true};
// Two long rectangles one above the other, grouped by the Arrange command in the test.
const Kind kGroup{"a group of two rectangles",
                  [](LabelState& s) {
                    s.objects.push_back(Shape(kindRectangle, kLeft + 300, kBoxWide - 600, kTop, 300));
                    s.objects.push_back(Shape(kindRectangle, kLeft + 300, kBoxWide - 600, kTop - 500, 300));
                  },
                  true};

// The Rotation page of the object's sheet closed by OK, or by Apply and then OK; that of the sheet Insert > Image >
// From Database or Prompt at Print Time opens before the picture joins the label; the property bar's rotation list.
enum class Road { rotationPage, rotationPageApplied, newPictureSheet, rotationBar };

struct Row {
  const Kind* kind;
  Road road;
  bool turns;  // false: the road is not open to this kind, which stays as it was
};

const Row kRows[] = {
    {&kText, Road::rotationPage, true},       {&kText, Road::rotationBar, false},
    {&kSymbol, Road::rotationPage, true},     {&kSymbol, Road::rotationBar, false},
    {&kSymbol, Road::rotationPageApplied, true}, {&kRectangle, Road::rotationPageApplied, true},
    {&kFixedSymbol, Road::rotationPage, true}, {&kPicture, Road::rotationPage, true},
    {&kPicture, Road::newPictureSheet, true}, {&kPicture, Road::rotationBar, true},     {&kRectangle, Road::rotationPage, true},
    {&kRectangle, Road::rotationBar, true},   {&kEllipse, Road::rotationPage, true},
    {&kEllipse, Road::rotationBar, true},     {&kLine, Road::rotationPage, false},
    {&kLine, Road::rotationBar, false},       {&kGroup, Road::rotationBar, true},
};

const char* RoadName(Road road) {
  switch (road) {
    case Road::rotationPage:
      return "the Rotation page";
    case Road::rotationPageApplied:
      return "the Rotation page, Apply and then OK";
    case Road::newPictureSheet:
      return "the Rotation page of a picture being inserted";
    case Road::rotationBar:
      break;
  }
  return "the rotation bar";
}

// The program's property bar, whose choices reach the view as the main frame sends them.
struct BarEnvironment : testing::FakeEnvironment {
  CBarItemInterface* PropertyBar() override { return &prop; }
  CPropBar prop;
};

// A box in label twips, y up.
struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  double MiddleX() const { return (left + right) / 2; }
  double MiddleY() const { return (bottom + top) / 2; }
  double Wide() const { return right - left; }
  double High() const { return top - bottom; }
};

Box BoxOf(const CLabelObject& o) {
  const double x1 = o.left, x2 = double(o.left) + o.width, y1 = o.top, y2 = double(o.top) + o.height;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The box of what the label holds: what turns (a group's members turn each about its own middle).
Box BoxOfAll(const LabelState& s) {
  Box all = BoxOf(*s.objects.front());
  for (const auto& o : s.objects) {
    const Box b = BoxOf(*o);
    all = {std::min(all.left, b.left), std::min(all.bottom, b.bottom), std::max(all.right, b.right),
           std::max(all.top, b.top)};
  }
  return all;
}

std::vector<const CLabelObject*> Turnable(const LabelState& s) {
  std::vector<const CLabelObject*> leaves;
  for (const auto& o : s.objects) {
    if (o->kind != kindGroup) leaves.push_back(o.get());
    for (const auto& child : o->children) leaves.push_back(child.get());
  }
  return leaves;
}

// The dark ink of the design view painted at 96 dpi, in label twips.
Box InkOfView(testing::DesignViewFixture& f) {
  Bitmap bitmap(960, 720, 96.0, 96.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
  // The label's own edge is drawn dark too: only what lies within it counts.
  const LabelPoint origin = f.view.ClientToLabel(0, 0), far = f.view.ClientToLabel(1000, 1000);
  const double perPixel = (far.x - origin.x) / 1000.0;
  const int labelLeft = int(-origin.x / perPixel) + 3, labelRight = int((kWide - origin.x) / perPixel) - 3;
  const int labelTop = int(origin.y / perPixel) + 3, labelBottom = int((origin.y + kHigh) / perPixel) - 3;
  InkBox ink;
  ink.left = ink.top = 1 << 20;
  for (int y = std::max(0, labelTop); y < std::min(bitmap.GetHeight(), labelBottom); ++y)
    for (int x = std::max(0, labelLeft); x < std::min(bitmap.GetWidth(), labelRight); ++x) {
      const Color c = bitmap.GetPixel(x, y);
      if (c.GetA() <= 200 || c.GetR() >= 60 || c.GetG() >= 60 || c.GetB() >= 60) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  if (ink.Empty()) return {};
  const LabelPoint a = f.view.ClientToLabel(ink.left, ink.bottom + 1), b = f.view.ClientToLabel(ink.right + 1, ink.top);
  return {double(a.x), double(a.y), double(b.x), double(b.y)};
}

// The ink of the printed page (the label at its top left corner), in label twips.
Box InkOfPage(const testing::GreyImage& page) {
  const InkBox ink = testing::InkOf(page);
  const double twips = 1440.0 / kReadDpi;
  return {ink.left * twips, -(ink.bottom + 1) * twips, (ink.right + 1) * twips, -ink.top * twips};
}

// One object on the 3 x 2 in label in a design view whose property bar is the program's.
struct Design {
  explicit Design(const Kind& kind) {
    env.prop.InitItems();
    env.prop.SetSink([this](int32_t kind, int32_t fontList) { f.view.ApplyBarSetting(kind, fontList); });
    f.view.SetEnvironment(&env);
    LabelState& s = f.view.State();
    testing::SetGridSheet(s.stock, {kWide / 1440.0f, kHigh / 1440.0f, 1, 1, 0.0f, 0.0f, 0.0f, kWide / 1440.0f,
                                    kHigh / 1440.0f});
    s.pageSize = {kWide, kHigh};
    kind.add(s);
    if (s.objects.size() == 2) {
      s.selection = {0, 1}, s.currentObject = 1;
      EXPECT_TRUE(f.view.OnCmdMsg(ID_ARRANGE_GROUP, nullptr));
    }
    f.view.OnSize(960, 720);
    InkOfView(f);  // the first drawing fits a symbol's width to its bars
  }
  CLabelObject& Object() { return *f.view.State().objects.back(); }
  // Turns the object to angle by the road; false when the road is not open to it.
  bool Turn(Road road, int angle) {
    LabelState& s = f.view.State();
    s.selection = {int32_t(s.objects.size()) - 1}, s.currentObject = s.selection[0];
    if (road == Road::rotationBar) {
      f.view.UpdateBarsFromSelection();
      if (!env.prop.List(barRotation)->enabled) return false;
      env.prop.OnSelected(barRotation, angle / 10);
    } else {
      const bool open = testing::TurnOnRotationPage(angle, road == Road::rotationPageApplied, [&] {
        if (road == Road::newPictureSheet)
          f.view.EditNewImageProperties(&Object());
        else
          f.view.ShowObjectProperties(&Object());
      });
      if (!open) return false;
    }
    s.selection.clear(), s.currentObject = -1;
    f.view.OnSize(960, 720);
    return true;
  }
  BarEnvironment env;
  testing::DesignViewFixture f;
};

// A label saved by the view, to be printed and read against what the view left.
struct Printed {
  std::string what;
  std::vector<uint8_t> label;
  Box box;  // the object's (a group's) box as the view left it
  int angle = 0;
  const Kind* kind = nullptr;
  size_t upright = 0;  // the print of the same object upright
};

void CheckOnLabel(const Box& b, double slack, const std::string& what) {
  EXPECT_GE(b.left, -slack) << what;
  EXPECT_LE(b.right, kWide + slack) << what;
  EXPECT_LE(b.top, slack) << what;
  EXPECT_GE(b.bottom, -kHigh - slack) << what;
}

void CheckInside(const Box& ink, const Box& box, double slack, const std::string& what) {
  EXPECT_GE(ink.left, box.left - slack) << what;
  EXPECT_LE(ink.right, box.right + slack) << what;
  EXPECT_GE(ink.bottom, box.bottom - slack) << what;
  EXPECT_LE(ink.top, box.top + slack) << what;
}

// Turned a quarter, the ink stands taller than wide; turned half, wider than tall, as upright.
void CheckTurned(const Box& ink, int angle, const std::string& what) {
  if (angle == 180)
    EXPECT_GT(ink.Wide(), ink.High()) << what;
  else
    EXPECT_GT(ink.High(), ink.Wide()) << what;
}

// Turns the kind of the row by its road to angle and judges the design view; the label it saved, and that label
// upright, join the prints.
void TurnOne(const Row& row, int angle, std::vector<Printed>& prints, std::map<const Kind*, size_t>& uprightPrint) {
  const std::string what = std::string(row.kind->name) + ", " + RoadName(row.road) + ", " +
                           std::to_string(angle) + " degrees";
  SCOPED_TRACE(what);
  Design d(*row.kind);
  const Box before = BoxOfAll(d.f.view.State());
  std::vector<Box> boxesBefore;
  for (const CLabelObject* o : Turnable(d.f.view.State())) boxesBefore.push_back(BoxOf(*o));
  const Box inkBefore = InkOfView(d.f);
  const std::vector<uint8_t> upright = testing::LabelFileBytes(d.f.view.State());
  ASSERT_GT(inkBefore.Wide(), inkBefore.High());

  const bool open = d.Turn(row.road, angle);
  EXPECT_EQ(open, row.turns);
  const std::vector<const CLabelObject*> turned = Turnable(d.f.view.State());
  ASSERT_EQ(turned.size(), boxesBefore.size());
  const Box ink = InkOfView(d.f);
  if (!row.turns) {
    for (size_t i = 0; i < turned.size(); ++i) {
      EXPECT_EQ(turned[i]->rotation, 0);
      const Box b = BoxOf(*turned[i]);
      EXPECT_EQ(b.left, boxesBefore[i].left);
      EXPECT_EQ(b.top, boxesBefore[i].top);
    }
    return;
  }
  // Each object turned about the middle of its own box, its box whole on the label.
  for (size_t i = 0; i < turned.size(); ++i) {
    EXPECT_EQ(turned[i]->rotation, angle);
    const Box b = BoxOf(*turned[i]);
    EXPECT_NEAR(b.MiddleX(), boxesBefore[i].MiddleX(), 2.0);
    EXPECT_NEAR(b.MiddleY(), boxesBefore[i].MiddleY(), 2.0);
    const bool quarter = angle != 180;
    EXPECT_NEAR(b.Wide(), quarter ? boxesBefore[i].High() : boxesBefore[i].Wide(), 2.0);
    EXPECT_NEAR(b.High(), quarter ? boxesBefore[i].Wide() : boxesBefore[i].High(), 2.0);
    CheckOnLabel(b, 0, "the box");
  }
  // The design view draws it there, turned.
  const double pixel = (d.f.view.ClientToLabel(100, 0).x - d.f.view.ClientToLabel(0, 0).x) / 100.0;
  const Box box = BoxOfAll(d.f.view.State());
  ASSERT_GT(ink.Wide(), 0) << "nothing drawn";
  CheckOnLabel(ink, 2 * pixel, "the view's ink");
  CheckInside(ink, box, 3 * pixel, "the view's ink within the box");
  CheckTurned(ink, angle, "the view's ink");
  if (row.kind->inkFillsBox) {
    EXPECT_NEAR(ink.MiddleX(), inkBefore.MiddleX(), 3 * pixel) << "the view's ink turned about its middle";
    EXPECT_NEAR(ink.MiddleY(), inkBefore.MiddleY(), 3 * pixel) << "the view's ink turned about its middle";
  }
  if (!uprightPrint.count(row.kind)) {
    uprightPrint[row.kind] = prints.size();
    prints.push_back({std::string(row.kind->name) + ", upright", upright, before, 0, row.kind, 0});
  }
  prints.push_back({what, testing::LabelFileBytes(d.f.view.State()), box, angle, row.kind,
                    uprightPrint[row.kind]});
}

TEST(RotationRoads, EveryRoadTurnsEveryKindAboutTheMiddleOfItsBoxAndKeepsItOnTheLabel) {
  InstallObjectSheets();
  std::vector<Printed> prints;
  std::map<const Kind*, size_t> uprightPrint;
  for (const Row& row : kRows)
    for (const int angle : {90, 180, 270})
      if (row.turns || angle == 90) TurnOne(row, angle, prints, uprightPrint);

  // The saved labels printed by the program, a few at a time, read back from their pages.
  std::vector<std::vector<uint8_t>> labels;
  for (const auto& p : prints) labels.push_back(p.label);
  const std::vector<testing::PrintedPage> pages = testing::PrintLabelFilesToPages(labels, kReadDpi);
  const double dot = 1440.0 / kReadDpi;
  for (size_t i = 0; i < prints.size(); ++i) {
    const Printed& p = prints[i];
    SCOPED_TRACE(p.what + ", printed");
    ASSERT_EQ(pages[i].ending.exitCode, 0) << pages[i].ending.standardError;
    const Box ink = InkOfPage(pages[i].image);
    ASSERT_GT(ink.Wide(), 0) << "a blank label";
    CheckOnLabel(ink, 0, "the printed ink");
    CheckInside(ink, p.box, 3 * dot, "the printed ink within the box");
    if (p.kind == &kSymbol || p.kind == &kFixedSymbol) {
      const testing::Decoded read = testing::Decode(pages[i].image, "Code128");
      EXPECT_EQ(read.text, kSymbolData) << read.error;
    }
    if (p.angle == 0) continue;
    CheckTurned(ink, p.angle, "the printed ink");
    const Box inkBefore = InkOfPage(pages[p.upright].image);
    if (p.kind->inkFillsBox && inkBefore.Wide() > 0) {
      EXPECT_NEAR(ink.MiddleX(), inkBefore.MiddleX(), 3 * dot) << "the printed ink turned about its middle";
      EXPECT_NEAR(ink.MiddleY(), inkBefore.MiddleY(), 3 * dot) << "the printed ink turned about its middle";
    }
  }
}

}  // namespace
}  // namespace zt
