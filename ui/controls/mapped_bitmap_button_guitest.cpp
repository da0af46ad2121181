// A mapped-bitmap button on a test dialog under a display: where its strip has the face grey the screen shows the
// desktop's button face, its symbol shows as drawn, a click sends wxEVT_BUTTON and a colour change keeps the
// mapping. Leaves "mapped_bitmap_button.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdlib>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "resources/button_strip_images.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/controls/mapped_bitmap_button.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::Settle;
using testing::WaitFor;

bool Near(const wxImage& image, int x, int y, const wxColour& c, int tolerance = 2) {
  return std::abs(image.GetRed(x, y) - c.Red()) <= tolerance &&
         std::abs(image.GetGreen(x, y) - c.Green()) <= tolerance &&
         std::abs(image.GetBlue(x, y) - c.Blue()) <= tolerance;
}

struct Probe {
  int face = 0, faceShown = 0;      // strip pixels of grey 192, and those the screen shows in the desktop's face
  int symbol = 0, symbolShown = 0;  // strip pixels of other colours, and those shown as drawn
};

// Compares the normal image of the strip with the screen at the button's place.
Probe ProbeButton(const wxImage& screen, const wxPoint& at, const Bitmap& strip) {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  Probe probe;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 23; ++x) {
      const uint32_t ref = strip.GetPixel(x, y).ToColorRef();
      if (ref == 0xC0C0C0) {
        ++probe.face;
        probe.faceShown += Near(screen, at.x + x, at.y + y, face);
      } else if (ref != 0 && ref != 0x808080 && ref != 0xFFFFFF) {
        ++probe.symbol;
        probe.symbolShown += Near(screen, at.x + x, at.y + y, wxColour(ref & 0xFF, (ref >> 8) & 0xFF, ref >> 16));
      }
    }
  return probe;
}

constexpr int kButtonId = 2130;

TEST(MappedBitmapButtonWindowTest, TheStripsFaceGreyShowsAsTheDesktopsButtonFace) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLogChain logToStderr(new wxLogStderr);  // a toolkit complaint must not wait in a message box
  logToStderr.PassMessages(false);
  // A failed toolkit check fails the test instead of waiting in a message box.
  const wxAssertHandler_t previousAssertHandler = wxSetAssertHandler(
      [](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << file << ":" << line << " " << cond << " " << msg;
      });

  const std::unique_ptr<Bitmap> strip = Bitmap::FromMemory(ButtonStripPng(kPreviewZoomInStrip));
  ASSERT_NE(strip, nullptr);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);

  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Mapped bitmap button", wxPoint(40, 40));
  // A dialog background unlike any button colour, so that the face seen on the button is the button's.
  dialog->SetBackgroundColour(wxColour(40, 160, 40));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* button = new CMappedBitmapButtonWindow(dialog, kButtonId, kPreviewZoomInStrip);
  auto* missing = new CMappedBitmapButtonWindow(dialog, wxID_ANY, 999);
  sizer->Add(button, 0, wxALL, 24);
  sizer->Add(missing, 0, wxALL, 24);
  auto* other = new wxButton(dialog, wxID_ANY, "Elsewhere");
  sizer->Add(other, 0, wxALL, 24);
  dialog->SetSizerAndFit(sizer);
  int clicks = 0;
  dialog->Bind(
      wxEVT_BUTTON, [&](wxCommandEvent& e) { clicks += e.GetId() == kButtonId; }, kButtonId);
  dialog->Show();
  dialog->Raise();
  ASSERT_TRUE(testing::ShownAndActive(dialog));

  EXPECT_EQ(button->GetSize(), wxSize(23, 22));
  EXPECT_EQ(missing->Core().ImageCount(), 0) << "a number without a strip loads nothing";

  // Away from the focus: the normal image.
  EXPECT_TRUE(testing::FocusOn(other));
  // The screen read again until the button shows its strip, or the limit passes.
  const auto painted = [&](Probe& p, const std::string& file) {
    return WaitFor([&] {
      const wxImage shown = testing::ScreenImage(file);
      if (!shown.IsOk()) return false;
      p = ProbeButton(shown, button->GetScreenPosition(), *strip);
      return p.face > 100 && p.faceShown == p.face && p.symbol > 20 && p.symbolShown == p.symbol;
    });
  };
  Probe probe{};
  painted(probe, "mapped_bitmap_button.png");
  EXPECT_GT(probe.face, 100);
  EXPECT_EQ(probe.faceShown, probe.face) << "grey 192 shows as the desktop's face " << face.GetAsString();
  EXPECT_GT(probe.symbol, 20);
  EXPECT_EQ(probe.symbolShown, probe.symbol) << "the symbol keeps its colours";

  // A click on it.
  const wxRect r = button->GetScreenRect();
  EXPECT_TRUE(testing::ClickAtPoint(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
  EXPECT_TRUE(WaitFor("the click to press the button", [&] { return clicks > 0; }));
  EXPECT_EQ(clicks, 1);
  wxUIActionSimulator().MouseMove(r.x + r.width / 2, r.GetBottom() + 80);
  EXPECT_TRUE(testing::FocusOn(other));

  // The desktop's colours changed: mapped again, still the face where the strip has grey 192.
  wxSysColourChangedEvent changed;
  changed.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(changed);
  Probe again{};
  painted(again, "");
  EXPECT_EQ(again.faceShown, again.face);
  EXPECT_EQ(again.symbolShown, again.symbol);

  dialog->Destroy();
  Settle(100);
  wxSetAssertHandler(previousAssertHandler);
}

}  // namespace
}  // namespace zt
