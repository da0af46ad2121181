// The design view in its canvas under a display: a label with a rounded stock and one object of each drawn
// kind at 400 %, dropped from the toolbox and kept as "label_canvas.png", and the same label opened from its
// file, kept as "label_canvas_file.png", in the working folder; mouse, keys, the context menu and a toolbox
// drop sent as the toolkit's events; the cursors of the tools.
#include <cairo.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/label_object.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/win_app.h"
#include "resources/command_ids.h"
#include "testsupport/decode.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/popup_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/frame.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/label_canvas.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Without a main frame the application routes commands to itself: here, on to the view.
class ViewApp : public CWinApp {
 public:
  ViewApp() : CWinApp("Zentagra") {}
  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override {
    return (view && view->OnCmdMsg(id, ui)) || CWinApp::OnCmdMsg(id, ui);
  }
  CView* view = nullptr;
};

void Pump() {
  for (int i = 0; i < 5; ++i) {
    wxYield();
    wxMilliSleep(10);
  }
}

struct CanvasFixture {
  // With a label file, the document reads it before the view's first update, as File Open does.
  explicit CanvasFixture(const std::string& labelFile = "") {
    frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(1100, 900));
    canvas = new LabelCanvas(frame, view, [this](std::string_view text) { status = std::string(text); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    doc.AddView(&view);
    if (!labelFile.empty()) opened = doc.OnOpenDocument(labelFile);
    view.SetEnvironment(&environment);
    view.OnCreate();
    view.OnInitialUpdate();
    app.view = &view;
    frame->Show();
    frame->Raise();
    // The display maps the window a little later; windows of earlier tests may linger.
    EXPECT_TRUE(testing::WaitFor("the canvas's frame shown", [this] { return canvas->IsShownOnScreen(); }));
    frame->Raise();
    Pump();
  }
  ~CanvasFixture() {
    canvas->Detach();
    doc.RemoveView(&view);
    frame->Destroy();
    Pump();
  }
  // A label twip point (objects' coordinates) in client pixels; view twips (the desk's) with view set.
  wxPoint Pixel(double x, double y, bool viewTwips = false) const {
    const Matrix& m = viewTwips ? view.Geometry().viewToPixels : view.Geometry().labelToPixels;
    return wxPoint(int(std::lround(m.m11 * x + m.m21 * y + m.dx)), int(std::lround(m.m12 * x + m.m22 * y + m.dy)));
  }
  void Drop(const std::string& text, wxPoint at) {
    auto* target = dynamic_cast<wxTextDropTarget*>(canvas->GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->OnDropText(at.x, at.y, wxString::FromUTF8(text))) << text;
  }
  void Mouse(wxEventType type, wxPoint at, bool control = false) {
    wxMouseEvent e(type);
    e.SetPosition(at);
    e.SetControlDown(control);
    e.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION);
    e.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(e);
  }
  wxImage Screenshot() {
    frame->Raise();
    canvas->Refresh();
    canvas->Update();
    for (int i = 0; i < 5; ++i) Pump();
    // Read from the X server each time: the toolkit's screen context keeps its first picture.
    const wxImage screen = testing::ScreenImage();
    return screen.IsOk() ? screen.GetSubImage(wxRect(canvas->GetScreenPosition(), canvas->wxWindow::GetClientSize()))
                         : screen;
  }

  ViewApp app;
  CLabelDoc doc;
  CLabelView view;
  testing::FakeEnvironment environment;
  wxFrame* frame = nullptr;
  LabelCanvas* canvas = nullptr;
  std::string status;
  bool opened = false;
};

bool Near(const wxImage& image, wxPoint p, int r, int g, int b, int tolerance = 8) {
  if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) return false;
  return std::abs(image.GetRed(p.x, p.y) - r) <= tolerance && std::abs(image.GetGreen(p.x, p.y) - g) <= tolerance &&
         std::abs(image.GetBlue(p.x, p.y) - b) <= tolerance;
}

