// Objects come to rest whole on the label by the ink the print judges, not only by their boxes: a symbol whose
// digits stand outside its bars (EAN-13, UPC-A, EAN-8, UPC-E), a Code 128 and a plain text, each dropped from the
// Tool Box at every edge of the label, pasted onto a spot by its left edge, dragged off the label and let go, and
// turned a quarter in a corner.
// Each is judged as the user meets it: the design view does not cross it out, and `zentagra -p` of the label as
// it is saved prints it (exit 0) and the print decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "app/rotation_page_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "print/print_label_testing.h"
#include "resources/command_ids.h"
#include "testsupport/decode.h"
#include "view/design_colours.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {


constexpr int32_t kWide = 4320, kHigh = 2880;  // a 3 x 2 in label
constexpr int kReadDpi = 300;

struct Kind {
  const char* item;    // the Tool Box item's name
  const char* format;  // what the decoder names the symbology; empty for a text
};
const Kind kKinds[] = {{"EAN13", "EAN13"}, {"UPCA", "UPCA"}, {"EAN8", "EAN8"},
                       {"UPCE", "UPCE"},   {"CODE128", "Code128"}, {"TEXT", ""}};

// The Tool Box drop at each edge (the pointer let go past it), the paste onto a spot just inside the left edge,
// the drag of an object wholly off the label past its left edge, and the quarter turn on the Rotation page of an
// object dropped in the top left or bottom right corner.
enum class Road {
  dropLeft, dropRight, dropTop, dropBottom, pasteByLeftEdge, draggedOffLeft, turnTopLeft, turnBottomRight
};
const Road kRoads[] = {Road::dropLeft,        Road::dropRight,      Road::dropTop,     Road::dropBottom,
                       Road::pasteByLeftEdge, Road::draggedOffLeft, Road::turnTopLeft, Road::turnBottomRight};

