// The Tool Box and new shapes as a user meets them, with the real pointer under a window manager: the Tool Box
// widens by its edge, an item dragged onto the label lands with its lower-left corner at the drop point, and a
// rectangle drawn with Insert > Rectangle shows in the Apply Bar and on the screen as it is. Leaves
// "toolbox_widened.png" and "rectangle_hairline.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/combobox.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "app/main_frame.h"
#include "model/label_object.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "testsupport/machine_slowness.h"
#include "ui/app/designer_session_testing.h"
#include "ui/app/pointer_drag_testing.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/view/label_canvas.h"
#include "view/design_colours.h"
#include "view/label_view.h"

namespace zt {
namespace {

bool Pump(
    int milliseconds, const std::function<bool()>& done = [] { return false; }) {
  const auto end = std::chrono::steady_clock::now() + testing::Budget(std::chrono::milliseconds(milliseconds));
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    wxYield();
    wxMilliSleep(10);
  }
  return done();
}

template <class T>
T* FindChild(wxWindow* window) {
  if (auto* found = dynamic_cast<T*>(window)) return found;
  for (wxWindow* child : window->GetChildren())
    if (T* found = FindChild<T>(child)) return found;
  return nullptr;
}

wxTreeItemId FindItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie)) {
    if (tree.GetItemText(item) == text) return item;
    const wxTreeItemId below = FindItem(tree, item, text);
    if (below.IsOk()) return below;
  }
  return wxTreeItemId();
}

// A drag of the real pointer, waited for until the button is up again and its effect (what) has come.
void Drag(const wxPoint& from, const wxPoint& to, const std::string& what, const std::function<bool()>& done) {
  // The window under the start has seen the pointer there: it is in its place and takes the press.
  if (wxWindow* under = wxFindWindowAtPoint(from)) {
    EXPECT_TRUE(testing::MovePointerOnto(under, from));
  }
  testing::PointerDrag drag(from, to);
  const bool effect = Pump(testing::kWaitLimitMs, [&] { return drag.Done() && done(); });
  ASSERT_TRUE(drag.Driven()) << "the X server has no test extension";
  EXPECT_TRUE(effect) << "gave up waiting for " << what;
}

struct Designer {
  CMainFrame* main = nullptr;
  CLabelView* view = nullptr;
  wxTopLevelWindow* top = nullptr;
  wxTreeCtrl* tree = nullptr;
  LabelCanvas* canvas = nullptr;
};

void Find(CMDIFrameWnd& frame, Designer& d) {
  d.main = dynamic_cast<CMainFrame*>(&frame);
  ASSERT_NE(d.main, nullptr);
  CMDIChildWnd* child = d.main->MDIGetActive();
  ASSERT_NE(child, nullptr);
  d.view = dynamic_cast<CLabelView*>(child->GetActiveView());
  ASSERT_NE(d.view, nullptr);
  d.top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
  ASSERT_NE(d.top, nullptr);
  d.top->Raise();
  d.tree = FindChild<wxTreeCtrl>(d.top);
  ASSERT_NE(d.tree, nullptr);
  d.canvas = FindChild<LabelCanvas>(d.top);
  ASSERT_NE(d.canvas, nullptr);
  ASSERT_TRUE(testing::WaitFor("the designer on the screen with its Tool Box and label window", [&] {
    return d.top->IsShownOnScreen() && d.tree->IsShownOnScreen() && d.canvas->IsShownOnScreen() &&
           d.tree->GetClientSize().y > 0 && d.canvas->GetClientSize().x > 0;
  }));
}

// The darkest grey of the screen image in a rectangle.
int Darkest(const wxImage& shot, const wxRect& area) {
  const wxRect r = area.Intersect(wxRect(0, 0, shot.GetWidth(), shot.GetHeight()));
  int darkest = 255;
  for (int y = r.y; y <= r.GetBottom(); ++y)
    for (int x = r.x; x <= r.GetRight(); ++x)
      darkest = std::min(darkest, (shot.GetRed(x, y) * 3 + shot.GetGreen(x, y) * 6 + shot.GetBlue(x, y)) / 10);
  return darkest;
}