// Whether a dark pixel lies within radius of p: the thin outlines of the shapes.
bool DarkAround(const wxImage& image, wxPoint p, int radius = 3) {
  for (int y = p.y - radius; y <= p.y + radius; ++y)
    for (int x = p.x - radius; x <= p.x + radius; ++x)
      if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
          image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 250)
        return true;
  return false;
}

CLabelObject& Last(CLabelView& view) { return *view.State().objects.back(); }

// The label of five objects (rectangle, ellipse, line, text, Code 128 in that order) on a 2.5 x 1.5 inch stock
// with quarter-inch rounded corners at 400 %, as the screen shows it: desk and paper colours where the geometry
// puts them, the outlines at the objects' boxes and the barcode read back from the screenshot.
void CheckShapesOnScreen(CanvasFixture& f, const char* keepAs, wxPoint paper) {
  LabelState& s = f.view.State();
  ASSERT_EQ(s.objects.size(), 5u);
  CLabelObject& rectangle = *s.objects[0];
  CLabelObject& ellipse = *s.objects[1];
  CLabelObject& line = *s.objects[2];
  CLabelObject& barcode = *s.objects[4];
  ASSERT_EQ(barcode.kind, kindBarcode);

  const wxImage shot = f.Screenshot();
  const std::string path = (std::filesystem::current_path() / keepAs).string();
  ASSERT_TRUE(shot.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));

  // Desk beside the label and inside its rounded corner; white label paper between the objects.
  const LabelRect label = f.view.Geometry().labelRect;
  const wxPoint corner = f.Pixel(label.left, label.top, true);
  const double pixelsPerTwip = std::abs(f.view.Geometry().viewToPixels.m11);
  EXPECT_NEAR(pixelsPerTwip * 1440, 4 * f.canvas->GetDPI().x, 1.0) << "400 %";
  EXPECT_TRUE(Near(shot, corner + wxPoint(-12, 20), 144, 153, 174)) << "desk left of the label";
  EXPECT_TRUE(Near(shot, corner + wxPoint(8, 8), 144, 153, 174)) << "desk in the rounded corner";
  EXPECT_TRUE(Near(shot, paper, 255, 255, 255)) << "label paper";
  // The outlines where the objects' boxes put them.
  EXPECT_TRUE(DarkAround(shot, f.Pixel(rectangle.left, rectangle.top - 270))) << "rectangle's left edge";
  EXPECT_FALSE(DarkAround(shot, f.Pixel(rectangle.left + 360, rectangle.top - 270), 10)) << "rectangle inside";
  EXPECT_TRUE(DarkAround(shot, f.Pixel(ellipse.left, ellipse.top - 270))) << "ellipse's leftmost point";
  EXPECT_FALSE(DarkAround(shot, f.Pixel(ellipse.left + 20, ellipse.top - 20), 2)) << "outside the ellipse";
  EXPECT_TRUE(DarkAround(shot, f.Pixel(line.left + line.width / 2, line.top))) << "line";

  // The barcode read back from the screen.
  const int32_t x0 = std::min(barcode.left, barcode.left + barcode.width) - 180;
  const int32_t x1 = std::max(barcode.left, barcode.left + barcode.width) + 180;
  const int32_t y0 = std::min(barcode.top, barcode.top + barcode.height) - 180;
  const int32_t y1 = std::max(barcode.top, barcode.top + barcode.height) + 180;
  const wxPoint a = f.Pixel(x0, y1), b = f.Pixel(x1, y0);
  testing::GreyImage grey;
  grey.width = std::min(b.x, shot.GetWidth()) - std::max(a.x, 0);
  grey.height = std::min(b.y, shot.GetHeight()) - std::max(a.y, 0);
  ASSERT_GT(grey.width, 0);
  ASSERT_GT(grey.height, 0);
  grey.pixels.resize(size_t(grey.width) * grey.height);
  for (int y = 0; y < grey.height; ++y)
    for (int x = 0; x < grey.width; ++x) {
      const int sx = std::max(a.x, 0) + x, sy = std::max(a.y, 0) + y;
      grey.at(x, y) = uint8_t((shot.GetRed(sx, sy) + shot.GetGreen(sx, sy) + shot.GetBlue(sx, sy)) / 3);
    }
  const testing::Decoded decoded = testing::Decode(grey, "Code128");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text, barcode.data);
}

