/*
 * Tests the native view on screen: the corner markers that DrawObjectsNative puts on objects, the
 * commands that switch the view mode, the resolution of each printer class, and what the view does
 * on getting the focus. The drawing test paints onto a bitmap and reads single pixels back. The
 * others use the fixture's host, which counts repaints and holds posted work until the test runs
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "print/native_dpi.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

const Color kGreen(0, 128, 0), kBlue(0, 0, 225);

// The face name must be the one listed in m_printerFontNames below, or the text would not count as
// resident.
std::unique_ptr<CLabelObject> Text(int32_t x, int32_t y) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->left = x, o->top = y, o->width = 1000, o->height = -300;
  o->usePrinterFont = 1;
  o->textFitMode = 1;
  o->textFont.SetFaceName("Resident Sans");
  return o;
}

// Label twips onto a bitmap, one pixel a twip, y down.
struct Canvas {
  Canvas() : bitmap(3000, 2000), graphics(bitmap) {
    graphics.Clear(Color::White());
    // Turns y over, because label coordinates run upwards and bitmap rows downwards: label y -721
    // lands on row 721.
    graphics.SetTransform(Matrix(1, 0, 0, -1, 0, 0));
  }
  // The colour at a label point.
  Color At(int32_t x, int32_t y) const { return bitmap.GetPixel(x, -y); }
  Bitmap bitmap;
  Graphics graphics;
};

// Handing over a CCmdUI reads the command's state without running it.
bool Enabled(CLabelView& view, uint32_t id) {
  CCmdUI ui(id);
  view.OnCmdMsg(id, &ui);
  return ui.m_bEnabled;
}

// The marker colour and the command state are checked side by side because they follow different
// rules: without the native capability the command is disabled, yet the resident texts are still
// marked green.
TEST(DesignViewNative, MarkersAndCommands) {
  struct Case {
    const char* name;
    bool nativeDesign;
    int32_t preference;
    uint32_t capabilities;
    int32_t mode;
    bool printing;
    bool nativeCommandEnabled;
    Color marker;  // at the texts' upper-left corners; white: none
  };
  const Case cases[] = {
      {"outside native design mode: disabled and blue", false, 1, 0x20000, 1, false, false, kBlue},
      {"native design, High Performance: resident texts green", true, 1, 0x20000, 1, false, true, kGreen},
      {"the driver without native printing: disabled", true, 1, 0, 1, false, false, kGreen},
      {"a preference of graphics: blue", true, 2, 0x20000, 1, false, false, kBlue},
      {"printing draws no markers", true, 1, 0x20000, 1, true, true, Color::White()},
      {"the second mode marks user input green", true, 2, 0x40000, 2, false, false, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    LabelState& s = f.view.State();
    s.pageSize = {4 * 1440, 2 * 1440};
    s.designPreference = c.preference;
    f.view.m_nativeDesign = c.nativeDesign;
    f.view.m_driverCaps.words[0] = c.capabilities;
    f.view.m_driverCaps.words[1] = 1;
    f.view.m_printerFontNames = {"Resident Sans"};
    // A group of two texts: a marker for each text, none for the group.
    auto group = std::make_unique<CLabelObject>();
    group->kind = kindGroup;
    // Differs from the corners of both texts, so a marker drawn for the group itself would be seen
    // at (400, -400).
    group->left = 400, group->top = -400;
    group->children.push_back(Text(720, -720));
    group->children.push_back(Text(2160, -720));
    s.objects.push_back(std::move(group));

    EXPECT_EQ(Enabled(f.view, ID_VIEW_NATIVE), c.nativeCommandEnabled);
    Canvas canvas;
    f.view.DrawObjectsNative(canvas.graphics, c.printing, c.mode);
    // Upper-left corners of the texts: (x, y + h) with the rectangle put in order.
    for (int32_t x : {720, 2160}) {
      // One twip below the top edge at -720, where a marker's horizontal arm runs.
      EXPECT_EQ(canvas.At(x, -721).argb, c.marker.argb) << x;
    }
    // The marker's arms go right and down from there.
    if (!c.printing) {
      EXPECT_EQ(canvas.At(720 + 120, -721).argb, c.marker.argb);
    }
    EXPECT_EQ(canvas.At(400, -400).argb, Color::White().argb);
  }
}

// Each command is sent twice: with null to run it, which must also cause a repaint, and with a
// CCmdUI to see its check mark.
TEST(DesignViewNative, TheViewCommandsSwitchTheMode) {
  DesignViewFixture f;
  f.view.m_nativeDesign = 1;
  f.view.m_driverCaps.words[0] = 0x60000;
  f.view.State().designPreference = 1;
  struct Case {
    uint32_t id;
    int32_t mode;
  };
  for (const Case& c : {Case{ID_VIEW_NATIVE, 1}, Case{ID_VIEW_NATIVE_SECOND, 2}, Case{ID_VIEW_NORMAL, 0}}) {
    const int before = f.host.invalidations;
    f.view.OnCmdMsg(c.id, nullptr);
    EXPECT_EQ(f.view.Job().nativeViewMode, c.mode);
    EXPECT_GT(f.host.invalidations, before);
    CCmdUI ui(c.id);
    f.view.OnCmdMsg(c.id, &ui);
    EXPECT_EQ(ui.m_nCheck, 1);
  }
}

// Class 4 and class 0 have no resolution here and give 0.
TEST(DesignViewNative, ResolutionOfEachPrinterClass) {
  struct Case {
    int32_t printerClass, dpi;
  };
  for (const Case& c : {Case{1, 203}, Case{2, 300}, Case{3, 192}, Case{4, 0}, Case{0, 0}})
    EXPECT_EQ(GetNativeDpi(c.printerClass), c.dpi) << c.printerClass;
}

// Records the reload argument of each call, so that the order of the calls can be compared at the
// end.
struct ToolboxEnvironment : testing::FakeEnvironment {
  int UpdateToolboxDatabase(CLabelView*, int reload) override {
    reloads.push_back(reload);
    return 0;
  }
  std::vector<int> reloads;
};

// Getting the focus does two things: it posts the re-applying of the label's printer, and it
// updates the toolbox, with a full reload only after a fresh load.
TEST(DesignViewNative, FocusReappliesThePrinterAndReloadsTheToolboxAfterALoad) {
  DesignViewFixture f;
  ToolboxEnvironment toolbox;
  f.view.SetEnvironment(&toolbox);
  f.doc.m_freshLoad = 1;
  f.view.State().printerName = "Queue A";
  f.view.OnSetFocus();
  // The re-apply waits for the posted message, with the view's printer noted.
  EXPECT_EQ(f.view.Job().pendingPrinter, 1);
  EXPECT_EQ(f.view.Job().pendingPrinterName, "Queue A");
  EXPECT_EQ(f.doc.m_freshLoad, 0);
  ASSERT_EQ(f.host.posted.size(), 1u);
  // Runs the posted work by hand in place of the message loop; until then the printer stays
  // pending.
  f.host.posted[0]();
  EXPECT_EQ(f.view.Job().pendingPrinter, 0);
  // Only the first focus after the load reloads the tree.
  f.view.OnSetFocus();
  // The first focus passed 1 and cleared m_freshLoad, so the second passed 0.
  EXPECT_EQ(toolbox.reloads, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace zt
