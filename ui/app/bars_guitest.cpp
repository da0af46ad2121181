// The designer's bars under a display: three toolbar rows with the colour swatches, the Tool Box at the left
// and the hidden colour bar; the Font Bar and Apply Bar change the selection and the zoom, a swatch colour goes
// into a new rectangle dragged from the Tool Box onto the label with the pointer. Leaves "bars_designer.png" and
// "bars_after_drop.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "app/colour_swatches.h"
#include "app/font_bar.h"
#include "app/main_frame.h"
#include "model/label_object.h"
#include "platform/framework/document.h"
#include "testsupport/machine_slowness.h"
#include "ui/app/colour_windows.h"
#include "ui/app/designer_session_testing.h"
#include "ui/app/pointer_drag_testing.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/controls/styled_button.h"
#include "ui/view/label_canvas.h"
#include "view/bar_sync.h"
#include "view/design_colours.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Runs the main loop until done says so or the time is up.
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

wxRect ScreenRect(wxWindow* window) { return wxRect(window->GetScreenPosition(), window->GetSize()); }

// A user's choice in a combo box of a bar.
void Choose(int id, int position) {
  auto* box = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(position);
  wxCommandEvent event(wxEVT_COMBOBOX, id);
  event.SetInt(position);
  event.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(event);
}

// A real click, once the window there has seen the pointer; returns once that window has handled it.
void Click(const wxPoint& at) { EXPECT_TRUE(testing::ClickAtPoint(at)); }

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