TEST(LabelCanvasTest, ALabelAt400PercentItsObjectsTheBarcodeDecodesAndTheCanvasTakesMouseKeysAndDrops) {
  testing::TempFolder temp;
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  FillSymbologyTable(ProgramSymbologyTable());
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  CanvasFixture f;
  ASSERT_TRUE(f.canvas->AcceptsDrops());

  // A 2.5 x 1.5 inch label with quarter-inch rounded corners, grid hidden.
  LabelState& s = f.view.State();
  s.stock.PaperWidth = 2.5f, s.stock.PaperHeight = 1.5f;
  s.stock.ShapeWidth = 2.5f, s.stock.ShapeHeight = 1.5f;
  s.stock.CornerWidth = s.stock.CornerHeight = 0.25f;
  s.stock.NumberOfColumns = s.stock.NumberOfRows = 1;
  s.displayGrid = 0;
  f.view.ApplyLabelStock();
  f.view.SetZoom(400);
  Pump();

  struct Made {
    const char* drag;
    int32_t left, top;
  };
  const Made made[] = {{"Shape:RECTANGLE;", 180, -180},
                       {"Shape:ELLIPSE;", 1260, -180},
                       {"Shape:HORIZONTAL LINE;", 2160, -360},
                       {"Shape:TEXT;", 180, -1700},
                       {"Shape:CODE128;", 1260, -1750}};
  for (const Made& m : made) {
    const size_t before = s.objects.size();
    f.Drop(m.drag, f.Pixel(m.left, m.top));
    ASSERT_EQ(s.objects.size(), before + 1) << m.drag;
    Last(f.view).left = m.left, Last(f.view).top = m.top;
  }
  CLabelObject& rectangle = *s.objects[0];
  CLabelObject& ellipse = *s.objects[1];
  // Both snapping corners (the far one is one twip inside) on grid lines together.
  rectangle.width = 721, rectangle.height = -539;
  ellipse.width = 720, ellipse.height = -540;
  // A click on empty paper ends the selection of the last drop.
  const wxPoint paper = f.Pixel(1400, -1950);
  f.Mouse(wxEVT_MOTION, paper);
  f.Mouse(wxEVT_LEFT_DOWN, paper);
  f.Mouse(wxEVT_LEFT_UP, paper);
  EXPECT_TRUE(s.selection.empty());
  CheckShapesOnScreen(f, "label_canvas.png", paper);

  // A drag of the rectangle by one grid step and a little: it lands on the next grid lines.
  const wxPoint grab = f.Pixel(rectangle.left + 360, rectangle.top - 270);
  const wxPoint drop = f.Pixel(rectangle.left + 360 + 200, rectangle.top - 270 - 170);
  f.Mouse(wxEVT_MOTION, grab);
  f.Mouse(wxEVT_LEFT_DOWN, grab);
  f.Mouse(wxEVT_MOTION, drop);
  f.Mouse(wxEVT_LEFT_UP, drop);
  EXPECT_EQ(rectangle.left, 360);
  EXPECT_EQ(rectangle.top, -360);
  EXPECT_EQ(s.currentObject, 0);
  EXPECT_NE(f.status.find("X:"), std::string::npos) << "the pointer position in the status text";
  // Ctrl+click adds the ellipse to the selection.
  const wxPoint onEllipse = f.Pixel(ellipse.left + 360, ellipse.top - 270);
  f.Mouse(wxEVT_MOTION, onEllipse, true);
  f.Mouse(wxEVT_LEFT_DOWN, onEllipse, true);
  f.Mouse(wxEVT_LEFT_UP, onEllipse, true);
  EXPECT_EQ(s.selection.size(), 2u);

  // A right click on the selection shows its menu; the test closes it with Escape.
  int menuItems = -1;
  bool cutHasImage = false;
  f.canvas->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
    if (e.GetMenu() && menuItems < 0) {
      menuItems = int(e.GetMenu()->GetMenuItemCount());
      const wxMenuItem* cut = e.GetMenu()->FindItem(WxIdFromCommand(ID_EDIT_CUT));
      cutHasImage = cut && cut->GetBitmap().IsOk();
    }
    e.Skip();
  });
  testing::PopupMenuCloser closer;
  const size_t objectsBefore = s.objects.size();
  wxMouseEvent right(wxEVT_RIGHT_DOWN);
  right.SetPosition(onEllipse);
  right.SetEventObject(f.canvas);
  f.canvas->GetEventHandler()->ProcessEvent(right);
  closer.Stop();
  EXPECT_TRUE(closer.Seen() && !closer.GaveUp()) << "the menu was seen up and closed by Escape";
  EXPECT_GT(menuItems, 0) << "menu 253 was shown";
  EXPECT_TRUE(cutHasImage) << "the menu's items carry images";
  EXPECT_EQ(s.objects.size(), objectsBefore) << "dismissed: nothing chosen";

  // Delete through the accelerator table deletes the selection.
  s.selection = {4};
  s.currentObject = 4;
  wxKeyEvent del(wxEVT_KEY_DOWN);
  del.m_keyCode = WXK_DELETE;
  del.SetEventObject(f.canvas);
  f.canvas->GetEventHandler()->ProcessEvent(del);
  ASSERT_EQ(s.objects.size(), objectsBefore - 1);
  for (const auto& object : s.objects) EXPECT_NE(object->kind, kindBarcode);

  // A rectangle dropped from the toolbox.
  f.Drop("Shape:RECTANGLE;", f.Pixel(1800, -1200));
  ASSERT_EQ(s.objects.size(), objectsBefore);
  EXPECT_EQ(s.objects.back()->kind, kindRectangle);
}

