// The rulers of a label window under a display: both beside the view, inch ticks twice as far apart at 200 %
// as at 100 %, and Units > Millimeters changes the unit caption at the next idle time. Leaves screenshots
// "designer_rulers_100.png", "designer_rulers_200.png" and "designer_rulers_mm.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "resources/command_ids.h"
#include "ui/app/designer_session_testing.h"
#include "ui/app/ruler_window.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignerSession;

void FindRulers(wxWindow* window, std::vector<CRulerWindow*>& found) {
  if (auto* ruler = dynamic_cast<CRulerWindow*>(window)) found.push_back(ruler);
  for (wxWindow* child : window->GetChildren()) FindRulers(child, found);
}

struct Shot {
  wxImage image;
  wxRect ruler;
  bool vertical = false;
  // Dark: the ticks' and numbers' window-text colour, not the face, the strip or the orange pointer mark.
  bool Dark(int along, int across) const {
    const int x = ruler.x + (vertical ? across : along), y = ruler.y + (vertical ? along : across);
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return false;
    return image.GetRed(x, y) * 3 + image.GetGreen(x, y) * 6 + image.GetBlue(x, y) < 1000;
  }
  // Any text on the face, however light its edges.
  bool Ink(int x, int y) const {
    return ruler.x + x < image.GetWidth() && ruler.y + y < image.GetHeight() &&
           image.GetRed(ruler.x + x, ruler.y + y) * 3 + image.GetGreen(ruler.x + x, ruler.y + y) * 6 +
                   image.GetBlue(ruler.x + x, ruler.y + y) <
               1600;
  }
};

// Where half-inch ticks stand along a bar: one pixel wide, from 6 to 13 pixels across the scale (which starts
// 3 pixels into the bar), nothing just beyond their ends.
std::vector<int> HalfInchTicks(const Shot& shot) {
  std::vector<int> at;
  const int length = shot.vertical ? shot.ruler.height : shot.ruler.width;
  for (int a = shot.vertical ? 0 : 25; a < length; ++a) {
    bool tick = !shot.Dark(a, 3 + 5) && !shot.Dark(a, 3 + 14) && !shot.Dark(a - 1, 3 + 6) && !shot.Dark(a + 1, 3 + 6);
    for (int across = 6; across <= 13 && tick; ++across) tick = shot.Dark(a, 3 + across);
    if (tick) at.push_back(a);
  }
  return at;
}

// The one distance between neighbouring ticks, or -1 when they stand unevenly (or fewer than three show). A tick
// may be hidden (the ruler marks where the pointer is, and a window manager may leave the pointer over the
// label): a gap of whole distances still counts as even.
int EvenSpacing(const std::vector<int>& ticks) {
  if (ticks.size() < 3) return -1;
  int low = ticks[1] - ticks[0];
  for (size_t i = 2; i < ticks.size(); ++i) low = std::min(low, ticks[i] - ticks[i - 1]);
  if (low <= 1) return -1;
  int high = low, steps = 0;
  for (size_t i = 1; i < ticks.size(); ++i) {
    const int gap = ticks[i] - ticks[i - 1], whole = (gap + low / 2) / low;
    if (std::abs(gap - whole * low) > whole) return -1;
    if (whole == 1) high = std::max(high, gap), ++steps;
  }
  return steps >= 2 && high - low <= 1 ? (low + high + 1) / 2 : -1;
}