TEST(DesignerBarsTest, BarsChangeTheSelectionASwatchColoursAndAToolBoxDragAddsARectangle) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  const std::string first = (std::filesystem::current_path() / "bars_designer.png").string();
  const std::string second = (std::filesystem::current_path() / "bars_after_drop.png").string();
  CLabelApp app;
  session.Run(app, [&](CMDIFrameWnd& frame) {
    auto* main = dynamic_cast<CMainFrame*>(&frame);
    ASSERT_NE(main, nullptr);
    CMDIChildWnd* child = main->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CLabelView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Whatever fails below, Exit must not stop on the question whether to save the changed label.
    struct Unmodified {
      CLabelView* view;
      ~Unmodified() { view->GetDocument()->SetModifiedFlag(false); }
    } unmodified{view};
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
    ASSERT_NE(top, nullptr);
    top->Raise();
    ASSERT_TRUE(testing::WaitFor("the designer on the screen", [&] { return top->IsShownOnScreen(); }));

    // Three toolbar rows: the main toolbar, the Font Bar beside the Arrangement Bar, the Apply Bar.
    IMainFrameShell* shell = main->GetShell();
    for (MainBar bar :
         {MainBar::mainToolbar, MainBar::fontBar, MainBar::arrangementBar, MainBar::applyBar, MainBar::toolBox})
      EXPECT_TRUE(shell->IsBarShown(bar)) << static_cast<int>(bar);
    EXPECT_FALSE(shell->IsBarShown(MainBar::colourBar));
    wxWindow* colourBar = wxWindow::FindWindowById(266);
    ASSERT_NE(colourBar, nullptr);
    EXPECT_FALSE(colourBar->IsShown());
    wxWindow* faces = wxWindow::FindWindowById(1160);
    wxWindow* styles = wxWindow::FindWindowById(1162);
    ASSERT_TRUE(faces && styles);
    auto* tree = FindChild<wxTreeCtrl>(top);
    ASSERT_NE(tree, nullptr);
    auto* canvas = FindChild<LabelCanvas>(top);
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(ScreenRect(faces).y, ScreenRect(canvas).y - 200);
    EXPECT_LT(ScreenRect(faces).GetBottom(), ScreenRect(styles).y);
    EXPECT_LT(ScreenRect(styles).GetBottom(), ScreenRect(canvas).y);
    EXPECT_LT(ScreenRect(tree).GetRight(), ScreenRect(canvas).x);
    testing::ScreenImage(first);

    // A text with the Font Bar: size 24, then Bold.
    const std::string text = "Shape:TEXT;";
    const wxSize client = canvas->GetClientSize();
    ASSERT_TRUE(view->OnDrop({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, client.x / 3, client.y / 3));
    ASSERT_EQ(view->State().selection.size(), 1u);
    CLabelObject* textObject = view->State().objects[static_cast<size_t>(view->State().selection[0])].get();
    ASSERT_EQ(textObject->kind, kindText);
    Choose(1161, 20);
    EXPECT_EQ(textObject->textFont.height, 24);
    auto* bold = dynamic_cast<CStyledButtonWindow*>(wxWindow::FindWindowById(1089));
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->IsEnabled());
    EXPECT_LT(textObject->textFont.weight, 700);
    Click(ScreenRect(bold).GetPosition() + wxPoint(ScreenRect(bold).width / 2, ScreenRect(bold).height / 2));
    EXPECT_TRUE(testing::WaitFor("the text made bold", [&] { return textObject->textFont.weight >= 700; }));
    EXPECT_GE(textObject->textFont.weight, 700);
    EXPECT_TRUE(bold->GetCheck());

    // Zoom 200 % from the Apply Bar.
    Choose(1002, 7);
    EXPECT_EQ(view->State().zoomMode, zoomFixed);
    EXPECT_EQ(view->State().zoomPercent, 200);

    // A line colour chosen at its swatch: new shapes are drawn and filled in it.
    SetSwatchColourChooser([](uint32_t& rgb) {
      rgb = 0x2080F0;
      return true;
    });
    wxWindow* swatches = nullptr;
    auto* toolbar = dynamic_cast<wxWindow*>(FindChild<wxAuiToolBar>(top));
    ASSERT_NE(toolbar, nullptr);
    for (wxWindow* w : toolbar->GetChildren())
      if (w->GetSize() == wxSize(kSwatchStripWidth, kSwatchStripHeight)) swatches = w;
    ASSERT_NE(swatches, nullptr);
    Click(swatches->GetScreenPosition() + wxPoint(3, 3));
    EXPECT_TRUE(testing::WaitFor("the swatch's colour chosen",
                                 [&] { return CurrentDesignColours().foreground == Color(0xF0, 0x80, 0x20); }));
    SetSwatchColourChooser(nullptr);
    EXPECT_EQ(CurrentDesignColours().foreground, Color(0xF0, 0x80, 0x20));

    // Drag "RECTANGLE" from the Tool Box onto the label.
    view->SetZoomChoice(4);  // 100 %
    ASSERT_TRUE(testing::Repainted(canvas, "the label window at 100 %"));
    const wxTreeItemId item = FindItem(*tree, tree->GetRootItem(), "RECTANGLE");
    ASSERT_TRUE(item.IsOk());
    tree->EnsureVisible(item);
    wxRect itemRect;
    ASSERT_TRUE(testing::WaitFor("RECTANGLE scrolled into the Tool Box", [&] {
      return tree->GetBoundingRect(item, itemRect, true) &&
             wxRect(tree->GetClientSize()).Contains(itemRect.GetPosition() + itemRect.GetSize() / 2);
    }));
    const wxPoint from =
        tree->ClientToScreen(itemRect.GetPosition() + wxPoint(itemRect.width / 2, itemRect.height / 2));
    const wxPoint dropClient(client.x / 2, client.y / 2);
    const size_t before = view->State().objects.size();
    // The Tool Box's payload of the item is what the drag carries.
    const std::string payload = main->GetToolbox().DragPayload(main->GetToolbox().Shapes()->children[0].get());
    ASSERT_EQ(payload, "Shape:RECTANGLE;");
    {
      testing::PointerDrag drag(from, canvas->ClientToScreen(dropClient));
      const bool dropped =
          Pump(testing::kWaitLimitMs, [&] { return drag.Done() && view->State().objects.size() > before; });
      ASSERT_TRUE(drag.Driven()) << "the X server has no test extension";
      EXPECT_TRUE(dropped) << "gave up waiting for the rectangle dropped on the label";
    }
    ASSERT_EQ(view->State().objects.size(), before + 1);
    const CLabelObject& rectangle = *view->State().objects.back();
    EXPECT_EQ(rectangle.kind, kindRectangle);
    EXPECT_EQ(rectangle.lineColor, Color(0xF0, 0x80, 0x20));
    EXPECT_EQ(rectangle.fillColor, Color(0xF0, 0x80, 0x20));
    const LabelPoint dropped = view->SnapToGrid(view->ClientToLabel(dropClient.x, dropClient.y).x,
                                                view->ClientToLabel(dropClient.x, dropClient.y).y);
    // Within a few pixels of the drop point, whatever the pointer's last step.
    EXPECT_NEAR(rectangle.left, dropped.x, 400);
    EXPECT_NEAR(rectangle.top, dropped.y, 400);

    // The Apply Bar shows the rectangle's border and fill; with nothing selected they are greyed and empty, not
    // left showing the rectangle's.
    auto applyList = [](uint32_t id) { return dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(int(id))); };
    for (uint32_t id : {kWidthListId, kFillListId}) {
      ASSERT_NE(applyList(id), nullptr) << id;
      EXPECT_TRUE(applyList(id)->IsEnabled()) << id;
      EXPECT_FALSE(applyList(id)->GetValue().empty()) << id;
    }
    view->State().selection.clear();
    view->State().currentObject = -1;
    view->UpdateBarsFromSelection();
    EXPECT_TRUE(testing::WaitFor("the Apply Bar's lists greyed", [&] {
      return !applyList(kWidthListId)->IsEnabled() && !applyList(kFillListId)->IsEnabled() &&
             !applyList(kRotationListId)->IsEnabled();
    }));
    for (uint32_t id : {kWidthListId, kFillListId, kRotationListId}) {
      EXPECT_FALSE(applyList(id)->IsEnabled()) << id;
      EXPECT_EQ(applyList(id)->GetValue(), "") << id;
    }
    testing::ScreenImage(second);
  });
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
  CurrentDesignColours() = DesignColours{};
}

}  // namespace
}  // namespace zt