// X reports no motion when a window appears under a resting pointer: a click there, with no move before it,
// still selects what it is on; so does one after the pointer only entered the window.
TEST(LabelCanvasTest, AClickWithNoMoveBeforeItSelectsTheObjectUnderThePointer) {
  testing::TempFolder temp;
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CanvasFixture f;
  LabelState& s = f.view.State();
  f.Drop("Shape:RECTANGLE;", f.Pixel(360, -360));
  ASSERT_EQ(s.objects.size(), 1u);
  CLabelObject& rectangle = *s.objects[0];
  rectangle.left = 360, rectangle.top = -360, rectangle.width = 1440, rectangle.height = -720;
  const wxPoint on = f.Pixel(1080, -720), off = f.Pixel(2400, -1800);

  for (const wxEventType arrival : std::vector<wxEventType>{wxEVT_NULL, wxEVT_ENTER_WINDOW}) {
    SCOPED_TRACE(arrival == wxEVT_NULL ? "pressed where it rests" : "entered, then pressed");
    // A click on empty paper: nothing selected, nothing hovered.
    f.Mouse(wxEVT_MOTION, off);
    f.Mouse(wxEVT_LEFT_DOWN, off);
    f.Mouse(wxEVT_LEFT_UP, off);
    ASSERT_TRUE(s.selection.empty());
    if (arrival != wxEVT_NULL) {
      wxMouseEvent enter(arrival);
      enter.SetPosition(on);
      enter.SetEventObject(f.canvas);
      f.canvas->GetEventHandler()->ProcessEvent(enter);
      EXPECT_EQ(s.objectUnderMouse, 0) << "entering over the rectangle hovers it";
    }
    f.Mouse(wxEVT_LEFT_DOWN, on);
    f.Mouse(wxEVT_LEFT_UP, on);
    EXPECT_EQ(s.selection, std::vector<int32_t>{0});
    EXPECT_EQ(s.currentObject, 0);
    EXPECT_EQ(rectangle.left, 360) << "a click is no drag";
  }
}

