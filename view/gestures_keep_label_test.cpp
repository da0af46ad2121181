// A gesture that changes nothing the user sees changes nothing stored: clicks, double-clicks, Ctrl+ and
// Shift+clicks, Tab and a rubber band on objects another program stored off the grid move none of them and leave
// the label unchanged, while a drag still brings the dragged object onto the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/file_bytes.h"
#include "testsupport/foreign_corpus.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/mouse_tools.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

struct Point {
  int x, y;
};

void Paint(DesignViewFixture& f) {
  f.view.OnSize(960, 720);
  Bitmap bitmap(960, 720, 96.0, 96.0);
  Graphics g(bitmap);
  f.view.OnDraw(g);
}

// The client pixel over the middle of the object's box; a group is hit through its first member.
Point MiddleOf(const DesignViewFixture& f, const CLabelObject& object) {
  const CLabelObject& o = object.kind == kindGroup && !object.children.empty() ? *object.children[0] : object;
  const PointF middle(float(o.left + o.width / 2.0), float(o.top + o.height / 2.0));
  const PointF pixel = f.view.Geometry().labelToPixels.Transform(middle);
  return {int(pixel.X), int(pixel.Y)};
}

struct Gesture {
  const char* name;
  std::function<void(DesignViewFixture&, Point)> play;
};

void Click(DesignViewFixture& f, Point p, unsigned flags = 0) {
  f.view.OnMouseMove(flags, p.x, p.y);
  f.view.OnLButtonDown(flags | 0x1, p.x, p.y);
  f.view.OnLButtonUp(flags, p.x, p.y);
}

const std::vector<Gesture>& Gestures() {
  static const std::vector<Gesture> gestures = {
      {"click", [](DesignViewFixture& f, Point p) { Click(f, p); }},
      {"click on the selected object",
       [](DesignViewFixture& f, Point p) {
         Click(f, p);
         Paint(f);
         Click(f, p);
       }},
      {"double-click",
       [](DesignViewFixture& f, Point p) {
         Click(f, p);
         f.view.OnLButtonDblClk(0x1, p.x, p.y);
         f.view.OnLButtonUp(0, p.x, p.y);
       }},
      {"Ctrl+click", [](DesignViewFixture& f, Point p) { Click(f, p, kMouseControl); }},
      {"Shift+click", [](DesignViewFixture& f, Point p) { Click(f, p, kMouseShift); }},
      {"press and release on a selection handle",
       [](DesignViewFixture& f, Point p) {
         Click(f, p);
         Paint(f);
         // The object's first handle that takes a drag (a line's end, a box's corner or side).
         for (int i = 0; i < 8; ++i) {
           const RectF& handle = f.view.m_tools.handles[size_t(i)];
           if (f.view.m_tools.handleCodes[size_t(i)] != 0 || handle.Width <= 0) continue;
           const PointF at = f.view.Geometry().labelToPixels.Transform(
               PointF(handle.X + handle.Width / 2, handle.Y + handle.Height / 2));
           Click(f, {int(at.X), int(at.Y)});
           return;
         }
         // A facing identification mark has no handles, and a symbol its symbology sizes (a matrix symbol of
         // fixed size, a postal code) none that takes a drag.
         bool disabledOnly = false;
         for (int i = 0; i < 8; ++i)
           disabledOnly = disabledOnly || (f.view.m_tools.handleCodes[size_t(i)] != 0 &&
                                           f.view.m_tools.handles[size_t(i)].Width > 0);
         if (f.view.State().objects[0]->kind != kindFim && !disabledOnly) ADD_FAILURE() << "no handle to press";
       }},
      {"right-click", [](DesignViewFixture& f, Point p) { f.view.OnRButtonDown(0x2, p.x, p.y); }},
      {"Tab", [](DesignViewFixture& f, Point) { f.view.OnSelectionKey(0x09, false, false); }},
      {"Shift+Tab", [](DesignViewFixture& f, Point) { f.view.OnSelectionKey(0x09, true, false); }},
      {"rubber band",
       [](DesignViewFixture& f, Point) {
         f.view.OnMouseMove(0, 2, 2);
         f.view.OnLButtonDown(0x1, 2, 2);
         f.view.OnMouseMove(0x1, 500, 400);
         f.view.OnMouseMove(0x1, 957, 717);
         f.view.OnLButtonUp(0, 957, 717);
       }},
  };
  return gestures;
}