const char* RoadName(Road road) {
  switch (road) {
    case Road::dropLeft:
      return "dropped past the left edge";
    case Road::dropRight:
      return "dropped past the right edge";
    case Road::dropTop:
      return "dropped past the top edge";
    case Road::dropBottom:
      return "dropped past the bottom edge";
    case Road::pasteByLeftEdge:
      return "pasted just inside the left edge";
    case Road::draggedOffLeft:
      return "dragged off the label past the left edge";
    case Road::turnTopLeft:
      return "turned a quarter in the top left corner";
    case Road::turnBottomRight:
      break;
  }
  return "turned a quarter in the bottom right corner";
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct Design {
  Design() {
    LabelState& s = f.view.State();
    testing::SetGridSheet(s.stock, {kWide / 1440.0f, kHigh / 1440.0f, 1, 1, 0.0f, 0.0f, 0.0f, kWide / 1440.0f,
                                    kHigh / 1440.0f});
    s.pageSize = {kWide, kHigh};
    f.view.OnSize(960, 720);
  }
  // The client point of a label point (twips, y up).
  std::pair<int, int> Client(double x, double y) const {
    const LabelPoint origin = f.view.ClientToLabel(0, 0), far = f.view.ClientToLabel(1000, 1000);
    return {int((x - origin.x) * 1000.0 / (far.x - origin.x)), int((y - origin.y) * 1000.0 / (far.y - origin.y))};
  }
  // Drops the Tool Box item with the pointer at the label point; the object made, or null.
  CLabelObject* Drop(const Kind& kind, double x, double y) {
    const size_t before = f.view.State().objects.size();
    const auto [cx, cy] = Client(x, y);
    f.view.OnDrop(Bytes(std::string("Shape:") + kind.item + ";"), cx, cy);
    if (f.view.State().objects.size() == before) return nullptr;
    return f.view.State().objects.back().get();
  }
  // Draws the design view as the screen does, which judges what the print would refuse.
  void Draw() {
    Bitmap bitmap(960, 720, 96.0, 96.0);
    Graphics g(bitmap);
    f.view.OnDraw(g);
  }
  // The object dropped in the middle of the label, copied, taken off the label and pasted by a right click at the
  // label point.
  CLabelObject* PasteAt(const Kind& kind, double x, double y) {
    if (!Drop(kind, kWide / 2.0, -kHigh / 2.0)) return nullptr;
    LabelState& s = f.view.State();
    s.selection = {int32_t(s.objects.size()) - 1}, s.currentObject = s.selection[0];
    f.view.OnEditCopy();
    s.objects.clear(), s.selection.clear(), s.currentObject = -1;
    const auto [cx, cy] = Client(x, y);
    f.host.chosenCommand = ID_POPUP_PASTE;
    f.view.OnRButtonDown(0, cx, cy);
    return s.objects.empty() ? nullptr : s.objects.back().get();
  }
  // The object dropped in the middle of the label, then dragged by its middle until it lies wholly left of the
  // label, and let go.
  CLabelObject* DragOffLeft(const Kind& kind) {
    CLabelObject* o = Drop(kind, kWide / 2.0, -kHigh / 2.0);
    if (!o) return nullptr;
    const double middleX = o->left + o->width / 2.0, middleY = o->top + o->height / 2.0;
    const auto [ax, ay] = Client(middleX, middleY);
    const auto [bx, by] = Client(middleX - kWide / 2.0 - std::abs(o->width), middleY);
    f.view.OnMouseMove(0, ax, ay);
    f.view.OnLButtonDown(0x1, ax, ay);
    f.view.OnMouseMove(0x1, (ax + bx) / 2, by);
    f.view.OnMouseMove(0x1, bx, by);
    f.view.OnLButtonUp(0, bx, by);
    EXPECT_LT(o->left, kWide / 4) << "not brought back by the left edge";
    return o;
  }
  // Turns the object a quarter on the Rotation page of its sheet, closed by OK; false when it has none.
  bool TurnQuarter(CLabelObject& o) {
    LabelState& s = f.view.State();
    s.selection = {int32_t(s.objects.size()) - 1}, s.currentObject = s.selection[0];
    const bool open = testing::TurnOnRotationPage(90, false, [&] { f.view.ShowObjectProperties(&o); });
    s.selection.clear(), s.currentObject = -1;
    return open && o.rotation == 90;
  }
  testing::DesignViewFixture f;
};

// Puts the kind on the label by the road; the object as the road left it, or null.
CLabelObject* Place(Design& d, const Kind& kind, Road road) {
  switch (road) {
    case Road::dropLeft:
      return d.Drop(kind, -700, -kHigh / 2.0);
    case Road::dropRight:
      return d.Drop(kind, kWide + 300, -kHigh / 2.0);
    case Road::dropTop:
      return d.Drop(kind, kWide / 3.0, 500);
    case Road::dropBottom:
      return d.Drop(kind, kWide / 3.0, -kHigh - 300);
    case Road::pasteByLeftEdge:
      return d.PasteAt(kind, 30, -kHigh / 3.0);
    case Road::draggedOffLeft:
      return d.DragOffLeft(kind);
    case Road::turnTopLeft:
    case Road::turnBottomRight: {
      CLabelObject* o = road == Road::turnTopLeft ? d.Drop(kind, -700, 500) : d.Drop(kind, kWide + 300, -kHigh - 300);
      if (!o) return nullptr;
      EXPECT_TRUE(d.TurnQuarter(*o)) << "no Rotation page turned it";
      return o;
    }
  }
  return nullptr;
}

struct Placed {
  std::string what;
  const Kind* kind;
  std::vector<uint8_t> label;
};

TEST(LandingByInk, EveryRoadLeavesWhatPrintsOfEachObjectOnTheLabel) {
  InstallObjectSheets();
  FillSymbologyTable(ProgramSymbologyTable());
  CurrentDesignColours() = DesignColours{};
  std::vector<Placed> placed;
  for (const Kind& kind : kKinds)
    for (const Road road : kRoads) {
      const std::string what = std::string(kind.item) + ", " + RoadName(road);
      SCOPED_TRACE(what);
      Design d;
      CLabelObject* o = Place(d, kind, road);
      ASSERT_NE(o, nullptr) << "nothing was placed";
      d.Draw();
      // The design view would cross out what the print refuses.
      EXPECT_EQ(o->printRefusal, "") << "crossed out in the design view";
      placed.push_back({what, &kind, testing::LabelFileBytes(d.f.view.State())});
    }

  // The saved labels printed by the program, a few at a time, read back from their pages.
  std::vector<std::vector<uint8_t>> labels;
  for (const auto& p : placed) labels.push_back(p.label);
  const std::vector<testing::PrintedPage> pages = testing::PrintLabelFilesToPages(labels, kReadDpi);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i].what + ", printed");
    if (pages[i].ending.exitCode != 0) {
      ADD_FAILURE() << "not printed: " << pages[i].ending.standardError;
      continue;
    }
    EXPECT_FALSE(testing::InkOf(pages[i].image).Empty()) << "a blank label";
    if (*placed[i].kind->format == '\0') continue;
    const testing::Decoded read = testing::Decode(pages[i].image, placed[i].kind->format);
    EXPECT_TRUE(read.ok) << read.error;
  }
}

}  // namespace
}  // namespace zt