// A user's choice in a list of a bar.
void Choose(int id, int position) {
  auto* box = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(position);
  wxCommandEvent event(wxEVT_COMBOBOX, id);
  event.SetInt(position);
  event.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(event);
}

struct Unmodified {
  CLabelView* view;
  ~Unmodified() {
    if (view) view->GetDocument()->SetModifiedFlag(false);
  }
};

// The Tool Box widens by its edge to show long names, and an item dragged from it lands with its lower-left corner
// at the drop point, reaching up from there: the box runs from the point to (x + w, y + h) with y up.
TEST(ToolboxShapesTest, TheToolBoxWidensByItsEdgeAndADroppedItemStandsOnThePointer) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelApp app;
  session.Run(app, [&](CMDIFrameWnd& frame) {
    Designer d;
    Find(frame, d);
    if (::testing::Test::HasFatalFailure()) return;
    Unmodified unmodified{d.view};
    // Every name shows whole as the Tool Box opens, every folder open: the longest DataBar names too.
    d.tree->ExpandAll();
    std::string cut;
    std::function<void(const wxTreeItemId&)> check = [&](const wxTreeItemId& parent) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId item = d.tree->GetFirstChild(parent, cookie); item.IsOk();
           item = d.tree->GetNextChild(parent, cookie)) {
        wxRect text;
        if (d.tree->GetBoundingRect(item, text, true) && text.GetRight() >= d.tree->GetClientSize().x)
          cut += " \"" + d.tree->GetItemText(item).utf8_string() + "\"";
        check(item);
      }
    };
    check(d.tree->GetRootItem());
    EXPECT_EQ(cut, "") << "names cut at the Tool Box's edge (" << d.tree->GetClientSize().x << " pixels wide)";
    const wxRect before = d.tree->GetScreenRect();
    const int y = before.y + before.height / 2;
    Drag(wxPoint(before.GetRight() + 3, y), wxPoint(before.GetRight() + 200, y), "the Tool Box widened",
         [&] { return d.tree->GetScreenRect().width > before.width + 150; });
    EXPECT_GT(d.tree->GetScreenRect().width, before.width + 150) << "the Tool Box did not widen";
    testing::ScreenImage("toolbox_widened.png");

    d.view->SetZoomChoice(4);  // 100 %
    ASSERT_TRUE(testing::Repainted(d.canvas, "the label window at 100 %"));
    const wxTreeItemId item = FindItem(*d.tree, d.tree->GetRootItem(), "CODE128");
    ASSERT_TRUE(item.IsOk());
    d.tree->EnsureVisible(item);
    wxRect itemRect;
    ASSERT_TRUE(testing::WaitFor("CODE128 scrolled into the Tool Box", [&] {
      return d.tree->GetBoundingRect(item, itemRect, true) &&
             wxRect(d.tree->GetClientSize()).Contains(itemRect.GetPosition() + itemRect.GetSize() / 2);
    }));
    const wxPoint from = d.tree->ClientToScreen(itemRect.GetPosition() + wxPoint(itemRect.width / 2, itemRect.height / 2));
    const wxSize client = d.canvas->GetClientSize();
    const wxPoint drop(client.x / 2, client.y / 2);
    const size_t count = d.view->State().objects.size();
    Drag(from, d.canvas->ClientToScreen(drop), "the symbol dropped on the label",
         [&] { return d.view->State().objects.size() > count; });
    ASSERT_EQ(d.view->State().objects.size(), count + 1);
    const CLabelObject& barcode = *d.view->State().objects.back();
    EXPECT_EQ(barcode.kind, kindBarcode);
    const LabelPoint at = d.view->ClientToLabel(drop.x, drop.y);
    // Within a few pixels of the drop point, whatever the pointer's last step and the grid.
    EXPECT_NEAR(barcode.left, at.x, 400);
    EXPECT_NEAR(barcode.top, at.y, 400);
    EXPECT_GT(barcode.height, 0) << "the box reaches up from the drop point";
  });
}

