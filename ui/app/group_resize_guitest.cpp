// A group's handle dragged with the real pointer in the designer: a group whose children keep their places in it
// grows with them; a group grouped with no height has none to keep, and stays as it is with every child in place.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <chrono>
#include <functional>
#include <vector>

#include "app/main_frame.h"
#include "model/label_object.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "ui/app/designer_session_testing.h"
#include "ui/app/pointer_drag_testing.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/view/label_canvas.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Searches depth first, the given window included, and returns null when no window under it has
// the type.
template <class T>
T* FindChild(wxWindow* window) {
  if (auto* found = dynamic_cast<T*>(window)) return found;
  for (wxWindow* child : window->GetChildren())
    if (T* found = FindChild<T>(child)) return found;
  return nullptr;
}

struct Box {
  int32_t left, top, width, height;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this overload by argument lookup, so a failed comparison prints "720,-2160
// 720x720" instead of raw bytes.
void PrintTo(const Box& b, std::ostream* os) { *os << b.left << "," << b.top << " " << b.width << "x" << b.height; }

Box BoxOf(const CLabelObject& o) { return {o.left, o.top, o.width, o.height}; }

// Runs the same drag twice in one session, on a group with height and on one without, and compares
// the boxes of the group and its children before and after.
TEST(GroupResizeGuiTest, DraggingAGroupsHandleKeepsItsChildrenInTheirPlaces) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  CLabelApp app;
  session.Run(app, [&](CMDIFrameWnd& frame) {
    auto* main = dynamic_cast<CMainFrame*>(&frame);
    ASSERT_NE(main, nullptr);
    CMDIChildWnd* child = main->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CLabelView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    // A failed ASSERT returns from the lambda at once; the destructor clears the modified flag on
    // that way out too, so the designer can end without asking to save.
    struct Unmodified {
      CLabelView* view;
      ~Unmodified() { view->GetDocument()->SetModifiedFlag(false); }
    } unmodified{view};
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
    ASSERT_NE(top, nullptr);
    top->Raise();
    auto* canvas = FindChild<LabelCanvas>(top);
    ASSERT_NE(canvas, nullptr);
    // A fixed zoom makes the drag's 96 by 48 pixels the same distance on the label whatever the
    // window's size.
    view->SetZoomChoice(4);  // 100 %
    ASSERT_TRUE(testing::Repainted(canvas, "the label window at 100 %"));

    for (int32_t height : {720, 0}) {
      SCOPED_TRACE(height ? "a group of two rectangles" : "a group of two rectangles of no height");
      LabelState& s = view->State();
      s.objects.clear();
      s.snapToGrid = 0;
      for (int32_t x : {720, 2160}) {
        auto o = std::make_unique<CLabelObject>();
        o->kind = kindRectangle;
        o->left = x, o->top = -2160, o->width = 720, o->height = height;
        s.objects.push_back(std::move(o));
      }
      // The selection holds indexes into the objects, so it is set once both rectangles are in the
      // list.
      s.selection = {0, 1};
      s.currentObject = 1;
      view->OnCmdMsg(ID_ARRANGE_GROUP, nullptr);
      ASSERT_EQ(s.objects.size(), 1u);
      const CLabelObject& group = *s.objects[0];
      ASSERT_EQ(group.kind, kindGroup);
      std::vector<Box> before;
      for (const auto& c : group.children) before.push_back(BoxOf(*c));
      const Box groupBefore = BoxOf(group);
      // Emptied so that the wait below cannot be met by the handles left from the previous pass,
      // which would start the drag at an old place.
      view->m_tools.handles = {};
      canvas->Refresh();
      // The drawing of the selection places the handles; slot 3 is the upper right one.
      ASSERT_TRUE(testing::WaitFor("the selection's handles drawn",
                                   [&] { return view->m_tools.handles[3].Width > 0; }));
      const RectF handle = view->m_tools.handles[3];
      // The handle's centre is taken from label units to canvas pixels; adding 0.5 before the cast
      // rounds, so 99.6 becomes 100 and not 99.
      const PointF at = view->Geometry().labelToPixels.Transform({handle.X + handle.Width / 2, handle.Y + handle.Height / 2});
      const wxPoint from = canvas->ClientToScreen(wxPoint(int(at.X + 0.5f), int(at.Y + 0.5f)));
      {
        // Counting starts before the drag does, so its release cannot be missed. The button being
        // up comes first, and the canvas handles the release some time after that.
        testing::LeftReleases releases(canvas);
        // Screen y grows downwards, so -48 pulls the upper right handle up while 96 pulls it to
        // the right.
        testing::PointerDrag drag(from, from + wxPoint(96, -48), 16, 25);
        ASSERT_TRUE(testing::WaitFor("the drag's button up", [&] { return drag.Done(); }));
        ASSERT_TRUE(drag.Driven()) << "the X server has no test extension";
        // Whether it resized or not, the drag has ended in the label window.
        ASSERT_TRUE(testing::WaitFor("the drag's release handled by the label window",
                                     [&] { return releases.count >= 1; }));
      }
      ASSERT_EQ(s.objects.size(), 1u);
      std::vector<Box> after;
      for (const auto& c : group.children) after.push_back(BoxOf(*c));
      if (height) {
        // Grown to the right and up, each child with it.
        EXPECT_GT(group.width, groupBefore.width);
        // With the left edge held at 720 and all widths grown by half, the second child's left
        // would go from 2160 to 720 + 1440 * 1.5 = 2880.
        EXPECT_GT(after[1].left, before[1].left);
        EXPECT_GT(after[0].width, before[0].width);
        EXPECT_GT(after[1].height, before[1].height);
      } else {
        // The pointer moved sideways too, yet even the width must be unchanged: the boxes are
        // compared exactly.
        EXPECT_EQ(BoxOf(group), groupBefore);
        EXPECT_EQ(after, before);
      }
    }
  });
}

}  // namespace
}  // namespace zt
