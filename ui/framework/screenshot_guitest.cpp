// The screenshots of the window tests: read from the X server each time, so a second one shows what changed.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "testsupport/machine_slowness.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"

// Last: the X headers define names such as None and Status as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zt::testing {

namespace {

void Keep(const wxImage& image, const std::string& name) {
  if (name.empty() || !image.IsOk()) return;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  image.SaveFile((std::filesystem::current_path() / name).string(), wxBITMAP_TYPE_PNG);
}

}  // namespace

wxImage ScreenImage(const std::string& keepAs) {
  wxImage image;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  if (XImage* shot =
          XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap)) {
    image.Create(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  Keep(image, keepAs);
  return image;
}

wxImage WindowImage(wxWindow& window, const std::string& keepAs) {
  window.Refresh();
  window.Update();
  // The shot is read on a connection of its own: the toolkit's drawing must have been done by the server first.
  gdk_display_sync(gdk_display_get_default());
  const wxRect area = window.GetScreenRect().Intersect(wxRect(wxGetDisplaySize()));
  wxImage screen = ScreenImage();
  if (!screen.IsOk() || area.IsEmpty()) return wxImage();
  wxImage image = screen.GetSubImage(area);
  Keep(image, keepAs);
  return image;
}

namespace {

void LetTheToolkitPaint() {
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(10);
  }
}

wxColour ColourAt(const wxImage& image, const wxPoint& at) {
  return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// Shots of the screen while the toolkit paints, until one shows `colour` in the middle of the window (a loaded
// machine maps and paints late), for 30 s at most; the last one, and where its middle was.
wxImage ShotOnceItShows(wxWindow& window, const wxColour& colour, wxPoint& middle) {
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(30));
  wxImage shot;
  do {
    LetTheToolkitPaint();
    middle = window.GetScreenRect().GetPosition() + wxPoint(60, 40);
    shot = ScreenImage();
  } while (shot.IsOk() && ColourAt(shot, middle) != colour && std::chrono::steady_clock::now() < until);
  return shot;
}

TEST(ScreenImageTest, EachShotShowsTheScreenAsItIsNow) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  auto* frame = new wxFrame(nullptr, wxID_ANY, "", wxPoint(40, 40), wxSize(120, 80), wxBORDER_NONE);
  frame->SetBackgroundColour(*wxRED);
  frame->Show();
  wxPoint atFirst, atSecond;
  wxImage first = ShotOnceItShows(*frame, *wxRED, atFirst);
  frame->SetBackgroundColour(*wxBLUE);
  frame->Refresh();
  // A shot kept from before would never show the new colour.
  wxImage second = ShotOnceItShows(*frame, *wxBLUE, atSecond);
  frame->Destroy();
  ASSERT_TRUE(first.IsOk());
  ASSERT_TRUE(second.IsOk());
  EXPECT_EQ(ColourAt(first, atFirst), *wxRED) << "the red window was not on the screen within 30 s";
  EXPECT_EQ(ColourAt(second, atSecond), *wxBLUE) << "the screen did not show the window repainted blue within 30 s";
}

TEST(ScreenImageTest, AWindowShotHoldsTheWindowAsItIsNow) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  auto* frame = new wxFrame(nullptr, wxID_ANY, "", wxPoint(60, 50), wxSize(100, 70), wxBORDER_NONE);
  auto* panel = new wxPanel(frame);
  panel->SetBackgroundColour(*wxGREEN);
  int paints = 0;
  panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    ++paints;
    e.Skip();
  });
  frame->Show();
  // Mapped, exposed and where the window manager put it (the toolkit may learn of a move after the first paint):
  // from then on a shot's own repaint reaches the screen where the window says it is.
  ASSERT_TRUE(WaitFor("the panel painted filling the frame", [&] {
    if (paints == 0 || !frame->IsShownOnScreen() || panel->GetSize() != wxSize(100, 70)) return false;
    LetTheToolkitPaint();
    const wxImage screen = ScreenImage();
    return screen.IsOk() && ColourAt(screen, frame->GetScreenRect().GetPosition() + wxPoint(50, 35)) == *wxGREEN;
  }));
  const wxImage green = WindowImage(*frame);
  panel->SetBackgroundColour(*wxBLUE);
  // No waiting: the shot itself has the change painted first.
  const wxImage blue = WindowImage(*frame);
  frame->Destroy();
  ASSERT_TRUE(green.IsOk());
  ASSERT_TRUE(blue.IsOk());
  EXPECT_EQ(green.GetSize(), wxSize(100, 70));
  EXPECT_EQ(wxColour(green.GetRed(50, 35), green.GetGreen(50, 35), green.GetBlue(50, 35)), *wxGREEN);
  EXPECT_EQ(wxColour(blue.GetRed(50, 35), blue.GetGreen(50, 35), blue.GetBlue(50, 35)), *wxBLUE);
}

}  // namespace
}  // namespace zt::testing
