// The screenshots of the window tests: read from the X server each time, so a second one shows what changed.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>

#include "ui/app/splash_screenshot_testing.h"
#include "ui/framework/window_runtime.h"

// Last: the X headers define names such as None and Status as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zt::testing {

// Copies the root window over a new X connection on each call and turns it into a wxImage. The
// image stays invalid when the display cannot be opened or XGetImage returns null, so callers
// check IsOk() before reading pixels. The test paints one frame red, then blue, and compares the
// same screen point in both shots.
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
        // Red is taken from bits 16 to 23, green from 8 to 15, blue from 0 to 7: 0x102030 gives
        // 16, 32, 48.
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  if (!keepAs.empty() && image.IsOk())
    image.SaveFile((std::filesystem::current_path() / keepAs).string(), wxBITMAP_TYPE_PNG);
  return image;
}

namespace {

// Paint events arrive from the X server with a delay, so one yield could find none; twenty rounds
// give them about 200 ms.
void LetTheToolkitPaint() {
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(10);
  }
}

TEST(ScreenImageTest, EachShotShowsTheScreenAsItIsNow) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  auto* frame = new wxFrame(nullptr, wxID_ANY, "", wxPoint(40, 40), wxSize(120, 80), wxBORDER_NONE);
  frame->SetBackgroundColour(*wxRED);
  frame->Show();
  LetTheToolkitPaint();
  // Half of 120 by 80, added to the frame's actual position, as a window manager may not honour
  // 40, 40.
  const wxPoint middle = frame->GetScreenRect().GetPosition() + wxPoint(60, 40);
  wxImage first = ScreenImage();
  frame->SetBackgroundColour(*wxBLUE);
  frame->Refresh();
  LetTheToolkitPaint();
  wxImage second = ScreenImage();
  // Comes before the assertions because a failing ASSERT returns at once and would skip it.
  frame->Destroy();
  ASSERT_TRUE(first.IsOk());
  ASSERT_TRUE(second.IsOk());
  EXPECT_EQ(
      wxColour(first.GetRed(middle.x, middle.y), first.GetGreen(middle.x, middle.y), first.GetBlue(middle.x, middle.y)),
      *wxRED);
  EXPECT_EQ(wxColour(second.GetRed(middle.x, middle.y), second.GetGreen(middle.x, middle.y),
                     second.GetBlue(middle.x, middle.y)),
            *wxBLUE);
}

}  // namespace
}  // namespace zt::testing