TEST(RulerWindowTest, InchTicksTwiceAsFarApartAtTwiceTheZoomMillimetersChangeTheCaption) {
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelApp app;
  CLabelView* view = nullptr;
  CRulerWindow *horizontal = nullptr, *vertical = nullptr;
  std::vector<int> h100, v100, h200, v200;
  std::vector<uint8_t> inchCaption, mmCaption;
  size_t rulers = 0, captionInk = 0;
  int unitAfter = -1;
  // Reads the rulers from the screen. A busy machine may not have repainted them yet after the last change: the
  // screen is read again until `repainted` holds.
  auto shoot = [&](const char* file, std::vector<int>& h, std::vector<int>& v, std::vector<uint8_t>* caption,
                   const std::function<bool()>& repainted) {
    wxStopWatch watch;
    for (int tries = 0;; ++tries) {
      if (tries > 0) {
        if (watch.Time() > testing::kWaitLimitMs) {
          ADD_FAILURE() << "gave up after " << watch.Time() << " ms waiting for the rulers repainted in " << file;
          break;
        }
        wxMilliSleep(100);
        wxTheApp->Yield(true);
      }
      const wxImage image = testing::ScreenImage(file);
      const Shot top{image, horizontal->GetScreenRect(), false};
      h = HalfInchTicks(top);
      v = HalfInchTicks({image, vertical->GetScreenRect(), true});
      if (caption) {
        caption->clear();
        for (int y = 3; y < 19; ++y)
          for (int x = 2; x < 19; ++x) caption->push_back(top.Ink(x, y));
      }
      if (repainted()) break;
    }
  };
  session.RunSteps(app, {[&](CMDIFrameWnd& main) {
                           view = dynamic_cast<CLabelView*>(main.GetActiveView());
                           std::vector<CRulerWindow*> found;
                           FindRulers(wxTheApp->GetTopWindow(), found);
                           rulers = found.size();
                           if (!view || found.size() != 2) return;
                           horizontal = found[0]->Bar().Axis() == RulerAxis::horizontal ? found[0] : found[1];
                           vertical = found[0] == horizontal ? found[1] : found[0];
                           view->SetUnits(0);
                           view->SetZoom(100);
                         },
                         [&](CMDIFrameWnd&) {
                           if (!horizontal) return;
                           // Both stand beside the view: the horizontal one over it, the vertical one at its left.
                           const wxRect canvas = dynamic_cast<wxWindow*>(view->GetHost())->GetScreenRect();
                           EXPECT_EQ(horizontal->GetScreenRect().GetBottom() + 1, canvas.GetTop());
                           EXPECT_EQ(vertical->GetScreenRect().GetRight() + 1, canvas.GetLeft());
                           EXPECT_EQ(horizontal->GetSize().y, 23);
                           EXPECT_EQ(vertical->GetSize().x, 25);
                           shoot("designer_rulers_100.png", h100, v100, &inchCaption,
                                 [&] { return h100.size() >= 3 && v100.size() >= 3; });
                           captionInk = std::count(inchCaption.begin(), inchCaption.end(), 1);
                           view->SetZoom(200);
                         },
                         [&](CMDIFrameWnd&) {
                           if (!horizontal) return;
                           shoot("designer_rulers_200.png", h200, v200, nullptr,
                                 [&] { return h200.size() >= 3 && h200 != h100; });
                           EXPECT_TRUE(app.RouteCommand(ID_VIEW_UNITS_MILLIMETERS));
                         },
                         [&](CMDIFrameWnd&) {
                           if (!horizontal) return;
                           unitAfter = horizontal->Bar().Unit();
                           std::vector<int> h, v;
                           shoot("designer_rulers_mm.png", h, v, &mmCaption, [&] { return mmCaption != inchCaption; });
                         }});
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(rulers, 2u);
  ASSERT_EQ(vertical->Bar().Axis(), RulerAxis::vertical);
  const int h = EvenSpacing(h100), v = EvenSpacing(v100);
  EXPECT_GT(h, 40) << "horizontal half-inch ticks at 100 %: " << ::testing::PrintToString(h100);
  EXPECT_GT(v, 40) << "vertical half-inch ticks at 100 %: " << ::testing::PrintToString(v100);
  EXPECT_NEAR(EvenSpacing(h200), 2 * h, 1) << ::testing::PrintToString(h200);
  EXPECT_NEAR(EvenSpacing(v200), 2 * v, 1) << ::testing::PrintToString(v200);
  EXPECT_GT(captionInk, 5u) << "no unit caption";
  EXPECT_EQ(unitAfter, 1);
  EXPECT_NE(inchCaption, mmCaption) << "the caption did not change";
}

}  // namespace
}  // namespace zt