// The cursor the canvas shows: the toolkit's own shape, or a picture with its hot spot.
struct ShownCursor {
  bool picture = false;
  bool readable = false;  // whether the display hands its picture back (X11 under Xvfb does not)
  wxPoint hotSpot;
  bool darkAbove = false;  // a dark pixel 7 above the hot spot: an insert tool's crosshair
};

ShownCursor CursorOf(wxWindow& window) {
  ShownCursor shown;
  const wxCursor cursor = window.GetCursor();
  GdkCursor* gdk = cursor.IsOk() ? cursor.GetCursor() : nullptr;
  if (!gdk) return shown;
  shown.picture = gdk_cursor_get_cursor_type(gdk) == GDK_CURSOR_IS_PIXMAP;
  double x = 0, y = 0;
  cairo_surface_t* surface = shown.picture ? gdk_cursor_get_surface(gdk, &x, &y) : nullptr;
  if (!surface) return shown;
  shown.readable = true;
  shown.hotSpot = wxPoint(int(x), int(y));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  const int px = int(x), py = int(y) - 7;
  if (px >= 0 && py >= 0 && px < 64 && py < 64) {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        py * cairo_image_surface_get_stride(image));
    const uint32_t argb = row[px];
    shown.darkAbove = (argb >> 24) == 0xFF && ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) < 60;
  }
  cairo_surface_destroy(image);
  cairo_surface_destroy(surface);
  return shown;
}

TEST(LabelCanvasTest, ALabelOpenedFromItsFileShowsAt400PercentAndEachToolShowsItsIcon) {
  testing::TempFolder temp;
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  FillSymbologyTable(ProgramSymbologyTable());
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  CanvasFixture f(std::string(ZENTAGRA_TESTDATA_DIR) + "/label_file/canvas_shapes_400.lbx");
  ASSERT_TRUE(f.opened);
  EXPECT_EQ(f.view.State().zoomPercent, 400);
  const wxPoint paper = f.Pixel(1400, -1950);
  CheckShapesOnScreen(f, "label_canvas_file.png", paper);

  // Each tool's cursor over the paper: the icons drawn for the insert tools and the colour pick, the toolkit's
  // arrow for the select tool.
  const struct {
    uint32_t tool;
    bool picture, crosshair;
  } tools[] = {
      {ID_TOOL_RECTANGLE, true, true},  {ID_TOOL_ELLIPSE, true, true},  {ID_TOOL_LINE, true, true},
      {ID_TOOL_BARCODE, true, true},    {ID_TOOL_TEXT, true, true},     {ID_TOOL_IMAGE, true, true},
      {ID_TOOL_COLORPICK, true, false}, {ID_TOOL_SELECT, false, false},
  };
  std::vector<GdkCursor*> seen;
  for (const auto& t : tools) {
    SCOPED_TRACE(t.tool);
    ASSERT_TRUE(f.view.OnCmdMsg(t.tool, nullptr));
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(paper);
    move.SetEventObject(f.canvas);
    f.canvas->GetEventHandler()->ProcessEvent(move);
    const ShownCursor shown = CursorOf(*f.canvas);
    EXPECT_EQ(shown.picture, t.picture);
    if (!t.picture) continue;
    seen.push_back(f.canvas->GetCursor().GetCursor());
    if (!shown.readable) continue;
    EXPECT_EQ(shown.hotSpot, wxPoint(16, 16));
    EXPECT_EQ(shown.darkAbove, t.crosshair);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each tool its own cursor";
}

}  // namespace
}  // namespace zt