// Insert > Rectangle makes a rectangle filled with the line colour and without a border, as the Apply Bar then
// shows; with "No Fill" and a solid Hairline border it stays on the screen as a one-pixel outline.
TEST(ToolboxShapesTest, ADrawnRectangleShowsAsTheApplyBarSaysAndAHairlineStaysVisible) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelApp app;
  session.Run(app, [&](CMDIFrameWnd& frame) {
    Designer d;
    Find(frame, d);
    if (::testing::Test::HasFatalFailure()) return;
    Unmodified unmodified{d.view};
    // The label fits the window (the new label's zoom): the drag below lies on it.
    EXPECT_TRUE(app.RouteCommand(ID_TOOL_RECTANGLE));
    ASSERT_TRUE(testing::Repainted(d.canvas, "the label window with the rectangle tool"));
    const wxSize client = d.canvas->GetClientSize();
    const wxPoint start(client.x / 3, client.y / 3), end(client.x / 2, client.y / 2);
    const size_t count = d.view->State().objects.size();
    Drag(d.canvas->ClientToScreen(start), d.canvas->ClientToScreen(end), "the rectangle drawn",
         [&] { return d.view->State().objects.size() > count; });
    ASSERT_EQ(d.view->State().objects.size(), count + 1);
    CLabelObject& rectangle = *d.view->State().objects.back();
    EXPECT_EQ(rectangle.kind, kindRectangle);
    EXPECT_EQ(rectangle.fillStyle, 1);
    EXPECT_EQ(rectangle.borderOn, 0);
    auto* fill = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(1164));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetValue(), "Solid Fill");
    EXPECT_TRUE(fill->IsEnabled());

    // "No Fill", a solid border, Hairline: the bars' choices reach the rectangle.
    Choose(1164, 0);
    Choose(1162, 1);
    Choose(1163, 0);
    EXPECT_EQ(rectangle.fillStyle, 0);
    EXPECT_EQ(rectangle.borderOn, 1);
    EXPECT_EQ(rectangle.lineThicknessIndex, 0);
    // Nothing selected and the pointer away: only the rectangle's own outline is drawn.
    d.view->State().selection.clear();
    d.view->State().currentObject = -1;
    d.view->State().objectUnderMouse = -1;
    d.view->Invalidate();
    d.canvas->Update();
    // The left edge a quarter of the way up, clear of the handles' places; the middle of the rectangle.
    const int quarter = start.y + (end.y - start.y) / 4;
    const wxPoint edge = d.canvas->ClientToScreen(wxPoint(start.x, quarter));
    const wxPoint inside = d.canvas->ClientToScreen(wxPoint((start.x + end.x) / 2, (start.y + end.y) / 2));
    // Wide enough for the snap of the corners to the grid. A busy machine may paint late: the screen is read
    // again until it shows the outline.
    int edgeDarkest = 255, insideDarkest = 0;
    testing::WaitFor([&] {
      const wxImage shot = testing::ScreenImage();
      if (!shot.IsOk()) return false;
      edgeDarkest = Darkest(shot, wxRect(edge.x - 30, edge.y, 61, 1));
      insideDarkest = Darkest(shot, wxRect(inside.x - 3, inside.y - 3, 7, 7));
      return edgeDarkest < 100 && insideDarkest > 200;
    });
    testing::ScreenImage("rectangle_hairline.png");
    EXPECT_LT(edgeDarkest, 100) << "the hairline border is not on the screen";
    EXPECT_GT(insideDarkest, 200) << "the rectangle is still filled";
  });
}

}  // namespace
}  // namespace zt
