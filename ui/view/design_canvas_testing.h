// A design view on its canvas in a top-level frame, for window tests that look at what the canvas shows.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/label_doc.h"
#include "platform/framework/win_app.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/view/label_canvas.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt::testing {

// Hands commands to the view first, as the main frame does.
class ViewRoutingApp : public CWinApp {
 public:
  ViewRoutingApp() : CWinApp("Zentagra") {}
  CView* view = nullptr;
  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override {
    return (view && view->OnCmdMsg(id, ui)) || CWinApp::OnCmdMsg(id, ui);
  }
};

struct DesignCanvasOptions {
  const char* title = "designer";
  wxSize frameSize{900, 700};
  float paperWidth = 3.0f, paperHeight = 2.0f;
  int zoom = 0;  // 0 keeps the view's
  bool routeCommands = false;
  std::function<void(LabelState&)> setUp = nullptr;  // before the stock is applied
};

// Shown and painted once constructed.
struct DesignCanvas {
  explicit DesignCanvas(const DesignCanvasOptions& options)
      : app(options.routeCommands ? std::make_unique<ViewRoutingApp>() : nullptr) {
    frame = new wxFrame(nullptr, wxID_ANY, options.title, wxPoint(0, 0), options.frameSize);
    canvas = new LabelCanvas(frame, view, [](std::string_view) {});
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    doc.AddView(&view);
    view.SetEnvironment(&environment);
    view.OnCreate();
    view.OnInitialUpdate();
    if (app) app->view = &view;
    LabelState& s = view.State();
    s.stock.PaperWidth = s.stock.ShapeWidth = options.paperWidth;
    s.stock.PaperHeight = s.stock.ShapeHeight = options.paperHeight;
    s.stock.NumberOfColumns = s.stock.NumberOfRows = 1;
    if (options.setUp) options.setUp(s);
    view.ApplyLabelStock();
    if (options.zoom) view.SetZoom(options.zoom);
    canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    frame->Show();
    frame->Raise();
    EXPECT_TRUE(WaitFor("the designer's canvas shown and painted",
                        [this] { return canvas->IsShownOnScreen() && paints > 0; }));
  }
  ~DesignCanvas() {
    canvas->Detach();
    doc.RemoveView(&view);
    frame->Destroy();
    Settle(50);
  }
  // Puts the object on the label and lets the canvas paint it.
  CLabelObject& Add(std::unique_ptr<CLabelObject> object) {
    CLabelObject& added = *object;
    view.State().objects.push_back(std::move(object));
    EXPECT_TRUE(Repainted());
    return added;
  }
  // Asks the canvas to paint again and waits until it has.
  ::testing::AssertionResult Repainted() {
    const int before = paints;
    canvas->Refresh();
    return WaitFor("the canvas painted again", [&] { return paints > before; });
  }
  // Until the canvas shows a count of pixels of the colour that `enough` takes; the screen read again each time,
  // as a busy machine may paint late.
  ::testing::AssertionResult WaitForPixels(uint32_t colorRef, const std::string& what,
                                           const std::function<bool(int)>& enough, int tolerance = 20) {
    EXPECT_TRUE(Repainted());
    int last = -1;
    if (WaitFor([&] { return enough(last = PixelsOnScreen(colorRef, tolerance)); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "gave up waiting for " << what << ": " << last << " pixels of 0x"
                                         << std::hex << colorRef;
  }
  // Pixels of the canvas on screen within the tolerance of the colour (0x00BBGGRR); -1 when the screen cannot be
  // read.
  int PixelsOnScreen(uint32_t colorRef, int tolerance) {
    const wxImage screen = ScreenImage();
    if (!screen.IsOk()) return -1;
    const wxRect area(canvas->GetScreenPosition(), canvas->wxWindow::GetClientSize());
    const int r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
    int n = 0;
    for (int y = area.y; y < area.GetBottom() && y < screen.GetHeight(); ++y)
      for (int x = area.x; x < area.GetRight() && x < screen.GetWidth(); ++x)
        n += std::abs(screen.GetRed(x, y) - r) < tolerance && std::abs(screen.GetGreen(x, y) - g) < tolerance &&
             std::abs(screen.GetBlue(x, y) - b) < tolerance;
    return n;
  }

  std::unique_ptr<ViewRoutingApp> app;
  CLabelDoc doc;
  CLabelView view;
  FakeEnvironment environment;
  wxFrame* frame = nullptr;
  LabelCanvas* canvas = nullptr;
  int paints = 0;
};

}  // namespace zt::testing