struct Opened {
  explicit Opened(const std::string& file) {
    FillSymbologyTable(ProgramSymbologyTable());
    EXPECT_TRUE(f.doc.OnOpenDocument(file));
    // As the designer opens a label: the mouse starts with the selection tool, whatever tool the file stored.
    f.view.OnInitialUpdate();
    Paint(f);
  }
  DesignViewFixture f;
};

TEST(GesturesKeepLabel, ClicksTabAndBandsOnAnotherWritersObjectsMoveNothingAndStoreNothing) {
  testing::TempFolder temp;
  testing::WriteForeignCorpusData(temp.path());
  for (const testing::ForeignCorpusRow& row : testing::ForeignCorpus(temp.path())) {
    const std::string file = temp / "foreign.lbx";
    const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(row.object));
    testing::WriteFileBytes(file, std::string(written.begin(), written.end()));
    for (const Gesture& gesture : Gestures()) {
      SCOPED_TRACE(row.name + ", " + gesture.name);
      Opened opened(file);
      DesignViewFixture& f = opened.f;
      CLabelObject& o = *f.view.State().objects.at(0);
      const std::string before = o.StoredIdentity();
      gesture.play(f, MiddleOf(f, o));
      Paint(f);
      EXPECT_EQ(f.view.State().currentObject, 0) << "the gesture did not reach the object";
      EXPECT_EQ(o.StoredIdentity() == before, true) << "moved to " << o.left << ", " << o.top << " (" << o.width
                                                    << " x " << o.height << ")";
      EXPECT_FALSE(f.doc.IsModified());
      EXPECT_FALSE(f.view.CanUndo());
    }
  }
}

// A drag of a few pixels still lands the object's nearest corner on the grid, however far it was off it.
TEST(GesturesKeepLabel, ADragStillSnapsTheDraggedObjectToTheGrid) {
  testing::TempFolder temp;
  testing::WriteForeignCorpusData(temp.path());
  for (const testing::ForeignCorpusRow& row : testing::ForeignCorpus(temp.path())) {
    SCOPED_TRACE(row.name);
    const std::string file = temp / "foreign.lbx";
    const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(row.object));
    testing::WriteFileBytes(file, std::string(written.begin(), written.end()));
    Opened opened(file);
    DesignViewFixture& f = opened.f;
    CLabelObject& o = *f.view.State().objects.at(0);
    const Point p = MiddleOf(f, o);
    const int32_t left = o.left, top = o.top;
    f.view.OnMouseMove(0, p.x, p.y);
    f.view.OnLButtonDown(0x1, p.x, p.y);
    f.view.OnMouseMove(0x1, p.x + 9, p.y + 7);
    f.view.OnLButtonUp(0, p.x + 9, p.y + 7);
    EXPECT_TRUE(o.left != left || o.top != top);
    const double step = f.view.State().gridStep;
    auto onGrid = [&](double v) { return std::abs(v / step - std::round(v / step)) < 1e-9; };
    // One of the box's corners (its last twip counted inside) lies on the grid on each axis.
    EXPECT_TRUE(onGrid(o.left) || onGrid(double(o.left) + o.width - 1)) << o.left << " " << o.width;
    EXPECT_TRUE(onGrid(o.top) || onGrid(double(o.top) + o.height - 1)) << o.top << " " << o.height;
    EXPECT_TRUE(f.view.CanUndo());
  }
}

}  // namespace
}  // namespace zt
